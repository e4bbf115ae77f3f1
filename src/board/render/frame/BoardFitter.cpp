/*
 * Scales the board node so that the grid and its margins fit the component's own node, up to a
 * cap, and refits with the last grid size when that node's rectangle changes.
 */
#include "board/render/frame/BoardFitter.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/orientation/WideWindowPlacement.h"

namespace QFN::Match3 {

void BoardFitter::Describe(TypeBuilder<BoardFitter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_board, _margin, _maxScale, _wideMaxScale);
    type.Optional({"_wideMaxScale"});
}

void BoardFitter::Fit(Vec2 gridSize) {
    _gridSize = gridSize;
    const Vec2 scale = GetNode().Size() / (gridSize + 2 * _margin);
    const float most =
        WideWindowPlacement::IsWide(Screen::Size(), WideAspect) ? std::max(_maxScale, _wideMaxScale) : _maxScale;
    // A node without width or height leaves the last scale in place. Scales of 1.2 and 0.9 under a
    // cap of 1 give 0.9.
    if (scale.x > 0 && scale.y > 0) _board->SetScale(std::min({scale.x, scale.y, most}));
}

}  // namespace QFN::Match3
