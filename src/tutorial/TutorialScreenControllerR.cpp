/*
 * Gathers the lessons and hands them to the playback. The just-in-time ones come from a described
 * list, the sequence from the enabled setups found on this node, and both are initialized with the
 * context before StartTutorial receives copies of the lists.
 */
#include "tutorial/TutorialScreenControllerR.h"

#include <algorithm>

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "tutorial/TutorialPlaybackController.h"
#include "tutorial/TutorialStepSetup.h"

namespace QFN {

void TutorialScreenControllerR::Describe(TypeBuilder<TutorialScreenControllerR>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(tutorialController, _jitSteps);
    type.Optional({"tutorialController", "_jitSteps"});
}

void TutorialScreenControllerR::OnWake() {
    if (!tutorialController) tutorialController = GetNode().Get<TutorialPlaybackController>();
}

void TutorialScreenControllerR::InitializeByContext(IContext& context) {
    std::erase_if(_jitSteps, [](const Ref<BaseTutorialStepSetup>& setup) { return !setup || !setup->Enabled; });
    // Built anew each time, so that a repeated initialization doesn't list a lesson twice.
    _sequenceStepsSetup.clear();
    for (BaseTutorialStepSetup* setup : GetNode().GetAll<BaseTutorialStepSetup>()) {
        if (setup->Enabled) _sequenceStepsSetup.emplace_back(setup);
    }
    // Stable, so lessons of equal Order keep the order in which they were found: 2, 1, 2 becomes
    // the 1, then both 2s as they were.
    std::ranges::stable_sort(_sequenceStepsSetup, {},
                             [](const Ref<BaseTutorialStepSetup>& setup) { return setup->Order; });
    for (const Ref<BaseTutorialStepSetup>& setup : _sequenceStepsSetup) {
        setup->Init(context);
        setup->Validate();
    }
    for (const Ref<BaseTutorialStepSetup>& setup : _jitSteps) setup->Init(context);
    tutorialController->StartTutorial(_jitSteps, _sequenceStepsSetup, context);
}

}  // namespace QFN
