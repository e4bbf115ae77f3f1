// The start of an attempt and its play. LevelControllerEnd.cpp has its end.
#include "level/LevelController.h"
#include "level/LifeAtStake.h"

#include "engine/ui/Canvas.h"
#include "level/replay/DebugMatch3Settings.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "board/render/GridController.h"
#include "board/render/LevelHolder.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/TileController.h"
#include "board/render/TileRevealer.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Window.h"
#include "level/AssistSystem.h"
#include "level/GameController.h"
#include "level/LevelControllerReferenceProxy.h"
#include "level/boosters/BoostersManager.h"
#include "level/boosters/Match3BoostProgressProvider.h"
#include "level/helpinghands/HelpingHandsAnimationSettings.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "level/popups/LevelStartDescription.h"
#include "level/replay/Match3ReplayRecordingController.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "level/screen/Boosts.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/LevelRevealer.h"
#include "level/screen/Match3ResourceProvider.h"
#include "level/screen/TurnsPanel.h"
#include "level/views/LevelControllerDebugMenu.h"
#include "level/views/LevelExitMenuController.h"
#include "level/views/LevelTitles.h"
#include "liveops/daily/IDailyEventManager.h"
#include "liveops/events/GameEventMatch3Managers.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/races/IRaceEventManager.h"
#include "liveops/races/SimpleRaceEventMatch3Manager.h"
#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/M3Debug.h"
#include "net/NetworkStatusManager.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/views/PopupFactory.h"
#include "ui/widgets/behaviours/BackgroundImageController.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "world/cities/LocationManager.h"
#include "world/narrative/LevelNarrativeController.h"
#include "world/poi/POIManager.h"

namespace QFN {
namespace {

using namespace Match3;

/// The level that cannot be lost, or left.
constexpr std::string_view FirstHelpingHandsLevel = "special0";

// Splits a booster list on ',', ';' and '+' alike: the last two are turned into commas first,
// which is why the list is taken by value. "a;b+ c,," gives the three boosters a, b and c, each
// with only its name filled in.
std::vector<AutoBoostInstance> ParseBoosterList(std::string list) {
    std::ranges::replace_if(list, [](char c) { return c == ';' || c == '+'; }, ',');
    std::vector<AutoBoostInstance> boosters;
    for (const std::string_view name : Split(list, ',')) {
        // Blank pieces are dropped, so an empty list, or one of separators alone, gives an empty
        // vector. OnMoreMovesAdded relies on that to start no routine when only moves were bought.
        if (!Trim(name).empty()) boosters.push_back({std::string(Trim(name))});
    }
    return boosters;
}

}  // namespace

void LevelControllerReferenceProxy::Describe(TypeBuilder<LevelControllerReferenceProxy>& type) {
    type.Extends<Component>();
    type.Field("_levelTitle", &LevelControllerReferenceProxy::LevelTitle);
    type.Field("_wonderTitle", &LevelControllerReferenceProxy::WonderTitle);
    type.Field("_menuButton", &LevelControllerReferenceProxy::MenuButton);
    type.Field("_levelRevealer", &LevelControllerReferenceProxy::LevelRevealer);
    type.Field("_levelSkipper", &LevelControllerReferenceProxy::LevelSkipper);
    type.Field("_levelCamera", &LevelControllerReferenceProxy::LevelCamera);
    type.Field("_debugMenu", &LevelControllerReferenceProxy::DebugMenu);
    type.Field("_exitMenu", &LevelControllerReferenceProxy::ExitMenu);
    type.Field("_stagePaletteApplier", &LevelControllerReferenceProxy::StagePaletteApplier);
    type.Field("_eventTitle", &LevelControllerReferenceProxy::EventTitle);
    type.Field("_helpingHandsHolder", &LevelControllerReferenceProxy::HelpingHandsHolder);
    type.Field("_helpingHandsAnimationSettings", &LevelControllerReferenceProxy::HelpingHandsAnimationSettings);
    type.Field("_canvasScaler", &LevelControllerReferenceProxy::CanvasScaler);
    // These members may be empty after loading. DebugMenu, StagePaletteApplier and CanvasScaler
    // are therefore tested before use, while members outside this list, such as LevelRevealer and
    // ExitMenu, are used without a test. Moving a member into the list means adding tests where it
    // is used.
    type.Optional({"_levelCamera", "_debugMenu", "_stagePaletteApplier", "_eventTitle", "_helpingHandsHolder",
                   "_helpingHandsAnimationSettings", "_canvasScaler"});
    // The sounds that GrantMoves and OnControlMenuClicked play by name. A new PlaySound call in
    // the controller belongs in this list as well.
    type.NeedsSounds({"Trade", "GenericButtonTap"});
}

void LevelController::Describe(TypeBuilder<LevelController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_gridFallNextScreenTransitionDelay, _gridFallNextScreenTransitionDelayTickingBomb);
}

