/*
 * Fills empty spawner cells with new tiles. `Setup` stores the level's settings,
 * `UpdateSpawnerCache` then groups the board's spawner cells by settings and shuffles each group,
 * and `TrySpawnNewTilesFromSpawners` walks those groups. A tile comes from the cell's queue of
 * fixed tiles if one is left, otherwise from the spawner's weighted choices. Groups point into the
 * shared settings, so they must not outlive them. The order of groups and cells decides which tile
 * gets which id and random draw, so changing it changes the outcome for a given seed.
 */
#include "match3/engine/M3SpawnSystem.h"

#include "log/BDebug.h"
#include "match3/model/TileFactory.h"

namespace QFN::Match3 {
namespace {

constexpr std::array FallbackKindsToUseOnWin = {TileKinds::Green, TileKinds::Yellow, TileKinds::Blue,
                                                TileKinds::Red,   TileKinds::Purple, TileKinds::White};

const SpawnerSettings PlainSpawner;

/// A single choice draws nothing.
const TileSpawnSettings& DrawByWeight(std::span<const TileSpawnSettings* const> choices, RandomSystem& random) {
    if (choices.size() == 1) return *choices.front();
    float total = 0;
    for (const TileSpawnSettings* choice : choices) total += choice->ProbabilityWeight;
    // Weights that add up to nothing cannot steer a draw, so the choice is made without them.
    if (total <= 0) return *random.DeterministicRandomInSelf(choices);
    const float draw = random.Next(total);
    float sum = 0;
    for (const TileSpawnSettings* choice : choices) {
        // The first running sum to reach the draw wins. With weights 1 and 3, a draw of 0.5 gives
        // the first choice, and a draw of 2 passes the sum 1 and stops at 4, the second.
        sum += choice->ProbabilityWeight;
        if (sum >= draw) return *choice;
    }
    // Gives the function an answer even if no running sum reached the draw.
    return *choices.back();
}

}  // namespace

void M3SpawnSystem::Setup(std::vector<TileKinds> usedKinds, std::string levelUid, SharedSpawnerSettings spawners) {
    _usedKinds = std::move(usedKinds);
    _levelUid = std::move(levelUid);
    // The groups hold raw pointers into the old settings, which the next assignment may release.
    // With the same settings, the groups and their order stay.
    if (spawners != _spawners) _spawnersOnGrid.clear();
    _spawners = std::move(spawners);
}

void M3SpawnSystem::UpdateSpawnerCache(Grid& grid, RandomSystem& random, bool initialLoop) {
    // A new board starts afresh: what an earlier level queued, or the order that it left, must not reach this one.
    if (initialLoop) {
        _spawnersOnGrid.clear();
        _freezeLocks.clear();
    }
    GroupSpawnerCells(grid);
    for (SpawnerGroup& group : _spawnersOnGrid) {
        random.ShuffleRandomSystem(group.Cells);
        // Worked out at each update, as the answer depends on the used colours as well as on the
        // settings. A null `PlainOnly` sends the group through the full choice.
        group.PlainOnly = IsAlwaysPlain(*group.Settings) ? &group.Settings->TilesSettings.front() : nullptr;
    }
    if (initialLoop) RefillPredeterminedSpawners(grid);
}

// Empties the groups but keeps them, so that their order carries over from one move to the next. A
// group that gets no cells has an empty mask and is passed over when spawning.
void M3SpawnSystem::GroupSpawnerCells(const Grid& grid) {
    for (SpawnerGroup& group : _spawnersOnGrid) {
        group.Cells.clear();
        group.Positions = {};
    }
    std::optional<int> lastReported;
    for (const Cell& cell : grid.Cells()) {
        if (!cell.Is(CellState::Spawner)) continue;
        const SpawnerSettings* settings =
            _spawners ? SpawnerSettings::FindSpawnerByUid(*_spawners, cell.SpawnerUid) : nullptr;
        if (!settings) {
            settings = &PlainSpawner;
        } else if (settings->Uid != cell.SpawnerUid &&
                   std::exchange(lastReported, cell.SpawnerUid) != cell.SpawnerUid) {
            BDebug::LogError(LogCat::Match3,
                             "Spawner couldn't find spawn config with index {}. Performed fallback to default spawner "
                             "config. LevelUid = '{}', cell: {}, max spawner id = {}",
                             cell.SpawnerUid, _levelUid, cell.Coords.ToString(), _spawners->size());
        }
        // Groups are told apart by the address of their settings, so cells with different unknown
        // ids share a group when they fall back to the same spawner.
        auto group = std::ranges::find(_spawnersOnGrid, settings, &SpawnerGroup::Settings);
        if (group == _spawnersOnGrid.end()) group = _spawnersOnGrid.insert(group, SpawnerGroup{settings});
        group->Cells.push_back(cell.Coords);
        group->Positions.AddOnBoard(cell.Coords);
    }
}

void M3SpawnSystem::RefillPredeterminedSpawners(Grid& grid) {
    _predeterminedSpaners.clear();
    if (!_spawners || _spawners->empty()) return;
    for (const Cell& cell : grid.Cells()) {
        if (!cell.Is(CellState::Spawner)) continue;
        const auto& queued = SpawnerSettings::FindSpawnerByUid(*_spawners, cell.SpawnerUid)->FixedTilesToPreSpawn;
        // Tiles are taken from the back of the queue, so the list is stored reversed. Two red and
        // then one blue are pushed as blue, red, red and come out as red, red, blue.
        for (const auto& [speciality, kind, count] : queued | std::views::reverse) {
            // Only plain tiles and drop items can be queued; entries of other kinds are skipped.
            if (speciality != TileSpeciality::None && speciality != TileSpeciality::DropItem) continue;
            for (int i = 0; i < count; ++i) {
                const TileOrigin origin{Creator::Spawner, cell.Coords};
                _predeterminedSpaners[cell.Coords].push_back(
                    speciality == TileSpeciality::DropItem
                        ? TileFactory::CreateDropItem(grid.NextTileId(), origin)
                        : TileFactory::CreateSimpleTile(grid.NextTileId(), origin, kind));
            }
        }
    }
}

// Leans towards yes: a drop item among a spawner's fixed tiles counts even after the queue has
// handed it out. The queues are searched as well as the settings.
bool M3SpawnSystem::MaySpawnDropItems() const {
    const auto bringsDropItems = [](const SpawnerGroup& group) {
        const SpawnerSettings& settings = *group.Settings;
        return std::ranges::count(settings.TilesSettings, TileAsset::DropItem, &TileSpawnSettings::Asset) > 0 ||
               std::ranges::count(settings.FixedTilesToPreSpawn, TileSpeciality::DropItem,
                                  &PreSpawnedTile::Speciality) > 0;
    };
    const auto queuesDropItem = [](const auto& entry) {
        return std::ranges::count(entry.second, TileSpeciality::DropItem, &Tile::Speciality) > 0;
    };
    return std::ranges::any_of(_spawnersOnGrid, bringsDropItems) ||
           std::ranges::any_of(_predeterminedSpaners, queuesDropItem);
}

bool M3SpawnSystem::TrySpawnNewTilesFromSpawners(const Context& context, bool tweakSpecificSpawnersOnWin) {
    // A single freeze lock holds back all spawners, not just some of them.
    if (!_freezeLocks.empty()) return false;
    bool spawned = false;
    for (const SpawnerGroup& group : _spawnersOnGrid) {
        // A cell that holds a tile cannot take another, and most spawners hold one at most sub-steps: the board tells
        // which are empty without a look at each. Leaving the others out keeps the order of those that spawn.
        const BoardMask empty = group.Positions.Without(context.Board.CellsWithTiles());
        if (empty.IsEmpty()) continue;
        for (const Coords coords : group.Cells) {
            if (!empty.HasIndex(BoardIndex(coords))) continue;
            // The groups hold cells of the board.
            Cell& cell = context.Board.CellAt(coords);
            // Being without a tile is not enough: the cell may refuse one for other reasons.
            if (!cell.CanAcceptTile()) continue;
            context.Board.SetTile(cell, CreateTileFor(context, group, coords, tweakSpecificSpawnersOnWin));
            // No tile could be chosen, so the cell stays empty and does not count as spawned.
            if (!cell.Tile) continue;
            Tile& tile = context.Board.MutableTile(cell);
            // The event gets the tile in a form it can change, so it must come before the action
            // that shows the tile.
            context.Goals.GameEvent.ProcessSpawnedTile(tile, context.Random);
            context.Handler.EmplaceAction<Actions::ActionSpawnFromSpawner>(coords, tile);
            context.Handler.HandleMovementAction(tile, coords, 0);
            spawned = true;
        }
    }
    return spawned;
}

// Tries the sources in a fixed order: the queue, an undefined tile, the single plain choice, the
// weighted draw, and after a win a random fallback colour. The queue thus still goes first after a
// win, but is left untouched during the set-up, when its tiles must wait for the first move.
std::optional<Tile> M3SpawnSystem::CreateTileFor(const Context& context, const SpawnerGroup& group, Coords coords,
                                                 bool won) {
    const SpawnerSettings& spawner = *group.Settings;
    if (std::vector<Tile>* queue = _predeterminedSpaners.Find(coords);
        queue && !queue->empty() && !IsPreStartSpawnStage) {
        const Tile next = queue->back();
        queue->pop_back();
        return next;
    }
    const TileOrigin origin{Creator::Spawner, coords};
    if (IsPreStartSpawnStage || spawner.TilesSettings.empty()) {
        return TileFactory::CreateUndefinedSimpleTile(context.Board.NextTileId(), origin);
    }
    // Gives what the weighted draw would give for this spawner, without building the list of
    // choices. A single choice draws no random number either way, so the later draws stay the
    // same.
    if (!won && group.PlainOnly)
        return TileFactory::CreateSimpleTile(context.Board.NextTileId(), origin, group.PlainOnly->Kind);
    if (!won) return GenerateWeightedRandomTileForSpawning(context, spawner, origin);
    return TileFactory::CreateSimpleTile(context.Board.NextTileId(), origin,
                                         context.Random.DeterministicRandomInSelf(FallbackKindsToUseOnWin));
}

std::optional<Tile> M3SpawnSystem::GenerateWeightedRandomTileForSpawning(const Context& context,
                                                                         const SpawnerSettings& spawner,
                                                                         TileOrigin origin) const {
    InlineVector<const TileSpawnSettings*, 255> allowed;
    for (const TileSpawnSettings& tile : spawner.TilesSettings) {
        if (IsAllowed(context, tile)) allowed.push_back(&tile);
    }
    // All choices can be barred at once, for instance when each has reached its cap.
    if (allowed.empty()) {
        BDebug::LogError(LogCat::Match3, "Failed to find tile for spawning! SpawnerId={}, coord={}", spawner.Uid,
                         origin.Cell.ToString());
        return std::nullopt;
    }
    const TileSpawnSettings& tile = DrawByWeight(allowed, context.Random);
    return TileFactory::CreateUnspecifiedTile(context.Board.NextTileId(), origin, tile.Asset, tile.Mods, tile.Kind,
                                              tile.Params);
}

// Must stay in step with `IsAllowed`: a spawner that passes here never has that check made, so a
// new condition there needs its counterpart in this test.
bool M3SpawnSystem::IsAlwaysPlain(const SpawnerSettings& spawner) const {
    if (spawner.TilesSettings.size() != 1) return false;
    const TileSpawnSettings& tile = spawner.TilesSettings.front();
    const bool colourUsed = tile.Kind == TileKinds::Undefined || std::ranges::count(_usedKinds, tile.Kind) > 0;
    const bool capped = tile.MaxAllowedItemsOnGrid >= 1 && tile.MaxAllowedItemsOnGrid <= 100;
    return tile.Asset == TileAsset::Simple && tile.Mods == TileState::None && tile.Params.empty() && colourUsed &&
           !capped && !tile.SpawnUntilGoalReached;
}

bool M3SpawnSystem::IsAllowed(const Context& context, const TileSpawnSettings& tile) const {
    if (tile.Asset == TileAsset::Simple && tile.Kind != TileKinds::Undefined &&
        std::ranges::count(_usedKinds, tile.Kind) == 0)
        return false;
    // A cap counts only from 1 to 100; 0 or 101 means no limit.
    const bool capped = tile.MaxAllowedItemsOnGrid >= 1 && tile.MaxAllowedItemsOnGrid <= 100;
    if (!capped && !tile.SpawnUntilGoalReached) return true;

    const int onBoard =
        context.Board.CountAllTiles([&tile](const Tile& other) { return tile.IsTileCorrespondingSpawnSetting(other); });
    if (capped && onBoard >= tile.MaxAllowedItemsOnGrid) return false;
    if (!tile.SpawnUntilGoalReached) return true;

    // The collections under way count against the first open goal only.
    bool anyOpen = false;
    for (const GoalType goal : {tile.GetCorrespondingTileAssetGoalType(), tile.GetCorrespondingModGoalType()}) {
        const int needed = context.Goals.GetLeftGoalCount(goal);
        if (needed <= 0) continue;
        // With 3 tiles on the board and 2 collections under way, a first goal that needs 5 is
        // already covered and bars the tile. With 1 under way it passes, and a second goal that
        // needs 4 is then compared with the 3 on the board alone.
        if (onBoard + (anyOpen ? 0 : context.PendingGoalCollections(goal)) >= needed) return false;
        anyOpen = true;
    }
    // With no goal left open, a tile that spawns until its goal is reached stops coming.
    return anyOpen;
}

}  // namespace QFN::Match3
