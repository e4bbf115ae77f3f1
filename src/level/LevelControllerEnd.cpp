// The end of an attempt: booking its result, and what the player is shown next.
#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "level/AssistSystem.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "level/LifeAtStake.h"
#include "level/boosters/BoostersManager.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "level/popups/GameEventLoseLevelWarning.h"
#include "level/popups/LevelSuccessController.h"
#include "level/popups/OutOfMovesController.h"
#include "level/replay/Match3ReplayRecordingController.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "level/screen/GoalPanel.h"
#include "level/start/StartLevelModal.h"
#include "liveops/events/GameEventMatch3Managers.h"
#include "liveops/races/SimpleRaceEventMatch3Manager.h"
#include "log/BDebug.h"
#include "match3/assist/AssistState.h"
#include "match3/goals/GoalsSystem.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcCommands.h"
#include "net/commands/SocialCommands.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/views/PopupFactory.h"
#include "ui/widgets/behaviours/BackgroundImageController.h"
#include "world/cities/LocationManager.h"
#include "world/poi/POIManager.h"

namespace QFN {
namespace {

using enum LevelOutcome;

// Upper limit of the wait between a lost attempt and the retry pop-up, so that a delay set too
// high cannot leave the player stuck on the finished board.
constexpr float LongestPostLoseDelay = 10;

// Both kinds of exit go straight to the fallback screen, without the pop-ups that a loss leads to.
bool IsExit(LevelOutcome outcome) { return outcome == Exit || outcome == ExitWithoutPlaying; }

}  // namespace

void LevelController::OnLevelResultPredicted(const LevelResultPredicted& event) {
    // Books an attempt once. The result can arrive early as a prediction and again from
    // OnLevelEnded; the exchange lets the first through and turns the second away, so rewards,
    // streaks and counters are not applied twice.
    if (std::exchange(_resultReceived, true)) return;
    // The result of a first move is announced ahead of the move itself.
    ChargeFirstMove();

    const LevelOutcome outcome = event.Data;
    outcome == Win ? BookWin(event.AllowRecording) : BookLoss(outcome);
    // The events go out after the booking, so listeners find the level, streaks and wallet already
    // up to date.
    _eventDispatcher->TriggerEvent(LevelFinishedEvent(Level().LevelUid(), outcome));
    _eventDispatcher->TriggerEvent(LevelPlayStateChanged{});
}

void LevelController::BookWin(bool allowRecording) {
    QFN::Level& level = Level();
    const std::string uid = level.LevelUid();
    // Kept from before WinLevel, which may raise the stage. From stage 1 to stage 2 sets
    // _nextStageReached; a replay that stays at the same stage leaves it false.
    const Stage stageBefore = level.Stage();
    level.WinLevel(*_playerManager);
    _playerManager->CurrentLocation()->IncWins();
    _playerManager->Player().IncCurrentWinStreak();
    _nextStageReached = level.Stage() > stageBefore;

    int eventScore = 0;
    std::string eventUid;
    if (_gameEventMatch3Manager) {
        // Score and uid are read before the manager processes the win, so that what EndWin shows
        // is the score collected in this attempt.
        eventScore = _gameEventMatch3Manager->CollectedScores();
        eventUid = _gameEventMatch3Manager->ActiveGameEventUid();
        _gameEventMatch3Manager->ProcessOnLevelWin();
    }
    if (_raceEventMatch3Manager) _raceEventMatch3Manager->ProcessOnLevelWin();
    // The marker's state and the entity's lock are separate, so a wonder level needs both calls.
    if (level.IsWonderLevel()) {
        UpdateLevelPOIState();
        UnlockLevelPOI(level.Config().PoiEntityUid());
    }

    // A score of zero is neither offered to the leaderboard nor sent to the server.
    if (const int score = GoalsSystem().AccumulativeNonLimitedScore; score > 0) {
        _levelScoreAcceptor->TryUpdateOwnScore(uid, score);
        RpcCommands::Send<CompleteGameLevelCommand>(uid, score);
    }
    _locationManager->OnLevelPassed(uid, _nextStageReached, level.GrindReplays(), _isStartedLevelPlay);

    EarnLevelReward();
    // The event score is passed on only along with an event uid. A score of 30 without a uid
    // becomes 0, and EndWin then makes no visual transaction.
    EndWin(!eventUid.empty() ? eventScore : 0, eventUid, allowRecording);
}

// Runs after WinLevel, so the stage reported with the reward is the one the level has reached, not
// the one it was started at.
void LevelController::EarnLevelReward() {
    QFN::Level& level = Level();
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(level.RewardsDictionary)
            .SetAnalyticsData("level", level.LevelUid(), ToString(level.Stage()))
            .AddTag(TransactionTag::LevelReward));
}

