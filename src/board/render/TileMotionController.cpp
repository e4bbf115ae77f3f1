/*
 * Moves a tile along a path of cells, one claimed cell at a time. A fall starts in
 * `MakeFreeFallToTarget`, and each `Update` then spends the step's distance on reaching cell
 * centres and claiming the next cell from the traffic proxy. A refused claim blocks the tile until
 * a later step succeeds, and the last cell freezes it and fires the settle callback. Settings must
 * be applied before the first fall.
 */
#include "board/render/TileMotionController.h"

#include "board/render/CommonSettings.h"
#include "log/BDebug.h"

namespace QFN::Match3 {

void TileMotionController::SetPosition(Vec2 position) {
    _position = position;
    _positionUpdatable.UpdatePositionDependentProperties();
}

// The mode changes before the path is emptied, because `CurrentlyOnCoords` indexes the path while
// the tile is falling. The callback is taken out of its field and called last, so it runs once and
// may itself start a new fall.
void TileMotionController::SetPosAndFreeze(Vec2 pos) {
    _mode = TileTransformMode::Frozen;
    RestartAcceleration();
    _freeFallPath.clear();
    SetPosition(pos);
    if (const auto onSettled = std::exchange(_onSettleCallback, {})) onSettled();
}

// A pending settle callback still fires here, after the id is reset. Resetting the previous mode
// too keeps the next update from reporting `Settle`.
void TileMotionController::Clean() {
    _previousFrameMode = TileTransformMode::Frozen;
    _tileId = -1;
    SetPosAndFreeze({0, 0});
}

// The square root makes the start fast: a factor of 0.25 is already halfway. Factors above 1 stay
// at `second`.
void TileMotionController::QuadLerpPos(Vec2 first, Vec2 second, float factor) {
    SetPosition(first + (second - first) * std::min(1.0f, std::sqrt(factor)));
}

void TileMotionController::MakeFreeFallToTarget(std::span<const Match3::Coords> path, int teleportations,
                                                Match3::Coords target, int tileId, std::function<void()> onSettled) {
    if (!_motionSettings) throw std::logic_error("Call ApplySettings before a tile falls");
    // Ends a fall still under way, so its callback runs before the new one is stored.
    SetPosAndFreeze(_position);
    if (path.empty()) BDebug::LogError(LogCat::General, "Trying to set empty path");
    _freeFallPath.assign(path.begin(), path.end());
    if (path.empty()) _freeFallPath.push_back(target);
    _claimed = 0;
    _tileId = tileId;
    _teleportationsLeft = teleportations;
    _settleTarget = target;
    _onSettleCallback = std::move(onSettled);
    _mode = TileTransformMode::FreeFall;
}

// Reports by comparing the mode after this step with that of the last one, so a new fall started
// by the settle callback passes as one unbroken fall.
TileTransformUpdateResult TileMotionController::Update(float deltaTime, const MotionControlProxy& proxy) {
    const bool wasStill =
        _previousFrameMode == TileTransformMode::Frozen || _previousFrameMode == TileTransformMode::Blocked;
    const bool wasFalling = _previousFrameMode == TileTransformMode::FreeFall;
    if (IsFalling()) Fall(deltaTime, proxy);
    _previousFrameMode = _mode;

    if (wasStill && _mode == TileTransformMode::FreeFall) return TileTransformUpdateResult::JustStartedFreeFall;
    if (wasFalling && (_mode == TileTransformMode::Frozen || _mode == TileTransformMode::Blocked))
        return TileTransformUpdateResult::Settle;
    return TileTransformUpdateResult::None;
}

void TileMotionController::Fall(float deltaTime, const MotionControlProxy& proxy) {
    ITickPlayerProxy& traffic = proxy.TickPlayerProxy;
    // A board object on the claimed cell holds the tile where it stands, on its way in too, and keeps its speed.
    if (traffic.CoordsAreBlocked(CurrentlyOnCoords(), _tileId)) return;
    // Falling velocity is negative, hence the sign. A distance of 0.6 with 0.25 left to the centre
    // carries 0.35 on into the next cell, so speed doesn't depend on cell borders.
    for (auto spare = Approach(-_verticalVelocity * deltaTime); spare; spare = Approach(*spare)) {
        if (_claimed + 1 == _freeFallPath.size()) return SetPosAndFreeze(_settleTarget.ToVector2());
        if (!TryClaimNextCell(traffic)) {
            _mode = TileTransformMode::Blocked;
            return RestartAcceleration();
        }
        _mode = TileTransformMode::FreeFall;
        if (const TeleportAdapter* teleport = TeleportJustCrossed(proxy.TeleportAdapters)) {
            Teleport();
            return traffic.OnTeleported(_tileId, *teleport);
        }
    }
    // Steps that settle, block or teleport return earlier, so their restarted acceleration begins
    // from zero.
    _acceleratingTimer += deltaTime;
    _verticalVelocity = GetCurrentVelocity();
}

std::optional<float> TileMotionController::Approach(float distance) {
    const Vec2 centre = CurrentlyOnCoords().ToVector2();
    const float way = glm::distance(_position, centre);
    if (way > distance) {
        SetPosition(glm::mix(_position, centre, distance / way));
        return std::nullopt;
    }
    if (way > 0) SetPosition(centre);
    // Exact arrival answers 0, which still counts as arriving; only an empty result ends the loop.
    return distance - way;
}

// Needs a further cell on the path, which `Fall` checks first. `TryMoveTo` comes last in the
// condition because it uses up the tile's turn.
bool TileMotionController::TryClaimNextCell(ITickPlayerProxy& traffic) {
    const Match3::Coords current = CurrentlyOnCoords(), next = _freeFallPath[_claimed + 1];
    // Tiles that wait for each other in a ring all move on.
    const bool mayEnter = (!traffic.Occupied(next, _tileId) || traffic.IsWaitingForCoords(next, current)) &&
                          traffic.TryMoveTo(_tileId, next);
    if (!mayEnter) {
        traffic.AddToWaitingCoords(current, next);
        return false;
    }
    traffic.RemoveFromWaitingCoords(current);
    ++_claimed;
    return true;
}

// Called right after a claim, so `_claimed` is at least 1.
const TeleportAdapter* TileMotionController::TeleportJustCrossed(std::span<const TeleportAdapter> teleports) const {
    if (_teleportationsLeft < 1) return nullptr;
    const auto found = std::ranges::find_if(teleports, [&](const TeleportAdapter& teleport) {
        return teleport.Matches(_freeFallPath[_claimed - 1], _freeFallPath[_claimed]);
    });
    return found == teleports.end() ? nullptr : &*found;
}

// With the exit at y = 3, the tile reappears at 3.5 and falls the last half cell while fading in.
void TileMotionController::Teleport() {
    const Vec2 exit = CurrentlyOnCoords().ToVector2();
    _fadable.ActivateFadeIn(exit.y + FadeInHeight, exit.y);
    SetPosition(exit + Vec2(0, FadeInHeight));
    RestartAcceleration();
    --_teleportationsLeft;
}

void TileMotionController::RestartAcceleration() {
    _acceleratingTimer = 0;
    // Freezing is allowed before any settings are applied, hence the null check.
    _verticalVelocity = _motionSettings ? _motionSettings->InitialFallingVelocity : 0;
}

float TileMotionController::GetCurrentVelocity() const {
    const MotionSettings& settings = *_motionSettings;
    // Also covers an acceleration time of 0, which would otherwise be a divisor.
    if (_acceleratingTimer >= settings.TimeToAccelerate) return settings.LimitFallingVelocity;
    const float share = settings.VelocityTransitionCurve.Evaluate(_acceleratingTimer / settings.TimeToAccelerate);
    return std::lerp(settings.InitialFallingVelocity, settings.LimitFallingVelocity, Clamp01(share));
}

}  // namespace QFN::Match3
