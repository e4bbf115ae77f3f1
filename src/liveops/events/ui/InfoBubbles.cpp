/*
 * Shows and hides speech bubbles by animator triggers, with one shared flag that says whether the
 * bubble is up. A tap goes through Toggle, which flips the flag at once, while the hide animation
 * still has to call OnHidden to mark its end. Only then does an action handed to HideRewardInfo
 * run.
 */
#include "liveops/events/ui/InfoBubbles.h"

#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"

namespace QFN {

// Both triggers are reset first, so that one left unconsumed by an earlier quick tap can't fire
// after the new one.
void EventBubbleBase::Toggle(Animator& animator) {
    animator.ResetTrigger("Show");
    animator.ResetTrigger("Hide");
    animator.SetTrigger(_speechBubbleShown ? "Hide" : "Show");
    _speechBubbleShown = !_speechBubbleShown;
    AudioProxy::PlaySound("GenericButtonTap");
}

// Unlike Toggle it plays no sound. When the bubble is already down, the action is dropped and not
// run.
void EventBubbleBase::HideRewardInfo(std::function<void()> onHiddenCallback) {
    if (!_speechBubbleShown) return;
    _onHiddenCallback = std::move(onHiddenCallback);
    Animator& animator = BubbleAnimator();
    animator.ResetTrigger("Show");
    animator.ResetTrigger("Hide");
    animator.SetTrigger("Hide");
    _speechBubbleShown = false;
}

void EventBubbleBase::OnHidden() {
    // The callback is taken out before it runs, so it runs once and may itself store a new one.
    if (const auto callback = std::exchange(_onHiddenCallback, {})) callback();
}

void InfoController::Describe(TypeBuilder<InfoController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_infoAnimator, ShowHideButtonPressed, OnHidden);
    type.NeedsTriggers("_infoAnimator", {"Show", "Hide"});
    type.NeedsSounds({"GenericButtonTap"});
}

void RewardInfoController::Describe(TypeBuilder<RewardInfoController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rewardInfoObject, _rewardInfoAnimator, _rewardInfo, _button, OnHidden);
    type.Optional({"_button"});
    type.NeedsTriggers("_rewardInfoAnimator", {"Show", "Hide"});
    type.NeedsSounds({"GenericButtonTap"});
}

void RewardInfoController::InitWithContext(IContext& context) {
    _rewardInfo->Init(context);
    if (_button) ReplaceOnClick(_button, this, [this] { HideRewardInfo(); });
}

void RewardInfoController::ShowHideRewardButtonPressed(const CurrencyDictionary& rewardDictionary, Vec3 position) {
    // Place and reward change only on the way in; a bubble about to hide keeps its content while
    // it fades.
    if (!_speechBubbleShown) {
        _rewardInfoObject->SetWorldPosition(position);
        _rewardInfo->SetupReward(rewardDictionary);
    }
    Toggle(*_rewardInfoAnimator);
}

void StageInfoController::Describe(TypeBuilder<StageInfoController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rewardInfoAnimator, _localizedTextPro, OnHidden);
    type.NeedsTriggers("_rewardInfoAnimator", {"Show", "Hide"});
    type.NeedsSounds({"GenericButtonTap"});
}

void StageInfoController::ShowHideRewardButtonPressed(std::string_view textId, const TextArgs& args) {
    if (!_speechBubbleShown) _localizedTextPro->SetTextId(textId, args);
    Toggle(*_rewardInfoAnimator);
}

}  // namespace QFN
