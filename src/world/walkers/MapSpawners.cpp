/*
 * Turns the spawn decorations of a city's map into running walkers, and can draw the paths they
 * follow. A load request makes SpawnerController resolve a spawner, which it starts once that
 * reports ready; the spawner gets its graph from MapSpawner, and MapSpawnPool makes the figures
 * from templates loaded beforehand. The map's location controller and items container are shared
 * by these steps: the first gives the scale, the second the layer that figures and lines are added
 * to. Drawing lines is a separate aid, reached from MapSpawner only when the debug configuration
 * asks for it.
 */
#include "world/walkers/MapSpawners.h"

#include <bit>
#include <stdexcept>

#include "core/routines/Rx.h"
#include "engine/animation/Rig.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "ui/widgets/effects/SkeletonGraphicController.h"
#include "util/EnumerableExtensions.h"
#include "world/map/location/LocationController.h"
#include "world/walkers/WayPointServices.h"

namespace QFN {

void SpawnerController::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_locationController);
}

void SpawnerController::ReleaseByContext(IContext& context) {
    _context = nullptr;
    if (_spawner) _spawner->Release();
    _locationController = {};
}

LoadResult SpawnerController::Load() {
    // A repeated request stops here, so one spawner serves until Unload clears the flag. Before a
    // context is set the answer is None and the flag stays down, so a later request can still
    // succeed.
    if (_loadingStarted) return LoadResult::Load;
    if (!_context) return LoadResult::None;
    _spawner = _context->ResolveNew<ISpawner, SpawnDecorationConfigPtr>(_config);
    _spawner->OnReady.Remove(this, &SpawnerController::OnSpawnerReady);
    _spawner->OnReady.Add(this, &SpawnerController::OnSpawnerReady);
    _loadingStarted = true;
    return LoadResult::Reload;
}

LoadResult SpawnerController::Unload() {
    _loadingStarted = false;
    return LoadResult::Unload;
}

void SpawnerController::OnSpawnerReady(ISpawner& spawner) { spawner.Start(); }

void SpawnerController::Refresh() {
    if (!_locationController) return;
    _locationController->OnLoadingStarted(*this);
    // The finish is put off, so the map sees a start and an end as it would for a real load. The
    // context may be released in between, which empties the service, hence the second check
    // inside.
    Rx::Invoke(this, 0, [this] {
        if (_locationController) _locationController->OnLoadingFinished(*this);
    });
}

void MapSpawner::InitializeByContext(IContext& context) {
    SpawnerBase::InitializeByContext(context);
    const auto debug = context.TryResolve<ILocationDebugConfiguration>();
    if (debug && debug->ShowPathLinks()) {
        if (const auto instantiator = context.TryResolve<ISpawnerPathInstantiator>())
            instantiator->InstantiateMapLinks(*DTO);
    }
}

std::shared_ptr<IWayPointGraph> MapSpawner::ProvideGraph() {
    if (!DTO->Path) throw std::invalid_argument(fmt::format("The walkers of {} have no path", DTO->Uid));
    return Context->Resolve<IWayPointGraphBuilder>().Build(*DTO->Path);
}

void MapSpawnPool::InitializeByContext(IContext& context) {
    // The services come before the base's own set-up, so that whatever it starts, such as filling
    // the pool, finds them in place.
    context.Inject(_locationController, _container);
    SpawnPoolBase::InitializeByContext(context);
}

bool MapSpawnPool::CheckAnchorExist() {
    if (!_container) return false;
    // A missing Decorations layer is reported by an exception, which here only means that there is
    // nowhere to put figures yet.
    try {
        return _container->GetItemsContainer(MapLayer::Decorations).IsAlive();
    } catch (const std::out_of_range&) {
        return false;
    }
}

