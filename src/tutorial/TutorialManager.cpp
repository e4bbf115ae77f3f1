/*
 * Tells whether a level's first stage still has an in-board lesson to come, read from the
 * playback's sequence setups at each call.
 */
#include "tutorial/TutorialManager.h"

#include "account/player/PlayerProfileLocal.h"
#include "tutorial/Match3Tutorial.h"
#include "tutorial/TutorialPlaybackController.h"

namespace QFN {

bool TutorialManager::IsLevelBusyWithTutorial(std::string_view levelUid, int stage) const {
    if (!_tutorialPlaybackController || !PlayerProfileLocal::IsTutorialEnabled()) return false;
    if (stage > 0 || levelUid.empty()) return false;
    for (const Ref<BaseTutorialStepSetup>& setup : _tutorialPlaybackController->SequenceStepsSetup) {
        const auto* lesson = dynamic_cast<const Match3TutorialSetup*>(setup.Get());
        // The first lesson with this uid decides; a later one isn't asked.
        if (lesson && lesson->LevelUid() == levelUid) return !lesson->IsCompleted && !lesson->IsExitCondition();
    }
    return false;
}

}  // namespace QFN
