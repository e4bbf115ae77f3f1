#pragma once

#include <climits>
#include <cstdint>
#include <vector>

namespace QFN::PathFinding {

template <class T>
struct PathVertex {
    T* Value = nullptr;
    /// Of the step to the next vertex; 0 on the last.
    std::int64_t Cost = 0;
};

/// A found route, origin first, with a cursor for walking it. The graph owns the vertices.
template <class T>
class Path {
public:
    /// The answer of a failed search.
    Path() = default;
    explicit Path(std::vector<PathVertex<T>> vertices) : _vertices(std::move(vertices)) {
        for (const auto& vertex : _vertices) _totalCost += vertex.Cost;
    }
    Path(const std::vector<T*>& values, int cost) : _totalCost(cost * std::ssize(values)) {
        for (T* value : values) _vertices.push_back({value, cost});
    }

    /// There is a route and the cursor has not run off its end.
    [[nodiscard]] bool Useful() const { return _counter < _vertices.size(); }
    [[nodiscard]] std::int64_t TotalCost() const { return _totalCost; }
    /// The number of steps.
    [[nodiscard]] int Count() const { return _vertices.empty() ? 0 : static_cast<int>(_vertices.size()) - 1; }

    [[nodiscard]] T* Current() const { return Useful() ? _vertices[_counter].Value : nullptr; }
    /// Of the step that led to the current vertex.
    [[nodiscard]] std::int64_t CurrentCost() const {
        if (!Useful()) return INT_MAX;
        return _counter == 0 ? 0 : _vertices[_counter - 1].Cost;
    }

    [[nodiscard]] std::vector<T*> Vertices() const {
        std::vector<T*> values;
        for (const auto& vertex : _vertices) values.push_back(vertex.Value);
        return values;
    }

    bool Next() {
        if (Useful()) ++_counter;
        return Useful();
    }
    void Break() { _vertices.clear(); }

private:
    std::vector<PathVertex<T>> _vertices;
    std::size_t _counter = 0;
    std::int64_t _totalCost = 0;
};

}  // namespace QFN::PathFinding
