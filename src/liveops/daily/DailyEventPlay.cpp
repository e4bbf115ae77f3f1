// The play side of the daily tour: its life in the app context, the pop-up and when it opens by itself, the reward and
// the check of the window.
#include "account/level/ILocation.h"
#include "account/level/LevelPlayEvents.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "hud/MapFlowRequests.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/daily/ui/DailyEventPopupController.h"
#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

/// The screens from which the player may arrive to a pop-up that opened by itself.
constexpr ScreenType AutoOpenAfter = ScreenType::LoadingScreen | ScreenType::MainScreen | ScreenType::LevelScreen |
                                     ScreenType::POIScreen | ScreenType::MayorScreen | ScreenType::MayorLevelScreen;

}  // namespace

void DailyEventManager::InitializeByContext(IContext& context) {
    // A second call before ReleaseByContext does nothing. Release clears the flag, so the manager
    // can be set up again in a later context.
    if (_initialised) return;
    context.Inject(_config, _playerManager, _timeController, _locationManager, _levelsOrdering, _lockManager,
                   _localizationManager, _eventDispatcher);
    _screensManager = context.Link<IScreensManager>();
    _tickSystem = context.Link<ITickSystem>();
    _walletManager = context.Link<WalletManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _modalsManager = context.Link<IModalsManager>();
    // The wallet view is optional: DoRewardTransaction tests it for null before each use and
    // credits the reward without it.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    // This signal is static and so is not tied to the life of one manager. Removing the handler
    // before adding it keeps it at a single entry.
    IConfig::OnConfigUpdated.Remove(this, &DailyEventManager::OnConfigUpdated);
    IConfig::OnConfigUpdated.Add(this, &DailyEventManager::OnConfigUpdated);
    _tickSystem->Add(this);
    // Drops whatever this object still listens to, so that each of the three events below reaches
    // it once.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener(this, &DailyEventManager::OnLevelFinished);
    _eventDispatcher->AddListener(this, &DailyEventManager::OnLevelUnfinished);
    _eventDispatcher->AddListener<MapScreenModalsSchedulingAfterLoseEvent>(this,
                                                                           &DailyEventManager::OnMapScheduledAfterLose);
    if (_screensManager) {
        _screensManager->OnScreenChanged.Remove(this, &DailyEventManager::ScreenChangingHandler);
        _screensManager->OnScreenChanged.Add(this, &DailyEventManager::ScreenChangingHandler);
    }
    Init();
    TryResetDailyEventIfExitedGameDuringMatch3Level();
    _initialised = true;
}

// Below the required level no tour is brought up here. ShowDailyEventModal makes the same check
// later, so a player who reaches the level during the session gets a tour there.
void DailyEventManager::Init() {
    if (IsReachedRequiredLevel()) UpdateCurrentDailyEvent();
}

void DailyEventManager::ReleaseByContext(IContext&) {
    IConfig::OnConfigUpdated.RemoveAll(this);
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
    _screensManager = nullptr;
    // The pop-up may outlive this manager's reference to it, so both handlers are taken off before
    // the reference is dropped. Otherwise closing it later would call into a released manager.
    if (_dailEventPopupController) {
        _dailEventPopupController->OnClose.RemoveAll(this);
        _dailEventPopupController->IntentionalyClosed.RemoveAll(this);
    }
    _dailEventPopupController = nullptr;
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
    if (_tickSystem) _tickSystem->Remove(this);
    // Stops the delayed auto-open that DoRewardTransaction may have scheduled, which would
    // otherwise run against a released context.
    _tweener.Kill();
    SetDailyEvent(nullptr);
    _initialised = false;
}

// On success the out pointer leads into the record's own list, not to a copy: changes through it
// change the tour, and it must not be kept once the tour is replaced or the list altered. On a
// miss it is null, whatever the caller passed in.
bool DailyEventManager::ContainsLevel(std::string_view levelUid, DailyEventLevelProgress*& levelProgress) const {
    levelProgress = nullptr;
    if (!_dailyEvent) return false;
    for (auto& level : _dailyEvent->Record().LevelProgress) {
        if (level.LevelUid() != levelUid) continue;
        levelProgress = &level;
        return true;
    }
    return false;
}

// Needs a current tour, as `_dailyEvent` is used without a test; a progress found by ContainsLevel
// meets that. A level already won is left alone and answers false, so its state cannot fall back
// to unlocked.
bool DailyEventManager::TryUnlockCharacter(DailyEventLevelProgress& levelProgress) {
    if (levelProgress.IsWon()) return false;
    _dailyEvent->Record().UpdateProgressState(levelProgress, DailyEventLevelState::CurrentUnlocked);
    return true;
}

