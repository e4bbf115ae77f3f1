#pragma once

#include <span>

#include "base/Math.h"

namespace QFN {

/// The inside is where dot(Normal, point) + Distance is not negative.
struct Plane {
    Vec3 Normal{};
    float Distance = 0;
};

/// An upright box. Its faces count as part of it.
struct Bounds {
    Vec3 Center{};
    Vec3 Size{};

    [[nodiscard]] Vec3 Min() const { return Center - Size / 2.0f; }
    [[nodiscard]] Vec3 Max() const { return Center + Size / 2.0f; }

    [[nodiscard]] bool Contains(Vec3 point) const;
    [[nodiscard]] bool Encapsulates(const Bounds& inner) const {
        return Contains(inner.Min()) && Contains(inner.Max());
    }
    [[nodiscard]] bool Intersects(const Bounds& other) const;
    [[nodiscard]] bool Intersects(const Ray& ray, float maxDistance) const;
    /// Whether the box is inside or crosses every plane.
    [[nodiscard]] bool Intersects(std::span<const Plane> planes) const;
};

/// The six planes around what a camera with this projection-times-view matrix sees.
[[nodiscard]] std::array<Plane, 6> FrustumPlanes(const Mat4& viewProjection);

}  // namespace QFN
