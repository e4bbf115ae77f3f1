/*
 * Carries a steal from choosing the victim to collecting the coins. The view's Setup fetches the
 * targets and OnFetchDone shows one; the send button signals the controller, which calls the
 * stealing manager and books the reward. Meanwhile an animator event starts a routine that waits
 * for the jump-out to end and for StealSuccess, then turns to the claim half. Claiming opens the
 * reward screen, whose callbacks lead to RewardCollected. The close callback is taken when used,
 * so it is answered once, and changing the target hands it on to a new pop-up.
 */
#include "social/stealing/StealModal.h"

#include "base/Random.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/motion/SkeletonUiRandomPlayer.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "social/mascot/VaduSocial.h"
#include "social/stealing/SocialUserInfoView.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"

namespace QFN {
namespace {

constexpr auto StealTag = "Steal";

std::string_view RevengeItem(bool isRevenge) { return isRevenge ? "revenge" : "not_revenge"; }

// Returns a reference, into the list or to a static empty string when the list is empty, so the
// list has to outlive the result. Callers read an empty name as no animation.
const std::string& PickAny(const std::vector<std::string>& names) {
    static const std::string none;
    return names.empty() ? none : names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

// The reward screen.

void StealRewardScreen::Describe(TypeBuilder<StealRewardScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_coinRewardTexts, _root, _firstReward, _secondReward, _firstRewardDestination, _secondRewardDestination,
                _origin, _delayOfFirstRewardAppearing, _delayBetweenRewards, _flightDuration, _easeType, _animator,
                _bgButton, PlayIntroSound, OnShowAnimationCompleted, OnHideAnimationCompleted);
    type.NeedsStates("_animator", {"Show", "Hide"});
    // These names have to match the strings given to Play and SetTrigger below.
    type.NeedsTriggers("_animator", {"Hide"});
}

void StealRewardScreen::SetupCoinReward(int number) {
    for (Text* text : _coinRewardTexts) text->SetText(std::to_string(number));
}

void StealRewardScreen::Show(std::function<void()> callback) {
    _callback = std::move(callback);
    _animator->Rebind();
    _firstReward->SetActive(false);
    _secondReward->SetActive(false);
    _root->SetActive(true);
    _animator->Play("Show");
    _flights.clear();
    Fly(*_firstReward, *_firstRewardDestination, _delayOfFirstRewardAppearing);
    // The second delay counts from the same moment as the first: with 0.5 and 0.2 seconds the
    // rewards set off at 0.5 and 0.7.
    Fly(*_secondReward, *_secondRewardDestination, _delayOfFirstRewardAppearing + _delayBetweenRewards);
    ReplaceOnClick(_bgButton, this, &StealRewardScreen::OnBackground);
    // Taps are refused until OnShowAnimationCompleted, so the player cannot dismiss the screen
    // while it is still coming in.
    _bgButton->SetInteractable(false);
}

void StealRewardScreen::Fly(Node& reward, Node& destination, float delay) {
    // Held as Refs and tested in OnStart, because the nodes may be gone by the time the delay
    // ends.
    const Ref<Node> item = &reward;
    const Ref<Node> origin = _origin;
    // The destination is read now, but the origin only when the flight starts. Until then the
    // reward stays hidden, as Show left it.
    _flights.push_back(Tweens::MoveWorld(reward, destination.WorldPosition(), _flightDuration)
                           .SetDelay(delay)
                           .SetEase(_easeType)
                           .OnStart(this, [item, origin] {
                               if (!item || !origin) return;
                               item->SetWorldPosition(origin->WorldPosition());
                               item->SetActive(true);
                           }));
}

void StealRewardScreen::OnBackground() {
    // The callback is moved out before it runs, so a second tap on the background does nothing.
    if (auto callback = std::exchange(_callback, {})) callback();
}

void StealRewardScreen::Hide(std::function<void()> onHideCompletedCallback) {
    // Stored before the trigger is set, so that it is in place when the end of the animation asks
    // for it.
    _onHideCompletedCallback = std::move(onHideCompletedCallback);
    _animator->SetTrigger("Hide");
}

void StealRewardScreen::PlayIntroSound() { AudioProxy::PlaySound("CollectReward"); }

void StealRewardScreen::OnShowAnimationCompleted() { _bgButton->SetInteractable(true); }

void StealRewardScreen::OnHideAnimationCompleted() {
    if (auto callback = std::exchange(_onHideCompletedCallback, {})) callback();
}

// The view.

void StealViewPresenter::Describe(TypeBuilder<StealViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_stealHolder, _claimHolder, _stealButton, _infoButton, _claimButton, _fbButton, _changeTargetButtons,
                _animator, _initialIdleAnimations, _initialIdleWeights, _jumpOutAnimations, _celebrationIdleAnimations,
                _celebrationIdleWeights, _jumpInAnimations, _stealVaduPlayer, _claimVaduPlayer, _vaduSkeleton,
                _claimVaduSkeleton, _autoSelectedSocialUserInfoView, _loadingIndicator, _targetFriendInfoHolder,
                _subtitleStolenResult, _subtitleGotResult, _jumpInUnsendDurationOffset,
                _jarSoundDueTimeAfterClaimButton, _firstSwooshOffsetTime, _secondSwooshOffsetTime, _genericSpeechBubble,
                _rewardScreen, _victimSocialUserInfoView, _frame, SendButtonHandler, ChangeTargetButton,
                InfoButtonHandler, FbButtonHandler, ClaimButtonHandler, VaduDisappearingHandler);
    type.Optional({"_fbButton", "_frame"});
    type.NeedsTriggers("_animator", {"Send", "Unsend"});
    // This event is what starts the wait for the mascot's return; without it the claim half would
    // never open.
    type.NeedsEvents("_animator", {"VaduDisappearingHandler"});
}

void StealViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_stealingManager, _modalsBuilder, _eventDispatcher, _routines);
    ReplaceOnClick(_stealButton, this, &StealViewPresenter::SendButtonHandler);
    ReplaceOnClick(_infoButton, this, &StealViewPresenter::InfoButtonHandler);
    ReplaceOnClick(_claimButton, this, &StealViewPresenter::ClaimButtonHandler);
    ReplaceOnClick(_changeTargetButtons, this, &StealViewPresenter::ChangeTargetButton);
    if (_fbButton) ReplaceOnClick(_fbButton, this, &StealViewPresenter::FbButtonHandler);
}