bool DailyEventManager::IsCityPlayed() const {
    const auto city = _playerManager->CurrentLocation();
    // Two completed first stages are the least that pass: a count of 1 answers false, 2 answers
    // true.
    return city && city->GetFirstStagesCompletedCount() > 1;
}

// Looser than IsCityPlayed: the tour's target city fits whatever its count. With 0 completed
// stages the target city passes here and fails there, while any other city still needs 2.
bool DailyEventManager::IsCityFit() const {
    const auto city = _playerManager->CurrentLocation();
    if (!city) return false;
    return (_dailyEvent && city->Uid() == _dailyEvent->GetTargetLocationUid()) ||
           city->GetFirstStagesCompletedCount() > 1;
}

// Looks at the screen the player came from, not the one now shown. AutoOpenAfter is a set of
// flags, and one match is enough.
bool DailyEventManager::CheckDailyEventAutoModalAllowedByLastScreen() const {
    return HasAny(_screensManager->GetPreviousScreenType(), AutoOpenAfter);
}

void DailyEventManager::ShowDailyEventModal(bool isAutoOpen, std::string tag, bool allowInfoPanel, ShowMode showMode) {
    // A tour without levels has nothing to show and is treated like no tour at all. The level
    // check stands only on this path, before a tour is brought up.
    if (!_dailyEvent || _dailyEvent->Record().LevelCount() == 0) {
        if (!IsReachedRequiredLevel()) return;
        UpdateCurrentDailyEvent();
    }
    // The update above may still leave no tour, and everything below reads it.
    if (!_dailyEvent) return;
    // The state is copied before any update. If a brand-new tour is replaced on the next line, the
    // second test still sees BrandNew and is passed over, so one call makes at most one of these
    // two updates.
    const auto state = _dailyEvent->Record().State();
    if (state == DailyEventRecordState::BrandNew) UpdateCurrentDailyEvent();
    if (state == DailyEventRecordState::EventIsOverPlayerSuccess && !_dailyEvent->IsTimeForNextEvent())
        UpdateCurrentDailyEvent();

    _dailEventPopupController = _modalsBuilder->CreateModalView<DailyEventPopupController>(ModalsType::DailyEvent);
    if (!_dailEventPopupController) return;
    // Set as soon as the pop-up is requested, even if it waits its turn in Delayed mode. While it
    // is set, TickStep does not turn the record to BrandNew beneath the pop-up.
    _isDailyEventPopupCurrentlyDisplayed = true;
    _dailEventPopupController->OnClose.Remove(this, &DailyEventManager::OnDailyPopupClose);
    _dailEventPopupController->OnClose.Add(this, &DailyEventManager::OnDailyPopupClose);
    // Removed in both cases but added only for an auto-opened pop-up. A controller that served an
    // auto-open before thus does not keep the handler when the player opens the tour by hand.
    _dailEventPopupController->IntentionalyClosed.Remove(this, &DailyEventManager::IntentionalyClosedHandler);
    if (isAutoOpen)
        _dailEventPopupController->IntentionalyClosed.Add(this, &DailyEventManager::IntentionalyClosedHandler);
    _dailEventPopupController->SetupInfoPanel(allowInfoPanel);
    _dailEventPopupController->ShowModal(showMode, tag.empty() ? std::string(ModalsTags::DailyEvent) : tag);
}

void DailyEventManager::OnDailyPopupClose() {
    // Runs while the displayed flag is still set; the flag falls only afterwards.
    DailyEventPopupClosed();
    _isDailyEventPopupCurrentlyDisplayed = false;
}

