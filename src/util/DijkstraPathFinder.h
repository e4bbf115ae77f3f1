#pragma once

#include "util/Path.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace QFN::PathFinding {

class IVertex {
public:
    virtual ~IVertex() = default;
    [[nodiscard]] virtual int Priority() const = 0;
    [[nodiscard]] virtual std::span<IVertex* const> Neighbors() const = 0;
    [[nodiscard]] virtual bool IsNeighbor(const IVertex& vertex) const = 0;
};

class IGraph {
public:
    virtual ~IGraph() = default;
    /// The number of vertices; a search settles no more than that.
    [[nodiscard]] virtual int Size() const = 0;
};

/// Both kinds of obstacle refuse a step.
enum class PassibilityType : std::uint8_t { Ok, AbsoluteObstacle, RelativeObstacle };

/// The cost of a step between two neighbours.
template <class T>
using IMovementCostCalculator = std::function<std::int64_t(const T& from, const T& to)>;

/// How far one step may rise and drop in priority.
struct PathPriorities {
    int MinPriority = 0;
    int MaxPriority = 0;
};

/// The shortest-path search itself, over untyped vertices. Use DijkstraPathFinder.
class PathFinderBase {
public:
    /// The graph must outlive the searches.
    void SetGraph(const IGraph& graph) { _graph = &graph; }

protected:
    struct Query {
        IVertex* Origin = nullptr;
        /// Null when searching by IsTarget.
        IVertex* Destination = nullptr;
        /// Lets a step drop in priority by any amount.
        bool Forced = false;
        std::function<PassibilityType(const IVertex&, const IVertex&)> CheckPassibility;
        std::function<bool(const IVertex&)> IsTarget;
    };
    using Route = std::vector<PathVertex<IVertex>>;

    PathFinderBase(PathPriorities priorities, IMovementCostCalculator<IVertex> movementCostCalculator);
    [[nodiscard]] Route FindPath(const Query& query) const;

private:
    [[nodiscard]] bool CheckPriority(const IVertex& vertex, const IVertex& neighbor, bool forced) const;
    [[nodiscard]] bool CanStep(const Query& query, const IVertex& from, const IVertex& to) const;
    [[nodiscard]] Route FindTrivialPath(IVertex& origin, IVertex& destination) const;
    [[nodiscard]] Route FindOriginalPath(const Query& query) const;

    const IGraph* _graph = nullptr;
    PathPriorities _priorities;
    IMovementCostCalculator<IVertex> _movementCostCalculator;
};

/// Finds cheapest routes over a graph whose vertices are all of type T. Owned by whoever walks the graph.
template <std::derived_from<IVertex> T>
class DijkstraPathFinder : public PathFinderBase {
public:
    using Passibility = std::function<PassibilityType(const T& from, const T& to)>;

    explicit DijkstraPathFinder(IMovementCostCalculator<T> cost, PathPriorities priorities = {})
        : PathFinderBase(priorities, Untyped(std::move(cost))) {}

    /// A passable direct link is taken even when a detour is cheaper.
    [[nodiscard]] Path<T> FindPathToDestination(T& origin, T& destination, bool forced = false,
                                                Passibility checkPassibiliy = {}) const {
        return Typed(FindPath({&origin, &destination, forced, Untyped(std::move(checkPassibiliy)), {}}));
    }

    /// To the nearest vertex that passes `isTarget`; among equally near ones, to a random one.
    [[nodiscard]] Path<T> FindPathWithCondition(T& origin, const std::function<bool(const T&)>& isTarget,
                                                bool forced = false, Passibility checkPassibiliy = {}) const {
        const auto test = [&](const IVertex& vertex) { return isTarget(static_cast<const T&>(vertex)); };
        return Typed(FindPath({&origin, nullptr, forced, Untyped(std::move(checkPassibiliy)), test}));
    }

private:
    template <class Result>
    static std::function<Result(const IVertex&, const IVertex&)> Untyped(std::function<Result(const T&, const T&)> f) {
        if (!f) return {};
        return [f = std::move(f)](const IVertex& from, const IVertex& to) {
            return f(static_cast<const T&>(from), static_cast<const T&>(to));
        };
    }

    static Path<T> Typed(const Route& route) {
        std::vector<PathVertex<T>> vertices;
        for (const auto& [value, cost] : route) vertices.push_back({static_cast<T*>(value), cost});
        return Path<T>(std::move(vertices));
    }
};

}  // namespace QFN::PathFinding
