/*
 * Runs a level that is played for a side-map event or a mayor event, on top of the common level
 * controller. The current event comes from the event manager and supplies the title, the palette
 * and the screen to return to. When a result is predicted, the side map books a win or a loss
 * once; the mayor's controller lets that happen first and then adds the race, the weekly trophies
 * and the mayor's score. An event can end while its level is played, so its status is read again
 * after the calls that may complete it.
 */
#include "level/SideMapEventLevelController.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/events/IGameEventResourceManager.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "engine/text/Text.h"
#include "level/GameController.h"
#include "level/LevelControllerReferenceProxy.h"
#include "level/replay/Match3ReplayRecordingController.h"
#include "level/screen/GoalPanel.h"
#include "level/start/StartLevelModal.h"
#include "level/views/BackgroundImageGetters.h"
#include "level/views/LevelTitles.h"
#include "liveops/events/GameEventMatch3Managers.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/races/SimpleRaceEventMatch3Manager.h"
#include "net/NetworkStatusManager.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/widgets/behaviours/BackgroundImageController.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "world/cities/LocationManager.h"

namespace QFN {

// The side map

void SideMapEventLevelController::OnContextInitialized(IContext& previousContext, IContext& context) {
    LevelController::OnContextInitialized(previousContext, context);
    // Resolved before the title is set, because CurrentSideMapEvent answers null without the
    // manager. The title is then an empty text.
    _gameEventManager = previousContext.TryResolve<IGameEventManager>();
    if (_proxy->EventTitle) {
        const GameEventBase* gameEvent = CurrentSideMapEvent();
        _proxy->EventTitle->SetText(gameEvent ? gameEvent->NameText() : std::string());
    }
    _gameEventResourceManager = previousContext.TryResolve<IGameEventResourceManager>();
}

void SideMapEventLevelController::UpdateBackgroundImageGetter() {
    auto& getter = BackgroundImageController->BackgroundImageGetter;
    // A getter of the right kind is kept, so repeated calls do not replace it.
    if (!dynamic_cast<EventBasedBackgroundImageGetter*>(getter.get()))
        getter = std::make_shared<EventBasedBackgroundImageGetter>();
}

// Null stands both for a missing manager and for no current event, so callers need one check.
GameEventBase* SideMapEventLevelController::CurrentSideMapEvent() const {
    return _gameEventManager ? _gameEventManager->GetCurrentSideMapEvent() : nullptr;
}

void SideMapEventLevelController::OnShow() {
    LevelController::OnShow();
    const GameEventBase* gameEvent = CurrentSideMapEvent();
    if (!gameEvent || !_gameEventResourceManager || !_proxy->StagePaletteApplier) return;
    // An event without settings or without a palette leaves the screen's colours as they are.
    if (const auto settings = _gameEventResourceManager->GetSettings(gameEvent->Uid()); settings && settings->Palette)
        _proxy->StagePaletteApplier->ApplyPalette(settings->Palette.Get());
}

void SideMapEventLevelController::RunGame(bool skipLevelStartNarrative) {
    LevelController::RunGame(skipLevelStartNarrative);
    // The controller may be gone when the base returns, so the titles are touched only if it is
    // still alive.
    if (!IsAlive()) return;
    _proxy->LevelTitle->SetActive(false);
    if (_proxy->EventTitle) _proxy->EventTitle->SetActive(true);
}

// This replaces the base's first move and does not call it.
void SideMapEventLevelController::OnFirstMove() {
    if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnFirstMove();
}

// Without an event or a network the player goes to the main map, even if the event is still
// active. The status is read after the completion calls, since they may end the event: an active
// one leads back to the side map, any other to the main map.
ScreenType SideMapEventLevelController::FallbackScreen() const {
    GameEventBase* gameEvent = CurrentSideMapEvent();
    if (!gameEvent || !_networkStatusObserver->IsNetworkReachable()) return ScreenType::MapScreen;
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent)) {
        competition->TryCompleteRelativeEvent();
        competition->TryProcessSpecialEvent();
    }
    return gameEvent->Status() == GameEventStatus::Active ? ScreenType::SideMapScreen : ScreenType::MapScreen;
}

