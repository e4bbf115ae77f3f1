// The steps of one change of screen.
#include "assets/images/PersistantCacheController.h"
#include "assets/resources/IResourceCache.h"
#include "assets/resources/PreloadPrefabCommand.h"
#include "base/TypeName.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/FunnelTracker.h"
#include "core/commands/CommandQueues.h"
#include "core/commands/CompositeCommands.h"
#include "core/device/InAppMessaging.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/diagnostics/ErrorMonitor.h"
#include "core/diagnostics/FPSTracker.h"
#include "core/diagnostics/MemoryTracker.h"
#include "core/screens/ISpecializedResourceManager.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/framework/views/ViewsResources.h"
#include "ui/widgets/behaviours/AnimatorShowable.h"

namespace QFN {
namespace {

// The first try and one retry, after which CreateScreen asks for a restart of the game.
constexpr int MaxAttempts = 2;

std::string_view Flag(bool value) { return value ? "True" : "False"; }
void Trace(std::string_view step) { FunnelTracker::UpdateFunnel(Funnel::LoadingScreens, step); }
void Trace(std::string_view step, bool value) { Trace(fmt::format("{} {}", step, Flag(value))); }

/// False if the step threw, which is logged: the change must reach its end whatever a screen does.
RoutineOf<bool> Attempt(Routine step) {
    try {
        co_await step;
        co_return true;
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::CoreViews, "A change of screen failed: {}", error.what());
        co_return false;
    }
}

}  // namespace

// Covers the old screen, creates the new one, loads its resources and prepares its view, then
// either swaps the two or rolls back. change.succeeded carries the outcome from step to step, and
// the loading steps are skipped once it is false. ShowScreen sets _showingInProgress before this
// starts and FinalizeTransition clears it, so a second change cannot begin in between.
Routine ScreensManager::ShowScreenRoutine(Change change) {
    const ScreenType target = _nextScreen;
    Trace("ShowScreenRoutine");
    _transitionProgress = 0;
    co_await EndOfFrame();

    // ShownScreenType is asked because ShowScreen has already set _currentScreenType to the
    // target.
    FPSTracker::EndRecordFPS(ToString(ShownScreenType()));
    if (auto* leaving = GetCurrentController()) Guard("Leaving a screen", [&] { leaving->TransitionStarted(); });
    OnScreenChangingStarted.EmitGuarded("OnScreenChangingStarted", target, GetCurrentController());
    // Kept for the rollback below: if the old screen stays, the one before it has to become the
    // previous screen again.
    const ScreenType previousBeforeChange = std::exchange(_previousScreenType, ShownScreenType());
    const double start = Time::Real();
    _errorMonitor->StartShowScreen(target, _previousScreenType);
    CrashLoggerService::Log("Begin transition to screen {}", target);
    // Stays in force until FinalizeTransition arrives at the map or the main screen.
    if (HasAny(target, ScreenType::Levels)) InAppMessaging::SetMessagesSuppressed(true);

    co_await Attempt(StartTransition(change));
    // False means that a restart of the game is queued, so the closing steps are left out.
    if (!co_await CreateScreen(change)) co_return;
    // Attempt only tells whether the step threw. A step that fails without throwing clears
    // change.succeeded itself, so both ways lead to the same rollback.
    if (change.succeeded && !co_await Attempt(HandleResources(change))) change.succeeded = false;
    // Counts attempts to visit as well: a change whose resources failed to load is included.
    ++_visitsCount[target];
    if (change.succeeded && !co_await Attempt(PrepareView(change))) change.succeeded = false;

    if (change.succeeded) {
        co_await OnTransitionSuccess(change);
    } else {
        // For a failed change from A to B, with P shown before A, the current type goes from B
        // back to A and the previous one from A back to P. The pair of A was never replaced, so
        // ShownScreenType still gives A.
        _currentScreenType = ShownScreenType();
        _previousScreenType = previousBeforeChange;
        // Only a pair whose view failed to load is disposed of. One that failed for another reason
        // is kept, and so is the pair still on show, which can be the same one when a screen
        // follows itself.
        if (change.pair && change.pair != _currentControllerView && change.pair->LoadFailed) Dispose(change.pair);
        // After a success OnTransitionSuccess has already done this; here the cover would
        // otherwise stay up.
        co_await Attempt(_transitionManager->EndTransition());
    }
    co_await PostFinish();
    FinalizeTransition(change, Time::Real() - start);
    _errorMonitor->EndShowScreen();
    FunnelTracker::EndFunnel(Funnel::LoadingScreens);
    // Comes last because ScreensBuilder answers it by showing the fallback screen. ShowScreen
    // would refuse that while _showingInProgress is set, and the new change starts a funnel of its
    // own, so this one must have ended.
    if (!change.succeeded) OnFailedScreenTransition.EmitGuarded("OnFailedScreenTransition", target);
}