// Finds the proxy on the controller's own node. Nearly every other method reads _proxy without a
// test, so this has to run before them.
void LevelController::AggregateProxyDependencies() {
    _proxy = &GetNode().Require<LevelControllerReferenceProxy>();
    _canvasScaler = _proxy->CanvasScaler;
}

// Takes the services from the context the level was opened from, then lets the base class
// initialise. The injection comes first because RegisterSpecificServices and OnContextInitialized
// already read some of these services, such as _screensBuilder and _localizationManager.
void LevelController::Init(IContext& previousContext) {
    M3Debug::Disabled = true;
    previousContext.Inject(_boosterManager, _levelScoreAcceptor, _livesManager, _locationManager, _walletManager,
                           _modalsBuilder, _screensBuilder, _localizationManager, _networkStatusObserver, _poiManager,
                           _popupManager);
    // Stealing is optional: without its manager this stays empty, and each use in this file tests
    // for that.
    _stealingManager = previousContext.TryResolve<StealingManager>();
    LevelControllerBase::Init(previousContext);

    // This and the two events wait for the base Init, since _playerManager and _eventDispatcher
    // are not among the services injected above and the level's context has to exist before it is
    // announced.
    if (_stealingManager) _stealingManager->SetupForCity(_playerManager->CurrentLocationUid());
    _eventDispatcher->TriggerEvent(LevelCameraInitialized{.LevelCamera = _proxy->LevelCamera});
    _eventDispatcher->TriggerEvent(LevelContextInitialized{.LevelContext = &Context()});
}

