/*
 * Reads spawner records from data and answers questions about them: which goals a spawner can
 * serve, whether a tile on the board fits a setting, and which record a uid means. `FromData`
 * builds a container through the two readers below, and `SetGlobalSpawners` then publishes a copy
 * of its records. Goal questions go from the spawner to its tile settings, which decide by asset,
 * colour or mods with the help of two tables. The lookups return pointers into the records they
 * search, so those must outlive the result.
 */
#include "match3/model/SpawnerSettings.h"

#include "match3/model/DataReader.h"

namespace QFN::Match3 {
namespace {

using Goal = GoalType;

// Looked up by asset. Stickers and colour crates are missing because `IsSpawnedTileRelatedToGoal`
// tests them itself; the lookup alone gives `None` for them.
constexpr std::pair<TileAsset, GoalType> CountedAssetGoals[] = {
    {TileAsset::DropItem, Goal::DropItems}, {TileAsset::Litter, Goal::Litters},
    {TileAsset::Pinata, Goal::Pinata},      {TileAsset::Watermelon, Goal::Watermelon},
    {TileAsset::MoneyBag, Goal::MoneyBag},  {TileAsset::Penguin, Goal::Penguin},
};

// Looked up by goal. A goal listed here is decided by the mods alone, whatever the asset.
constexpr std::pair<TileState, GoalType> ModGoals[] = {
    {TileState::IceCubeMod, Goal::IceCubes},
    {TileState::AnimalMod, Goal::Animal},
    {TileState::SandMod, Goal::Sand},
    {TileState::VaseMod, Goal::Vase},
    {TileState::EggMod, Goal::Egg},
    {TileState::BirdMod, Goal::Bird},
    {TileState::BananaMod, Goal::Banana},
    {TileState::ChickenMod, Goal::Chicken},
    {TileState::BeeMod, Goal::Bee},
    {TileState::MoleMod, Goal::Mole},
    {TileState::FlowerPotMod, Goal::FlowerPot},
    {TileState::ChainMod, Goal::Chains},
};

TileSpawnSettings ReadTileSettings(const Data& data) {
    TileSpawnSettings tile;
    DataReader read(data);
    read("Asset", tile.Asset)("Mods", tile.Mods)("Kind", tile.Kind)("ProbabilityWeight", tile.ProbabilityWeight);
    read("SpawnUntilGoalReached", tile.SpawnUntilGoalReached)("MaxAllowedItemsOnGrid", tile.MaxAllowedItemsOnGrid);
    // Going through `SetParamValue` keeps one entry a parameter: if two keys mean the same one,
    // the later value wins.
    for (const auto& [name, value] : read["Params"].AsMap()) {
        tile.SetParamValue(DataReader::As<TileParamEnum>(name), DataReader::As<int>(value));
    }
    read.Finish();
    return tile;
}

SpawnerSettings ReadSpawner(const Data& data) {
    SpawnerSettings spawner;
    DataReader read(data);
    read("Uid", spawner.Uid)("Name", spawner.Name);
    for (const Data& tile : read["TilesSettings"].AsList()) spawner.TilesSettings.push_back(ReadTileSettings(tile));
    for (const Data& tile : read["FixedTilesToPreSpawn"].AsList()) {
        PreSpawnedTile& queued = spawner.FixedTilesToPreSpawn.emplace_back();
        DataReader{tile}("Speciality", queued.Speciality)("TileKind", queued.TileKind)("Count", queued.Count).Finish();
    }
    read.Finish();
    return spawner;
}

}  // namespace

// The cases run from special to general, and the first that fits the goal decides. A bomb with a
// colour serves that colour's goal here, though `GetCorrespondingTileAssetGoalType` gives `None`
// for it.
bool TileSpawnSettings::IsSpawnedTileRelatedToGoal(GoalType goal) const {
    if (goal == Goal::Stickers) return Asset == TileAsset::Sticker;
    if (goal == Goal::ColorCrate) return Asset == TileAsset::ColorCrate;
    if (HasAny(goal, Goal::TileKindTypes)) return IsTileShouldHaveKind() && ToGoalType(Kind) == goal;
    for (const auto& [mod, modGoal] : ModGoals) {
        if (modGoal == goal) return HasAny(Mods, mod);
    }
    // Assets without a goal give `None` too, so without the first test they would match a goal of
    // `None`.
    return goal != Goal::None && goal == GetCorrespondingTileAssetGoalType();
}

GoalType TileSpawnSettings::GetCorrespondingTileAssetGoalType() const {
    for (const auto& [asset, goal] : CountedAssetGoals) {
        if (asset == Asset) return goal;
    }
    return Asset == TileAsset::Simple ? ToGoalType(Kind) : Goal::None;
}

GoalType TileSpawnSettings::GetCorrespondingModGoalType() const {
    return HasAny(Mods, TileState::VaseMod) ? Goal::Vase : Goal::None;
}

// Sharing one of several `Mods` is enough. The colour is compared only for assets that carry one,
// and `Undefined` accepts any.
bool TileSpawnSettings::IsTileCorrespondingSpawnSetting(const Tile& tile) const {
    if (tile.Asset != Asset || (Mods != TileState::None && tile.IsNoneOf(Mods))) return false;
    return Kind == TileKinds::Undefined || !IsTileShouldHaveKind() || tile.Kind == Kind;
}

bool TileSpawnSettings::IsTileShouldHaveKind() const {
    using enum TileAsset;
    return Asset == Simple || Asset == RowBreaker || Asset == ColumnBreaker || Asset == Bomb || Asset == ColorCrate;
}

bool TileSpawnSettings::IsTileShouldHaveHp() const {
    return Asset == TileAsset::Watermelon || HasAny(Mods, TileState::Vase | TileState::Egg | TileState::FlowerPotMod);
}

bool TileSpawnSettings::IsExistParam(TileParamEnum paramType) const {
    return std::ranges::find(Params, paramType, &TileParam::Param) != Params.end();
}

// A missing parameter and a stored 0 both give 0; `IsExistParam` tells them apart.
int TileSpawnSettings::GetParamValue(TileParamEnum paramType) const {
    const auto entry = std::ranges::find(Params, paramType, &TileParam::Param);
    return entry == Params.end() ? 0 : entry->Value;
}

void TileSpawnSettings::SetParamValue(TileParamEnum paramType, int value) {
    if (!IsExistParam(paramType)) Params.push_back({paramType, 0});
    // The entry exists by now, so the search cannot end at `end()`.
    std::ranges::find(Params, paramType, &TileParam::Param)->Value = value;
}

void TileSpawnSettings::RemoveParam(TileParamEnum paramType) {
    std::erase_if(Params, [paramType](const TileParam& entry) { return entry.Param == paramType; });
}

const SpawnerSettings* SpawnerSettings::FindSpawnerByUid(std::span<const SpawnerSettings> settings, int uid) {
    if (settings.empty()) return nullptr;
    const auto found = std::ranges::find(settings, uid, &SpawnerSettings::Uid);
    return found == settings.end() ? &settings.front() : &*found;
}

// Queued tiles matter for drop items alone: the colours of queued plain tiles are not looked at.
bool SpawnerSettings::IsSpawningAnyTileRelatedToGoal(GoalType goal) const {
    if (FindTileSpawnSettingRelatedToGoal(goal)) return true;
    return goal == Goal::DropItems &&
           std::ranges::count(FixedTilesToPreSpawn, TileSpeciality::DropItem, &PreSpawnedTile::Speciality) > 0;
}

const TileSpawnSettings* SpawnerSettings::FindTileSpawnSettingRelatedToGoal(GoalType goal) const {
    for (const TileSpawnSettings& tile : TilesSettings) {
        if (tile.IsSpawnedTileRelatedToGoal(goal)) return &tile;
    }
    return nullptr;
}

SpawnerSettingsContainer SpawnerSettingsContainer::FromData(const Data& data) {
    SpawnerSettingsContainer container;
    for (const Data& spawner : data["Spawners"].AsList()) container.Spawners.push_back(ReadSpawner(spawner));
    return container;
}

// Undoes the fallback to the first record. With uids 3 and 5, asking for 7 finds record 3, whose
// uid differs, so the answer is null.
const SpawnerSettings* SpawnerSettingsContainer::FindItemByUid(int uid) const {
    const SpawnerSettings* spawner = SpawnerSettings::FindSpawnerByUid(Spawners, uid);
    return spawner && spawner->Uid == uid ? spawner : nullptr;
}

void SpawnerSettingsManager::SetGlobalSpawners(const SpawnerSettingsContainer& container) {
    // A new vector replaces the pointer, so whoever holds the previous list keeps it unchanged.
    // The member hides the type of the same name, hence the `Match3::`.
    SpawnerSettings = std::make_shared<const std::vector<Match3::SpawnerSettings>>(container.Spawners);
}

}  // namespace QFN::Match3
