/*
 * Keeps views for the city objects in or near the camera's sight. A viewport change runs
 * LoadObjects, which asks the object index what lies inside the widened view, compares that with
 * the last pass, and makes or releases views for the difference. The factory takes views from
 * pools by object type, while scenery views take their instances from a second set of pools in
 * AssetsPool, found through the city's own context. Init has to come first; Refresh then makes the
 * scenery pools, and DisposeResources empties both sets.
 */
#include "world/map/city/CityView.h"

#include "base/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "world/map/city/BuildingsView.h"
#include "world/map/location/MapCamera.h"

namespace QFN {
namespace {

constexpr int PrewarmedViews = 3;
/// Map pixels around the view in which the city's objects are made ready ahead of being seen.
constexpr float LookAhead = 1024;
/// Every layer but the last.
constexpr std::uint32_t AllLayers = 0x7FFFFFFF;

}  // namespace

void ItemTypePrefabMap::Describe(TypeBuilder<ItemTypePrefabMap>& type) { QFN_MEMBERS(Type, Prefab); }

void CityFactoryConfig::SetPrefabFor(CityItemType type, const Asset<Template>& prefab, bool isPoolAble) {
    _cityItemTypePrefab.insert_or_assign(type, prefab);
    if (isPoolAble) _viewsPoolable.insert_or_assign(type, prefab);
}

Asset<Template> CityFactoryConfig::GetPrefabFor(CityItemType type) const {
    const auto found = _cityItemTypePrefab.find(type);
    return found == _cityItemTypePrefab.end() ? Asset<Template>() : found->second;
}

Node* CityFactoryConfig::GetParentFor(CityItemType type) const {
    const auto found = _parents.find(type);
    // An entry with an empty reference counts as none, so both cases fall back to Parent.
    return found != _parents.end() && found->second ? found->second.Get() : Parent.Get();
}

CityViewFactory::CityViewFactory(IContext& context, CityFactoryConfig config)
    : _context(&context), _config(std::move(config)) {
    // Each pool takes its parent node here, so the config must have its parents set before it is
    // handed over; one set later would not reach the pools.
    for (const auto& [type, prefab] : _config.GetPoolablePrefabs())
        _poolByType.emplace(type, std::make_unique<GoPool>(prefab, _config.GetParentFor(type), PrewarmedViews));
    using enum CityItemType;
    const auto background = [this](const CityObjectPtr& object) {
        return CreatePooled<CityBackgroundSpriteView>(object);
    };
    // Both types share a view class, but CreatePooled still looks for the pool by the object's own
    // type.
    _factory.Register(Sprite, background);
    _factory.Register(Background, background);
    _factory.Register(Decoration,
                      [this](const CityObjectPtr& object) { return CreatePooled<CityMiscObjectView>(object); });
}

template <class T>
BaseCityView* CityViewFactory::CreatePooled(const CityObjectPtr& cityObject) {
    const auto pool = _poolByType.find(cityObject->Type());
    T* view = pool != _poolByType.end() ? pool->second->Spawn<T>() : CreateView<T>(cityObject);
    if (!view) return nullptr;
    // Init comes before Setup on every spawn, because Setup already uses the services that Init
    // injects.
    view->Init(*_context);
    // The Setup methods dereference the result at once, so an object of a registered type has to
    // be a DefaultAsset, as those of both providers are.
    view->Setup(std::dynamic_pointer_cast<DefaultAsset>(cityObject));
    return view;
}

template <class T>
T* CityViewFactory::CreateView(const CityObjectPtr& cityObject) {
    const Asset<Template> prefab = _config.GetPrefabFor(cityObject->Type());
    if (!prefab) return nullptr;
    Node& node = prefab->Instantiate(_config.GetParentFor(cityObject->Type()));
    node.SetPosition3D(Vec3(0));
    return &node.Add<T>();
}

void CityViewFactory::Release() {
    for (const auto& [type, pool] : _poolByType) {
        pool->ForceReleaseAll();
        pool->Cleanup();
    }
    _poolByType.clear();
}

void AssetsPool::Init(Node* parent, CityObjectsResourceProvider& provider, const std::vector<std::string>& names) {
    // Replaces the whole map, so a pool pointer taken from GetPool before this call is dead after
    // it. Scenery views keep none: they look the pool up by name each time.
    auto& pools = _poolByAsset.emplace();
    for (const std::string& name : names) {
        auto& pool = *pools.emplace(name, std::make_unique<AsyncGoPool>(name, parent, 1)).first->second;
        pool.LoadPrefab(provider);
    }
}

AsyncGoPool* AssetsPool::GetPool(std::string_view name) const {
    if (!_poolByAsset) return nullptr;
    const auto found = _poolByAsset->find(name);
    return found == _poolByAsset->end() ? nullptr : found->second.get();
}

void AssetsPool::ReleasePools(CityObjectsResourceProvider& provider) {
    if (!_poolByAsset) return;
    for (const auto& [name, pool] : *_poolByAsset) {
        // Instances go back to the pool before the template they were made from is unloaded.
        pool->ForceReleaseAll();
        pool->UnloadPrefab(provider);
        provider.ReleaseCached(name);
    }
    _poolByAsset->clear();
}

void CityView::Describe(TypeBuilder<CityView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_templates, _buildingsView);
}

