// The packs of downloadable assets of the live events and races, loaded on the way to the map.
#pragma once

#include <typeindex>

#include "account/player/GameEventTypes.h"
#include "assets/IAssetsManager.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/screens/ISpecializedResourceManager.h"

namespace QFN {

class GenericResourceProvider;
class IBundleInfoProvider;
class IBundleManager;
class IEventDispatcher;
class INetworkStatusObserver;
struct SpriteAtlas;

/// The assets of one resource id: the generic ones by short name, and the sprite atlas.
class GameEventResourcePack : public Object {
public:
    GameEventResourcePack(IGameEventWithResources& gameEvent, Service<IAssetsManager> assetManager,
                          Service<IBundleManager> bundleManager);
    ~GameEventResourcePack() override;

    [[nodiscard]] std::string EventResourceId() const { return _gameEvent->EventResourceId(); }
    /// Serves a new object of the same event from now on, with what is loaded: a race made anew keeps its pictures.
    void Follow(IGameEventWithResources& gameEvent) { _gameEvent = &gameEvent; }

    /// Loads what is missing, or gives everything back when the event no longer wants it.
    Promise<> TryReload();
    [[nodiscard]] std::shared_ptr<const void> GetGenericAsset(const std::string& key, const std::type_info& type) const;
    [[nodiscard]] bool AllAssetsLoaded() const;
    /// Null, with a warning, without an atlas.
    [[nodiscard]] std::shared_ptr<const Sprite> GetSprite(const std::string& key) const;
    void DisposeAll();

    [[nodiscard]] bool IsLoading() const { return _isLoading; }
    [[nodiscard]] float Progress() const { return _progress; }

private:
    struct Loaded {
        std::type_index type = typeid(void);
        std::shared_ptr<const void> asset;
    };

    Promise<> LoadResource(const std::type_info& type, const std::string& resourceName,
                           std::function<void(std::shared_ptr<AssetInBundle>)> onLoaded);

    std::vector<std::shared_ptr<AssetInBundle>> _disposableResources;
    std::set<std::string> _genericEventAssetsStartedLoading;
    OrderedMap<std::string, Loaded> _genericEventAssets;
    std::shared_ptr<const SpriteAtlas> _atlas;
    std::string _loadedSpriteAtlasName;
    IGameEventWithResources* _gameEvent;
    Service<IAssetsManager> _assetManager;
    Service<IBundleManager> _bundleManager;
    bool _isLoading = false;
    float _progress = 1;
};

/// In the global context. The event manager sets the packs of the events up at each rebuild, and the race manager those
/// of the races at each of its own; the screens manager reloads them on the way to the map. A rebuild of either leaves
/// the other's packs alone.
class GameEventResourceManager : public ContextService,
                                 public IGameEventResourceManager,
                                 public ISpecializedResourceManager {
public:
    /// The short names of the generic assets, in the order of loading.
    static const std::vector<std::string> GenericNames;
    static constexpr std::string_view BundlePrefix = "downloadable/events/";

    GameEventResourceManager();
    ~GameEventResourceManager() override;

    void InitializeByContext(IContext& context) override;

    // IGameEventResourceManager
    [[nodiscard]] std::shared_ptr<const void> GetGenericAsset(const std::string& eventUid, const std::string& key,
                                                              const std::type_info& type) const override;
    using IGameEventResourceManager::GetGenericAsset;
    [[nodiscard]] std::shared_ptr<const Sprite> GetSprite(const std::string& eventUid,
                                                          const std::string& key) const override;
    void SetupGameEvents(const std::vector<GameEventBase*>& gameEvents) override;
    void SetupRaceEvents(const std::vector<IGameEventWithResources*>& eventsList) override;
    [[nodiscard]] std::shared_ptr<const GameEventSettings> GetSettings(const std::string& eventUid) const override;
    void Clear() override;
    [[nodiscard]] bool AreEventBundlesLoadedFor(const std::string& eventUid) override;
    [[nodiscard]] bool AllAssetsAvailable(const std::string& eventUid) override;

    // ISpecializedResourceManager
    void TryReload(const std::string& screenBeingLoaded, ScreenType screenType) override;
    [[nodiscard]] bool IsLoading() const override;
    [[nodiscard]] bool HasFailed() const override { return _failedToLoad; }
    void ResetFailure() override { _failedToLoad = false; }
    [[nodiscard]] float Progress() const override;
    [[nodiscard]] bool IsRequired() const override { return false; }

    [[nodiscard]] bool AreBundlesLoaded(const std::string& screenBeingLoaded, ScreenType screenType);
    [[nodiscard]] const std::vector<std::string>& GetBundleNamesListFor(const std::string& eventUid);

private:
    [[nodiscard]] GameEventResourcePack* FindPack(const std::string& eventUid) const;
    void AddPack(IGameEventWithResources& gameEvent);
    void RemovePack(const std::string& resourceId);
    /// Reloads one pack, and tells when a race's has all its assets.
    void Reload(const std::shared_ptr<GameEventResourcePack>& pack);
    [[nodiscard]] bool ReloadsOn(ScreenType screenType) const;

    std::vector<ScreenType> _screenIdsToReloadGameEventResourcesOn{ScreenType::MapScreen};
    Service<IBundleInfoProvider> _bundleInfoProvider;
    Service<IAssetsManager> _assetsManager;
    Service<IBundleManager> _bundleManager;
    Service<INetworkStatusObserver> _networkObserver;
    Service<GenericResourceProvider> _genericResourceProvider;
    Service<IEventDispatcher> _eventDispatcher;
    std::vector<std::shared_ptr<GameEventResourcePack>> _packsList;
    OrderedMap<std::string, std::vector<std::string>> _bundleNamesForEvent;
    OrderedMap<std::string, std::shared_ptr<GameEventResourcePack>> _packsDict;
    std::set<std::string> _loadedEvents;
    /// The resource ids whose packs serve races.
    std::set<std::string> _racePackIds;
    bool _failedToLoad = false;
};

}  // namespace QFN
