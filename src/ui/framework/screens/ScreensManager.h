#pragma once

#include "core/commands/SmallCommands.h"
#include "core/screens/IScreensManager.h"
#include "core/screens/ISpecializedResourceManager.h"
#include "ui/framework/screens/TransitionManager.h"
#include "ui/framework/views/BaseViewsManager.h"

namespace QFN {

class ErrorMonitor;
class IScreensBuilder;
class PersistantCacheController;
class ScreenCommandManager;
class UpdatedConfigs;

/// Changes the screen, one change at a time, and keeps or disposes of the screens that were left. A component of the
/// main scene. The steps of a change are in ScreenChange.cpp.
class ScreensManager : public BaseViewsManager, public IScreensManager {
public:
    /// What makes the controller of a screen; nothing for one that is not registered.
    using CreatorLookup = std::function<CreateScreenCommand::Operation(ScreenType)>;

    static void Describe(TypeBuilder<ScreensManager>& type);

    void InitializeByContext(IContext& context) override;
    void SetConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    /// They reload at every change, in the order of adding.
    void AddResourceManager(ISpecializedResourceManager* manager) { _resourceManagers.emplace_back(manager); }
    void SetupPersistantCacheController(Service<PersistantCacheController> cache) {
        _persistantCacheController = cache;
    }

    /// For the screens builder. False if no change began.
    bool ShowScreen(ScreenType screenType, CommandPtr transitionCommands, const CreatorLookup& creatorOf);
    static void HideScreen(IController& controller);
    [[nodiscard]] bool IsScreenCached(ScreenType screenType) const;
    /// Disposes of every screen but those on display or on their way, and their groups.
    void OnLowMemoryHandler();
    /// Disposes of every screen.
    void Restart();

    [[nodiscard]] IScreensController* GetCurrentController() const override;
    [[nodiscard]] ScreenType GetCurrentScreenType() const override { return _currentScreenType; }
    [[nodiscard]] ScreenType GetPreviousScreenType() const override { return _previousScreenType; }
    [[nodiscard]] ScreenType GetTransitionTargetScreenType() const override { return _nextScreen; }
    [[nodiscard]] int GetVisitsCountPerSession(ScreenType screenType) const override {
        return _visitsCount.GetOr(screenType);
    }
    [[nodiscard]] bool IsTransitionInProgress() const override { return _showingInProgress; }
    [[nodiscard]] float TransitionProgress() const override { return _transitionProgress; }
    void RequestRestart() override { _restartRequested = true; }

private:
    /// Each fills an equal share of the bar.
    enum class ShowScreenRoutineSteps {
        ExecuteCommands,
        ReloadResources,
        ControllerViewReady,
        ControllerReady,
        CacheViewResources,
        ShowScreenView,
        ViewReady,
        COUNT
    };
    struct Change {
        CommandPtr transitionCommand;
        CreateScreenCommand::Operation createScreen;
        ControllerViewPtr pair;
        ScreenFadeOutParams fadeOut;
        bool succeeded = false;
    };

    void OnDestroy() override;
    void DisposeStale(const ControllerViewPtr& pair) override { Dispose(pair); }
    [[nodiscard]] ScreenType ShownScreenType() const;
    [[nodiscard]] ScreenType ReachableScreen(ScreenType screenType);
    void HideAndDispose(const ControllerViewPtr& pair, bool force);
    void Dispose(const ControllerViewPtr& pair);

    // ScreenChange.cpp
    Routine ShowScreenRoutine(Change change);
    Routine StartTransition(Change& change);
    /// False if the game must restart.
    RoutineOf<bool> CreateScreen(Change& change);
    [[nodiscard]] std::shared_ptr<class CommandsSequence> CreateTransitionCommand(const Change& change,
                                                                                  CommandPtr create);
    Routine ExecuteCommands(std::shared_ptr<CommandsSequence> sequence);
    Routine HandleResources(Change& change);
    Routine PrepareView(Change& change);
    Routine OnTransitionSuccess(Change& change);
    Routine FadeOutCurrentScreen(ScreenFadeOutParams fadeOut, Ref<ViewPresenter> view);
    Routine PostFinish();
    void FinalizeTransition(const Change& change, double loadingTime);
    void UpdateTransitionProgress(ShowScreenRoutineSteps step, float fraction = 1);

    Ref<TransitionManager> _transitionManager;
    /// Covers a change whose transition has not loaded yet.
    Ref<AnimatorShowable> Curtain;
    Service<ScreenCommandManager> _screenCommandManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IRestartable> _restarter;
    Service<ErrorMonitor> _errorMonitor;
    Service<IConfig> _config;
    Service<PersistantCacheController> _persistantCacheController;
    std::vector<Ref<ISpecializedResourceManager>> _resourceManagers;
    std::vector<std::string> _enableCachingForScreens{"MainScreen",    "MapScreen",          "LevelScreen",
                                                      "HelpingHands",  "SideMapLevelScreen", "POIScreen",
                                                      "SideMapScreen", "MayorScreen",        "MayorLevelScreen"};

    ControllerViewPtr _currentControllerView;
    /// The pair being left, until it is hidden.
    ControllerViewPtr _leavingControllerView;
    ScreenType _currentScreenType = ScreenType::None;
    ScreenType _previousScreenType = ScreenType::None;
    ScreenType _nextScreen = ScreenType::None;
    OrderedMap<ScreenType, int> _visitsCount;
    float _transitionProgress = 0;
    bool _showingInProgress = false;
    bool _restartRequested = false;
};

}  // namespace QFN
