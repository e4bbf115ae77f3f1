/*
 * Starts the game, drives its services frame by frame and takes it all down again. Launch
 * registers the global context and starts the loading commands, while the frame methods look each
 * service up anew and skip those not yet there, so they can run from the first frame. Restart
 * merely raises a flag; FinishRestart does the work between frames. It shares Unload with Quit,
 * which destroys the scene and the managers while the contexts still hold their services.
 */
#include "app/AppController.h"
#include "util/UriBuilderExtensions.h"

#include "account/login/AccountManager.h"
#include "account/player/PlayerManager.h"
#include "account/profile/ProfileManager.h"
#include "account/save/LocalGameSave.h"
#include "app/diagnostics/CustomScreen.h"
#include "assets/AssetsManagerFactory.h"
#include "assets/bundles/BundlesBackgroundDownloaderManager.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/audio/StandardAudioPlayer.h"
#include "core/commands/CommandQueues.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/diagnostics/MemoryTracker.h"
#include "core/events/IEventDispatcher.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/system/Window.h"
#include "hud/Notifiers.h"
#include "liveops/events/GameEventManager.h"
#include "log/BDebug.h"
#include "net/RpcCommandManager.h"
#include "net/TimeManager.h"
#include "platform/device/MMVibrationsWrapper.h"
#include "ui/framework/modals/ModalsManager.h"
#include "ui/framework/screens/LoadingScreen.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/framework/views/PopupFactory.h"
#include "ui/widgets/orientation/OrientationTracker.h"

namespace QFN {

namespace {

// A missing service is logged rather than thrown, so that the services after it still get their
// restart.
void RestartOrReport(auto* service, std::string_view name) {
    if (service) return service->Restart();
    const std::string line = fmt::format("OnSceneUnloaded {} null", name);
    CrashLoggerService::Log(line);
    BDebug::LogDebugError(line);
}

}  // namespace

void AppController::Describe(TypeBuilder<AppController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_debugTemplates, _startupManagers, _blockSchedulingNotifications, _orientationTracker);
    QFN_MEMBERS(_screensManager, _modalsManager, _transitionManager, _popupManager, _loadingScreenViewPresenter);
    type.Optional({"_debugTemplates", "_startupManagers", "_orientationTracker"});
}

void AppController::Launch() {
    // A second call would add the handlers below twice and start the loading again.
    if (std::exchange(_launched, true)) return;
    // While this is set, OnApplicationFocus passes over focus changes.
    IgnoreActionsOnLosingApplicationFocus = false;

    Runtime& runtime = Runtime::Current();
    runtime.lowMemory.Add(this, &AppController::OnLowMemoryHandler);
    runtime.focusChanged.Add(this, &AppController::OnApplicationFocus);
    runtime.pauseChanged.Add(this, &AppController::OnApplicationPause);
    runtime.Get<UnhandledRejections>().rejected.Add(this, [](const std::exception& error) {
        Log::Write(Log::Level::Exception, fmt::format("A promise was rejected: {}", error.what()));
    });
    BDebug::Initialize(*Asset<DebugLogConfig>("DebugLogConfig"));
    CustomScreen::Init();

    // Ahead of everything that asks who the player is.
    LocalGameSave::RestoreIdentity();
    // The global context is registered before the commands are set up, and they start only once
    // both are done.
    _loadingCommands = &GetNode().GetOrAdd<ProgressCommandsManager>();
    RegisterGlobalContext();
    SetupLoadingCommands();
    _loadingCommands->Start();
}

// The subscribers of OnUpdate come last, so they see the clock, events and account already
// advanced for this frame.
void AppController::Update() {
    if (const auto clock = _globalContext.TryResolve<TimeManager>()) clock->Update(Time::RealDelta());

    // Only this kind of wrapper needs a tick; for another kind, or none, the cast gives null.
    if (auto* vibrations = dynamic_cast<MMVibrationsWrapper*>(_globalContext.TryResolve<IVibrationsWrapper>().Get()))
        vibrations->Tick(Time::Now());

    if (auto* events = _managers.Find<GameEventManager>()) events->Tick();

    if (const auto account = _globalContext.TryResolve<AccountManager>()) account->Update();

    OnUpdate.EmitGuarded("An update");
}

void AppController::LateUpdate() {
    // The difference must exceed the interval: after a send at frame 100, frame 115 gives 15 and
    // waits, and frame 116 sends.
    if (Time::Frame() - _lastRpcFrameSend > RpcFramesInterval) {
        _lastRpcFrameSend = Time::Frame();
        SendQueuedCommands();
        if (const auto commands = _globalContext.TryResolve<RpcCommandManager>()) commands->HandleStashedCommands();

        if (_restarting) {
            CrashLoggerService::Log("Trying to Tick PriorityLoader while Game is restarting");
        } else {
            if (const auto loader = _globalContext.TryResolve<IPriorityLoader>()) loader->Tick();
        }
    }
    OnLateUpdate.EmitGuarded("A late update");
}

