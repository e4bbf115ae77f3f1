/*
 * Interpolates between two points and measures how two rectangles lie to each other.
 */
#include "util/Geometry.h"

namespace QFN {

std::vector<Vec2> VectorExtensions::GetIntermidiatePoints(Vec2 x, Vec2 y, int count) {
    std::vector<Vec2> points;
    // Taking the first point directly avoids 0 / 0 for a count of 1.
    for (int i = 0; i < count; ++i) points.push_back(i == 0 ? y : Lerp(y, x, static_cast<float>(i) / (count - 1)));
    return points;
}

bool RectExtension::Intersect(const Rect& a, const Rect& b) {
    return a.x <= b.Max().x && a.Max().x >= b.x && a.y <= b.Max().y && a.Max().y >= b.y;
}

RectExtension::Containment RectExtension::Contains(const Rect& outer, const Rect& inner) {
    const Vec2 offset = inner.Center() - outer.Center();
    // Half the size difference, less the shift of the centres: widths 10 and 4 with a shift of 5
    // leave 3 - 5 = -2, so the correction is -2.
    const Vec2 margin = (outer.Size() - inner.Size()) / 2.0f - glm::abs(offset);
    const Vec2 side{offset.x >= 0 ? 1 : -1, offset.y >= 0 ? 1 : -1};
    return {margin.x >= 0 && margin.y >= 0, margin * side, glm::min(margin, 0.0f) * side};
}

}  // namespace QFN
