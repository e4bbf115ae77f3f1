/*
 * Tests boxes against points, other boxes, rays and planes, and derives a camera's planes from its
 * matrix. Comparisons include equality, so shapes that merely touch count as meeting.
 * FrustumPlanes yields planes with the non-negative side inside, which is what the plane test
 * expects.
 */
#include "util/Bounds.h"

namespace QFN {
namespace {

bool IsWithin(Vec3 low, Vec3 high) { return glm::all(glm::lessThanEqual(low, high)); }

}  // namespace

bool Bounds::Contains(Vec3 point) const { return IsWithin(Min(), point) && IsWithin(point, Max()); }

bool Bounds::Intersects(const Bounds& other) const {
    return IsWithin(Min(), other.Max()) && IsWithin(other.Min(), Max());
}

bool Bounds::Intersects(const Ray& ray, float maxDistance) const {
    // The ray is inside the box between these two distances, measured in lengths of ray.direction.
    // Starting at 0 rules out boxes behind the origin.
    float enter = 0;
    float leave = maxDistance;
    const Vec3 low = Min() - ray.origin;
    const Vec3 high = Max() - ray.origin;
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = ray.direction[axis];
        // A ray parallel to these faces can't be divided by its speed; it misses unless its origin
        // lies between them.
        if (speed == 0) {
            if (low[axis] > 0 || high[axis] < 0) return false;
            continue;
        }
        // The inner min and max put the two faces in order for negative directions too: low 2,
        // high 4 and speed -1 give -4 and -2, so leave drops below enter and the ray misses.
        enter = std::max(enter, std::min(low[axis] / speed, high[axis] / speed));
        leave = std::min(leave, std::max(low[axis] / speed, high[axis] / speed));
    }
    return enter <= leave;
}

bool Bounds::Intersects(std::span<const Plane> planes) const {
    return std::ranges::all_of(planes, [&](const Plane& plane) {
        // The last dot product is how far the box reaches along the normal, so this tests its
        // innermost corner.
        return glm::dot(plane.Normal, Center) + plane.Distance + glm::dot(glm::abs(plane.Normal), Size / 2.0f) >= 0;
    });
}

std::array<Plane, 6> FrustumPlanes(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        // A visible point has -w <= x <= w, hence w + x >= 0 for plane 0 and w - x >= 0 for plane
        // 1. The transpose is needed because glm indexes a matrix by column.
        const Vec4 plane = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        planes[i] = {Vec3(plane), plane.w};
    }
    return planes;
}

}  // namespace QFN
