/*
 * Drives the daily tour's pop-up: it picks the call-to-action from the record's state, feeds the
 * view and carries out the player's taps. The controller and its view share one view model.
 * InitModel fills it and hands it to the view, which listens to its update signal and mirrors the
 * tour into a binding model for the template. Taps come back through the model's signals, and a
 * table of handlers turns a button type into an action. On each show the model must be filled
 * before Subscribe, which uses it, and OnHide undoes the subscriptions.
 */
#include "liveops/daily/ui/DailyEventPopupController.h"

#include "hud/MapFlowRequests.h"
#include "liveops/daily/ui/DailyEventContentViews.h"
#include "liveops/daily/ui/DailyEventPopupVM.h"

#include "account/level/ILocationProgress.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "hud/IPoiScreenOpenings.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"
#include "liveops/events/ILevelMapScreens.h"
#include "log/BDebug.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"

namespace QFN {

// The record's state decides first, and the clock only matters once the tour is over. For example,
// EventIsOverPlayerSuccess gives KnowMoreSmall while the next tour is not due and StartNext once
// it is, whereas EventIsOverPlayerFail gives NoButton until then. States without a case, BrandNew
// among them, have no button, as does a missing tour.
DailyEventButtonType DailyEventPopupViewModel::GetButtonType(const IDailyEvent* dailyEvent) {
    if (!dailyEvent) return DailyEventButtonType::NoButton;
    const auto& record = dailyEvent->Record();
    int index = 0;
    switch (record.State()) {
        case DailyEventRecordState::InProgress:
            // Asked before the current level, so a tour that is ready to hand over offers
            // StartNext even if a level could still be played.
            if (dailyEvent->IsNextTourButtonState()) return DailyEventButtonType::StartNext;
            // HasCurrentLevel needs a variable to be passed; only its answer is used here, not the
            // index.
            return record.HasCurrentLevel(index) ? DailyEventButtonType::Go : DailyEventButtonType::NoButton;
        case DailyEventRecordState::Completed: return DailyEventButtonType::KnowMore;
        case DailyEventRecordState::POIVisited: return DailyEventButtonType::Collect;
        case DailyEventRecordState::EventIsOverPlayerSuccess:
            return dailyEvent->IsTimeForNextEvent() ? DailyEventButtonType::StartNext
                                                    : DailyEventButtonType::KnowMoreSmall;
        case DailyEventRecordState::EventIsOverPlayerFail:
            return dailyEvent->IsTimeForNextEvent() ? DailyEventButtonType::StartNext : DailyEventButtonType::NoButton;
        default: return DailyEventButtonType::NoButton;
    }
}

// OnStartAnimation and OnIdleAnimation are listed beside the fields because the window's clip
// calls them by name, so renaming either breaks that link. The five optional parts may be absent
// from a template, which is why the methods below test the bubbles and the veil before using them.
void DailyEventVMSetter::Describe(TypeBuilder<DailyEventVMSetter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_goToLevelSFX, _goToPOISFX, _collectSFX, _onModalShowCollectStateSfx, _onModalShowCollectStateDelay,
                _onModalShowInProgressStateSfx, _onModalShowBrandNewStateSfx, _onModalShowDiscoverState,
                _onModalShowPlayerLostState, _onModalShowFinishedWinState, _rewardSpeechBubble, _wordSpeechBubble,
                _rewardSpeechBubbleButton, _wordSpeechBubbleButton, _veilButton, OnStartAnimation, OnIdleAnimation);
    type.Optional({"_rewardSpeechBubble", "_wordSpeechBubble", "_rewardSpeechBubbleButton", "_wordSpeechBubbleButton",
                   "_veilButton"});
}

void DailyEventVMSetter::SetupViewModel(DailyEventPopupViewModel& model) {
    if (auto* switcher = GetNode().Get<DailyEventPopupVisualStateSwitcher>()) switcher->InitDailyEventView(model);
    // After the switcher's views, so that the levels it lists are there to be given their models.
    if (_popupModel) _popupModel->OnDailyEventUpdatedEvent.RemoveAll(this);
    // Set before the refresh, which reads the tour through this pointer. The controller calls this
    // method again on later shows with the same model, so the removal above keeps one handler
    // instead of one more per show.
    _popupModel = &model;
    model.OnDailyEventUpdatedEvent.Add(this, &DailyEventVMSetter::RefreshBindingModel);
    RefreshBindingModel();
}

