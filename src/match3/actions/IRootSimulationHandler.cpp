#include "match3/actions/IRootSimulationHandler.h"

namespace QFN::Match3 {

using namespace Actions;

std::span<const int> IRootSimulationHandler::LastSettledTileIds() const {
    constexpr std::size_t Remembered = 50;
    return std::span(_settledTileIds).last(std::min(_settledTileIds.size(), Remembered));
}

ActionPerformTileMovement* IRootSimulationHandler::LatestFallOf(int tileId) const {
    for (auto fall = _falls.rbegin(); fall != _falls.rend(); ++fall) {
        if ((*fall)->TileId == tileId) return *fall;
    }
    return nullptr;
}

void IRootSimulationHandler::HandleMovementAction(Tile& tile, Coords coords, int teleportationsIncrement) {
    ActionPerformTileMovement* fall = tile.Is(TileState::InTransition) ? LatestFallOf(tile.Id) : nullptr;
    if (!fall) {
        constexpr std::size_t TypicalPathLength = 8;
        tile.State |= TileState::InTransition;
        ActionPerformTileMovement opened{tile.Id, coords, std::pmr::vector<Coords>(_simulation.Memory())};
        opened.Path.reserve(TypicalPathLength);
        fall = _falls.emplace_back(&AddAction(std::move(opened)));
    }
    fall->AppendToPath(coords);
    fall->Teleportations += teleportationsIncrement;
}

void IRootSimulationHandler::FinalHandleMovementAction(Tile& tile, Coords coords) {
    ActionPerformTileMovement* fall = tile.Is(TileState::InTransition) ? LatestFallOf(tile.Id) : nullptr;
    tile.State &= ~TileState::InTransition;
    _settledTileIds.push_back(tile.Id);
    if (!fall) return;
    fall->SettleCoords = coords;
    fall->AppendToPath(coords);
}

void IRootSimulationHandler::DeferredTargetSelected(int uniqueId, Coords target) {
    if (auto* flight = _simulation.FindLast<ActionPropellerFlight>(
            [&](const auto& action) { return action.PropellerId == uniqueId; })) {
        flight->TargetCoords = target;
    } else if (auto* spray = _simulation.FindLast<ActionPlaySkunkHit>(
                   [&](const auto& action) { return action.UniqueId == uniqueId; })) {
        spray->TargetCoords = target;
    }
}

void IRootSimulationHandler::HandleGondolaMovementAction(Coords startCoords, Coords nextCellCoords,
                                                         Coords goalCellCoords, int orientation, bool collectGoal,
                                                         const Tile& tile, const HitWaitParams& hit) {
    if (auto* run = _simulation.FindLast<ActionMoveGondola>(
            [&](const auto& action) { return action.ShouldAppendToPath(hit); })) {
        // A run must not be shown passing a blocker that broke only after the run began.
        const auto clearedTheWay = [&](const auto& removal) { return removal.Target == goalCellCoords; };
        const auto* propeller = hit.Boost<PropellerInfo>();
        const auto* skunk = hit.Boost<SkunkHitInfo>();
        if ((propeller && _simulation.IsBreakPointForPropeller(startCoords, propeller->PropellerId)) ||
            (skunk && _simulation.IsBreakPointForSkunk(startCoords, skunk->SkunkHitId))) {
            run->FastSpeed = true;
        } else if (run->Gondola.Id == tile.Id && run->TargetCoords() == startCoords &&
                   !_simulation.FindLast<ActionRemoveTile>(clearedTheWay)) {
            run->AppendToPath(nextCellCoords, goalCellCoords, orientation, collectGoal);
            return;
        }
    }
    AddAction(ActionMoveGondola{{startCoords, nextCellCoords}, {orientation}, goalCellCoords, tile, collectGoal, hit});
}

}  // namespace QFN::Match3
