/*
 * Plays the configured animation on the linked rig whenever the component is enabled, and does
 * nothing if the rig or the animation is missing.
 */
#include "world/map/screen/WonderFireworkAnimator.h"

#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void WonderFireworkAnimator::Describe(TypeBuilder<WonderFireworkAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_biplaneSpine, _biplaneAnimation);
}

void WonderFireworkAnimator::OnEnable() {
    if (_biplaneSpine && _biplaneSpine->HasAnimation(_biplaneAnimation))
        _biplaneSpine->SetAnimation(0, _biplaneAnimation, false);
}

}  // namespace QFN