// Runs on each update signal, so it keeps the binding model while the tour is the same and only
// renews its button and level states.
void DailyEventVMSetter::RefreshBindingModel() {
    ContextHolder* holder = GetNode().Get<ContextHolder>();
    IDailyEvent* tour = _popupModel ? _popupModel->DailyEvent : nullptr;
    if (!holder) return;
    if (!tour) {
        // With no tour the template's context is cleared too, so nothing stays bound to the values
        // of a tour that has ended.
        _bindingModel.reset();
        return holder->SetContext(nullptr);
    }
    // Three cases need a new model: there is none yet, its tour is gone or another (DailyEvent()
    // then differs from the tour), or the serial differs. The serial is needed because a new tour
    // may be allocated at the address of the old one, and then comparing pointers alone would keep
    // the old word and levels.
    if (!_bindingModel || _bindingModel->DailyEvent() != tour || _bindingModelSerial != tour->Serial()) {
        _bindingModel = std::make_shared<DailyEventPopupVM>(tour);
        _bindingModelSerial = tour->Serial();
        holder->SetContext(_bindingModel);
    }
    // Comes after the model has its tour, because SetButtonType works out the next-event timer
    // from IsEventOver, which assigning the tour sets.
    _bindingModel->SetButtonType(DailyEventPopupViewModel::GetButtonType(tour));
    const auto levels = GetNode().GetAllInChildren<DailyEventLevelButton>();
    // Buttons and level models are paired by position, so the buttons' order in the node tree must
    // follow the record's. If the counts differ, the surplus on either side is left alone: with 7
    // buttons and 5 levels, the last 2 get no context from here.
    for (size_t i = 0; i < levels.size() && i < _bindingModel->LevelList.size(); ++i) {
        if (auto* item = levels[i]->GetNode().Get<ContextHolder>()) item->SetContext(_bindingModel->LevelList[i]);
    }
    _bindingModel->SetLevelStates(tour->Record().LevelProgress);
}

void DailyEventVMSetter::OnShow() {
    // The handlers look up the bubble when tapped rather than capture it now, so a template
    // without one simply ignores the tap.
    ReplaceOnClick(_rewardSpeechBubbleButton.Get(), this, [this] {
        if (_rewardSpeechBubble) _rewardSpeechBubble->ToggleSpeechBubble();
    });
    ReplaceOnClick(_wordSpeechBubbleButton.Get(), this, [this] {
        if (_wordSpeechBubble) _wordSpeechBubble->ToggleSpeechBubble();
    });
}

void DailyEventVMSetter::OnHide() {
    if (_rewardSpeechBubble) _rewardSpeechBubble->HideSpeechBubble();
    if (_wordSpeechBubble) _wordSpeechBubble->HideSpeechBubble();
}

// The close button and the veil are blocked together and freed together in OnIdleAnimation.
// Nothing else in this class frees them, so a clip that raises the first event must also raise the
// second.
void DailyEventVMSetter::OnStartAnimation() {
    if (CloseButton) CloseButton->SetActive(false);
    if (_veilButton) _veilButton->SetInteractable(false);
}

void DailyEventVMSetter::OnIdleAnimation() {
    if (CloseButton) CloseButton->SetActive(true);
    if (_veilButton) _veilButton->SetInteractable(true);
}

void DailyEventPopupController::OnInitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_dailyEventManager, _locationManager, _eventDispatcher, _screensManager, _poiOpenings,
                   _modalsManager, _playerManager);
    if (ButtonConfig.empty()) {
        using enum DailyEventButtonType;
        // NoButton is given a null handler on purpose: OnCallToActionClicked treats it like a
        // missing entry and logs it. A new button type needs an entry here as well as a case in
        // GetButtonType, or its tap does nothing but log.
        ButtonConfig = {{NoButton, nullptr},
                        {Go, &DailyEventPopupController::OpenCurrentLevel},
                        {KnowMore, &DailyEventPopupController::GoToPOIScreen},
                        {Collect, &DailyEventPopupController::CollectReward},
                        {KnowMoreSmall, &DailyEventPopupController::GoToPOIScreen},
                        {StartNext, &DailyEventPopupController::StartNextEvent}};
    }
    // Removing before adding leaves a single subscription even if the controller is initialised
    // again; two would redraw the pop-up twice for each change.
    _dailyEventManager->OnDailyEventChange.Remove(this, &DailyEventPopupController::OnDailyEventChanged);
    _dailyEventManager->OnDailyEventChange.Add(this, &DailyEventPopupController::OnDailyEventChanged);
    RegisterTickable(this);
}