// Hides the old screen behind the transition manager's cover if that is ready for the target, and
// behind Curtain if not. Either way it waits until the cover is up, so the later steps run behind
// it. Only the first way fills change.fadeOut; with Curtain it keeps its initial value.
Routine ScreensManager::StartTransition(Change& change) {
    const bool isReady = _transitionManager->IsReady(ToString(_nextScreen));
    Trace("ShowScreenRoutineStartTransition", isReady);
    if (isReady) {
        change.fadeOut = _transitionManager->BeginTransition(_nextScreen, _previousScreenType);
        co_await Until([&] { return _transitionManager->IsShown(); });
    } else {
        Curtain->Show(false);
        co_await Until([&] { return Curtain->IsVisible(); });
    }
}

// Runs the transition command and the creation as one sequence and looks at the controller that
// comes out. Without a controller it tries again, up to MaxAttempts; with a controller but a
// failed sequence it gives up at once. Giving up queues a restart and returns false. True does not
// mean success: change.succeeded tells whether the pair was found and OnScreenCreated went
// through.
RoutineOf<bool> ScreensManager::CreateScreen(Change& change) {
    Trace("ShowScreenRoutineCreateScreen");
    if (!change.createScreen) BDebug::LogWarning(LogCat::CoreViews, "No controller is registered for {}", _nextScreen);
    const double start = Time::Real();
    for (int attempts = 1; attempts <= MaxAttempts; ++attempts) {
        const auto create = change.createScreen ? std::make_shared<CreateScreenCommand>(change.createScreen) : nullptr;
        const auto sequence = CreateTransitionCommand(change, create);
        co_await ExecuteCommands(sequence);
        const bool succeeded = sequence->CurrentStatus == CommandStatus::Success;
        Trace("Transition succeeded:", succeeded);
        CrashLoggerService::Log("Transition success='{}' command_status='{}', message='{}'", Flag(succeeded),
                                sequence->CurrentStatus, sequence->StatusMessage);
        // True although nothing was created: there is nothing to retry, and the closing steps of
        // ShowScreenRoutine still have to run.
        if (!create) co_return true;

        // The cast gives null for a missing controller and for one that is not a screen's, and
        // both lead to the next attempt.
        auto* controller = dynamic_cast<IScreensController*>(create->GetController().get());
        if (!controller) {
            CrashLoggerService::Log(
                "Failed to load screen via transition command while attempting command restart number {}", attempts);
            continue;
        }
        if (!succeeded) break;
        if (attempts > 1) {
            CrashLoggerService::Log(
                "Successfully loaded screen {} after {} unsuccessfull atempts which took amount of seconds:{}.",
                _nextScreen, attempts, Time::Real() - start);
        }
        change.pair = FindPair(*controller);
        change.succeeded = change.pair && Guard("Creating a screen", [&] { controller->OnScreenCreated(); });
        co_return true;
    }
    CrashLoggerService::Log("Couldn't load screen and game restart was triggered. Transition time elapsed = {}",
                            Time::Real() - start);
    _screenCommandManager->PushCmd(std::make_shared<RestartGameCommand>());
    co_return false;
}

// Puts the transition command before the creation, so the screen is made from the state the
// command leaves behind. If the target has a known prefab and is not cached yet, preloading it
// joins the transition command in one batch, ahead of the creation that needs it. Without a
// transition command there is no preload, as the creation would follow directly.
std::shared_ptr<CommandsSequence> ScreensManager::CreateTransitionCommand(const Change& change, CommandPtr create) {
    auto sequence = std::make_shared<CommandsSequence>();
    const auto prefabName = _viewResources->GetPrefabName(_nextScreen);
    if (change.transitionCommand && create && prefabName && !IsScreenCached(_nextScreen)) {
        auto& batch = sequence->Add<CommandsBatch>();
        batch.Add<PreloadPrefabCommand>(*prefabName);
        batch.AddCommand(change.transitionCommand);
    } else if (change.transitionCommand) {
        sequence->AddCommand(change.transitionCommand);
    }
    if (create) sequence->AddCommand(std::move(create));
    return sequence;
}

