// A lesson's script: a list of substeps run one after another, each with its work, a condition that aborts it and the
// flags that the lesson publishes while it runs.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class GenericHudManager;
class ICoroutineExecutor;
class IConfig;
class IContext;
class IEventDispatcher;
class IModalsBuilder;
class IModalsManager;
class IPlayerManager;
class PromotionManager;
class IDailyEventManager;
class IScreensBuilder;
class ISocialManager;
class IScreensManager;
class LocationManager;
class Node;
class SimpleActionController;
using ILocationManager = LocationManager;

/// Gathers the level's and the screens' news into flags that the lessons' waits poll. One for the playback, made when
/// it starts; it never lets go of its subscriptions, as it lives as long as the app's run.
class TutorialStepsPersistentExecutionHelper : public Object {
public:
    explicit TutorialStepsPersistentExecutionHelper(IContext& context);

    ScreenType LastScreenType = ScreenType::None;
    bool BoardIsReady = false;
    bool HelpingHandsContentIsReady = false;
    bool HelpingHandsButtonsIsReady = false;
    bool LeveFXSequenceCompleted = false;
    /// The level screen's context, once a level has set one up.
    IContext* LevelContext = nullptr;

    void OnScreenChanged(ScreenType screen);
};

/// One stage of a lesson. Made by the lesson's Setup with the app's routine executor.
class Substep {
public:
    using Predicate = std::function<bool()>;
    using Action = std::function<void()>;
    using RoutineFactory = std::function<Routine()>;

    explicit Substep(ICoroutineExecutor& coroutineExecutor) : _coroutineExecutor(&coroutineExecutor) {}

    Substep& SetupAbortCondition(Predicate condition) {
        _abortCondition = std::move(condition);
        return *this;
    }
    Substep& SetupAbortAction(Action action) {
        _abortAction = std::move(action);
        return *this;
    }
    Substep& SetupExecutionCoroutine(RoutineFactory factory) {
        _executionCoroutine = std::move(factory);
        return *this;
    }

    /// What the lesson waits on: starts the work, then tests the abort condition once a frame until the work is done.
    Routine Execute(std::function<void(std::exception_ptr)> onException);
    void StartExecutionCoroutine();
    [[nodiscard]] bool IsAbort() const { return _abortCondition && _abortCondition(); }
    [[nodiscard]] bool IsAborted() const { return _aborted; }
    [[nodiscard]] bool IsExecutionFinished() const { return _substepExecuted; }
    void Abort() {
        if (_abortAction) _abortAction();
    }

    bool isBlockingNonImmediatePopups = false;
    bool isBlockingMapScroll = false;
    bool isForceShowingHUD = false;
    bool shouldBeHiddenBySideOverlay = false;

private:
    Routine ExecutionCoroutine(std::shared_ptr<bool> executed);

    Predicate _abortCondition;
    Action _abortAction;
    RoutineFactory _executionCoroutine;
    std::shared_ptr<bool> _executed = std::make_shared<bool>(false);
    bool _substepExecuted = false;
    RoutineHandle _coroutine;
    bool _aborted = false;
    ICoroutineExecutor* _coroutineExecutor;
    /// Holds the work routine's life; the executor's routines end with it.
    std::shared_ptr<Object> _host = std::make_shared<Object>();
};

/// The base of every lesson's script, on the root of the lesson's template. The playback makes it, calls Init, hands
/// it the execution helper, calls Setup and runs ExecuteStep to its end.
class BaseStep : public Component {
public:
    static void Describe(TypeBuilder<BaseStep>& type);

    virtual void Init(IContext& context);
    /// Hides the step's node. Lessons call it first and then build their substeps.
    virtual void Setup();
    Routine ExecuteStep();
    /// Undoes what the lesson changed when it failed.
    virtual void OnException() {}
    [[nodiscard]] virtual bool ShouldResumeQuestActions() const { return true; }

    void SetupTutorialStepsExecutionHelper(TutorialStepsPersistentExecutionHelper* helper) { _helper = helper; }
    [[nodiscard]] ScreenType LastScreenType() const;
    [[nodiscard]] bool IsLevelScreen() const { return HasAny(LastScreenType(), ScreenType::Levels); }
    [[nodiscard]] bool IsNotLevelScreen() const { return !IsLevelScreen(); }
    /// A touch began, or the mouse went down, in this frame.
    [[nodiscard]] static bool IsAnyInput();

