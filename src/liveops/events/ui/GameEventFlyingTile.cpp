/*
 * Moves a tile's picture to a stored world position and reports its arrival. Init must come before
 * StartFlying, since it supplies both the picture and the target; without it the flight would go
 * to the origin.
 */
#include "liveops/events/ui/GameEventFlyingTile.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace QFN {

void GameEventFlyingTile::Describe(TypeBuilder<GameEventFlyingTile>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _image, _flyScoreEasing);
    type.Optional({"_animator"});
}

void GameEventFlyingTile::Init(std::shared_ptr<const Sprite> sprite, Vec3 targetPosition, bool isMaster) {
    _image->sprite = std::move(sprite);
    _targetPosition = targetPosition;
    _isMaster = isMaster;
    // The animator is optional; a tile without one still flies, just without the extra animation.
    if (_animator) _animator->SetEnabled(isMaster);
}

void GameEventFlyingTile::StartFlying(float flyDuration, std::function<void()> onDone) {
    // Moves the image's node rather than the component's own, along the curve in _flyScoreEasing,
    // which is OutQuad unless set otherwise: quick at first, slowing towards the target.
    Tweens::MoveWorld(_image->GetNode(), _targetPosition, flyDuration)
        .SetEase(_flyScoreEasing)
        .OnComplete(this, [onDone = std::move(onDone)] {
            if (onDone) onDone();
        });
}

}  // namespace QFN
