#pragma once

#include "base/Enum.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

QFN_ENUM(VolumeDirection, int, Horizontal, Vertical);

/// An area that moves with its node.
class VolumeBase : public Component {
public:
    using Direction = VolumeDirection;

    [[nodiscard]] virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
};

/// A box with a half circle added at each end of its long axis.
class CapsuleVolume : public VolumeBase {
public:
    static void Describe(TypeBuilder<CapsuleVolume>& type);

    [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const override;

private:
    Vec2 _offset{0};
    /// The box's width and height, whichever the direction.
    Vec2 _size{1};
    Direction _direction = Direction::Horizontal;
};

}  // namespace QFN
