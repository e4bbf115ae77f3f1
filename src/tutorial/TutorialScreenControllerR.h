#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace QFN {

class BaseTutorialStepSetup;
class IContext;
class TutorialPlaybackController;

/// The root of the tutorial's template: gathers the lessons' setups and hands them to the playback once the app
/// context is ready.
class TutorialScreenControllerR : public Component {
public:
    static void Describe(TypeBuilder<TutorialScreenControllerR>& type);

    /// Orders and initialises the setups and starts the two loops.
    void InitializeByContext(IContext& context);

    Ref<TutorialPlaybackController> tutorialController;

private:
    void OnWake() override;

    std::vector<Ref<BaseTutorialStepSetup>> _jitSteps;
    std::vector<Ref<BaseTutorialStepSetup>> _sequenceStepsSetup;
};

}  // namespace QFN