// Gives a view that arrives before the first show a model to work with. Once a model exists this
// does nothing, and InitModel hands it to the view instead. The tour is read from the manager
// because _dailyEvent is not set until OnShow.
void DailyEventPopupController::OnSetView() {
    if (!View || _model) return;
    _model = std::make_unique<DailyEventPopupViewModel>();
    _model->DailyEvent = _dailyEventManager->CurrentDailyEvent();
    View->SetupViewModel(*_model);
}

void DailyEventPopupController::OnShow() {
    _isModalDisplayed = true;
    _dailyEvent = _dailyEventManager->CurrentDailyEvent();
    // Taken before InitModel, which moves a BrandNew tour on to InProgress; read afterwards, it
    // would never select the brand-new sound.
    const auto shownState = _dailyEvent ? _dailyEvent->Record().State() : DailyEventRecordState::None;
    InitModel();
    Subscribe();
    // The refresh waits a frame, so a brand-new tour is first drawn as it was set up and then
    // again as InProgress. RefreshView checks that the pop-up is still open, as it may have been
    // hidden meanwhile.
    Rx::InvokeNextFrame(this, [this] { RefreshView(); });
    PlayShowModalSFX(shownState);
}

void DailyEventPopupController::InitModel() {
    if (!_model) _model = std::make_unique<DailyEventPopupViewModel>();
    _model->DailyEvent = _dailyEvent;
    // The first time, the weekend lesson explains the tour over this pop-up; its own bubble would lie under the
    // lesson's, so it opens by itself only once the lesson has been given (its help button opens it at any time).
    const bool lessonDue = _playerManager && !_playerManager->Player().TutorialPersistentData().DailyEventPopupVisited;
    _model->AllowInfoPanel = _allowInfoPanel && !lessonDue;
    // The flags must be set before SetupViewModel, since the view reads the model during that
    // call.
    _model->IsLostCurrentStreak = IsJustLostTheStreak();
    if (View) View->SetupViewModel(*_model);
    // The state moves on only after the view has been set up. A new tour thus reaches the view as
    // BrandNew, for which GetButtonType gives NoButton, and the following RefreshView finds
    // InProgress and can offer Go.
    if (_dailyEvent && _dailyEvent->Record().State() == DailyEventRecordState::BrandNew)
        _dailyEvent->Record().SetState(DailyEventRecordState::InProgress);
}

// One level in the ResetFromCollected state is enough. A tour that is no longer going on does not
// count, whatever its levels say.
bool DailyEventPopupController::IsJustLostTheStreak() const {
    if (!_dailyEvent || !_dailyEvent->IsGoingOn()) return false;
    return std::ranges::any_of(_dailyEvent->Record().LevelProgress, [](const DailyEventLevelProgress& level) {
        return level.State() == DailyEventLevelState::ResetFromCollected;
    });
}

void DailyEventPopupController::Subscribe() {
    // Starting from a clean slate makes repeated calls harmless: each signal holds one handler of
    // this controller, so a tap acts once.
    Unsubscribe();
    _model->OnLevelClicked.Add(this, &DailyEventPopupController::OnLevelClicked);
    _model->CallToActionButtonClicked.Add(this, &DailyEventPopupController::OnCallToActionClicked);
    if (View) View->OnCloseClicked.Add(this, &DailyEventPopupController::OnIntentionalyClosed);
}

void DailyEventPopupController::Unsubscribe() {
    if (_model) {
        _model->OnLevelClicked.RemoveAll(this);
        _model->CallToActionButtonClicked.RemoveAll(this);
    }
    // Only this handler: the base's own, on the same signal, is what closes the pop-up.
    if (View) View->OnCloseClicked.Remove(this, &DailyEventPopupController::OnIntentionalyClosed);
}

