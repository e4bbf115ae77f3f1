#pragma once

#include "engine/runtime/Object.h"
#include "level/ITutorialManager.h"
#include "tutorial/TutorialPlaybackController.h"

namespace QFN {

/// Answers the level screen about the in-board lessons. Made by the app object over the tutorial's playback.
class TutorialManager : public Object, public ITutorialManager {
public:
    TutorialManager() = default;

    void SetupTutorialPlayback(TutorialPlaybackController* controller) { _tutorialPlaybackController = controller; }
    [[nodiscard]] bool IsLevelBusyWithTutorial(std::string_view levelUid, int stage) const override;

private:
    Ref<TutorialPlaybackController> _tutorialPlaybackController;
};

}  // namespace QFN
