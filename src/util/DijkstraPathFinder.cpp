#include "util/DijkstraPathFinder.h"

#include "util/EnumerableExtensions.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace QFN::PathFinding {
namespace {

constexpr auto Undefined = std::numeric_limits<std::int64_t>::max();

/// The vertices that a search has met, in that order, and the queue of those not yet settled.
class RelaxList {
public:
    struct Item {
        IVertex* Value = nullptr;
        std::int64_t Cost = Undefined;
        int Predecessor = -1;
        bool Settled = false;
    };

    std::vector<Item> Items;

    /// The place of the vertex in Items.
    int Push(IVertex* vertex) {
        const auto [entry, isNew] = _places.try_emplace(vertex, static_cast<int>(Items.size()));
        if (isNew) Items.push_back({vertex});
        return entry->second;
    }

    void Relax(int place, std::int64_t cost, int predecessor) {
        Item& item = Items[place];
        if (cost >= item.Cost) return;
        _queue.erase({item.Cost, place});
        _queue.emplace(cost, place);
        item.Cost = cost;
        item.Predecessor = predecessor;
    }

    [[nodiscard]] bool IsEmpty() const { return _queue.empty(); }

    int Pop() {
        const int place = _queue.extract(_queue.begin()).value().second;
        Items[place].Settled = true;
        return place;
    }

    /// The cheapest of the items that pass the test.
    [[nodiscard]] std::vector<const Item*> FindAll(const auto& condition) const {
        std::vector<const Item*> cheapest;
        for (const Item& item : Items) {
            if (!condition(*item.Value)) continue;
            if (!cheapest.empty() && item.Cost < cheapest.front()->Cost) cheapest.clear();
            if (cheapest.empty() || item.Cost == cheapest.front()->Cost) cheapest.push_back(&item);
        }
        return cheapest;
    }

private:
    std::unordered_map<IVertex*, int> _places;
    std::set<std::pair<std::int64_t, int>> _queue;
};

}  // namespace

PathFinderBase::PathFinderBase(PathPriorities priorities, IMovementCostCalculator<IVertex> movementCostCalculator)
    : _priorities(priorities), _movementCostCalculator(std::move(movementCostCalculator)) {}

bool PathFinderBase::CheckPriority(const IVertex& vertex, const IVertex& neighbor, bool forced) const {
    const int rise = neighbor.Priority() - vertex.Priority();
    if (rise > 0) return rise <= _priorities.MinPriority;
    return rise == 0 || forced || -rise <= _priorities.MaxPriority;
}

bool PathFinderBase::CanStep(const Query& query, const IVertex& from, const IVertex& to) const {
    return CheckPriority(from, to, query.Forced) &&
           (!query.CheckPassibility || query.CheckPassibility(from, to) == PassibilityType::Ok);
}

PathFinderBase::Route PathFinderBase::FindPath(const Query& query) const {
    if (!_graph) throw std::logic_error("Set the graph first!");
    if (query.Destination && query.Origin->IsNeighbor(*query.Destination) &&
        CanStep(query, *query.Origin, *query.Destination))
        return FindTrivialPath(*query.Origin, *query.Destination);
    return FindOriginalPath(query);
}

PathFinderBase::Route PathFinderBase::FindTrivialPath(IVertex& origin, IVertex& destination) const {
    return {{&origin, _movementCostCalculator(origin, destination)}, {&destination, 0}};
}

PathFinderBase::Route PathFinderBase::FindOriginalPath(const Query& query) const {
    // A step that the priorities or the caller refuse is never taken, rather than taken at a prohibitive cost and
    // refused when the path is built: so a target drawn by condition is always one that the walk can reach.
    RelaxList list;
    list.Relax(list.Push(query.Origin), 0, -1);
    for (int step = 0; step < _graph->Size() && !list.IsEmpty(); ++step) {
        const int place = list.Pop();
        const RelaxList::Item from = list.Items[place];
        for (IVertex* neighbor : from.Value->Neighbors()) {
            if (!CanStep(query, *from.Value, *neighbor)) continue;
            const int next = list.Push(neighbor);
            if (!list.Items[next].Settled)
                list.Relax(next, from.Cost + _movementCostCalculator(*from.Value, *neighbor), place);
        }
    }

    const auto targets = list.FindAll([&](const IVertex& vertex) {
        return query.Destination ? &vertex == query.Destination : query.IsTarget(vertex);
    });
    if (targets.empty()) return {};
    const auto* item = query.Destination ? targets.front() : GetRandomItem(targets);
    Route route{{item->Value, 0}};
    while (item->Predecessor >= 0) {
        const auto& before = list.Items[item->Predecessor];
        route.push_back({before.Value, item->Cost - before.Cost});
        item = &before;
    }
    std::ranges::reverse(route);
    return route;
}

}  // namespace QFN::PathFinding
