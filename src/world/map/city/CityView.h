// The city's picture behind the markers: views for the city objects that the map's camera sees, made from pools.
#pragma once

#include <map>
#include <set>

#include "assets/pools/AsyncGoPool.h"
#include "core/context/ScopedContext.h"
#include "util/Factory.h"
#include "world/map/city/CityObjectViews.h"

namespace QFN {

class BuildingsView;
class CityObjectsResourceProvider;
class MapCamera;

struct ItemTypePrefabMap {
    static void Describe(TypeBuilder<ItemTypePrefabMap>& type);

    CityItemType Type = CityItemType::Background;
    Asset<Template> Prefab;
};

class CityFactoryConfig {
public:
    explicit CityFactoryConfig(Node* parent) : Parent(parent) {}

    void SetPrefabFor(CityItemType type, const Asset<Template>& prefab, bool isPoolAble);
    [[nodiscard]] Asset<Template> GetPrefabFor(CityItemType type) const;
    /// Where the views of a type go, so that the scenery draws over the background; `Parent` by default.
    void SetParentFor(CityItemType type, Node& parent) { _parents.insert_or_assign(type, &parent); }
    [[nodiscard]] Node* GetParentFor(CityItemType type) const;
    [[nodiscard]] const std::map<CityItemType, Asset<Template>>& GetPoolablePrefabs() const { return _viewsPoolable; }

    Ref<Node> Parent;

private:
    std::map<CityItemType, Asset<Template>> _cityItemTypePrefab, _viewsPoolable;
    std::map<CityItemType, Ref<Node>> _parents;
};

/// Makes the view of a city object by its type. Owned by the city view.
class CityViewFactory : public Object {
public:
    CityViewFactory(IContext& context, CityFactoryConfig config);

    /// Null for a type that has no view.
    [[nodiscard]] BaseCityView* Create(CityItemType type, const CityObjectPtr& cityObject) const {
        return _factory.Create(type, cityObject);
    }
    void Release();

private:
    template <class T>
    BaseCityView* CreatePooled(const CityObjectPtr& cityObject);
    template <class T>
    T* CreateView(const CityObjectPtr& cityObject);

    Ref<IContext> _context;
    CityFactoryConfig _config;
    std::map<CityItemType, std::unique_ptr<GoPool>> _poolByType;
    Factory<CityItemType, BaseCityView*, const CityObjectPtr&> _factory;
};

/// Pools of the scenery templates, by template name. A service of the city view's context.
class AssetsPool : public ContextService {
public:
    void Init(Node* parent, CityObjectsResourceProvider& provider, const std::vector<std::string>& names);
    /// Null if that template has none.
    [[nodiscard]] AsyncGoPool* GetPool(std::string_view name) const;
    void ReleasePools(CityObjectsResourceProvider& provider);

private:
    std::optional<std::map<std::string, std::unique_ptr<AsyncGoPool>, std::less<>>> _poolByAsset;
};

/// Below the map's context; it holds the scenery pools.
class CityViewContext : public ScopedContext {};

/// Draws the city objects inside the map camera's view, and lets go of those that leave it. A component of the map
/// screen, whose node's origin is the city's origin.
class CityView : public Component {
public:
    static void Describe(TypeBuilder<CityView>& type);

    /// For each build of the map's context; only the first one sets up the pools.
    void Init(IContext& context);
    /// Loads the scenery templates of the city anew.
    void Refresh();
    /// The visibility pass.
    void LoadObjects();
    void SetItemsVisibility(bool visible);
    [[nodiscard]] bool IsReady() const;
    void ReportWhyNotReady() const;
    /// The city's pictures load as they come into view, so there is nothing to have ready ahead.
    void CacheResources(IResourceCache&) {}
    void DisposeResources();

    [[nodiscard]] const std::map<CityObjectPtr, Ref<BaseCityView>>& ObjectsViews() const { return _objectsViewMap; }

private:
    void OnDestroy() override;

    std::vector<ItemTypePrefabMap> _templates;
    Ref<BuildingsView> _buildingsView;
    Service<MapCamera> _mapCamera;
    std::set<CityObjectPtr> _visibleObjects;
    Service<ICityObjectsManager> _cityObjectsManager;
    std::map<CityObjectPtr, Ref<BaseCityView>> _objectsViewMap;
    std::unique_ptr<CityViewFactory> _viewsFactory;
    std::array<Plane, 6> _frustumPlanes{};
    Service<CityObjectsResourceProvider> _cityObjectsResourcesProvider;
    std::shared_ptr<CityViewContext> _cityContext;
    bool _isInitialized = false;
};

}  // namespace QFN