void LevelController::EndWin(int shownEventScore, std::string_view eventUid, bool allowRecording) {
    // A zero score makes no transaction. The manager is checked again because the score comes in
    // as a plain number, which does not prove that there is an event to name the item.
    if (shownEventScore > 0 && _gameEventMatch3Manager) {
        const char* item = InventoryItems::GetGameEventScoreUid(_gameEventMatch3Manager->GetGameplayType());
        _walletManager->TransactionController().MakeOnlyVisualTransaction(
            Transaction()
                .Earn(item, shownEventScore)
                .SetAnalyticsData("level", Level().LevelUid(), ToString(Level().Stage()))
                .SetExtraData(eventUid)
                .AddTag(TransactionTag::LevelReward));
    }
    // A win costs no life, so the one spent on this attempt is returned before the loss streak is
    // reset.
    GiveLifeBack();
    _livesManager->ResetLossStreak();
    if (allowRecording) _replayRecordingController->TryStartRecording();
}

// Sorts an unsuccessful attempt into three cases. One that was never started counts as an exit for
// the events and leaves streaks alone. A failed shuffle is not the player's doing, so the life
// comes back and the events see an exit. Anything else is a real loss and counts against the
// location, the win streak and the loss streak.
void LevelController::BookLoss(LevelOutcome outcome) {
    if (!_isStartedLevelPlay) {
        if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnExit();
        if (_raceEventMatch3Manager) _raceEventMatch3Manager->ProcessOnExit(false);
    } else if (outcome == ShuffleFailed) {
        GiveLifeBack();
        if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnExit();
        if (_raceEventMatch3Manager) _raceEventMatch3Manager->ProcessOnExit(true);
    } else {
        if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnLevelLose();
        if (_raceEventMatch3Manager) _raceEventMatch3Manager->ProcessOnLevelLose();
        _playerManager->CurrentLocation()->IncLoses();
        _playerManager->Player().ResetWinStreak();
        _livesManager->AddLossToStreak();
    }
    if (_stealingManager) _stealingManager->ProcessOnLevelLose(_isStartedLevelPlay);
    // If moves were bought, the progress noted at that time is used in place of the present one.
    // With 40 noted then and 70 reached now, the level is told 40; with nothing noted, it is told
    // 70.
    Level().LoseLevel(*_config, _progressAchievedWhenMovesBought.value_or(GoalsSystem().ProgressAchieved()));
}

void LevelController::GiveLifeBack() {
    // The flag is cleared as it is read, so a second call adds no second life. An attempt started
    // with additional lives ignores the cap, since a full stock would otherwise swallow the
    // returned life.
    if (std::exchange(_wasLifeSpent, false))
        _livesManager->AddLife({.Hidden = true, .IsIgnoreCap = _isStartedLevelWithAdditionalLives});
    // Settled even when no life was spent, so the stake does not stay open after a win.
    LifeAtStake::Settle();
}

void LevelController::UpdateLevelPOIState() {
    // Changes the marker only from Lock, so a state further on is not set back when the level is
    // won again.
    if (Level().POIMarkerState() == POIMarkerStateType::Lock) Level().SetPOIMarkerState(POIMarkerStateType::Unlock);
}

void LevelController::UnlockLevelPOI(const std::string& entityUid) {
    // A missing manager and an unknown uid end alike: the error is logged and the rest of the win
    // is still booked.
    const auto entity = _poiManager ? _poiManager->GetEntity(entityUid) : nullptr;
    if (!entity) {
        BDebug::LogError(LogCat::Poi, "Couldn't find poi entity {}", entityUid);
        return;
    }
    // The lock may name a later stage of the level; the entity then stays shut until that stage is won.
    if (entity->IsLockedByLockManager()) return;
    entity->Unlock();
}