// Fills the level's context before play. The four helpers below are made once and kept by the
// controller, while the event and race managers are made again on each call.
void LevelController::RegisterSpecificServices(ScopedContext& context, IContext& previousContext) {
    // One test stands for all four helpers, so they have to be created together; one added later
    // must go into this block too.
    if (!_assistSystem) {
        _assistSystem = std::make_shared<AssistSystem>();
        _match3BoostProgress = std::make_shared<Match3BoostProgressProvider>();
        _levelAnalyticsReporter = std::make_shared<LevelAnalyticsReporter>();
        _replayRecordingController = std::make_shared<Match3ReplayRecordingController>();
    }
    // The controller can be set up again for another level, so no flag or spent booster of the
    // attempt before may carry over.
    ForgetAttempt();
    // Remembered now so that OnHide can put the canvas back to the size it had when the level
    // opened.
    if (_canvasScaler) _referenceResolutionOnOpen = _canvasScaler->ReferenceSize();

    context.AddServiceToRegisterOverride<IMatch3SharedResourceProvider>(
        Service<Match3ResourceProvider>(&previousContext.Resolve<Match3ResourceProvider>()));
    context.AddServiceToRegisterOverride<IMatch3BoostProgressProvider>(_match3BoostProgress);
    // One AssistSystem answers both interfaces, so the assist parameters and the goal baking work
    // on the same state that RunGame refreshes. Two instances would drift apart.
    context.AddServiceToRegisterOverride<IAssistParamsProvider>(_assistSystem);
    context.AddServiceToRegisterOverride<IAssistGoalBaker>(_assistSystem);
    context.AddServiceToRegisterOverride<ILevelRevealer>(_proxy->LevelRevealer);
    context.AddServiceToRegisterOverride<ILevelSkipper>(_proxy->LevelSkipper);
    context.AddServiceToRegisterOverride<Camera>(_proxy->LevelCamera, Match3Constants::LevelCameraTag);
    if (const auto events = previousContext.TryResolve<IGameEventManager>()) {
        _gameEventMatch3Manager =
            GameEventMatch3ManagerFactory::CreateManager(*events, _screensBuilder->CurrenScreenType());
        context.AddServiceToRegisterOverride<IGameEventMatch3Manager>(_gameEventMatch3Manager);
    }
    _dailyEvents = previousContext.Link<IDailyEventManager>();
    // Cleared first, so that a context without races does not leave the last level's manager in
    // place. The other methods take null to mean that no race is running.
    _raceEventMatch3Manager = nullptr;
    if (const auto races = previousContext.TryResolve<IRaceEventManager>()) {
        _raceEventMatch3Manager = GameEventMatch3ManagerFactory::CreateRaceEventManager(*races);
        context.AddServiceToRegisterOverride<IRaceEventMatch3Manager>(_raceEventMatch3Manager);
    }
    // The recorder is registered under two interfaces and the analytics reporter under its
    // interface and its own class, so whichever way they are looked up, the caller gets the
    // instance this controller holds.
    context.AddServiceToRegisterOverride<IMatch3ReplayRecordingController>(_replayRecordingController);
    context.AddServiceToRegisterOverride<Match3::IVictoryRecording>(_replayRecordingController);
    context.AddServiceToRegisterOverride<ILevelAnalyticsReporter>(_levelAnalyticsReporter);
    context.AddServiceToRegisterOverride<LevelAnalyticsReporter>(_levelAnalyticsReporter);
}

void LevelController::OnContextInitialized(IContext& previousContext, IContext& context) {
    GameController->LockInput(true);
    // Replaces the handler instead of adding one: after a second initialisation an added handler
    // would open the menu twice for one tap.
    ReplaceOnClick(_proxy->MenuButton, this, &LevelController::OnControlMenuClicked);
    // For "special0" the comparison is false and the button stays dead, which closes the way to
    // the exit menu. Every other level gets a working button.
    SetMenuButtonInteractable(Level().LevelUid() != FirstHelpingHandsLevel);
    _proxy->LevelTitle->Setup(*_localizationManager, Level(), _config.Get());
    _proxy->WonderTitle->Init(*_localizationManager, Level(), _poiManager.Get());
    System<Gestures>().uiCompatibility = true;
    if (_proxy->DebugMenu) _proxy->DebugMenu->Init(*this, *GameController);
    _proxy->LevelSkipper->Init(*this);
}

// Adds the attempt's own listeners to those of the base class. The event type is taken from the
// handler's parameter where it has one; OnBoardRevealStarted and the lambda take none, so theirs
// is named explicitly.
void LevelController::Subscribe() {
    LevelControllerBase::Subscribe();
    _eventDispatcher->AddListener(this, &LevelController::OnMoreMovesAdded);
    _eventDispatcher->AddListener(this, &LevelController::OnMoreMovesCancelled);
    _eventDispatcher->AddListener(this, &LevelController::OnEquippedAutoBoostApplied);
    _eventDispatcher->AddListener<BoardRevealStarted>(this, &LevelController::OnBoardRevealStarted);
    // The dialogue appears only when the tiles have finished their reveal. RunGame has set it up
    // or cleaned it by then, so this call shows whatever RunGame left there.
    _eventDispatcher->AddListener<TileRevealFinishedEvent>(
        this, [this] { Context().Resolve<LevelNarrativeController>().Show(ShowMode::Immediate); });
}