void CityView::Init(IContext& context) {
    // The services, parents and factory come from the first call alone; later calls only reset the
    // buildings and renew the subscription below.
    if (!std::exchange(_isInitialized, true)) {
        _buildingsView->Init(context, _objectsViewMap);
        context.Inject(_cityObjectsManager, _mapCamera, _cityObjectsResourcesProvider);
        _cityContext = std::make_shared<CityViewContext>();
        CityFactoryConfig config(&GetNode());
        for (const auto& [type, prefab] : _templates) config.SetPrefabFor(type, prefab, true);
        // In drawing order.
        config.SetParentFor(CityItemType::Background, Node::Create("fragments", &GetNode()));
        config.SetParentFor(CityItemType::Decoration, Node::Create("scenery", &GetNode()));
        _viewsFactory = std::make_unique<CityViewFactory>(*_cityContext, std::move(config));
        _cityContext->Add<AssetsPool>();
        _cityContext->RegisterContext(&context);
    }
    _buildingsView->ResetOnScreenChange();
    // Removed before it is added, so that a repeated Init leaves one subscription and a viewport
    // change runs one pass.
    _mapCamera->OnViewportChanged.Remove(this, &CityView::LoadObjects);
    _mapCamera->OnViewportChanged.Add(this, &CityView::LoadObjects);
}

// Has to run after PrepareAssets, whose list it reads, and before scenery is shown: a scenery view
// that finds no pool logs an error and stays empty, and later passes skip it while it remains in
// view.
void CityView::Refresh() {
    if (!_cityContext) return;
    _cityContext->Resolve<AssetsPool>().Init(&GetNode(), *_cityObjectsResourcesProvider,
                                             _cityObjectsResourcesProvider->GetAllAssets());
}

void CityView::LoadObjects() {
    if (!_isInitialized || !_mapCamera) return;
    // The planes are found in the city's own space, where the objects' boxes are. The map is flat, so only the four
    // sides count, each moved out by the look-ahead: whatever lies in front of the camera or behind it is in view.
    const Mat4 worldToClip = _mapCamera->GetCamera().GetView().worldToClip;
    _frustumPlanes = FrustumPlanes(worldToClip * GetNode().WorldMatrix());
    // The shift is scaled by the normal's length because the planes need not be normalised: with a
    // normal of length 0.5, moving a side out by 1024 pixels adds 512 to its distance.
    for (Plane& side : std::span(_frustumPlanes).first(4)) side.Distance += LookAhead * glm::length(side.Normal);
    std::set<CityObjectPtr> visible;
    for (CityObjectPtr& object : _cityObjectsManager->GetAllVisibleObjects(std::span(_frustumPlanes).first(4)))
        visible.insert(std::move(object));

    for (const CityObjectPtr& object : visible) {
        if (_visibleObjects.contains(object)) continue;
        BaseCityView* view = _viewsFactory->Create(object->Type(), object);
        // The object still enters _visibleObjects at the end of the pass, so one without a view is
        // not tried again until it has left the view and come back.
        if (!view) continue;
        view->Show();
        _objectsViewMap.insert_or_assign(object, view);
        if (object->Type() == CityItemType::Background) _buildingsView->ShowBuilding(*view);
    }
    // Departing views are let go after the new ones are made, so for a moment a pass holds both,
    // and a pool may be asked for more views than stay on screen.
    for (const CityObjectPtr& object : _visibleObjects) {
        if (visible.contains(object)) continue;
        object->Hide();
        const auto entry = _objectsViewMap.find(object);
        if (entry == _objectsViewMap.end()) continue;
        if (BaseCityView* view = entry->second.Get()) {
            view->Hide();
            RenderPoolExtensions::Release(&view->GetNode());
        }
        _objectsViewMap.erase(entry);
    }
    _visibleObjects = std::move(visible);
}

void CityView::SetItemsVisibility(bool visible) {
    if (!_mapCamera) return;
    // The mask is assigned whole, so any other culling set on this camera is overwritten.
    _mapCamera->GetCamera().cullingMask = visible ? AllLayers : AllLayers & ~(1u << MiscLayer);
}

// An object without a view does not hold readiness back, and with nothing visible the answer is
// true. Scenery views report ready even while their template loads, so in practice the wait is for
// background sprites.
bool CityView::IsReady() const {
    return std::ranges::all_of(_visibleObjects, [this](const CityObjectPtr& object) {
        if (!object->IsLoaded()) return false;
        const auto view = _objectsViewMap.find(object);
        return view == _objectsViewMap.end() || !view->second || view->second->IsReady();
    });
}

void CityView::ReportWhyNotReady() const {
    for (const CityObjectPtr& object : _visibleObjects) {
        if (!object->IsLoaded()) {
            // Through a reference to a polymorphic type, typeid gives the object's actual class,
            // so the log names that and not the interface.
            const ICityObject& unloaded = *object;
            BDebug::LogError(LogCat::General, "WHY NOT READY: Obj of type {} is not loaded",
                             TypeName(typeid(unloaded)));
        }
        const auto view = _objectsViewMap.find(object);
        if (view != _objectsViewMap.end() && view->second && !view->second->IsReady())
            view->second->ReportWhyNotReady();
    }
}

void CityView::DisposeResources() {
    if (_cityContext && _cityObjectsResourcesProvider)
        _cityContext->Resolve<AssetsPool>().ReleasePools(*_cityObjectsResourcesProvider);
    for (const auto& [object, view] : _objectsViewMap) {
        // A background view forgets its sprite's name as it gives it back, so a further release of
        // the same view does not return the sprite twice.
        if (view) view->ReleaseLoadedResources();
    }
    _objectsViewMap.clear();
    _visibleObjects.clear();
    if (_viewsFactory) _viewsFactory->Release();
}

void CityView::OnDestroy() {
    // The camera may outlive this view, and must not call into it afterwards.
    if (_mapCamera) _mapCamera->OnViewportChanged.Remove(this, &CityView::LoadObjects);
    if (_cityContext) _cityContext->ReleaseContext();
}

}  // namespace QFN
