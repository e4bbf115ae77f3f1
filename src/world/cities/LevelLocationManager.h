#pragma once

#include <vector>

#include "config_tables/CityTables.h"
#include "core/context/IContext.h"

namespace QFN {

class IConfig;
class ILocalizationManager;
class LocationManager;
class LockManager;
class UpdatedConfigs;

/// The cities in their order, as the screens of the points of interest ask about them. Made by the app object at login,
/// and resolved from the app context.
class LevelLocationManager : public ContextService {
public:
    void InitializeByContext(IContext& context) override;

    /// All but those that are still to come.
    [[nodiscard]] std::vector<FBConfig::LocationConfig> GetAccessibleLocations() const;
    /// The city and those nearest to it that may be looked at: three or four, if there are so many.
    [[nodiscard]] std::vector<FBConfig::LocationConfig> GetNeighbourLocations(std::string_view locationUid) const;
    /// The empty record for the first city, and for an unknown one.
    [[nodiscard]] FBConfig::LocationConfig GetPrevLocation(std::string_view locationUid) const;
    /// Empty without a previous city.
    [[nodiscard]] std::string GetFinishPrevLocationText(std::string_view locationUid) const;
    [[nodiscard]] bool IsAllowedForExamination(std::string_view locationUid) const;

    /// Neither counts the levels of trading cards.
    [[nodiscard]] int GetLevelsNumber(std::string_view locationUid) const;
    [[nodiscard]] int GetPassedLevelsNumber(std::string_view locationUid) const;

private:
    void SetupOrderedLocations(IConfig& config, const UpdatedConfigs& updatedConfigs);
    /// -1 for an unknown city.
    [[nodiscard]] int IndexOf(std::string_view locationUid) const;

    std::vector<FBConfig::LocationConfig> _orderedLocations;
    Service<IConfig> _config;
    Service<LockManager> _lockManager;
    Service<ILocalizationManager> _localizationManager;
    Service<LocationManager> _locationManager;
};

}  // namespace QFN
