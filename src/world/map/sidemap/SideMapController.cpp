/*
 * Runs one visit to an event map, from the effects of the last round to the return to the city
 * map. OnScreenCreated holds the pop-ups back, and OnShow either queues the reward chain or goes
 * straight on. Both ways meet in LevelFxChainCompletedHandler, which lets the pop-ups go and
 * starts the routine that checks the event, sets its end timer and offers the next round. The flag
 * _levelFXFlowEnded makes that meeting happen once per created screen. The listeners, the timer
 * and the routine hang on the _visit token, so Subscribe has to come first in OnShow.
 */
#include "world/map/sidemap/SideMapController.h"

#include "account/level/LastLevelPlayedData.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/UIWalletManager.h"
#include "hud/GenericHudManager.h"
#include "hud/RewardInterruption.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/ITutorialPlaybackController.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/modals/QueueableActions.h"
#include "world/ModalPriorityFilters.h"
#include "world/map/location/MapQueueableActions.h"
#include "world/map/popups/ILevelStart.h"
#include "world/map/popups/NoMoreLivesModal.h"
#include "world/map/screen/MapViewContext.h"
#include "world/map/sidemap/SideMapViewPresenter.h"

namespace QFN {
namespace {

/// How long the pop-ups may wait for the effects of the last round.
constexpr float LevelFXTimeLimit = 40;
// A mask of both event screens, tested with HasAny, so either one of the two bits is enough.
constexpr ScreenType EventMaps = ScreenType::SideMapScreen | ScreenType::MayorScreen;

}  // namespace

void SideMapController::Init(IContext& previousContext) {
    BaseScreensController::Init(previousContext);
    // These services are used below without a null check. Those fetched with TryResolve may be
    // absent, and their uses are guarded.
    previousContext.Inject(_eventDispatcher, _screensManager, _livesManager, _config, _modalsManager,
                           _queueableActionsExecutor);
    _gameEventManager = previousContext.TryResolve<IGameEventManager>();
    _uiWalletManager = previousContext.TryResolve<IUIWalletManager>();
    _genericHudManager = previousContext.TryResolve<GenericHudManager>();
    _tutorialPlaybackController = previousContext.TryResolve<ITutorialPlaybackController>();
    _genericModalsBlocker = previousContext.TryResolve<IGenericModalsBlocker>();
    _safeMapOpener.emplace(previousContext);
    previousContext.Inject(_playerManager, _coroutineExecutor, _timeManager);
    _context = &previousContext;
}

bool SideMapController::IsInSameGroup(ScreenType screenType) const { return HasAny(screenType, EventMaps); }

// Without a tutorial controller nothing blocks, so the result is false.
bool SideMapController::IsBlockedByTutorial() const {
    return _tutorialPlaybackController &&
           _tutorialPlaybackController->IsTutorialShouldBlockNonImmediatePopupsDisplay().Value();
}

// Null in three cases: no event manager, no current event, or a current event of another type.
// Callers have to test the result each time, as the event can go away during a visit.
SideMapGameEvent* SideMapController::CurrentEvent() const {
    return _gameEventManager ? dynamic_cast<SideMapGameEvent*>(_gameEventManager->GetCurrentSideMapEvent()) : nullptr;
}

void SideMapController::OnScreenCreated() {
    // The block has a time limit of 40, so a chain that does not finish cannot hold the pop-ups
    // for good. StopLevelFx and OnHide lift it earlier.
    if (_genericModalsBlocker) _genericModalsBlocker->StartBlocking(BlockingReason::LevelFX, LevelFXTimeLimit);
    if (_genericHudManager) _genericHudManager->TriggerTemporaryConditionForSecondaryHud(false);
    // Lowered here and not in OnShow: the completion handler does its work once for each created
    // screen.
    _levelFXFlowEnded = false;
    if (_gameEventManager) _gameEventManager->Process();
}

void SideMapController::Subscribe() {
    // A fresh token replaces the old one, so listeners tied to an earlier visit do not answer
    // along with the new ones.
    _visit = std::make_shared<Object>();
    _eventDispatcher->AddListener<LevelFlowRequestedEvent>(_visit, [this] { TryToOpenStartRoundModal(""); });
    _eventDispatcher->AddListener<FlowContinueRequestedEvent>(_visit, [this] { TryToOpenStartRoundModal(""); });
    _eventDispatcher->AddListener<EventFlowRequestedEvent>(_visit, [this] { TryToOpenStartRoundModal(""); });
    _eventDispatcher->AddListener<LevelFXChainCompleted>(_visit, [this] { LevelFxChainCompletedHandler(); });
    View->OnCloseButtonEvent.Add(_visit, [this] { OnCloseButtonClicked(); });
}

void SideMapController::OnShow() {
    Subscribe();
    // A timer left from an earlier showing would close this visit at the wrong moment; the
    // post-effects routine sets a new one.
    _autoRefreshTweener.Kill();
    _lastLevelPlayedData = &PlayerProfileLocal::GetLastLevelPlayedData();
    if (SideMapGameEvent* gameEvent = CurrentEvent(); gameEvent && _timeManager)
        _playerManager->Player().UpdateLastInteractionTimestamp(gameEvent->Uid(), _timeManager->CurrentTimeStamp());

    // A lost round, or a result that has been used already, has no gains to fly, so the flow goes
    // on at once. Otherwise the chain below leads to the same handler.
    if (_lastLevelPlayedData->WasDataUsed() || !_lastLevelPlayedData->Win()) return LevelFxChainCompletedHandler();
    QueueableActionsChain chain;
    chain.Add<WaitBeforeHudElementsLoaded>(*_context);
    chain.Add<TriggerCurrencyFlightQueueableAction>(*_context, *_lastLevelPlayedData);
    chain.Add<WaitBeforeCurrencyFlightCompleted>(*_context);
    // The last link raises the event that Subscribe listens for, which is how the end of the chain
    // reaches LevelFxChainCompletedHandler. Links added after it would run with the pop-ups
    // already released.
    chain.Add<QueueableEventWithDataInvoker<LevelFXChainCompleted, std::string>>(_eventDispatcher, std::string());
    _queueableActionsExecutor->AddChainToQueue(std::move(chain));
    // Told as soon as the chain is queued, without waiting for the flight to end.
    _lastLevelPlayedData->CurrencyDropAnimationPlayed();
}

void SideMapController::StopLevelFx() {
    if (_genericModalsBlocker) _genericModalsBlocker->StopBlocking(BlockingReason::LevelFX);
    if (_genericHudManager) _genericHudManager->TriggerTemporaryConditionForSecondaryHud(true);
}

void SideMapController::LevelFxChainCompletedHandler() {
    // The exchange lets the first caller through and stops later ones. After an interruption,
    // which raises the same flag, a late chain event therefore does nothing.
    if (std::exchange(_levelFXFlowEnded, true)) return;
    // Comes before the screen check, so the pop-ups and the secondary HUD are released even when
    // the check fails.
    StopLevelFx();
    if (!HasAny(_screensManager->GetCurrentScreenType(), EventMaps | ScreenType::MapScreen))
        return BDebug::LogError(LogCat::General, "Current screen is not Map or Meta Screen");
    _postFxRoutine.Stop();
    _postFxRoutine = StartRoutine(_visit, HandlePostFxRoutine());
}

void SideMapController::CloseForEndedEvent() {
    // Pop-ups go first, because ReturnToMapScreen gives up while a modal is showing.
    _modalsManager->HideAllModals();
    ReturnToMapScreen();
}

Routine SideMapController::HandlePostFxRoutine() {
    // A blocking tutorial ends the routine here, before the event check, the timer and the offer
    // of a round.
    if (IsBlockedByTutorial()) co_return;
    SideMapGameEvent* gameEvent = CurrentEvent();
    if (!gameEvent) co_return CloseForEndedEvent();
    // The event gets the chance to complete before its status is read, so one that has just run
    // out is seen as ended below.
    gameEvent->TryCompleteRelativeEvent();
    if (gameEvent->Status() == GameEventStatus::Ended) co_return CloseForEndedEvent();

    const float timeLeft = static_cast<float>(std::chrono::duration<double>(gameEvent->GetTimeLeft()).count());
    // Time that has already run out is raised to zero: -3 seconds left becomes a delay of 0. The
    // callback looks the event up again, since the pointer held by this routine may be stale by
    // then.
    _autoRefreshTweener = Rx::Invoke(_visit, std::max(timeLeft, 0.0f), [this] {
        _modalsManager->HideAllModals();
        if (SideMapGameEvent* ended = CurrentEvent()) ended->TryCompleteRelativeEvent();
        ReturnToMapScreen();
        _autoRefreshTweener = {};
    });
    // The routine waits here until the required pop-ups are through, so the offer of a round comes
    // after them.
    if (_modalPriorityFilter) co_await _modalPriorityFilter->ShowRequiredModals();
    if (TryToOpenNewRoundModal() && _genericHudManager) _genericHudManager->TemporaryHide(true);
}

bool SideMapController::TryToOpenNewRoundModal() {
    // Asking for a new round also counts as the end of the effects, so a later completion event
    // does not start the flow again.
    _levelFXFlowEnded = true;
    SideMapGameEvent* gameEvent = CurrentEvent();
    // Until some round's pop-up has been requested there is nothing to compare with, and no round
    // is offered unasked.
    if (_lastRequestedRound.empty() || !gameEvent) return false;
    // With "r1" requested last, a current level of "r2" opens the pop-up, while "r1" again does
    // not.
    return gameEvent->CurrentLevel() != _lastRequestedRound && TryToOpenStartRoundModal("");
}

bool SideMapController::TryToOpenStartRoundModal(const std::string& tag) {
    SideMapGameEvent* gameEvent = CurrentEvent();
    if (!gameEvent) return false;
    const std::string level = gameEvent->CurrentLevel();
    if (level.empty()) {
        BDebug::LogError(LogCat::General, "Trying to open empty level");
        return false;
    }
    // During a transition the target screen counts, so a request made while entering an event map
    // is accepted and one made while leaving is refused.
    const ScreenType screen = _screensManager->IsTransitionInProgress()
                                  ? _screensManager->GetTransitionTargetScreenType()
                                  : _screensManager->GetCurrentScreenType();
    if (!HasAny(screen, EventMaps)) return false;

    // The offer of lives returns true but leaves _lastRequestedRound alone, so the round still
    // counts as new on the next visit.
    if (!_livesManager->CanPlayLevel()) {
        auto noLives = ModalsBuilder->CreateModalView<NoMoreLivesController>(ModalsType::MapNoMoreLives);
        noLives->Setup(level, gameEvent->CurrentLevelState().get(), {}, {});
        noLives->ShowModal(ShowMode::Delayed, tag);
        return true;
    }
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    if (!levels.contains(level)) {
        BDebug::LogError(LogCat::Match3, "Level config for level '{}' not found. Configs count = {}", level,
                         levels.size());
        return false;
    }
    const auto modal = ModalsBuilder->CreateModalView(ModalsType::RoundStart);
    auto* form = modal.As<IStartLevelForm>();
    if (!form) return false;
    // The form has to be filled before ShowModal queues it.
    form->SetupAsStartLevel(level, false);
    modal->ShowModal(ShowMode::Delayed, tag);
    // Remembered only after the pop-up was queued; the failures above leave the old value, and the
    // round can be offered again.
    _lastRequestedRound = level;
    return true;
}

void SideMapController::ReturnToMapScreen() {
    RunAfterLevelReward(*_screensManager, this, [this] {
        // Tested when the action runs, not when it is requested, because a modal may have opened
        // in between.
        if (_modalsManager->IsShowingAModal(true)) return;
        _safeMapOpener->OpenMapScreen(_playerManager->CurrentLocationUid());
    });
}

void SideMapController::InterruptLevelRewarding(std::function<void()> interruptAction) {
    // With the effects over there is nothing to interrupt, and the action runs at once. A null
    // action is allowed here and in the deferred case.
    if (_levelFXFlowEnded) {
        if (interruptAction) interruptAction();
        return;
    }
    // The conditions are read when the event's receiver calls this, so a block that began after
    // the event was raised still counts.
    const auto interrupt = [this, interruptAction] {
        if ((_genericHudManager && _genericHudManager->IsBlockedByUPB) || IsBlockedByTutorial() || !interruptAction)
            return;
        // Raised before the action, so the chain's completion event can no longer start the
        // post-effects routine behind it.
        _levelFXFlowEnded = true;
        if (_uiWalletManager) _uiWalletManager->HideScrim(false);
        StopLevelFx();
        interruptAction();
    };
    _eventDispatcher->TriggerEvent(LevelRewardInterruptionEvent{.InterruptAction = Bind(this, interrupt)});
}

void SideMapController::OnHide() {
    // Drops reward steps that have not run yet, so they do not play on the next screen.
    if (_queueableActionsExecutor) _queueableActionsExecutor->ResetQueue();
    // Releasing the token ends the visit for its listeners; Subscribe makes the next one.
    _visit = nullptr;
    _autoRefreshTweener.Kill();
    if (_lastLevelPlayedData) _lastLevelPlayedData->MarkAsUsed();
    if (_genericHudManager) _genericHudManager->BlockHud(false);
    // Covers a screen left before the effects were over, when StopLevelFx has not run.
    if (_genericModalsBlocker) _genericModalsBlocker->StopBlocking(BlockingReason::LevelFX);
}

void SideMapController::OnTransitionStarted() { PlayerProfileLocal::GetLastLevelPlayedData().MarkAsUsed(); }

// The mayor

void MayorMapController::Init(IContext& previousContext) {
    SideMapController::Init(previousContext);
    // A repeated Init keeps the first context and its filter instead of building a second pair.
    if (_screenContext) return;
    _screenContext = std::make_shared<MapContext>();
    // The context owns the filter and the base class gets a plain pointer, valid as long as
    // _screenContext lives.
    _modalPriorityFilter =
        &_screenContext->Add<MayorMapModalPriorityFilter, ModalPriorityFilter, MayorMapModalPriorityFilter>();
    _screenContext->RegisterContext(&previousContext);
}

void MayorMapController::DisposeContext() {
    SideMapController::DisposeContext();
    // The member is emptied before the release, so a second call skips it and a later Init builds
    // a new context.
    if (_screenContext) std::exchange(_screenContext, nullptr)->ReleaseContext();
    _modalPriorityFilter = nullptr;
}

}  // namespace QFN
