/*
 * Loads the art of live events and races from asset bundles and serves it by event uid. The
 * manager keeps one pack per resource id, and each pack loads the generic assets and the sprite
 * atlas whose names begin with that id. Setting up events or arriving at certain screens starts a
 * reload, which fetches only what a pack doesn't hold yet. Packs of races are also noted in a set
 * of their own, because they outlive Clear and announce their loading with an event. Sprite
 * lookups fall back to the generic atlases while a pack is incomplete.
 */
#include "liveops/events/GameEventResourceManager.h"

#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "assets/resources/GenericResourceProvider.h"
#include "base/StackTrace.h"
#include "core/events/IEventDispatcher.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/scene/Template.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

/// The class that each generic asset is loaded as.
const std::type_info& TypeOfGenericAsset(std::string_view shortName) {
    // The type given here is stored with the asset and compared exactly in GetGenericAsset, so it
    // must be the one that callers ask for.
    if (shortName == "game_event_settings") return typeid(GameEventSettings);
    if (shortName == "race_game_event_settings") return typeid(RaceEventVisualConfig);
    if (shortName == "sprite_asset") return typeid(TextSpriteAsset);
    return typeid(Template);
}

}  // namespace

// Each name is tried for every pack with the resource id in front: an id "abc" looks for
// "abc_silhouette". Names that the bundles don't contain are skipped without an error. A new name
// whose asset is no Template also needs its line in TypeOfGenericAsset.
const std::vector<std::string> GameEventResourceManager::GenericNames = {"sprite_asset",
                                                                         "victory_prefab",
                                                                         "silhouette",
                                                                         "animated_composition",
                                                                         "infolayout_main",
                                                                         "game_event_settings",
                                                                         "race_game_event_settings",
                                                                         "hud_icon_spine_anim",
                                                                         "leaderboard_reward_prefab",
                                                                         "screen_composition",
                                                                         "fennecspine",
                                                                         "intro_info_bubble",
                                                                         "current_mayor_info",
                                                                         "fennec_info"};

// A pack

GameEventResourcePack::GameEventResourcePack(IGameEventWithResources& gameEvent, Service<IAssetsManager> assetManager,
                                             Service<IBundleManager> bundleManager)
    : _gameEvent(&gameEvent), _assetManager(std::move(assetManager)), _bundleManager(std::move(bundleManager)) {}

GameEventResourcePack::~GameEventResourcePack() { DisposeAll(); }

Promise<> GameEventResourcePack::TryReload() {
    // An event that no longer wants its resources gives up everything it holds here, so a reload
    // can also be an unload. It then counts as finished, with progress 1, and doesn't hold back
    // the manager's mean.
    if (!_gameEvent->ShouldKeepResourceLoaded()) {
        _isLoading = false;
        _progress = 1;
        DisposeAll();
        return Promise<>::Resolved();
    }
    _isLoading = true;
    _progress = 0;
    const std::string id = EventResourceId();
    std::vector<Promise<>> loads;
    for (const std::string& shortName : GameEventResourceManager::GenericNames) {
        const std::string fullName = id + "_" + shortName;
        // Assets already held are left out, so a repeated reload fetches only the ones that are
        // absent or failed before.
        if (!_bundleManager->ContainsAsset(fullName) || _genericEventAssets.contains(shortName)) continue;
        // Marked before the load begins: a load that fails leaves the name in this set without an
        // asset, which keeps AllAssetsLoaded false until a later reload brings it.
        _genericEventAssetsStartedLoading.insert(shortName);
        // The reference may be captured by the callback below, since type_info objects live until
        // the program ends.
        const std::type_info& type = TypeOfGenericAsset(shortName);
        loads.push_back(LoadResource(type, fullName, [this, shortName, &type](std::shared_ptr<AssetInBundle> record) {
            _genericEventAssets[shortName] = {std::type_index(type), record->ConvertAsset(type)};
        }));
    }
    const std::string atlasName = id + "_spriteatlas";
    // The name of the atlas in use is remembered, so the same atlas isn't loaded twice; DisposeAll
    // clears it, which lets the next reload fetch it again.
    if (_bundleManager->ContainsAsset(atlasName) && atlasName != _loadedSpriteAtlasName) {
        loads.push_back(LoadResource(typeid(SpriteAtlas), atlasName, [this, atlasName, id](auto record) {
            auto atlas = std::static_pointer_cast<const SpriteAtlas>(record->ConvertAsset(typeid(SpriteAtlas)));
            if (!atlas)
                BDebug::LogError(LogCat::Resources, "GameEventResourcePack sprite atlas is not found for event {}", id);
            _atlas = std::move(atlas);
            _loadedSpriteAtlasName = atlasName;
        }));
    }
    // With nothing left to fetch, the loading state set above has to be taken back here, as no
    // callback will do it.
    if (loads.empty()) {
        _isLoading = false;
        _progress = 1;
        return Promise<>::Resolved();
    }
    std::vector<PromiseBase> all(loads.begin(), loads.end());
    Promise<> joined = WhenAll(all);
    // The mean of the latest reports of the loads, as each asset's bundle comes in.
    joined.OnProgress(this, [this](float progress) { _progress = progress; });
    // Runs after a failure too. Otherwise IsLoading would stay true, and SetupGameEvents, which
    // waits for idle packs, would start no more reloads.
    joined.Finally(this, [this] { _isLoading = false; });
    return joined;
}