// The retry window gets two callbacks, one for playing again and one for leaving. When no retry is
// allowed, the fallback screen is shown at once.
void SideMapEventLevelController::HandlePostLevelLose() {
    if (!CanRetryLevelAfterLose()) return ShowFallbackScreen();
    const auto retry = _modalsBuilder->CreateModalView<StartLevelController>(ModalsType::RoundStart);
    retry->SetupAsRetryLevel(&Context().Resolve<GoalViewHelper>(), &GoalsSystem(), Level(), false,
                             Bind(this, &SideMapEventLevelController::OnConfirmedLevelRetry),
                             Bind(this, &SideMapEventLevelController::OnConfirmedLevelExitWithoutRetry));
    retry->ShowModal(ShowMode::Delayed);
}

// A side-map round counts for its event only: the city's stage, its progress and the server's level score stay as
// they were, and the race and the level's own events hear nothing.
void SideMapEventLevelController::OnLevelResultPredicted(const LevelResultPredicted& event) {
    // The exchange marks the result as received and lets the first one through, so a second
    // prediction cannot book the round twice.
    if (std::exchange(_resultReceived, true)) return;
    ChargeFirstMove();
    event.Data == LevelOutcome::Win ? BookSideMapWin(event.AllowRecording) : BookSideMapLoss(event.Data);
}

void SideMapEventLevelController::BookSideMapWin(bool allowRecording) {
    int eventScore = 0;
    std::string eventUid;
    GameEventBase* active = nullptr;
    if (_gameEventMatch3Manager) {
        // The scores and the uid are taken before the win is processed, so they hold what the
        // round collected whatever the processing changes.
        eventScore = _gameEventMatch3Manager->CollectedScores();
        eventUid = _gameEventMatch3Manager->ActiveGameEventUid();
        _gameEventMatch3Manager->ProcessOnLevelWin();
        active = _gameEventMatch3Manager->ActiveGameEvent();
    }
    EarnLevelReward();
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(active)) competition->TryCompleteRelativeEvent();
    // Read after TryCompleteRelativeEvent, which may have ended the event. With 30 collected
    // scores, an active event passes 30 to EndWin and an ended one passes 0, though the uid is
    // passed in both cases.
    const bool stillActive = active && active->Status() == GameEventStatus::Active;
    EndWin(!eventUid.empty() && stillActive ? eventScore : 0, eventUid, allowRecording);
}

void SideMapEventLevelController::BookSideMapLoss(LevelOutcome outcome) {
    // A round left before it started touches no life, streak or loss count. A failed shuffle gives
    // the life back and counts as an exit for the event. Any other loss is a real one: it adds to
    // the city's losses, resets the win streak and adds to the loss streak of the lives.
    if (!_isStartedLevelPlay) {
        if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnExit();
    } else if (outcome == LevelOutcome::ShuffleFailed) {
        GiveLifeBack();
        if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnExit();
    } else {
        if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnLevelLose();
        if (const auto city = _playerManager->CurrentLocation()) city->IncLoses();
        _playerManager->Player().ResetWinStreak();
        _livesManager->AddLossToStreak();
    }
    // These two follow in all three cases; the stealing manager is told whether play had started.
    if (_stealingManager) _stealingManager->ProcessOnLevelLose(_isStartedLevelPlay);
    Level().LoseLevel(*_config, std::nullopt);
}

// The mayor

MayorGameEvent* MayorEventLevelController::CurrentMayorEvent() const {
    // Null also when the current side-map event is of another kind, so the callers' null checks
    // cover that too.
    return dynamic_cast<MayorGameEvent*>(CurrentSideMapEvent());
}

ScreenType MayorEventLevelController::FallbackScreen() const {
    GameEventBase* gameEvent = CurrentSideMapEvent();
    if (gameEvent && _networkStatusObserver->IsNetworkReachable()) {
        if (auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent)) competition->TryCompleteRelativeEvent();
        if (gameEvent->Status() == GameEventStatus::Active) return ScreenType::MayorScreen;
    }
    // Reached when there is no event, no network or no active status. The side map's rule then
    // decides, and it checks the event once more.
    return SideMapEventLevelController::FallbackScreen();
}

