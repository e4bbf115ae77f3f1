/*
 * Passes a reward's frames, and the start and stop of their rotation, on to the sprite array
 * animator.
 */
#include "ui/widgets/currency/GenericRewardItem.h"

#include "core/motion/SmallAnimators.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void GenericRewardItem::Describe(TypeBuilder<GenericRewardItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_spriteArrayAnimator);
}

void GenericRewardItem::Setup(const std::vector<std::shared_ptr<const Sprite>>& sprites) {
    // The range lets SetupSprites build its own parameter from the pointers, and the caller's list
    // stays unchanged.
    _spriteArrayAnimator->SetupSprites({sprites.begin(), sprites.end()});
}

void GenericRewardItem::StartRotationAnimation() { _spriteArrayAnimator->StartAnimation(); }

void GenericRewardItem::StopRotationAnimation() { _spriteArrayAnimator->StopAnimation(); }

}  // namespace QFN