// Takes the state as a parameter because the record may already have moved on by the time this
// runs. Sounds with an empty name are skipped, so a template can leave a state silent.
void DailyEventPopupController::PlayShowModalSFX(DailyEventRecordState state) {
    if (!View) return;
    const auto play = [](const std::string& sound) {
        if (!sound.empty()) AudioProxy::PlaySound(sound, false, true);
    };
    switch (state) {
        case DailyEventRecordState::BrandNew: play(View->OnModalShowBrandNewStateSfx()); break;
        case DailyEventRecordState::InProgress: play(View->OnModalShowInProgressStateSfx()); break;
        case DailyEventRecordState::Completed: play(View->OnModalShowDiscoverState()); break;
        case DailyEventRecordState::POIVisited: {
            const std::string sound = View->OnModalShowCollectStateSfx();
            const float delay = View->OnShowModalCollectSfxDelay();
            // Stops a collect sound still waiting from an earlier call, so that two cannot
            // overlap.
            _collectSound.Kill();
            // The delay comes from the template, 0.5 by default; zero or less plays at once. The
            // lambda holds copies of the name and of play, so it needs nothing from the view when
            // it fires. The tween is kept so that OnHide can cancel it.
            if (delay > 0)
                _collectSound = Rx::Invoke(this, delay, [play, sound] { play(sound); });
            else
                play(sound);
            break;
        }
        case DailyEventRecordState::EventIsOverPlayerSuccess: play(View->OnModalShowFinishedWinState()); break;
        case DailyEventRecordState::EventIsOverPlayerFail: play(View->OnModalShowPlayerLostState()); break;
        default: break;
    }
}

// Redraws through the model's signal, then asks for a save, which also covers the step from
// BrandNew to InProgress made in InitModel. It does nothing while the pop-up is hidden, so late
// callers such as the next-frame call need no check of their own.
void DailyEventPopupController::RefreshView() {
    if (!_isModalDisplayed || !_model) return;
    _model->OnDailyEventUpdatedEvent();
    _playerManager->Save(false);
}

// Passing time can change the button without any change of state, for instance from KnowMoreSmall
// to StartNext, so a finished tour that waits for the next one is redrawn about once per
// TICK_DELAY.
void DailyEventPopupController::Tick() {
    _tickTimer += Time::RealDelta();
    if (_tickTimer < TICK_DELAY) return;
    // Reset to zero rather than reduced by the delay, so one long frame of, say, 2.5 leads to one
    // refresh and not to two.
    _tickTimer = 0;
    if (_dailyEvent && _dailyEvent->IsWaitingForNextDailyEvent() && _dailyEvent->IsFinished()) RefreshView();
}

void DailyEventPopupController::OnHide() {
    _playerManager->Player().MarkAsVisited(ModalsType::DailyEvent);
    _isModalDisplayed = false;
    // Without this, a collect sound still in its delay would play after the pop-up had closed.
    _collectSound.Kill();
    Unsubscribe();
}

// The argument is ignored in favour of the manager's current tour. If the pop-up is open and there
// is a tour, it is set up and redrawn in place, without a new show and so without the opening
// sound.
void DailyEventPopupController::OnDailyEventChanged(IDailyEvent*) {
    // The tour that the model named is gone: the view must not reach it, even while hidden.
    if (_model) _model->DailyEvent = _dailyEventManager->CurrentDailyEvent();
    if (!_model || !_isModalDisplayed) return;
    _dailyEvent = _dailyEventManager->CurrentDailyEvent();
    if (!_dailyEvent) return;
    InitModel();
    RefreshView();
}

void DailyEventPopupController::OnCallToActionClicked(DailyEventButtonType buttonType) {
    const auto found = ButtonConfig.find(buttonType);
    if (found == ButtonConfig.end() || !found->second) {
        BDebug::LogError(LogCat::General, "DailyEvent: Empty Button Clicked!");
        return;
    }
    (this->*found->second)();
}

void DailyEventPopupController::OpenCurrentLevel() {
    if (!_dailyEvent) return;
    const std::string levelUid = _dailyEvent->Record().GetLocationUidForAnyUnlockedLevel();
    if (levelUid.empty()) {
        BDebug::LogError(LogCat::General, "Can't find current level to start playing it");
        return;
    }
    OpenLevel(levelUid);
    if (View) AudioProxy::PlaySound(View->GoToLevelSfx());
}

