/*
 * Replays one logged action on a board. ModifyGrid builds a BoardChanger for the call and visits
 * the action with it, so the action's type picks the overload that runs. Most overloads go through
 * a few private helpers that find the cell by position or tile id, make the change and report
 * whether the target was there. The changer keeps nothing between actions, so they must come in
 * logged order: a move, for one, needs its target cell to be empty already.
 */
#include "match3/actions/BoardChanges.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

class BoardChanger {
public:
    BoardChanger(Grid& grid, const DefinedKinds& definedTileKinds) : _grid(grid), _definedTileKinds(definedTileKinds) {}

    // Catches each action type without an overload of its own, since a plain overload wins over
    // this template. A new action that changes the board needs its own overload, or it is accepted
    // here without effect.
    bool operator()(const auto&) { return true; }

    bool operator()(const ActionMove& move) { return Move(move.TileId, move.Start, move.End); }
    bool operator()(const ActionTeleport& move) { return Move(move.TileId, move.Start, move.End); }
    bool operator()(const ActionMoveGondola& run) {
        return Move(run.Gondola.Id, run.StartCoords(), run.TargetCoords());
    }
    bool operator()(const ActionSpawn& spawn) { return Add(spawn.Start, spawn.NewTile); }
    bool operator()(const ActionAddTile& spawn) { return Add(spawn.Start, spawn.NewTile); }

    bool operator()(const ActionSpawnFromSpawner& spawn) {
        // A copy, because the kind may be replaced by the one defined for this tile id while the
        // logged record stays as it is.
        Tile tile = spawn.NewTile;
        if (const auto late = _definedTileKinds.find(tile.Id); late != _definedTileKinds.end())
            tile.Kind = late->second;
        return Add(spawn.Spawner, tile);
    }

    bool operator()(const ActionSpawnTileFromAnotherTile&) {
        // Only the counter moves here; no tile is put on the board.
        ++_grid.TilesSpawnedCount;
        return true;
    }

    bool operator()(const ActionSwapBoth& swap) {
        Cell* other = _grid.GetCell(swap.End);
        // Both cells are looked up before anything changes. Unlike Move, this accepts any tile, or
        // none, in either cell.
        return other && AtCell(swap.Start, [&](Cell& cell) { _grid.SwapTiles(cell, *other); });
    }

    // The cell is found by the new tile's id, so a replacement has to carry the id of the tile
    // that it replaces.
    bool operator()(const ActionReplace& replace) {
        // A large piece that gives way to a small one frees the cells that it covered.
        return AtTile(replace.NewTile.Id, [&](Cell& cell) {
            _grid.ReplaceTile(cell, replace.NewTile);
            _grid.RefrehsAllCellsMultisizeCaches();
        });
    }

    bool operator()(const ActionMoveTornadoTiles& jumps) {
        jumps.Execute(_grid);
        return true;
    }

    bool operator()(const ActionShuffle& shuffle) {
        // Starts empty and is dropped after the call, so nothing written to it reaches later
        // actions.
        DefinedKinds alreadyCorrected;
        shuffle.Execute(_grid, alreadyCorrected);
        return true;
    }

    /// A tile that has any of the modifier already is left as it is.
    bool operator()(const ActionAddModifier& add) {
        Cell* cell = _grid.FindCellByTileId(add.TileId);
        // For a modifier of two flags, one already set is enough to refuse both.
        if (!cell || HasAny(cell->Tile->State, add.Mod)) return false;
        _grid.MutableTile(*cell).Add(add.Mod);
        return true;
    }

    bool operator()(const ActionRemoveState& remove) {
        return AtTile(remove.TileId, [&](Cell& cell) { _grid.MutableTile(cell).Remove(remove.TargetState); });
    }

    bool operator()(const ActionRemoveTile& remove) {
        return AtTile(remove.TileId, [&](Cell& cell) {
            _grid.HardRemoveTile(cell, 0);
            if (cell.HasMultiSizeCellReference()) _grid.RefrehsAllCellsMultisizeCaches();
        });
    }

    bool operator()(const ActionRemoveHp& hit) {
        return AtTile(hit.TileId, [&](Cell& cell) {
            Tile& tile = _grid.MutableTile(cell);
            tile.ReduceHitPoints();
            // Runs after every hit, not just the last, and with the hit points already reduced.
            // The tile itself stays until an ActionRemoveTile.
            tile.OnBeforeDieReaction();
        });
    }

    bool operator()(const ActionChangeTileParam& change) {
        return AtTile(change.TileId, [&](Cell& cell) {
            for (const auto& [param, value] : change.Changes) {
                if (param != TileParamEnum::None) _grid.MutableTile(cell).SetParam(param, value);
            }
            // Once for the whole list, after the last value is set.
            _grid.RefrehsAllCellsMultisizeCaches();
        });
    }

    bool operator()(const ActionOpenBowling& open) {
        return AtTile(open.TileId,
                      [&](Cell& cell) { _grid.MutableTile(cell).SetParam(TileParamEnum::BowlingOpened, 1); });
    }

    bool operator()(const ActionReduceTicking& tick) {
        return CountDown(tick.Start, TileParamEnum::TickingCount, tick.Count);
    }
    bool operator()(const ActionReduceTukTukCount& count) {
        return CountDown(count.TukTukCoords, TileParamEnum::TukTukCount, 1);
    }