Promise<> GameEventResourcePack::LoadResource(const std::type_info& type, const std::string& resourceName,
                                              std::function<void(std::shared_ptr<AssetInBundle>)> onLoaded) {
    return _assetManager->LoadAsync(type, resourceName, AssetLoadPriority::InQueue)
        .Then(this, [this, resourceName, onLoaded](const std::shared_ptr<AssetInBundle>& record) {
            // The exception makes the whole joined load fail and ends up in the Catch of the
            // manager's Reload, which sets the failure flag.
            if (!record || !record->IsLoaded()) {
                BDebug::LogError(LogCat::Resources, "Resource {} not found", resourceName);
                throw std::runtime_error(fmt::format("Resource {} not found", resourceName));
            }
            onLoaded(record);
            // The record is kept beside the converted asset because DisposeAll needs it to release
            // the resource. A record that failed the test above never gets here.
            _disposableResources.push_back(record);
        });
}

std::shared_ptr<const void> GameEventResourcePack::GetGenericAsset(const std::string& key,
                                                                   const std::type_info& type) const {
    const Loaded* loaded = _genericEventAssets.Find(key);
    // An asset that isn't loaded gives null without a message, since many events have just some of
    // the generic assets; only a wrong type is logged.
    if (!loaded) return nullptr;
    // The types must be identical: asking for a base class of the stored type also ends in the
    // error and null.
    if (loaded->type != std::type_index(type)) {
        BDebug::LogError(LogCat::Resources, "Resource {} of event {} is no {}", key, EventResourceId(), type.name());
        return nullptr;
    }
    return loaded->asset;
}

bool GameEventResourcePack::AllAssetsLoaded() const {
    // The atlas is required even when no generic asset exists. Conversely, a pack with an atlas
    // and no generic assets is complete, because the test below holds for an empty set.
    if (!_atlas) return false;
    return std::ranges::all_of(_genericEventAssetsStartedLoading,
                               [this](const std::string& name) { return _genericEventAssets.contains(name); });
}

std::shared_ptr<const Sprite> GameEventResourcePack::GetSprite(const std::string& key) const {
    if (!_atlas) {
        BDebug::LogWarning(LogCat::Resources, "GameEventResourcePack sprite atlas is not found for event {}",
                           EventResourceId());
        return nullptr;
    }
    // Sprites carry the resource id as well: key "icon" in the pack of "abc" is looked up as
    // "abc_icon".
    return _atlas->GetSprite(EventResourceId() + "_" + key);
}

// May be called repeatedly, as happens when RemovePack disposes a pack and its destructor does so
// again: the list is emptied, so no record is disposed twice. Clearing the names with the assets
// lets a later TryReload start from nothing.
void GameEventResourcePack::DisposeAll() {
    for (const auto& record : _disposableResources) record->Dispose();
    _disposableResources.clear();
    _genericEventAssetsStartedLoading.clear();
    _genericEventAssets.clear();
    _atlas.reset();
    _loadedSpriteAtlasName.clear();
}

// The manager

GameEventResourceManager::GameEventResourceManager() = default;
GameEventResourceManager::~GameEventResourceManager() = default;

void GameEventResourceManager::InitializeByContext(IContext& context) {
    context.Inject(_bundleInfoProvider, _assetsManager, _bundleManager, _networkObserver, _genericResourceProvider);
    _eventDispatcher = context.Link<IEventDispatcher>();
}

GameEventResourcePack* GameEventResourceManager::FindPack(const std::string& eventUid) const {
    // Packs are stored under EventResourceId, so a uid finds its pack only if RemoveDigits turns
    // it into exactly that id.
    const auto* pack = _packsDict.Find(RemoveDigits(eventUid));
    return pack ? pack->get() : nullptr;
}

void GameEventResourceManager::AddPack(IGameEventWithResources& gameEvent) {
    auto pack = std::make_shared<GameEventResourcePack>(gameEvent, _assetsManager, _bundleManager);
    // The dictionary and the list share the pack and must change together: one serves the lookups,
    // the other the reloads and the progress. RemovePack is the counterpart.
    _packsDict[gameEvent.EventResourceId()] = pack;
    _packsList.push_back(std::move(pack));
}

