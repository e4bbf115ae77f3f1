#pragma once

#include "base/Enum.h"
#include "match3/model/Coords.h"
#include "match3/playback/MotionTargets.h"

namespace QFN::Match3 {

QFN_ENUM(TileTransformMode, int, Frozen = 0, FreeFall = 1, ZeroGravity = 3, SwapControlled = 4, Blocked = 5);

/// Where a tile is drawn, in cells, and who moves it. Owned by the tile's view.
// TODO(TileTickPlayer): the fall along a path, which it steps, and the swap's slide
class TileMotionController {
public:
    TileMotionController(IPositionUpdatable& positionUpdatable, IFadable&) : _positionUpdatable(positionUpdatable) {}

    [[nodiscard]] TileTransformMode Mode() const { return _mode; }
    [[nodiscard]] Vec2 Position() const { return _position; }
    [[nodiscard]] Vec2 TargetPosition() const { return _position; }
    [[nodiscard]] Match3::Coords Coords() const { return Match3::Coords::FromVector2(_position); }

    void SetPosAndFreeze(Vec2 pos) {
        _mode = TileTransformMode::Frozen;
        _position = pos;
        _positionUpdatable.UpdatePositionDependentProperties();
    }
    void SetToZeroGravity() { _mode = TileTransformMode::ZeroGravity; }
    void Clean() { SetPosAndFreeze({0, 0}); }

private:
    IPositionUpdatable& _positionUpdatable;
    TileTransformMode _mode = TileTransformMode::Frozen;
    Vec2 _position{};
};

}  // namespace QFN::Match3
