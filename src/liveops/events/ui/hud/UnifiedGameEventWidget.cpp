/*
 * Shows the milestone progress of the foremost event that is not a competition, and plays the flow
 * that pays prizes after score points arrive. Refresh picks the event and draws its resting state.
 * CurrenciesVisualizationStarted blocks the HUD and starts AnimateCollectionEvent, which walks the
 * milestones and ends in FlowDone. An interruption speeds that flow up, while hiding the widget
 * ends it through AbandonFlow, which credits what is unpaid. _blockingHud marks a flow in
 * progress, and _currentGameEventUid ties these steps to the event.
 */
#include "liveops/events/ui/hud/UnifiedGameEventWidget.h"

#include "account/player/IPlayerManager.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventMilestones.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/text/NumberAnimations.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

/// How long a gift box's pop-up may take to appear.
constexpr double GiftBoxPatience = 10;

std::string ProgressText(int score, int goal) { return fmt::format("{} / {}", score, goal); }

}  // namespace

void UnifiedGameEventWidget::Describe(TypeBuilder<UnifiedGameEventWidget>& type) {
    type.Extends<GameEventHudWidgetBase>();
    QFN_MEMBERS(_dailyColletTarget, _otherEventsTarget, _otherEventScoreIcon, _personageIcon, _progressBar,
                _progressText, _rewardController, _notifierWidget, _currencyImpactReceiver, _simpleIncrementText,
                _progressBarEase, _progressBarAnimSpeed, _progressBarMinAnimDuration, _progressBarMaxAnimDuration);
    type.Optional({"_currencyImpactReceiver"});
    type.NeedsSounds({"GameEventProgressBar"});
}

void UnifiedGameEventWidget::Init(IContext& context) {
    _hudManager = context.Link<GenericHudManager>();
    // May come back null, so its uses are checked; without it the currency events are not
    // subscribed and no flow starts.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _resourceManager = context.Link<IGameEventResourceManager>();
    _networkObserver = context.Link<INetworkStatusObserver>();
    _lockManager = context.Link<LockManager>();
    _walletManager = context.Link<WalletManager>();
    _playerManager = context.Link<IPlayerManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _localization = context.Link<ILocalizationManager>();
    // Links the event and screens managers that Subscribe needs. If it ran after Subscribe, the
    // null checks there would silently skip their events.
    InitBase(context, this);
    if (_currencyImpactReceiver) _currencyImpactReceiver->Init(context);
    Subscribe();
    _rewardController->Init(context);
}

void UnifiedGameEventWidget::Subscribe() {
    Unsubscribe();
    if (_gameEventManager) _gameEventManager->OnGameEventExpired.Add(this, &UnifiedGameEventWidget::ExpirationHandler);
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(
            this, &UnifiedGameEventWidget::CurrenciesScheduledToVisualizeHandler);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(
            this, &UnifiedGameEventWidget::CurrenciesVisualizationStarted);
    }
    if (_eventDispatcher)
        _eventDispatcher->AddListener(this, &UnifiedGameEventWidget::LevelRewardInterruptionEventHandler);
    if (_screensManager) _screensManager->OnScreenChanged.Add(this, &UnifiedGameEventWidget::OnScreenChanged);
}

void UnifiedGameEventWidget::Unsubscribe() {
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Remove(this, &UnifiedGameEventWidget::ExpirationHandler);
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Remove(
            this, &UnifiedGameEventWidget::CurrenciesScheduledToVisualizeHandler);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Remove(
            this, &UnifiedGameEventWidget::CurrenciesVisualizationStarted);
    }
    if (_eventDispatcher)
        _eventDispatcher->RemoveListener(this, &UnifiedGameEventWidget::LevelRewardInterruptionEventHandler);
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &UnifiedGameEventWidget::OnScreenChanged);
}

GameEventBase* UnifiedGameEventWidget::CurrentGameEvent() const {
    return _gameEventManager ? _gameEventManager->FindGameEventByUid(_currentGameEventUid) : nullptr;
}

