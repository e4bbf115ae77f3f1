/*
 * Collects the effects and tile layers that a level may show, from its grid, goals, boosters and
 * spawners. GetUsedFxTypes merges the effect lists of the static helpers into one set.
 * GetTileResourceInfos gathers layer flags, widens them by what the pieces bring along, and turns
 * each flag into a prefab name and a sort order. Both also look into the spawners that the grid
 * names, since their tiles come onto the board only during play.
 */
#include "board/render/Match3ResourceHelper.h"

#include "account/level/Level.h"
#include "account/level/LevelConfigExtension.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "log/BDebug.h"
#include "match3/model/TileFactory.h"

namespace QFN::Match3 {
namespace {

/// The uids of the board's spawners, each once, in board order.
OrderedSet<int> SpawnerUids(const Grid& grid) {
    OrderedSet<int> uids;
    for (const Cell& cell : grid.Cells()) {
        // Uids below 1 name no spawner. Cells with the uids 4, 0 and 4 give a set with just 4.
        if (cell.SpawnerUid >= 1) uids.insert(cell.SpawnerUid);
    }
    return uids;
}

const SpawnerSettings* FindSpawner(const SharedSpawnerSettings& spawners, int uid) {
    // The shared list may itself be null, which reads the same as finding no spawner.
    return spawners ? SpawnerSettings::FindSpawnerByUid(*spawners, uid) : nullptr;
}

TileLayerState LayersOnBoard(const Grid& grid, const SharedSpawnerSettings& spawners) {
    TileLayerState layers = TileLayerState::None;
    for (const Cell& cell : grid.Cells()) {
        if (cell.Tile) layers |= TileToLayerState(*cell.Tile);
    }
    for (const int uid : SpawnerUids(grid)) {
        // The first spawner stands in for an unknown one, so only an empty list finds none.
        const SpawnerSettings* spawner = FindSpawner(spawners, uid);
        if (!spawner) {
            BDebug::LogError(LogCat::Match3, "Can't precache m3 resources because Global spawners list is empty");
            continue;
        }
        for (const TileSpawnSettings& entry : spawner->TilesSettings) {
            // A temporary tile is built from the entry, so that TileToLayerState judges it by the
            // same rule as a tile already on the board.
            layers |= TileToLayerState(
                TileFactory::CreateUnspecifiedTile(0, {}, entry.Asset, entry.Mods, entry.Kind, entry.Params));
        }
    }
    return layers;
}

}  // namespace

std::vector<FxType> Match3ResourceHelper::GetUsedFxTypes(const Level& level, const IConfig& config,
                                                         const SharedSpawnerSettings& globalSpawners,
                                                         const std::vector<std::string>& eligibleBoosts) const {
    if (_editorMode) return EnumValues<FxType>();
    // The sources overlap: a petal cell and the list for any level both ask for PetalRemove, and
    // the set keeps it once.
    OrderedSet<FxType> used;
    const auto add = [&](const std::vector<FxType>& types) {
        for (const FxType type : types) used.insert(type);
    };
    add(GetGridConditionedFxTypes(level.Grid.value()));
    add(GetConfigConditionedFxTypes(eligibleBoosts, config));
    add(GetGoalConditionedFxTypes(level.Goals));
    add(GetFxTypesUsedInAnyLevel());
    for (const int uid : SpawnerUids(*level.Grid)) {
        const SpawnerSettings* spawner = FindSpawner(globalSpawners, uid);
        // An empty spawner list is passed over quietly here; LayersOnBoard is where it is logged.
        if (!spawner) continue;
        for (const TileSpawnSettings& entry : spawner->TilesSettings) {
            add(GetFxTypeFromTileState(entry.Mods));
            add(GetFxTypeFromTileAsset(entry.Asset));
        }
    }
    return {used.begin(), used.end()};
}

std::vector<TileResourceInfo> Match3ResourceHelper::GetTileResourceInfos(
    const Level& level, const SharedSpawnerSettings& globalSpawners) const {
    TileLayerState layers = _editorMode ? ~TileLayerState::None : LayersOnBoard(level.Grid.value(), globalSpawners);
    // The related layers are worked out from the flags gathered so far, in a single step: Egg adds
    // Bird. That is enough as long as no product in that table is the source of another one.
    layers |= GetRelatedLayerState(layers) | GetUniversalLayerStates() | TileLayerState::GameEventLabel |
              TileLayerState::StealingHatLabel;
    std::vector<TileResourceInfo> infos;
    const auto add = [&](TileLayerState state) { infos.push_back({state, ToPrefabName(state), ToSortOrder(state)}); };
    for (const TileLayerState state : EnumValues<TileLayerState>()) {
        if (HasAny(layers, state)) add(state);
    }
    // Added whatever the board holds, as an entry of its own after the single layers.
    add(LayerSets::NormalAndTicking);
    return infos;
}

// Repeats are kept, one run of effects per cell; GetUsedFxTypes removes them.
std::vector<FxType> Match3ResourceHelper::GetGridConditionedFxTypes(const Grid& grid) {
    std::vector<FxType> types;
    for (const Cell& cell : grid.Cells()) {
        // Stands before the tile test because a cell without a tile still has floor effects.
        std::ranges::copy(ToFxTypes(cell.State), back_inserter(types));
        if (!cell.Tile) continue;
        std::ranges::copy(GetFxTypeFromTileState(cell.Tile->State), back_inserter(types));
        std::ranges::copy(GetFxTypeFromSpeciality(cell.Tile->Speciality), back_inserter(types));
    }
    return types;
}

std::vector<FxType> Match3ResourceHelper::GetGoalConditionedFxTypes(const GoalState& goals) {
    const int scoreGoals = goals.GetGoalValue(GoalType::Score) != 0 ? 1 : 0;
    // A score goal alone needs no flying resource: one type is not more than one. Score with two
    // other goals gives 3 > 1, and a single other goal without score gives 1 > 0, so both ask for
    // the effect.
    if (goals.NonZeroTypesCount() > scoreGoals) return {FxType::DoFlyResource};
    return {};
}

std::vector<FxType> Match3ResourceHelper::GetConfigConditionedFxTypes(const std::vector<std::string>& eligibleBoosts,
                                                                      const IConfig& config) {
    std::vector<FxType> types;
    for (const std::string& uid : eligibleBoosts) {
        const auto booster = config.Get<PBConfig::BoosterConfig>().Find(uid);
        // An unknown uid or an enum name that does not parse leaves this empty, which equals none
        // of the items below, so the booster adds nothing.
        const auto item = booster ? ParseEnum<BoosterItem>(booster->EnumName) : std::nullopt;
        if (item == BoosterItem::Shovel) types.push_back(FxType::Shovel);
        if (item == BoosterItem::Balloon) types.push_back(FxType::Balloon);
        if (item == BoosterItem::Wind) types.push_back(FxType::WindTrail);
    }
    return types;
}

}  // namespace QFN::Match3
