#include "world/map/city/CityObjectViews.h"

#include "base/TypeName.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "world/map/city/CityView.h"
#include "world/map/screen/MapResourceProvider.h"

namespace QFN {

void BaseCityView::Describe(TypeBuilder<BaseCityView>& type) { type.Extends<Component>(); }

void CityMiscObjectView::Describe(TypeBuilder<CityMiscObjectView>& type) { type.Extends<BaseCityView>(); }

void CityBackgroundSpriteView::Describe(TypeBuilder<CityBackgroundSpriteView>& type) {
    type.Extends<BaseCityView>();
    QFN_MEMBERS(_spriteRenderer);
}

void CityBackgroundSpriteView::Init(IContext& context) { context.Inject(_mapResourceProvider); }

void CityBackgroundSpriteView::Setup(std::shared_ptr<DefaultAsset> asset) {
    if (!_cachedSpriteName.empty()) Release(std::exchange(_cachedSpriteName, {}));
    _assetObj = std::move(asset);
    _assetName = _assetObj->AssetName();
    _isLoaded = false;
    _requestSettled = false;
    _cachedSpriteName = _assetName;
    _mapResourceProvider->CacheAndLoadAsync<Sprite>(this, _assetName)
        .Then(this,
              [this, name = _assetName](const std::shared_ptr<const Sprite>& sprite) {
                  if (!TakeArrival(name)) return;
                  _requestSettled = true;
                  OnSpriteLoaded(sprite);
              })
        .Catch(this, [this, name = _assetName](const std::exception& error) {
            // A load that failed holds its reference all the same, and nothing more will come for it.
            if (TakeArrival(name)) _requestSettled = true;
            BDebug::LogError(LogCat::General, "Exception {}", error.what());
        });
}

void CityBackgroundSpriteView::OnSpriteLoaded(const std::shared_ptr<const Sprite>& sprite) {
    _isLoaded = true;
    if (!_assetObj) {
        BDebug::LogError(LogCat::General, "SpriteObj {} is null OnSpriteLoaded", _assetName);
        return;
    }
    const Bounds& bounds = _assetObj->GetBounds();
    GetNode().SetPosition3D({bounds.Center.x, _assetObj->Position().y + bounds.Size.y / 2, 0});
    // A fragment's sprite is as large as its box.
    _spriteRenderer->size = Vec2(bounds.Size);
    _spriteRenderer->SetEnabled(true);
    _spriteRenderer->sprite = sprite;
    // The city view makes a fragment's view before it comes into sight, so that its picture is ready when it does.
    if (sprite) Texture::DecodeAhead(sprite->texture);
}

void CityBackgroundSpriteView::OnInstantiate() {
    _spriteRenderer->sprite = {};
    SetActive(false);
}

void CityBackgroundSpriteView::OnSpawn() { _spriteRenderer->SetEnabled(false); }

void CityBackgroundSpriteView::Hide() {
    SetActive(false);
    _spriteRenderer->SetEnabled(false);
}

void CityBackgroundSpriteView::ReportWhyNotReady() const {
    if (!_isLoaded) BDebug::LogError(LogCat::General, "{} not loaded: {}", TypeName(typeid(*this)), _assetName);
}

void CityBackgroundSpriteView::ReleaseLoadedResources() {
    if (_spriteRenderer) _spriteRenderer->sprite = {};
    if (_cachedSpriteName.empty() || !_mapResourceProvider) return;
    Release(std::exchange(_cachedSpriteName, {}));
}

// A sprite given back while it loads would arrive after its release, and stay in memory with nobody to let it go: a
// map that glides far at once, as it does when it opens on another city, would keep every picture it passed over.
void CityBackgroundSpriteView::Release(std::string name) {
    if (_requestSettled) {
        _mapResourceProvider->ReleaseCached(name);
    } else {
        _releaseOnArrival.push_back(std::move(name));
    }
}

bool CityBackgroundSpriteView::TakeArrival(const std::string& name) {
    if (const auto late = std::ranges::find(_releaseOnArrival, name); late != _releaseOnArrival.end()) {
        // The first sprite asked for is the first to come, so a fragment shown anew meanwhile gets the second.
        _releaseOnArrival.erase(late);
        _mapResourceProvider->ReleaseCached(name);
        return false;
    }
    return name == _cachedSpriteName;
}

void CityBackgroundSpriteView::OnDestroy() {
    ReleaseLoadedResources();
    // Nothing will come for a view that has gone.
    if (_mapResourceProvider)
        for (const std::string& name : std::exchange(_releaseOnArrival, {})) _mapResourceProvider->ReleaseCached(name);
}

void CityMiscObjectView::Init(IContext& context) { context.Inject(_assetsPool); }

void CityMiscObjectView::Setup(std::shared_ptr<DefaultAsset> asset) {
    _cityObject = std::move(asset);
    GetNode().name = _cityObject->AssetName();
    GetNode().SetPosition3D(_cityObject->Position());
    AsyncGoPool* pool = _assetsPool->GetPool(_cityObject->AssetName());
    if (!pool) {
        BDebug::LogError(LogCat::General, "Can't load AssetPool for {}", _cityObject->AssetName());
        return;
    }
    if (pool->IsReady()) return PlaceInstance();
    if (const auto& loading = pool->GetHandler()) loading->Then(this, [this] { PlaceInstance(); });
}

void CityMiscObjectView::PlaceInstance() {
    AsyncGoPool* pool = _cityObject ? _assetsPool->GetPool(_cityObject->AssetName()) : nullptr;
    if (!pool || !pool->IsReady() || _gameObject) return;
    Node& instance = pool->Spawn();
    instance.SetParent(&GetNode());
    instance.SetPosition3D(Vec3(0));
    instance.SetActive(true);
    _gameObject = &instance;
    instance.ForEachInTree([](Node& node) { node.layer = MiscLayer; });
}

void CityMiscObjectView::OnRelease() {
    if (!_gameObject) return;
    Node& instance = *std::exchange(_gameObject, nullptr);
    instance.SetActive(false);
    RenderPoolExtensions::Release(&instance);
}

}  // namespace QFN