void UnifiedGameEventWidget::Refresh() {
    // This and the next two returns leave the previous uid and drawing as they were.
    if (!_gameEventManager || !_networkObserver->IsNetworkReachable()) return;
    // A running flow moves the same bar and text, so a redraw now would cut into its animation.
    if (_hudManager->IsBlockedByUPB) return;
    if (_lockManager->IsLocked(GameEventManager::WeeklyStoriesLockKey, LockItemType::DailyTour)) return;
    const ScreenType screen = _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
    // Competitions have a widget of their own and are passed over here even when they rank higher.
    GameEventBase* gameEvent = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        return !dynamic_cast<CompetitionGameEvent*>(&candidate) && candidate.ShouldShowHudIcon() &&
               candidate.CanShowInScreen(screen);
    });
    // Stored before the credit below, which finds its event by this uid.
    _currentGameEventUid = gameEvent ? gameEvent->Uid() : std::string();
    if (!gameEvent) return;
    // Prizes that an earlier run reached and did not pay (the game stopped between two of them) are paid here, and an
    // event with all paid moves on, unless a level's show is still to come and does both itself.
    if (auto* collection = dynamic_cast<CollectionGameEvent*>(gameEvent);
        collection && collection->LastAddedScoreToShow == 0 &&
        (collection->PaidMilestones() < collection->ReachedMilestones() ||
         collection->Status() == GameEventStatus::Accomplished))
        CreditUnpaidMilestones();

    // Read before the fresh points are cleared further down. While they are still to be shown, the
    // previous milestone and total are drawn, so that the flow can start from what the player last
    // saw.
    const bool justChanged = gameEvent->DidScoreJustChanged();
    _dailyColletTarget->SetActive(false);
    _otherEventsTarget->SetActive(false);
    if (auto* milestones = dynamic_cast<IGameEventWithMilestones*>(gameEvent)) {
        const int index =
            justChanged ? milestones->GetPreviousMilestoneIndex() : milestones->GetCurrentMilestoneIndex();
        const int total = justChanged ? gameEvent->PreviousTotalScore() : gameEvent->CurrentScore();
        const IGameEventMilestone& milestone = milestones->GetMilestoneByIndex(index);
        _rewardController->Refresh(milestone);
        // The relative score can lie outside the milestone: with a goal of 50, a score of 70 is
        // drawn as 50 / 50 and one of -10 as 0 / 50.
        SetProgressBarAndText(std::clamp(milestone.GetRelativeScore(total), 0, milestone.GetGoal()),
                              milestone.GetGoal());
        _notifierWidget->Init(const_cast<INotifierStatus&>(gameEvent->GetNotifier()));
        if (gameEvent->GameplayType() == GameEventGameplayType::Collection) {
            _dailyColletTarget->SetActive(true);
        } else {
            if (_resourceManager) {
                _personageIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "hud_icon");
                _otherEventScoreIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "score_icon_outline");
            }
            _otherEventsTarget->SetActive(true);
            // Past the last prize of an event that no longer runs there is nothing left to aim
            // for. With fresh points the picture stays, as the flow still has to present it.
            if (!justChanged && index >= milestones->GetLastMilestoneIndex() &&
                gameEvent->Status() != GameEventStatus::Active)
                _rewardController->HideReward();
        }
    }
    gameEvent->ClearLastAddedScoreToShow();
    if (_localization)
        _countdownText->Init(*_localization, gameEvent,
                             [gameEvent](const std::string& argument) { return gameEvent->GetTimeLeft(argument); });
    // Replacing the handler keeps repeated refreshes from stacking several on one button.
    ReplaceOnClick(_button, this, &UnifiedGameEventWidget::ButtonHandler);
    _countdownText->SetEnabled(true);
    if (_gameEventDebugPanel) _gameEventDebugPanel->Refresh(gameEvent->Uid());
}

// Judges the event that Refresh stored last and does not choose one itself, so Refresh belongs
// before it.
bool UnifiedGameEventWidget::ShouldBeShown() const {
    if (!IsOnEventScreen() || !_networkObserver->IsNetworkReachable()) return false;
    const GameEventBase* gameEvent = CurrentGameEvent();
    return gameEvent && !gameEvent->Uid().empty() && gameEvent->ShouldShowHudIcon();
}

