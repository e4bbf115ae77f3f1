// The app object's first services, and the order of the start-up.
#include "app/AppController.h"
#include "app/startup/StartupSteps.h"
#include "assets/bundles/BundlesConfigUpdater.h"
#include "config/Config.h"
#include "config/ConfigsLoader.h"
#include "config/serializers/ProtobufSerializer.h"
#include "core/AppDefinesConverter.h"
#include "core/commands/CommandQueues.h"
#include "core/commands/CompositeCommands.h"
#include "core/diagnostics/ErrorMonitor.h"
#include "core/events/EventDispatcher.h"
#include "platform/analytics/AnalyticsPropertiesMonitor.h"
#include "ui/framework/modals/ModalsManager.h"
#include "ui/framework/screens/LoginManager.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/framework/update/GameUpdateEvaluator.h"
#include "ui/framework/views/PopupFactory.h"
#include "ui/widgets/behaviours/Notice.h"
#include "ui/widgets/orientation/OrientationTracker.h"
#include "ui/widgets/theme/ThemeManager.h"

namespace QFN {

// Fills the global context that the start-up steps resolve from. It has to run before
// SetupLoadingCommands, which resolves ConfigsLoader from the same context. The app object
// registers itself under several interfaces, so code that resolves ICoroutineExecutor or
// IRestartable reaches this one object.
void AppController::RegisterGlobalContext() {
    IncrementalContext& context = _globalContext;
    context.AddServiceToRegister<PopupManager>(_popupManager);

    context.Add<ProtobufSerializer>();
    context.AddServiceToRegister<IUrlOpener>(this);
    Config& config = context.Add<Config, IConfig>();
    // The loader is registered under its own class as well as its interface, because
    // SetupLoadingCommands resolves the concrete ConfigsLoader. It is built on the config made
    // just above, so that one must come first.
    context.Add<ConfigsLoader, IConfigsLoader, ConfigsLoader>(config, GetConfigTypesToLoad());
    context.AddServiceToRegister<ICoroutineExecutor>(this);
    context.AddServiceToRegister<IRestartable>(this);
    context.AddServiceToRegister<ISceneContainer>(this);
    context.AddServiceToRegister<IUpdateDispatcher>(this);
    context.AddServiceToRegister<IPlayerLoginDataReciever>(this);
    context.Add<EventDispatcher, IEventDispatcher>();
    context.AddServiceToRegister<IAssetsManagerReceiver>(this);
    context.AddServiceToRegister<ProgressCommandsManager>(_loadingCommands);
    // The tracker is optional. Without one nothing is registered for it here, and
    // SetupLoadingCommands makes the same test before it calls Init.
    if (_orientationTracker) context.AddServiceToRegister<IOrientationTracker>(_orientationTracker);
    if (const Ref<Notice> notice = GetNode().Get<Notice>()) {
        context.AddServiceToRegister<Notice>(notice);
        context.AddServiceToRegister<INotice>(notice);
    }

    context.Add<ErrorMonitor>();

    context.Add<ThemeManager, IThemeManager>();

    context.Add<BundlesConfigUpdater>();
    context.RegisterContext();
}

// The screens and modals managers go in twice, under interface and class, and both entries are the
// same object, so state is shared whichever type a consumer asks for.
void AppController::AddViewManagers() {
    _globalContext.AddServiceToRegister<IScreensManager>(_screensManager);
    _globalContext.AddServiceToRegister<ScreensManager>(_screensManager);
    _globalContext.AddServiceToRegister<IModalsManager>(_modalsManager);
    _globalContext.AddServiceToRegister<ModalsManager>(_modalsManager);
    _globalContext.AddServiceToRegister<TransitionManager>(_transitionManager);
}

// Builds the queue; later steps rely on what earlier ones set up, so the order of the Add calls
// matters. _screensManager and _loadingCommands are dereferenced here and must be set beforehand.
void AppController::SetupLoadingCommands() {
    if (_orientationTracker) _orientationTracker->Init(*_screensManager);

    ProgressCommandsManager& queue = *_loadingCommands;
    queue.Init(_globalContext);

    auto& first = queue.Add<CommandsBatch>();
    first.Add<LoadVitalConfigsCommand>(_globalContext.Resolve<ConfigsLoader>());
    first.Add<RegisterAnalyticsCommand>();
    if (AppDefinesConverter::QfnDebug) first.Add<LoadDebugConsoleCommand>(_debugTemplates);

    queue.Add<BootstrapCommand>(*this);
    queue.Add<SetupRpcCommand>();
    queue.Add<StartConfigLoaderCommand>();
    queue.Add<InitialAssetBundleCommand>();
    queue.Add<SetupUserRelatedCommand>();
    queue.Add<StartupManagersCommand>();
    queue.Add<ShowLoadingScreenCommand>();
    queue.Add<InitialManagersCommand>();
    if (AppDefinesConverter::QfnDebug) queue.Add<LoadDebugManagersCommand>();

    // The registrations share a batch with the wait for the configs, whose patience is 15 real
    // seconds. Among themselves they form a sequence, so the screens are registered before the
    // modals.
    auto& whileConfigsLoad = queue.Add<CommandsBatch>();
    whileConfigsLoad.Add<WaitForConfigWillBeLoaded>();
    auto& registrations = whileConfigsLoad.Add<CommandsSequence>(/*inclusiveFailureCondition=*/true);
    registrations.Add<LoadStartupTemplatesCommand>(_startupManagers);
    registrations.Add<RegisterNotificationsCommand>();
    registrations.Add<RegisterScreensCommand>();
    registrations.Add<RegisterModalsCommand>();
    registrations.Add<RegisterGlobalContextCommand>();

    queue.Add<MergeBundleConfigsCommand>();
    queue.Add<ExecuteOnConfigLoadedCommand>();

    auto& withConfigs = queue.Add<CommandsBatch>();
    // Audio setup comes after the generic resources, so these two have a sequence of their own
    // inside the batch.
    auto& resources = withConfigs.Add<CommandsSequence>();
    resources.Add<LoadGenericResourcesCommand>();
    resources.Add<AudioSetupCommand>();
    withConfigs.Add<InitThemeManagerCommand>();
    withConfigs.Add<BundleCleanupCommand>();
    withConfigs.Add<GameUpdateValidatorCommand>();

    queue.Add<TryAutoLoginThirdPartyServices>();
    queue.Add<TryShowLandingScreenCommand>();
    queue.Add<PostLandingScreenCommand>();
    // This callback is queued ahead of the wait for a screen change, so the queue still has a step
    // left when it runs.
    queue.Add<CustomActionCommand>(Bind(this, &AppController::OnLoadingCommandsCompleted));
    queue.Add<WaitingForChangeScreenCommand>();
}

// The analytics monitor is looked up with TryResolve and may be absent, so users of
// _analyticsMonitor must allow for that. The login manager is resolved as a required service.
void AppController::OnLoadingCommandsCompleted() {
    _analyticsMonitor = _globalContext.TryResolve<AnalyticsPropertiesMonitor>();
    _globalContext.Resolve<LoginManager>().TryAutoLogin();
}

}  // namespace QFN
