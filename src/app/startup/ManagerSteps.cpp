// The global services. Each is initialised by the RegisterContext that ends its step, in the order of adding.
#include "account/level/LevelsOrderingManager.h"
#include "account/login/AccountManager.h"
#include "account/player/GrantsLedger.h"
#include "account/player/Player.h"
#include "account/player/PlayerManager.h"
#include "account/profile/ProfileManager.h"
#include "actions/DeepLinkCommandFactory.h"
#include "app/AppController.h"
#include "app/background/AsyncCommandGenerator.h"
#include "app/background/AsyncCommandManager.h"
#include "app/diagnostics/PerformanceManager.h"
#include "app/login/PlayerSaveGameMonitor.h"
#include "app/startup/StartupSteps.h"
#include "assets/AssetsManager.h"
#include "assets/bundles/LocalConfig.h"
#include "assets/bundles/LocationBundleManager.h"
#include "assets/images/ImageContentCacheSystem.h"
#include "assets/images/PersistantCacheController.h"
#include "assets/remote/RemoteAssetLoader.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "assets/resources/GenericResourceProvider.h"
#include "assets/resources/ResourceCache.h"
#include "board/render/Match3ResourceHelper.h"
#include "config/IConfig.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/FunnelTracker.h"
#include "core/commands/CommandQueues.h"
#include "core/context/AppInterfaces.h"
#include "core/events/GameMessenger.h"
#include "core/events/IEventDispatcher.h"
#include "core/motion/FlyAnimators.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/UpdateTickSystem.h"
#include "expr/LuaManager.h"
#include "hud/Notifiers.h"
#include "level/LevelAssets.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/leaderboards/LeaderboardManager.h"
#include "liveops/leaderboards/LeaderboardNotifier.h"
#include "liveops/quests/QuestCompletionNotifiers.h"
#include "liveops/races/RaceEventManager.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "match3/model/SpawnerSettings.h"
#include "net/json/IRPCService.h"
#include "platform/analytics/AnalyticsPropertiesMonitor.h"
#include "platform/device/MMVibrationsWrapper.h"
#include "platform/device/UserSettings.h"
#include "platform/helpdesk/HelpDeskManager.h"
#include "platform/helpdesk/ZendDeskWrapper.h"
#include "platform/notifications/NotificationManager.h"
#include "platform/permissions/AndroidPermissions.h"
#include "social/inbox/InboxManager.h"
#include "ui/deeplink/CustomDeepLinkProvider.h"
#include "ui/deeplink/DeepLinkManager.h"
#include "ui/deeplink/DefaultDeepLinkConsumer.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/actions/ServerErrorManager.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/modals/ModalsBuilder.h"
#include "ui/framework/screens/LoadingScreen.h"
#include "ui/framework/screens/LoginManager.h"
#include "ui/framework/screens/ScreensBuilder.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/framework/views/InputManager.h"
#include "ui/framework/views/ViewsResources.h"
#include "ui/localization/LocalizationManager.h"
#include "world/cities/CityExploredNotifier.h"
#include "world/cities/CityResourceManager.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportManager.h"
#include "world/poi/POIUnlockedNotifier.h"