// Resets what belongs to a single attempt. It has to run before RunGame, which records anew
// whether infinite lives are active; run afterwards, it would wipe that. The purchase counter and
// the starting stage are not touched here, because RunGame sets both itself.
void LevelController::ForgetAttempt() {
    _nextStageReached = _resultReceived = false;
    _isStartedLevelPlay = _wasLifeSpent = _isStartedLevelWithAdditionalLives = _isStartedWithInfiniteLives = false;
    _progressAchievedWhenMovesBought.reset();
    _spentAutoBoostersAtStart.clear();
    // A delay left from a lost board would otherwise still lead on to the next screen during the
    // new attempt.
    _postLoseDelay.Kill();
}

void LevelController::LogStart(std::string_view what) const {
    CrashLoggerService::Log("{} Level: {} config:{}", what, Level().LevelUid(),
                            _config->GetHash<FBConfig::LevelConfig>());
}

void LevelController::OnShow() {
    SetActive(true);
    LevelControllerBase::OnShow();
    _proxy->LevelRevealer->HideInstant();
    // The condition is met at once, so nothing is really waited for; RunGame is merely reached
    // through a routine. As the node may be gone by the time a routine runs, RunGame checks
    // IsAlive itself.
    StartRoutine(Rx::WaitUntil([] { return true; }, [this] { RunGame(false); }));
    LogStart("Starting");
    if (_proxy->StagePaletteApplier) _proxy->StagePaletteApplier->Apply(Level().Stage());
}

// Undoes what showing the level changed. A level that was never initialised has nothing to undo
// and returns before the base class is called.
void LevelController::OnHide() {
    if (!IsLevelInitialized()) return;
    LevelControllerBase::OnHide();
    // Stops the pending step after a loss, which would otherwise act on a level no longer on the
    // screen.
    _postLoseDelay.Kill();
    GameController->Clear();
    if (_canvasScaler) _canvasScaler->SetReferenceSize(_referenceResolutionOnOpen);
    if (BackgroundImageController) BackgroundImageController->RestoreParentInHierarchy();
}

// Starts the same level again on the same controller. The board is hidden before RunGame reveals
// it, the old attempt is forgotten before the new one is recorded, and the true given to RunGame
// leaves out the opening dialogue.
void LevelController::RetryLevelAfterLose() {
    LevelControllerBase::RetryLevelAfterLose();
    SetActive(true);
    _proxy->LevelRevealer->HideInstant();
    LogStart("Re-starting");
    ForgetAttempt();
    _proxy->ExitMenu->ResetOnRetry(Level());
    RunGame(true);
}

// Begins an attempt: prepares the dialogue, records the state at the start, announces the level,
// reveals the board and starts the game. No life is taken here; that waits for ChargeFirstMove.
void LevelController::RunGame(bool skipLevelStartNarrative) {
    if (!IsAlive()) return BDebug::LogError(LogCat::Match3, "RunGame: LevelController go was already destroyed");

    QFN::Level& level = Level();
    _proxy->LevelTitle->SetActive(_proxy->LevelTitle->IsShown());
    auto& narrative = Context().Resolve<LevelNarrativeController>();
    // The opening dialogue belongs to the first run of a level at Stage::Good. In all other cases
    // the old dialogue is cleaned away, or the listener for the finished tile reveal would show it
    // again.
    if (level.Stage() != Stage::Good || skipLevelStartNarrative) {
        narrative.CleanDialog();
    } else {
        // Interface mode stays on when the dialog ends, as after the exit menu: a tap on a level button must not also
        // reach the board, where it would drop a selected booster.
        narrative.Setup(level.LevelUid(), NarrativeDialogsPlaces::Level_Start_Match3, [] {});
    }
    _purchasePlus5Counter = 0;
    // Sampled now because infinite lives can run out between the start and the first move;
    // ChargeFirstMove needs to know how the attempt began.
    _isStartedWithInfiniteLives = _livesManager->IsInfiniteLivesActive();
    _replayRecordingController->InitialEvaluate();
    level.IncrementNumPlayed();
    _stageOnStart = level.Stage();
    if (_stealingManager) _stealingManager->OnLevelStart();
    // The title stays off until OnBoardRevealStarted decides whether this screen may show it.
    _proxy->WonderTitle->SetEnabled(false);
    _eventDispatcher->TriggerEvent(LevelStarted(level.LevelUid(), level.Stage()));

    _proxy->LevelRevealer->Reveal();
    ShowLevelDescription();
    GameController->Run(false);
    _levelAnalyticsReporter->LevelStarted(level, GetStakes().EventUid);
    // Comes after Run, since it takes the random source of the attempt that Run has just started.
    _assistSystem->RefreshForLevel(level, GameController->AttemptRandom());
}

