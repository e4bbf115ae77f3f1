#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN::Match3 {

/// Scales the board so that it fills its node's rectangle, frame included. Owned by the root of `Match3Board`.
class BoardFitter : public Component {
public:
    static void Describe(TypeBuilder<BoardFitter>& type);

    void Fit(Vec2 gridSize);
    /// The room that the frame takes beyond the grid on each side, in the grid's units.
    [[nodiscard]] float Margin() const { return _margin; }

private:
    void OnRectChanged() override { Fit(_gridSize); }

    Ref<Node> _board;
    /// The room that the frame needs on each side.
    float _margin = 0;
    /// Keeps the tiles of a small board from growing huge.
    float _maxScale = 1;
    Vec2 _gridSize{};
};

}  // namespace QFN::Match3