Routine ScreensManager::ExecuteCommands(std::shared_ptr<CommandsSequence> sequence) {
    // At least 1, since a change with neither a transition command nor a creator has an empty
    // sequence and would divide by zero. With 4 leaf commands, of which 3 are done, the fraction
    // is 0.75.
    const float total = std::max(sequence->LeafCommandsCount(), 1);
    // Shared with the handler, which may outlive this routine if the sequence is still held
    // elsewhere when the routine is stopped.
    const auto done = std::make_shared<int>(0);
    sequence->LeafCommandDoneEvent.Add(this, [done] { ++*done; });
    // The queue drops a command that throws, unfinished; this handle tells when it has let go.
    CommandPtr queued(sequence.get(), [sequence](CommandBase*) {});
    // Once moved, the handle belongs to the queue alone, so this expires when the queue lets go,
    // even though sequence keeps the command itself alive for the caller to read its status.
    const std::weak_ptr<CommandBase> inQueue = queued;
    _screenCommandManager->PushCmd(std::move(queued));
    while (!sequence->IsFinished() && !inQueue.expired()) {
        UpdateTransitionProgress(ShowScreenRoutineSteps::ExecuteCommands, std::min(*done / total, 1.0f));
        co_await NextFrame();
    }
    UpdateTransitionProgress(ShowScreenRoutineSteps::ExecuteCommands);
}

// Lets the resource managers load for the target one after the other, waiting for each. A required
// manager that fails clears change.succeeded, but the loop goes on, so the others still reload and
// have their failures reset. The failure of an optional one is reset and otherwise ignored.
Routine ScreensManager::HandleResources(Change& change) {
    Trace("ShowScreenRoutineHandleResources");
    if (_persistantCacheController && !HasAny(_nextScreen, ScreenType::LoadingScreen | ScreenType::LandingScreen))
        _persistantCacheController->HandleCache();

    // A copy, because other code runs during each NextFrame and may change the list in the middle
    // of the loop.
    const std::vector managers = _resourceManagers;
    float progress = 0;
    for (const Ref<ISpecializedResourceManager>& manager : managers) {
        if (!manager) continue;
        manager->TryReload(ToString(_nextScreen), _nextScreen);
        while (manager->IsLoading() && !manager->HasFailed()) {
            // With 4 managers, the first done and the second half loaded, this is (1 + 0.5) / 4 =
            // 0.375 of the step.
            UpdateTransitionProgress(ShowScreenRoutineSteps::ReloadResources,
                                     (progress + manager->Progress()) / managers.size());
            co_await NextFrame();
        }
        progress += 1;
        if (!manager->HasFailed()) continue;
        // Reset for optional managers too, so that an old failure is not met again in the next
        // change.
        manager->ResetFailure();
        if (!manager->IsRequired()) continue;
        change.succeeded = false;
        const ISpecializedResourceManager& failed = *manager;
        Log::Error("ShowScreenRoutine: {} failure handled, canceling transition", TypeName(typeid(failed)));
    }
    UpdateTransitionProgress(ShowScreenRoutineSteps::ReloadResources);
    Trace("ShowScreenRoutineHandleResources", change.succeeded);
}

// Waits for the view, then the controller, then the resources the view asks for. A view that fails
// to load ends this early with change.succeeded false and no exception. The pair must not be null,
// which holds because CreateScreen sets succeeded only together with a pair.
Routine ScreensManager::PrepareView(Change& change) {
    const ControllerView& pair = *change.pair;
    Trace("WaitScreenControllerView");
    // LoadFailed ends the wait too, as a view that failed would never become ready.
    co_await Until([&] { return pair.IsReady() || pair.LoadFailed; });
    change.succeeded = !pair.LoadFailed;
    if (!change.succeeded) co_return;
    UpdateTransitionProgress(ShowScreenRoutineSteps::ControllerViewReady);
    Trace("WaitScreenControllerView View Ready");
    co_await Until([&] { return pair.Controller->IsReady(); });
    // Runs the work put off with DoWhenReady, such as the setup from ScreensBuilder::CreateView,
    // before the screen is shown.
    pair.Controller->TriggerDoWhenReady();
    UpdateTransitionProgress(ShowScreenRoutineSteps::ControllerReady);

    Trace("CacheViewResources");
    // Loading already under way is waited out before the view adds its own resources and the
    // reload starts.
    co_await While([&] { return ResourceCache->IsLoading(); });
    pair.View->CacheResources(*ResourceCache);
    for (ResourceCache->ReloadAll(); ResourceCache->IsLoading(); co_await NextFrame())
        UpdateTransitionProgress(ShowScreenRoutineSteps::CacheViewResources, ResourceCache->Progress());
    UpdateTransitionProgress(ShowScreenRoutineSteps::CacheViewResources);
}