void StealViewPresenter::SetChangeTargetInteractable(bool interactable) {
    for (Button* button : _changeTargetButtons) button->SetInteractable(interactable);
}

// Puts the view back to its steal half, undoing what an earlier claim hid or showed, and then asks
// for the targets. The steal and close buttons stay hidden until OnFetchDone, so there is no
// sending before the target is known.
void StealViewPresenter::Setup(std::optional<std::string> selectedTargetUid, bool) {
    _vaduSkeleton->SetToSetupPose();
    if (_frame) _frame->SetActive(true);
    _stealHolder->SetActive(true);
    _claimHolder->SetActive(false);
    _rewardScreen->GetNode().SetActive(false);
    _genericSpeechBubble->HideSpeechBubble();
    _stealVaduPlayer->PlayRandomSequentialMix(_initialIdleAnimations, _initialIdleWeights, 0);
    _loadingIndicator->SetActive(true);
    _targetFriendInfoHolder->SetActive(false);
    _autoSelectedSocialUserInfoView->GetNode().SetActive(false);
    _stealButton->GetNode().SetActive(false);
    if (CloseButton) CloseButton->GetNode().SetActive(false);
    SetChangeTargetInteractable(false);
    _stealingManager->FetchStealsData(
        Bind(this, [this, selectedTargetUid](bool success, std::shared_ptr<PreparedStealData> data) {
            OnFetchDone(selectedTargetUid, success, data);
        }));
}

