/*
 * Runs the weekly tournament's button: when it may be seen, what it shows, and how newly won
 * trophies land on it. OnShow paints the event's state and sets a timer that settles and repaints
 * it just after the end. A win passes through three steps: the scheduled currencies force the
 * button up with the old score, the start of their flight plays the flag, and the animation's
 * event writes the full score. The leaderboard manager is the one source of the score and the
 * event, so nothing here stores a copy of either.
 */
#include "liveops/leaderboards/WeeklyLeaderBoardHud.h"

#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "net/NetworkStatusManager.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

/// Seconds after the event's window, when its state has settled.
constexpr float TournamentRefreshAfterEnd = 1;

}  // namespace

void EventStatusColorPair::Describe(TypeBuilder<EventStatusColorPair>& type) { QFN_MEMBERS(GameEventStatus, Color); }

void WeeklyLeaderBoardHud::Describe(TypeBuilder<WeeklyLeaderBoardHud>& type) {
    type.Extends<ScoreFlagHudComponent>();
    QFN_MEMBERS(_animationEventHandler, _countdownText, _button, _trophiesNumberTexts, _starHighlightTime,
                _notifierWidget, _ribbonImage, _eventStatusColorPair);
    // Both are tested for null before use; the countdown text is not, when the event's data is
    // painted.
    type.Optional({"_notifierWidget", "_animationEventHandler"});
    type.NeedsSounds({"GenericButtonTap"});
}

void WeeklyLeaderBoardHud::Init(IContext& context) {
    ScoreFlagHudComponent::Init(context);
    _leaderboardManager = context.Link<ILeaderboardManager>();
    _localizationManager = context.Link<ILocalizationManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _notifierAggregator = context.Link<NotifierAggregator>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    ReplaceOnClick(_button, this, &WeeklyLeaderBoardHud::ProcessOnPressed);

    // Drops the subscriptions of an earlier Init before adding them again, so that a repeated Init
    // doesn't make each handler run twice.
    UnsubscribeOwn();
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(this, &WeeklyLeaderBoardHud::OnCurrenciesScheduled);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(this, &WeeklyLeaderBoardHud::OnVisualizationStarted);
    }
    _eventDispatcher->AddListener(this, &WeeklyLeaderBoardHud::OnLevelRewardInterruption);
    if (_animationEventHandler) {
        _animationEventHandler->AnimationEvent.RemoveAll(this);
        // Ends the landing of trophies: the score that OnCurrenciesScheduled lowered is written
        // again in full.
        _animationEventHandler->AnimationEvent.Add(
            this, [this] { SetTrophies(std::to_string(_leaderboardManager->WeeklyTrophiesScore())); });
    }
    // ForceShow is raised for trophies on their way; a change of screen ends that.
    if (_screensManager) _screensManager->OnScreenChanged.Add(this, [this] { ForceShow = false; });
    InitImpactReceiver(context);
}

// The null checks let this run from OnDestroy even if Init never linked the services.
void WeeklyLeaderBoardHud::UnsubscribeOwn() {
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.RemoveAll(this);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.RemoveAll(this);
    }
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &WeeklyLeaderBoardHud::OnLevelRewardInterruption);
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
}

void WeeklyLeaderBoardHud::OnDestroy() {
    ScoreFlagHudComponent::OnDestroy();
    UnsubscribeOwn();
}

void WeeklyLeaderBoardHud::OnDisable() {
    if (_countdownText) _countdownText->Uninit();
}

// Null before Init has linked the manager, or when the manager has no event, so callers check the
// result or rely on IsWeeklyEventActive having done so.
CompetitionGameEvent* WeeklyLeaderBoardHud::WeeklyEvent() const {
    return _leaderboardManager ? _leaderboardManager->GetEventLeaderBoard() : nullptr;
}

// Uses _leaderboardManager unchecked, so Init must have run. A true result also promises that
// WeeklyEvent is not null.
bool WeeklyLeaderBoardHud::IsWeeklyEventActive() const {
    if (!_leaderboardManager->IsWeeklyTournamentUnlocked()) return false;
    if (!_networkObserver || !_networkObserver->IsNetworkReachable()) return false;
    const CompetitionGameEvent* weekly = WeeklyEvent();
    if (!weekly) return false;
    const GameEventStatus status = weekly->Status();
    const bool counted = status == GameEventStatus::Active || status == GameEventStatus::Accomplished ||
                         status == GameEventStatus::AccomplishedWanderfeedViewed ||
                         status == GameEventStatus::AccomplishmentRewardCollected || status == GameEventStatus::Ended;
    // The status alone is not enough: an Ended event counts only while ActiveTimeNow still holds.
    return counted && weekly->ActiveTimeNow();
}

bool WeeklyLeaderBoardHud::ShouldBeShown() {
    return _screensManager && HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor) &&
           IsWeeklyEventActive();
}

