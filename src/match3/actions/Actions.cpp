/*
 * Applies board actions to the grid and lists the cells that actions touch. The two Execute
 * methods change the grid in place, while the AffectedCoords methods only read the action's own
 * fields. Their lists may name a cell twice: where an optional second cell is absent, the target
 * fills its place.
 */
#include "match3/actions/CellActions.h"
#include "match3/actions/EffectActions.h"
#include "match3/model/Grid.h"

namespace QFN::Match3::Actions {
namespace {

// Keeps order and repeats. The second list must not lie in the storage of the first, which may
// move as it grows.
CoordsList Joined(CoordsList first, std::span<const Coords> second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// Drops only a repeat of the last step: A, A, B becomes A, B, but A, B, A stays whole.
void ActionPerformTileMovement::AppendToPath(Coords coords) {
    if (Path.empty() || Path.back() != coords) Path.push_back(coords);
}

bool ActionMoveGondola::ShouldAppendToPath(const OptionalHit& hit) const {
    // No hit counts as a gondola hit. A path without a hit thus accepts a Gondola hit, but not one
    // from a bomb.
    const auto isRedirected = [](const OptionalHit& one) {
        return !one || HasAny(one->DamageSource, DamageSource::Gondola);
    };
    return isRedirected(hit) == isRedirected(Hit);
}

// Path and Orientation grow together, so one index fits both; the goal fields keep only the latest
// call.
void ActionMoveGondola::AppendToPath(Coords target, Coords goal, int orientation, bool goalCollected) {
    Path.push_back(target);
    Orientation.push_back(orientation);
    GoalCoords = goal;
    GoalCollected = goalCollected;
}

void ActionMoveTornadoTiles::Execute(Grid& grid) const {
    for (const auto& [fromCoords, toCoords] : FromToCoords) {
        Cell* from = grid.GetCell(fromCoords);
        Cell* to = grid.GetCell(toCoords);
        // For a tile that stays put, the removal below would delete the tile itself.
        if (!from || !to || from == to) continue;
        // After the swap, the source cell holds the target's former tile, and that is the one
        // removed.
        grid.SwapTiles(*to, *from);
        grid.AddState(*from, CellState::IsCracked);
        grid.HardRemoveTile(*from, 0);
    }
}

CoordsList ActionMoveTornadoTiles::AffectedCoords() const {
    CoordsList cells;
    for (const auto& [from, to] : FromToCoords) {
        if (from != to) cells.insert(cells.end(), {from, to});
    }
    return cells;
}

void ActionShuffle::Execute(Grid& grid, DefinedKinds& definedTileKinds) const {
    // Copies every tile before any cell changes. If A and B trade places, writing A first would
    // wipe out B before it was found.
    std::vector<std::pair<Cell*, Tile>> arrivals;
    for (const auto& [tileId, target] : Moves) {
        const Cell* from = grid.FindCellByTileId(tileId);
        if (Cell* to = grid.GetCell(target); from && to) arrivals.emplace_back(to, *from->Tile);
    }
    for (const auto& [cell, tile] : arrivals) {
        // Updates kinds already listed and adds no new entries.
        if (const auto defined = definedTileKinds.find(tile.Id); defined != definedTileKinds.end()) {
            defined->second = tile.Kind;
        }
        // Clears only target cells, so each source must also be a target, or its tile would stand
        // in two cells.
        grid.HardRemoveTile(*cell, 0);
        grid.AddTile(*cell, tile);
    }
}

CoordsList ActionMoveTukTuk::AffectedCoords() const { return Joined({Start}, AllCoords); }

CoordsList ActionAddModifier::AffectedCoords() const { return {Target, Source == Coords::OutOfGrid ? Target : Source}; }

ActionRemoveTile::ActionRemoveTile(Coords target, const Tile& tile, const OptionalHit& hit)
    : Target(target), TileId(tile.Id), Speciality(tile.Speciality), State(tile.State), Hit(hit) {}

CoordsList ActionRemoveHp::AffectedCoords() const {
    return {Target, SourceOf(Hit) == DamageSource::Adjacent ? Hit->Coords : Target};
}

CoordsList ActionChangeTileParam::AffectedCoords() const {
    // A flying hit's coordinates are where it took off.
    const bool holdsHitCell =
        Hit && !HasAny(Hit->DamageSource, DamageSource::Gondola | DamageSource::PropellerOrPropellerCombo);
    return {Target, SecondCoords.value_or(Target), holdsHitCell ? Hit->Coords : Target};
}

CoordsList ActionShelfMug::AffectedCoords() const { return Joined({MugCoords}, ShelfCells); }

CoordsList ActionSpawnInCells::AffectedCoords() const { return Joined({SourceCoords}, Cells); }

CoordsList ActionRemoveBackgroundHp::AffectedCoords() const { return Joined({Start}, Cells); }

CoordsList ActionRemoveDestructibleWall::AffectedCoords() const {
    CoordsList cells;
    for (const DamagedCell& cell : DamagedCoords) cells.push_back(cell.Position);
    return cells;
}

CoordsList ActionReduceTntCount::GetTntCoords() const {
    CoordsList cells;
    // Goes column by column: 2 by 3 at (4,5) gives (4,5), (4,6), (4,7), then (5,5) to (5,7). A
    // size of zero gives none.
    for (int x = 0; x < std::min(SizeX, MaxBoardSide); ++x) {
        for (int y = 0; y < std::min(SizeY, MaxBoardSide); ++y) cells.push_back(TntCoords + Coords{x, y});
    }
    return cells;
}

CoordsList ActionReduceTntCount::AffectedCoords() const { return Joined({SourceCoords, TntCoords}, GetTntCoords()); }

CoordsList ActionAnimateMatches::MatchedCoords() const {
    CoordsList cells = Joined({SimpleMatchCoords.begin(), SimpleMatchCoords.end()}, FlyingCoords);
    for (const BoostConvergeEvent& event : BoostConvergeEvents) cells = Joined(std::move(cells), event.SourceCoords);
    return cells;
}

CoordsList ActionAnimateMatches::AffectedCoords() const { return Joined(MatchedCoords(), AdjacentCoords); }

int ActionCollectGoal::MatchIndex() const {
    // After this test the search must succeed. With ids iterated as 4, 7, 9, tile 7 gives 1.
    if (!Hit || !Hit->MatchIds.contains(TileId)) return -1;
    return static_cast<int>(std::ranges::find(Hit->MatchIds, TileId) - Hit->MatchIds.begin());
}

bool ActionBomb::IsFromBoltOrBomb() const {
    return HasAny(SourceOf(Hit), DamageSource::AnyBomb | DamageSource::RemoveColorTiles);
}

CoordsList ActionSmallCrossExplosion::AffectedCoords() const { return Joined({Origin}, CrossCoords); }

}  // namespace QFN::Match3::Actions