    bool operator()(const ActionReduceTntCount& count) {
        return AtCell(count.TntCoords, [&](Cell& cell) {
            // Tests the count before lowering it, so the block goes off on the action after the
            // one that reaches zero. From 1, the first action leaves 0 and returns; the next finds
            // 0 and removes the block.
            if (cell.TntCount-- >= 1) return;
            _grid.RemoveState(cell, CellState::Tnt);
            // The assignment also undoes the step to -1. The sizes are cleared before the refresh,
            // so that the caches are rebuilt without the block's extent.
            cell.TntCount = cell.SizeX = cell.SizeY = 0;
            _grid.RefrehsAllCellsMultisizeCaches();
        });
    }

    bool operator()(const ActionShelfMug& mug) {
        return AtCell(mug.MugCoords, [](Cell& cell) { cell.ShelfMugCount = 0; });
    }

    bool operator()(const ActionRemoveAssistMarker& marker) {
        return AtCell(marker.Start, [&](Cell& cell) { _grid.RemoveState(cell, CellState::AssistMarker); });
    }

    bool operator()(const ActionSpawnInCells& spread) {
        return AtCells(spread.Cells, [&](Cell& cell) {
            cell.BackgroundCount = 1;
            _grid.AddState(cell, spread.State);
        });
    }

    bool operator()(const ActionRemoveBackgroundHp& hit) {
        return AtCells(hit.Cells, [&](Cell& cell) {
            // A reference, so the next line writes to the chosen layer's own counter. From 3, a
            // plain hit leaves 2 and a clearing one 0; the background state is updated afterwards,
            // from the new count.
            int& count = hit.IsIvyHit ? cell.IvyCount : cell.BackgroundCount;
            count = hit.ClearsLayer ? 0 : count - 1;
            _grid.UpdateCellBackgroundState(cell);
        });
    }

    bool operator()(const ActionRemoveCrackedState&) {
        for (Cell& cell : _grid.Cells()) _grid.RemoveState(cell, CellState::IsCracked);
        return true;
    }

    bool operator()(const ActionRemoveDestructibleWall& hit) {
        return std::ranges::all_of(hit.DamagedCoords, [&](const auto& damaged) {
            return AtCell(damaged.Position, [&](Cell& cell) {
                // The walls are copied as they stood after the hit rather than counted down, so
                // the cell's previous walls do not matter.
                cell.DestructibleWalls = damaged.Walls;
                _grid.UpdateDestructibleWalls(cell);
            });
        });
    }

    bool operator()(const ActionFreeUpIceBarCells& free) {
        return FreeUp(free.SourceCoords, CellState::IceBar, &Cell::IceBarStatus);
    }
    bool operator()(const ActionFreeUpMetalBarCells& free) {
        return FreeUp(free.SourceCoords, CellState::MetalBar, &Cell::MetalBarStatus);
    }

private:
    static bool Change(Cell* cell, auto change) {
        if (cell) change(*cell);
        return cell != nullptr;
    }
    bool AtCell(Coords coords, auto change) { return Change(_grid.GetCell(coords), change); }
    bool AtTile(int tileId, auto change) { return Change(_grid.FindCellByTileId(tileId), change); }
    bool AtCells(const CoordsList& cells, auto change) {
        // An empty list counts as success, as for a background hit that took only destructible
        // walls.
        return std::ranges::all_of(cells, [&](Coords coords) { return AtCell(coords, change); });
    }

    bool Move(int tileId, Coords start, Coords end) {
        Cell* from = _grid.GetCell(start);
        Cell* to = _grid.GetCell(end);
        // The id check refuses a move when another tile stands at the start. An occupied target is
        // refused too, unless it is the start itself, so a run that ends where it began succeeds.
        if (!from || !to || !from->Tile || from->Tile->Id != tileId || (to->Tile && to != from)) return false;
        // The target is empty, so the swap moves the tile and leaves the start cell empty.
        _grid.SwapTiles(*from, *to);
        return true;
    }

    bool Add(Coords coords, const Tile& tile) {
        Cell* cell = _grid.GetCell(coords);
        if (!cell || cell->Tile) return false;
        _grid.AddTile(*cell, tile);
        // Keeps the counter above every id added, whatever their order. With the counter at 10, id
        // 14 raises it to 15 and id 3 leaves it at 10.
        _grid.TilesSpawnedCount = std::max(_grid.TilesSpawnedCount, tile.Id + 1);
        return true;
    }

    bool CountDown(Coords coords, TileParamEnum counter, int by) {
        Tile* tile = _grid.MutableTile(coords);
        // A tile without this counter is refused rather than given one.
        if (!tile || !tile->HasParam(counter)) return false;
        tile->SetParam(counter, tile->GetParam(counter) - by);
        return true;
    }

    // The member pointer picks which bar's flag is cleared, so that the flag and its cell state go
    // together.
    bool FreeUp(Coords coords, CellState state, bool Cell::* status) {
        return AtCell(coords, [&](Cell& cell) {
            cell.*status = false;
            _grid.RemoveState(cell, state);
        });
    }

    Grid& _grid;
    const DefinedKinds& _definedTileKinds;
};

}  // namespace

bool ModifyGrid(Grid& grid, const LoggedAction& action, const DefinedKinds& definedTileKinds) {
    return action.Visit(BoardChanger(grid, definedTileKinds));
}

}  // namespace QFN::Match3
