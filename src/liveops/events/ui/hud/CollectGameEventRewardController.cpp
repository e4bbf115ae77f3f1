/*
 * Stages a reached milestone's prize as coroutines that share one set of nodes and flags:
 * AnimateReachedSingleGoalShowcase, WaitBeforeTap, GiveReward, then ShowcaseNextGoal. This class
 * does not chain those stages itself; a caller awaits them in that order and brackets them with
 * SetAnimationActiveFlag. Stages wait on bool members that OnAnimationEvent or the button handler
 * clears, and those waits have time limits. The reward holder leaves its usual parent for the
 * scrim during the flight and is put back at the end. Payment runs through
 * LaunchRewardTransaction, which credits and saves before it starts the wallet visuals.
 */
#include "liveops/events/ui/hud/CollectGameEventRewardController.h"

#include "account/player/IPlayerManager.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/EventRewards.h"
#include "liveops/events/IGameEventManager.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

// Besides exposing the members, this lists the triggers and sounds that the code below uses by
// string, so a renamed trigger has to be changed here as well as at its SetTrigger and
// ResetTrigger calls.
void CollectGameEventRewardController::Describe(TypeBuilder<CollectGameEventRewardController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_reachedGoalFlyDuration, _delayBeforeStartImpact, _delayBeforeStartGiftBoxFly, _scrimTargetAlpha,
                _showTextDuration, _scrimDisappearDuration, _maxTimeToTap, _openingDuration, _nextGalFlyDuration,
                _transformsReachedShowcasePath, _transformsNextShowcasePath, _reachedShowcaseCurve, _nextShowcaseCurve,
                _collectRewardButton, _scrimCanvas, _scrimImage, _scoreIcon, _rewardIcon, _rewardAmount,
                _rewardAnimator, _textAnimator, _rewardImageHolder, _giftboxImageHolder, _rewardRibbonObject,
                OnAnimationEvent);
    type.NeedsTriggers("_rewardAnimator", {"Landing", "StartImpact", "Open", "FreshAppear", "FinalImpact"});
    type.NeedsTriggers("_textAnimator", {"Show", "Hide"});
    type.NeedsSounds({"ClaimPopupAppearing", "GameEventProgressBar"});
}

// Must run while the reward holder is in its resting place, because the position and parent read
// here are what ResetImageState later restores. Running it in mid-flight would record the scrim as
// the holder's home.
void CollectGameEventRewardController::Init(IContext& context) {
    _walletManager = context.Link<WalletManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _gameEventManager = context.Link<IGameEventManager>();
    _playerManager = context.Link<IPlayerManager>();
    _genericResources = context.Link<GenericResourceProvider>();
    _iconsLoader = context.Link<CurrencyIconsLoader>();
    _localization = context.TryResolve<ILocalizationManager>();
    ReplaceOnClick(_collectRewardButton, this, &CollectGameEventRewardController::CollectRewardButtonHandler);
    _initialHolderPosition = _rewardImageHolder->LocalPosition();
    _initialHolderParent = _rewardImageHolder->Parent();
    _scrimCanvas->SetActive(false);
}

void CollectGameEventRewardController::OnDestroy() { StopRoutines(); }

// Each name ends one wait: "reached_fly_start" releases the flight to the centre, "back_fly_start"
// the flight back, and "final_impact_finished" the end of ShowcaseNextGoal. Other names are
// ignored, and an event that arrives when nobody waits only clears a flag that is already false.
void CollectGameEventRewardController::OnAnimationEvent(const std::string& name) {
    if (name == "reached_fly_start") _waitingForReachedFlyStart = false;
    if (name == "back_fly_start") _waitingForBackFlyStart = false;
    if (name == "final_impact_finished") _waitingForFinalImpact = false;
}

// Null covers three cases: no event manager, no event found for the uid, and an event that does
// not implement milestones. Callers have to test the result before using it.
IGameEventWithMilestones* CollectGameEventRewardController::Milestones(const std::string& eventUid) const {
    return _gameEventManager ? dynamic_cast<IGameEventWithMilestones*>(_gameEventManager->FindGameEventByUid(eventUid))
                             : nullptr;
}