void StealViewPresenter::OnFetchDone(const std::optional<std::string>& selectedTargetUid, bool success,
                                     const std::shared_ptr<PreparedStealData>& data) {
    // Empty when the fetch failed, when the given uid is not on offer, or when no uid was given
    // and no default was found.
    _selectedTarget = success && data ? data->SelectTarget(selectedTargetUid) : std::nullopt;
    _selectedTargetStolenFromMe = success && data && data->StolenFromMe(selectedTargetUid);
    if (_selectedTarget) {
        _loadingIndicator->SetActive(false);
        _targetFriendInfoHolder->SetActive(true);
        _autoSelectedSocialUserInfoView->GetNode().SetActive(true);
        _autoSelectedSocialUserInfoView->Setup(*_selectedTarget);
    } else {
        BDebug::LogWarning(LogCat::Social, "Default target not found. Fetch data success: {}",
                           success ? "True" : "False");
    }
    // The buttons come back after a failed fetch too, so that the player can still close the
    // pop-up or pick another target. With no target, the loading indicator stays on.
    _stealButton->GetNode().SetActive(true);
    if (CloseButton) CloseButton->GetNode().SetActive(true);
    SetChangeTargetInteractable(true);
}

void StealViewPresenter::OnShow() {
    // Removed first, so that showing the view again does not leave it listening twice.
    _eventDispatcher->RemoveListener(this, &StealViewPresenter::StealSuccessHandler);
    _eventDispatcher->AddListener(this, &StealViewPresenter::StealSuccessHandler);
    AudioProxy::PlaySound("StealMonkeyCelebration");
}

void StealViewPresenter::OnHide() {
    _genericSpeechBubble->HideSpeechBubble();
    for (SkeletonUiRandomPlayer* player : {_stealVaduPlayer.Get(), _claimVaduPlayer.Get()}) {
        if (!player) continue;
        player->StopMetaTrack();
        player->ClearTracks();
    }
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &StealViewPresenter::StealSuccessHandler);
    // Stops the wait and the timers, so that no claim half, sound or trigger turns up after the
    // view has been hidden.
    _returnRoutine.Stop();
    for (Tween& timer : _timers) timer.Kill();
    _timers.clear();
    // The send button turned this off, and Setup does not turn it back on, so it has to happen
    // here.
    _stealButton->SetInteractable(true);
    _selectedTarget.reset();
    _selectedTargetStolenFromMe = false;
    // An old success left here would end the next wait at once and show the last steal's amounts.
    _stealSuccessEvent.reset();
}

// Just keeps the event, which may arrive while the mascot is still jumping out; WaitForReturn
// picks it up from here.
void StealViewPresenter::StealSuccessHandler(const StealSuccess& event) { _stealSuccessEvent = event; }

void StealViewPresenter::InfoButtonHandler() { _genericSpeechBubble->ToggleSpeechBubble(); }

void StealViewPresenter::ChangeTargetButton() { ChangeTargetRequested(); }

void StealViewPresenter::SendButtonHandler() {
    // Disabled before the signal goes out, so that one visit cannot send twice.
    _stealButton->SetInteractable(false);
    SetChangeTargetInteractable(false);
    _animator->SetTrigger("Send");
    StealButtonClicked(_selectedTarget ? std::optional<std::string>(_selectedTarget->Uid) : std::nullopt,
                       _selectedTargetStolenFromMe);
}

void StealViewPresenter::VaduDisappearingHandler() {
    const std::string& jumpOut = PickAny(_jumpOutAnimations);
    _stealVaduPlayer->StopMetaTrack();
    // Stays 0 when the list is empty or the skeleton lacks the animation; the routine then waits
    // for the server's success alone.
    float duration = 0;
    if (!jumpOut.empty() && _vaduSkeleton->HasAnimation(jumpOut)) {
        _vaduSkeleton->SetAnimation(1, jumpOut, false);
        duration = _vaduSkeleton->DurationOf(jumpOut);
    }
    _timers.push_back(Tweens::Delay(this, _firstSwooshOffsetTime, [] { AudioProxy::PlaySound("StealMonkeySwoosh"); }));
    // The handle is kept so that OnHide can stop the routine.
    _returnRoutine = _routines->StartCoroutine(this, WaitForReturn(duration));
}

// The claim half opens at the later of the two events. With a jump-out of 1.5 seconds, a success
// after 0.8 opens it at about 1.5 seconds, and one after 4 at about 4.
Routine StealViewPresenter::WaitForReturn(float jumpOutSeconds) {
    co_await Seconds(jumpOutSeconds);
    co_await While([this] { return !_stealSuccessEvent.has_value(); });
    SetupClaim();
}

