/*
 * Keeps the points of a walkers' graph with their links and tag index, and the route that a walker
 * follows over them. A route is made from a search result or from a ready list of points, then
 * advanced with Next while Current tells where to head, until it runs out and stops being useful.
 * Routes share ownership of their points, whereas links between neighbours are raw pointers and
 * keep nothing alive.
 */
#include "world/walkers/WayPoints.h"

#include <stdexcept>

#include "base/Random.h"

namespace QFN {
namespace {

float Distance(const WayPointPtr& a, const WayPointPtr& b) { return glm::distance(a->Position(), b->Position()); }

// Lets methods that return references answer "nothing found" without a dangling reference.
const WayPointPtr NoPoint;
const std::vector<GraphWayPointPtr> NoPoints;

}  // namespace

// The threshold avoids dividing by zero when two points coincide; an offset built on the result
// then vanishes.
Vec2 NormalizedOrZero(Vec2 vector) {
    const float length = glm::length(vector);
    return length <= 0.00001f ? Vec2(0) : vector / length;
}

bool GraphWayPoint::IsNeighbor(const IVertex& vertex) const { return std::ranges::count(_neighbors, &vertex) > 0; }

// Skips points already linked, and leaves the other side's links untouched.
void GraphWayPoint::AddNeighbors(std::span<GraphWayPoint* const> points) {
    for (GraphWayPoint* point : points) {
        if (!IsNeighbor(*point)) _neighbors.push_back(point);
    }
}

bool GraphWayPoint::HasTag(std::string_view tag) const { return Tags && std::ranges::count(*Tags, tag) > 0; }

WayPointGraph::WayPointGraph(std::vector<GraphWayPointPtr> points, float intermediateStep)
    : _wayPoints(std::move(points)), _intermediateStep(intermediateStep) {
    for (const auto& point : _wayPoints) {
        if (!point->Tags) continue;
        for (const std::string& tag : *point->Tags) _tagIndex[tag];
    }
    // Each list keeps the order of the graph's points. Points without tags appear in none.
    for (const auto& point : _wayPoints) {
        if (!point->Tags) continue;
        for (const std::string& tag : *point->Tags) _tagIndex[tag].push_back(point);
    }
}

// An unknown tag gives an empty list, so callers can loop over the result unchecked. The reference
// leads into the index and must not be used after Clear.
const std::vector<GraphWayPointPtr>& WayPointGraph::GetWayPointsByTag(const std::string& tag) const {
    const auto found = _tagIndex.find(tag);
    return found == _tagIndex.end() ? NoPoints : found->second;
}

void WayPointGraph::Clear() {
    _wayPoints.clear();
    _tagIndex.clear();
}

// Needs three points, since two linked points only lead back and forth. The link is looked for
// from the last point to the first.
bool WayPointGraphExtensions::IsClosed(const IWayPointGraph& graph) {
    const auto& points = graph.WayPoints();
    return points.size() >= 3 && points.back()->IsNeighbor(*points.front());
}

// The fraction is cut off: a distance of 10.9 costs 10, and points less than one unit apart cost
// 0.
std::int64_t WayPointCostCalculator::Calculate(const GraphWayPoint& v1, const GraphWayPoint& v2) {
    return static_cast<std::int64_t>(glm::distance(v1.Position(), v2.Position()));
}

WayPointPath::WayPointPath(const PathFinding::Path<GraphWayPoint>& found, Vec2 currentPosition, float intermediateStep,
                           WayPointPtr lastPoint)
    : _totalCost(found.TotalCost()), _useful(found.Useful()), _intermediateStep(intermediateStep) {
    // A failed search leaves the route without points, and Current then gives null.
    if (!_useful) return;
    const std::vector<GraphWayPoint*> vertices = found.Vertices();
    const Vec2 toFirst = vertices.front()->Position() - currentPosition;
    // The squared distance is compared, so the walker's own position is added only when it is more
    // than one unit from the first vertex. From (0,0) to (3,4) it is 25, and the position goes in.
    if (glm::dot(toFirst, toFirst) > 1) _points.push_back(std::make_shared<AdditionalWayPoint>(currentPosition));
    for (GraphWayPoint* vertex : vertices) _points.push_back(vertex->shared_from_this());
    if (!lastPoint) return;
    // Adds the closing leg to the cost, and must read the point before it is moved away below.
    _totalCost += static_cast<std::int64_t>(glm::distance(lastPoint->Position(), vertices.back()->Position()));
    _points.push_back(std::move(lastPoint));
}

WayPointPath::WayPointPath(std::vector<WayPointPtr> points, WayPointPtr startPoint, float intermediateStep)
    : _useful(true), _intermediateStep(intermediateStep) {
    _points.push_back(std::move(startPoint));
    _points.insert(_points.end(), points.begin(), points.end());
    // Lengths are summed as floats and cut to a whole number once, at the end.
    float length = 0;
    for (size_t i = 1; i < _points.size(); ++i) length += Distance(_points[i - 1], _points[i]);
    _totalCost = static_cast<std::int64_t>(length);
}

const WayPointPtr& WayPointPath::Current() const {
    return _useful && _counter < _points.size() ? _points[_counter] : NoPoint;
}

bool WayPointPath::Next() {
    if (!_useful) return false;
    _previus = Current();
    ++_counter;
    _useful = _counter < _points.size();
    // An added point is not a stop of its own here, so one such point is stepped over: from A in
    // A, added, B the route goes straight to B.
    if (_useful && !_points[_counter]->IsGraphPoint()) {
        ++_counter;
        _useful = _counter < _points.size();
    }
    return _useful;
}

// Picks a random segment and a spot on it, and returns a new route from that spot through the
// remaining points. Earlier points are dropped, and the progress made on this route plays no part.
WayPointPath WayPointPath::GetRandomPart() const {
    if (_points.size() < 2) return *this;
    const int segment = Random::Range(0, static_cast<int>(_points.size()) - 1);
    const Vec2 from = _points[segment]->Position(), to = _points[segment + 1]->Position();
    const float length = glm::distance(from, to);
    // A step that was never set gives no spacing: the walker appears at the segment's start or middle.
    const int steps = _intermediateStep > 0 ? static_cast<int>(std::floor(length / _intermediateStep)) : 0;
    const int spot = steps != 0 ? Random::Range(0, steps) : Random::Range(0, 2);
    // Stretches the spacing so that whole steps fill the segment: a length of 250 with a step of
    // 100 gives 2 steps of 125.
    const float spacing = steps != 0 ? length / steps : length / 2;
    auto start = std::make_shared<AdditionalWayPoint>(from + NormalizedOrZero(to - from) * (spacing * spot));
    return {std::vector(_points.begin() + segment + 1, _points.end()), std::move(start), _intermediateStep};
}

WayPointPtr WayPointPath::GetPointByDistance(float targetDistance, Vec2& position) const {
    const size_t count = _points.size();
    float sum = 0;
    for (size_t i = 0;;) {
        if (i >= count) throw std::runtime_error("Can't find point by distance!!!");
        size_t start = i, end = i + 1;
        const bool closing = i == count - 1;
        // The last point is joined back to the first, so the route is measured as a ring.
        if (closing) end = i = 0;
        sum += Distance(_points[start], _points[end]);
        // A ring whose points all coincide would never reach the target.
        if (closing && count > 1 && sum <= 0 && targetDistance >= 0)
            throw std::runtime_error("Can't find point by distance!!!");
        // The overshoot is measured back from the leg's end. On a square with sides of 10, a
        // target of 15 stops at a sum of 20, and the position lies 5 before the third point, which
        // is returned. A target exactly on a point yields the point after it.
        if (sum > targetDistance) {
            const Vec2 endPosition = _points[end]->Position();
            position =
                endPosition + NormalizedOrZero(_points[start]->Position() - endPosition) * (sum - targetDistance);
            return _points[end];
        }
        ++i;
    }
}

// The index must lie between 0 and the number of points. Cost and progress stay as they were, so
// inserting at or before the current place changes what Current returns.
void WayPointPath::InsertPoint(int index, Vec2 position) {
    _points.insert(_points.begin() + index, std::make_shared<AdditionalWayPoint>(position));
}

}  // namespace QFN
