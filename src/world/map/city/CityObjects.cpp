/*
 * Turns a city's configuration into placed, boxed objects and keeps them in an octree for the
 * camera to query. CityManager::Init empties that index, then runs two short-lived providers over
 * the location; their constructors build the objects, and the index keeps them alive through
 * shared pointers. CityObjectsResourceProvider works apart from the index: PrepareAssets gathers
 * the template names of the current city's decorations, and CacheResources then asks for those, so
 * it has to come second.
 */
#include "world/map/city/CityObjects.h"

#include "account/level/ILocation.h"
#include "account/player/IPlayerManager.h"
#include "config_records/MapRecords.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

constexpr Vec2 DefaultFragmentSize{2048, 2048};

Vec2 SizeOr(const FBConfig::Point& point, Vec2 fallback) { return point ? Vec2(point.X(), point.Y()) : fallback; }

}  // namespace

CityBackgroundsProvider::CityBackgroundsProvider(const ILocation& location, Vec3 origin) {
    const FBConfig::LocationConfig& config = location.Config();
    const int count = config.NumberOfFragments();
    const Vec2 size = SizeOr(config.FragmentSize(), DefaultFragmentSize);
    // Falls back to this city's own fragment size, not to the default.
    const Vec2 lastSize = SizeOr(config.LastFragmentSize(), size);
    for (int i = 0; i < count; ++i) {
        const Vec3 extent(i == count - 1 ? lastSize : size, 0);
        // The step is the regular height even for the last fragment, since nothing stands on it.
        // With an origin of 0, three fragments of 2048 and a last height of 1000, the last starts
        // at 4096 and its box is centred at 4596.
        const float y = origin.y + size.y * static_cast<float>(i);
        const Bounds bounds{{origin.x + extent.x / 2, y + extent.y / 2, extent.z / 2 + 1}, extent};
        // Numbers start at 1 and are padded to two digits; the view requests its sprite by this
        // very name.
        _sprites.push_back(std::make_shared<DefaultAsset>(fmt::format("{}_{:02}", config.AssetPrefix(), i + 1),
                                                          Vec3(origin.x, y, 1), bounds, CityItemType::Background));
    }
}

std::vector<CityObjectPtr> CityBackgroundsProvider::GetAllObjects() const { return {_sprites.begin(), _sprites.end()}; }

CityMiscObjectsProvider::CityMiscObjectsProvider(IContext& context, const ILocation& location, Vec3 origin) {
    auto& cities = context.Resolve<ILocationManager>();
    for (const auto& decoration : cities.GetOrLoadMiscObjectDecorations(location.Uid())) {
        const Vec3 size =
            decoration->VisualBoxSize ? Vec3(decoration->VisualBoxSize->X, decoration->VisualBoxSize->Y, 0) : Vec3(0);
        const Vec3 place =
            origin + (decoration->Position ? Vec3(decoration->Position->X, decoration->Position->Y, 0) : Vec3(0));
        // A place of (100, 50) with a size of (40, 20) gives a box centred at (120, 60). Without a
        // size the box is a point at the place.
        _assets.push_back(std::make_shared<DefaultAsset>(decoration->Prefab, place, Bounds{place + size / 2.0f, size},
                                                         CityItemType::Decoration));
    }
}

std::vector<CityObjectPtr> CityMiscObjectsProvider::GetAllObjects() const { return {_assets.begin(), _assets.end()}; }

void CityObjectsManager::AddObjectsProvider(const IObjectsProvider& provider) {
    for (const CityObjectPtr& object : provider.GetAllObjects()) _octree.Add(object, object->GetBounds());
}

std::vector<CityObjectPtr> CityObjectsManager::GetAllVisibleObjects(std::span<const Plane> planes) const {
    return _octree.GetWithinFrustum(planes);
}

void CityManager::Init(IContext& context, std::shared_ptr<const ILocation> location, Vec3 origin) {
    _location = std::move(location);
    // Cleared before the null check, so that a null location leaves an empty index and not the
    // former city's objects.
    _objectsManager.Clear();
    if (!_location) return;
    _objectsManager.AddObjectsProvider(CityBackgroundsProvider(*_location, origin));
    _objectsManager.AddObjectsProvider(CityMiscObjectsProvider(context, *_location, origin));
}

void CityObjectsResourceProvider::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager);
    _location = _playerManager->CurrentLocationUid();
    context.Inject(_locationManager);
}

void CityObjectsResourceProvider::PrepareAssets() {
    // The provider outlives a change of city.
    if (_playerManager) _location = _playerManager->CurrentLocationUid();
    _resourcesToLoad.clear();
    if (_location.empty() || !_locationManager) return;
    for (const auto& decoration : _locationManager->GetOrLoadMiscObjectDecorations(_location)) {
        // AssetsPool::Init calls LoadPrefab once per name in this list, so a repeated name would
        // load into the same pool twice.
        if (std::ranges::find(_resourcesToLoad, decoration->Prefab) == _resourcesToLoad.end())
            _resourcesToLoad.push_back(decoration->Prefab);
    }
}

void CityObjectsResourceProvider::CacheResources(IResourceCache& cache) {
    if (_location.empty()) {
        BDebug::LogError(LogCat::General, "Can't initialize City ResourceProvider because Location is null");
        return;
    }
    for (const std::string& name : _resourcesToLoad)
        PreloadedResourcePack.AddResourceToPreload<Template>(this, name, cache);
}

}  // namespace QFN