void MayorEventLevelController::OnFirstMove() {
    // A mayor's round keeps the whole first move of a road level (races and the weekly board too), not the side
    // map's narrower one.
    LevelController::OnFirstMove();  // NOLINT(bugprone-parent-virtual-call)
    // The attempt is counted as failed in advance, so a game closed during the round leaves it so;
    // AddMayorScore takes it back after a win.
    if (MayorGameEvent* mayor = CurrentMayorEvent()) mayor->IncrementFailedAttempt();
}

void MayorEventLevelController::OnLevelResultPredicted(const LevelResultPredicted& event) {
    // Checked before the base call, because that call sets the flag: afterwards it could not tell
    // a first result from a repeated one.
    if (_resultReceived) return;
    SideMapEventLevelController::OnLevelResultPredicted(event);
    MayorGameEvent* mayor = CurrentMayorEvent();
    if (mayor) mayor->TryCompleteRelativeEvent();

    if (event.Data != LevelOutcome::Win) {
        if (!_raceEventMatch3Manager) return;
        // The race counts a loss if play had started and the shuffle did not fail. A failed
        // shuffle or an unstarted round is an exit, and the flag tells the two apart.
        if (_isStartedLevelPlay && event.Data != LevelOutcome::ShuffleFailed)
            _raceEventMatch3Manager->ProcessOnLevelLose();
        else
            _raceEventMatch3Manager->ProcessOnExit(_isStartedLevelPlay);
        return;
    }
    if (_raceEventMatch3Manager) _raceEventMatch3Manager->ProcessOnLevelWin();
    AddWeeklyTrophies();
    // The status is read after TryCompleteRelativeEvent above, so an event that ended with this
    // round gets no score.
    if (mayor && mayor->Status() == GameEventStatus::Active) AddMayorScore(*mayor);
}

void MayorEventLevelController::AddWeeklyTrophies() {
    const auto leaderboards = Context().TryResolve<ILeaderboardManager>();
    if (!leaderboards) return;
    CompetitionGameEvent* weekly = leaderboards->GetEventLeaderBoard();
    // The failed attempt is taken back before the double-score streak is asked for below, so keep
    // this order.
    if (weekly && _isStartedLevelPlay) weekly->DecrementFailedAttempt();
    const bool doubled =
        weekly && weekly->Status() == GameEventStatus::Active && weekly->IsDoubleScoreStreakActive(false);
    // The score is submitted only if adding 1 trophy, or 2 when doubled, gave more than 0;
    // otherwise, or if submitting fails, no transaction is made.
    if (leaderboards->TryAddWeeklyTrophy(doubled ? 2 : 1) <= 0 || !leaderboards->TrySubmitToWeeklyLeaderboard({}))
        return;
    // Carries the change that the leaderboards report, which need not be the 1 or 2 asked for.
    _walletManager->TransactionController().MakeOnlyVisualTransaction(
        Transaction()
            .Earn(InventoryItems::WEEKLY_TOURNAMENT, leaderboards->LastDeltaTrophies())
            .AddTag(TransactionTag::LevelReward));
}

// The event's AddScore sends the score by itself when the event submits automatically.
void MayorEventLevelController::AddMayorScore(MayorGameEvent& mayor) {
    // As with the weekly board, the attempt is taken back before the streak is read. The round is
    // completed before its score is added.
    if (_isStartedLevelPlay) mayor.DecrementFailedAttempt();
    const int delta = mayor.IsDoubleScoreStreakActive(false) ? 2 : 1;
    mayor.CompleteRound();
    mayor.AddScore(delta);
    const QFN::Level& level = Level();
    // The transaction shows the same delta that AddScore received: 2 during a double-score streak,
    // otherwise 1.
    _walletManager->TransactionController().MakeOnlyVisualTransaction(
        Transaction()
            .Earn(InventoryItems::GetGameEventScoreUid(GameEventGameplayType::Mayor), delta)
            .SetAnalyticsData("level", level.LevelUid(), ToString(level.Stage()))
            .SetExtraData(mayor.Uid())
            .AddTag(TransactionTag::LevelReward));
}

}  // namespace QFN
