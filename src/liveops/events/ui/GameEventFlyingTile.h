// A collected event tile's picture on its way to where the event keeps its count.
#pragma once

#include <functional>
#include <memory>

#include "base/Math.h"
#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Image;
struct Sprite;

/// Flies its picture to a world position. Of a flock of tiles only the master plays its animation on the way.
class GameEventFlyingTile : public Component {
public:
    static void Describe(TypeBuilder<GameEventFlyingTile>& type);

    void Init(std::shared_ptr<const Sprite> sprite, Vec3 targetPosition, bool isMaster);
    /// `onDone` runs once the picture has arrived.
    void StartFlying(float flyDuration, std::function<void()> onDone);

private:
    Ref<Animator> _animator;
    Ref<Image> _image;
    Curve _flyScoreEasing = Ease::OutQuad;
    Vec3 _targetPosition{0};
    bool _isMaster = false;
};

}  // namespace QFN