// Picks a kind by weight, copies its template while hidden, and wraps the copy's rig in a new
// figure. It throws when the kind is unknown, its template is not in the cache, or the copy has no
// rig.
SpawnPtr MapSpawnPool::CreateSpawn() {
    const auto entry = GetRandomItemByWeight(DTO->Spawns, &PBConfig::ItemWithWeight::Weight);
    const auto config = Config->Get<PBConfig::SpawnConfig>().Find(entry.Uid);
    if (!config) throw std::invalid_argument(fmt::format("No kind of walker {} for {}", entry.Uid, DTO->Uid));
    const auto cached = AssetsCached.find(config->Prefab);
    if (cached == AssetsCached.end())
        throw std::logic_error(fmt::format("The walker {} is asked for before its template has loaded", entry.Uid));
    const Template& prefab = *cached->second.Get();
    Node& copy = prefab.InstantiateInactive();
    copy.GetOrAdd<VisibilityController>().SetLocationController(_locationController.Get());
    Rig* rig = copy.Get<Rig>();
    if (!rig) {
        // The copy is already made at this point, so it is destroyed before the throw rather than
        // left behind.
        copy.Destroy();
        throw std::runtime_error("Asset " + cached->first + " does not have skeleton graphic in its root object");
    }
    // This has to precede the making of the figure: SpawnBase's constructor records the scale it
    // finds and returns to it at every turn. A template scale of 2 on a map of scale 0.5 is thus
    // kept as 1.
    copy.SetScale(copy.Scale() * _locationController->Scale());
    auto wrapper = std::make_shared<SkeletonGraphicWrapper>(*rig);
    auto spawn =
        Context->ResolveNew<ISpawn, std::shared_ptr<ISkeletonWrapper>, std::shared_ptr<const PBConfig::SpawnConfig>>(
            wrapper, config);
    const auto item = Context->ResolveNew<ILocationItem, Node*>(&copy);
    _container->AddItem(item->Transform(), MapLayer::Decorations, 0);
    return spawn;
}

// Mixes the bits of the four coordinates in order, in unsigned arithmetic so that overflow wraps.
// Negative zero counts as zero, since the two compare equal but differ in bits. From (0, 0) to (0,
// 1) the first three steps leave 0 and the last gives 1065353216, the bits of 1.0f.
std::int32_t SpawnerPathInstantiator::PairHash(const PBConfig::Point& p1, const PBConfig::Point& p2) {
    const auto hash = [](float value) { return std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value); };
    std::uint32_t h = hash(p1.X);
    for (const float value : {p1.Y, p2.X, p2.Y}) h = (h * 397) ^ hash(value);
    return std::bit_cast<std::int32_t>(h);
}

std::shared_ptr<const Template> SpawnerPathInstantiator::SpawnFromAssetDatabase(std::string_view) { return nullptr; }

// Returns null when there is no template or context, and callers leave such lines out of their
// lists.
Ref<Node> SpawnerPathInstantiator::DrawLine(std::string_view templateName, Vec2 from, Vec2 to) {
    const auto prefab = SpawnFromAssetDatabase(templateName);
    if (!prefab || !_context) return nullptr;
    const float scale = _context->Resolve<LocationController>().Scale();
    Node& line = prefab->Instantiate();
    _context->Resolve<LocationItemsContainer>().AddItem(line, MapLayer::Decorations, 2);
    line.SetPosition(from);
    line.SetSize({glm::distance(from, to), line.Size().y / scale});
    // With the pivot in the middle of the left edge, the line begins at `from` and turns about it.
    // From (0, 0) to (3, 4) it is 5 long and turned by about 53 degrees.
    line.SetPivot({0, 0.5f});
    line.SetRotation(glm::degrees(std::atan2(to.y - from.y, to.x - from.x)));
    return &line;
}

std::vector<Ref<Node>> SpawnerPathInstantiator::InstantiateMapLinks(const PBConfig::SpawnDecorationConfig& record) {
    // Keys last for one call only, so drawing the same record again is not taken for a repeat.
    _pointsSet.clear();
    std::vector<Ref<Node>> lines;
    if (!record.Path || !_context) return lines;
    const float scale = _context->Resolve<LocationController>().Scale();
    const auto& points = record.Path->Points;
    for (const auto& vertex : record.Path->Vertices) {
        const auto owner = points.find(vertex.Owner);
        if (owner == points.end()) continue;
        for (const int id : vertex.Neigbours) {
            const auto other = points.find(id);
            // The point is looked up before the key is inserted, so an unknown neighbour leaves no
            // key behind.
            if (other == points.end() || !_pointsSet.insert(PairHash(owner->second, other->second)).second) continue;
            const Vec2 p1(owner->second.X, owner->second.Y), p2(other->second.X, other->second.Y);
            if (auto line = DrawLine(MAP_LINK_GRAPH, p1 * scale, p2 * scale)) lines.push_back(line);
        }
    }
    return lines;
}

