#pragma once

#include "config/ConfigDictionary.h"
#include "config_records/SocialRecords.h"
#include "config_tables/LevelTables.h"
#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "match3/model/Stage.h"
#include "world/map/popups/ILevelStart.h"

namespace QFN {

class FurryPalsManager;
class IConfig;
class IPlayerManager;
class IScreensBuilder;
class LocationManager;
class BoostersManager;
using ILocationManager = LocationManager;
using IBoosterManager = BoostersManager;

/// Turns a request to play a level of the current city into the level's screen. Registered once in the app context;
/// the side-map and debug starters derive from it.
class LevelStarter : public ContextService, public ITradingCardLevelStarter {
public:
    void InitializeByContext(IContext& context) override;

    /// Logs, and shows nothing, for a level that has no config or no state in the current city.
    virtual void StartLevel(const std::string& levelUid, bool isDailyEvent);
    /// With a fresh state at that stage, for the debug panel.
    void StartLevelWithStage(const std::string& levelUid, Stage stage);
    void StartTradingCardLevel(TradingCardRemoteData card) override;

protected:
    Service<FurryPalsManager> _furryPalsManager;
    Service<ILocationManager> _locationManager;
    Service<IBoosterManager> _boosterManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IPlayerManager> _playerManager;
    Service<IConfig> _config;
    ConfigDictionary<PBConfig::HelpingHandsConfig> _helpingHandsConfig;

private:
    [[nodiscard]] ScreenType ScreenFor(const FBConfig::LevelConfig& levelConfig) const;
};

}  // namespace QFN
