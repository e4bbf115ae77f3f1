#pragma once

#include "assets/IAssetsManager.h"
#include "assets/resources/ICityAssetsProvider.h"
#include "core/context/IContext.h"
#include "core/screens/ISpecializedResourceManager.h"

namespace QFN {

class IBundleInfoProvider;
class IBundleManager;
class IPlayerManager;

/// Holds one group of assets, of one city at a time, by their names without the city. Owned by the manager below.
class CityResourceAgent : public Object {
public:
    using Names = std::vector<std::string>;

    explicit CityResourceAgent(IContext& context);
    ~CityResourceAgent() override { DisposeAll(); }

    /// The generic assets are templates.
    CityResourceAgent& AssignGenerics(Names names) { return Assign(_genericNames, std::move(names)); }
    CityResourceAgent& AssignSprites(Names names) { return Assign(_spriteNames, std::move(names)); }
    CityResourceAgent& AssignAudioContexts(Names names) { return Assign(_audioContextNames, std::move(names)); }

    [[nodiscard]] auto GetGenericAsset(std::string_view key) const { return _genericCityAssets.GetOr(key); }
    [[nodiscard]] auto GetSprite(std::string_view key) const { return _spriteCityAssets.GetOr(key); }

    /// Nothing if that city's assets are loaded already.
    std::optional<Promise<>> TryReloadForCity(const std::string& cityUid);
    [[nodiscard]] bool AreBundlesLoaded(const std::string& cityUid) const;
    [[nodiscard]] bool IsLoading() const { return _isLoading; }
    /// The mean of the latest progress of each of its loads, as their bundles come in; 1 while nothing is loading.
    [[nodiscard]] float Progress() const;

private:
    CityResourceAgent& Assign(Names& list, Names names);
    void DisposeAll();
    Promise<> LoadForCity(const std::string& cityUid);
    template <class T>
    void LoadResource(const std::string& name, std::function<void(const std::shared_ptr<const T>&)> onLoaded);

    Service<IAssetsManager> _assetManager;
    Service<IBundleManager> _bundleManager;
    Service<IBundleInfoProvider> _bundleInfoProvider;
    Names _genericNames, _spriteNames, _audioContextNames;

    std::vector<std::function<void()>> _disposableResources;
    OrderedMap<std::string, std::shared_ptr<const Template>> _genericCityAssets;
    OrderedMap<std::string, std::shared_ptr<const Sprite>> _spriteCityAssets;
    std::string _loadedLocationUid;

    /// Owns the handlers of the latest load, so that what arrives for an earlier city is dropped.
    std::optional<Object> _request;
    std::vector<PromiseBase> _loads;
    bool _isLoading = false;
    float _progress = 1;
};

/// Loads what a screen needs of the current city behind the transition to it. Owned by the global context.
class CityResourceManager : public ContextService, public ISpecializedResourceManager, public ICityAssetsProvider {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override { _screenResourcePacks.clear(); }

    void TryReload(const std::string& screenBeingLoaded, ScreenType screenType) override;
    bool IsLoading() const override;
    bool HasFailed() const override { return _failedToLoad; }
    void ResetFailure() override { _failedToLoad = false; }
    float Progress() const override;
    bool IsRequired() const override { return true; }
    [[nodiscard]] bool AreBundlesLoaded(const std::string& screenBeingLoaded, ScreenType screenType) const;

    std::string GetStateDetails() const override;
    std::shared_ptr<const Sprite> GetSprite(std::string_view key) const override;

private:
    std::shared_ptr<const void> FindGenericAsset(const std::type_info& type, std::string_view key) const override;
    [[nodiscard]] CityResourceAgent* Pack(const std::string& screenName) const;
    /// Empty before the login.
    [[nodiscard]] std::string CityUid() const;
    [[nodiscard]] bool NeedsCity(ScreenType screenType) const;

    std::map<std::string, std::unique_ptr<CityResourceAgent>> _screenResourcePacks;
    Service<IPlayerManager> _playerManager;
    std::string _lastReloadedOnScreen;
    bool _failedToLoad = false;
};

}  // namespace QFN