void UnifiedGameEventWidget::OnScreenChanged(ScreenType screenType, IScreensController*, ViewPresenter*) {
    if (HasAny(screenType, ScreenType::MapOrMayor)) return;
    // What waited for the flow belongs to the map that is left.
    AbandonFlow(false);
    // The flow is already over at this point, so the OnDisable that follows finds no block and
    // does nothing more.
    GetNode().SetActive(false);
}

void UnifiedGameEventWidget::ExpirationHandler(GameEventBase& gameEvent) {
    if (gameEvent.Uid() != _currentGameEventUid) return;
    // A flow cut short here still pays what its event reached before it ended.
    GetNode().SetActive(false);
    // Cleared only after the node is off: OnDisable credits the prizes through this uid, and with
    // an empty one it would find no event to pay for.
    _currentGameEventUid.clear();
}

void UnifiedGameEventWidget::ButtonHandler() { OpenEventOnTap(_currentGameEventUid); }

void UnifiedGameEventWidget::Dispose() {
    Unsubscribe();
    _currentGameEventUid.clear();
    UnbindButton();
}

// Sends made-up points down the wallet's visual path with the tag of a level's reward, so the
// debug panel sets off the same handlers as real points.
void UnifiedGameEventWidget::DebugAnimate(const std::string& gameEventUid, int count) {
    if (!_uiWalletManager) return;
    Transaction transaction;
    transaction.Earn(std::string(ScoreUid), count).AddTag(TransactionTag::LevelReward).SetDebug(true);
    transaction.SetAnalyticsData("debug", "game_event", gameEventUid);
    _walletManager->TransactionController().MakeOnlyVisualTransaction(transaction);
    _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
}

void UnifiedGameEventWidget::SetProgressBarAndText(int score, int goal) {
    // A goal of 0 gives an empty bar in place of a division by zero. The cast keeps the fraction:
    // 15 of 60 is 0.25, where integer division would give 0.
    _progressBar->SetProgress(goal > 0 ? static_cast<float>(score) / goal : 0);
    _progressText->SetText(ProgressText(score, goal));
}

Tween UnifiedGameEventWidget::AnimProgressBarAndText(int prevScore, int curScore, int goal) {
    // A milestone that the points only reach the start of gains nothing: a rising "+0" would read as a lost prize.
    if (curScore > prevScore) _simpleIncrementText->Show(curScore - prevScore);
    SetProgressBarAndText(prevScore, goal);
    const float from = goal > 0 ? static_cast<float>(prevScore) / goal : 0;
    const float to = goal > 0 ? static_cast<float>(curScore) / goal : 0;
    // The time follows the share of the bar that is covered: 15 to 45 of 60 is 0.5, which at a
    // speed of 0.25 takes 2 seconds before the limits apply. A step without gain still lasts the
    // minimum.
    float duration =
        std::clamp((to - from) / _progressBarAnimSpeed, _progressBarMinAnimDuration, _progressBarMaxAnimDuration);
    // Set after the clamp, which would otherwise raise it to the minimum again.
    if (_canceled) duration = 0;
    _progressBar->AnimateProgressTo(to, duration, _progressBarEase);
    // The returned tween moves only the number, but it shares the bar's duration, so awaiting it
    // covers both.
    return Tweens::Value(this, prevScore, curScore, duration,
                         [this, goal](int shown) { _progressText->SetText(ProgressText(shown, goal)); });
}

// Remembers whether score points are among the announced currencies, so that a start event without
// them can tell if theirs is still to come.
void UnifiedGameEventWidget::CurrenciesScheduledToVisualizeHandler(const CurrencyCounts& currencies) {
    _currencyAnimationWillBeDisplayed =
        std::ranges::any_of(currencies, [](const auto& entry) { return entry.first == ScoreUid; });
}

void UnifiedGameEventWidget::ClearFlow() {
    _visualisationCompletedCallback = nullptr;
    _canceled = false;
    _cancelableTweens.clear();
}