namespace QFN {
namespace {

// Components on this node already belong to the scene, so the helpers below register them with
// AddServiceToRegister instead of having the context build them with Add.
Node& AppNode(IContext& context) { return context.Resolve<ISceneContainer>().SceneObject(); }

// In Add the first type is the class to build and those after it are the types it is resolved by.
// A class that is resolved by its own name as well as by an interface is therefore listed twice,
// as AccountManager is further down.
void AddViewBuilders(IIncrementalContext& context) {
    context.Add<ScreensBuilder, IScreensBuilder, IScreenRegisterer>();
    context.Add<ViewsResources, IViewsResources>();
    context.Add<ModalsBuilder, IModalsBuilder>();
}

void AddViewManagers(IIncrementalContext& context) {
    // GetOrAdd leaves one command manager on the node even if this step runs again. It is
    // initialised by hand, before the context hands it out.
    auto& commands = AppNode(context).GetOrAdd<ScreenCommandManager>();
    commands.Init(context);
    context.AddServiceToRegister<ScreenCommandManager>(&commands);
    AppNode(context).Require<AppController>().AddViewManagers();
}

void AddWorld(IIncrementalContext& context) {
    context.Add<LocationManager, LocationManager, ILocationProgress>();
    context.Add<LevelsOrderingManager>();
    context.Add<LevelStatesDependenciesManager>();
}

// The command manager is registered under its interface alone, the generator under its own class,
// so they have to be resolved by those types.
void AddBackgroundQueue(IIncrementalContext& context) {
    context.AddServiceToRegister<IAsyncCommandManager>(&AppNode(context).Require<AsyncCommandManager>());
    context.AddServiceToRegister<AsyncCommandGenerator>(&AppNode(context).Require<AsyncCommandGenerator>());
}

void AddAccount(IIncrementalContext& context) {
    auto& account = context.Add<AccountManager, IAccountManager, AccountManager>();
    // The races live in the app context, which a login answer may come ahead of.
    account.SetJoinedRacesHandler(
        [app = Ref<AppController>(&AppNode(context).Require<AppController>())](
            ICoroutineExecutor& executor, const std::vector<RPC::Social::RaceRemoteDataDto>& races) {
            RaceEventManager::UpdateRemoteRaceEventsDataStatic(executor, races, [app]() -> RaceEventManager* {
                // Looked up when the getter is called, not when the handler is set. A missing
                // controller and a race manager that is not registered yet both give null, so
                // whoever calls the getter has to expect null.
                return app ? app->Context().TryResolve<RaceEventManager>().Get() : nullptr;
            });
        });
    // The bus has to be set up by then, which BootstrapCommand does. Subscribing ahead of this
    // step's RegisterContext lets messages sent while the services initialise reach the account
    // too.
    GameMessengerBus::Subscribe<AccountManagerMessage>(&account);

    context.Add<LocationBundleManager>();

    context.Add<LoginManager>();

    context.Add<GenericModalFactory, GenericModalFactory, IProgressLostMessage>();

    context.Add<NotificationManager, INotificationManager, NotificationManager>();

    context.Add<ProfileManager, IProfileManager, ProfileManager>();
    context.Add<PlayerManager, IPlayerManager, PlayerManager>();
    context.Add<GrantsLedger>();
}

void AddOnlineFeatures(IIncrementalContext& context) {
    context.Add<LeaderboardManager, ILeaderboardManager, ILeaderboardPages, IStageWonListener>();

    std::shared_ptr<IHelpDeskImpl> helpDesk;
    // The editor gets a stub in place of the real help desk, so HelpDeskManager is built and
    // resolved the same way in both cases.
    if (AppDefinesConverter::EditorBuild)
        helpDesk = std::make_shared<EditorHelpDeskStub>();
    else
        helpDesk = std::make_shared<ZendDeskWrapper>();
    context.Add<HelpDeskManager, IHelpDeskManager, HelpDeskManager>(std::move(helpDesk));

    context.Add<DailyTriviaServerDataHandler>();

    // Provider and listener are attached before the step's RegisterContext initialises the
    // manager. IDeepLinkNotifier is listed because the push callback in
    // RegisterNotificationsCommand resolves the manager by it to pass on a link.
    auto& links = context.Add<Deeplink::DeepLinkManager, Deeplink::IDeepLinkNotifier, Deeplink::IDeepLinkManager>();
    links.AddProvider(std::make_shared<Deeplink::CustomDeepLinkProvider>());
    links.AddListener(std::make_shared<Deeplink::DefaultDeepLinkConsumer>());

    GameMessengerBus::Subscribe<ServerErrorMessage>(&context.Add<ServerErrorManager>());
}

void AddResourceManagers(IIncrementalContext& context) {
    // Listed under its own class too, since RegisterGlobalContextCommand resolves it that way to
    // hand it to ScreensManager; the same goes for GameEventResourceManager below.
    context.Add<CityResourceManager, CityResourceManager, ICityAssetsProvider>();

    context.Add<GameEventResourceManager, GameEventResourceManager, IGameEventResourceManager>();

    context.Add<PersistantCacheController>();

    // Added ahead of ImageContentLoadSystem and so initialised before it; swapping the two lines
    // would swap that order.
    context.Add<ImageContentCacheSystem>();
    context.Add<ImageContentLoadSystem>();
}

void AddHudSources(IIncrementalContext& context) {
    context.Add<InboxManager>(context.Link<IEventDispatcher>(), context.Link<ICoroutineExecutor>());

    // The linked GenericResourceProvider is added by StartupManagersCommand, so that step has to
    // come before this one.
    context.Add<CurrencyIconsLoader>(context.Link<GenericResourceProvider>());

    context.Add<GenericConfigDependentResourceProvider>();

    // Each feature's counters of its own kind, at their places in the HUD's sums.
    auto& badges = context.Add<NotifierAggregator, NotifierAggregator, IStoreBadges>();
    // What is registered is a factory, so this step builds no notifier itself; the slot says which
    // place in the sums its result takes.
    badges.Register(NotifierSlot::PoiUnlocked, [] { return std::make_shared<POIUnlockedNotifier>(); });
    badges.Register(NotifierSlot::OtherQuests, [] { return std::make_shared<OthersQuestCompletionNotifier>(); });
    badges.Register(NotifierSlot::BadgeQuests, [] { return std::make_shared<BadgeQuestCompletionNotifier>(); });
    badges.Register(NotifierSlot::CityExplored, [] { return std::make_shared<CityExploredNotifier>(); });
    badges.Register(NotifierSlot::PassportEvents, [] { return std::make_shared<PassportEventNotifier>(); });
    // One class serves five leaderboards and is told apart by its kind. Each lambda copies the
    // kind, because the loop variable does not outlive its pass; the TeamsWorld slot, for example,
    // goes on making LeaderboardNotifier(TeamsWorld) after the loop has ended. Slot and kind have
    // to be paired correctly here, as the compiler accepts a mismatch.
    for (const auto [slot, kind] : {std::pair{NotifierSlot::TeamsWorld, LeaderboardNotifierType::TeamsWorld},
                                    std::pair{NotifierSlot::TeamsCountry, LeaderboardNotifierType::TeamsCountry},
                                    std::pair{NotifierSlot::PlayersWorld, LeaderboardNotifierType::PlayersWorld},
                                    std::pair{NotifierSlot::PlayersCountry, LeaderboardNotifierType::PlayersCountry},
                                    std::pair{NotifierSlot::PlayersWeekly, LeaderboardNotifierType::PlayersWeekly}})
        badges.Register(slot, [kind] { return std::make_shared<LeaderboardNotifier>(kind); });

    // No new object: the GenericResourceProvider already in the context also answers for offline
    // avatars.
    context.AddServiceToRegister<IOfflineAvatarProvider>(context.Link<GenericResourceProvider>());
}

// Adding order is initialisation order, so the spawner settings come up before the level assets
// and the loader.
void AddLevelLoading(IIncrementalContext& context) {
    context.Add<Match3::SpawnerSettingsManager>();
    context.Add<LevelAssets, ILevelAssets>();
    context.Add<M3LLoader, ILevelLoader>();
}

void AddDeviceServices(IIncrementalContext& context) {
    context.Add<InputManager, IInputManager>();

    context.Add<PlayerSaveGameMonitor>();

    // RemoteAssetLoader is a singleton outside the context and cannot resolve services itself
    // here, so it is handed a plain pointer. The manager belongs to this context, and the pointer
    // is good only for as long as the context keeps it.
    RemoteAssetLoader::Instance().SetAssetDownloadManager(&context.Add<AssetDownloadManager>());

    // In the editor and off mobile this service is not registered here, so shared code cannot
    // count on resolving it.
    if (AppDefinesConverter::MobileNotEditor()) context.Add<AndroidPermissionsManager>();
}

}  // namespace

void SetupUserRelatedCommand::Run(IIncrementalContext& context) {
    // Added first, because UserSettings is constructed below with a pointer to it.
    auto& vibrations = context.Add<MMVibrationsWrapper, IVibrationsWrapper>();
    // The config is set before RegisterContext initialises the manager, so it is already there at
    // that point. IConfig itself has to be in the context before this step.
    context.Add<LocalizationManager, ILocalizationManager>().SetConfig(context.Resolve<IConfig>());
    context.Add<UserSettings, UserSettings, INotificationsSwitch>(&vibrations);
    context.RegisterContext();
}

// Up to RegisterContext the services are only added. Whatever needs them initialised, such as the
// tick registration and the loading screen's view, comes after it, and a new call of that sort
// belongs there too.
void StartupManagersCommand::Run(IIncrementalContext& context) {
    context.Add<LuaManager>();

    AddViewBuilders(context);
    context.Add<Deeplink::DeepLinkCommandFactory, ICommandFactory>();

    context.Add<ResourceCache, IResourceCacheHandle, IResourceCache>(context.Link<IAssetsManager>());

    AddViewManagers(context);
    AddWorld(context);

    context.Add<UpdateTickSystem, ITickSystem>();
    context.Add<GenericResourceProvider>();

    context.Add<GenericModalsBlocker, IGenericModalsBlocker>();

    context.RegisterContext();

    // The tick system is added in this same step, so the assets manager can be hooked to it here
    // at the earliest.
    context.Resolve<ITickSystem>().Add(&context.Resolve<AssetsManager>());

    // ShowLoadingScreenCommand asks for this screen type, so it has to run after this step. The
    // view belongs to AppController and is fetched when the screen is needed; if the controller is
    // gone by then, the getter gives null.
    context.Resolve<IScreenRegisterer>().RegisterScreenView<LoadingScreenController>(
        ScreenType::LoadingScreen, [app = Ref<AppController>(&AppNode(context).Require<AppController>())] {
            return app ? app->LoadingView() : nullptr;
        });

    FunnelTracker::SendFunnels();
}

// Works in two phases. The account, background and online services are added and registered
// together, and then the ones with an Init of their own are started by hand, in an order that
// matters: the profile, then the account, and after that the notifications and the help desk.
Routine InitialManagersCommand::RunAsync(IIncrementalContext& context) {
    context.Add<LocalConfigs::LocalConfig, LocalConfigs::LocalConfig, LocalConfigs::ILocalConfig>();
    // Their nodes exist from now on, and the game reaches them through this context.
    context.AddServiceToRegister<GoalIconFlyAnimator>(&GoalIconFlyAnimator::Instance());
    context.AddServiceToRegister<DoFlyAnimator>(&DoFlyAnimator::Instance());
    context.AddServiceToRegister<WaypointFlyAnimator>(&WaypointFlyAnimator::Instance());

    // GameMessenger comes from BootstrapCommand, which runs before a tick system exists, so its
    // ticking starts here.
    context.Resolve<ITickSystem>().Add(&context.Resolve<GameMessenger>());
    AddBackgroundQueue(context);
    AddAccount(context);
    AddOnlineFeatures(context);
    context.RegisterContext();

    context.Resolve<ProfileManager>().Init(context);
    // Awaited, so the notifications and the help desk start only after the account's
    // initialisation has completed.
    co_await context.Resolve<AccountManager>().Init(context);

    // Needs the RPC service that SetupRpcCommand adds; the other two arguments are left empty at
    // this point.
    context.Resolve<INotificationManager>().Initialize(&context.Resolve<IRPCService>(), nullptr, std::nullopt);
    context.Resolve<HelpDeskManager>().Init(context);

    context.Resolve<TransitionManager>().Preload();
    co_return;
}

// Adds the services that build on the earlier steps: resource managers, HUD sources, level loading
// and device services. A single RegisterContext then initialises them, and the lines after it
// connect them to ScreensManager, which is already in the context by then.
void RegisterGlobalContextCommand::Run(IIncrementalContext& context) {
    AddResourceManagers(context);
    // The reference is kept because Init below wants the registered context, while the place in
    // the adding order is taken here, between the resource managers and the HUD sources.
    auto& performance = context.Add<PerformanceManager>();
    AddHudSources(context);
    AddLevelLoading(context);
    AddDeviceServices(context);
    context.Add<Match3::Match3ResourceHelper>(/*editorMode=*/false);

    context.Add<AnalyticsPropertiesMonitor>();

    context.RegisterContext();

    performance.Init(context);
    // The screens learn of their resource managers only now, since the city and game event
    // managers and the persistent cache are registered by this very step.
    auto& screens = context.Resolve<ScreensManager>();
    screens.SetupPersistantCacheController(context.Link<PersistantCacheController>());
    screens.AddResourceManager(&context.Resolve<CityResourceManager>());

    screens.AddResourceManager(&context.Resolve<GameEventResourceManager>());

    // LocalConfig was added by InitialManagersCommand under its own class as well as its
    // interface, which is what makes this Resolve work; the screens treat it as one more resource
    // manager.
    screens.AddResourceManager(&context.Resolve<LocalConfigs::LocalConfig>());
}

}  // namespace QFN