void CollectGameEventRewardController::UpdateIconsAndText(const IGameEventMilestone& milestone) {
    if (_genericResources)
        _scoreIcon->sprite = _genericResources->GetGenericEventsAtlas().GetSprite(milestone.ScoreSpriteName());
    _rewardIcon->sprite = _iconsLoader->GetCurrencySprite(milestone.RewardSpriteName());
    _rewardAmount->SetText(milestone.RewardAmountText(_localization.Get()));
}

// The gift box and the flat icon exclude each other, and the ribbon belongs to the flat icon. With
// (true, true) only the gift box shows, as the ribbon request is overruled; with (false, true) the
// icon and its ribbon show.
void CollectGameEventRewardController::UpdateRewardIconVisibility(bool showSpineGiftBox, bool showRibbon) {
    _giftboxImageHolder->SetActive(showSpineGiftBox);
    _rewardImageHolder->SetActive(!showSpineGiftBox);
    _rewardRibbonObject->SetActive(!showSpineGiftBox && showRibbon);
}

void CollectGameEventRewardController::HideReward() {
    _giftboxImageHolder->SetActive(false);
    _rewardImageHolder->SetActive(false);
    _rewardRibbonObject->SetActive(false);
}

// While a showcase is active, only the icons and text change. Resetting the holder or hiding the
// scrim at that moment would pull the flying prize back and cut the animation short.
void CollectGameEventRewardController::Refresh(const IGameEventMilestone& milestone) {
    UpdateIconsAndText(milestone);
    if (!_isAnimationActive) {
        UpdateRewardIconVisibility(milestone.IsGiftBoxReward(), true);
        ResetImageState();
        _scrimCanvas->SetActive(false);
    }
    // The button becomes tappable only inside WaitBeforeTap, so a refresh leaves it off.
    _collectRewardButton->SetInteractable(false);
}

void CollectGameEventRewardController::SetScrimAlpha(float alpha) {
    if (_scrimImage) _scrimImage->color.a = alpha;
}

// Alpha starts at zero so that the scrim does not appear at the darkness left from its last use; a
// fade is expected to raise it.
void CollectGameEventRewardController::PrepareScrimCanvas() {
    _scrimCanvas->SetActive(true);
    SetScrimAlpha(0);
}

void CollectGameEventRewardController::ResetScrimCanvas() {
    _scrimCanvas->SetActive(false);
    SetScrimAlpha(0);
}

void CollectGameEventRewardController::PrepareScrimWithGiftBox() {
    PrepareScrimCanvas();
    _rewardImageHolder->SetParent(_scrimCanvas.Get(), true);
    // Set after the change of parent, because a local position is relative to the parent: zero
    // here means the scrim canvas's own origin.
    _rewardImageHolder->SetLocalPosition(Vec3(0));
    _rewardImageHolder->SetActive(true);
    // A trigger that was set but not consumed stays pending, so leftovers from an earlier showcase
    // are cleared before they can start a transition at the wrong time.
    for (const std::string_view trigger : {"StartImpact", "Landing", "Open"}) _rewardAnimator->ResetTrigger(trigger);
}

// The parent is restored before the position, since _initialHolderPosition was measured relative
// to that parent. When the holder is already at home, only its position is reset.
void CollectGameEventRewardController::ResetImageState() {
    if (_initialHolderParent && _rewardImageHolder->Parent() != _initialHolderParent.Get())
        _rewardImageHolder->SetParent(_initialHolderParent.Get(), false);
    _rewardImageHolder->SetLocalPosition(_initialHolderPosition);
}

// Empty references are skipped and the order is kept, so a path of three nodes with the middle one
// unset gives two points. CoordsTempList is scratch space shared by both paths; the caller
// receives its own copy, which a later call cannot change.
std::vector<Vec3> CollectGameEventRewardController::PathPoints(const std::vector<Ref<Node>>& path) {
    CoordsTempList.clear();
    for (const Ref<Node>& point : path)
        if (point) CoordsTempList.push_back(point->WorldPosition());
    return CoordsTempList;
}

// Takes the flag by reference, so it must outlive the routine; callers here pass members. The
// caller raises the flag first, since a false one ends the wait at once.
Routine CollectGameEventRewardController::WaitForAnimationEvent(bool& waiting) {
    // An animation that cannot play (its object hidden) must not hold the flow for ever.
    const double start = Time::Now();
    while (waiting && Time::Now() - start < AnimationEventPatience) co_await NextFrame();
    // Needed for the timeout case: without it the flag would stay raised after the wait was given
    // up.
    waiting = false;
}

