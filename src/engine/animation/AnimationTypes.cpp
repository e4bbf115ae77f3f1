/*
 * Registers the animation components with the type registry in one call, which RegisterEngineTypes
 * makes while the engine is constructed.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Timeline.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Add<Animator, Rig, BoneFollower, Timeline, Motion, Particles>();
}

}  // namespace QFN
