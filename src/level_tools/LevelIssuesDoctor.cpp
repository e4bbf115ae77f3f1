/*
 * Checks a prepared level and logs what it finds. LevelStage::SetupGoals has to run before,
 * because the goal check compares Goals with the config and the board. CheckLevel calls the checks
 * one after another; they only read the level and pass nothing on, so their order shows in the log
 * alone. The TNT and colour checks share one rule for supply, in which a fitting spawner counts as
 * endless.
 */
#include "level_tools/LevelIssuesDoctor.h"

#include "base/Log.h"
#include "match3/engine/TileHitReactionHandler.h"
#include "match3/model/ColorSlots.h"

namespace QFN::Match3::LevelIssuesDoctor {
namespace {

using Spawners = std::span<const SpawnerSettings>;

constexpr int MaxGoals = 4;
constexpr Coords Down{0, -1};

/// Whether some spawner cell of the board has settings that pass the test.
bool AnyUsedSpawner(const Grid& grid, Spawners spawners, auto test) {
    return grid.Cells().Any([&](const Cell& cell) {
        const auto* spawner = SpawnerSettings::FindSpawnerByUid(spawners, cell.SpawnerUid);
        return cell.Is(CellState::Spawner) && spawner && test(*spawner);
    });
}

bool HasEnoughOfColor(const Grid& grid, Spawners spawners, TileKinds kind, int count) {
    const auto spawnsIt = [kind](const SpawnerSettings& spawner) {
        return std::ranges::any_of(spawner.TilesSettings, [kind](const TileSpawnSettings& tile) {
            return tile.Asset == TileAsset::Simple && (tile.Kind == kind || tile.Kind == TileKinds::Undefined);
        });
    };
    // One fitting spawner is enough, whatever the count. Otherwise the board alone must hold the
    // tiles: with a count of 10 and 7 tiles of the colour, the answer is false.
    return AnyUsedSpawner(grid, spawners, spawnsIt) ||
           grid.CountAllTiles([kind](const Tile& tile) { return tile.Kind == kind; }) >= count;
}

/// How many times the level lacks a colour: once when it does not use it, and once when there are too few tiles.
int Shortages(const LevelStage& level, TileKinds kind, bool hasEnough) {
    return (std::ranges::count(level.UsedKinds, kind) == 0) + !hasEnough;
}

struct ColorNeed {
    std::vector<TileKinds> Colors;
    int CountPerColor = 0;
};

ColorNeed GetColorNeed(const Tile& tile) {
    using enum TileParamEnum;
    // Reads one colour per slot, up to the smallest of the count, the given limit and the slots
    // there are. A squid piece of size 2 by 1 with a SquidsCount of 5 gives two colours at most,
    // and each of them needs 5 tiles.
    const auto inSlots = [&](ColorSlots slots, TileParamEnum colors, TileParamEnum count, int most = INT32_MAX) {
        ColorNeed need{.CountPerColor = tile.GetParam(count)};
        for (int slot = 0; slot < std::min({need.CountPerColor, most, slots.Count}); ++slot) {
            const int color = slots.GetColorNumFromState(tile.GetParam(colors), slot);
            need.Colors.push_back(color == 0 ? TileKinds::Undefined : TileKinds(color));
        }
        return need;
    };
    switch (tile.Speciality) {
        case TileSpeciality::ColorCrate: return {{tile.Kind}, 1};
        case TileSpeciality::Squid:
            return inSlots(SquidSlots, SquidsState, SquidsCount, tile.GetParam(SizeX) * tile.GetParam(SizeY));
        case TileSpeciality::Soda: return inSlots(SodaSlots, SodaColors, SodaBottlesCount);
        case TileSpeciality::DynamiteBox: return inSlots(DynamiteBoxSlots, DynamiteBoxColors, DynamiteSticksCount);
        case TileSpeciality::TukTuk: return {{TileKinds(tile.GetParam(TukTukColor))}, tile.GetParam(TukTukCount)};
        default: return {};
    }
}

// Holds each configured goal against what SetupGoals made of it. A count below 1 leaves the amount
// to the board, so it cannot be contradicted; 20 in the config and 18 after setup bring the second
// message.
void CompareGoalsWithConfig(const LevelStage& level) {
    for (const auto& [goal, count] : level.TileKindGoals) {
        if (!level.Goals.DoesGoalExist(goal)) {
            Log::Error(
                "Level '{}: Remote data contains goal {},but it was removed on level preprocess due to grid state\n"
                "(grid doesn't contain related tile and it will not spawn during gameplay).",
                level.Label(), goal);
        } else if (count >= 1 && level.Goals.GetGoalValue(goal) != count) {
            Log::Error(
                "Level '{}: '{}' goal has remote config value {}\nbut it is changed to {} during level preprocess.",
                level.Label(), goal, count, level.Goals.GetGoalValue(goal));
        }
    }
}

bool IsSpawned(const Grid& grid, Spawners spawners, GoalType goal) {
    for (const Cell& cell : grid.Cells()) {
        if (!spawners.empty() || !cell.Is(CellState::Spawner)) continue;
        Log::Error("M3: Found spawner on grid with non-existent spawner uid {}, max allowed uid = {}", cell.SpawnerUid,
                   spawners.size());
    }
    return AnyUsedSpawner(grid, spawners,
                          [goal](const auto& spawner) { return spawner.IsSpawningAnyTileRelatedToGoal(goal); });
}

/// Where a drop item goes from a hole; nothing when it is stuck there.
std::optional<Coords> LeaveHole(const Grid& grid, Coords hole) {
    // Y grows upwards. As long as the column has a cell further down, the item falls on through
    // the hole.
    if (grid.GetCellsInColl(hole.X).Any([&](const Cell& cell) { return cell.Coords.Y < hole.Y; })) return hole + Down;
    // Below the column's last cell the item can only move out sideways, and the neighbour with the
    // smaller X is tried first.
    for (const int side : {-1, 1}) {
        const Cell* cell = grid.GetCell(hole + Coords{side, 0});
        if (cell && cell->IsNoneOf(CellState::NotAcceptingTiles) && !cell->HasMultiSizeCellReference())
            return cell->Coords;
    }
    return std::nullopt;
}

// Walks the single path of one item. A coordinate, be it a cell or a hole, may be entered only
// once, which guarantees that the walk ends even when teleports lead in a circle. Reaching a
// despawner ends it without a message.
void FollowDropItem(const LevelStage& level, std::string_view filePath, Coords item) {
    const Grid& grid = *level.Grid;
    BoardMask visited;
    Coords at = item;
    while (FitsBoard(at)) {
        if (!visited.Add(at)) {
            return Log::Error(
                "Level: {} -- {}.\nDropItem from position {} cannot reach a despawner due to a loop at {}!",
                level.LevelUid, filePath, item, at);
        }
        if (const Cell* cell = grid.GetCell(at)) {
            // Comes before the tests for walls and hives, so a despawner with a wall on its south
            // side still counts as an exit.
            if (cell->Is(CellState::Despawner)) return;
            if (cell->HasAnyWall(CardinalDirections::S)) {
                return Log::Error(
                    "Level: {} -- {}.\nDropItem from position {} cannot reach a despawner due to a Wall at {}!",
                    level.LevelUid, filePath, item, at);
            }
            // The line has no blank before its dashes.
            if (cell->HasSpeciality(TileSpeciality::Hive)) {
                return Log::Error(
                    "Level: {}-- {}.\nDropItem from position {} cannot reach a despawner due to a Hive at {}!",
                    level.LevelUid, filePath, item, at);
            }
            // A teleport replaces the position outright. A plain step down may lead into a hole or
            // off the board, which the next round sorts out.
            at = cell->Is(CellState::TeleportStart) && cell->Teleport ? cell->Teleport->EndCoords : at + Down;
        } else if (const std::optional<Coords> next = LeaveHole(grid, at)) {
            at = *next;
        } else {
            break;
        }
    }
    // Reached when the item has left the board or is stuck in a hole. The position is then one
    // step too far, and subtracting Down goes back up: an item that left at (3, -1) is reported at
    // (3, 0).
    Log::Error("Level: {} -- {}.\nDropItem from position {} reached the end of its path at {} without any despawners!",
               level.LevelUid, filePath, item, at - Down);
}

}  // namespace

void CheckLevel(const LevelStage& level, Spawners spawners, std::string_view filePath) {
    CheckInvalidTilesStates(level);
    CheckTeleportsInLevel(level);
    CheckGoalsInLevel(level, spawners);
    CheckDropItemsHaveExit(level, filePath);
    CheckTntTargets(level, spawners);
    CheckForColoredTargets(level, spawners);
}

void CheckInvalidTilesStates(const LevelStage& level) {
    for (const Cell& cell : level.Grid->Cells()) {
        if (!cell.Tile) continue;
        const Tile& tile = *cell.Tile;
        if (tile.Speciality == TileSpeciality::None && tile.Kind == TileKinds::None) {
            Log::Error("Level '{}' has wrong tile state at coord {} TileSpeciality={} TileKind={}", level.LevelUid,
                       cell.Coords, tile.Speciality, tile.Kind);
        }
        if (tile.Is(TileState::SkunkMod) && tile.HasParam(TileParamEnum::RestoresCount)) {
            Log::Warning("Level '{}' contains Skunk with {} HP parameter", level.LevelUid,
                         tile.GetParam(TileParamEnum::RestoresCount));
            // Ends the scan of the cells, so this warning comes at most once per level. The search
            // for armoured boosters below is a separate pass over the whole board.
            break;
        }
    }
    if (level.Grid->IsAnyTile([](const Tile& tile) { return tile.IsAnyOf(TileState::ArmorMod) && tile.IsBoost(); }))
        Log::Info("Chained booster found on level '{}'", level.LevelUid);
}

void CheckTeleportsInLevel(const LevelStage& level) {
    const Grid& grid = *level.Grid;
    OrderedMap<int, std::pair<Coords, Coords>> teleports;
    for (const Cell& cell : grid.Cells()) {
        if (!cell.Teleport) continue;
        const auto& [from, to, colorId] = *cell.Teleport;
        // A negative start marks a cell that supplies the exit; otherwise the cell supplies the
        // entrance. The halves meet under their colorId, so they can be compared only after all
        // cells have been seen.
        if (from.X < 0 || from.Y < 0) {
            teleports[colorId].second = to;
        } else {
            teleports[colorId].first = from;
        }
    }
    for (const auto& [colorId, ends] : teleports) {
        const auto [start, end] = ends;
        // An end with a -1 in it is passed over; it is not reported as lying outside the board.
        const auto isMissing = [&grid](Coords at) { return at.X != -1 && at.Y != -1 && !grid.Contains(at); };
        if (isMissing(start))
            Log::Error("Level {} has TELEPORT with start coord {} but cell does not exist", level.LevelUid, start);
        if (isMissing(end))
            Log::Error("Level {} has TELEPORT with end coord {} but cell does not exist", level.LevelUid, end);
        // A loop needs an exit above its entrance, at most one column aside, with an open route
        // between them. Start (4, 2) with end (4, 7) can qualify; end (6, 7) is too far aside and
        // end (4, 1) too low. The first loop found ends the whole check.
        if (start.Y >= end.Y || std::abs(end.X - start.X) > 1 || grid.IsRouteBlocked(end, start)) continue;
        const auto feedsEntrance = [&](const Cell& cell) {
            return cell.Coords.Y > start.Y && cell.Is(CellState::Spawner);
        };
        if (start.X == end.X) {
            return Log::Error("Teleport direct loop detected on level '{}' Start={} End={}", level.LevelUid, start,
                              end);
        }
        // With the exit one column aside, tiles would have to come back diagonally. A spawner
        // above the entrance in its own column is taken to feed it from there, which rules the
        // loop out.
        if (grid.GetCellsInColl(start.X).Any(feedsEntrance)) continue;
        return Log::Error("Teleport potential indirect (diagonal) loop detected on level '{}' Start={} End={}",
                          level.LevelUid, start, end);
    }
}

void CheckGoalsInLevel(const LevelStage& level, Spawners spawners) {
    const int regular = int(level.TileKindGoals.size());
    // Optional goals are flags in one value, and each set bit counts as a goal: two regular goals
    // and three bits make 5, one above the limit.
    const int optional = GetOptionalGoalCount(level.OptionalGoals);
    if (regular + optional > MaxGoals) {
        Log::Error("Level '{}' has more than 4 goals! (Regular: {}; optional: {})", level.Label(), regular, optional);
    } else if (regular + optional == 0) {
        Log::Error("Level '{}' does not have any goals in remote config!", level.Label());
    }
    if (!level.Goals.AnyGoalsLeft()) Log::Error("Level '{}' does not have goals!", level.Label());
    // Once for the level: the comparison does not depend on the goal type that the loop below looks at.
    CompareGoalsWithConfig(level);

    for (const GoalType goal : GetAllSingularGoals()) {
        const int targetValue = level.Goals.GetGoalValue(goal);
        if (targetValue < 1 || IsTileKind(goal) || goal == GoalType::Score || goal == GoalType::Skunk) continue;
        const int targetCount = CalculateGoalTargetCountFromCurrentGrid(*level.Grid, goal, targetValue);
        // A difference is accepted when the goal is spawnable and a spawner in use on the board
        // serves it. The spawners are searched only when the counts differ.
        if (targetValue == targetCount || (IsSpawnable(goal) && IsSpawned(*level.Grid, spawners, goal))) continue;
        Log::Error("Level '{}': Number of '{}' goals is not equal to items on grid. LevelConfig: {}. Grid: {}.",
                   level.Label(), goal, targetValue, targetCount);
    }
}

void CheckDropItemsHaveExit(const LevelStage& level, std::string_view filePath) {
    for (const Cell& cell : level.Grid->Cells()) {
        if (cell.HasSpeciality(TileSpeciality::DropItem)) FollowDropItem(level, filePath, cell.Coords);
    }
}

void CheckTntTargets(const LevelStage& level, Spawners globalSpawners) {
    const Grid& grid = *level.Grid;
    for (const Cell& cell : grid.Cells()) {
        if (!cell.Is(CellState::Tnt)) continue;
        const auto isTarget = [&cell](const Tile& tile) {
            return TileHitReactionHandler::IsTileMatchTargetType(cell.TntTarget, cell.TntKind, tile.Asset, tile.Kind);
        };
        // Only for simple tiles can spawners make up what is lacking; other targets have to be on
        // the board in full.
        const bool hasEnough = cell.TntTarget == TntTargetType::Simple
                                   ? HasEnoughOfColor(grid, globalSpawners, cell.TntKind, cell.TntCount)
                                   : grid.CountAllTiles(isTarget) >= cell.TntCount;
        // There can be two shortages, and each is logged with the same text, so a colour that is
        // both unused and scarce gives two lines.
        for (int shortage = Shortages(level, cell.TntKind, hasEnough); shortage > 0; --shortage) {
            Log::Error("Level {}:\nThere are not enough board tiles or matching spawners for TNT at {}({}).",
                       level.Label(), cell.Coords, cell.TntKind);
        }
    }
}

void CheckForColoredTargets(const LevelStage& level, Spawners globalSpawners) {
    const Grid& grid = *level.Grid;
    for (const Cell& cell : grid.Cells()) {
        // Looks through to the main cell, so a piece that spans several cells can be reported at
        // more than one of them.
        const std::optional<Tile>& tile = grid.GetMainCellReference(cell).Tile;
        if (!tile) continue;
        const auto [colors, count] = GetColorNeed(*tile);
        for (const TileKinds kind : colors) {
            for (int shortage = Shortages(level, kind, HasEnoughOfColor(grid, globalSpawners, kind, count));
                 shortage > 0; --shortage) {
                Log::Error("Level {}:\nThere are not enough board tiles or matching spawners for {} at {}({}).",
                           level.Label(), tile->Speciality, cell.Coords, kind);
            }
        }
    }
}

}  // namespace QFN::Match3::LevelIssuesDoctor
