/*
 * Shows the HUD icon of the competition event with the highest priority and plays its feedback
 * when event score flies in. Refresh picks the event and stores its uid, which showing, tapping,
 * expiry and the progress animation then rely on. When score is scheduled, the widget shows itself
 * and raises _scoreCollectionShouldBeAnimated; while that flag is up, Refresh draws the bar at its
 * earlier value. The visualization start event then schedules the effects, and Animate moves the
 * bar to the current value and lowers the flag.
 */
#include "liveops/events/ui/hud/CompetitionGameEventHudWidget.h"

#include "base/Strings.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "core/screens/ScreenType.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/wallet/TransactionTag.h"
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "hud/Notifiers.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

// Looks only at the keys: an entry with a count of zero still matches, and an empty collection
// gives false.
bool HoldsEventScore(const CurrencyCounts& currencies) {
    return std::ranges::any_of(currencies,
                               [](const auto& entry) { return InventoryItems::IsGameEventScore(entry.first); });
}

}  // namespace

void CompetitionGameEventHudWidget::Describe(TypeBuilder<CompetitionGameEventHudWidget>& type) {
    type.Extends<GameEventHudWidgetBase>();
    QFN_MEMBERS(_animator, _fxAnimator, _eventTitle, _deltaText, _eventIcon, _eventScoreIcon, _progressBar, _canvas,
                _completionEventIcon, _competitionEventIcon, _canvasGroup, _impactReceiver, _notifierWidget,
                _progressBarAnimationDuration, _offsetForFX, _delayBeforeHideAfterCollectFx, _lockedView,
                OnHiddenAnimComplete);
    // These three references may be left unset, and the code tests each for null before using it.
    // A member added to this list needs the same test.
    type.Optional({"_fxAnimator", "_impactReceiver", "_completionEventIcon"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
    type.NeedsStates("_animator", {"Feedback", "FeedbackLocked"});
    type.NeedsTriggers("_fxAnimator", {"Hit"});
    type.NeedsTexts({"FALLBACK_GAME_EVENT_TITLE"});
}

// _gameEventManager is not linked in this method, and Subscribe leaves out the expiry handler
// while it is empty, so InitBase has to stay ahead of Subscribe. The canvas starts switched off
// and waits for Show.
void CompetitionGameEventHudWidget::Init(IContext& context) {
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _resourceManager = context.Link<IGameEventResourceManager>();
    _networkObserver = context.Link<INetworkStatusObserver>();
    _lockManager = context.Link<LockManager>();
    _localization = context.Link<ILocalizationManager>();
    InitBase(context);
    if (_impactReceiver) _impactReceiver->Init(context);
    Subscribe();
    _canvas->SetActive(false);
}

// Removes the handlers first, so a repeated Init does not register them twice and run the feedback
// twice for one reward.
void CompetitionGameEventHudWidget::Subscribe() {
    Unsubscribe();
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(
            this, &CompetitionGameEventHudWidget::CurrenciesScheduledHandler);
        // This second handler on the same event only records whether score is coming, while the
        // first shows the widget. Neither reads what the other writes, so their order does not
        // matter.
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(
            this, &CompetitionGameEventHudWidget::HandleScheduledToVisualize);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(
            this, &CompetitionGameEventHudWidget::CurrenciesVisualizationStartedHandler);
    }
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Add(this, &CompetitionGameEventHudWidget::ExpirationHandler);
}

// Mirrors Subscribe: a handler added there has to be removed here too, or it could still be called
// after Dispose.
void CompetitionGameEventHudWidget::Unsubscribe() {
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Remove(
            this, &CompetitionGameEventHudWidget::CurrenciesScheduledHandler);
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Remove(
            this, &CompetitionGameEventHudWidget::HandleScheduledToVisualize);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Remove(
            this, &CompetitionGameEventHudWidget::CurrenciesVisualizationStartedHandler);
    }
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Remove(this, &CompetitionGameEventHudWidget::ExpirationHandler);
}