void StealViewPresenter::SetupClaim() {
    _genericSpeechBubble->HideSpeechBubble();
    AudioProxy::PlaySound("StealMonkeyCelebration");
    _stealHolder->SetActive(false);
    _rewardScreen->GetNode().SetActive(false);
    if (_selectedTarget) {
        _victimSocialUserInfoView->Setup(*_selectedTarget);
    } else {
        BDebug::LogWarning(LogCat::Social, "Stealing error: _selectedTarget is null on claim setup");
    }
    // Hidden without a target, so that the template's placeholder or an earlier victim does not
    // show.
    _victimSocialUserInfoView->GetNode().SetActive(_selectedTarget.has_value());
    _claimHolder->SetActive(true);
    const StealSuccess success = _stealSuccessEvent.value_or(StealSuccess{});
    // The two subtitles take different amounts: what the victim lost here, and what the player was
    // credited below.
    _subtitleStolenResult->FormatSetArgs({success.FactualAmount});
    _subtitleGotResult->FormatSetArgs({success.Amount});

    const std::string& jumpIn = PickAny(_jumpInAnimations);
    _claimVaduSkeleton->ClearTracks();
    // The comma expression starts the jump-in and yields its length; with no such animation the
    // length is 0 and the celebration follows straight away.
    const float duration =
        !jumpIn.empty() && _claimVaduSkeleton->HasAnimation(jumpIn)
            ? (_claimVaduSkeleton->SetAnimation(0, jumpIn, false), _claimVaduSkeleton->DurationOf(jumpIn))
            : 0;
    _timers.push_back(Tweens::Delay(this, _secondSwooshOffsetTime, [] { AudioProxy::PlaySound("StealMonkeySwoosh"); }));
    // A negative offset lets the frame move before the mascot has landed: 1.2 seconds with -0.3
    // triggers at 0.9. The clamp covers a missing animation, where 0 with -0.3 would be a negative
    // delay.
    _timers.push_back(Tweens::Delay(this, std::max(duration + _jumpInUnsendDurationOffset, 0.0f),
                                    [this] { _animator->SetTrigger("Unsend"); }));
    _timers.push_back(Tweens::Delay(this, duration, [this] {
        _claimVaduPlayer->PlayRandomSequentialMix(_celebrationIdleAnimations, _celebrationIdleWeights, 1);
    }));
}

void StealViewPresenter::ClaimButtonHandler() {
    _timers.push_back(
        Tweens::Delay(this, _jarSoundDueTimeAfterClaimButton, [] { AudioProxy::PlaySound("StealMonkeyComplete"); }));
    _stealHolder->SetActive(false);
    _claimHolder->SetActive(false);
    // Without the event there is no amount to show, so the reward screen is skipped and the pop-up
    // closes.
    if (!_stealSuccessEvent) {
        BDebug::LogWarning(LogCat::Social, "Steal success event not found");
        return TriggerOnCloseClicked();
    }
    _rewardScreen->SetupCoinReward(_stealSuccessEvent->Amount);
    if (_frame) _frame->SetActive(false);
    _rewardScreen->GetNode().SetActive(true);
    // Two steps: the outer callback runs when the player taps the background, the inner one when
    // the hide animation has finished.
    _rewardScreen->Show(Bind(this, [this] {
        _rewardScreen->Hide(Bind(this, [this] {
            // Goes before the close, because it answers the close callback with true, where
            // OnCloseButton would answer with false.
            RewardCollected();
            TriggerOnCloseClicked();
        }));
    }));
}

// The controller.

void StealModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_walletManager, _stealingManager, _modalsBuilder);
}

void StealModalController::SetupTarget(std::optional<std::string> selectedTargetUid, bool fromTargetSelection) {
    // The arguments are captured as copies, so that the call can wait until the view is ready.
    DoWhenReady(
        [this, selectedTargetUid, fromTargetSelection] { View->Setup(selectedTargetUid, fromTargetSelection); });
}