void UnifiedGameEventWidget::CurrenciesVisualizationStarted(const CurrencyDictionary& currencies, float delay) {
    if (!currencies.contains(std::string(ScoreUid))) {
        // Another currency may start while the score is still pending; the cancel flag and the
        // waiting callback must then survive until the score's own start.
        if (!_currencyAnimationWillBeDisplayed) ClearFlow();
        return;
    }
    // Switched on before the flow begins, because the routine needs an active node.
    GetNode().SetActive(true);
    // CreditUnpaidMilestones takes this mark as its lower bound, so one left by an earlier flow
    // would make it skip prizes.
    _rewardController->ForgetCreditedMilestone();
    // The map waits for the flow before what follows a level (its pop-ups, its lessons), and holds a tap on a HUD
    // button back until the prizes are paid.
    BlockHud(true);
    // After an interruption the wait is 0. The tween goes into the list so that an interruption
    // during the wait reaches it too, and the event is looked up only once the wait is over.
    _cancelableTweens.push_back(Tweens::Delay(this, _canceled ? 0 : delay, [this] {
        auto* milestones = dynamic_cast<IGameEventWithMilestones*>(CurrentGameEvent());
        // A widget that the HUD keeps hidden runs no routine, and must not hold the HUD blocked.
        if (!milestones || !GetNode().IsActiveInTree()) {
            CreditUnpaidMilestones();
            return FlowDone();
        }
        _rewardController->SetAnimationActiveFlag(true);
        _flow =
            StartRoutine(AnimateCollectionEvent(_currentGameEventUid, Bind(this, &UnifiedGameEventWidget::FlowDone)));
    }));
}

void UnifiedGameEventWidget::BlockHud(bool block) {
    // Passes on changes only, so a repeated release, such as the one in OnDestroy after a finished
    // flow, does not reach the HUD manager.
    if (_blockingHud == block) return;
    _blockingHud = block;
    _hudManager->BlockByUPB(block);
}

void UnifiedGameEventWidget::AbandonFlow(bool keepWaiter) {
    // Without a block there is no flow to end, which makes repeated calls harmless.
    if (!_blockingHud) return;
    // A hidden widget runs no routine and skips its refreshes while the HUD is blocked, so a flow left running
    // here would hold the HUD for good.
    _flow.Stop();
    // Kill gets false here and true on an interruption: this flow is dropped, while an interrupted
    // one has to run on to its end. The loop walks a copy, since the list may change meanwhile.
    for (const Tween& tween : std::vector(_cancelableTweens)) tween.Kill(false);
    _rewardController->ResetImageState();
    _rewardController->ResetScrimCanvas();
    // The wait for a tap on the prize ends with the routine.
    _rewardController->CollectRewardButtonHandler();
    // Leaving the map drops the waiting callback here; OnDisable keeps it, and FlowDone then calls
    // it.
    if (!keepWaiter) _visualisationCompletedCallback = nullptr;
    // Pays before FlowDone, which hands control to the waiting callback.
    CreditUnpaidMilestones();
    FlowDone();
}

