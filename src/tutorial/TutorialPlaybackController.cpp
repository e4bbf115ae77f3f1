/*
 * Runs two coroutines side by side, one over the ordered lessons and one polling the just-in-time
 * ones, and keeps them from overlapping through CurrentSequenceStep and CurrentJitStep: a loop
 * starts a lesson only while the other's step is null. Both pass a setup through RunStep, which
 * gets, runs and clears the step, and then through Complete, which records it with the player.
 * While a step runs, its substep changes feed four shared flags exposed through the interface.
 * StartTutorial has to come first, since it injects the services that the loops and handlers use.
 */
#include "tutorial/TutorialPlaybackController.h"

#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "core/analytics/FunnelEvent.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/motion/ScaleAnimators.h"
#include "core/routines/CoroutineUtils.h"
#include "core/screens/IScreensManager.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "hud/GenericHudManager.h"
#include "tutorial/Match3Tutorial.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialStepSetup.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/actions/BackKeyRouter.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

bool TutorialEnabled() { return PlayerProfileLocal::IsTutorialEnabled(); }

/// The HUD's buttons come and go with the screens and events: its bubbles are looked for again this often.
constexpr int FramesBetweenHudBubbleLooks = 30;

}  // namespace

void TutorialPlaybackController::Describe(TypeBuilder<TutorialPlaybackController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_match3CameraCanvas, _match3TutorialGameObjectProxy);
    type.Optional({"_match3CameraCanvas", "_match3TutorialGameObjectProxy"});
}

// Defined here, where the execution helper is a complete type: the header only forward-declares
// it, and the unique_ptr needs the full type to delete it.
TutorialPlaybackController::TutorialPlaybackController() = default;
TutorialPlaybackController::~TutorialPlaybackController() = default;

void TutorialPlaybackController::OnWake() {
    if (_match3TutorialGameObjectProxy) _match3TutorialGameObjectProxy->GetNode().SetActive(false);
}

void TutorialPlaybackController::OnDisable() {
    CurrentSequenceStep = nullptr;
    CurrentJitStep = nullptr;
    // The service is null if the playback was never started. After this, only another
    // StartTutorial listens to the screens again.
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
}

