#pragma once

#include <vector>

#include "base/Math.h"

// Conversions between vectors and the configs' points, and tests between rectangles.
namespace QFN {

inline namespace VectorExtensions {

/// From a record's point, a table's view of one, or either behind a pointer or optional; a missing one is zero.
template <class Point>
Vec2 ToVector2(const Point& point, float kx = 1, float ky = 1) {
    if constexpr (requires { *point; })
        return point ? ToVector2(*point, kx, ky) : Vec2{};
    else if constexpr (requires { point.X(); })
        return {point.X() * kx, point.Y() * ky};
    else
        return {point.X * kx, point.Y * ky};
}

Vec3 ToVector3(const auto& point) { return {ToVector2(point), 0}; }

template <class Point>
Point ToPoint(Vec2 vector) {
    Point point;
    point.X = vector.x;
    point.Y = vector.y;
    return point;
}

inline Vec2 ToXY(Vec3 v) { return {v.x, v.y}; }
inline Vec2 FromXZ(Vec3 v) { return {v.x, v.z}; }
inline Vec3 ToXZ(Vec2 v) { return {v.x, 0, v.y}; }
inline Vec3 ToZ0(Vec3 v) { return {v.x, v.y, 0}; }

/// `count` evenly spaced points from `y` to `x`, both included; `y` alone for a count of 1.
std::vector<Vec2> GetIntermidiatePoints(Vec2 x, Vec2 y, int count);

}  // namespace VectorExtensions

namespace RectExtension {

/// Touching counts.
[[nodiscard]] bool Intersect(const Rect& a, const Rect& b);

struct Containment {
    bool Inside = false;
    /// The room left on the nearer side of each axis, negative when there is none, mirrored for the lower side.
    Vec2 Overstepping{};
    /// What would move the inner rectangle back inside.
    Vec2 Correction{};
};

[[nodiscard]] Containment Contains(const Rect& outer, const Rect& inner);

}  // namespace RectExtension

struct VectorPair {
    Vec2 Anchor{};
    Vec2 Position{};
};

}  // namespace QFN
