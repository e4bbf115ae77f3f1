// The city's picture as a flat list of objects: the background fragments and the scenery that stands on them, each
// with its place and its box in map pixels, and an index that answers which of them a camera sees.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "assets/resources/ResourceProviderBase.h"
#include "base/Enum.h"
#include "util/BoundsOctree.h"

namespace QFN {

class ILocation;
class IPlayerManager;
class LocationManager;

QFN_ENUM(CityItemType, int, Background = 0, Building = 1, Sprite = 2, Decoration = 3);

/// One thing of the city's picture.
class ICityObject {
public:
    virtual ~ICityObject() = default;
    [[nodiscard]] virtual CityItemType Type() const = 0;
    [[nodiscard]] virtual Vec3 Position() const = 0;
    [[nodiscard]] virtual const Bounds& GetBounds() const = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
};

class ICityAsset : public ICityObject {
public:
    [[nodiscard]] virtual const std::string& AssetName() const = 0;
};

using CityObjectPtr = std::shared_ptr<ICityObject>;

/// An object that is shown by the name of its asset: a fragment's sprite or a decoration's template.
class DefaultAsset : public ICityAsset {
public:
    DefaultAsset(std::string assetName, Vec3 position, Bounds bounds, CityItemType type)
        : _assetName(std::move(assetName)), _type(type), _position(position), _bounds(bounds) {}

    [[nodiscard]] const std::string& AssetName() const override { return _assetName; }
    [[nodiscard]] CityItemType Type() const override { return _type; }
    [[nodiscard]] Vec3 Position() const override { return _position; }
    [[nodiscard]] const Bounds& GetBounds() const override { return _bounds; }
    void Hide() override {}
    [[nodiscard]] bool IsLoaded() const override { return true; }

private:
    std::string _assetName;
    CityItemType _type;
    Vec3 _position;
    Bounds _bounds;
};

class IObjectsProvider {
public:
    virtual ~IObjectsProvider() = default;
    [[nodiscard]] virtual std::vector<CityObjectPtr> GetAllObjects() const = 0;
};

/// The column of background fragments, stacked upwards from the origin.
class CityBackgroundsProvider : public IObjectsProvider {
public:
    CityBackgroundsProvider(const ILocation& location, Vec3 origin);
    [[nodiscard]] std::vector<CityObjectPtr> GetAllObjects() const override;

private:
    std::vector<std::shared_ptr<DefaultAsset>> _sprites;
};

/// The still scenery of the city's configuration. A decoration's place is the lower left corner of its box.
class CityMiscObjectsProvider : public IObjectsProvider {
public:
    CityMiscObjectsProvider(IContext& context, const ILocation& location, Vec3 origin);
    [[nodiscard]] std::vector<CityObjectPtr> GetAllObjects() const override;

private:
    std::vector<std::shared_ptr<DefaultAsset>> _assets;
};

class ICityObjectsManager {
public:
    virtual ~ICityObjectsManager() = default;
    /// Those whose boxes meet the frustum of the six planes.
    [[nodiscard]] virtual std::vector<CityObjectPtr> GetAllVisibleObjects(std::span<const Plane> planes) const = 0;
};

class CityObjectsManager : public Object, public ICityObjectsManager {
public:
    void Clear() { _octree.Clear(); }
    void AddObjectsProvider(const IObjectsProvider& provider);
    [[nodiscard]] std::vector<CityObjectPtr> GetAllVisibleObjects(std::span<const Plane> planes) const override;
    [[nodiscard]] int Count() const { return _octree.Count(); }

private:
    BoundsOctree<CityObjectPtr> _octree{10, Vec3(0), 1, 1};
};

/// The objects of the current city. Owned by the map screen's controller, which fills it again for each new city.
class CityManager {
public:
    void Init(IContext& context, std::shared_ptr<const ILocation> location, Vec3 origin);
    [[nodiscard]] CityObjectsManager& GetCityObjectsManager() { return _objectsManager; }

private:
    std::shared_ptr<const ILocation> _location;
    CityObjectsManager _objectsManager;
};

/// Names the templates of the city's still scenery, which the city view loads into its pools. Owned by the map screen's
/// view.
class CityObjectsResourceProvider : public ResourceProviderBase {
public:
    /// Collects the distinct templates of the current city's decorations, in order of first use.
    void PrepareAssets();
    void CacheResources(IResourceCache& cache) override;
    [[nodiscard]] const std::vector<std::string>& GetAllAssets() const { return _resourcesToLoad; }

private:
    void OnInitializeByContext(IContext& context) override;

    std::string _location;
    Service<IPlayerManager> _playerManager;
    Service<LocationManager> _locationManager;
    std::vector<std::string> _resourcesToLoad;
};

}  // namespace QFN