std::vector<Ref<Node>> SpawnerPathInstantiator::InstantiateMapLinks(const PathFinding::Path<GraphWayPoint>& path) {
    std::vector<Ref<Node>> lines;
    // Walking moves the path's current point, so a copy is walked and the caller's route stays
    // where it was. For points A, B, C the lines are A to B and B to C.
    PathFinding::Path<GraphWayPoint> walk = path;
    for (const GraphWayPoint* from = walk.Current(); from && walk.Next(); from = walk.Current()) {
        if (auto line = DrawLine(MAP_LINK_PATH, from->Position(), walk.Current()->Position())) lines.push_back(line);
    }
    return lines;
}

std::vector<Ref<Node>> SpawnerPathInstantiator::InstantiateCityLinks(
    const std::vector<std::shared_ptr<IWayPointGraph>>& graphs, int& index) {
    std::vector<Ref<Node>> created;
    const auto textPrefab = SpawnFromAssetDatabase(CITY_TEXT);
    const auto linkPrefab = SpawnFromAssetDatabase(CITY_LINK);
    for (const auto& graph : graphs) {
        // The number is taken before any skip, so it follows the graph's place in the list. From
        // index 5, three graphs with an empty second one are labelled 5 and 7, and index ends at
        // 8.
        const int number = index++;
        const auto& points = graph ? graph->WayPoints() : std::vector<GraphWayPointPtr>{};
        if (points.empty() || !textPrefab) continue;
        // The map's plane is the world's: a point's map position is where it stands.
        const Vec2 first = points.front()->Position();
        Node& text = textPrefab->Instantiate();
        text.SetPosition(first);
        text.name = fmt::format("{0} ({1}, {2})", number, first.x, first.y);
        if (auto* label = text.Get<Text>()) label->SetText(std::to_string(number));
        created.push_back(&text);
        if (!linkPrefab) continue;
        const bool closed = WayPointGraphExtensions::IsClosed(*graph);
        // A closed graph has one more link, from its last point back to its first, which the
        // modulo below provides. Four points give 4 links when closed and 3 when open.
        const size_t links = closed ? points.size() : points.size() - 1;
        for (size_t i = 0; i < links; ++i) {
            Node& link = linkPrefab->Instantiate();
            link.SetParent(&text);
            // Undoes the offset of the parent text, which stands at the first point; the line's
            // own points are given in world space.
            link.SetPosition(-first);
            if (auto* line = link.Get<LineRenderer>()) {
                line->worldSpace = true;
                line->width *= 0.5f;
                line->points = {Vec3(points[i]->Position(), 0), Vec3(points[(i + 1) % points.size()]->Position(), 0)};
            }
            created.push_back(&link);
        }
    }
    return created;
}

const std::vector<Ref<Node>>& SpawnerPathInstantiator::InstantiateMapLinks(const WayPointPath& path,
                                                                           bool removePrevius) {
    if (removePrevius) {
        // The member is emptied before the old lines are destroyed, and lines already gone are
        // skipped. Without removal, new lines join the earlier ones, and the returned reference
        // shows them all.
        for (const auto& line : std::exchange(_pathLinks, {})) {
            if (line) line->Destroy();
        }
    }
    const auto& points = path.Points();
    for (size_t i = 1; i < points.size(); ++i) {
        if (auto line = DrawLine(MAP_LINK_PATH, points[i - 1]->Position(), points[i]->Position()))
            _pathLinks.push_back(line);
    }
    return _pathLinks;
}

}  // namespace QFN
