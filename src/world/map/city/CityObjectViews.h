// What the city view puts on screen for each city object: the sprite of a background fragment, or an instance of a
// scenery template. Both are pooled.
#pragma once

#include "core/scene/ActivePoolItem.h"
#include "engine/render/SpriteRenderer.h"
#include "world/map/city/CityObjects.h"

namespace QFN {

class AssetsPool;
class MapResourceProvider;

/// The node layer of the city's scenery, which the map's camera leaves out while the map's items are hidden.
inline constexpr int MiscLayer = static_cast<int>(SortingLayer::Misc);

class ICityObjectView : public IPoolItem {
public:
    [[nodiscard]] virtual Node& GameObject() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;
    virtual void ReportWhyNotReady() const = 0;
    /// Gives back what the view holds, before the city view lets go of it.
    virtual void ReleaseLoadedResources() {}
};

class BaseCityView : public Component, public ICityObjectView {
public:
    static void Describe(TypeBuilder<BaseCityView>& type);

    [[nodiscard]] Node& GameObject() const override { return GetNode(); }
    void OnInstantiate() override {}
    void OnSpawn() override {}
    void Show() override { SetActive(true); }
    void Hide() override { SetActive(false); }
    [[nodiscard]] bool IsReady() const override { return true; }
    void ReportWhyNotReady() const override {}

    virtual void Init(IContext& context) = 0;
    virtual void Setup(std::shared_ptr<DefaultAsset> asset) = 0;
};

/// One fragment of the city's background. Its sprite is held only while the fragment is in view.
class CityBackgroundSpriteView : public BaseCityView {
public:
    static void Describe(TypeBuilder<CityBackgroundSpriteView>& type);

    void Init(IContext& context) override;
    void Setup(std::shared_ptr<DefaultAsset> asset) override;
    [[nodiscard]] const std::string& GetSpriteName() const { return _cachedSpriteName; }
    [[nodiscard]] SpriteRenderer& Renderer() const { return *_spriteRenderer; }

    void OnInstantiate() override;
    void OnSpawn() override;
    void OnRelease() override { ReleaseLoadedResources(); }
    void Hide() override;
    [[nodiscard]] bool IsReady() const override { return _isLoaded; }
    void ReportWhyNotReady() const override;
    void ReleaseLoadedResources() override;

private:
    void OnDestroy() override;
    void OnSpriteLoaded(const std::shared_ptr<const Sprite>& sprite);
    /// Gives the sprite back, or, while it is still on its way, gives it back when it comes.
    void Release(std::string name);
    /// True if a sprite that has come is still this view's to show.
    bool TakeArrival(const std::string& name);

    Ref<SpriteRenderer> _spriteRenderer;
    Service<MapResourceProvider> _mapResourceProvider;
    std::string _assetName;
    std::shared_ptr<DefaultAsset> _assetObj;
    bool _isLoaded = false;
    /// The last sprite asked for has come, or failed to: nothing more will arrive for it.
    bool _requestSettled = false;
    /// Sprites let go of before they came; each is given back as it comes.
    std::vector<std::string> _releaseOnArrival;
    std::string _cachedSpriteName;
};

/// A piece of still scenery: an instance of its template, from the pool of that template.
class CityMiscObjectView : public BaseCityView {
public:
    static void Describe(TypeBuilder<CityMiscObjectView>& type);

    void Init(IContext& context) override;
    void Setup(std::shared_ptr<DefaultAsset> asset) override;

    void OnRelease() override;

private:
    void PlaceInstance();

    Service<AssetsPool> _assetsPool;
    Ref<Node> _gameObject;
    std::shared_ptr<DefaultAsset> _cityObject;
};

}  // namespace QFN
