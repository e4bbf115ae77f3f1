/*
 * Ties the game to its platform: the message bus, crash reports, analytics, RPC, links, push
 * messages and the debug console. BootstrapCommand sets up the bus that other steps subscribe to,
 * so it has to run before them. Most steps add their services, call RegisterContext and only then
 * use what needs initialising. Crash reports, analytics and the bus are reached through static
 * classes, so they stand outside the context. The push callbacks look up their receivers at the
 * time of the call, because other steps register those.
 */
#include "app/AppController.h"
#include "app/background/AsyncCommandManager.h"
#include "app/debug/InputConsole.h"
#include "app/startup/StartupSteps.h"
#include "assets/pools/MemoryStreamPool.h"
#include "config/ConfigsLoader.h"
#include "config/IConfig.h"
#include "core/AppDefinesConverter.h"
#include "core/GameSettings.h"
#include "core/analytics/Analytics.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/diagnostics/ErrorReporter.h"
#include "core/events/GameMessenger.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/notifications/INotificationManager.h"
#include "engine/runtime/Runtime.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcComm.h"
#include "net/RpcCommandManager.h"
#include "net/RpcCommands.h"
#include "net/RpcServiceMessage.h"
#include "net/TimeManager.h"
#include "net/json/RPCService.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "platform/analytics/AmplitudeWrapper.h"
#include "platform/analytics/AppsFlyerWrapper.h"
#include "platform/analytics/FacebookAnalyticsWrapper.h"
#include "platform/analytics/FirebaseAnalyticsWrapper.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/crash/FirebaseCrashlyticsWrapper.h"
#include "platform/helpdesk/IHelpDeskManager.h"
#include "platform/links/FirebaseManager.h"
#include "platform/notifications/NotificationService.h"
#include "platform/push/FirebaseNotificationService.h"
#include "ui/deeplink/DeepLinkFactory.h"
#include "ui/deeplink/ICommandFactory.h"
#include "ui/deeplink/IDeepLinkManager.h"