// Closes the attempt, or offers to continue it. The order matters: the result is booked before the
// player manager hears of the end, refunds come before the save so that they are part of it, and
// the next screen is chosen last.
void LevelController::OnLevelEnded(const LevelEndedEvent& event) {
    // Guards against a second end. The flag is set below the out-of-moves branch, so an attempt
    // that only showed that pop-up can still be ended for good when the player declines.
    if (GameController->IsLevelEnded()) return;
    const LevelOutcome outcome = event.LevelOutcome;
    if (IsExit(outcome))
        _eventDispatcher->TriggerEvent(LevelEndedUnfinishedEvent{.levelUid = Level().LevelUid(), .outcome = outcome});
    // Recorded before the pop-up branch, so the outcome is on record even while the player is
    // still deciding. When the attempt is ended after that, a record is saved again.
    SaveLevelData(outcome);

    if (event.AllowShowOutOfMovesModal &&
        (outcome == OutOfMoves || outcome == TickingBombExpired || outcome == ShuffleFailed))
        return ShowOutOfMovesModal(outcome, false);

    GameController->MarkLevelEnded();
    GameController->Stop();
    LifeAtStake::Settle();

    // Computed once and shared by the analytics report and the player manager, so that both get
    // the same figures for this attempt.
    const Match3::AssistParams assist = _assistSystem->GetAssistParams(
        GameController->RemainingMoves(), Level().TurnsLimit,
        Match3::AssistProgress(GoalsSystem(), *GameController->OriginalGrid(), GameController->Grid()));
    // Must precede HandleInventoryOnLevelEnded, which empties the list that SpentBoosterNames
    // reads.
    _levelAnalyticsReporter->ReportLevelEnded(outcome, Level(), GameController->ShuffleCount(), SpentBoosterNames(),
                                              assist);
    // Leaving without playing goes past BookLoss altogether, so no result events are sent from
    // here and no streak or life is touched.
    if (outcome == ExitWithoutPlaying) {
        Level().ExitWithoutPlaying();
        if (_stealingManager) _stealingManager->ProcessOnLevelLose(false);
    } else {
        // Books the result if no prediction came before; otherwise it returns at once.
        OnLevelResultPredicted(LevelResultPredicted(outcome));
    }
    _playerManager->OnLevelEnded(Level(), outcome, GameController->RemainingMoves(), _purchasePlus5Counter, assist);
    HandleInventoryOnLevelEnded(outcome);
    _playerManager->Save();
    LeadOn(outcome);
}

std::vector<std::string> LevelController::SpentBoosterNames() const {
    std::vector<std::string> names;
    // A booster used under an active infinite period is marked by a suffix, so "hammer" is
    // reported as "hammer_inf" and can be told from one taken out of the inventory.
    for (const std::string& uid : _spentAutoBoostersAtStart)
        names.push_back(_boosterManager->IsInfiniteBoosterActive(uid) ? uid + "_inf" : uid);
    return names;
}

void LevelController::LeadOn(LevelOutcome outcome) {
    // Cleared first because OnSuccess hands the flag to the success pop-up, and the value of an
    // earlier level must not reach it.
    _wasStealingEnabled = false;
    if (_stealingManager && outcome == Win) {
        _wasStealingEnabled = _stealingManager->IsEnvironmentReady();
        if (_wasStealingEnabled) _stealingManager->ProcessOnLevelWin(Level(), ToUnderlying(_stageOnStart));
    } else if (_stealingManager) {
        _stealingManager->OnLevelFailed();
    }
    if (outcome == Win) return OnSuccess();
    // Exits leave at once. The losses that remain wait a moment, with a delay of their own for an
    // expired bomb, and then get the retry pop-up.
    if (IsExit(outcome)) return ShowFallbackScreen();

    _eventDispatcher->TriggerEvent(LevelExitFromOutOfMovesEvent{});
    const float delay = outcome == TickingBombExpired ? _gridFallNextScreenTransitionDelayTickingBomb
                                                      : _gridFallNextScreenTransitionDelay;
    // The clamp turns a delay of 12 into 10 and one of -1 into 0.
    _postLoseDelay =
        Rx::Invoke(this, std::clamp(delay, 0.0f, LongestPostLoseDelay), &LevelController::HandlePostLevelLose);
}