Routine CollectGameEventRewardController::PlayDelayedClip(float timer, std::string clipId) {
    co_await Seconds(timer);
    AudioProxy::PlaySound(clipId);
}

// The milestone is read only before the first co_await; the later steps work on nodes that are
// already filled in. The flat icon is used for the flight, so the gift box is switched off.
Routine CollectGameEventRewardController::AnimateReachedSingleGoalShowcase(const IGameEventMilestone& milestone) {
    _rewardImageHolder->SetLocalPosition(_initialHolderPosition);
    UpdateIconsAndText(milestone);
    UpdateRewardIconVisibility(false, true);
    co_await Seconds(_delayBeforeStartImpact);

    _rewardAnimator->ResetTrigger("FreshAppear");
    // Raised before the trigger, so that the event raised by the animation cannot come first and
    // be overwritten, which would cost the full patience time.
    _waitingForReachedFlyStart = true;
    _rewardAnimator->SetTrigger("StartImpact");
    co_await WaitForAnimationEvent(_waitingForReachedFlyStart);

    std::vector<Vec3> points = PathPoints(_transformsReachedShowcasePath);
    _rewardImageHolder->SetParent(_scrimCanvas.Get(), true);
    SetScrimAlpha(0);
    _collectRewardButton->SetInteractable(false);
    // Started without co_await so the sound plays during the flight, halfway through it: a
    // duration of 1 second puts it at 0.5 seconds.
    StartRoutine(PlayDelayedClip(_reachedGoalFlyDuration * 0.5f, "ClaimPopupAppearing"));
    // This fade is not awaited either. It has the same duration as the flight, so the scrim
    // reaches its target alpha about when the prize arrives.
    if (_scrimImage)
        Tweens::Value(this, 0.0f, _scrimTargetAlpha, _reachedGoalFlyDuration, [this](float alpha) {
            SetScrimAlpha(alpha);
        }).SetEase(Ease::OutQuad);
    // With no path points the flight is skipped and the prize lands where it is, so the flow still
    // goes on.
    if (!points.empty())
        co_await Tweens::FollowPath(*_rewardImageHolder, std::move(points), _reachedGoalFlyDuration)
            .SetEase(_reachedShowcaseCurve);
    CoordsTempList.clear();

    _rewardAnimator->SetTrigger("Landing");
    _textAnimator->ResetTrigger("Hide");
    _textAnimator->SetTrigger("Show");
    co_await Seconds(_showTextDuration);
}

// Ends on a tap or after _maxTimeToTap seconds, whichever comes first, and does not report which.
// With the default of 5, a player who does nothing moves on after 5 seconds.
Routine CollectGameEventRewardController::WaitBeforeTap() {
    const double start = Time::Now();
    _collectRewardButton->SetInteractable(true);
    _waitingForTap = true;
    while (_waitingForTap && Time::Now() - start < _maxTimeToTap) co_await NextFrame();
    // After a timeout no tap has cleared the flag, and IsWaitingForTap would otherwise go on
    // returning true.
    _waitingForTap = false;
    _collectRewardButton->SetInteractable(false);
}

Routine CollectGameEventRewardController::GiveReward(std::string eventUid, int iteratedMilestoneIndex) {
    IGameEventWithMilestones* event = Milestones(eventUid);
    if (!event) co_return;
    const IGameEventMilestone& milestone = event->GetMilestoneByIndex(iteratedMilestoneIndex);
    // The uid and number are copied out before the first wait, and the milestone reference is not
    // used after it.
    const std::string uid = milestone.RewardUid;
    const int number = milestone.RewardNumber;
    co_await NextFrame();
    if (uid == "multiple") {
        // Nothing to pay: the milestone is settled.
        if (auto* collection = dynamic_cast<CollectionGameEvent*>(event))
            collection->MarkMilestonePaid(iteratedMilestoneIndex);
        co_return;
    }
    _rewardAnimator->SetTrigger("Open");
    _textAnimator->ResetTrigger("Show");
    _textAnimator->SetTrigger("Hide");
    co_await Seconds(_openingDuration);
    // Builds a one-entry reward, for example 50 units under uid. LaunchRewardTransaction takes the
    // dictionary by value, so clearing this member afterwards does not affect the payment.
    RewardTempDict.clear();
    RewardTempDict[uid] = number;
    co_await LaunchRewardTransaction(eventUid, RewardTempDict, iteratedMilestoneIndex);
    RewardTempDict.clear();
}

