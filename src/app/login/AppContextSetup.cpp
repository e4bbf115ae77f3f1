// The second half of the login, during the first transition: the app context is built and handed round.
#include "account/player/PlayerManager.h"
#include "app/AppController.h"
#include "app/background/AsyncCommandGenerator.h"
#include "app/background/AsyncCommandManager.h"
#include "app/diagnostics/PerformanceManager.h"
#include "app/login/AppContextInjector.h"
#include "assets/bundles/BundlesBackgroundDownloaderManager.h"
#include "assets/remote/AssetDownloadManager.h"
#include "assets/resources/GenericResourceProvider.h"
#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "core/device/MultiDevice.h"
#include "core/notifications/INotificationManager.h"
#include "economy/ads/AdsListeners.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "engine/scene/Template.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "level/Match3LockListener.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/races/RaceEventManager.h"
#include "liveops/reminders/LocalNotificationsScheduler.h"
#include "platform/abtest/AbTestingManager.h"
#include "platform/ads/AdMostService.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/FakeAdsService.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "platform/device/UserSettings.h"
#include "platform/feedback/FeedbackService.h"
#include "platform/notifications/INotificationService.h"
#include "social/teams/SharedPurchaseRewards.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPlaybackController.h"
#include "tutorial/TutorialScreenControllerR.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/ModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/TransitionManager.h"
#include "ui/widgets/theme/IThemeManager.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {
namespace {

// Runs against the global context before InitializeAppContext, so the loaders and scene objects
// are already in the manager store when the app context is set up. The tutorial, wallet view and
// HUD are guarded by what the store holds; the two loaders are not, so each call creates them
// again.
void CreateSceneObjects(IContext& context, ManagerStore& managers) {
    const auto& resources = context.Resolve<GenericResourceProvider>();
    managers.Create<CharactersIconsLoader>(resources);
    managers.Create<FlagsLoader>(context.Link<IConfig>(), resources);

    // A second login in the same run keeps the tutorial it has, with its lessons' progress.
    if (const auto* kept = managers.Find<Ref<TutorialScreenControllerR>>(); !kept || !*kept) {
        // Without a preloaded tutorial prefab the block is skipped as a whole: no screen and no
        // TutorialManager is created, and StartHud later passes over the tutorial.
        if (const auto tutorial = resources.GetPreloaded<Template>("TutorialPrefabR")) {
            auto& screen = tutorial->Instantiate<TutorialScreenControllerR>();
            managers.Create<Ref<TutorialScreenControllerR>>(&screen);
            // The TutorialManager is made in the same branch as the screen, so a kept screen also
            // keeps the manager that was set up with its controller.
            managers.Create<TutorialManager>().SetupTutorialPlayback(screen.tutorialController.Get());
            // The modals manager is optional at this point. One tutorial controller fills both
            // parameters.
            if (auto* modals = context.TryResolve<ModalsManager>().Get())
                modals->ProvideOtherManagers(screen.tutorialController.Get(), screen.tutorialController.Get());
        }
    }

    // A second login in the same run keeps the wallet view it has, with any flight under way.
    const auto* kept = managers.Find<WalletView>();
    const auto wallet = resources.GetPreloaded<Template>("WalletPrefab");
    // An entry whose Manager has become null counts as missing, so the view is built again. If the
    // prefab is not preloaded, nothing is created and StartWallet returns early.
    if ((!kept || !kept->Manager) && wallet) {
        Node& view = wallet->Instantiate();
        managers.Create<WalletView>(&view.Require<UIWalletManager>(), &view.Require<OverlayEffectRenderer>());
    }

    // A second login in the same run keeps the HUD it has.
    if (const auto* hud = managers.Find<Ref<GenericHudManager>>(); !hud || !*hud)
        managers.Create<Ref<GenericHudManager>>(
            &resources.GetPreloaded<Template>("HudPrefab")->Instantiate<GenericHudManager>());
}

// The two managers are looked up separately, so a context with only one of them still gets that
// one set up, and with neither the login simply goes on.
void StartEvents(IContext& context) {
    if (const auto events = context.TryResolve<GameEventManager>()) events->Setup();

    if (const auto races = context.TryResolve<RaceEventManager>()) races->Setup();
}

// Gives the wallet view its context, then hands its manager to the managers that use it. It relies
// on CreateSceneObjects having stored the view and on the login's first half having made the
// lives, quest and gacha managers.
void StartWallet(IContext& context, ManagerStore& managers) {
    const auto* view = managers.Find<WalletView>();
    // With no view, none of the managers below is given a wallet UI by this login.
    if (!view || !view->Manager) return;
    view->Manager->Init(context);
    managers.Get<LivesManager>().SetUIWalletManager(view->Manager.Get());
    // The shared rewards may be absent and are looked up with Find; the other three are fetched
    // with Get and are expected to be in the store.
    if (auto* shared = managers.Find<SharedPurchaseRewards>()) shared->SetUIWalletManager(view->Manager.Get());
    managers.Get<QuestManager>().SetUIWalletManager(view->Manager.Get());
    managers.Get<GachaManager>().SetUIWalletManager(view->Manager.Get());
}

// Order matters here: the tutorial is initialised before the HUD, because the HUD looks up the
// tutorial's playback during its own Init.
void StartHud(IContext& context, ManagerStore& managers) {
    // Two cases are ruled out: no entry in the store, and an entry whose reference is empty.
    if (const auto* tutorial = managers.Find<Ref<TutorialScreenControllerR>>(); tutorial && *tutorial)
        (*tutorial)->InitializeByContext(context);

    context.Resolve<NotifierAggregator>().Init(context);
    // The HUD finds the tutorial's playback in the context, and keeps itself on screen while a lesson asks for it.
    context.Resolve<GenericHudManager>().Init(context);
}

// Service and listener are both added before Initialize, so the ads manager starts with them in
// place. The service is reused between logins, but the listener is made anew because it is tied to
// the app context it was built with.
void StartAds(IContext& context, ManagerStore& managers) {
    // The ads-mediation SDK's rewarded videos come from the ad network of the game's server.
    // The ads manager outlives a login that finds the configs loaded, so the service it holds is kept, and the
    // listener of the last app context goes before this one's comes.
    // A desktop build or one run inside the editor has no mediation SDK: the simulated service stands in for it.
    auto& ads = managers.Get<AdsManager>();
    if (!VideoAdsPresenter::HasMediationSdk()) {
        auto* service = managers.Find<FakeAdsService>();
        // AddService is called on every login, even with a service kept from an earlier one, so
        // the manager can be given the same pointer more than once.
        ads.AddService(service ? service : &managers.Create<FakeAdsService>());
    } else {
        auto* service = managers.Find<AdMostService>();
        ads.AddService(service ? service : &managers.Create<AdMostService>());
    }
    // On the first login Find gives null and there is nothing to remove.
    if (auto* old = managers.Find<AnalyticsAdsListener>()) ads.RemoveListener(old);
    ads.AddListener(&managers.Create<AnalyticsAdsListener>(context));
    ads.Initialize(context);
}

// A higher grade gets a lower resolution here: grade 3 renders at 720p and grade 2 at 1080p. For
// any other grade, such as 1, the render resolution is left as it was.
void FitResolutionToDevice(IContext& context) {
    auto& performance = context.Resolve<PerformanceManager>();
    const int grade = performance.GetDeviceGrading();
    if (grade == 3) performance.SetRenderResolution(ResolutionType::R720P);
    if (grade == 2) performance.SetRenderResolution(ResolutionType::R1080P);
}

// Needs the app context and must run before MayAskForNotifications, which reads the session number
// raised here.
void StartSession(IContext& context, ManagerStore& managers) {
    auto* scheduler = managers.Find<LocalNotificationsScheduler>();
    // The scheduler is kept between logins, yet it is initialised each time so that it works with
    // the newest context.
    if (!scheduler) scheduler = &managers.Create<LocalNotificationsScheduler>();
    scheduler->Init(context);
    // When the context has no notification manager the scheduler is given null.
    scheduler->ProvideNotificationManager(context.TryResolve<INotificationManager>().Get());
    scheduler->RemoveAllPendingNotifications();

    // The session now starting is counted before anything compares the number with a limit.
    context.Resolve<PlayerManager>().IncSessionsNumber();

    managers.Get<LivesManager>().ValidateLives();

    if (const auto push = context.TryResolve<INotificationService>()) push->SetUserId(MultiDevice::GetUserId());
}

// Decides whether PostAppContextSetup refreshes the notification token a second time. With mode
// "Session" and a SessionNumber of 3, sessions 1 and 2 give false and session 3 onwards gives
// true. A mode that is neither empty nor "Session" always gives false.
bool MayAskForNotifications(IContext& context) {
    const auto meta = context.Resolve<IConfig>().TryGetDefaultFromDictionary<PBConfig::NotificationsMetaConfig>();
    // A missing record or an empty mode means no restriction. The null test has to come first,
    // since the second half reads the record.
    if (!meta || meta->PermissionMode.empty()) return true;
    return meta->PermissionMode == "Session" &&
           context.Resolve<PlayerManager>().GetSessionNumber() >= meta->SessionNumber;
}

// The last group of the setup: the preloader comes after StartAds, so the ads manager has its
// service and has been initialised by then.
void StartBackgroundWork(IContext& context, ManagerStore& managers) {
    context.Resolve<ILeaderboardManager>().LoadScores();

    managers.Create<SmartVideoAdPreloader>(context);

    managers.Create<BundlesBackgroundDownloaderManager>(context);
}

}  // namespace