void AppController::SendQueuedCommands() {
    if (const auto commands = _globalContext.TryResolve<RpcCommandManager>()) commands->SendAll();
}

void AppController::OnLowMemoryHandler() {
    CrashLoggerService::Log("Received memory warning");
    MemoryTracker::OnLowMemory();
    OnLowMemory.EmitGuarded("Freeing memory");
}

void AppController::OpenUrl(std::string_view url) {
    if (url.empty()) return;
    // Links come from configs, messages and deep links: only web pages are handed to the desktop.
    if (!IsWebAddress(url)) return BDebug::LogWarning(LogCat::General, "Not opening {}: not a web address", url);
    System<Window>().OpenUrl(std::string(url));
}

// Only sets the flag, because the teardown destroys this object and cannot run inside a frame's
// calls. A second request before then is logged and refused.
void AppController::Restart() {
    if (_restarting) {
        constexpr auto Refusal = "Restart Trying to restart game while game is restarting";
        CrashLoggerService::Log(Refusal);
        return BDebug::LogDebugError(Refusal);
    }
    if (AppDefinesConverter::QfnDebug) AppDefinesConverter::CacheLastUsedEnvType();
    CrashLoggerService::Log("Restarting Game");
    _restarting = true;
}

// The first two steps run under Guard, so that a failure in one does not keep the game from being
// unloaded.
void AppController::FinishRestart() {
    Guard("Leaving the screens", [this] { _screensManager->Restart(); });
    Guard("Saving before the restart", [this] {
        const auto playerManager = _globalContext.TryResolve<PlayerManager>();
        if (!playerManager) return;
        // The save is flushed before the player manager itself restarts.
        playerManager->Flush();
        playerManager->RestartApp();
    });
    Unload([this] { ResetServices(); });
}

void AppController::Quit() {
    // A window closes without first going to the background.
    if (!_isInBackground) Guard("Going to the background", [this] { GoToBackground(); });
    // The game runs on without the focus, and a throttled save would never get its turn.
    if (const auto playerManager = _globalContext.TryResolve<PlayerManager>())
        Guard("Saving before quitting", [&] { playerManager->Flush(); });
    AudioProxy::MuteMusic(true);
    // No game follows in this process, so there are no services to reset.
    Unload([] {});
}

// The caller's step runs first, while everything still exists. The order from there on matters:
// routines, scene, events, managers, and the contexts after the callback returns.
void AppController::Unload(const std::function<void()>& afterRelease) {
    // The services are freed last, since the scene's components still call on them while they are destroyed.
    ContextBase::ReleaseTogether({&_globalContext, _appContext.get()}, [&] {
        Guard("Resetting the services", afterRelease);
        // Stopped before the nodes go, so that no routine resumes on a destroyed one.
        StopAllCoroutines();
        // Works on a copy of the list, since destroying a root changes the scene's own. Roots go
        // last to first, and those with the persistent tag stay.
        for (const std::vector roots = System<Scene>().Roots(); Node * root : roots | std::views::reverse)
            if (root->tag != PersistentTag) root->Destroy();
        // Disposed after the nodes, whose components may still call on it as they go.
        if (const auto events = _globalContext.TryResolve<IEventDispatcher>()) events->Dispose();
        if (_restarting) Guard("Unloading the scene", [this] { OnSceneUnloaded(); });
        _managers.Clear();
    });
}

// The loader, notifiers and downloader may be absent when the restart comes early in the start-up,
// so each is tested.
void AppController::ResetServices() {
    if (const auto loader = _globalContext.TryResolve<IPriorityLoader>()) loader->Restart();

    if (const auto notifiers = _globalContext.TryResolve<NotifierAggregator>()) notifiers->DeInit();

    StandardAudioPlayer::Restart();
    // Keeps interface components from reaching the context that is about to be freed.
    ContextedUiBehaviour::SetupRootContext(nullptr);

    Analytics::Restart();
    if (auto* downloader = _managers.Find<BundlesBackgroundDownloaderManager>()) downloader->Restart();

    // The time scale outlives the scene, so a slowed or frozen game would pass it on to the next.
    Time::SetScale(1);
}

// The crash logger restarts last, so that the lines about missing services are written before it
// does.
void AppController::OnSceneUnloaded() {
    CrashLoggerService::Log("OnSceneUnloaded restarting:True current: Main");
    RestartOrReport(_globalContext.TryResolve<AssetBundleManager>().Get(), "_bundleManager");
    // An assets manager of another type gives null here and is reported as missing.
    RestartOrReport(dynamic_cast<AssetsManager*>(_assetsManager.Get()), "_assetsManager");

    RestartOrReport(_globalContext.TryResolve<IProfileManager>().Get(), "_profileManager");

    CrashLoggerService::Restart();
}

}  // namespace QFN