// The card with the level's goals, over the board as it is revealed.
void LevelController::ShowLevelDescription() {
    auto card = _modalsBuilder->CreateModalView<LevelStartDescriptionController>(ModalsType::LevelDescription);
    card->Setup(Context(), Context().Resolve<LevelHolder>().level, {});
    card->ShowModal(ShowMode::Immediate);
}

void LevelController::OnBoardRevealStarted() {
    // Under a place's picture its ribbon names the place, which the wonder title would say a second time.
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    // Both conditions must hold: the screen is neither SideMap nor HelpingHands, and the title
    // itself reports that it is visible. Otherwise it stays switched off, as RunGame left it.
    if (!HasAny(screen, ScreenType::SideMap | ScreenType::HelpingHands) && _proxy->WonderTitle->CheckVisibility())
        _proxy->WonderTitle->SetEnabled(true);
}

// Each change of the move count passes through here, and the first one that counts charges the
// attempt. Later ones fall through the guard in ChargeFirstMove.
void LevelController::OnRemainingMovesChanged(const RemainingMovesChanged& event) {
    LevelControllerBase::OnRemainingMovesChanged(event);
    if (_resultReceived) Context().Resolve<TurnsPanelController>().StopAnimation();
    ChargeFirstMove();
}

void LevelController::ChargeFirstMove() {
    // The flag makes the charge happen once per attempt, and an attempt that can still be quit
    // safely is not charged yet. The flag is set before OnFirstMove, so code reached from there
    // already sees the attempt as started.
    if (_isStartedLevelPlay || CanQuitSafe()) return;
    _isStartedLevelPlay = true;
    OnFirstMove();

    // Infinite lives let the attempt begin without a life; should they end before its first move, it stays free rather
    // than leave the player owing one. A level that cannot be lost stakes none: the life would come back only with the
    // win, and a game closed before it would keep it.
    const bool isFree = IsLevelUnlosable() || _livesManager->IsInfiniteLivesActive() ||
                        (_isStartedWithInfiniteLives && _livesManager->GetNumberOfLives() < 1);
    _wasLifeSpent = false;
    if (!isFree) {
        // Must be read before the life is spent. With a maximum of 5 and 6 lives in hand, 6 > 5 is
        // true; after spending, 5 > 5 would be false and the additional life would go unnoticed.
        _isStartedLevelWithAdditionalLives = _livesManager->GetNumberOfLives() > _livesManager->MaxLives();
        _wasLifeSpent = _livesManager->SpendLife(true);
        // The stake is written down only if SpendLife really took a life, so a refused one leaves
        // no record for this level.
        if (_wasLifeSpent) LifeAtStake::Stake(Level().LevelUid());
        _livesManager->ValidateLives();
    }
    bool eventPenalized = _gameEventMatch3Manager && _gameEventMatch3Manager->MakeScoresPenalizable();
    // The race manager is asked only when the game event has put nothing at stake; if the event
    // returns true, MakeEventsPenalizable is not called at all.
    if (!eventPenalized && _raceEventMatch3Manager) eventPenalized = _raceEventMatch3Manager->MakeEventsPenalizable();
    const bool dailyStreak = _dailyEvents->IsLevelPartOfUnfinishedLevelsStreak(Level().LevelUid());
    if (dailyStreak) _dailyEvents->MarkM3LevelStarted();
    // One event covers all three causes. An attempt that costs no life, event score or daily
    // streak raises none.
    if (_wasLifeSpent || eventPenalized || dailyStreak) _eventDispatcher->TriggerEvent(LevelPlayStateChanged{});
}