namespace QFN {

BootstrapCommand::BootstrapCommand(AppController& app) : _app(&app) {}

void BootstrapCommand::Run(IIncrementalContext& context) {
    PlatformUtil::Initialize();

    auto& events = context.Resolve<IEventDispatcher>();
    // Drops the controller's earlier subscriptions, so that a second run on the same dispatcher
    // does not leave it handling each event twice.
    events.Unsubscribe(_app);
    events.AddListener<NotificationEnablingRequested>(_app.Get(), &AppController::NotificationEnablingRequestedhandler);
    events.AddListener<ConfigLoadedEvent>(_app.Get(), &AppController::OnConfigLoaded);

    auto& clock = context.Add<TimeManager, ITimeController, TimeManager>();

    // The bus is static and works through the messenger given here, so this line has to precede
    // each Subscribe, in this step and in later ones.
    GameMessengerBus::Init(&context.Add<GameMessenger, IGameMessenger, GameMessenger>());
    GameMessengerBus::Subscribe<TimeManagerMessage>(&clock);
    GameMessengerBus::Subscribe<ConfigMessage>(&context.Resolve<ConfigsLoader>());
    context.RegisterContext();
}

Routine RegisterAnalyticsCommand::RunAsync(IIncrementalContext& context) {
    // The logger is static and outlives a run of this step; without the IsInitialized test a
    // second run would add both services again.
    if (AppDefinesConverter::MobileNotEditor() && !CrashLoggerService::IsInitialized()) {
        CrashLoggerService::AddService(std::make_shared<FirebaseCrashlyticsWrapper>());
        CrashLoggerService::AddExceptionReporter(std::make_shared<ErrorReporter>());
    }
    // Outside the guard, so that every run hands over its own context and the current user id,
    // even when the services were added before.
    CrashLoggerService::Initialize(context);
    CrashLoggerService::SetUserId(MultiDevice::GetUserId());
    CrashLoggerService::SetString("userId", MultiDevice::GetUserId());

    // In the editor and off mobile no service is added here, yet the step still awaits
    // InitializeAsync below.
    if (AppDefinesConverter::MobileNotEditor()) {
        Analytics::AddService(std::make_shared<FirebaseAnalyticsWrapper>());
        Analytics::AddService(std::make_shared<AmplitudeWrapper>());
        Analytics::AddService(std::make_shared<FacebookAnalyticsWrapper>());
        // Its purchase reports need the mediation SDK, which the rewarded videos start.
        if (VideoAdsPresenter::HasMediationSdk()) Analytics::AddService(std::make_shared<AdMostWrapper>());
        if (AppDefinesConverter::AppsFlyerEnabled) Analytics::AddService(std::make_shared<AppsFlyerWrapper>());
    }
    co_await Analytics::InitializeAsync();
}

void SetupRpcCommand::Run(IIncrementalContext& context) {
    // The server's address goes to two channels, this one and RpcComm. Both have it before
    // RegisterContext initialises them, so neither comes up without an address.
    auto& formChannel = context.Add<RPCService, IRPCService>();
    formChannel.SetServerUrl(GameSettings::RPCServerURL());
    GameMessengerBus::Subscribe<RpcServiceMessage>(&formChannel);

    // Set through a static call, which is why it can come before the object is added.
    RpcComm::SetServerUrl(GameSettings::RPCServerURL());
    context.Add<RpcComm, IRpcComm>();
    context.Add<NetworkStatusManager, INetworkStatusObserver, INetworkStatusSwitch>();

    auto& streams = context.Add<PoolManager<MemoryStreamPoolAble>>(1);
    streams.Name = "StartupGlobalPool";
    // Filled ahead of the first use, so the cost of creating the streams falls into startup.
    streams.Prewarm();

    // RpcCommands is static and reaches the manager through this pointer. StartConfigLoaderCommand
    // later resolves the same manager from the context to send its commands.
    RpcCommands::Initialize(&context.Add<RpcCommandManager>());

    context.RegisterContext();
}

void LoadStartupTemplatesCommand::Run(IIncrementalContext& context) {
    // The template is optional, and the kept object stops a second run of this command from
    // instantiating it again.
    if (_startupManagers.IsSet() && !_startupSceneObject) {
        _startupSceneObject = &_startupManagers->Instantiate();
        _startupSceneObject->tag = AppController::PersistentTag;
    }
    // On this desktop the game's own server stands in for the cloud's link service.
    const std::string server = GameSettings::RPCServerURL();
    // The word is appended as it stands, so the server's URL has to end in a slash of its own. An
    // empty URL gives an empty address instead of a bare "links".
    System<CloudPlatform>().linkAddress = server.empty() ? std::string() : server + "links";
    // These services come from other steps: the command factory from StartupManagersCommand, the
    // command queue from InitialManagersCommand and the localization from SetupUserRelatedCommand.
    // All of them have to run before this step.
    auto& links =
        context.Add<FirebaseManager>(context.Resolve<ICommandFactory>(), context.Resolve<IAsyncCommandManager>(),
                                     context.Resolve<ILocalizationManager>(), context.Resolve<IConfig>());
    context.RegisterContext();
    links.Init();
}

void RegisterNotificationsCommand::Run(IIncrementalContext& context) {
    std::shared_ptr<INotificationService> provider;
    if (AppDefinesConverter::MobileNotEditor()) {
        provider = std::make_shared<FirebaseNotificationService>();
        // On this desktop the game's own server stands in for the cloud's messaging.
        if (const std::string server = GameSettings::RPCServerURL(); !server.empty())
            System<CloudPlatform>().pushAddress = server + "push/due";
    }
    // Still null in the editor and off mobile; the fake takes over there, so NotificationService
    // is given a provider in each case.
    if (!provider) provider = std::make_shared<FakeNotificationService>();
    auto& push = context.Add<NotificationService, INotificationService>(std::move(provider));
    context.RegisterContext();
    // The push service is of this context and drops both callbacks at its release, so they never outlive it.
    IncrementalContext* global = &context;
    push.RegisterNotificationToken(
        [global, tokenSent = false](bool, const std::string& token, const std::string& fcmToken) mutable {
            // The flag lives inside the mutable lambda, and exchange returns its old value: the
            // first call reads false and goes on, the second reads true and stops. The token is
            // thus passed on once per run of this step.
            if (std::exchange(tokenSent, true)) return;
            // The manager may not be registered when the token arrives, hence TryResolve and the
            // test; analytics gets the token either way.
            if (const auto notifications = global->TryResolve<INotificationManager>())
                notifications->SetNotificationToken(token, fcmToken);
            Analytics::SetNotificationToken(token);
            if (const auto helpDesk = global->TryResolve<IHelpDeskManager>()) helpDesk->SetNotificationToken(token);
        });
    push.RegisterNotificationMessage(
        [global](const std::string& id, const std::string& type, const std::string& action, const std::string& params) {
            // A message without an id is dropped whole. Any other is reported as opened whatever
            // its type, but just those of type "deeplink" go on to the links.
            if (id.empty()) return;
            if (const auto notifications = global->TryResolve<INotificationManager>())
                notifications->SetNotificationOpen(id, type);
            if (type != "deeplink") return;
            if (const auto links = global->TryResolve<Deeplink::IDeepLinkNotifier>())
                links->Notify(Deeplink::DeepLinkFactory::GenerateFromAction(action, params));
        });
}

void LoadDebugConsoleCommand::Run(IIncrementalContext& context) {
    // The debug templates are optional; without them neither the console nor its view is
    // registered.
    if (!_debugTemplates.IsSet()) return;
    // Placed under the app node's parent, so the debug objects stand beside the app node and not
    // below it.
    Node& objects = _debugTemplates->Instantiate(context.Resolve<ISceneContainer>().SceneObject().Parent());
    context.Add<InputConsole>();
    if (auto* view = objects.GetInChildren<InputConsoleView>(true))
        context.AddServiceToRegister<InputConsoleView>(view);
    context.RegisterContext();
}

}  // namespace QFN
