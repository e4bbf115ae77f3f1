#pragma once

#include <vector>

#include "account/profile/UserPublicProfile.h"
#include "config/ConfigDictionary.h"
#include "config_records/SocialRecords.h"
#include "config_tables/LevelTables.h"
#include "core/context/IContext.h"
#include "match3/model/Stage.h"

namespace QFN {

class IConfig;
class ILocalizationManager;
class ILocationProgress;
class UpdatedConfigs;

/// The cast of generated players, who keep a player without friends company. Their scores are computed, and the same on
/// every device. Made by the app object at login, and resolved from the app context.
class FakeUsersManager : public ContextService {
public:
    static inline bool DISABLE_NPCS = false;

    void InitializeByContext(IContext& context) override;
    void Init(IConfig& config, const UpdatedConfigs& updatedConfigs);

    /// In the order of the config.
    [[nodiscard]] std::vector<UserPublicProfile> GetFakeUsersPublicProfiles() const;
    /// A text id, or the name itself after "NL_".
    [[nodiscard]] std::string GetName(const std::string& nameLoc) const;
    [[nodiscard]] bool IsFakeUser(std::string_view userUid) const { return _cast.contains(userUid); }
    [[nodiscard]] int GetFakeUserSortPriority(std::string_view userUid) const;

    [[nodiscard]] int GetFakeUserScore(std::string_view userUid, std::string_view locationUid,
                                       std::string_view levelUid, Stage stage) const;
    /// The level's own for the first of the cast, and a little above 1 for the rest.
    [[nodiscard]] float GetFakeUserScoreCoef(std::string_view userUid, std::string_view levelUid) const;

private:
    OrderedMap<std::string, ConfigRecord<PBConfig::FakeUsersConfig>> _cast;
    ConfigDictionary<FBConfig::LevelConfig> _levelConfigDict;
    Service<ILocalizationManager> _localizationManager;
    Service<ILocationProgress> _locationManager;
};

/// Where a city or a level stands in the order of travel; 0 for an unknown one. Owned by whoever compares players.
class Match3ProgressOrderManager : public Object {
public:
    explicit Match3ProgressOrderManager(IConfig& config);
    void Init(IConfig& config, const UpdatedConfigs& updatedConfigs);

    [[nodiscard]] int GetLocationOrder(std::string_view locationId) const {
        return _locationIdToOrder.GetOr(locationId);
    }
    [[nodiscard]] float GetLevelOrder(std::string_view levelId) const { return _levelIdToOrder.GetOr(levelId); }

private:
    OrderedMap<std::string, int> _locationIdToOrder;
    OrderedMap<std::string, float> _levelIdToOrder;
};

}  // namespace QFN