void LevelController::OnFirstMove() {
    if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnFirstMove();
    if (_raceEventMatch3Manager) _raceEventMatch3Manager->ProcessOnFirstMove();
    // The weekly competition counts the attempt as failed from its first move on, so one that is
    // broken off without a result is counted as well. An event that is not active is left alone.
    if (const auto leaderboards = Context().TryResolve<ILeaderboardManager>())
        if (CompetitionGameEvent* weekly = leaderboards->GetEventLeaderBoard();
            weekly && weekly->Status() == GameEventStatus::Active)
            weekly->IncrementFailedAttempt();
}

// Books a booster that has been placed on the board. Events that arrive after the level's end or
// without a name are ignored, so they neither spend nor report anything.
void LevelController::OnEquippedAutoBoostApplied(const EquippedAutoBoostAppliedEvent& event) {
    AutoBoostInstance booster{event.DataA, event.DataB};
    if (GameController->IsLevelEnded() || booster.Name.empty()) return;
    // The pointer form of any_cast gives null instead of throwing when DataC holds something else,
    // so a booster without a direction keeps its default ExtraInfo.
    if (const auto* direction = std::any_cast<SimplifiedDirections>(&event.DataC)) booster.ExtraInfo = *direction;

    // Only boosters placed at the start come out of the equipped ones and are remembered as spent.
    // Those placed later, such as bought ones, are just reported below.
    if (const bool isLevelStart = event.DataD; isLevelStart) {
        _boosterManager->SpendEquippedAutoBoosters(booster.Name);
        _spentAutoBoostersAtStart.push_back(booster.Name);
    }
    _levelAnalyticsReporter->RegisterAppliedAutoBoosters({&booster, 1});
}

// The common part of both ways to get more moves: OnMoreMovesAdded and
// BoosterAndMovesBoughtHandler. Counting the purchase and placing boosters is left to the callers.
void LevelController::GrantMoves(int quantity) {
    AudioProxy::PlaySound("Trade");
    // Read before the moves are added, because the animation needs the old count: with 0 moves
    // left and 5 granted, the panel gets 5 and 0.
    const int movesBefore = GameController->RemainingMoves();
    if (GameController->AddExtraMoves(quantity))
        Context().Resolve<TurnsPanelController>().AnimateNewMoves(quantity, movesBefore);
    _assistSystem->Aim.AimAtWinningLevel = true;
    // Keeps the goal progress at the first extra moves of the attempt. A second purchase finds the
    // value set and leaves it; ForgetAttempt clears it for the next attempt.
    if (!_progressAchievedWhenMovesBought) _progressAchievedWhenMovesBought = GoalsSystem().ProgressAchieved();
    _levelAnalyticsReporter->RegisterPlus5Used(GameController->Attempt().Random.GetRandomGenerationValues());
}

// Handles bought moves: DataA is the number of moves, DataB the list of boosters that come with
// them. The moves are granted at once, while the boosters follow in a routine of their own.
void LevelController::OnMoreMovesAdded(const MoreMovesAddedEvent& event) {
    ++_purchasePlus5Counter;
    GrantMoves(event.DataA);
    _levelAnalyticsReporter->MovesBought(event.DataC);
    if (auto boosters = ParseBoosterList(event.DataB); !boosters.empty())
        GameController->StartRoutine(PlaceBoughtBoosters(std::move(boosters)));
}

// Grants the fixed MOVES_ADD_COUNT, so 5 moves, whatever was bought with them. The booster buttons
// are refreshed because the purchase also brings a booster, whose button would otherwise show its
// old state.
void LevelController::BoosterAndMovesBoughtHandler() {
    GrantMoves(MOVES_ADD_COUNT);
    Context().Resolve<IBoostButtonsController>().Refresh();
}

