/*
 * Runs the node's animator only while the component is enabled.
 */
#include "world/map/popups/RebindAnimatorOnStart.h"

#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void RebindAnimatorOnStart::Describe(TypeBuilder<RebindAnimatorOnStart>& type) { type.Extends<Component>(); }

void RebindAnimatorOnStart::OnWake() { _animator = GetNode().Get<Animator>(); }

void RebindAnimatorOnStart::OnEnable() {
    if (_animator) _animator->SetEnabled(true);
}

void RebindAnimatorOnStart::OnDisable() {
    if (!_animator) return;
    // Rebinding comes before the switch-off, so the pose is reset while the animator is still
    // enabled.
    _animator->Rebind();
    _animator->SetEnabled(false);
}

}  // namespace QFN
