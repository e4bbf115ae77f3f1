#pragma once

#include "assets/bundles/BundleInfoProvider.h"
#include "config/IConfig.h"
#include "config_records/BundleRecords.h"
#include "core/context/IContext.h"
#include "util/Multimap.h"

namespace re2 {
class RE2;
}

namespace QFN {

class IBundleManager;
class IPlayerManager;
class IScreensManager;
class LevelsOrderingManager;
class ILocationProgress;

/// At each change of screen, fetches in the background the bundles that the levels passed in the current city call
/// for. Owned by the app object from the login on.
class BundlesBackgroundDownloaderManager : public Object {
public:
    explicit BundlesBackgroundDownloaderManager(IContext& context);

    void CheckRequiredLevelOfCurrentLocation();
    /// What the level's LevelBundleConfig names, and every bundle in whose name one of its patterns is found.
    void TryToDownloadBundles(const std::string& requiredLevelUid);
    /// Stops listening.
    void Restart();

private:
    void SetupConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void ParseConfig();
    [[nodiscard]] bool HasConfigs() const;
    [[nodiscard]] std::string CityOf(const std::string& levelUid) const;
    [[nodiscard]] bool IsPassed(const std::string& levelUid) const;

    Service<IPlayerManager> _playerManager;
    Service<IBundleManager> _bundleManager;
    Service<IScreensManager> _screensManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
    Service<ILocationProgress> _locationManager;
    ConfigDictionary<PBConfig::LevelBundleConfig> _levelBundleConfigs;
    BundleInfoConfigs _bundleInfoConfigs;
    Multimap<std::string, std::string> _requiredLevelForBundlesLoadingByLocation;
    OrderedMap<std::string, std::shared_ptr<const re2::RE2>> _regexCache;
};

}  // namespace QFN