void StealModalController::OnShow() {
    // Each handler is removed before it is added, so a repeated show does not make one tap steal
    // or pay twice.
    View->StealButtonClicked.Remove(this, &StealModalController::StealButtonClickedHandler);
    View->StealButtonClicked.Add(this, &StealModalController::StealButtonClickedHandler);
    View->RewardCollected.Remove(this, &StealModalController::RewardCollectedHandler);
    View->RewardCollected.Add(this, &StealModalController::RewardCollectedHandler);
    View->ChangeTargetRequested.Remove(this, &StealModalController::ChangeTargetHandler);
    View->ChangeTargetRequested.Add(this, &StealModalController::ChangeTargetHandler);
}

void StealModalController::OnHide() {
    View->StealButtonClicked.Remove(this, &StealModalController::StealButtonClickedHandler);
    View->RewardCollected.Remove(this, &StealModalController::RewardCollectedHandler);
    View->ChangeTargetRequested.Remove(this, &StealModalController::ChangeTargetHandler);
    _reward.reset();
}

void StealModalController::OnCloseButton() {
    HideModal();
    Analytics::LogEvent(DauInteractionsEvent("vadu", "reject_to_send", ""));
    TryFireCloseCallback(false);
}

void StealModalController::TryFireCloseCallback(bool vaduSent) {
    // Emptied before the call, so the one who waits hears once and a callback that opens a new
    // pop-up finds this one already released.
    if (auto callback = std::exchange(_closeCallback, {})) return callback(vaduSent);
    BDebug::LogWarning(LogCat::Social, "StealModalController: close callback is null, this is not supposed to happen");
}

// Starts the steal and keeps its reward; the wallet is credited only in the manager's callback.
// The revenge flag goes to the manager and also labels both analytics records.
void StealModalController::StealButtonClickedHandler(const std::optional<std::string>& targetUid, bool isRevenge) {
    const auto* reward =
        _stealingManager->Steal(targetUid, isRevenge, Bind(this, [this, isRevenge] {
                                    if (!_reward || !RewardsUtility::IsRewardValid(*_reward)) {
                                        BDebug::LogWarning(LogCat::Social, "StealModalController: reward is not valid");
                                        return;
                                    }
                                    Analytics::LogEvent(DauInteractionsEvent("vadu", "steal", RevengeItem(isRevenge)));
                                    _walletManager->TransactionController().MakeTransaction(
                                        Transaction()
                                            .Earn(*_reward)
                                            .AddTag(TransactionTag::LevelReward)
                                            .SetAnalyticsData("vadu", "money_earned", RevengeItem(isRevenge)));
                                }));
    // Copied, so that the callback does not rely on the manager's object. The callback reads this
    // copy, so it has to run after Steal has returned to find the reward here.
    if (reward) _reward = *reward;
}

void StealModalController::RewardCollectedHandler() { TryFireCloseCallback(true); }

void StealModalController::ChangeTargetHandler() {
    // The pop-up stands aside, as its close button would have it leave, while its callback waits for the choice.
    auto closeCallback = TakeCloseCallback();
    HideModal();
    const auto social = _modalsBuilder->CreateModalView<VaduSocialController>(ModalsType::VaduSocial);
    // With no target screen to show, the steal pop-up comes back with the default target and the
    // same close callback.
    if (!social) return ShowAgain(std::nullopt, std::move(closeCallback));
    social->Setup(VaduSocialMode::Revenge,
                  Bind(this, [this, closeCallback](std::optional<std::string> uid) { ShowAgain(uid, closeCallback); }));
    social->ShowModal(ShowMode::Delayed, StealTag);
}

void StealModalController::ShowAgain(std::optional<std::string> targetUid, std::function<void(bool)> closeCallback) {
    auto steal = _modalsBuilder->CreateModalView<StealModalController>(ModalsType::Steal);
    // No pop-up is left that could answer later, so the caller is told at once that nothing was
    // sent.
    if (!steal) return closeCallback(false);
    // An empty uid, as when no choice was made, leads to the default target in SelectTarget.
    steal->SetupTarget(std::move(targetUid), true);
    steal->SetupCloseCallback(std::move(closeCallback));
    steal->ShowModal(ShowMode::Delayed, StealTag);
}

}  // namespace QFN
