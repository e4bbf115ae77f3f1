// The controller of the levels that are played under the picture of a point of interest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/LevelController.h"

namespace QFN {

class HelpingHandsController;
struct HelpingHandsAnimationSettings;
class IHelpingHandsController;
class LevelNarrativeController;

/// Plays a helping-hands level: the picture above the board opens with the goals, and a win ends in the place's
/// dialog and the picture's buttons in place of the success pop-up. Added by the level screen's presenter for
/// HelpingHands.
class HelpingHandsLevelController : public LevelController {
public:
    static void Describe(TypeBuilder<HelpingHandsLevelController>& type);

    void OnShow() override;
    void OnHide() override;
    void RetryLevelAfterLose() override;

    void SpawnHelpingHand();
    /// The presenter calls it whenever a level screen shows, so that no picture lingers over another kind of level.
    void HideHelpingHands();
    /// Books a win and goes on to the end dialog; for the unlosable levels and the skip of the end sequence.
    void SkipToNarrative();
    [[nodiscard]] bool IsLevelUnlosable() const override;
    /// While a lesson's speaker stands beside the board, the level's picture beside it makes way for him.
    void MakeWayForSpeaker(bool makeWay);

protected:
    void AggregateProxyDependencies() override;
    void OnInitiliazeContext(ScopedContext& context, IContext& previousContext) override;
    void Subscribe() override;
    void OnLevelEnded(const LevelEndedEvent& event) override;
    void OnSuccess() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTileRevealFinished();
    void Unsubscribe();

    std::shared_ptr<HelpingHandsController> _controller;
    Service<LevelNarrativeController> _levelNarrativeController;
    std::vector<std::string> _unlosableLevels{"special0"};
    Ref<Node> _helpingHandsHolder;
    const HelpingHandsAnimationSettings* _helpingHandsAnimationSettings = nullptr;
};

}  // namespace QFN
