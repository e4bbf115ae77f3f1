/*
 * Tests whether a world point lies in a capsule, working in the node's own space so that the area
 * follows the node's movement, rotation and scale.
 */
#include "core/scene/CapsuleVolume.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void CapsuleVolume::Describe(TypeBuilder<CapsuleVolume>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_offset, _size, _direction);
}

bool CapsuleVolume::OverlapPoint(Vec2 worldPoint) const {
    if (!IsAlive()) return false;
    // Taking absolute values folds the shape onto one quarter, so testing one end covers both.
    const Vec2 point = glm::abs(Vec2(GetNode().ToLocal({worldPoint, GetNode().WorldPosition().z})) - _offset);
    const Vec2 half = _size / 2.0f;
    if (point.x <= half.x && point.y <= half.y) return true;
    // A horizontal size of 4 by 2 gives a half of (2, 1): the circle sits at (2, 0) with radius 1.
    // The point (2.5, 0) is inside, while (3, 0), exactly on the rim, is not.
    return _direction == Direction::Horizontal ? glm::distance(point, Vec2(half.x, 0)) < half.y
                                               : glm::distance(point, Vec2(0, half.y)) < half.x;
}

}  // namespace QFN