void UnifiedGameEventWidget::CreditUnpaidMilestones() {
    GameEventBase* gameEvent = CurrentGameEvent();
    auto* milestones = dynamic_cast<IGameEventWithMilestones*>(gameEvent);
    if (!milestones) return;
    // The next flow starts from the next level's points: what this one reached and did not pay would be lost.
    const int total = gameEvent->CurrentScore();
    bool credited = false;
    auto* collection = dynamic_cast<CollectionGameEvent*>(gameEvent);
    // For a collection the number of paid milestones is also the index of the first unpaid one.
    // Other events rely on the flow's own mark: with previous index 1 and milestone 2 credited,
    // the loop starts at 3.
    const int first =
        collection ? collection->PaidMilestones()
                   : std::max(milestones->GetPreviousMilestoneIndex(), _rewardController->CreditedMilestone() + 1);
    // At the goal the current index lies one past the last milestone, which the lookup gives again.
    const int last = std::min(milestones->GetCurrentMilestoneIndex(), milestones->GetLastMilestoneIndex());
    for (int i = first; i <= last; ++i) {
        const IGameEventMilestone& milestone = milestones->GetMilestoneByIndex(i);
        // The range can end in a milestone still under way. With goals of 50 and relative scores
        // of 80 and 30, the first is credited and the second skipped.
        if (milestone.GetRelativeScore(total) < milestone.GetGoal()) continue;
        // A gift box without content and a "multiple" reward leave this map empty, yet the
        // milestone is still passed on with its index.
        CurrencyDictionary reward;
        if (milestone.IsGiftBoxReward() && milestone.GiftBoxContent)
            reward = CurrencyDictionary(*milestone.GiftBoxContent);
        else if (!milestone.IsGiftBoxReward() && milestone.RewardUid != "multiple")
            reward[milestone.RewardUid] = milestone.RewardNumber;
        credited |= _rewardController->CreditMilestone(_currentGameEventUid, reward, i);
    }
    // Follows the loop, so that the prizes just credited are taken into account.
    if (collection) collection->ClaimIfAllPaid();
    gameEvent->ClearLastAddedScoreToShow();
    if (!credited) return;
    // A prize only in memory would be lost with the game.
    _playerManager->Save(true);
    // Comes after the save, so the prize is stored before its animation is asked for.
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::CollectionGameEventReward);
}

void UnifiedGameEventWidget::OnDisable() {
    // Switched off by the event area (another event, none, a claim) while the flow runs: its routine is stopped
    // with the node, so the flow ends here, and a tap that waited for it goes on.
    AbandonFlow(true);
}

// Frees the HUD without paying or calling anyone back.
void UnifiedGameEventWidget::OnDestroy() { BlockHud(false); }

void UnifiedGameEventWidget::FlowDone() {
    _rewardController->SetAnimationActiveFlag(false);
    BlockHud(false);
    // The callback is taken out before ClearFlow empties the member and is called last, when the
    // HUD is free and the flags are reset, so whatever it starts is not wiped by this flow's
    // cleanup.
    const auto callback = std::exchange(_visualisationCompletedCallback, nullptr);
    ClearFlow();
    if (callback) callback();
}

void UnifiedGameEventWidget::LevelRewardInterruptionEventHandler(const LevelRewardInterruptionEvent& event) {
    // Set before the kills, so that the steps they set off already see it and run with no delay or
    // duration.
    _canceled = true;
    _visualisationCompletedCallback = event.InterruptAction;
    // Walks a copy because a tween that ends here may let the flow go on, which adds to the list
    // or clears it.
    for (const Tween& tween : std::vector(_cancelableTweens)) tween.Kill(true);
}

