// What a hit does to a cell's own layers: ivy, grass, petals and destructible walls.
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

bool HasBackground(const Cell& cell) { return cell.IsBackState() || cell.IsPetal(); }

// Tells whether something over the grass or petals takes the hit instead: a living piece of
// several cells, ice or chains on the cell's own tile, or, for a whirlpool, an ice or metal bar.
// Ivy hits do not ask this.
bool IsBackgroundShielded(const Grid& board, const Cell& cell, DamageSource source) {
    const Cell& mainCell = board.GetMainCellReference(cell);
    if (cell.HasMultiSizeCellReferenceWithMultiSizeTile() && mainCell.Tile && !mainCell.Tile->IsDead()) return true;
    if (cell.Tile && (cell.Tile->GetParam(TileParamEnum::IceLayerCount) > 0 ||
                      cell.Tile->GetParam(TileParamEnum::ChainLayerCount) > 0)) {
        return true;
    }
    return source == DamageSource::Whirlpool && cell.IsAnyOf(CellState::IceBar | CellState::MetalBar);
}

/// Takes one step off the layer or, with `wholeLayer`, all that is left of it. Answers the goal that this served.
GoalType TakeLayer(SimulationContext& context, Cell& cell, bool ivy, bool wholeLayer, const HitWaitParams& params) {
    // A reference into the cell, so the changes below write to the board's own counter.
    int& count = ivy ? cell.IvyCount : cell.BackgroundCount;
    if (wholeLayer) {
        // Goals count a layer as its last step goes.
        count = 1;
        // The state has to agree with the shortened count before collectors and goals read it.
        // Three steps of grass become one here, and the decrement below takes that to 0.
        context.Board.UpdateCellBackgroundState(cell);
    }
    // Collectors and the goal come before the decrement, while the cell still carries the layer
    // that they are told about.
    context.Reactions.NotifyCollectorsOnCellOverlayDie(cell.Coords, cell.State, params);
    const GoalType goal = context.Goals.ReduceGoalOnCellBackgroundDamageIfNeeded(cell);
    --count;
    context.Board.UpdateCellBackgroundState(cell);
    context.Goals.OnGoalsReceived(GoalActionBackgroundDamaged(cell, count));
    return goal;
}

/// Ivy always goes whole, from every cell of a piece; grass and petals do so only under a tuk-tuk.
void HitLayer(SimulationContext& context, Cell& cell, bool ivy, const HitWaitParams& params) {
    Cell& mainCell = context.Board.GetMainCellReference(cell);
    const bool wholePiece = mainCell.HasReferencedCells() && (ivy ? cell.HasMultiSizeCellReference()
                                                                  : HasAny(params.DamageSource, DamageSource::TukTuk));
    // Built before `TakeLayer`, so `State` and `BgCount` describe the struck cell as it was before
    // the hit.
    ActionRemoveBackgroundHp action{.Start = cell.Coords,
                                    .IsIvyHit = ivy,
                                    .State = cell.State,
                                    .BgCount = cell.BackgroundCount,
                                    .Cells = {cell.Coords},
                                    .ClearsLayer = ivy || wholePiece,
                                    .Hit = params};
    action.AffectedGoal = TakeLayer(context, cell, ivy, action.ClearsLayer, params);
    // The other cells share the one action, and the goals that they serve are not recorded in it:
    // `AffectedGoal` is that of the struck cell.
    if (wholePiece) {
        for (Cell& other : context.Board.ReferencedCells(mainCell)) {
            // Cells of the piece that lack this layer are passed over, so their counts are not
            // touched.
            if (!(ivy ? other.Is(CellState::Ivy) : HasBackground(other))) continue;
            TakeLayer(context, other, ivy, true, params);
            action.Cells.push_back(other.Coords);
        }
    }
    context.AddAction(std::move(action));
}

// Weakens the wall on both sides of each edge: first the facing side of the four neighbours, then
// all sides of the cell itself. For the northern neighbour that is its southern side.
void HitWalls(SimulationContext& context, Cell& cell, const HitWaitParams& params) {
    ActionRemoveDestructibleWall action{.WallCount = cell.GetDestructibleWallCount(), .Hit = params};
    const auto weaken = [&](Cell& walled, CardinalDirections sides) {
        const bool hadWall = walled.HasDestructibleWall();
        for (const CardinalDirections side : SplitIntoSingleDirections(sides)) {
            // Keeps a side without a wall at 0: 2 becomes 1, 1 becomes 0, and 0 stays 0.
            walled.DestructibleWalls[side] = std::max(walled.DestructibleWalls[side], 1) - 1;
        }
        // The goal goes down once per cell, when its last side falls, and not once per side.
        if (hadWall && !walled.HasDestructibleWall()) {
            context.Goals.TryReduceGoalIfNeeded(GoalType::DestructibleWall);
            action.GoalCoords.push_back(walled.Coords);
        }
        context.Board.UpdateDestructibleWalls(walled);
        action.DamagedCoords.push_back({walled.Coords, walled.DestructibleWalls});
    };
    for (const CardinalDirections side : GetAllStraight()) {
        // There may be no cell on that side, as at the board's edge.
        Cell* neighbour = context.Board.GetCell(cell.Coords + ToXY(side));
        if (neighbour && neighbour->Is(CellState::DestructibleWall)) weaken(*neighbour, Reversed(side));
    }
    weaken(cell, CardinalDirections::N_E_S_W);
    context.AddAction(std::move(action));
}

}  // namespace

// Answers whether the hit took something from the cell. Ivy is handled only when `layers` is
// exactly `Ivy`, and such a call never goes on to grass or walls.
bool TryApplyCellStateHit(SimulationContext& context, Cell& cell, CellLayers layers, const HitWaitParams& params) {
    if (context.Params.InitialLoop || cell.HasMultiSizeCellReferenceWithCellOverlay() ||
        HasAny(params.DamageSource, DamageSource::DTap)) {
        return false;
    }
    if (layers == CellLayers::Ivy) {
        if (!cell.Is(CellState::Ivy) || cell.IvyCount <= 0) return false;
        HitLayer(context, cell, true, params);
        return true;
    }

    // Both are read before anything is hit, so removing the grass cannot change whether the walls
    // are hit.
    const bool background = HasBackground(cell);
    const bool walls = cell.Is(CellState::DestructibleWall) && cell.HasDestructibleWall();
    if (background) {
        // Leaves before the walls too: a shield over the grass spares the cell's walls from this
        // hit.
        if (cell.BackgroundCount < 1 || IsBackgroundShielded(context.Board, cell, params.DamageSource)) return false;
        HitLayer(context, cell, false, params);
    } else if (walls) {
        // With no grass or petals, the wall's action still follows a background action, here one
        // that lists no cells.
        context.AddAction(ActionRemoveBackgroundHp{.Start = cell.Coords, .State = cell.State, .Hit = params});
    }
    if (walls) HitWalls(context, cell, params);
    return background || walls;
}

}  // namespace QFN::Match3