// Tries its cases from the most to the least urgent and requests at most one pop-up. The early
// returns leave ShouldAutoOpenOnMapScreen as it was, so a pending request survives to a later
// call; only a run that reaches the end clears it.
void DailyEventManager::TryAutoOpenDailyTour() {
    const auto prioritisedShow = [this] {
        // The priority applies to the next pop-up with this tag, so it has to be set before the
        // pop-up is requested, and under the same tag.
        _modalsManager->PrioritizeNextModalWithTag(ModalsTags::DailyEvent);
        ShowDailyEventModal(true, ModalsTags::DailyEvent, true, ShowMode::Delayed);
    };
    const bool cityPlayed = IsCityPlayed();
    if (_dailyEvent) {
        auto& record = _dailyEvent->Record();
        const auto state = record.State();
        // Something has happened in the tour that the player should see, so the previous screen
        // does not matter and the target city is enough, even with fewer than two first stages
        // completed.
        if (!_dailyEvent->IsTimeForNextEvent() &&
            (state == DailyEventRecordState::POIVisited || HasLevelProgressUpdateOrLoseStreak()) && IsCityFit()) {
            prioritisedShow();
            return;
        }
        // Nothing new to report, so the conditions are stricter: the player must come from one of
        // the AutoOpenAfter screens and the city must be played. The empty tag becomes the usual
        // one in ShowDailyEventModal, but without priority.
        if ((state == DailyEventRecordState::BrandNew || state == DailyEventRecordState::EventIsOverPlayerSuccess ||
             state == DailyEventRecordState::InProgress) &&
            CheckDailyEventAutoModalAllowedByLastScreen() && cityPlayed) {
            ShowDailyEventModal(true, {}, true, ShowMode::Delayed);
            return;
        }
    } else if (CheckDailyEventAutoModalAllowedByLastScreen() && cityPlayed) {
        // With no tour yet, ShowDailyEventModal brings one up itself, or opens nothing if the
        // player is below the required level.
        ShowDailyEventModal(true, {}, true, ShowMode::Delayed);
        return;
    }
    if (IsDailyTourAvailableForVisitFromCurrentLocation() && ShouldAutoOpenOnMapScreen) prioritisedShow();
    ShouldAutoOpenOnMapScreen = false;
}

// Only answers and leaves ShouldAutoOpenOnMapScreen untouched, so asking twice is harmless. The
// last line is a second way to true that skips the tests of the previous screen and of the city.
bool DailyEventManager::ShouldShowStartAnnouncement() {
    if (_dailyEvent) {
        const auto state = _dailyEvent->Record().State();
        if ((state == DailyEventRecordState::BrandNew || state == DailyEventRecordState::POIVisited) &&
            !_dailyEvent->IsWaitingForNextDailyEvent() && !_dailyEvent->IsFinished() &&
            CheckDailyEventAutoModalAllowedByLastScreen() && IsCityPlayed())
            return true;
    }
    return IsDailyTourAvailableForVisitFromCurrentLocation() && ShouldAutoOpenOnMapScreen;
}

bool DailyEventManager::ShouldShowInProgressAnnouncement() {
    // Narrower than the start announcement: only the two level screens count as the previous one,
    // and `_levelPartOfDailyEvent` must be set. Coming back from a POI screen therefore fails this
    // branch.
    if (_dailyEvent &&
        (_dailyEvent->Record().State() == DailyEventRecordState::InProgress || HasLevelProgressUpdateOrLoseStreak()) &&
        _screensManager &&
        (_screensManager->GetPreviousScreenType() == ScreenType::LevelScreen ||
         _screensManager->GetPreviousScreenType() == ScreenType::MayorLevelScreen) &&
        IsCityPlayed() && _levelPartOfDailyEvent)
        return true;
    return IsDailyTourAvailableForVisitFromCurrentLocation() && ShouldAutoOpenOnMapScreen;
}

// The previous screen plays no part here, unlike in the start and in-progress checks.
bool DailyEventManager::ShouldShowEndAnnouncement() const {
    return _dailyEvent && !_dailyEvent->IsTimeForNextEvent() && _playerManager->CurrentLocation() &&
           _dailyEvent->Record().State() == DailyEventRecordState::POIVisited && IsCityFit();
}

bool DailyEventManager::IsFlowScreenShown() const {
    // During a transition no screen counts as shown. ResumeGameFlow and ContinueLevelFlow then
    // send nothing, and the request is not kept for later.
    if (_screensManager->IsTransitionInProgress()) return false;
    return HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor);
}

void DailyEventManager::ResumeGameFlow() {
    if (IsFlowScreenShown()) _eventDispatcher->TriggerEvent(FlowContinueRequestedEvent{});
}

void DailyEventManager::ContinueLevelFlow() {
    if (IsFlowScreenShown()) _eventDispatcher->TriggerEvent(LevelFlowRequestedEvent(true));
}

void DailyEventManager::TryToSuggestToPlay() {
    if (_dailyEvent && _dailyEvent->Record().State() == DailyEventRecordState::InProgress &&
        !_modalsManager->IsShowingAModal())
        SuggestedToPlay();
}

// Null takes the switcher off, after which RefreshPopupStateSwitcher does nothing.
void DailyEventManager::SetDailyEventPopupVisualStateSwitcherReference(DailyEventPopupVisualStateSwitcher* switcher) {
    _dailyEventPopupVisualStateSwitcher = switcher;
}

void DailyEventManager::RefreshPopupStateSwitcher() {
    if (_dailyEventPopupVisualStateSwitcher) _dailyEventPopupVisualStateSwitcher->RefreshView();
}

