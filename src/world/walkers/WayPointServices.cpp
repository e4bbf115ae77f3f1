/*
 * Turns configured data or a bare list of positions into way-point graphs, and searches those
 * graphs for walkers' routes. Both ways of building create the points first and link them in a
 * second pass, because a link needs its neighbour to exist already. Links and lookups use raw
 * pointers, while the shared pointers handed to the graph keep the points alive. A search sets the
 * graph on the common path finder, settles the start point, and wraps what it finds in a route
 * that also knows the walker's position and the graph's step.
 */
#include "world/walkers/WayPointServices.h"

#include <stdexcept>

#include "base/Random.h"
#include "world/map/location/LocationController.h"

namespace QFN {
namespace {

/// The walker's point on the graph: the one given, or the nearest to where it stands when it has none.
GraphWayPoint& GraphPoint(const IWayPointGraph& graph, const WayPointPtr& point, Vec2 currentPosition) {
    // A null pointer and a point of another class both fail the cast and fall through to the
    // nearest point.
    if (auto* onGraph = dynamic_cast<GraphWayPoint*>(point.get())) return *onGraph;
    if (graph.WayPoints().empty()) throw std::invalid_argument("The walkers' graph has no points");
    // The minimum comes back as a copied shared pointer. The reference stays valid because the
    // graph holds the same point.
    return *std::ranges::min(graph.WayPoints(), {}, [&](const GraphWayPointPtr& candidate) {
        return glm::distance(candidate->Position(), currentPosition);
    });
}

// Positions are compared exactly, which works because points and lookups take their values from
// the same list. Gives null when nothing matches.
GraphWayPointPtr PointAt(const std::vector<GraphWayPointPtr>& points, Vec2 position) {
    for (const auto& point : points) {
        if (point->Position() == position) return point;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<IWayPointGraph> WayPointGraphBuilder::Build(const PBConfig::WalkerPathData& pathData) {
    // The scale comes from the context, so this overload works only between InitializeByContext
    // and ReleaseByContext.
    if (!_context) throw std::logic_error("The way-point graph builder is used outside its map");
    return Build(pathData, _context->Resolve<ILocationController>().Scale());
}

std::shared_ptr<IWayPointGraph> WayPointGraphBuilder::Build(const PBConfig::WalkerPathData& pathData, float scale) {
    std::vector<GraphWayPointPtr> points;
    // These pointers lead to the points themselves, so they survive the growth of the vector
    // above.
    OrderedMap<int, GraphWayPoint*> byId;
    for (const auto& [id, point] : pathData.Points) {
        // A point takes its tags from the first vertex that names it as owner.
        const auto vertex = std::ranges::find(pathData.Vertices, id, &PBConfig::PathVertexData::Owner);
        if (vertex == pathData.Vertices.end())
            throw std::invalid_argument(fmt::format("Way point {} has no vertex of its own", id));
        points.push_back(std::make_shared<GraphWayPoint>(
            Vec2(point.X, point.Y) * scale, std::make_shared<const std::vector<std::string>>(vertex->Tags)));
        byId[id] = points.back().get();
    }
    // Links go one way: a vertex adds neighbours to its owner alone, so a two-way link must be
    // listed at both ends. An unknown neighbour throws, but a vertex whose owner is no point is
    // passed over once its neighbours are checked.
    for (const auto& vertex : pathData.Vertices) {
        std::vector<GraphWayPoint*> neighbours;
        for (const int id : vertex.Neigbours) {
            const auto found = byId.find(id);
            if (found == byId.end())
                throw std::invalid_argument(
                    fmt::format("Way point {} links to {}, which is no point", vertex.Owner, id));
            neighbours.push_back(found->second);
        }
        if (const auto owner = byId.find(vertex.Owner); owner != byId.end()) owner->second->AddNeighbors(neighbours);
    }
    return std::make_shared<WayPointGraph>(std::move(points), pathData.IntermediateStep);
}

std::shared_ptr<IWayPointGraph> WayPointGraphBuilder::Build(std::vector<Vec2>& entries, float size) {
    if (entries.size() < 2) throw std::invalid_argument("A walkers' path needs two points at least");
    std::vector<GraphWayPointPtr> points;
    if (entries.front() != entries.back()) {
        // These are references into the caller's list, so the moved ends are what the loops below
        // read. With (0,0), (10,0) and a size of 4, the ends become (-2,0) and (12,0).
        Vec2& first = entries.front();
        Vec2& last = entries.back();
        first += NormalizedOrZero(first - entries[1]) * size * 0.5f;
        last += NormalizedOrZero(last - entries[entries.size() - 2]) * size * 0.5f;
        for (const Vec2 entry : entries) {
            // Tags and links are both found by position, so two equal entries could not be told
            // apart.
            if (PointAt(points, entry)) throw std::invalid_argument("Two points of an open walkers' path coincide");
            const Tags& tags = entry == first ? SpawnTags : entry == last ? DespawnTags : EmptyTags;
            points.push_back(std::make_shared<GraphWayPoint>(entry, tags));
        }
    } else {
        // The closing entry equals the first and adds no second point. A position passed twice
        // likewise shares one point.
        for (const Vec2 entry : entries) {
            if (!PointAt(points, entry)) points.push_back(std::make_shared<GraphWayPoint>(entry, CityWanderingTags));
        }
    }
    // For a loop A, B, C, A the first entry links A to B and the last links A to C, which closes
    // the ring. Repeated links are dropped by AddNeighbors.
    for (size_t i = 0; i < entries.size(); ++i) {
        GraphWayPoint& point = *PointAt(points, entries[i]);
        std::vector<GraphWayPoint*> neighbours;
        if (i > 0) neighbours.push_back(PointAt(points, entries[i - 1]).get());
        if (i + 1 < entries.size()) neighbours.push_back(PointAt(points, entries[i + 1]).get());
        point.AddNeighbors(neighbours);
    }
    return std::make_shared<WayPointGraph>(std::move(points), 100);
}

WayPointPathFinder::WayPointPathFinder()
    : _pathFinder([](const GraphWayPoint& from, const GraphWayPoint& to) {
          return WayPointCostCalculator::Calculate(from, to);
      }) {}

WayPointPath WayPointPathFinder::FindPathToRandomFinish(const IWayPointGraph& graph, Vec2 currentPosition,
                                                        const WayPointPtr& nearestWayPoint) {
    _pathFinder.SetGraph(graph);
    GraphWayPoint& start = GraphPoint(graph, nearestWayPoint, currentPosition);
    // The start is left out so that the walker gets somewhere to go. A graph without any finish
    // also ends up with the start as destination instead of throwing.
    std::vector<GraphWayPoint*> candidates;
    for (const auto& finish : graph.GetWayPointsByTag("DESPAWN")) {
        if (finish.get() != &start) candidates.push_back(finish.get());
    }
    // A walker that stands on the only finish leaves from there.
    GraphWayPoint& destination = candidates.empty() ? start : *Random::Pick(candidates);
    return {_pathFinder.FindPathToDestination(start, destination), currentPosition, graph.IntermediateStep()};
}

WayPointPath WayPointPathFinder::FindPathToNearestFinish(const IWayPointGraph& graph, Vec2 currentPosition,
                                                         const WayPointPtr& nextWayPoint) {
    // Inherits the exception thrown when no finish can be reached.
    return FindPathToTag(graph, currentPosition, nextWayPoint, "DESPAWN");
}

WayPointPath WayPointPathFinder::FindPathToTag(const IWayPointGraph& graph, Vec2 currentPosition,
                                               const WayPointPtr& nearestWayPoint, const std::string& tag) {
    _pathFinder.SetGraph(graph);
    GraphWayPoint& start = GraphPoint(graph, nearestWayPoint, currentPosition);
    std::optional<PathFinding::Path<GraphWayPoint>> best;
    // Runs one search per tagged point and keeps the cheapest useful result. The comparison is
    // strict, so with costs 30, 20 and 20 the second stays.
    for (const auto& target : graph.GetWayPointsByTag(tag)) {
        auto found = _pathFinder.FindPathToDestination(start, *target);
        if (found.Useful() && (!best || found.TotalCost() < best->TotalCost())) best = std::move(found);
    }
    if (!best) throw std::runtime_error(fmt::format("Can't find available pathes for tag: [{}]", tag));
    return {*best, currentPosition, graph.IntermediateStep()};
}

WayPointPath WayPointPathFinder::FindPathByTag(const IWayPointGraph& graph, Vec2 currentPosition,
                                               const WayPointPtr& nearestWayPoint, const std::string& tag) {
    _pathFinder.SetGraph(graph);
    GraphWayPoint& start = GraphPoint(graph, nearestWayPoint, currentPosition);
    std::vector<GraphWayPoint*> candidates;
    // The start must have exactly two neighbours with the tag, one for each way round. The one
    // picked becomes the last stop before returning: on a ring A, B, C, D from A, picking D walks
    // A, B, C, D, A and picking B walks the reverse.
    for (PathFinding::IVertex* neighbour : start.Neighbors()) {
        auto* point = static_cast<GraphWayPoint*>(neighbour);
        if (point->HasTag(tag)) candidates.push_back(point);
    }
    if (candidates.size() == 1) throw std::runtime_error("Unclosed path didn't implement now");
    if (candidates.size() != 2) throw std::runtime_error(fmt::format("Invalid path by tag: {}", tag));
    return FindLap(graph, currentPosition, start, *Random::Pick(candidates));
}

WayPointPath WayPointPathFinder::FindPathByTagAndDirection(const IWayPointGraph& graph, Vec2 currentPosition,
                                                           const WayPointPtr& nearestWayPoint, const std::string&) {
    _pathFinder.SetGraph(graph);
    GraphWayPoint& start = GraphPoint(graph, nearestWayPoint, currentPosition);
    const auto& points = graph.WayPoints();
    // The predecessor in building order becomes the last stop, so the lap runs forwards. The first
    // point wraps to the end: with four points, index 0 becomes 4 and the last stop is point 3.
    // This relies on neighbouring entries, and the two ends, being linked.
    auto index = std::ranges::find(points, &start, &GraphWayPointPtr::get) - points.begin();
    if (index < 1) index = std::ssize(points);
    return FindLap(graph, currentPosition, start, *points[index - 1]);
}

// Searches from the start to its neighbour the long way, then has the route add the start again to
// close the lap.
WayPointPath WayPointPathFinder::FindLap(const IWayPointGraph& graph, Vec2 currentPosition, GraphWayPoint& start,
                                         GraphWayPoint& last) {
    // The link straight back is closed, so that the route goes round the other way.
    const auto passibility = [&](const GraphWayPoint& from, const GraphWayPoint& to) {
        // Without this obstacle the direct link would be the shortest route, and the lap would
        // shrink to a step there and back.
        return &from == &start && &to == &last ? PathFinding::PassibilityType::AbsoluteObstacle
                                               : PathFinding::PassibilityType::Ok;
    };
    const auto found = _pathFinder.FindPathToDestination(start, last, false, passibility);
    return {found, currentPosition, graph.IntermediateStep(), start.shared_from_this()};
}

}  // namespace QFN
