/*
 * Scales the board node to the largest size that fits the rectangle of this component's node, and
 * does so again with the last grid size when the rectangle changes.
 */
#include "match3/render/frame/BoardFitter.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {

void BoardFitter::Describe(TypeBuilder<BoardFitter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_board, _margin, _maxScale);
}

void BoardFitter::Fit(Vec2 gridSize) {
    _gridSize = gridSize;
    // With a node of 900 by 900, a grid of 9 by 9 and a margin of 0.5, this gives 900 / 10 = 90
    // before the upper limit.
    const Vec2 scale = GetNode().Size() / (gridSize + 2 * _margin);
    // A rectangle without area leaves the previous scale in place. The smaller axis wins, so the
    // board is never stretched.
    if (scale.x > 0 && scale.y > 0) _board->SetScale(std::min({scale.x, scale.y, _maxScale}));
}

}  // namespace QFN::Match3
