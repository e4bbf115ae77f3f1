#include "match3/actions/IRootSimulationHandler.h"

namespace QFN::Match3 {

using namespace Actions;

void IRootSimulationHandler::Adopt(Memory memory) {
    _settledTileIds = std::move(memory.SettledTileIds);
    _settledTileIds.clear();
    // Some two dozen tiles come to rest in a typical move, and up to some hundred in the largest of a game: room for
    // them from the game's first move on, which the later moves take over, spares the list its growth.
    _settledTileIds.reserve(128);
    _falls = std::move(memory.Falls);
    _fallSlots = std::move(memory.FallSlots);
    _fallSlots.clear();
}

auto IRootSimulationHandler::Release() -> Memory {
    for (const std::uint32_t slot : _fallSlots) _falls[slot] = {};
    _fallSlots.clear();
    return {std::move(_settledTileIds), std::move(_falls), std::move(_fallSlots)};
}

std::span<const int> IRootSimulationHandler::LastSettledTileIds() const {
    constexpr std::size_t Remembered = 50;
    return std::span(_settledTileIds).last(std::min(_settledTileIds.size(), Remembered));
}

std::size_t IRootSimulationHandler::SlotOfFall(int tileId) const {
    // Ids come in runs; multiplying spreads a run over the table.
    const std::size_t mask = _falls.size() - 1;
    std::size_t slot = (std::uint32_t(tileId) * 0x9E3779B1u >> 8) & mask;
    while (_falls[slot].Fall && _falls[slot].TileId != tileId) slot = (slot + 1) & mask;
    return slot;
}

ActionPerformTileMovement* IRootSimulationHandler::LatestFallOf(int tileId) const {
    return _falls.empty() ? nullptr : _falls[SlotOfFall(tileId)].Fall;
}

void IRootSimulationHandler::GrowFalls() {
    std::vector<FallOfTile> falls = std::move(_falls);
    // A move opens a few dozen falls; the first table has room for 64 kept at most half full.
    _falls.assign(std::max<std::size_t>(128, 2 * falls.size()), {});
    _fallSlots.clear();
    // The table is kept at most half full.
    _fallSlots.reserve(_falls.size() / 2);
    for (const FallOfTile& fall : falls) {
        if (!fall.Fall) continue;
        const std::size_t slot = SlotOfFall(fall.TileId);
        _falls[slot] = fall;
        _fallSlots.push_back(std::uint32_t(slot));
    }
}

ActionPerformTileMovement* IRootSimulationHandler::OpenFall(Tile& tile, Coords coords) {
    // Kept at most half full, so that a search ends soon at a free slot.
    if (2 * (_fallSlots.size() + 1) > _falls.size()) [[unlikely]]
        GrowFalls();
    constexpr std::size_t TypicalPathLength = 8;
    tile.State |= TileState::InTransition;
    ActionPerformTileMovement opened{tile.Id, coords, NewList<Coords>()};
    opened.Path.reserve(TypicalPathLength);
    opened.Path.push_back(coords);
    const std::size_t at = SlotOfFall(tile.Id);
    FallOfTile& slot = _falls[at];
    if (!slot.Fall) _fallSlots.push_back(std::uint32_t(at));
    // A tile that falls again opens a new fall, which is the one that its later steps extend.
    slot = {tile.Id, &AddActionInLogMemory(std::move(opened))};
    return slot.Fall;
}

void IRootSimulationHandler::HandleMovementAction(Tile& tile, Coords coords, int teleportationsIncrement) {
    ActionPerformTileMovement* fall = tile.Is(TileState::InTransition) ? LatestFallOf(tile.Id) : nullptr;
    if (fall) {
        fall->AppendToPath(coords);
    } else {
        fall = OpenFall(tile, coords);
    }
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
