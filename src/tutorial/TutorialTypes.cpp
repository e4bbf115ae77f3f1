/*
 * Puts the tutorial's types into the type registry in one call: the screen, playback and base
 * classes first, then the highlighters, the stand and the match-3 set, and finally the lessons.
 */
#include "tutorial/TutorialTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "tutorial/Match3Tutorial.h"
#include "tutorial/ObjectSwitcherBuilder.h"
#include "tutorial/RaycastTargetBasedOnRaycastMasks.h"
#include "tutorial/SpeakerStand.h"
#include "tutorial/TutorialElementsHighlighter.h"
#include "tutorial/TutorialPlaybackController.h"
#include "tutorial/TutorialScreenControllerR.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialStepSetup.h"
#include "tutorial/lessons/Lessons.h"

namespace QFN {

void RegisterTutorialTypes(TypeRegistry& registry) {
    registry.Add<TutorialScreenControllerR, TutorialPlaybackController, BaseTutorialStepSetup, BaseStep>();
    registry.Add<TutorialElementsHighlighter, TutorialMatch3ElementsHighlighter, AnimatorForceUpdateOnEnable>();
    registry.Add<RaycastTargetBasedOnRaycastMasks, SpeakerStand>();
    registry.Add<SwapRect, SubStepSetup, Match3TutorialSetup, Match3TutorialGameObjectProxy, Match3Tutorial>();
    // The lessons bring their own list, added once BaseStep and BaseTutorialStepSetup are
    // registered.
    RegisterLessonTypes(registry);
}

}  // namespace QFN
