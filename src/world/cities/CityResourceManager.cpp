/*
 * Loads the current city's assets in packs, one per screen that needs them, and answers lookups
 * from the pack of the screen last reloaded. A transition calls TryReload, which picks the pack
 * and has it drop the old city before it loads the new one. Load handlers fill the pack's maps and
 * queue a disposer for each asset, and DisposeAll later runs these. A failed load reaches the
 * manager through the promise and sets its failure flag.
 */
#include "world/cities/CityResourceManager.h"

#include "account/player/IPlayerManager.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/AudioProxy.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// Both screens share one pack, so going from one to the other in the same city loads nothing.
std::string PackName(const std::string& screenName) {
    return screenName == "HelpingHands" ? "LevelScreen" : screenName;
}

}  // namespace

CityResourceAgent::CityResourceAgent(IContext& context) {
    context.Inject(_assetManager, _bundleManager, _bundleInfoProvider);
}

CityResourceAgent& CityResourceAgent::Assign(Names& list, Names names) {
    list = std::move(names);
    return *this;
}

// The loaded uid is cleared here and set again only once all loads succeed. A second call for the
// same city during a load, or after a failed one, therefore starts over instead of returning
// nothing.
std::optional<Promise<>> CityResourceAgent::TryReloadForCity(const std::string& cityUid) {
    if (cityUid == _loadedLocationUid) return std::nullopt;
    DisposeAll();
    return LoadForCity(cityUid);
}

void CityResourceAgent::DisposeAll() {
    // The exchange empties the member before the first disposer runs, so the loop walks a list
    // that nobody else can change. Disposers run in the order they were queued.
    for (const auto& dispose : std::exchange(_disposableResources, {})) dispose();
    _genericCityAssets.clear();
    _spriteCityAssets.clear();
    _loadedLocationUid.clear();
    _loads.clear();
    _request.reset();
}

template <class T>
void CityResourceAgent::LoadResource(const std::string& name,
                                     std::function<void(const std::shared_ptr<const T>&)> onLoaded) {
    _loads.push_back(_assetManager->LoadAsync<T>(name).Then(&*_request, [this, name, onLoaded](IAssetLoaded<T> loaded) {
        // The exception makes the whole load fail; a log entry alone would let a null asset into
        // the maps or the audio proxy.
        if (!loaded.Get()) {
            BDebug::LogError(LogCat::Resources, "Resource {} not found", name);
            throw std::runtime_error(fmt::format("Resource {} not found", name));
        }
        // This must precede the line that queues the asset's disposer. For audio, onLoaded queues
        // the removal of the context, which then runs while the settings are still undisposed.
        onLoaded(loaded.Get());
        _disposableResources.emplace_back([loaded]() mutable { loaded.Dispose(); });
    }));
}

Promise<> CityResourceAgent::LoadForCity(const std::string& cityUid) {
    // The handlers below are bound to this object, so it has to exist before the first
    // LoadResource.
    _request.emplace();
    // Audio names follow the city after a slash and the others after an underscore:
    // "paris/CityMusicContextSettings", but "paris_FennecSpine".
    for (const std::string& name : _audioContextNames) {
        LoadResource<AudioContextSettings>(cityUid + "/" + name, [this](const auto& settings) {
            AudioProxy::AddContext(settings.get());
            _disposableResources.emplace_back([settings] { AudioProxy::RemoveContext(settings.get()); });
        });
    }
    for (const std::string& name : _genericNames) {
        LoadResource<Template>(cityUid + "_" + name,
                               [this, name](const auto& asset) { _genericCityAssets[name] = asset; });
    }
    for (const std::string& name : _spriteNames) {
        LoadResource<Sprite>(cityUid + "_" + name,
                             [this, name](const auto& asset) { _spriteCityAssets[name] = asset; });
    }
    // Returning before the loading flag is raised leaves Progress at 1 for a pack without names.
    if (_loads.empty()) return Promise<>::Rejected("Empty CityResourcePack is not allowed");

    _isLoading = true;
    _progress = 0;
    const Promise<> all = WhenAll(_loads);
    all.OnProgress(&*_request, [this](float progress) { _progress = progress; });
    all.Finally(&*_request, [this] { _isLoading = false; });
    // Runs only if every load succeeded, which is what lets the next TryReloadForCity skip this
    // city.
    return all.Then(&*_request, [this, cityUid] { _loadedLocationUid = cityUid; });
}

float CityResourceAgent::Progress() const { return _isLoading ? _progress : 1; }

