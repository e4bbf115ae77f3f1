#pragma once

#include <functional>

#include "base/OrderedMap.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"

namespace QFN {

/// The one order of all levels of all cities. Owned by the global context. An unknown uid is logged, and answered with
/// an empty text where nothing else is said.
class LevelsOrderingManager : public Object {
public:
    /// Reads the configs now and after every update, and becomes the order that levels inherit their fields by.
    void SetupConfig(IConfig& config);

    /// The levels of the trading cards.
    [[nodiscard]] const OrderedSet<std::string>& VipHashset() const { return _vipHashset; }

    [[nodiscard]] std::string GetLevelLocation(std::string_view levelUid) const;
    [[nodiscard]] std::string GetLevelName(std::string_view levelUid) const;
    /// Whether the content has the level; true for any while it has none at all, before its configs are read.
    [[nodiscard]] bool Knows(std::string_view levelUid) const {
        return _orderedLevels.empty() || IndexOf(levelUid) != Unknown;
    }
    /// The largest float for an unknown level.
    [[nodiscard]] float GetLevelSortOrder(std::string_view levelUid) const;

    /// With `checkForLocation`, a level of another city counts as none.
    [[nodiscard]] std::string GetNextLevelUid(std::string_view levelUid, bool checkForLocation, bool ignoreVIP) const;
    /// Whether nothing comes before it, so that asking for its previous level would be a fault.
    [[nodiscard]] bool IsFirstLevel(std::string_view levelUid) const { return IndexOf(levelUid) == 0; }
    [[nodiscard]] std::string GetPreviousLevelUid(std::string_view levelUid, bool checkForLocation,
                                                  bool ignoreVIP) const;
    [[nodiscard]] std::vector<std::string> GetLevelUidsAfterLevel(std::string_view inputLevelUid, int count) const;

    /// Negative if `a` comes first. An unknown level comes before all others.
    [[nodiscard]] int CompareLevels(std::string_view levelAUid, std::string_view levelBUid) const;
    [[nodiscard]] bool IsLevelAFurtherThanLevelB(std::string_view levelAUid, std::string_view levelBUid,
                                                 bool orEqual) const;
    /// A "less" for sorting uids.
    [[nodiscard]] auto GetLevelsComparer() const {
        return [this](std::string_view a, std::string_view b) { return CompareLevels(a, b) < 0; };
    }

    /// Walks back from the level itself to the first for which the predicate is false; the empty record if there is
    /// none.
    [[nodiscard]] FBConfig::LevelConfig GetFirstWhereFalse(
        std::string_view levelUid, const std::function<bool(const FBConfig::LevelConfig&)>& goPrevPredicate) const;

private:
    static constexpr int Unknown = -1;

    void SetupConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    [[nodiscard]] int IndexOf(std::string_view levelUid) const;
    [[nodiscard]] int IndexOrLog(std::string_view levelUid) const;
    [[nodiscard]] FBConfig::LevelConfig At(int index) const;
    /// The nearest level in that direction, or the empty record.
    [[nodiscard]] FBConfig::LevelConfig Neighbour(int index, int step, bool ignoreVIP) const;

    OrderedMap<std::string, FBConfig::LevelConfig> _orderedLevels;
    OrderedSet<std::string> _vipHashset;
};

using ILevelsOrderingManager = LevelsOrderingManager;

/// Which trading card's level belongs to a level. Owned by the global context.
class LevelStatesDependenciesManager : public Object {
public:
    void SetupConfig(IConfig& config);

    /// Empty if there is none.
    [[nodiscard]] std::string GetRelatedTradingCardLevelUid(std::string_view levelUid) const {
        return _relatedTradingCardLevelUidByLevelUid.GetOr(levelUid);
    }

private:
    void SetupConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);

    OrderedMap<std::string, std::string> _relatedTradingCardLevelUidByLevelUid;
};

using ILevelStatesDependenciesManager = LevelStatesDependenciesManager;

}  // namespace QFN

namespace PBGame {
struct LevelState;
}

namespace QFN::LevelHelper {

/// The level's place in the order, from the config alone; a level without one comes after all others.
[[nodiscard]] float GetLevelSortOrder(const IConfig& config, std::string_view levelUid);
/// Whether the state has reached its level's last stage, or gone past it.
[[nodiscard]] bool ReachedFinalStage(const PBGame::LevelState& levelState);

}  // namespace QFN::LevelHelper
