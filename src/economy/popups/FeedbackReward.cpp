/*
 * Runs the feedback reward panel: setup switches the gift and its amount on, a tap on the button
 * starts the outro, and the end of the outro calls back and hides the panel. Init must come first,
 * since it connects the button and supplies the localization used for the amount.
 */
#include "economy/popups/FeedbackReward.h"

#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

namespace QFN {

void FeedbackRewardController::Describe(TypeBuilder<FeedbackRewardController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_blueprintHolder, _closeButton, _blueprintAnimator, _giftAnimation, _souvenirSubtitle,
                OutroAnimationFinished);
    type.NeedsTriggers("_blueprintAnimator", {"PlayOutro"});
    type.NeedsEvents("_blueprintAnimator", {"OutroAnimationFinished"});
}

void FeedbackRewardController::Init(IAssetsManager*, ILocalizationManager* localizationManager) {
    _localizationManager = localizationManager;
    ReplaceOnClick(_closeButton.Get(), this, &FeedbackRewardController::StartOutroAnimation);
}

void FeedbackRewardController::SetupRewardScreen(int rewardAmount, std::function<void()> closedCallback,
                                                 std::function<void()> postGiftCallback) {
    _closedCallback = std::move(closedCallback);
    _postGiftCallback = std::move(postGiftCallback);
    // Starts from a hidden panel, even if the previous reward is still on show.
    Clean();
    // Switched on again, the gift falls in anew.
    _giftAnimation->SetActive(false);
    _giftAnimation->SetActive(true);
    _blueprintHolder->SetActive(true);
    // Without localization the bare number is shown, such as "5" for an amount of 5.
    _souvenirSubtitle->SetText(_localizationManager
                                   ? _localizationManager->getLocalizedTextWithArgs(ClaimRewardText, rewardAmount)
                                   : std::to_string(rewardAmount));
    GetNode().SetActive(true);
    // Undoes the lock that the previous outro put on the button.
    _closeButton->SetInteractable(true);
}

void FeedbackRewardController::StartOutroAnimation() {
    // Locked at the first tap, so a second one cannot trigger the outro again.
    _closeButton->SetInteractable(false);
    _blueprintAnimator->SetTrigger("PlayOutro");
}

void FeedbackRewardController::OutroAnimationFinished() {
    // The member is emptied before the call, so a repeated end of the outro does not call back
    // twice.
    if (const auto callback = std::exchange(_postGiftCallback, nullptr)) callback();
    Clean();
}

void FeedbackRewardController::Clean() {
    _blueprintHolder->SetActive(false);
    GetNode().SetActive(false);
}

}  // namespace QFN