void GameEventResourceManager::SetupGameEvents(const std::vector<GameEventBase*>& gameEvents) {
    for (GameEventBase* gameEvent : gameEvents) {
        // Several events may have the same resource id; the first one makes the pack and the
        // others use it.
        if (_packsDict.contains(gameEvent->EventResourceId()) || gameEvent->HasNoResources()) continue;
        AddPack(*gameEvent);
    }
    // While any pack is loading no reload is started, and the packs just added wait for a later
    // one.
    if (_networkObserver && _networkObserver->IsNetworkReachable() && !IsLoading())
        TryReload("MapScreen", ScreenType::MapScreen);
}

void GameEventResourceManager::RemovePack(const std::string& resourceId) {
    const auto* found = _packsDict.Find(resourceId);
    if (!found) return;
    // A copy of the pointer, because erasing the dictionary entry destroys the one that was found,
    // and the list still has to be searched for this pack.
    const std::shared_ptr<GameEventResourcePack> pack = *found;
    pack->DisposeAll();
    _packsDict.erase(resourceId);
    std::erase(_packsList, pack);
}

// The race manager makes its races anew at each update of the profile, so a known race's pack follows the new object;
// a race that is gone takes its pack along, which would otherwise serve an object that no longer exists.
void GameEventResourceManager::SetupRaceEvents(const std::vector<IGameEventWithResources*>& eventsList) {
    std::set<std::string> given;
    for (IGameEventWithResources* race : eventsList) {
        const std::string id = race->EventResourceId();
        given.insert(id);
        if (const auto* pack = _packsDict.Find(id)) {
            // A pack that was made for an event of the manager keeps serving that event, even if a
            // race has the same id.
            if (_racePackIds.contains(id)) (*pack)->Follow(*race);
            continue;
        }
        AddPack(*race);
        // Entered before the reload, whose continuation looks in this set to decide whether to
        // announce the race.
        _racePackIds.insert(id);
        // The races are made at the login, after the map's reload on the way there: a new race's pictures are
        // loaded at once.
        if (_networkObserver && _networkObserver->IsNetworkReachable()) Reload(_packsDict.at(id));
    }
    // Goes through a copy, since the loop erases from the set itself.
    for (const std::string& id : std::set(_racePackIds)) {
        if (given.contains(id)) continue;
        RemovePack(id);
        _racePackIds.erase(id);
    }
}

// The event manager clears at each rebuild of its events, which may come after the races' set-up, as at a login: the
// races' packs stay, or no race would be found until the profile changed again.
void GameEventResourceManager::Clear() {
    // By the keys: the events that the packs served may be gone by now.
    std::vector<std::string> ids;
    // Packs of races are passed over, and the ids are collected first because RemovePack changes
    // the dictionary that this loop reads.
    for (const auto& [id, pack] : _packsDict)
        if (!_racePackIds.contains(id)) ids.push_back(id);
    for (const std::string& id : ids) RemovePack(id);
}

void GameEventResourceManager::Reload(const std::shared_ptr<GameEventResourcePack>& pack) {
    GameEventResourcePack* loading = pack.get();
    pack->TryReload()
        .Then(loading,
              [this, loading] {
                  const std::string id = loading->EventResourceId();
                  // Announced only for a race, and only when the pack is complete: a pack that was
                  // just unloaded also resolves its promise, but has no atlas and so stays silent.
                  if (_racePackIds.contains(id) && loading->AllAssetsLoaded())
                      _eventDispatcher->TriggerEvent(RaceResourcesLoaded(id));
              })
        .Catch(this, [this](const std::exception& error) {
            _failedToLoad = true;
            BDebug::LogError(LogCat::Resources, "Exception in GameEventResourceManager: {} Stack Trace: {}",
                             error.what(), CurrentStackTrace());
        });
}

bool GameEventResourceManager::ReloadsOn(ScreenType screenType) const {
    return std::ranges::find(_screenIdsToReloadGameEventResourcesOn, screenType) !=
           _screenIdsToReloadGameEventResourcesOn.end();
}

void GameEventResourceManager::TryReload(const std::string&, ScreenType screenType) {
    // The flag describes the latest attempt, so it is reset at each call, even for a screen that
    // reloads nothing.
    _failedToLoad = false;
    if (!ReloadsOn(screenType)) return;
    // The loop runs over a copy, so packs added or removed by a reload's callbacks don't disturb
    // it.
    for (const auto& pack : std::vector(_packsList)) {
        // Offline, a pack is still reloaded if all its bundles are already there, as nothing has
        // to be downloaded then.
        if (!_networkObserver->IsNetworkReachable() && !AreEventBundlesLoadedFor(pack->EventResourceId())) continue;
        Reload(pack);
    }
}

bool GameEventResourceManager::IsLoading() const {
    return std::ranges::any_of(_packsList, &GameEventResourcePack::IsLoading);
}