// Builds the asset names as LoadForCity does, so a changed separator has to change in both. An
// asset without a known bundle counts as not loaded, while an empty list of names counts as
// loaded.
bool CityResourceAgent::AreBundlesLoaded(const std::string& cityUid) const {
    const auto areLoaded = [&](const Names& names, const char* separator) {
        return std::ranges::all_of(names, [&](const std::string& name) {
            const auto bundle = _bundleInfoProvider->GetBundleFromAsset(cityUid + separator + name);
            return bundle && _bundleManager->IsBundleLoadedAnywhere(bundle->Bundlename);
        });
    };
    return areLoaded(_audioContextNames, "/") && areLoaded(_genericNames, "_") && areLoaded(_spriteNames, "_");
}

void CityResourceManager::InitializeByContext(IContext& context) {
    context.Inject(_playerManager);
    const auto addPack = [&](const char* screen) -> CityResourceAgent& {
        return *(_screenResourcePacks[screen] = std::make_unique<CityResourceAgent>(context));
    };
    addPack("MapScreen").AssignAudioContexts({"CityMusicContextSettings", "CityVoiceoverContextSettings"});
    addPack("LevelScreen")
        .AssignGenerics({"FennecSpine", "LevelBackgroundPrefab"})
        .AssignSprites({"CityGenericDropItemSprite"});
}

std::string CityResourceManager::CityUid() const { return _playerManager ? _playerManager->CurrentLocationUid() : ""; }

// A uid of nothing but blanks counts as no city.
bool CityResourceManager::NeedsCity(ScreenType screenType) const {
    return screenType != ScreenType::LoadingScreen && screenType != ScreenType::LandingScreen &&
           !Trim(CityUid()).empty();
}

CityResourceAgent* CityResourceManager::Pack(const std::string& screenName) const {
    const auto found = _screenResourcePacks.find(PackName(screenName));
    return found == _screenResourcePacks.end() ? nullptr : found->second.get();
}

// The early return leaves _lastReloadedOnScreen as it was, so during a loading screen lookups
// still go to the previous pack.
void CityResourceManager::TryReload(const std::string& screenBeingLoaded, ScreenType screenType) {
    _failedToLoad = false;
    if (!NeedsCity(screenType)) return;
    CityResourceAgent* pack = Pack(screenBeingLoaded);
    // A screen without a pack clears the name, and lookups then find nothing until a screen with a
    // pack is loaded.
    _lastReloadedOnScreen = pack ? PackName(screenBeingLoaded) : "";
    if (const auto load = pack ? pack->TryReloadForCity(CityUid()) : std::nullopt) {
        load->Catch(this, [this](const std::exception& error) {
            BDebug::LogError(LogCat::Resources, "{}", error.what());
            _failedToLoad = true;
        });
    }
}

bool CityResourceManager::IsLoading() const {
    return std::ranges::any_of(_screenResourcePacks, [](const auto& pack) { return pack.second->IsLoading(); });
}

// An idle pack counts as 1. With two packs, one idle and one half loaded, the result is (1 + 1 +
// 0.5) / 3, about 0.83. The extra 1 also keeps the divisor above zero once the packs are cleared.
float CityResourceManager::Progress() const {
    float sum = 1;  // For what all screens share, which is nothing yet.
    for (const auto& [screen, pack] : _screenResourcePacks) sum += pack->Progress();
    return sum / (_screenResourcePacks.size() + 1);
}

// True as well when the screen needs no city or has no pack, since there is nothing to wait for.
bool CityResourceManager::AreBundlesLoaded(const std::string& screenBeingLoaded, ScreenType screenType) const {
    const CityResourceAgent* pack = Pack(screenBeingLoaded);
    return !NeedsCity(screenType) || !pack || pack->AreBundlesLoaded(CityUid());
}

std::string CityResourceManager::GetStateDetails() const {
    return fmt::format("Current location {} _lastReloadedOnScreen {}", CityUid(), _lastReloadedOnScreen);
}

// Searches one pack only: a sprite held by another screen's pack is reported as missing.
std::shared_ptr<const Sprite> CityResourceManager::GetSprite(std::string_view key) const {
    const CityResourceAgent* pack = Pack(_lastReloadedOnScreen);
    if (auto sprite = pack ? pack->GetSprite(key) : nullptr) return sprite;
    BDebug::LogWarning(LogCat::Resources, "Sprite {} is not found for location {}", key, CityUid());
    return nullptr;
}

std::shared_ptr<const void> CityResourceManager::FindGenericAsset(const std::type_info& type,
                                                                  std::string_view key) const {
    const CityResourceAgent* pack = Pack(_lastReloadedOnScreen);
    // The result is an untyped pointer, so any type but Template has to be refused here; the
    // caller could not tell the difference.
    if (auto asset = pack && type == typeid(Template) ? pack->GetGenericAsset(key) : nullptr) return asset;
    BDebug::LogWarning(LogCat::Resources, "City resource {} is not found for location {} for screen {}", key, CityUid(),
                       _lastReloadedOnScreen);
    return nullptr;
}

}  // namespace QFN