// Each early return leaves the previous event, texts and icons in place; it neither clears
// _gameEventUid nor hides the widget. The event is chosen anew on each call, so a change of screen
// can change the event shown.
void CompetitionGameEventHudWidget::Refresh() {
    if (!_gameEventManager || !_networkObserver->IsNetworkReachable()) return;
    if (_lockManager->IsLocked(GameEventManager::WeeklyStoriesLockKey, LockItemType::DailyTour)) return;
    const ScreenType screen = _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
    GameEventBase* gameEvent = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        // Side map events are ruled out explicitly, so one that also counts as a
        // CompetitionGameEvent is still not shown here.
        return dynamic_cast<CompetitionGameEvent*>(&candidate) && !dynamic_cast<SideMapGameEvent*>(&candidate) &&
               candidate.ShouldShowHudIcon() && candidate.CanShowInScreen(screen);
    });
    if (!gameEvent) return;
    // An event whose time has run out is accepted only once its status is Ended. With 0 seconds
    // left and any other status, the widget keeps what it had.
    if (TotalSeconds(gameEvent->GetTimeLeft()) <= 0 && gameEvent->Status() != GameEventStatus::Ended) return;

    std::string title = gameEvent->ShortNameText();
    // The title is trimmed for this test only, so a name made of blanks counts as missing while a
    // usable name keeps its spacing.
    if (Trim(title).empty()) {
        BDebug::LogError(LogCat::General,
                         "GameEvent.ShortNameText is null or empty for {}, that's not expected, please check config of "
                         "event {}\nFallback Title will be used",
                         gameEvent->Uid(), gameEvent->Uid());
        title = _localization ? _localization->getLocalizedText("FALLBACK_GAME_EVENT_TITLE") : std::string();
    }
    _eventTitle->SetText(title);
    if (_resourceManager) {
        _eventIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "hud_icon");
        _eventScoreIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "score_icon_outline");
    }
    if (_localization)
        _countdownText->Init(*_localization, gameEvent,
                             [gameEvent](const std::string& argument) { return gameEvent->GetTimeLeft(argument); });
    ReplaceOnClick(_button, this, &CompetitionGameEventHudWidget::ButtonHandler);
    _competitionEventIcon->SetActive(true);
    if (_completionEventIcon) _completionEventIcon->SetActive(false);

    float ratio = gameEvent->ProgressRatio();
    // Score that is still flying is taken off the bar, so that Animate has a distance to cover.
    // With a ratio of 0.6 and a last delta of 0.2 the bar is drawn at 0.4 and later grows to 0.6.
    if (_scoreCollectionShouldBeAnimated) ratio -= gameEvent->ProgressRatioLastDelta();
    _progressBar->SetProgress(ratio);

    // From here on ShouldBeShown can pass without the locked view, and expiry of this event will
    // be recognised.
    _gameEventUid = gameEvent->Uid();
    _animator->Rebind();
    _notifierWidget->Init(const_cast<INotifierStatus&>(gameEvent->GetNotifier()));
    if (_gameEventDebugPanel) _gameEventDebugPanel->Refresh(_gameEventUid);
    _eventScoreIcon->SetEnabled(true);
    _countdownText->SetEnabled(true);
}

// The locked view stands in for an event: with it the widget may show while _gameEventUid is
// empty, but the screen and network conditions still apply.
bool CompetitionGameEventHudWidget::ShouldBeShown() const {
    return IsOnEventScreen() && _networkObserver->IsNetworkReachable() && (!_gameEventUid.empty() || _lockedView);
}

void CompetitionGameEventHudWidget::Show() {
    if (!ShouldBeShown()) return;
    _isShown = true;
    _canvas->SetActive(true);
    // Reads the flag and clears it in one step, so "Special" is true only for the show that finds
    // it set; later shows write false.
    const bool first = std::exchange(FirstShowSinceStart, false);
    _animator->SetBool("Special", first);
    if (first && _lockedView) ShowSpeechBubble();
    // Clears a pending trigger of the opposite kind, which could otherwise hide the widget right
    // after it appears. Hide does the same with "Show".
    _animator->ResetTrigger("Hide");
    _animator->SetTrigger("Show");
}

// Does nothing unless Show ran before. Lowering the score flag means that a visualization starting
// after this point is ignored, and the next Refresh draws the full ratio.
void CompetitionGameEventHudWidget::Hide() {
    if (!_isShown) return;
    _isShown = false;
    _scoreCollectionShouldBeAnimated = false;
    _animator->ResetTrigger("Show");
    _animator->SetTrigger("Hide");
}

