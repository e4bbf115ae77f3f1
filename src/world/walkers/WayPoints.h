// The graphs of way points that walkers follow on a city's map, and the routes found over them. Positions are in
// content units: map pixels times the map's scale.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/OrderedMap.h"
#include "util/DijkstraPathFinder.h"

namespace QFN {

/// The unit vector along `vector`, or the zero vector when it is too short to have a direction.
[[nodiscard]] Vec2 NormalizedOrZero(Vec2 vector);

/// A place that a walker can walk to.
class IWayPoint {
public:
    virtual ~IWayPoint() = default;
    [[nodiscard]] virtual Vec2 Position() const = 0;
    /// False for the points that a route adds off the graph.
    [[nodiscard]] virtual bool IsGraphPoint() const = 0;
};
using WayPointPtr = std::shared_ptr<IWayPoint>;

/// A point of a graph, with its tags and its one-way links. Owned by its graph.
class GraphWayPoint : public IWayPoint,
                      public PathFinding::IVertex,
                      public std::enable_shared_from_this<GraphWayPoint> {
public:
    GraphWayPoint(Vec2 position, std::shared_ptr<const std::vector<std::string>> tags)
        : _position(position), Tags(std::move(tags)) {}

    [[nodiscard]] Vec2 Position() const override { return _position; }
    void SetPosition(Vec2 position) { _position = position; }
    [[nodiscard]] bool IsGraphPoint() const override { return true; }

    [[nodiscard]] int Priority() const override { return 0; }
    [[nodiscard]] std::span<IVertex* const> Neighbors() const override { return _neighbors; }
    [[nodiscard]] bool IsNeighbor(const IVertex& vertex) const override;
    /// Links this point to each of them; one already linked is skipped.
    void AddNeighbors(std::span<GraphWayPoint* const> points);
    [[nodiscard]] bool HasTag(std::string_view tag) const;

private:
    Vec2 _position;
    /// In the order in which they were linked.
    std::vector<IVertex*> _neighbors;

public:
    /// Null for a point without a list; the list may be shared by many points.
    std::shared_ptr<const std::vector<std::string>> Tags;
};
using GraphWayPointPtr = std::shared_ptr<GraphWayPoint>;

/// A point off the graph: where a walker stands when its route begins, or a spot along a segment.
class AdditionalWayPoint : public IWayPoint {
public:
    explicit AdditionalWayPoint(Vec2 position) : _position(position) {}
    [[nodiscard]] Vec2 Position() const override { return _position; }
    [[nodiscard]] bool IsGraphPoint() const override { return false; }

private:
    const Vec2 _position;
};

/// The graph of one walkers' area.
class IWayPointGraph : public PathFinding::IGraph {
public:
    /// Map units between the spots at which a walker may appear on a segment.
    [[nodiscard]] virtual float IntermediateStep() const = 0;
    /// In building order, which some routes follow.
    [[nodiscard]] virtual const std::vector<GraphWayPointPtr>& WayPoints() const = 0;
    /// An empty list for a tag that no point carries.
    [[nodiscard]] virtual const std::vector<GraphWayPointPtr>& GetWayPointsByTag(const std::string& tag) const = 0;
    virtual void Clear() = 0;
};

class WayPointGraph : public IWayPointGraph {
public:
    WayPointGraph(std::vector<GraphWayPointPtr> points, float intermediateStep);

    [[nodiscard]] int Size() const override { return static_cast<int>(_wayPoints.size()); }
    [[nodiscard]] float IntermediateStep() const override { return _intermediateStep; }
    [[nodiscard]] const std::vector<GraphWayPointPtr>& WayPoints() const override { return _wayPoints; }
    [[nodiscard]] const std::vector<GraphWayPointPtr>& GetWayPointsByTag(const std::string& tag) const override;
    void Clear() override;

private:
    std::vector<GraphWayPointPtr> _wayPoints;
    OrderedMap<std::string, std::vector<GraphWayPointPtr>> _tagIndex;
    float _intermediateStep = 0;
};

namespace WayPointGraphExtensions {
/// A loop: at least three points, and the last links back to the first.
[[nodiscard]] bool IsClosed(const IWayPointGraph& graph);
}  // namespace WayPointGraphExtensions

/// The cost of one link: its length, truncated to whole map units.
struct WayPointCostCalculator {
    [[nodiscard]] static std::int64_t Calculate(const GraphWayPoint& v1, const GraphWayPoint& v2);
};

/// One route that a walker steps through, point by point. Owned by the walk target that asked for it.
class WayPointPath {
public:
    WayPointPath() = default;
    /// A search's answer, from where the walker stands. With `lastPoint`, that point closes the route.
    WayPointPath(const PathFinding::Path<GraphWayPoint>& found, Vec2 currentPosition, float intermediateStep,
                 WayPointPtr lastPoint = nullptr);
    /// `startPoint`, then `points`; the cost is the length.
    WayPointPath(std::vector<WayPointPtr> points, WayPointPtr startPoint, float intermediateStep);

    [[nodiscard]] const WayPointPtr& Current() const;
    [[nodiscard]] const WayPointPtr& Previus() const { return _previus; }
    [[nodiscard]] std::int64_t TotalCost() const { return _totalCost; }
    [[nodiscard]] bool Useful() const { return _useful; }
    [[nodiscard]] const std::vector<WayPointPtr>& Points() const { return _points; }

    /// Moves on to the next point, passing over a point off the graph; false at the end.
    bool Next();
    void Skip() { ++_counter; }
    void Reset() {
        _useful = true;
        _counter = 0;
    }
    void Break() {
        _useful = false;
        _points.clear();
    }
    /// The rest of the route from a spot on one of its segments, drawn at random.
    [[nodiscard]] WayPointPath GetRandomPart() const;
    /// Goes round the points as a ring: the end of the segment where `targetDistance` falls, and the spot itself.
    [[nodiscard]] WayPointPtr GetPointByDistance(float targetDistance, Vec2& position) const;
    void InsertPoint(int index, Vec2 position);

private:
    std::vector<WayPointPtr> _points;
    std::int64_t _totalCost = 0;
    bool _useful = false;
    size_t _counter = 0;
    WayPointPtr _previus;
    float _intermediateStep = 0;
};

}  // namespace QFN
