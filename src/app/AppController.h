#pragma once

#include <optional>

#include "app/ManagerStore.h"
#include "core/commands/SmallCommands.h"
#include "core/context/AppInterfaces.h"
#include "core/context/ScopedContext.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/scene/Template.h"

namespace QFN {

class AnalyticsPropertiesMonitor;

class OrientationTracker;
class Player;
class LoadingViewPresenter;
class ModalsManager;
class PopupManager;
class ProgressCommandsManager;
class ScreensManager;
class TransitionManager;

/// The root of the running game: it owns the two contexts, runs the start-up, drives the services that need every
/// frame, and answers the application's events. A component of the template "Main", which Game loads anew at each
/// restart. Its start-up is in startup/, and the two halves of the login are in login/.
class AppController : public Component,
                      public CoroutineExecutor,
                      public IRestartable,
                      public IPlayerLoginDataReciever,
                      public IUrlOpener,
                      public ISceneContainer,
                      public IAssetsManagerReceiver,
                      public IUpdateDispatcher,
                      public AppWideState {
public:
    /// Queued server commands go out once more frames than this have passed.
    static constexpr int RpcFramesInterval = 15;
    static constexpr float ShortestResumeLimit = 300;
    /// The resume limit, in seconds, for a restart time of the system config in minutes: never below the shortest,
    /// and `kept` when the config gives no time above nought.
    [[nodiscard]] static double ResumeLimit(double kept, float restartMinutes) {
        return restartMinutes > 0 ? std::max(ShortestResumeLimit, restartMinutes * 60) : kept;
    }

    static void Describe(TypeBuilder<AppController>& type);

    /// Starts the game. Until then it does nothing, so that the gallery can show its template.
    void Launch();
    /// Takes effect at the end of the frame.
    void Restart() override;
    [[nodiscard]] bool IsRestarting() const { return _restarting; }
    /// These two take down the services and the scene, this object included. Only between frames.
    void FinishRestart();
    void Quit();

    [[nodiscard]] IncrementalContext& GlobalContext() { return _globalContext; }
    /// The app context once the player has logged in, and the global one until then.
    [[nodiscard]] IContext& Context() { return _appContext ? static_cast<IContext&>(*_appContext) : _globalContext; }
    /// The game's managers exist from the loading of the configs, a while before the app context lists them.
    [[nodiscard]] const ManagerStore& Managers() const { return _managers; }

    /// Adds the main scene's managers of screens, pop-ups and transitions to the global context's waiting batch.
    void AddViewManagers();
    /// Null once the loading screen has been left.
    [[nodiscard]] LoadingViewPresenter* LoadingView() const { return _loadingScreenViewPresenter; }

    void OpenUrl(std::string_view url) override;
    [[nodiscard]] Node& SceneObject() const override { return GetNode(); }
    void SetAssetManager(Service<IAssetsManager> assetsManager) override { _assetsManager = assetsManager; }

    void OnConfigLoaded();
    void OnLoginCompleted() override;
    void ScenePreInstantiate() override;
    void OnProfileLoaded() override;

    void OnLowMemoryHandler();
    void NotificationEnablingRequestedhandler() { TryRefreshNotifToken(); }

    /// A pause of this many seconds or more ends the session.
    double MaxSleptTime = ShortestResumeLimit;

private:
    void Update() override;
    void FixedUpdate() override { OnFixedUpdate.EmitGuarded("A fixed step"); }
    void LateUpdate() override;
    void SendQueuedCommands();
    void Unload(const std::function<void()>& afterRelease);
    void ResetServices();
    void OnSceneUnloaded();

    // AppFocus.cpp
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);
    void GoToBackground();
    void ReturnFromBackground();
    void ResumeSession();
    void StartNewSession();
    void ScheduleNotifications();
    void RemovePendingNotifications();
    void TryRefreshNotifToken();
    void UpdatePlayerAnalyticsProperties();
    [[nodiscard]] bool IsLoggedIn() const;

    // startup/StartupQueue.cpp
    void RegisterGlobalContext();
    void SetupLoadingCommands();
    void OnLoadingCommandsCompleted();

    // login/
    void OnLoginSend();
    void PreAppContextSetup(Player& player);
    void OnProfileUpdated(Player& player) { PreAppContextSetup(player); }
    void InitializeAppContext();
    void PostAppContextSetup();

    Ref<ScreensManager> _screensManager;
    Ref<ModalsManager> _modalsManager;
    Ref<TransitionManager> _transitionManager;
    Ref<PopupManager> _popupManager;

    Ref<LoadingViewPresenter> _loadingScreenViewPresenter;

    Ref<OrientationTracker> _orientationTracker;

    Asset<Template> _debugTemplates;
    Asset<Template> _startupManagers;
    bool _blockSchedulingNotifications = false;

    IncrementalContext _globalContext;
    std::unique_ptr<AppContext> _appContext;
    ManagerStore _managers;
    Ref<ProgressCommandsManager> _loadingCommands;
    Service<IAssetsManager> _assetsManager;
    /// Taken once the start-up's steps are done; the player's properties are not sent before.
    Service<AnalyticsPropertiesMonitor> _analyticsMonitor;

    bool _launched = false;
    bool _restarting = false;
    bool _tokenSent = false;
    bool _isInBackground = false;
    int64_t _lastRpcFrameSend = 0;
    /// By the device's clock; nothing until the focus is first lost.
    std::optional<double> _pauseStartTime;
};

}  // namespace QFN
