#include "match3/engine/TurnProcessing.h"

#include "match3/actions/AutoBoosterInputFactory.h"
#include "match3/engine/InputRules.h"
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/M3Debug.h"
#include "match3/model/TileFactory.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

/// From the board's last cell to its first.
std::vector<Cell*> CellsInReverse(Grid& board, auto condition) {
    std::vector<Cell*> cells;
    for (Cell& cell : board.Cells()) {
        if (condition(cell)) cells.push_back(&cell);
    }
    std::ranges::reverse(cells);
    return cells;
}

void HealCracks(SimulationContext& context) {
    const auto cracked = CellsInReverse(context.Board, [](const Cell& cell) { return cell.Is(CellState::IsCracked); });
    for (Cell* cell : cracked) context.Board.RemoveState(*cell, CellState::IsCracked);
    if (!cracked.empty()) context.AddAction(ActionRemoveCrackedState{});
}

void MoveTornadoes(SimulationContext& context) {
    const auto tornadoes =
        CellsInReverse(context.Board, [](const Cell& cell) { return cell.HasSpeciality(TileSpeciality::Tornado); });
    if (tornadoes.empty()) return;
    auto candidates = CellsInReverse(context.Board, [](const Cell& cell) {
        return cell.IsBaseCellMatchable() &&
               (cell.Tile ? cell.Tile->IsNoneOf(TileState::NotTornadoble) : cell.CanAcceptTile());
    });

    ActionMoveTornadoTiles jumps;
    for (const Cell* tornado : tornadoes) {
        if (candidates.empty()) break;
        Cell& target = *TakeRandom(candidates, context.Random);
        jumps.FromToCoords.emplace_back(tornado->Coords, target.Coords);
        if (!target.Tile) continue;
        // The tile is carried off whole: it scores, but has no death to react to.
        context.StopFalling(target);
        context.AddAction(
            ActionRemoveTile(target.Coords, *target.Tile,
                             HitWaitParams{.Coords = target.Coords, .DamageSource = DamageSource::Tornado}));
        context.Goals.OnGoalsReceived(GoalActionRemovedTile(target.Coords, *target.Tile, DamageSource::Tornado));
    }
    if (!jumps.FromToCoords.empty()) context.AddAction(std::move(jumps)).Execute(context.Board);
}

/// True when a timer ran out.
bool PostProcessHandleCellsTickingUpdate(SimulationContext& context) {
    bool expired = false;
    for (Cell* cell :
         CellsInReverse(context.Board, [](const Cell& cell) { return cell.HasTileState(TileState::TickingMod); })) {
        context.AddAction(ActionReduceTicking{cell->Coords, 1});
        const int left = cell->Tile->GetParam(TileParamEnum::TickingCount) - 1;
        context.Board.MutableTile(*cell).SetParam(TileParamEnum::TickingCount, left);
        expired |= left <= 0;
    }
    return expired;
}

void PostProcessHandleCellsRestoreHealth(SimulationContext& context) {
    const auto isHurt = [](const Tile& tile) {
        return !tile.Params().empty() &&
               tile.GetParam(TileParamEnum::AdjacentHp) < tile.GetParam(TileParamEnum::PerTurnAutoHealHpValue) &&
               tile.HasParam(TileParamEnum::PerTurnAutoHealHpValue);
    };
    if (!context.Board.IsAnyTile(isHurt)) return;
    GameSimulation& log = context.Handler.Simulation();
    std::vector<int> hitTiles;
    log.HasReduceAdjacentHpFor(hitTiles);
    for (Cell& cell : context.Board.Cells()) {
        if (!cell.Tile || !cell.Tile->HasParam(TileParamEnum::PerTurnAutoHealHpValue) ||
            std::ranges::count(hitTiles, cell.Tile->Id) > 0)
            continue;
        const int full = cell.Tile->GetParam(TileParamEnum::PerTurnAutoHealHpValue);
        context.Board.MutableTile(cell).SetParam(TileParamEnum::AdjacentHp, full);
        // Shown at the start of the move, so that the player sees the mole hide while the tiles still fall.
        constexpr int HealingTurn = 1;
        log.AddLogicalAction(HealingTurn,
                             ActionChangeTileParam{cell.Tile->Id, cell.Coords, {{TileParamEnum::AdjacentHp, full}}});
    }
}

bool IsCellExpandableBySand(const Cell& fromCell, const Cell* cell, const Grid& grid) {
    using enum TileState;
    constexpr TileState Sandproof = SandMod | ChainMod | TickingMod | WatermelonMod | BirdMod | BananaMod |
                                    ZeroGravity | NotSwappable | NotTornadoble | HenMod | ChickenMod | HiveMod | BeeMod;
    if (!cell || cell->HasMultiSizeCellReference() || cell->IsAnyOf(CellState::Water | CellState::FlagEnd) ||
        grid.HasWallBetween(fromCell.Coords, cell->Coords)) {
        return false;
    }
    return !cell->Tile || (cell->IsBaseCellSwappable() && cell->Tile->IsNoneOf(Sandproof));
}