    [[nodiscard]] bool NeedToRestart() const { return _needToRestart; }
    /// For the step's own buttons and tap areas.
    void Tap() { IsTapped = true; }
    void ResetTap() { IsTapped = false; }
    void GenericSubscriber() { _subscribtionInvoked = true; }
    void IntSubscriber() { _intSubscribtionInvoked = true; }
    [[nodiscard]] bool IsEnterCondition() const { return EnterCondition && EnterCondition(); }
    [[nodiscard]] bool IsExitCondition() const { return ExitCondition && ExitCondition(); }

    /// Aborts the running substep: its abort action runs, its routine goes on.
    void Abort();
    /// Logs, hides the step and lets the lesson undo its changes.
    void Exception(const std::exception_ptr& failure);

    // Ready-made waits for substeps and the lessons' own routines.
    Routine WaitForTheBoardReady();
    Routine WaitForHelpingHandsContentReady();
    Routine WaitForHelpingHandsButtonsIsReady();
    Routine WaitForTheLevelFXSequenceCompleted();
    Routine WaitForLevelScreen();
    Routine WaitForMapScreen();
    Routine WaitForNoModal();
    /// Shows each speech bubble in turn, each until the player taps, and hides it then.
    Routine TapThroughBubbles(std::vector<Ref<Node>> bubbles);
    Routine WaitForAnyModal();
    Routine WaitForBottomBarReady();
    Routine WaitForLevelStartPopupClosing();
    /// Until the given click handler of a masked overlay reports a click.
    Routine MaskClickWaiter(Signal<>& clickHandler);
    Routine DisableMenuButton();
    Routine EnableMenuButton();
    Routine InvokeMenuButton();
    Routine FollowTransform(Ref<Node> following, Ref<Node> target, float offsetX, float offsetY);
    /// Plays a press of the button, without its click.
    Routine ButtonClick(Ref<Node> buttonGameObject);
    void InvokeButtonClick(Node& buttonGameObject);
    /// A substep that only runs this routine factory.
    Substep& AddSubstep(std::function<Routine()> work = nullptr);
    /// Holds back, or lets go of, the pop-ups that wait their turn, from within the running substep: for one whose
    /// hold must begin or end with what the player does.
    void HoldPopups(bool held);

    std::function<bool()> EnterCondition, ExitCondition;
    std::vector<Substep> SubstepsList;
    IContext* Context = nullptr;
    Service<IPlayerManager> PlayerManager;
    Service<IScreensManager> ScreensManager;
    Service<GenericHudManager> HudManager;
    Service<IScreensBuilder> ScreensBuilder;
    Service<ILocationManager> LocationManager;
    Service<IEventDispatcher> EventDispatcher;
    Service<IModalsManager> ModalsManager;
    Service<IModalsBuilder> ModalsBuilder;
    Service<ICoroutineExecutor> CoroutineExecutor;
    Service<::QFN::SimpleActionController> SimpleActionController;
    Service<ISocialManager> SocialManager;
    Service<::QFN::PromotionManager> PromotionManager;
    Service<IDailyEventManager> DailyEventManagerRef;
    Service<IConfig> Config;

    bool IsTapped = false;
    bool IsBlockingNonImmediatePopupsDisplay = false;
    bool IsBlockingMapScroll = false;
    bool ShouldBeHiddenBySideOverlay = false;
    bool IsForceShowingHUD = false;
    /// Raised when a substep starts, when it holds or lets go of the pop-ups, when the step ends and by Abort.
    Signal<> OnSubstepChangedEvent;

protected:
    /// Waits for a level screen and its controller, and then does this to its menu button.
    Routine WithMenuButton(std::function<void(class LevelControllerBase&)> action);
    /// The controller of the level on screen, of whichever kind, once its level is set up; null before.
    [[nodiscard]] static class LevelController* ShownLevelController();
    Routine WaitFor(std::function<bool()> condition);

    Ref<Node> _screenLocker;
    bool _needToRestart = false;
    bool _subscribtionInvoked = false;
    bool _intSubscribtionInvoked = false;
    TutorialStepsPersistentExecutionHelper* _helper = nullptr;
    Substep* _currentSubStep = nullptr;
};

}  // namespace QFN