// Keeps the board locked from the delay until the boosters have settled, so that no move is made
// on a grid that is still changing. The list is taken by value because the routine outlives the
// call that starts it.
Routine LevelController::PlaceBoughtBoosters(std::vector<AutoBoostInstance> boosters) {
    GameController->LockInput(true);
    co_await Seconds(Context().Resolve<M3BoardSettings>().InitialBoosterSpawnDelay);
    co_await Context().Resolve<TileRevealer>().SettleExtraBoosters(GameController->Grid(), std::move(boosters), false,
                                                                   false);
    GameController->LockInput(false);
}

void LevelController::SetMenuButtonInteractable(bool interactable) {
    // The proxy is tested here because this method is public and may be called before
    // AggregateProxyDependencies has found it.
    if (_proxy && _proxy->MenuButton) _proxy->MenuButton->SetInteractable(interactable);
}

void LevelController::OnControlMenuClicked() {
    AudioProxy::PlaySound("GenericButtonTap");
    // The tap is heard in any case, but once the game has ended no menu opens.
    if (GameController->GameEnded()) return;
    const LevelStakes stakes = GetStakes();
    _proxy->ExitMenu->Init(Context(), !CanQuitSafe(), _livesManager->IsInfiniteLivesActive(), stakes.IsDailyStreakLevel,
                           stakes.IsRaceStreakBroken, stakes.IsDoubleScoreActive, stakes.RaceScore, Level().Stage(),
                           Bind(this, &LevelController::Leave));
    _proxy->ExitMenu->ShowExitMenu();
}

// The exit menu marks the game as ended before it calls this, so that nothing is played while the life goes.
void LevelController::Leave() {
    // Asks IsLevelEnded and not GameEnded, as the exit menu has set the latter by now; a test of
    // GameEnded would return every time and the player could not leave.
    if (GameController->IsLevelEnded()) return;
    // An attempt that can be quit safely has nothing at stake, so the event and race managers are
    // not told of any exit or loss.
    if (CanQuitSafe()) return OnLevelEnded({.LevelOutcome = LevelOutcome::ExitWithoutPlaying});
    if (_gameEventMatch3Manager) _gameEventMatch3Manager->ProcessOnExit();
    if (_raceEventMatch3Manager) _raceEventMatch3Manager->ProcessOnLevelLose();
    OnLevelEnded({.LevelOutcome = LevelOutcome::Exit});
}

// Gathers what a loss would cost at this moment. Without an event manager the score is 0, the uid
// empty and the milestone not lost; without a race manager the race values are false and 0.
LevelStakes LevelController::GetStakes() const {
    int eventScore = 0;
    std::string eventUid;
    bool milestoneLost = false;
    if (_gameEventMatch3Manager) {
        eventScore = _gameEventMatch3Manager->ScoresThatWouldBeLost();
        eventUid = _gameEventMatch3Manager->ActiveGameEventUid();
        // The comparison is strict: with 30 points to the next milestone, 31 at stake count as a
        // lost milestone and 30 do not.
        if (const GameEventBase* event = _gameEventMatch3Manager->ActiveGameEvent())
            milestoneLost = eventScore > event->GetGoalToNextMilestone();
    }
    return {.EventScore = eventScore,
            .EventUid = eventUid,
            .IsCompetitionProgressLost = WillCompetitionEventProgressBeLost(),
            .IsDailyStreakLevel = _dailyEvents->IsLevelPartOfUnfinishedLevelsStreak(Level().LevelUid()),
            .IsRaceStreakBroken = _raceEventMatch3Manager && _raceEventMatch3Manager->IsEventStreakBroken(),
            .RaceScore = _raceEventMatch3Manager ? _raceEventMatch3Manager->GetScore() : 0,
            .IsDoubleScoreActive = IsDoubleScoreActive(),
            .IsMilestoneLost = milestoneLost};
}