Cell* PostProcessHandleGrowSandLogic(SimulationContext& context) {
    auto sandy = CellsInReverse(context.Board, [](const Cell& cell) { return cell.HasTileState(TileState::SandMod); });
    if (sandy.empty() || context.Handler.Simulation().HasRemoveActionFor(TileState::SandMod)) return nullptr;
    for (Coords step = DrawStraightStep(context.Random); !sandy.empty();) {
        const Cell& from = *TakeRandom(sandy, context.Random);
        for (int side = 0; side < 4; ++side, step = step.Perp()) {
            Cell* cell = context.Board.GetCell(from.Coords + step);
            if (IsCellExpandableBySand(from, cell, context.Board)) return cell;
        }
    }
    return nullptr;
}

void GrowSandOnCell(SimulationContext& context, Cell& cell) {
    context.AddAction(ActionEndTurnCheckpoint{});
    if (cell.Tile) {
        context.AddAction(ActionAddModifier{cell.Coords, Coords::OutOfGrid, cell.Tile->Id, TileState::SandMod});
        context.Board.MutableTile(cell).Add(TileState::SandMod);
    } else {
        context.Board.AddTile(cell,
                              TileFactory::CreateSand(context.Board.NextTileId(), {Creator::SpecialTile, cell.Coords}));
        context.AddAction(ActionAddTile{cell.Coords, *cell.Tile});
    }
    context.Goals.TryIncreaseGoalIfNeeded(GoalType::Sand);
}

/// The input that places the booster of that name; also notes a line breaker's direction.
std::optional<IPlayerInput> PlacingInput(PlacedBooster& booster, RandomSystem& random) {
    if (booster.Name == "bomb") return PlayerInputItemCreateBomb{booster.CellPos};
    if (booster.Name == "lightningstrike") return PlayerInputItemCreateColorBomb{booster.CellPos};
    if (booster.Name != "linebreaker" && booster.Name != "linecrush") return {};
    booster.Direction = AutoBoosterInputFactory::DrawLineBreakerDirection(random);
    return PlayerInputItemCreateLineBreaker{booster.CellPos, *booster.Direction};
}

}  // namespace

void PreProcess(SimulationContext& context) {
    // Most boards hold no crack and no tornado. The move's survey of the board as it began tells: no step of the move
    // before this one makes either, as a crack comes only from a tornado's jump, below, and no rule makes a tornado.
    if (!context.StartSurvey.HasCracksOrTornadoes) {
#ifndef NDEBUG
        if (std::ranges::any_of(context.Board.StoredCells(), [](const Cell& cell) {
                return cell.Is(CellState::IsCracked) || cell.HasSpeciality(TileSpeciality::Tornado);
            }))
            M3Debug::LogError("A crack or a tornado came onto the board after the move began");
#endif
        return;
    }
    // A walk without a branch a cell gathers every state that a cell has, and asks for the crack once at the end.
    CellState held = CellState::None;
    bool tornadoes = false;
    for (const Cell& cell : std::as_const(context.Board).StoredCells()) {
        held |= cell.State;
        tornadoes |= cell.HasSpeciality(TileSpeciality::Tornado);
    }
    if (HasAny(held, CellState::IsCracked)) HealCracks(context);
    if (tornadoes) MoveTornadoes(context);
}

PostProcessResult PostProcess(SimulationContext& context) {
    // Most boards hold no ticking tile, no tile that heals and no sand, none of which the steps before another's make
    // or take: the attempt follows the cells of such tiles from move to move, and reads again only those that changed.
    const BoardMask& found = context.Attempt.TilesOfTheTurnsEnd.Follow(context.Board, [](const Cell& cell) {
        return cell.Tile &&
               (cell.Tile->IsAnyOf(TileState::TickingMod | TileState::SandMod) || !cell.Tile->Params().empty());
    });
    if (found.IsEmpty()) return {false, false};
    TileState held = TileState::None;
    bool withParams = false;
    context.Board.ForEachCellAtIndex(found, [&](int, const Cell* cell) {
        if (!cell) return;
        held = held | cell->Tile->State;
        withParams = withParams || !cell->Tile->Params().empty();
    });
    const bool expired = HasAny(held, TileState::TickingMod) && PostProcessHandleCellsTickingUpdate(context);
    if (withParams) PostProcessHandleCellsRestoreHealth(context);
    Cell* sandCell = HasAny(held, TileState::SandMod) ? PostProcessHandleGrowSandLogic(context) : nullptr;
    if (sandCell) GrowSandOnCell(context, *sandCell);
    return {expired, sandCell != nullptr};
}

void PostProcessAddPendingBoosters(SimulationContext& context) {
    const std::vector<std::string>& names = context.Params.PendingBoosters.Boosters;
    CoordsList candidates = AutoBoosterInputFactory::GetAppropriateCells(context.Board, false);
    for (int index = static_cast<int>(names.size()) - 1; index >= 0 && !candidates.empty(); --index) {
        PlacedBooster booster{names[index], context.Random.DeterministicRandomInSelf(candidates)};
        const auto input = PlacingInput(booster, context.Random);
        if (!input || !ApplyInput(context, *input)) continue;
        context.AddAction(ActionPlaceBooster{booster.CellPos, index});
        std::erase(candidates, booster.CellPos);
        context.Handler.Simulation().PlacedBoosters.push_back(std::move(booster));
    }
}

}  // namespace QFN::Match3