Routine CollectGameEventRewardController::LaunchRewardTransaction(std::string eventUid, CurrencyDictionary rewardDict,
                                                                  int milestoneIndex) {
    _giftboxImageHolder->SetActive(false);
    CreditMilestone(eventUid, rewardDict, milestoneIndex);
    // The prize is only in memory until the next save: one lost with the game would be lost for good.
    _playerManager->Save(true);
    if (_scrimImage) {
        // The fade starts from the current alpha rather than from _scrimTargetAlpha, so the scrim
        // does not jump if it never reached its target.
        const float from = _scrimImage->color.a;
        Tweens::Value(this, from, 0.0f, _scrimDisappearDuration, [this](float alpha) {
            SetScrimAlpha(alpha);
        }).SetEase(Ease::OutQuad);
    }
    // Without the visual wallet there is nothing to wait for. The reward has already been credited
    // and the save requested, so only the flying effect is skipped.
    if (!_uiWalletManager) co_return;
    // The flag is shared with the callback instead of living in the routine's frame, because
    // OnDestroy can stop this routine while the callback is still held by the wallet visuals.
    const auto landed = std::make_shared<bool>(false);
    _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::CollectionGameEventReward,
                                                      [landed] { *landed = true; });
    while (!*landed) co_await NextFrame();
}

// An empty reward skips the wallet but still records the milestone and marks it paid, so false
// does not mean that nothing changed. Only a missing event leaves everything untouched.
bool CollectGameEventRewardController::CreditMilestone(const std::string& eventUid, const CurrencyDictionary& reward,
                                                       int milestoneIndex) {
    IGameEventWithMilestones* event = Milestones(eventUid);
    if (!event) return false;
    if (!reward.empty())
        EarnEventReward(*_walletManager, reward, TransactionTag::CollectionGameEventReward,
                        event->GetCurrencyFlowAnalyticsData(milestoneIndex));
    _creditedMilestone = milestoneIndex;
    if (auto* collection = dynamic_cast<CollectionGameEvent*>(event)) collection->MarkMilestonePaid(milestoneIndex);
    return !reward.empty();
}

Routine CollectGameEventRewardController::ShowcaseNextGoal(std::string eventUid, int iteratedMilestoneIndex) {
    IGameEventWithMilestones* event = Milestones(eventUid);
    if (!event) co_return;
    _rewardAnimator->SetTrigger("FreshAppear");
    // The index passed in is the milestone just reached: for 2, the prize shown next is that of
    // milestone 3.
    const IGameEventMilestone& next = event->GetMilestoneByIndex(iteratedMilestoneIndex + 1);
    const bool giftBox = next.IsGiftBoxReward();
    UpdateIconsAndText(next);
    // A gift box prize also flies as the flat icon, but without its ribbon. The last line of this
    // routine swaps in the real gift box once the holder is home.
    UpdateRewardIconVisibility(false, !giftBox);
    // Nothing suspends between the FreshAppear trigger and this line, so the flag is up before the
    // routine yields and the animation can advance.
    _waitingForBackFlyStart = true;
    co_await WaitForAnimationEvent(_waitingForBackFlyStart);

    std::vector<Vec3> points = PathPoints(_transformsNextShowcasePath);
    if (!points.empty())
        co_await Tweens::FollowPath(*_rewardImageHolder, std::move(points), _nextGalFlyDuration)
            .SetEase(_nextShowcaseCurve);
    CoordsTempList.clear();

    _waitingForFinalImpact = true;
    _rewardAnimator->SetTrigger("FinalImpact");
    co_await WaitForAnimationEvent(_waitingForFinalImpact);
    if (_initialHolderParent) _rewardImageHolder->SetParent(_initialHolderParent.Get(), true);
    UpdateRewardIconVisibility(giftBox, true);
}

}  // namespace QFN