// The uid and the callback are taken by value because the routine outlives the call that starts
// it. The references in finish point into the coroutine's own frame and hold for as long as it
// runs.
Routine UnifiedGameEventWidget::AnimateCollectionEvent(std::string eventUid, std::function<void()> doneCallback) {
    const auto finish = [this, &eventUid, &doneCallback] {
        if (doneCallback) doneCallback();
        if (GameEventBase* gameEvent = _gameEventManager->FindGameEventByUid(eventUid))
            gameEvent->ClearLastAddedScoreToShow();
    };
    GameEventBase* gameEvent = _gameEventManager->FindGameEventByUid(eventUid);
    auto* milestones = dynamic_cast<IGameEventWithMilestones*>(gameEvent);
    if (!milestones) co_return finish();
    // Indices and totals are read once, so the walk covers the same points even if the score
    // changes during a wait.
    const int previousIndex = milestones->GetPreviousMilestoneIndex();
    const int currentIndex = milestones->GetCurrentMilestoneIndex();
    const int previousTotal = gameEvent->PreviousTotalScore();
    const int currentTotal = gameEvent->CurrentScore();
    const int lastIndex = milestones->GetLastMilestoneIndex();
    CollectGameEventRewardController& reward = *_rewardController;

    // If milestone 0 with a goal of 50 gives relative scores of 30 and 70, its bar runs from 30 to
    // 50 and its prize follows. If milestone 1 then gives -20 and 20, its bar runs from 0 to 20
    // and no prize is due.
    for (int i = previousIndex; i <= currentIndex; ++i) {
        // Looked up again on each pass, because the manager may have rebuilt or dropped the event
        // during an await.
        milestones = dynamic_cast<IGameEventWithMilestones*>(_gameEventManager->FindGameEventByUid(eventUid));
        if (!milestones) co_return finish();
        const IGameEventMilestone& milestone = milestones->GetMilestoneByIndex(i);
        const bool giftBox = milestone.IsGiftBoxReward();
        const int goal = milestone.GetGoal();
        const int from = milestone.GetRelativeScore(previousTotal);
        const int to = milestone.GetRelativeScore(currentTotal);
        const Tween bar = AnimProgressBarAndText(std::max(from, 0), std::min(to, goal), goal);
        // Listed before the await, so that an interruption can end the bar's animation early.
        _cancelableTweens.push_back(bar);
        co_await bar;
        if (to < goal) {
            reward.ResetScrimCanvas();
            continue;
        }
        // Matters for the end of the walk: the return on the last milestone keeps a current index
        // one past it from paying the same prize twice.
        const bool last = i >= lastIndex;
        AudioProxy::PlaySound("GameEventProgressBar");
        if (giftBox) {
            reward.ResetScrimCanvas();
            const CurrencyDictionary content =
                milestone.GiftBoxContent ? CurrencyDictionary(*milestone.GiftBoxContent) : CurrencyDictionary();
            // Shared with the pop-up's callback, which may still be called after this routine was
            // stopped and its locals are gone.
            const auto closed = std::make_shared<bool>(false);
            const auto popup = _modalsBuilder ? _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(
                                                    ModalsType::CurrenciesRewardModal)
                                              : nullptr;
            if (popup) {
                RewardMap shown;
                for (const auto& [uid, amount] : content) shown[uid] = static_cast<int>(amount);
                popup->SetupInitialParams(shown, "ANNOUNCEMENT_REWARD_TITLE", "ANNOUNCEMENT_REWARD_SUBTITLE", false,
                                          [closed] { *closed = true; });
                co_await Seconds(reward.DelayBeforeStartGiftBoxFly());
                popup->SetBypassTransition(true);
                popup->ShowModal(ShowMode::Immediate, std::string(ModalsTags::DailyEvent));
                // Closed, or taken away by someone else before or after it showed.
                bool seen = false;
                const double shownAt = Time::Now();
                // Ends once the pop-up is closed, is gone, has vanished after being seen, or has
                // not appeared within 10 seconds, so that a pop-up that fails to show cannot hold
                // the HUD blocked.
                while (!*closed && popup) {
                    if (popup->IsVisible())
                        seen = true;
                    else if (seen || Time::Now() - shownAt > GiftBoxPatience)
                        break;
                    co_await NextFrame();
                }
            }
            // Runs however the pop-up ended, and also when none could be made, so the prize does
            // not depend on its being seen.
            co_await reward.LaunchRewardTransaction(eventUid, content, i);
        } else {
            reward.PrepareScrimCanvas();
            co_await reward.AnimateReachedSingleGoalShowcase(milestone);
            co_await reward.WaitBeforeTap();
        }
        if (!last) {
            milestones = dynamic_cast<IGameEventWithMilestones*>(_gameEventManager->FindGameEventByUid(eventUid));
            // Index i + 1 exists because this is not the last milestone. The bar starts over for
            // it, for example at 0 / 80.
            if (milestones) SetProgressBarAndText(0, milestones->GetMilestoneByIndex(i + 1).GetGoal());
        }
        // The gift box's content was launched above, so only the scrim is left to prepare; a
        // single prize is given at this point, after its showcase and the wait for a tap.
        if (giftBox)
            reward.PrepareScrimWithGiftBox();
        else
            co_await reward.GiveReward(eventUid, i);
        if (last) {
            reward.ResetImageState();
            reward.ResetScrimCanvas();
            co_return finish();
        }
        co_await reward.ShowcaseNextGoal(eventUid, i);
        reward.ResetScrimCanvas();
    }
    // Reached when the final pass stopped short of its goal; a walk through the last milestone has
    // already returned above.
    finish();
}

}  // namespace QFN
