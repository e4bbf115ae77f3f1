#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/Enum.h"
#include "board/render/MotionTargets.h"
#include "match3/model/Coords.h"

namespace QFN::Match3 {

struct MotionSettings;

/// `Blocked` is a fall that waits for its next cell. The reveal moves a tile in `ZeroGravity`.
QFN_ENUM(TileTransformMode, int, Frozen = 0, FreeFall = 1, ZeroGravity = 3, SwapControlled = 4, Blocked = 5);
QFN_ENUM(TileTransformUpdateResult, int, None, Settle, JustStartedFreeFall);

struct TeleportAdapter {
    [[nodiscard]] bool Matches(Coords current, Coords next) const { return current == EnterCoord && next == ExitCoord; }

    Coords EnterCoord;
    Coords ExitCoord;
};

/// The traffic rules by which a falling tile claims its cells.
class ITickPlayerProxy {
public:
    virtual ~ITickPlayerProxy() = default;

    /// Another tile claims the cell, or it is blocked for this one.
    [[nodiscard]] virtual bool Occupied(Coords coords, int tileId) const = 0;
    /// A board object keeps this tile from entering or leaving the cell.
    [[nodiscard]] virtual bool CoordsAreBlocked(Coords coords, int tileId) const = 0;
    /// Takes the tile's turn to enter the cell, if it has come.
    virtual bool TryMoveTo(int tileId, Coords coords) = 0;

    virtual void AddToWaitingCoords(Coords coords, Coords waitingForCoords) = 0;
    virtual void RemoveFromWaitingCoords(Coords coords) = 0;
    /// Whether the tile in `coords` waits for that cell, itself or through a chain of waiting tiles.
    [[nodiscard]] virtual bool IsWaitingForCoords(Coords coords, Coords waitingForCoords) const = 0;

    virtual void OnTeleported(int tileId, const TeleportAdapter& teleport) = 0;
};

struct MotionControlProxy {
    std::span<const TeleportAdapter> TeleportAdapters;
    ITickPlayerProxy& TickPlayerProxy;
};

/// Where a tile is drawn, in cells, and who moves it. It makes the tile fall along the path that the simulation chose.
/// Owned by the tile's view.
class TileMotionController {
public:
    /// A tile that comes out of a spawner or a teleport appears so far above the cell.
    static constexpr float FadeInHeight = 0.5f;

    TileMotionController(IPositionUpdatable& positionUpdatable, IFadable& fadable)
        : _positionUpdatable(positionUpdatable), _fadable(fadable) {}

    /// The settings must outlast every fall.
    void ApplySettings(const MotionSettings& motion) { _motionSettings = &motion; }

    [[nodiscard]] TileTransformMode Mode() const { return _mode; }
    [[nodiscard]] Vec2 Position() const { return _position; }
    /// The end of the fall, or the position.
    [[nodiscard]] Vec2 TargetPosition() const { return IsFalling() ? _settleTarget.ToVector2() : _position; }
    [[nodiscard]] Match3::Coords Coords() const { return Match3::Coords::FromVector2(_position); }
    /// The cell that it has claimed.
    [[nodiscard]] Match3::Coords CurrentlyOnCoords() const { return IsFalling() ? _freeFallPath[_claimed] : Coords(); }
    [[nodiscard]] float VerticalVelocity() const { return _verticalVelocity; }
    [[nodiscard]] int TileId() const { return _tileId; }
    [[nodiscard]] bool IsFalling() const {
        return _mode == TileTransformMode::FreeFall || _mode == TileTransformMode::Blocked;
    }
    /// Whether a step would move it or report something.
    [[nodiscard]] bool NeedsUpdate() const { return IsFalling() || _previousFrameMode != _mode; }

    /// Ends a fall, and calls its callback.
    void SetPosAndFreeze(Vec2 pos);
    /// As new.
    void Clean();

    /// The path begins at the tile's cell and holds the teleports' exits too. `onSettled` is called exactly once.
    void MakeFreeFallToTarget(std::span<const Match3::Coords> path, int teleportations, Match3::Coords target,
                              int tileId, std::function<void()> onSettled);
    /// One fixed step. A tile that has to wait reports `Settle`, and starts anew when it moves on.
    TileTransformUpdateResult Update(float deltaTime, const MotionControlProxy& proxy);

    /// These two modes last until the tile is frozen.
    void HandleSwapStart() { _mode = TileTransformMode::SwapControlled; }
    void SetToZeroGravity() { _mode = TileTransformMode::ZeroGravity; }
    /// A slide that starts fast and ends slowly.
    void QuadLerpPos(Vec2 first, Vec2 second, float factor);

private:
    void SetPosition(Vec2 position);
    void Fall(float deltaTime, const MotionControlProxy& proxy);
    /// Moves towards the claimed cell, and answers the distance that is left over on arriving.
    std::optional<float> Approach(float distance);
    bool TryClaimNextCell(ITickPlayerProxy& traffic);
    [[nodiscard]] const TeleportAdapter* TeleportJustCrossed(std::span<const TeleportAdapter> teleports) const;
    void Teleport();
    void RestartAcceleration();
    [[nodiscard]] float GetCurrentVelocity() const;

    IPositionUpdatable& _positionUpdatable;
    IFadable& _fadable;
    const MotionSettings* _motionSettings = nullptr;

    TileTransformMode _mode = TileTransformMode::Frozen;
    TileTransformMode _previousFrameMode = TileTransformMode::Frozen;
    Vec2 _position{};
    float _acceleratingTimer = 0;
    float _verticalVelocity = 0;

    int _tileId = -1;
    std::vector<Match3::Coords> _freeFallPath;
    /// An index, since a path may visit a cell twice.
    std::size_t _claimed = 0;
    Match3::Coords _settleTarget;
    int _teleportationsLeft = 0;
    std::function<void()> _onSettleCallback;
};

}  // namespace QFN::Match3