void DailyEventPopupController::OnLevelClicked(int levelHashCode) {
    OpenLevel(_locationManager->GetLevelLocationByHashCode(levelHashCode).LevelUid);
}

// The level is stored in a member because it may be needed only after a change of screen, when
// this call has long returned. Focusing comes before hiding, and the pop-up is hidden whichever
// way the focusing goes.
void DailyEventPopupController::OpenLevel(const std::string& levelUid) {
    Analytics::LogEvent(WeekendTourEngagementEvent());
    _levelUidToFocus = levelUid;
    FocusOnSelectedLevel();
    HideModal();
}

// Three ways lead on. On a city map from which the tour can be visited, the level starts at once;
// on another city's map the player is sent to the globe with the tour's city as current location;
// from the main screen the city's map opens first and the level starts there. On other screens
// nothing happens here.
void DailyEventPopupController::FocusOnSelectedLevel() {
    if (dynamic_cast<ICityMapLevelStart*>(_screensManager->GetCurrentController())) {
        if (_dailyEventManager->IsDailyTourAvailableForVisitFromCurrentLocation()) {
            // Must precede MoveToLevelAndStart, which opens the start modal with this same tag;
            // the priority applies to the next modal so tagged.
            _modalsManager->PrioritizeNextModalWithTag(ModalsTags::DailyEvent);
            MoveToLevelAndStart();
            return;
        }
        const std::string city = _dailyEventManager->GetCurrentDailyEventLocationUid();
        if (city.empty()) return;
        // This way does not start the level itself: it leaves a flag with the manager for the map
        // screen.
        _dailyEventManager->ShouldAutoOpenOnMapScreen = true;
        _playerManager->SetCurrentLocation(city);
        ShowScreenAction().Execute(*_context, std::string("globe"));
        return;
    }
    if (_screensManager->GetCurrentScreenType() != ScreenType::MainScreen) return;
    const std::string city = _dailyEventManager->GetCurrentDailyEventLocationUid();
    if (city.empty()) return;
    _playerManager->SetCurrentLocation(city);
    ShowScreenAction().Execute(*_context, std::string("map")).Then(this, [this] {
        // The screen is checked again on arrival, because the controller now current need not be a
        // city map that can start levels.
        if (dynamic_cast<ICityMapLevelStart*>(_screensManager->GetCurrentController())) MoveToLevelAndStart();
    });
}

void DailyEventPopupController::MoveToLevelAndStart() {
    // Announced before the start modal is requested, so that listeners hear of the manual flow
    // first.
    _eventDispatcher->TriggerEvent(ManualFlowRequestedEvent{});
    if (auto* map = dynamic_cast<ICityMapLevelStart*>(_screensManager->GetCurrentController()))
        map->TryToOpenStartLevelModal(_levelUidToFocus, true, ModalsTags::DailyEvent);
}

void DailyEventPopupController::GoToPOIScreen() {
    if (!_dailyEvent) return;
    auto& record = _dailyEvent->Record();
    // The place is queued before the screen is changed, so it is already there when the POI screen
    // opens.
    _poiOpenings->PushEntity(record.EventPOIUid());
    ChangeScreenTo(*_context, ScreenType::POIScreen, true);
    HideModal();
    // Visiting the place is what turns KnowMore into Collect: Completed becomes POIVisited, and
    // GetButtonType answers accordingly on the next show. A tour that is already over comes here
    // through KnowMoreSmall and keeps its state.
    if (record.State() == DailyEventRecordState::Completed) record.SetState(DailyEventRecordState::POIVisited);
    if (View) AudioProxy::PlaySound(View->GoToPOISfx());
}

void DailyEventPopupController::CollectReward() {
    try {
        _dailyEventManager->DoRewardTransaction();
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception:{}", error.what());
    }
    if (View) AudioProxy::PlaySound(View->CollectSfx());
    HideModal();
}

// Unlike the other actions, this leaves the pop-up open; OnDailyEventChanged brings the new tour
// into it when the manager announces the change.
void DailyEventPopupController::StartNextEvent() { _dailyEventManager->CreateNewDailyEvent(); }

}  // namespace QFN