void TutorialPlaybackController::OnDestroy() {
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

// While a lesson runs, a bubble that a HUD button opened by itself, as the race's count of the wins it still needs,
// closes as it begins to open: it would stand under the lesson's veil, or beside the lesson's own words as if it were
// one of them.
void TutorialPlaybackController::Update() {
    if (!IsTutorialStepRunning() || !_context) {
        _hudBubbles.clear();
        // At zero, the first frame of the next lesson looks for bubbles at once: the count drops
        // to -1, passes the test below and starts again from 30.
        _framesToHudBubbles = 0;
        return;
    }
    if (--_framesToHudBubbles <= 0) {
        _framesToHudBubbles = FramesBetweenHudBubbleLooks;
        // The HUD is made after the lessons start.
        if (!_hud) _hud = _context->TryResolve<GenericHudManager>();
        _hudBubbles.clear();
        if (_hud) {
            for (ScaleUpAnimator* bubble : _hud->GetNode().GetAllInChildren<ScaleUpAnimator>(true))
                _hudBubbles.emplace_back(bubble);
        }
    }
    for (const Ref<ScaleUpAnimator>& bubble : _hudBubbles) {
        if (bubble && bubble->LastPlayedForth) bubble->PlayBack();
    }
}

void TutorialPlaybackController::StartTutorial(std::vector<Ref<BaseTutorialStepSetup>> jitSteps,
                                               std::vector<Ref<BaseTutorialStepSetup>> sequenceSteps,
                                               IContext& context) {
    _context = &context;
    _tutorialStepsExecutionHelper = std::make_unique<TutorialStepsPersistentExecutionHelper>(context);
    context.Inject(_screensManager, _modalsManager, _eventDispatcher, _locationManager, _playerManager);
    auto& backKey = System<BackKeyRouter>();
    // The old entry goes before the new one is added, here and for the listeners below, so that a
    // second start leaves no handler registered twice.
    backKey.Remove(this);
    backKey.Add(BackKeyStage::Lesson, this, [this] { return IsTutorialHoldingTheInput(); });

    _eventDispatcher->RemoveListener(this, &TutorialPlaybackController::OnLevelCameraInitialized);
    _eventDispatcher->AddListener(this, &TutorialPlaybackController::OnLevelCameraInitialized);
    _eventDispatcher->RemoveListener(this, &TutorialPlaybackController::OnLevelContextInitialized);
    _eventDispatcher->AddListener(this, &TutorialPlaybackController::OnLevelContextInitialized);
    _screensManager->OnScreenChanged.RemoveAll(this);
    _screensManager->OnScreenChanged.Add(
        this, [this](ScreenType screen, IScreensController*, ViewPresenter*) { OnScreenChanged(screen); });

    const bool enabled = TutorialEnabled();
    // Each top-up is armed only if its level, paris8 or paris14, is still at stage 0 as the
    // playback starts; a player already past it gets nothing later.
    _hammersAutoRestorationIsNeeded = enabled && _locationManager->GetLevelStage("paris8") == 0;
    _boostersAutoRestorationIsNeeded = enabled && _locationManager->GetLevelStage("paris14") == 0;

    // Each list must be in place before its loop starts: the loops read these members, and each
    // ends once it finds nothing left in its own.
    JitStepsSetup = std::move(jitSteps);
    _jitStepsRoutine = StartRoutine(JitLoop());
    SequenceStepsSetup = std::move(sequenceSteps);
    _sequenceStepsRoutine = StartRoutine(SequenceLoop());
}

void TutorialPlaybackController::StopTutorial() {
    // The loops stop before the steps are aborted, so that an aborted lesson can't return into its
    // loop and be recorded as completed.
    _sequenceStepsRoutine.Stop();
    _jitStepsRoutine.Stop();
    if (CurrentSequenceStep) CurrentSequenceStep->Abort();
    if (CurrentJitStep) CurrentJitStep->Abort();
    _stoppedTutorial = true;
}

bool TutorialPlaybackController::IsTutorialHoldingTheScreen() const {
    return ShowsAnyOf({"tutorialTap", "tutorialTarget"});
}

// A spotlight lets the tap on what it lights through, and the back key too; a bubble that waits for a tap takes both.
bool TutorialPlaybackController::IsTutorialHoldingTheInput() const { return ShowsAnyOf({"tutorialTap"}); }

bool TutorialPlaybackController::ShowsAnyOf(std::initializer_list<std::string_view> names) const {
    bool shows = false;
    for (const Ref<BaseStep>& step : {CurrentSequenceStep, CurrentJitStep}) {
        // A step switched off, itself or through a parent, counts as showing nothing, whatever
        // names its tree holds.
        if (!step || !step->GetNode().IsActiveInTree()) continue;
        step->GetNode().ForEachInTree([&](Node& node) { shows |= std::ranges::find(names, node.name) != names.end(); },
                                      false);
    }
    return shows;
}

void TutorialPlaybackController::ForceJITStepsRefresh() {
    // Refused while a just-in-time lesson runs, because restarting the routine would cut off the
    // very loop that is driving it. A null context means that StartTutorial hasn't run yet.
    if (_stoppedTutorial || !TutorialEnabled() || CurrentJitStep || !_context) return;
    _jitStepsRoutine.Stop();
    // With this set, JitLoop drops its frame's wait before each setup: ten lessons are looked at
    // in one go instead of over ten frames.
    _ignoreDelayOnRefresh = true;
    _jitStepsRoutine = StartRoutine(JitLoop());
}

void TutorialPlaybackController::OnRunningSubstepChanged() {
    // A flag holds while either step asks for it, and a null step asks for nothing. With both
    // steps null all four turn false, which is how RunStep lets go of a finished lesson's holds.
    const auto any = [this](bool BaseStep::* flag) {
        return (CurrentSequenceStep && (*CurrentSequenceStep).*flag) || (CurrentJitStep && (*CurrentJitStep).*flag);
    };
    _blockPopups.Set(any(&BaseStep::IsBlockingNonImmediatePopupsDisplay));
    _blockMapScroll.Set(any(&BaseStep::IsBlockingMapScroll));
    _forceShowHud.Set(any(&BaseStep::IsForceShowingHUD));
    _hiddenBySideOverlay.Set(any(&BaseStep::ShouldBeHiddenBySideOverlay));
}

void TutorialPlaybackController::Complete(BaseTutorialStepSetup& setup, bool releaseStep) {
    setup.IsCompleted = true;
    _playerManager->Player().CompleteTutorialStep(setup.Name);
    // Just-in-time lessons pass false, as JitLoop destroys their setup's whole node at the end of
    // its pass.
    if (releaseStep) setup.ReleaseStepGO();
    setup.OnExit();
}

RoutineOf<bool> TutorialPlaybackController::RunStep(Ref<BaseTutorialStepSetup> setup, bool isSequence) {
    FunnelEvent(Analytics::Funnel::Category::Nux, Analytics::Funnel::Family::Tutorial, setup->Name)
        .LogOnce(_playerManager->Player());
    if (isSequence) _modalsManager->PrioritizeNextModalWithTag(ModalsTags::Tutorial);
    const Ref<BaseStep> step = setup->GetStep();
    (isSequence ? CurrentSequenceStep : CurrentJitStep) = step;
    step->Init(*_context);
    step->SetupTutorialStepsExecutionHelper(_tutorialStepsExecutionHelper.get());
    step->Setup();
    if (!isSequence) {
        _modalsManager->PrioritizeNextModalWithTag(ModalsTags::Tutorial);
        _ignoreDelayOnRefresh = false;
    }
    // Removed first, so that a step that is run again after a restart is still subscribed only
    // once.
    step->OnSubstepChangedEvent.Remove(this, &TutorialPlaybackController::OnRunningSubstepChanged);
    step->OnSubstepChangedEvent.Add(this, &TutorialPlaybackController::OnRunningSubstepChanged);
    co_await CoroutineUtils::RunThrowingIterator(step->ExecuteStep(), [step](std::exception_ptr failure) {
        if (failure && step) step->Exception(failure);
    });
    // The Ref reads null if the step was destroyed while it ran; such a lesson doesn't ask for a
    // restart.
    const bool restart = step && step->NeedToRestart();
    if (step) step->OnSubstepChangedEvent.Remove(this, &TutorialPlaybackController::OnRunningSubstepChanged);
    (isSequence ? CurrentSequenceStep : CurrentJitStep) = nullptr;
    // A lesson destroyed in the middle of a substep never said that its holds ended.
    OnRunningSubstepChanged();
    co_return restart;
}

Routine TutorialPlaybackController::SequenceLoop() {
    for (size_t i = 0; i < SequenceStepsSetup.size(); ++i) {
        const Ref<BaseTutorialStepSetup> setup = SequenceStepsSetup[i];
        if (!setup) continue;
        // A lesson whose purpose is already met is recorded without being shown, and the sequence
        // moves on in the same frame.
        if (setup->IsExitCondition()) {
            Complete(*setup, true);
            continue;
        }
        co_await Until([] { return TutorialEnabled(); });
        for (bool restart = true; restart && setup;) {
            // The exit condition ends this wait too, even under a pop-up, so that a lesson no
            // longer needed can't hold up those after it. A destroyed setup ends it as well.
            co_await Until([setup] {
                return !setup || (setup->IsEnterCondition() && !setup->IsHeldByAPopup()) || setup->IsExitCondition();
            });
            // This wait can last for a whole just-in-time lesson, so what the first wait
            // established may no longer hold; everything is asked again below.
            co_await Until([this] { return !CurrentJitStep; });
            if (!setup) break;
            // Reached when the exit condition ended the first wait, or when the enter condition
            // lapsed during the second. Either way the lesson is completed without running.
            if (!setup->IsEnterCondition()) {
                Complete(*setup, true);
                break;
            }
            // A pop-up came while the other loop's lesson ran: the lesson waits on for it, unless it is no longer
            // needed.
            if (setup->IsHeldByAPopup()) {
                // The loop's flag is still true here, so this goes back to the first wait with the
                // same setup.
                if (!setup->IsExitCondition()) continue;
                Complete(*setup, true);
                break;
            }
            restart = co_await RunStep(setup, true);
            if (setup) Complete(*setup, true);
        }
    }
}

Routine TutorialPlaybackController::JitLoop() {
    // Finished setups are gathered here and erased after the pass, so that the indices stay valid
    // across the waits inside it.
    std::vector<Ref<BaseTutorialStepSetup>> toRemove;
    while (!JitStepsSetup.empty()) {
        co_await Until([] { return TutorialEnabled(); });
        for (size_t i = 0; i < JitStepsSetup.size(); ++i) {
            const Ref<BaseTutorialStepSetup> setup = JitStepsSetup[i];
            if (!_ignoreDelayOnRefresh) co_await NextFrame();
            // Asked after the frame's wait, in which a sequence lesson may have begun. A setup
            // passed over stays in the list for the next pass.
            if (!setup || CurrentJitStep || CurrentSequenceStep) continue;
            if (setup->IsExitCondition()) {
                Complete(*setup, false);
                toRemove.push_back(setup);
                continue;
            }
            // The tutorial may have been switched off since the pass began. Leaving the inner loop
            // still runs the clean-up below for the lessons already done.
            if (!TutorialEnabled()) break;
            if (setup->IsEnterCondition() && !setup->IsHeldByAPopup()) {
                co_await RunStep(setup, false);
                if (setup) Complete(*setup, false);
                toRemove.push_back(setup);
            }
        }
        // The skipped waits last for one pass; later ones again spend a frame on each setup.
        _ignoreDelayOnRefresh = false;
        for (const Ref<BaseTutorialStepSetup>& done : toRemove) {
            std::erase(JitStepsSetup, done);
            if (done) done->GetNode().Destroy();
        }
        toRemove.clear();
        // Setups destroyed from elsewhere read as null and are dropped too, else the list would
        // never empty and the loop never end.
        std::erase_if(JitStepsSetup, [](const Ref<BaseTutorialStepSetup>& setup) { return !setup; });
        co_await NextFrame();
    }
}

void TutorialPlaybackController::OnScreenChanged(ScreenType screen) {
    if (screen != ScreenType::MapScreen) return;
    // Boosters are topped up first, so that the lessons looked at next already find the new
    // amounts.
    TopUpBoosters();
    ForceJITStepsRefresh();
}

void TutorialPlaybackController::TopUpBoosters() {
    auto& inventory = _playerManager->PlayerInventory();
    const auto won = [this](std::string_view level) { return _locationManager->GetLevelStage(level) > 0; };
    const auto unplayed = [this](std::string_view level) { return _locationManager->GetLevelStage(level) == 0; };
    if (_hammersAutoRestorationIsNeeded && won("paris7") && unplayed("paris8")) {
        // Cleared even when the player has enough, so the top-up is weighed once per start and
        // boosters spent later aren't refilled.
        _hammersAutoRestorationIsNeeded = false;
        // Fills up to three and takes nothing away: with 1 shovel it adds 2, with 3 or more it
        // adds none.
        if (const int amount = inventory.GetBoosterAmount("shovel"); amount <= 2)
            inventory.AddBooster("shovel", 3 - amount);
    }
    if (_boostersAutoRestorationIsNeeded && won("paris13") && unplayed("paris14")) {
        _boostersAutoRestorationIsNeeded = false;
        for (const std::string_view booster : {"bomb", "linecrush", "lightningstrike"}) {
            if (const int amount = inventory.GetBoosterAmount(booster); amount < 1)
                inventory.AddBooster(booster, 1 - amount);
        }
    }
}

void TutorialPlaybackController::OnLevelCameraInitialized(const LevelCameraInitialized& event) {
    // The first camera is kept as long as it lives; a later level's is taken only once that Ref
    // reads null.
    if (!_levelCamera) _levelCamera = event.LevelCamera;
}

void TutorialPlaybackController::OnLevelContextInitialized(const LevelContextInitialized& event) {
    if (_tutorialStepsExecutionHelper) _tutorialStepsExecutionHelper->LevelContext = event.LevelContext;
}

}  // namespace QFN