// Makes the new pair current and shows it while the cover is still up, then lifts the cover and
// lets the old screen go. Until then _leavingControllerView keeps the old pair, which also
// protects it from OnLowMemoryHandler.
Routine ScreensManager::OnTransitionSuccess(Change& change) {
    Trace("ShowScreenRoutineOnTransitionSuccess");
    const ControllerViewPtr pair = change.pair;
    _leavingControllerView = std::exchange(_currentControllerView, pair);
    // A screen that lends its view to the next, or follows itself, has to be hidden first.
    if (_leavingControllerView && _leavingControllerView->View.Get() == pair->View.Get())
        Guard("Hiding a screen", [&] { std::exchange(_leavingControllerView, nullptr)->Controller->Hide(); });
    // ShownScreenType reads this, so from here on the new screen counts as the shown one.
    pair->ViewType = ToUnderlying(_nextScreen);

    Trace("ShowScreenView");
    const bool isShown = Guard("Showing a screen", [&] { pair->Controller->Show(); });
    UpdateTransitionProgress(ShowScreenRoutineSteps::ShowScreenView);
    Trace("WaitScreenControllerViewReady");
    // Not waited for if Show threw, since the view might then never get ready and the change would
    // never end.
    if (isShown) co_await Until([&] { return pair->IsViewReady(); });
    UpdateTransitionProgress(ShowScreenRoutineSteps::ViewReady);
    co_await NextFrame();
    OnScreenTransitionComplete.EmitGuarded("OnScreenTransitionComplete", _nextScreen);

    // Gives the progress bar time to reach its end before the cover goes.
    if (_transitionManager->CanShowProgressBar() || _previousScreenType == ScreenType::LoadingScreen)
        co_await Seconds(_transitionManager->ProgressFillDuration());
    co_await Attempt(_transitionManager->EndTransition());
    if (_leavingControllerView) {
        if (change.fadeOut.FadeOutTime > 0) co_await FadeOutCurrentScreen(change.fadeOut, _leavingControllerView->View);
        // The member is emptied before the screen is hidden, so nothing finds a pair there that is
        // being disposed of. When the memory tracker asks for it, even a screen that may be cached
        // is disposed of.
        HideAndDispose(std::exchange(_leavingControllerView, nullptr), MemoryTracker::IsShouldDisposeUnusedAssets());
    }
    ScreenCreated.EmitGuarded("ScreenCreated", _currentScreenType, GetCurrentController());
}

Routine ScreensManager::FadeOutCurrentScreen(ScreenFadeOutParams fadeOut, Ref<ViewPresenter> view) {
    Trace("FadeOutCurrentScreen");
    co_await Seconds(fadeOut.PreFadePauseTime);
    // The view is tested each frame, as it can be destroyed during the fade. With a FadeOutTime of
    // 0.5 s, 0.2 s gives 1 - 0.4 = 0.6; the last frame goes past the end and is held at 0. A
    // FadeOutTime of 0 must not get here, which the caller checks.
    for (float timer = 0; view && timer <= fadeOut.FadeOutTime; co_await NextFrame()) {
        timer += Time::Delta();
        view->SetTransparency(std::max(0.0f, 1 - timer / fadeOut.FadeOutTime));
    }
}

Routine ScreensManager::PostFinish() {
    Trace("ShowScreenRoutinePostFinish", !Curtain->IsVisible());
    // Hidden whichever cover was used, so no later step has to know which one it was.
    Curtain->Hide(false);
    if (_previousScreenType != ScreenType::LoadingScreen) co_await While([&] { return _transitionManager->IsShown(); });
}

void ScreensManager::FinalizeTransition(const Change& change, double loadingTime) {
    IScreensController* controller = GetCurrentController();
    Trace("FinalizeTransition", change.succeeded);
    CrashLoggerService::Log("Finishing transition to screen {}, success={}{}", _nextScreen, Flag(change.succeeded),
                            controller ? "" : ", Controller is null!");
    if (change.succeeded)
        Guard("Reporting the screen", [&] { Analytics::SetScreen(ToString(_nextScreen), loadingTime); });
    // After a failure this is the screen that stays, which lets go of what it locked for leaving.
    if (controller) Guard("Arriving at a screen", [&] { controller->TransitionCompleted(); });
    OnScreenChanged.EmitGuarded("OnScreenChanged", _currentScreenType, controller,
                                controller ? controller->GetView() : nullptr);
    FPSTracker::BeginRecordFPS(ToString(_currentScreenType));
    // Cleared only after OnScreenChanged, so a handler of that event that calls ShowScreen is
    // refused.
    _showingInProgress = false;
    // This looks at the screen arrived at, so falling back to the map after a failed change to a
    // level lifts the suppression too.
    if (_currentScreenType == ScreenType::MapScreen || _currentScreenType == ScreenType::MainScreen)
        InAppMessaging::SetMessagesSuppressed(false);
}

// Gives each step an equal share of the bar, in the order of the enum, so a step reported out of
// that order would make the value jump back. If COUNT were 8, step 2 half done would give 2.5 / 8
// = 0.3125.
void ScreensManager::UpdateTransitionProgress(ShowScreenRoutineSteps step, float fraction) {
    _transitionProgress = (ToUnderlying(step) + fraction) / ToUnderlying(ShowScreenRoutineSteps::COUNT);
    _transitionManager->SetProgressValue(_transitionProgress);
}

}  // namespace QFN
