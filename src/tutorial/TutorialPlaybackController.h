#pragma once

#include <memory>
#include <vector>

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "engine/scene/Component.h"
#include "ui/framework/ITutorialPlaybackController.h"

namespace QFN {

class BaseStep;
class BaseTutorialStepSetup;
class Canvas;
class Camera;
class GenericHudManager;
class ScaleUpAnimator;
class IContext;
class IEventDispatcher;
class IModalsManager;
class IPlayerManager;
class IScreensManager;
class LocationManager;
class Match3TutorialGameObjectProxy;
class TutorialStepsPersistentExecutionHelper;
struct LevelCameraInitialized;
struct LevelContextInitialized;

/// Plays the lessons: the sequence, strictly one after another, and the just-in-time ones whenever nothing else of the
/// tutorial runs. A component of the tutorial's template, which lives for the app's run.
class TutorialPlaybackController : public Component, public ITutorialPlaybackController {
public:
    static void Describe(TypeBuilder<TutorialPlaybackController>& type);
    TutorialPlaybackController();
    ~TutorialPlaybackController() override;

    void StartTutorial(std::vector<Ref<BaseTutorialStepSetup>> jitSteps,
                       std::vector<Ref<BaseTutorialStepSetup>> sequenceSteps, IContext& context);
    /// Ends the playback for the rest of the run.
    void StopTutorial();
    /// Looks at every just-in-time lesson again within one frame.
    void ForceJITStepsRefresh();
    void OnRunningSubstepChanged();

    [[nodiscard]] bool IsTutorialStepRunning() const override { return CurrentSequenceStep || CurrentJitStep; }
    [[nodiscard]] bool IsTutorialHoldingTheScreen() const override;
    /// A running lesson shows a bubble that waits for a tap: the back key stops there.
    [[nodiscard]] bool IsTutorialHoldingTheInput() const;
    ReactiveFlag& IsTutorialShouldBlockNonImmediatePopupsDisplay() override { return _blockPopups; }
    ReactiveFlag& IsTutorialShouldBlockMapScroll() override { return _blockMapScroll; }
    ReactiveFlag& IsTutorialShouldForceShowHUD() override { return _forceShowHud; }
    ReactiveFlag& ShouldBeHiddenBySideOverlay() override { return _hiddenBySideOverlay; }

    [[nodiscard]] Match3TutorialGameObjectProxy* Match3Overlay() const { return _match3TutorialGameObjectProxy.Get(); }

    std::vector<Ref<BaseTutorialStepSetup>> SequenceStepsSetup, JitStepsSetup;
    Ref<BaseStep> CurrentSequenceStep, CurrentJitStep;

private:
    [[nodiscard]] bool ShowsAnyOf(std::initializer_list<std::string_view> names) const;
    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    Routine SequenceLoop();
    Routine JitLoop();
    /// Whether the step asked to run again.
    RoutineOf<bool> RunStep(Ref<BaseTutorialStepSetup> setup, bool isSequence);
    void Complete(BaseTutorialStepSetup& setup, bool releaseStep);
    void OnScreenChanged(ScreenType screen);
    void OnLevelCameraInitialized(const LevelCameraInitialized& event);
    void OnLevelContextInitialized(const LevelContextInitialized& event);
    void TopUpBoosters();

    ReactiveFlag _blockPopups, _blockMapScroll, _forceShowHud, _hiddenBySideOverlay;
    Ref<Canvas> _match3CameraCanvas;
    /// The level's camera, while the level's board is seen through one.
    Ref<Camera> _levelCamera;
    Ref<Match3TutorialGameObjectProxy> _match3TutorialGameObjectProxy;
    std::unique_ptr<TutorialStepsPersistentExecutionHelper> _tutorialStepsExecutionHelper;
    IContext* _context = nullptr;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IScreensManager> _screensManager;
    Service<IModalsManager> _modalsManager;
    Service<LocationManager> _locationManager;
    Service<IPlayerManager> _playerManager;
    Service<GenericHudManager> _hud;
    /// The HUD's own bubbles, which close while a lesson runs, and the frames till they are looked for again.
    std::vector<Ref<ScaleUpAnimator>> _hudBubbles;
    int _framesToHudBubbles = 0;
    RoutineHandle _sequenceStepsRoutine, _jitStepsRoutine;
    bool _hammersAutoRestorationIsNeeded = false;
    bool _boostersAutoRestorationIsNeeded = false;
    bool _ignoreDelayOnRefresh = false;
    bool _stoppedTutorial = false;
};

}  // namespace QFN