void DailyEventManager::DoRewardTransaction() {
    const auto rewardModal =
        _modalsBuilder
            ? _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal)
            : Ref<CurrenciesRewardModalController>();
    // Taken by value, so falling back to the default reward below does not touch the tour's
    // config.
    RewardMap reward = _dailyEvent ? _dailyEvent->Record().EventConfig().Reward : RewardMap();
    if (!RewardsUtility::IsRewardValid(reward)) reward = _defaultReward;
    if (RewardsUtility::IsRewardValid(reward)) {
        // The reward is credited before any pop-up is shown, so it does not depend on the player
        // closing one. The state changes before the collected event goes out, so its listeners
        // find the tour already finished.
        _walletManager->TransactionController().MakeTransaction(Transaction()
                                                                    .Earn(reward)
                                                                    .SetAnalyticsData("game_events", "weekend_tour", "")
                                                                    .AddTag(TransactionTag::DailyEvent));
        if (_dailyEvent) _dailyEvent->Record().SetState(DailyEventRecordState::EventIsOverPlayerSuccess);
    }
    _eventDispatcher->TriggerEvent(DailyEventRewardCollectedEvent{});
    if (rewardModal) {
        // The callback may run more than once and may be copied, so the mark lives on the heap,
        // shared by the copies. The first run finds false and sets it to true; a second finds true
        // and stops before the coins fly again. Resuming the flow is repeated each time.
        auto flown = std::make_shared<bool>(false);
        rewardModal->SetupInitialParams(
            reward, "", std::string(REWARD_TITLE_LOC_KEY), Bind(this, [this, flown] {
                ResumeGameFlow();
                if (std::exchange(*flown, true)) return;
                if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::DailyEvent);
            }));
        rewardModal->ShowModal(ShowMode::Delayed, ModalsTags::DailyEvent);
    } else if (_uiWalletManager) {
        _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::DailyEvent);
    }
    // Collecting again before the delay is over restarts it, so only one auto-open follows.
    _tweener.Kill();
    _tweener = Rx::Invoke(this, 1, [this] {
        _tweener = {};
        TryAutoOpenDailyTour();
    });
}

void DailyEventManager::Tick() {
    if (!_dailyEvent) return;
    _tickTimer += Time::RealDelta();
    if (_tickTimer < TICK_DELAY) return;
    // Starts from zero and drops the excess: with a delay of 1, a step taken at 1.2 is followed by
    // another full 1, not 0.8. Long frames cause one step, not several.
    _tickTimer = 0;
    TickStep();
}

void DailyEventManager::TickStep() {
    if (!_dailyEvent) return;
    auto& record = _dailyEvent->Record();
    // A tour whose window closed is lost only if some level is still neither unlocked nor
    // collected. With all of them unlocked it stays in progress.
    if (record.State() == DailyEventRecordState::InProgress && !_dailyEvent->IsGoingOn() &&
        !record.AllLevelsAreUnlockedOrCollected())
        record.SetState(DailyEventRecordState::EventIsOverPlayerFail);
    // A tour made between two weekends belongs to the one that is over: once the next is due it takes its place, or the
    // map's button would count down nothing all weekend.
    if (record.State() == DailyEventRecordState::BrandNew && !_dailyEvent->IsGoingOn() &&
        _dailyEvent->IsTimeForNextEvent()) {
        UpdateCurrentDailyEvent();
        // `record` refers into the tour that was just replaced, so nothing below may use it.
        return;
    }
    // A waiting pop-up that is dropped, as closing all pop-ups drops it, never closes: it is over all the same.
    if (_isDailyEventPopupCurrentlyDisplayed && _modalsManager &&
        !_modalsManager->IsShowingModal(typeid(DailyEventPopupController), true))
        _isDailyEventPopupCurrentlyDisplayed = false;
    if (!_dailyEvent->IsWaitingForNextDailyEvent() || _isDailyEventPopupCurrentlyDisplayed) return;
    // Steps come at intervals, so the remaining time can pass zero unseen: 1 second left at one
    // step may be 2 seconds overdue at the next. An exact test for zero would miss it.
    if (_dailyEvent->RemainingTimeUntilNextEvent() <= TimeSpan::zero())
        record.SetState(DailyEventRecordState::BrandNew);
}

void DailyEventManager::ScreenChangingHandler(ScreenType, IScreensController*, ViewPresenter*) {
    // Brings the state up to date at once instead of waiting for the timer in Tick.
    if (!IsDailyTourAvailableForVisitFromCurrentLocation()) TickStep();
}

}  // namespace QFN