void LevelController::SaveLevelData(LevelOutcome outcome) {
    const QFN::Level& level = Level();
    const FBConfig::LevelConfig& config = level.Config();
    LastLevelPlayedData record;
    // All three uids start as the level's own; the branches below change those that differ for
    // trading cards.
    record.LastPlayedMarkerUid = record.AnimationsBaseLevelUid = record.LevelUid = level.LevelUid();
    record.LevelStage = ToUnderlying(level.Stage());
    record.LevelOutcome = outcome;
    record.ProgressUpdate = _nextStageReached;
    record.Location = config.LocationUid();
    record.LevelNum = QFN::Level::GetNum(config);
    record.IsTradingCardLevel = level.IsTradingCardLevel();

    // For a card level the marker is the card, and the animations belong to the level that names
    // this card. If level "a" names card "c", playing the card's level records "c" as marker and
    // "a" as base. When no level names it, the base stays the level's own uid. An ordinary level
    // that has a related card gets an empty base.
    if (record.IsTradingCardLevel) {
        record.LastPlayedMarkerUid = level.TradingCardConfig().Uid();
        const auto levels = _config->Get<FBConfig::LevelConfig>().Values();
        const auto base = std::ranges::find_if(levels, [&](const FBConfig::LevelConfig& other) {
            return other.RelatedTradingCardUid() == record.LastPlayedMarkerUid;
        });
        if (base != levels.end()) record.AnimationsBaseLevelUid = base->Uid();
    } else if (!config.RelatedTradingCardUid().empty()) {
        record.AnimationsBaseLevelUid.clear();
    }
    record.SaveNewAttempt();
}

void LevelController::HandleInventoryOnLevelEnded(LevelOutcome outcome) {
    Inventory& inventory = _playerManager->PlayerInventory();
    const bool isRefunded = outcome == ExitWithoutPlaying || outcome == ShuffleFailed;
    // The list is emptied as it is taken, so a booster cannot be refunded twice. Only an exit
    // without playing and a failed shuffle give boosters back.
    for (const std::string& uid : std::exchange(_spentAutoBoostersAtStart, {})) {
        if (isRefunded) _boosterManager->RestoreEquippedAutoBooster(uid);
    }
    // A refund gives back only what the player owned, so a booster that none is left of is unequipped then too:
    // the next level's start would spend one that is not there.
    for (const std::string& uid : std::vector(inventory.EquippedAutoBoosters())) {
        // Checked after the refunds. With one booster left it stays equipped; with none left it is
        // removed, unless an infinite period is active. The one suggested in this session is
        // removed in either case.
        const bool isUsedUp = !inventory.HasBooster(uid) && !_boosterManager->IsInfiniteBoosterActive(uid);
        if (isUsedUp || uid == inventory.SuggestedBoosterUidThisSession) inventory.UnequipAutoBooster(uid);
    }
    _boosterManager->OnLevelEndCleanup();
}

void LevelController::OnSuccess() {
    if (BackgroundImageController) BackgroundImageController->MoveUpInHierarchy();
    SetActive(false);
    auto modal = _modalsBuilder->CreateModalView<LevelSuccessController>(ModalsType::LevelSuccess);
    // The pop-up shows on the level's screen, where the background stays, laid out as the other pop-ups are; it goes
    // back among them as it hides. Its scale is its own canvas's, which fits it to the window wherever it stands.
    const auto onShow = [this](Node& view) {
        if (_canvasScaler) _canvasScaler->SetReferenceSize(_popupManager->GetCanvasScalerResolution());
        if (_canvasScaler) view.SetParent(&_canvasScaler->GetNode());
        view.SetAngles({0, 0, 0});
    };
    const auto onHide = [this](Node& view) { view.SetParent(&_popupManager->GetRootTransform()); };
    // Takes the stage the attempt started at, since the level itself may already have moved to the
    // next one.
    modal->Setup(Level(), GoalsSystem().AccumulativeNonLimitedScore, _stageOnStart, _wasStealingEnabled,
                 _gameEventMatch3Manager, _raceEventMatch3Manager.get(), _replayRecordingController, Bind(this, onShow),
                 Bind(this, onHide));
    modal->ShowModal(ShowMode::Immediate);
}

// Leaves the attempt open: the level is not marked as ended here, so the player can still buy
// moves and play on. The stakes are read anew at each showing.
void LevelController::ShowOutOfMovesModal(LevelOutcome outcome, bool skipBanner) {
    const LevelStakes stakes = GetStakes();
    auto modal = _modalsBuilder->CreateModalView<OutOfMovesController>(ModalsType::LevelOutOfMoves);
    modal->Setup(outcome, stakes.EventScore, stakes.IsCompetitionProgressLost, stakes.IsDailyStreakLevel,
                 stakes.IsRaceStreakBroken, stakes.IsDoubleScoreActive, _purchasePlus5Counter, stakes.RaceScore,
                 stakes.EventUid, skipBanner);
    modal->SetupLevel(Level(), *this);
    modal->SetupGridPosition(GetGridPositions());
    modal->ShowModal(ShowMode::Immediate);
}

