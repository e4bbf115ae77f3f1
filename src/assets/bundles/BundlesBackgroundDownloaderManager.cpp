/*
 * Ties bundles to progress in the game: a config record names a level and the bundles to fetch
 * once that level is passed. Each config change rebuilds a map from city to such levels and a
 * cache of compiled patterns. Each screen change then walks the current city's levels and hands
 * the bundles of the passed ones to the bundle manager. Nothing here remembers what was already
 * asked for, so the same names go out again on later screen changes.
 */
#include "assets/bundles/BundlesBackgroundDownloaderManager.h"

#include <re2/re2.h>

#include "account/level/ILocationProgress.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "assets/bundles/IBundleManager.h"
#include "base/Log.h"
#include "core/screens/IScreensManager.h"

namespace QFN {

using Downloader = BundlesBackgroundDownloaderManager;

Downloader::BundlesBackgroundDownloaderManager(IContext& context)
    : _playerManager(context.TryResolve<IPlayerManager>()),
      _bundleManager(context.Link<IBundleManager>()),
      _screensManager(context.TryResolve<IScreensManager>()),
      _levelsOrderingManager(context.TryResolve<ILevelsOrderingManager>()),
      _locationManager(context.TryResolve<ILocationProgress>()) {
    // Called by hand with every table marked as updated, so that the maps are filled without
    // waiting for the first config change.
    SetupConfig(context.Resolve<IConfig>(), UpdatedConfigs::All());
    IConfig::OnConfigUpdated.Add(this, &Downloader::SetupConfig);
    if (_screensManager) _screensManager->OnScreenChanged.Add(this, &Downloader::CheckRequiredLevelOfCurrentLocation);
}

// The parsed tables stay, so a direct call to TryToDownloadBundles still works afterwards.
void Downloader::Restart() {
    IConfig::OnConfigUpdated.RemoveAll(this);
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
}

void Downloader::SetupConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<PBConfig::LevelBundleConfig, FBConfig::BundleInfoConfigT>()) return;
    _levelBundleConfigs = config.Get<PBConfig::LevelBundleConfig>();
    _bundleInfoConfigs = config.Get<FBConfig::BundleInfoConfigT>();
    // Has to follow each replacement of the tables: TryToDownloadBundles relies on the cache
    // holding every pattern of the current records.
    ParseConfig();
}

bool Downloader::HasConfigs() const {
    if (!_levelBundleConfigs.IsMissing() && !_bundleInfoConfigs.IsMissing()) return true;
    // Logs one name only; if both tables are missing, the level table is the one reported.
    Log::Error("{} is missing!", _levelBundleConfigs.IsMissing() ? "LevelBundleConfig" : "BundleInfoConfig");
    return false;
}

void Downloader::ParseConfig() {
    if (!HasConfigs()) return;
    _requiredLevelForBundlesLoadingByLocation.Clear();
    _regexCache.clear();
    for (const auto& [levelUid, record] : _levelBundleConfigs) {
        _requiredLevelForBundlesLoadingByLocation.Add(CityOf(levelUid), levelUid);
        for (const std::string& pattern : record->AssetBundles_Regex) {
            auto& compiled = _regexCache[pattern];
            // Keyed by the pattern's text, so a pattern that several levels share is compiled
            // once. A malformed one stays in the cache, is reported here, and later matches
            // nothing.
            if (!compiled) compiled = std::make_shared<RE2>(pattern, RE2::Quiet);
            if (!compiled->ok()) Log::Error("The bundle pattern {} is malformed: {}", pattern, compiled->error());
        }
    }
}

// Without the world's services (before the login, or in a bare context) no level has a city, and none is passed.
std::string Downloader::CityOf(const std::string& levelUid) const {
    return _levelsOrderingManager ? _levelsOrderingManager->GetLevelLocation(levelUid) : std::string();
}

bool Downloader::IsPassed(const std::string& levelUid) const {
    // Stage 0 is not passed; stage 1 or more is.
    return _locationManager && _locationManager->GetLevelStage(levelUid) > 0;
}

void Downloader::CheckRequiredLevelOfCurrentLocation() {
    if (!_playerManager || !_playerManager->HasPlayer()) return;
    const auto* levels = _requiredLevelForBundlesLoadingByLocation.GetValues(_playerManager->CurrentLocationUid());
    if (!levels) return;
    for (const std::string& levelUid : *levels) {
        if (IsPassed(levelUid)) TryToDownloadBundles(levelUid);
    }
}

void Downloader::TryToDownloadBundles(const std::string& requiredLevelUid) {
    // With a table missing, ParseConfig has returned early and the cache may not fit the records,
    // so this check also guards the at() below.
    const auto record = HasConfigs() ? _levelBundleConfigs.Find(requiredLevelUid) : nullptr;
    if (!record) return;
    if (!record->AssetBundles.empty()) _bundleManager->DownloadBundleInBackground(record->AssetBundles);
    if (record->AssetBundles_Regex.empty()) return;

    std::vector<std::string> names;
    for (const std::string& name : _bundleInfoConfigs.Keys()) {
        const auto isFound = [&](const std::string& pattern) {
            // A partial match finds the pattern anywhere in the name: "city_1" also takes
            // "city_12" unless the pattern is anchored.
            return RE2::PartialMatch(name, *_regexCache.at(pattern));
        };
        if (std::ranges::any_of(record->AssetBundles_Regex, isFound)) names.push_back(name);
    }
    _bundleManager->DownloadBundleInBackground(std::move(names));
}

}  // namespace QFN
