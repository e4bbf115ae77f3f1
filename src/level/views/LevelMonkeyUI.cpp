/*
 * Shows the collected score as a progress bar that appears some time after the level reveal
 * starts, and plays reactions as more comes in. InitializeByContext hides the node and hooks up
 * the events, OnLevelRevealStart reads the starting score and schedules ShowBar, and AddVaduScores
 * then moves the bar. They share _lastDisplayedScore, the score on screen, which is kept apart
 * from the manager's own count. Without a ready StealingManager the node stays hidden and the
 * score event is not subscribed.
 */
#include "level/views/LevelMonkeyUI.h"

#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "social/stealing/StealingManager.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/progress/UIProgressBarComponent.h"

#include "level/helpinghands/HelpingHandsEvents.h"

namespace QFN {

void LevelMonkeyUI::Describe(TypeBuilder<LevelMonkeyUI>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_activateAfterDelay, _animator, _reactionAnimator, _onCollectReactionTrigger,
                _fullProgressReactionAnimatorParameter, _levelEndReactionTrigger, _progressBar, _infoButton, _infoText,
                _speechBubble, _progressShowButton, _durationOfProgressBarNumberChangeAnimation, _checkMark,
                _progressText, InfoButtonHandler, ProgressButtonHandler);
    type.Optional({"_reactionAnimator", "_infoButton", "_infoText", "_progressShowButton"});
    type.NeedsTriggers("_reactionAnimator", {"collected", "levelEnd"});
}

void LevelMonkeyUI::InitializeByContext(IContext& context) {
    _stealingManager = context.TryResolve<StealingManager>();
    context.Inject(_eventDispatcher);
    // Removing before adding keeps one registration when the component is initialised again for
    // another level; otherwise the handler would run twice for each event.
    _eventDispatcher->RemoveListener<HelpingHandsAnimateGridEvent>(this, &LevelMonkeyUI::HelpingHandsLevelReveal);
    _eventDispatcher->AddListener<HelpingHandsAnimateGridEvent>(this, &LevelMonkeyUI::HelpingHandsLevelReveal);
    // Hidden before the readiness check, so that the early return below leaves nothing on screen.
    GetNode().SetActive(false);
    if (!_stealingManager || !_stealingManager->IsEnvironmentReady()) return;
    _stealingManager->OnAddScore.Remove(this, &LevelMonkeyUI::AddVaduScores);
    _stealingManager->OnAddScore.Add(this, &LevelMonkeyUI::AddVaduScores);
    if (_infoButton) {
        ReplaceOnClick(_infoButton, this, &LevelMonkeyUI::InfoButtonHandler);
        _infoButton->SetInteractable(true);
    }
    if (_progressShowButton) ReplaceOnClick(_progressShowButton, this, &LevelMonkeyUI::ProgressButtonHandler);
    if (ILevelRevealer* revealer = context.TryResolve<ILevelRevealer>()) revealer->AddObserver(this);
    for (Animator* animator : {_animator.Get(), _reactionAnimator.Get()}) {
        if (!animator) continue;
        animator->SetEnabled(true);
        animator->Rebind();
    }
}

void LevelMonkeyUI::ReleaseByContext(IContext&) {
    // Stops a pending delay, so that ShowBar does not run for a level that has been released.
    _appearance.Kill();
    if (_eventDispatcher)
        _eventDispatcher->RemoveListener<HelpingHandsAnimateGridEvent>(this, &LevelMonkeyUI::HelpingHandsLevelReveal);
    if (_stealingManager) _stealingManager->OnAddScore.Remove(this, &LevelMonkeyUI::AddVaduScores);
}

void LevelMonkeyUI::ShowBar() {
    GetNode().SetActive(true);
    if (_progressBar) _progressBar->SetupProgressBar(_lastDisplayedScore, _stealingManager->ScoreTarget());
}

// Takes the starting score from the manager without clamping it. A node that is already active, or
// a delay of zero or less, shows the bar at once; otherwise it appears after _activateAfterDelay.
void LevelMonkeyUI::OnLevelRevealStart() {
    if (!_stealingManager || !_stealingManager->IsEnvironmentReady()) return;
    _lastDisplayedScore = _stealingManager->ScoreCollected();
    UpdateCheckmarkVisibility();
    if (GetNode().IsActive()) return ShowBar();
    if (_activateAfterDelay <= 0) return ShowBar();
    _appearance = Tweens::Delay(this, _activateAfterDelay, [this] {
        if (_progressBar) ShowBar();
    });
}

// Works on the displayed score: with a target of 50, 48 on display and 5 added, the bar runs from
// 48 to 50. The manager is used unchecked because InitializeByContext subscribes this handler only
// after finding it ready. The target must not be negative, since std::clamp needs ordered bounds.
void LevelMonkeyUI::AddVaduScores(int score, bool importantChange) {
    const int target = _stealingManager->ScoreTarget();
    // The stored score can lie above the target after OnLevelRevealStart, so the start of the
    // animation is clamped too.
    const int before = std::clamp(_lastDisplayedScore, 0, target);
    _lastDisplayedScore = std::clamp(_lastDisplayedScore + score, 0, target);
    if (_progressBar)
        _progressBar->SetupProgressBarWithAnimation(before, _lastDisplayedScore, target,
                                                    _durationOfProgressBarNumberChangeAnimation);
    if (_reactionAnimator && importantChange) {
        _reactionAnimator->SetTrigger(_onCollectReactionTrigger);
        _reactionAnimator->SetBool(_fullProgressReactionAnimatorParameter,
                                   _stealingManager->ScoreCollected() >= target);
    }
    if (UpdateCheckmarkVisibility()) AudioProxy::PlaySound("ScoreTargetReached");
}

// Compares the displayed score, not the manager's count, and shows either the check mark or the
// number, never both. Without a ready manager it returns false and leaves both as they are.
bool LevelMonkeyUI::UpdateCheckmarkVisibility() {
    if (!_stealingManager || !_stealingManager->IsEnvironmentReady()) return false;
    const bool reached = _lastDisplayedScore >= _stealingManager->ScoreTarget();
    _checkMark->SetActive(reached);
    _progressText->SetActive(!reached);
    return reached;
}

void LevelMonkeyUI::ProgressButtonHandler() {
    UpdateCheckmarkVisibility();
    ShowInfoPanel();
}

void LevelMonkeyUI::ShowInfoPanel() {
    if (!_stealingManager || !_stealingManager->IsEnvironmentReady()) return;
    const int collected = _stealingManager->ScoreCollected();
    const int target = _stealingManager->ScoreTarget();
    // With 30 collected of 50 the bubble is given 20, the number still missing. At or above the
    // target it takes the text without a number, so zero or a negative number is never shown.
    if (collected < target)
        _speechBubble->SetLocalizedText("MATCH3_VADU_ICON_COLLECTING", {target - collected});
    else
        _speechBubble->SetLocalizedText("MATCH3_VADU_ICON_STATUS_BAR_FULL");
    _speechBubble->ToggleSpeechBubble();
}

void LevelMonkeyUI::HelpingHandsLevelReveal() {
    // The button stays off until InitializeByContext enables it again.
    if (_infoButton) _infoButton->SetInteractable(false);
    _speechBubble->HideSpeechBubble();
}

void LevelMonkeyUI::OnRemainingHatsCountReset() {
    if (_reactionAnimator) _reactionAnimator->SetTrigger(_levelEndReactionTrigger);
}

}  // namespace QFN