bool LevelController::ShouldShowLevelLoseWarning(LevelOutcome outcome) const {
    // Without a network, or after a failed shuffle, there is no warning whatever is at stake.
    if (!_networkStatusObserver->IsNetworkReachable() || outcome == ShuffleFailed) return false;
    const LevelStakes stakes = GetStakes();
    // An event score or lost competition progress alone does not bring up the warning, although
    // Setup shows both. With an event score of 50 and nothing else at stake the answer is false.
    return stakes.IsDailyStreakLevel || stakes.IsRaceStreakBroken || stakes.IsMilestoneLost || stakes.RaceScore > 0 ||
           stakes.IsDoubleScoreActive;
}

// Next step after the player turns down more moves. With something to lose, a warning comes first;
// its two callbacks lead on to the booster offer or back to the out-of-moves pop-up, this time
// without the banner.
void LevelController::OnMoreMovesCancelled(const MoreMovesCancelledEvent& event) {
    const LevelOutcome outcome = event.Outcome;
    if (!ShouldShowLevelLoseWarning(outcome)) return ShowBoosterOfferModalOrExit(outcome);
    const LevelStakes stakes = GetStakes();
    auto warning =
        _modalsBuilder->CreateModalView<GameEventLoseLevelWarningController>(ModalsType::GameEventLoseLevelWarning);
    warning->Setup(stakes.EventScore, stakes.IsCompetitionProgressLost, true, stakes.IsDailyStreakLevel,
                   Bind(this, [this, outcome] { ShowBoosterOfferModalOrExit(outcome); }),
                   Bind(this, [this, outcome] { ShowOutOfMovesModal(outcome, true); }));
    warning->ShowModal(ShowMode::Immediate);
}

// An expired bomb or a failed shuffle gets no offer, so for these ShowBoosterOfferModalOrExit ends
// the level directly.
bool LevelController::IsLevelOutcomeAllowDisplayBoosterOffer(LevelOutcome outcome) {
    return outcome == Lose || outcome == OutOfMoves;
}

void LevelController::ShowBoosterOfferModalOrExit(LevelOutcome outcome) {
    // While the offer is open the attempt is not ended: buying goes on to
    // BoosterAndMovesBoughtHandler, and cancelling ends the level with the outcome that led here.
    // The early return keeps the level from being ended behind the pop-up.
    if (IsLevelOutcomeAllowDisplayBoosterOffer(outcome) && _livesManager->CanShowBoosterOffer()) {
        auto modal =
            _modalsBuilder->CreateModalView<OutOfMovesBoosterOfferController>(ModalsType::OutOfMovesBoosterOfferModal);
        modal->SetupBooster(ITEM_UID, Bind(this, &LevelController::BoosterAndMovesBoughtHandler),
                            Bind(this, [this, outcome] { CancelledBoosterAndMovesPurchaseHandler(outcome); }),
                            MOVES_ADD_COUNT, Level().Stage());
        modal->ShowModal(ShowMode::Immediate);
        AudioProxy::PlaySound("LevelFailPopupAppearing");
        return;
    }
    OnLevelEnded({.LevelOutcome = outcome});
}

void LevelController::CancelledBoosterAndMovesPurchaseHandler(LevelOutcome outcome) {
    OnLevelEnded({.LevelOutcome = outcome});
}

// Runs after the delay set in LeadOn. It reads the goals and the level through the context, so the
// context must still be there when the pop-up is set up.
void LevelController::HandlePostLevelLose() {
    const auto retry = _modalsBuilder->CreateModalView<StartLevelController>(ModalsType::LevelStart);
    retry->SetupAsRetryLevel(&Context().Resolve<GoalViewHelper>(), &GoalsSystem(), Level(), Level().IsDailyEvent,
                             Bind(this, &LevelController::OnConfirmedLevelRetry),
                             Bind(this, &LevelController::OnConfirmedLevelExitWithoutRetry));
    retry->ShowModal(ShowMode::Delayed);
}

void LevelController::OnConfirmedLevelExitWithoutRetry() {
    // SaveLevelData recorded the loss itself. Declining the retry turns that record into an exit
    // before the fallback screen is shown.
    PlayerProfileLocal::GetLastLevelPlayedData().LevelOutcome = Exit;
    ShowFallbackScreen();
}

void LevelController::ShowFallbackScreen() { _screensBuilder->ShowScreen(FallbackScreen()); }

}  // namespace QFN
