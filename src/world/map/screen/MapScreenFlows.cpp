// What the map does once the effects of the last level are over, and where each flow leads.
#include "account/player/PlayerProfileLocal.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/ui/UIWalletManager.h"
#include "hud/GenericHudManager.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/ModalPriorityFilters.h"
#include "world/cities/LevelSelection.h"
#include "world/globe/EarthScreenParams.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/screen/MapScreenController.h"
#include "world/narrative/LevelNarrativeController.h"

namespace QFN {

// Runs its body once: EndLevelFX raises the flag tested here, so a repeated call, or one that
// comes after an interruption has ended the effects, starts no second follow-up.
void MapScreenController::OnLevelFXChainCompleted() {
    if (_levelFXFlowEnded) return;
    // The holds are released before the screen is checked, so scrolling and pop-ups are freed even
    // when another screen is already current and the routine below is not started.
    EndLevelFX();
    if (!IsCurrentScreen()) return BDebug::LogError(LogCat::General, "Current screen is not Map Screen");
    _postFxRoutine.Stop();
    _postFxRoutine = StartRoutine(_visit, HandlePostFxRoutine());
}

// Shared by the normal end of the effects and by an interruption. LockScroll(false) has no effect
// while a tutorial holds the map still, and the wonders' UI stays hidden as long as its lock item
// is locked.
void MapScreenController::EndLevelFX() {
    _levelFXFlowEnded = true;
    View->LockScroll(false);
    _genericModalsBlocker->StopBlocking(BlockingReason::LevelFX);
    if (const auto hud = Context->TryResolve<GenericHudManager>()) hud->TriggerTemporaryConditionForSecondaryHud(true);
    View->ShowWondersUI(true);
}

// An empty action is ignored. With no visit, a view that is not ready, or effects already over,
// the action runs at once; otherwise it is handed out with an event, and whoever receives it
// decides when to call it.
void MapScreenController::InterruptLevelRewarding(std::function<void()> interruptAction) {
    if (!interruptAction) return;
    if (!_visit || !View->IsReady() || _levelFXFlowEnded) return interruptAction();

    // These checks run when the callback is called, not when the event is sent, so they see the
    // state of that moment. If one of them holds, the action is dropped and the effects go on.
    const auto interrupt = [this, interruptAction] {
        if (const auto hud = Context->TryResolve<GenericHudManager>(); hud && hud->IsBlockedByUPB) return;
        if (IsBlockedByTutorial()) return;
        if (Markers().IsWaitingForNextDestinationFlow() || Markers().IsWaitingForNextLocationUnlock()) return;
        if (Context->Resolve<LevelNarrativeController>().CanShowDialogFor(
                PlayerProfileLocal::GetLastLevelPlayedData().LevelForCheckingNarrative(),
                NarrativeDialogsPlaces::Level_Finished_CityMap))
            return;
        // Must come before the action: it marks the effects as ended, so a later
        // OnLevelFXChainCompleted returns early and HandlePostFxRoutine does not compete with what
        // the action opens.
        EndLevelFX();
        if (const auto wallet = Context->TryResolve<IUIWalletManager>()) wallet->HideScrim(0);
        interruptAction();
    };
    _eventDispatcher->TriggerEvent(LevelRewardInterruptionEvent{.InterruptAction = Bind(_visit, interrupt)});
}

Routine MapScreenController::HandlePostFxRoutine() {
    // What follows is meant to be seen, and may itself change the screen.
    co_await While([this] { return _screensManager->IsTransitionInProgress(); });
    LevelMarkerManager& markers = Markers();
    // A pop-up already on show normally ends the routine here. A pending destination reveal or
    // city unlock outranks it, and then all pop-ups are hidden to make room.
    if (_modalsManager->IsShowingAModal(true)) {
        if (!markers.IsWaitingForNextDestinationFlow() && !markers.IsWaitingForNextLocationUnlock()) co_return;
        BDebug::LogError(LogCat::General,
                         "NextDestinationModal or NextLocationUnlock si interrupted with other modals, they will be "
                         "discarded {}",
                         _modalsManager->LogQueue());
        _modalsManager->HideAllModals();
    }
    const std::string city = _playerManager->CurrentLocationUid();
    if (IsBlockedByTutorial() || Context->Resolve<ILockManager>().IsLocked(city, LockItemType::Location)) co_return;
    // The unlock is tested first, so if both are pending only the unlock is started by this run.
    if (markers.IsWaitingForNextLocationUnlock()) co_return markers.DoNextLocationUnlock();
    if (markers.IsWaitingForNextDestinationFlow()) co_return RevealNextLevels();

    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    auto& arrivalModals = Context->Resolve<MapModalPriorityFilter>();
    // A result that was already used takes the same path as a win. ContinueAfterWin then finds no
    // wonder to offer and simply applies the current flow.
    if (lastLevel.WasDataUsed() || lastLevel.Win()) {
        auto& narrative = Context->Resolve<LevelNarrativeController>();
        if (const std::string level = lastLevel.LevelForCheckingNarrative(); !level.empty()) {
            narrative.Setup(level, NarrativeDialogsPlaces::Level_Finished_CityMap, nullptr);
            narrative.Show(ShowMode::Delayed);
        } else {
            narrative.CleanDialog();
        }
        lastLevel.NarrativeShown();
        co_await arrivalModals.ShowRequiredModals();
        ContinueAfterWin();
    } else if (lastLevel.LevelOutcome == LevelOutcome::Exit ||
               lastLevel.LevelOutcome == LevelOutcome::ExitWithoutPlaying ||
               (!lastLevel.Location.empty() && lastLevel.Location != city)) {
        // A level lost in another city is offered again on that city's map, not on this one, which has no such level.
        co_await arrivalModals.ShowRequiredModals();
    } else {
        // Reached by a loss in this city, or by one whose city was not recorded. Listeners of the
        // event get the first chance to show something; the lost level is offered again only if no
        // pop-up is up after that.
        View->ShowWondersUI(false);
        _eventDispatcher->TriggerEvent(MapScreenModalsSchedulingAfterLoseEvent());
        if (!_modalsManager->IsShowingAModal(true)) TryToOpenStartLevelModal(lastLevel.LevelUid, false, "");
    }
}

// The show begun here is ended by the delayed call inside onRevealed, so the map stays out of the
// player's hands until the reveal has reported back.
void MapScreenController::RevealNextLevels() {
    SetShowRunning(true);
    View->ShowWondersUI(false);
    // From the moment of the reveal: the HUD and the story pop-up come at once, the wonders' UI
    // and control of the map after 0.2 s, and the firework stops after 1 s.
    const auto onRevealed = [this] {
        View->ShowHud(true);
        if (const auto hud = Context->TryResolve<GenericHudManager>()) hud->ResetTemporaryHud();
        Rx::Invoke(_visit, 0.2f, [this] {
            View->ShowWondersUI(true);
            SetShowRunning(false);
        });
        Rx::Invoke(_visit, 1, [this] { View->ShowLevelsFirework(false); });
        ShowStoryModal();
    };
    Markers().ShowNextDestination([this] { View->ShowLevelsFirework(true); }, Bind(_visit, onRevealed));
}

void MapScreenController::ContinueAfterWin() {
    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    // A stage below 2 or a used result leaves this null, which sends the player on by the current
    // flow.
    const MapPlaceablePtr wonder = !lastLevel.WasDataUsed() && lastLevel.LevelStage >= 2 ? CurrentWonder() : nullptr;
    if (!wonder || wonder.get() == _lastManualFlowWonder ||
        !wonder->IsEnoughToStartConstruction(_playerManager->Player()))
        return ApplyFlowBasedOnFlowController(false);
    // Remembered before the pop-up opens, so the next win with the same wonder goes on to the flow
    // instead of opening the story again.
    _lastManualFlowWonder = wonder.get();
    ShowStoryModal();
}

void MapScreenController::StartFlow(FlowType flow, bool skip) {
    _flowController.CurrentFlow = flow;
    ApplyFlowBasedOnFlowController(skip);
}

// Tries the flow's next level first, then falls back: Level goes to Story, or to Passport without
// a wonder; Event goes to another city, or to Passport. Passport and Manual have no fallback, so
// the chain of StartFlow calls ends. For example, Level with no level left and no wonder becomes
// Passport, and if that has none either, nothing happens.
void MapScreenController::ApplyFlowBasedOnFlowController(bool skip) {
    const FlowType flow = _flowController.CurrentFlow;
    const MapPlaceablePtr wonder = CurrentWonder();
    const bool lacksStars = wonder && !wonder->IsEnoughToStartConstruction(_playerManager->Player());
    if (flow == FlowType::Story && !lacksStars) return ShowStoryModal();

    if (const LevelStatePtr level = NextLevelInFlow(wonder.get())) {
        // The exchange clears the request, so the store replaces a single level offer. The request
        // is kept while no level is found.
        if (std::exchange(_openStoreOnLevel, false)) {
            PurchasePath::Start("notification_manager");
            if (const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
                store->Show(StoreCategory::Featured, false, ShowMode::Immediate, ModalsTags::Iap);
            return;
        }
        if (flow == FlowType::Level) View->ShowWondersUI(false);
        if (skip) return TryToOpenStartLevelModal(level->SourceUid, false, "");
        MoveToLevelAndOpenStartLevelModal(MoveToLevelSettings(level->SourceUid), ModalsTags::Level);
    } else if (flow == FlowType::Story) {
        // The wonder cannot be null here: a story flow without one, or with enough stars, has
        // already returned above.
        if (wonder->State == MapPlaceableState::ReadyForConstruction)
            ScreensBuilder->ShowScreen(ScreenType::MainScreen);
    } else if (flow == FlowType::Level) {
        StartFlow(wonder ? FlowType::Story : FlowType::Passport, skip);
    } else if (flow == FlowType::Event && !TravelToUncompletedCity()) {
        StartFlow(FlowType::Passport, skip);
    }
}

// Reads the flow from the controller, so StartFlow must store it before this is called. The wonder
// matters to the story flow alone.
LevelStatePtr MapScreenController::NextLevelInFlow(const MapPlaceable* wonder) const {
    const auto& levels = Context->Resolve<ILevelByFlowProvider>();
    const auto city = _playerManager->CurrentLocation();
    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    switch (_flowController.CurrentFlow) {
        case FlowType::Story: return levels.GetNextLevelInStoryFlow(*city, wonder);
        case FlowType::Level: return levels.GetNextLevelInLevelFlow(*city);
        case FlowType::Passport: return levels.GetNextLevelInPassportFlow(*city);
        case FlowType::Event: return levels.GetNextLevelInEventFlow(*city);
        case FlowType::Manual:
            // Manual continues from the level just played, which means something only while its
            // result is unused.
            if (lastLevel.WasDataUsed()) return nullptr;
            return levels.GetNextLevelInManualFlow(*city, lastLevel.LevelUid, lastLevel.LevelStage);
    }
    return nullptr;
}

// Walks the unlocked cities from the end of the list. With A, B and C unlocked and C completed, it
// leads to B; if all are completed it returns false and shows no screen.
bool MapScreenController::TravelToUncompletedCity() {
    auto& cities = Context->Resolve<ILocationManager>();
    std::vector<std::string> newestFirst = cities.GetListOfUnlockedLocations();
    std::ranges::reverse(newestFirst);
    for (const std::string& uid : newestFirst) {
        if (cities.GetLocationByUid(uid)->IsCompleted()) continue;
        ScreensBuilder->ShowScreen(ScreenType::MainScreen,
                                   EarthScreenLocationSelectionParam(_playerManager->CurrentLocationUid(), uid, true,
                                                                     MapScreenControllerFlowParam(FlowType::Event)));
        return true;
    }
    return false;
}

}  // namespace QFN