// The canvas is switched off here and not in Hide, since an inactive canvas would cut off the hide
// animation.
void CompetitionGameEventHudWidget::OnHiddenAnimComplete() { _canvas->SetActive(false); }

// Expiry of other events is ignored. For its own event the widget vanishes at once, without the
// hide animation, and the cleared uid makes a pending Animate return early.
void CompetitionGameEventHudWidget::ExpirationHandler(GameEventBase& gameEvent) {
    if (gameEvent.Uid() != _gameEventUid) return;
    _gameEventUid.clear();
    _canvas->SetActive(false);
}

void CompetitionGameEventHudWidget::CurrenciesScheduledHandler(const CurrencyCounts& currencies) {
    if (HoldsEventScore(currencies)) Show();
}

void CompetitionGameEventHudWidget::HandleScheduledToVisualize(const CurrencyCounts& currencies) {
    // Assigned rather than accumulated: a scheduled batch without event score lowers a flag that
    // an earlier batch raised.
    _scoreCollectionShouldBeAnimated = HoldsEventScore(currencies);
}

// Needs both the flag from scheduling and a score entry in this batch. The score test accepts any
// game event score, but the delta text reads one key only, so another event's score plays the
// feedback with an empty text.
void CompetitionGameEventHudWidget::CurrenciesVisualizationStartedHandler(const CurrencyDictionary& currencies,
                                                                          float timeTillFirstLand) {
    if (!_scoreCollectionShouldBeAnimated) return;
    if (std::ranges::none_of(currencies,
                             [](const auto& entry) { return InventoryItems::IsGameEventScore(entry.first); }))
        return;
    const int64_t amount = currencies.GetOr("competition_game_event_score", 0);
    const bool hasAmount = currencies.contains("competition_game_event_score");
    CallAfter(this, timeTillFirstLand, [this] { Animate(); });
    // The effects lead the bar by _offsetForFX seconds. If the first item lands after 0.2 seconds
    // and the offset is 0.5, the difference of -0.3 is raised to 0 and the effects start without
    // delay.
    CallAfter(this, std::max(timeTillFirstLand - _offsetForFX, 0.0f), [this, amount, hasAmount] {
        if (_fxAnimator) _fxAnimator->SetTrigger("Hit");
        if (!_animator) return;
        _deltaText->SetText(hasAmount ? "+" + std::to_string(amount) : std::string());
        _animator->Play(_feedbackAnimationState);
    });
}

// Runs when the first item lands and looks the event up again by uid, since it may have expired
// during the delay. The duration is kept between 0.01 and 10 seconds, so a configured 0 becomes
// 0.01.
void CompetitionGameEventHudWidget::Animate() {
    if (_gameEventUid.empty() || !_gameEventManager) return;
    if (GameEventBase* gameEvent = _gameEventManager->FindGameEventByUid(_gameEventUid))
        _progressBar->AnimateProgressTo(gameEvent->ProgressRatio(),
                                        std::clamp(_progressBarAnimationDuration, 0.01f, 10.0f), Ease::OutBack);
    _scoreCollectionShouldBeAnimated = false;
}

void CompetitionGameEventHudWidget::ShowSpeechBubble() {
    if (_speechBubbleShown) return;
    CallAfter(this, _delayBeforeHideAfterCollectFx, [this] {
        // Checked when the delay ends, not when it starts, because the widget may have been hidden
        // or faded in the meantime. The bubble counts as shown only after it has actually played.
        if (!_isShown || (_canvasGroup && _canvasGroup->alpha < 1)) return;
        _animator->Play(_feedbackLockedAnimationState);
        _speechBubbleShown = true;
    });
}

// Reads the uid at the moment of the tap, so the button follows whichever event the last Refresh
// stored.
void CompetitionGameEventHudWidget::ButtonHandler() { OpenEventOnTap(_gameEventUid); }

// Handlers go first, so that no wallet or expiry event reaches a widget being cleared. With both
// the uid and the locked view gone, ShouldBeShown is false and later calls to Show do nothing.
void CompetitionGameEventHudWidget::Dispose() {
    Unsubscribe();
    _gameEventUid.clear();
    UnbindButton();
    _lockedView = false;
}

}  // namespace QFN
