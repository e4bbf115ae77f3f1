/*
 * Sets the animator's "Show" flag and follows the animation's progress: Turn enters a turning
 * state, and Update ends it once the matching field is set.
 */
#include "ui/widgets/behaviours/AnimatorShowable.h"

#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void AnimatorShowable::Describe(TypeBuilder<AnimatorShowable>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(animIsVisible, animIsHidden, Show, Hide);
    // Turn plays a state by the name of its VisibilityState value, so the spellings must agree.
    type.NeedsStates("", {"Visible", "Hidden"});
    type.NeedsParameters("", {"Show"});
}

void AnimatorShowable::Turn(bool visible, bool immediately) {
    using enum VisibilityState;
    auto& animator = GetNode().Require<Animator>();
    animator.SetBool("Show", visible);
    visibility = visible ? TurningVisible : TurningHidden;
    if (!immediately) return;
    visibility = visible ? Visible : Hidden;
    animator.Play(ToString(visibility));
    animator.Advance(0);
}

void AnimatorShowable::Update() {
    using enum VisibilityState;
    // Only the field for the present direction counts; the other may still be set from the state
    // being left.
    if (visibility == TurningHidden && animIsHidden) visibility = Hidden;
    if (visibility == TurningVisible && animIsVisible) visibility = Visible;
}

}  // namespace QFN