float GameEventResourceManager::Progress() const {
    if (_packsList.empty()) return 1;
    float sum = 0;
    // An idle pack counts as done: with one of three packs at 0.4 and the others idle, the result
    // is (0.4 + 1 + 1) / 3 = 0.8.
    for (const auto& pack : _packsList) sum += pack->IsLoading() ? pack->Progress() : 1.0f;
    return sum / static_cast<float>(_packsList.size());
}

const std::vector<std::string>& GameEventResourceManager::GetBundleNamesListFor(const std::string& eventUid) {
    // The bundle names are searched once per uid and then served from the cache, which is why this
    // method isn't const.
    if (const auto* names = _bundleNamesForEvent.Find(eventUid)) return *names;
    const std::string prefix = std::string(BundlePrefix) + eventUid + "/";
    return _bundleNamesForEvent[eventUid] = _bundleInfoProvider->GetBundleNamesFor(
               [&prefix](const std::string& bundle) { return bundle.starts_with(prefix); });
}

bool GameEventResourceManager::AreEventBundlesLoadedFor(const std::string& eventUid) {
    // Only a positive answer is remembered. An event whose bundles are still incomplete is checked
    // again at each call.
    if (_loadedEvents.contains(eventUid)) return true;
    const std::vector<std::string>& names = GetBundleNamesListFor(eventUid);
    // Without this an event that has no bundles would pass the loop below and count as loaded.
    if (names.empty()) return false;
    for (const std::string& name : names)
        if (!_bundleManager->IsBundleLoadedAnywhere(name)) return false;
    _loadedEvents.insert(eventUid);
    return true;
}

bool GameEventResourceManager::AllAssetsAvailable(const std::string& eventUid) {
    if (!AreEventBundlesLoadedFor(eventUid)) return false;
    const GameEventResourcePack* pack = FindPack(eventUid);
    return pack && pack->AllAssetsLoaded();
}

bool GameEventResourceManager::AreBundlesLoaded(const std::string&, ScreenType screenType) {
    // A screen that reloads no event resources has nothing to wait for. With no packs at all the
    // answer below is true as well.
    if (!ReloadsOn(screenType)) return true;
    return std::ranges::all_of(std::vector(_packsList), [this](const auto& pack) {
        return pack->AllAssetsLoaded() || AreEventBundlesLoadedFor(pack->EventResourceId());
    });
}

std::shared_ptr<const Sprite> GameEventResourceManager::GetSprite(const std::string& eventUid,
                                                                  const std::string& key) const {
    const std::string id = RemoveDigits(eventUid);
    const GameEventResourcePack* pack = FindPack(eventUid);
    // A pack's own sprites are used only once it is complete; until then, or if it lacks the key,
    // the generic events atlas is asked, and the general atlas last.
    if (pack && pack->AllAssetsLoaded())
        if (auto sprite = pack->GetSprite(key)) return sprite;
    const std::string name = id + "_" + key;
    if (_genericResourceProvider) {
        if (auto sprite = _genericResourceProvider->GetGenericEventsAtlas().GetSprite(name)) return sprite;
        if (auto sprite = _genericResourceProvider->GetGenericAtlas().GetSprite(name)) return sprite;
    }
    auto& self = const_cast<GameEventResourceManager&>(*this);
    BDebug::LogError(
        LogCat::Resources,
        "Couldn't find sprite {} for event {},\nIsEventBundleLoaded : {},\nPacks Dictionary Count : {} and "
        "Pack assets loaded {}",
        key, eventUid, self.AreEventBundlesLoadedFor(eventUid) ? "True" : "False", _packsDict.size(),
        pack && pack->AllAssetsLoaded() ? "True" : "False");
    return nullptr;
}

std::shared_ptr<const void> GameEventResourceManager::GetGenericAsset(const std::string& eventUid,
                                                                      const std::string& key,
                                                                      const std::type_info& type) const {
    const GameEventResourcePack* pack = FindPack(eventUid);
    // A missing pack is logged here, whereas GetSettings checks for it first and returns null
    // quietly.
    if (!pack) {
        BDebug::LogError(LogCat::Resources, "Resource pack for event {} not found while asking for {}",
                         RemoveDigits(eventUid), key);
        return nullptr;
    }
    return pack->GetGenericAsset(key, type);
}

std::shared_ptr<const GameEventSettings> GameEventResourceManager::GetSettings(const std::string& eventUid) const {
    if (eventUid.empty()) return nullptr;
    const GameEventResourcePack* pack = FindPack(eventUid);
    if (!pack) return nullptr;
    // The cast is valid because GetGenericAsset returns an asset only if it was stored with the
    // type asked for; a null result stays null.
    return std::static_pointer_cast<const GameEventSettings>(
        pack->GetGenericAsset("game_event_settings", typeid(GameEventSettings)));
}

}  // namespace QFN
