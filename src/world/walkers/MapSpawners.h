// The walkers of a city's map: one spawner for each spawn decoration of the city shown, loaded by the map's
// location controller and started once its figures are ready.
#pragma once

#include "world/map/location/FragmentController.h"
#include "world/walkers/Spawners.h"

namespace QFN {

class LocationController;

/// Starts the walkers of one spawn decoration on the first load request. Made once per record by the map view's
/// context.
class SpawnerController : public ContextService, public ILoadable {
public:
    explicit SpawnerController(SpawnDecorationConfigPtr config) : _config(std::move(config)) {}

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Loads whatever part of the map is in view.
    LoadResult TryLoad(const Rect&, Vec2) override { return Load(); }
    LoadResult ForceLoad(const Rect&, Vec2) { return Load(); }
    LoadResult Load();
    LoadResult Unload();
    /// For another visit to the same city: the map waits a frame for it.
    void Refresh();

    [[nodiscard]] const std::shared_ptr<ISpawner>& Spawner() const { return _spawner; }

private:
    void OnSpawnerReady(ISpawner& spawner);

    SpawnDecorationConfigPtr _config;
    Ref<IContext> _context;
    Service<LocationController> _locationController;
    std::shared_ptr<ISpawner> _spawner;
    bool _loadingStarted = false;
};

class MapSpawner : public SpawnerBase {
public:
    using SpawnerBase::SpawnerBase;

    void InitializeByContext(IContext& context) override;

protected:
    std::shared_ptr<IWayPointGraph> ProvideGraph() override;
};

class MapSpawnPool : public SpawnPoolBase {
public:
    using SpawnPoolBase::SpawnPoolBase;

    void InitializeByContext(IContext& context) override;

protected:
    void OnPoolReady() override { GeneratePool(); }
    bool CheckAnchorExist() override;
    SpawnPtr CreateSpawn() override;

private:
    Service<LocationController> _locationController;
    Service<LocationItemsContainer> _container;
};

/// Draws walkers' paths as lines over the map, for those who lay the paths out.
class ISpawnerPathInstantiator {
public:
    virtual ~ISpawnerPathInstantiator() = default;
    virtual std::vector<Ref<Node>> InstantiateMapLinks(const PBConfig::SpawnDecorationConfig& record) = 0;
    /// One line between each two following points of a found route, from its current point on.
    virtual std::vector<Ref<Node>> InstantiateMapLinks(const PathFinding::Path<GraphWayPoint>& path) = 0;
    virtual const std::vector<Ref<Node>>& InstantiateMapLinks(const WayPointPath& path, bool removePrevius) = 0;
    /// Each graph's number, from `index` up, at its first point, and its links; `index` ends past the last graph's.
    virtual std::vector<Ref<Node>> InstantiateCityLinks(const std::vector<std::shared_ptr<IWayPointGraph>>& graphs,
                                                        int& index) = 0;
};

class SpawnerPathInstantiator : public ContextService, public ISpawnerPathInstantiator {
public:
    static constexpr std::string_view MAP_LINK_GRAPH = "Editables/levellink_editor";
    static constexpr std::string_view MAP_LINK_PATH = "Editables/levellink_editor_path";
    static constexpr std::string_view CITY_LINK = "city_link";
    static constexpr std::string_view CITY_TEXT = "city_mesh_text";

    void InitializeByContext(IContext& context) override { _context = &context; }
    void ReleaseByContext(IContext& context) override { _context = nullptr; }

    std::vector<Ref<Node>> InstantiateMapLinks(const PBConfig::SpawnDecorationConfig& record) override;
    std::vector<Ref<Node>> InstantiateMapLinks(const PathFinding::Path<GraphWayPoint>& path) override;
    const std::vector<Ref<Node>>& InstantiateMapLinks(const WayPointPath& path, bool removePrevius) override;
    std::vector<Ref<Node>> InstantiateCityLinks(const std::vector<std::shared_ptr<IWayPointGraph>>& graphs,
                                                int& index) override;
    /// The tools' own template of a line; the game ships none, so that nothing is drawn.
    [[nodiscard]] static std::shared_ptr<const Template> SpawnFromAssetDatabase(std::string_view path);

    /// The key under which a link between two points is drawn once.
    [[nodiscard]] static std::int32_t PairHash(const PBConfig::Point& p1, const PBConfig::Point& p2);

private:
    [[nodiscard]] Ref<Node> DrawLine(std::string_view templateName, Vec2 from, Vec2 to);

    std::set<std::int32_t> _pointsSet;
    std::vector<Ref<Node>> _pathLinks;
    Ref<IContext> _context;
};

/// Says whether the walkers' paths are drawn. The map view's context has one that never does.
class ILocationDebugConfiguration {
public:
    virtual ~ILocationDebugConfiguration() = default;
    [[nodiscard]] virtual bool ShowPathLinks() const = 0;
};

class LocationDebugConfiguration : public ILocationDebugConfiguration {
public:
    [[nodiscard]] bool ShowPathLinks() const override { return false; }
};

}  // namespace QFN
