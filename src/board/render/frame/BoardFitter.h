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

    /// How much wider than high a window is that the level screen lays the board out beside its panels in, as the wide
    /// placements are.
    static constexpr float WideAspect = 1.5f;

private:
    void OnRectChanged() override { Fit(_gridSize); }

    Ref<Node> _board;
    /// The room that the frame needs on each side.
    float _margin = 0;
    /// Keeps the tiles of a small board from growing huge.
    float _maxScale = 1;
    /// The same in a wide window, where the board has the screen's height: its tiles, drawn smaller there, may grow
    /// further before a small board looks huge.
    float _wideMaxScale = 1;
    Vec2 _gridSize{};
};

}  // namespace QFN::Match3