// Runs the second half of the login in a fixed order: scene objects, app context, injection, then
// the setup that resolves from that context. _appContext may only be dereferenced after
// InitializeAppContext.
void AppController::ScenePreInstantiate() {
    TryRefreshNotifToken();
    CreateSceneObjects(_globalContext, _managers);
    InitializeAppContext();
    AppContextInjector::Inject(*_appContext);
    PostAppContextSetup();
    UpdatePlayerAnalyticsProperties();
    // StartHud has already given this HUD the same context, so its Init has to bear being run
    // twice for one app context.
    _appContext->Resolve<GenericHudManager>().Init(*_appContext);

    _managers.Get<FurryPalsManager>().Preprocess();

    _appContext->Resolve<AbTestingManager>().Process();
}

// Starts the managers over the finished app context. Much of the order is binding: default
// contexts are set before the HUD and tutorial start, and the session is counted before the
// notification check.
void AppController::PostAppContextSetup() {
    IContext& context = *_appContext;
    StartEvents(context);
    context.Resolve<UserSettings>().Setup(context);
    context.Resolve<ILeaderboardManager>().Init(context);

    // From here on the screens, modals and transitions fall back on the app context, so this has
    // to be repeated whenever a new one is built.
    context.Resolve<IScreensBuilder>().SetDefaultContext(context);
    context.Resolve<IModalsBuilder>().SetDefaultContext(context);
    context.Resolve<TransitionManager>().SetDefaultContext(context);

    context.Resolve<AssetDownloadManager>().StartDowloadProcess();

    StartWallet(context, _managers);
    context.Resolve<IAsyncCommandManager>().Launch(context);
    context.Resolve<AsyncCommandGenerator>().Init(context);
    StartHud(context, _managers);

    _managers.Create<Match3LockListener>().Init(context);

    StartAds(context, _managers);
    _managers.Get<FeedbackService>().Initialize(context);

    FitResolutionToDevice(context);
    StartSession(context, _managers);
    // ScenePreInstantiate has already refreshed the token once without a condition; this later
    // refresh depends on the config and the session number.
    if (MayAskForNotifications(context)) TryRefreshNotifToken();
    StartBackgroundWork(context, _managers);
    context.Resolve<IThemeManager>().SetLockManager(context.Link<ILockManager>());
}

}  // namespace QFN
