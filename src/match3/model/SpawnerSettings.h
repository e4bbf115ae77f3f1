// What spawner cells put on the board. One asset holds the spawners of all levels.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "match3/model/Tile.h"

namespace QFN {
class Data;
}

namespace QFN::Match3 {

/// One kind of tile that a spawner draws by weight.
struct TileSpawnSettings {
    TileAsset Asset = TileAsset::Simple;
    TileState Mods = TileState::None;
    std::vector<TileParam> Params;
    /// `Undefined` leaves the colour to the assist.
    TileKinds Kind = TileKinds::None;
    /// Spawn only as many as the open goal still needs.
    bool SpawnUntilGoalReached = false;
    /// From 1 to 100; any other value sets no cap.
    int MaxAllowedItemsOnGrid = 0;
    float ProbabilityWeight = 1;

    [[nodiscard]] bool IsSpawnedTileRelatedToGoal(GoalType goal) const;
    [[nodiscard]] GoalType GetCorrespondingTileAssetGoalType() const;
    [[nodiscard]] GoalType GetCorrespondingModGoalType() const;
    [[nodiscard]] bool IsTileCorrespondingSpawnSetting(const Tile& tile) const;
    [[nodiscard]] bool IsTileShouldHaveKind() const;
    [[nodiscard]] bool IsTileShouldHaveHp() const;

    [[nodiscard]] bool IsExistParam(TileParamEnum paramType) const;
    [[nodiscard]] int GetParamValue(TileParamEnum paramType) const;
    void SetParamValue(TileParamEnum paramType, int value);
    void RemoveParam(TileParamEnum paramType);
};

/// Tiles that each cell of a spawner hands out before any drawn one: plain tiles (`None`) or drop items.
struct PreSpawnedTile {
    TileSpeciality Speciality = TileSpeciality::None;
    TileKinds TileKind = TileKinds::None;
    int Count = 0;
};

struct SpawnerSettings {
    /// What `Cell::SpawnerUid` refers to.
    int Uid = 0;
    std::string Name;
    /// Without any, the spawner gives plain tiles whose colours the assist chooses.
    std::vector<TileSpawnSettings> TilesSettings;
    std::vector<PreSpawnedTile> FixedTilesToPreSpawn;

    /// The first record stands in for an unknown uid; null only without records.
    [[nodiscard]] static const SpawnerSettings* FindSpawnerByUid(std::span<const SpawnerSettings> settings, int uid);
    [[nodiscard]] bool IsSpawningAnyTileRelatedToGoal(GoalType goal) const;
    [[nodiscard]] const TileSpawnSettings* FindTileSpawnSettingRelatedToGoal(GoalType goal) const;
};

struct SpawnerSettingsContainer {
    /// A binary asset, like the level files: the bytes of a `Data`.
    static constexpr std::string_view AssetName = "paris/SpawnerSettingsAsset";

    std::vector<SpawnerSettings> Spawners;

    /// Reads `{Spawners: [...]}` with the members named as above, enumerations by name or number, and `Params` as a
    /// map from parameter name to value. Throws `DataError`.
    [[nodiscard]] static SpawnerSettingsContainer FromData(const Data& data);
    [[nodiscard]] const SpawnerSettings* FindItemByUid(int uid) const;
};

/// Never changed once made, so simulations on any thread share it.
using SharedSpawnerSettings = std::shared_ptr<const std::vector<SpawnerSettings>>;

/// Publishes the spawners that the level loader read last. A service of the global context.
class SpawnerSettingsManager {
public:
    /// Null until set.
    SharedSpawnerSettings SpawnerSettings;

    void SetGlobalSpawners(const SpawnerSettingsContainer& container);
};

}  // namespace QFN::Match3