void WeeklyLeaderBoardHud::OnShow() {
    // A timer from an earlier showing must not fire beside the new one.
    _autoRefreshTweener.Kill();
    _autoRefreshTweener = {};
    CompetitionGameEvent* weekly = WeeklyEvent();
    if (!weekly) return;
    UpdateEventData(*weekly);
    // An ended event has been painted by now and has no end left to wait for.
    if (weekly->Status() == GameEventStatus::Ended) return;
    const double seconds = std::chrono::duration<double>(weekly->GetTimeLeft()).count();
    // With 60 seconds left the refresh comes after 61, when the event can settle as ended.
    _autoRefreshTweener = Rx::Invoke(this, static_cast<float>(seconds) + TournamentRefreshAfterEnd,
                                     &WeeklyLeaderBoardHud::OnDelayedRefresh);
}

void WeeklyLeaderBoardHud::OnDelayedRefresh() {
    _autoRefreshTweener = {};
    CompetitionGameEvent* weekly = WeeklyEvent();
    if (!weekly) return;
    // The event settles its state first, since UpdateEventData picks the ribbon's tint, the
    // countdown and the score by its status.
    weekly->TryProcessSpecialEvent();
    UpdateEventData(*weekly);
}

void WeeklyLeaderBoardHud::UpdateEventData(CompetitionGameEvent& weekly) {
    if (_localizationManager) {
        // The callback asks for the event anew instead of keeping the reference passed in, which
        // may not outlive the countdown. If the event is gone, the time left is zero.
        _countdownText->Init(*_localizationManager, this, [this](const std::string& argument) {
            const CompetitionGameEvent* shown = WeeklyEvent();
            return shown ? shown->GetTimeLeft(argument) : TimeSpan{};
        });
        // Comes after Init, so that the finished text is set on a countdown that is already
        // prepared.
        if (weekly.Status() == GameEventStatus::Ended) _countdownText->SetAsFinished(*_localizationManager);
    }
    if (_notifierWidget)
        _notifierWidget->Init(_notifierAggregator->GetNotifierByType(NotifierType::WeeklyLeaderboardsNotifier));
    const auto pair = std::ranges::find(_eventStatusColorPair, weekly.Status(), &EventStatusColorPair::GameEventStatus);
    // A status without a pair leaves the ribbons in the colour they had.
    if (pair != _eventStatusColorPair.end())
        for (const Ref<Image>& image : _ribbonImage)
            if (image) image->color = pair->Color;
    // An ended tournament shows no number at all, not a zero.
    SetTrophies(weekly.Status() == GameEventStatus::Ended ? std::string()
                                                          : std::to_string(_leaderboardManager->WeeklyTrophiesScore()));
}

void WeeklyLeaderBoardHud::SetTrophies(const std::string& text) {
    for (const Ref<Text>& trophies : _trophiesNumberTexts)
        if (trophies) trophies->SetText(text);
}

// Stops the timer, so a hidden button is not refreshed; OnShow starts it afresh.
void WeeklyLeaderBoardHud::OnHide() {
    _autoRefreshTweener.Kill();
    _autoRefreshTweener = {};
}

void WeeklyLeaderBoardHud::OnButtonTapped() {
    AudioProxy::PlaySound("GenericButtonTap");
    // The screen is checked again at the tap, as it may no longer be the one on which the button
    // appeared.
    if (_screensManager && HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor) &&
        _leaderboardManager)
        _leaderboardManager->ShowLeaderboard(LeaderboardFilter::PlayersWeekly, ShowMode::Delayed, "Social");
}

void WeeklyLeaderBoardHud::OnCurrenciesScheduled(const std::vector<std::pair<std::string, int>>& currencies) {
    for (const auto& [uid, amount] : currencies) {
        if (uid != InventoryItems::WEEKLY_TOURNAMENT || !IsWeeklyEventActive()) continue;
        // The order matters: showing the button may lead to OnShow, which writes the full score,
        // so the lowered one is set last. With a score of 120 and 20 trophies on their way, the
        // button shows 100 until they land. The result is kept from falling below 0.
        ForceShow = true;
        TryToShow();
        SetTrophies(std::to_string(std::max(0, _leaderboardManager->WeeklyTrophiesScore() - amount)));
    }
}

void WeeklyLeaderBoardHud::OnVisualizationStarted(const CurrencyDictionary& deltas, float timeTillFirstLand) {
    if (!deltas.contains(InventoryItems::WEEKLY_TOURNAMENT) || !IsWeeklyEventActive()) return;
    // Stricter than IsWeeklyEventActive, which also accepts settled statuses: the flag plays only
    // while the event is still running. The check above has made sure that the event exists and
    // that deltas holds the key read below.
    if (WeeklyEvent()->Status() != GameEventStatus::Active) return;
    PlayFlag(static_cast<int>(deltas.at(InventoryItems::WEEKLY_TOURNAMENT)), timeTillFirstLand, _starHighlightTime);
}

}  // namespace QFN
