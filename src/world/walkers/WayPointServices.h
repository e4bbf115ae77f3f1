// Building way-point graphs and finding walkers' routes over them. One builder and one path finder serve a whole city
// map: the map view's context owns both.
#pragma once

#include "config_records/MapRecords.h"
#include "core/context/IContext.h"
#include "world/walkers/WayPoints.h"

namespace QFN {

class IWayPointGraphBuilder {
public:
    virtual ~IWayPointGraphBuilder() = default;
    /// The configured graph, at the map's scale.
    virtual std::shared_ptr<IWayPointGraph> Build(const PBConfig::WalkerPathData& pathData) = 0;
    /// A chain of the points, or a loop when the first equals the last. An open chain's ends are pushed out by half of
    /// `size`, in `points` too.
    virtual std::shared_ptr<IWayPointGraph> Build(std::vector<Vec2>& points, float size) = 0;
};

class WayPointGraphBuilder : public ContextService, public IWayPointGraphBuilder {
public:
    void InitializeByContext(IContext& context) override { _context = &context; }
    void ReleaseByContext(IContext& context) override { _context = nullptr; }

    std::shared_ptr<IWayPointGraph> Build(const PBConfig::WalkerPathData& pathData) override;
    std::shared_ptr<IWayPointGraph> Build(std::vector<Vec2>& points, float size) override;
    /// The configured graph with its positions multiplied by `scale`.
    [[nodiscard]] static std::shared_ptr<IWayPointGraph> Build(const PBConfig::WalkerPathData& pathData, float scale);

    using Tags = std::shared_ptr<const std::vector<std::string>>;
    const Tags CityWanderingTags =
        std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"SPAWN", "CITY_WANDERING"});
    const Tags SpawnTags = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"SPAWN"});
    const Tags DespawnTags = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"DESPAWN"});
    const Tags EmptyTags = std::make_shared<const std::vector<std::string>>();

private:
    Ref<IContext> _context;
};

class IWayPointPathFinder {
public:
    virtual ~IWayPointPathFinder() = default;
    // `nearestWayPoint` is the graph point that the walker stands at or walks from.
    virtual WayPointPath FindPathToRandomFinish(const IWayPointGraph& graph, Vec2 currentPosition,
                                                const WayPointPtr& nearestWayPoint) = 0;
    virtual WayPointPath FindPathToNearestFinish(const IWayPointGraph& graph, Vec2 currentPosition,
                                                 const WayPointPtr& nextWayPoint) = 0;
    virtual WayPointPath FindPathToTag(const IWayPointGraph& graph, Vec2 currentPosition,
                                       const WayPointPtr& nearestWayPoint, const std::string& tag) = 0;
    /// One lap round the loop of tagged points, in a random direction.
    virtual WayPointPath FindPathByTag(const IWayPointGraph& graph, Vec2 currentPosition,
                                       const WayPointPtr& nearestWayPoint, const std::string& tag) = 0;
    /// One lap in the graph's building order.
    virtual WayPointPath FindPathByTagAndDirection(const IWayPointGraph& graph, Vec2 currentPosition,
                                                   const WayPointPtr& nearestWayPoint, const std::string& tag) = 0;
};

class WayPointPathFinder : public ContextService, public IWayPointPathFinder {
public:
    WayPointPathFinder();

    WayPointPath FindPathToRandomFinish(const IWayPointGraph& graph, Vec2 currentPosition,
                                        const WayPointPtr& nearestWayPoint) override;
    WayPointPath FindPathToNearestFinish(const IWayPointGraph& graph, Vec2 currentPosition,
                                         const WayPointPtr& nextWayPoint) override;
    WayPointPath FindPathToTag(const IWayPointGraph& graph, Vec2 currentPosition, const WayPointPtr& nearestWayPoint,
                               const std::string& tag) override;
    WayPointPath FindPathByTag(const IWayPointGraph& graph, Vec2 currentPosition, const WayPointPtr& nearestWayPoint,
                               const std::string& tag) override;
    WayPointPath FindPathByTagAndDirection(const IWayPointGraph& graph, Vec2 currentPosition,
                                           const WayPointPtr& nearestWayPoint, const std::string& tag) override;

private:
    WayPointPath FindLap(const IWayPointGraph& graph, Vec2 currentPosition, GraphWayPoint& start, GraphWayPoint& last);

    PathFinding::DijkstraPathFinder<GraphWayPoint> _pathFinder;
};

}  // namespace QFN