// The attempt in play counts among the failed ones once its first move is charged, as the goal panel reads it.
bool LevelController::IsDoubleScoreActive() const {
    // Asks three sources in turn and stops at the first yes: the race, the weekly competition,
    // then the leading game event. SideMap rules out the first two but not the third.
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    if (!HasAny(screen, ScreenType::SideMap) && _raceEventMatch3Manager &&
        _raceEventMatch3Manager->IsDoubleScoreActive(_isStartedLevelPlay))
        return true;
    if (const auto leaderboards = Context().TryResolve<ILeaderboardManager>())
        if (const CompetitionGameEvent* weekly = leaderboards->GetEventLeaderBoard();
            weekly && !HasAny(screen, ScreenType::SideMap) && weekly->Status() == GameEventStatus::Active &&
            weekly->IsDoubleScoreStreakActive(_isStartedLevelPlay))
            return true;
    // Only the event that the level plays for counts its failed tries, so only its streak can end here: another kind
    // of event running beside it keeps its own.
    const auto events = Context().TryResolve<IGameEventManager>();
    if (!events) return false;
    // The filter runs before the priority counts, so an event that is inactive or may not show on
    // this screen cannot hide a lower one that qualifies.
    const GameEventBase* gameEvent = events->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        return candidate.Status() == GameEventStatus::Active && candidate.CanShowInScreen(screen);
    });
    return gameEvent && gameEvent->IsDoubleScoreStreakActive(_isStartedLevelPlay);
}

bool LevelController::WillCompetitionEventProgressBeLost() const {
    // The order of the tests matters: the manager and its active event may each be null, and the
    // type is read only after both are known to exist.
    return _gameEventMatch3Manager && _gameEventMatch3Manager->ActiveGameEvent() &&
           _gameEventMatch3Manager->ActiveGameEvent()->GameplayType() == GameEventGameplayType::Competition &&
           _gameEventMatch3Manager->WillCompetitionProgressBeLost();
}

// The upper edge comes first. A board from y = -3 to y = 4 gives {4, -3}.
std::pair<float, float> LevelController::GetGridPositions() const {
    const Rect board = BoardView().Transform().WorldRect();
    return {board.Max().y, board.Min().y};
}

// Wins at once by walking the steps of a real win: the managers are told first, the reveal is
// finished so that no tile is still appearing, then the result is predicted and the level ended.
// The prediction cannot be left out, as a win is booked when it becomes known.
void LevelController::ForceWin() {
    if (_gameEventMatch3Manager) _gameEventMatch3Manager->HandleDebugWin();
    if (_raceEventMatch3Manager) _raceEventMatch3Manager->HandleDebugWin();
    Context().Resolve<TileController>().ForceFinishReveal();
    OnLevelResultPredicted(LevelResultPredicted(LevelOutcome::Win, DebugMatch3Settings::IsDebugRecording()));
    OnLevelEnded({.LevelOutcome = LevelOutcome::Win});
}

// Skips the prediction, since a loss is not booked until the player accepts it. The flag lets the
// out-of-moves pop-up appear as it would after a played loss.
void LevelController::ForceLose() {
    Context().Resolve<TileController>().ForceFinishReveal();
    OnLevelEnded({.LevelOutcome = LevelOutcome::Lose, .AllowShowOutOfMovesModal = true});
}

void LevelController::CollectGoals() {
    // The panel is set by hand in addition to the goals themselves, which the next call completes
    // in the game.
    Context().Resolve<GoalResourcesPanel>().SetAllGoalsFinished();
    GameController->DebugCompleteGoals();
}

void LevelController::GetReplayData() { System<Window>().SetClipboard(_levelAnalyticsReporter->GetReplayData()); }
void LevelController::SetOneMove() { GameController->DebugSetOneMoveLeft(); }
void LevelController::ShowOutOfMoves() { ShowOutOfMovesModal(LevelOutcome::OutOfMoves, false); }

}  // namespace QFN
