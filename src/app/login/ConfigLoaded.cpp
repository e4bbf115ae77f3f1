// The first half of the login: once the configs are loaded, the game's managers are made.
#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/signin/AccountType.h"
#include "app/AppController.h"
#include "app/background/AppRestartOnRPCErrorDaemon.h"
#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "core/analytics/Analytics.h"
#include "core/events/IEventDispatcher.h"
#include "core/notifications/INotificationManager.h"
#include "economy/ads/VideoAdConditionValidator.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/IapManager.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "expr/LuaManager.h"
#include "level/boosters/BoostersManager.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestsSorter.h"
#include "liveops/races/RaceEventManager.h"
#include "net/json/IRPCService.h"
#include "platform/abtest/AbTestingManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "platform/feedback/FeedbackService.h"
#include "platform/notifications/NotificationFilter.h"
#include "social/generated/FakeUsersManager.h"
#include "social/gifts/InfoModalFactory.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/localization/LocalizationManager.h"
#include "world/cities/LevelLocationManager.h"
#include "world/cities/LocationManager.h"
#include "world/cities/LockEvaluationManager.h"
#include "world/narrative/LevelNarrativeController.h"
#include "world/pals/FurryPalsManager.h"
#include "world/poi/POIManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

void SetUpViews(IContext& context) {
    context.Resolve<ScreensManager>().SetConfig(context.Resolve<IConfig>(), UpdatedConfigs::All());

    auto& localization = context.Resolve<ILocalizationManager>();
    // The current config is applied first and the subscription follows, so texts are usable at
    // once and later config updates still arrive.
    localization.SetConfig(context.Resolve<IConfig>());
    localization.SubscribeToConfigUpdates();
}

// Copes with a config that has no "default" timing record. The filter then works on a
// default-constructed timing, while the notification manager gets nullopt, which lets it tell a
// missing record from one that is present.
void SetUpNotifications(IContext& context) {
    const auto record = context.Resolve<IConfig>().Get<FBConfig::LocalPushNotificationsTimingConfig>().Find("default");
    const auto timing = record ? record.UnPack() : FBConfig::LocalPushNotificationsTimingConfigT{};
    auto filter = std::make_shared<NotificationFilter>(timing);
    // The timestamps are loaded while this function still holds the filter; the call below moves
    // it away and leaves the local pointer empty.
    filter->LoadTimestamps();
    context.Resolve<INotificationManager>().Initialize(&context.Resolve<IRPCService>(), std::move(filter),
                                                       record ? NotificationTiming(timing) : std::nullopt);
}

// Has to run before CreateWorld, which passes the levels ordering manager on to the cities.
void SetUpLevelOrder(IContext& context) {
    auto& config = context.Resolve<IConfig>();
    context.Resolve<ILevelsOrderingManager>().SetupConfig(config);
    context.Resolve<ILevelStatesDependenciesManager>().SetupConfig(config);
}

// Builds the world's managers in order of dependence: the lock evaluation needs the wonders, and
// the points of interest and the cities need the locks. The managers are only wired together here;
// the player's state is put in later by InitWorld.
void CreateWorld(IContext& context, ManagerStore& managers) {
    auto& config = context.Resolve<IConfig>();
    auto& localization = context.Resolve<ILocalizationManager>();
    auto& cities = context.Resolve<ILocationManager>();
    auto& players = context.Resolve<IPlayerManager>();
    // The lock evaluation below is given this object's address, so the wonders have to stay in the
    // store for as long as the locks are used.
    auto& wonders = managers.Create<MapPlaceableManager>();
    auto& locks = managers.Create<LockManager>(
        config, std::make_unique<LockEvaluationManager>(&context.Resolve<LuaManager>(), &cities, &players, &wonders),
        LockReasonTextManager{&localization, config});

    managers.Create<AbTestingManager>();

    managers.Create<POIManager>(config, context.Resolve<IEventDispatcher>(), locks, localization);

    cities.Init(localization, locks, config, context.Resolve<ILevelsOrderingManager>(), players);
}

// Only constructs the managers. The wallet gets its player in InitPlayer, and the feedback service
// gets its context in PostAppContextSetup, so neither is ready for use when this returns.
void CreateEconomy(IContext& context, ManagerStore& managers) {
    managers.Create<WalletManager>();

    managers.Create<AdInvocationManager>();

    managers.Create<FeedbackService>();

    managers.Create<PromotionManager>();

    managers.Create<EndlessTreasureManager>();
}

// The three are made without arguments and joined up by InitQuests, once there is a player whose
// objectives can be read.
void CreateQuests(IContext& context, ManagerStore& managers) {
    managers.Create<PlayerObjectivesManager>();
    managers.Create<QuestManager>();
    managers.Create<QuestsSorter>();
}

// InitStore completes both managers later: the first with config, player and wallet, the second
// with its source of random numbers.
void CreateStore(IContext& context, ManagerStore& managers) {
    managers.Create<IapManager>();

    managers.Create<GachaManager>();
}

// Maps each kind of inbox event to the object that handles it. The events manager must already be
// in the store, which is why CreateSocial makes it just before the call.
void AddPlayerComEventHandlers(IContext& context, ManagerStore& managers) {
    auto& events = managers.Get<PlayerComEventsManager>();
    using enum PlayerComEventType;
    events.AddEventHandler(Invite, std::make_shared<FriendshipRequestedEventHandler>(context));
    events.AddEventHandler(FriendshipAccepted, std::make_shared<FriendshipAcceptedEventHandler>(context));
    // Received lives and received gifts share a handler class, but each kind has its own instance,
    // so the two have no handler state in common.
    events.AddEventHandler(LifeReceived, std::make_shared<ReceiveGiftEventHandler>(context));
    events.AddEventHandler(GiftReceived, std::make_shared<ReceiveGiftEventHandler>(context));
    events.AddEventHandler(GiftRequest, std::make_shared<RequestGiftEventHandler>(context));
    events.AddEventHandler(BuddyGiftReceived, std::make_shared<ReceiveBuddyGiftEventHandler>(context));
}

void CreateSocial(IContext& context, ManagerStore& managers) {
    managers.Create<LevelLeaderboardManager>();

    managers.Create<FakeUsersManager>();

    managers.Create<PlayerComEventsManager>(context.Link<IRPCService>());
    AddPlayerComEventHandlers(context, managers);
}

void CreateAds(IContext& context, ManagerStore& managers) {
    // Made when the configs load, not on every login. A login that finds them loaded therefore
    // meets this manager with its earlier service, which is the case StartAds provides for.
    managers.Create<AdsManager>();

    managers.Create<InfoModalFactory>(context.Resolve<IModalsBuilder>(), context.Resolve<ILocalizationManager>());

    managers.Create<VideoAdConditionValidator>();
    managers.Create<VideoAdsPresenter>();
}

}  // namespace

// Leads the first half of the login. Views, notifications and level order are set from the config
// first; then OnLoginSend creates the managers, OnLoginCompleted initialises them over the player,
// and OnProfileLoaded brings the profile up to date. Swapping those last calls would have managers
// fetched from the store before they are made.
void AppController::OnConfigLoaded() {
    SetUpViews(_globalContext);
    SetUpNotifications(_globalContext);
    _managers.Create<LevelLocationManager>();

    _managers.Create<GameEventManager>();

    _transitionManager->Load(_globalContext.Resolve<IConfig>());

    // This must stay ahead of OnLoginSend, where the cities are initialised with the level order.
    SetUpLevelOrder(_globalContext);

    const auto system = _globalContext.Resolve<IConfig>().TryGetDefaultFromDictionary<FBConfig::SystemConfig>();
    // The record may be missing, in which case ResumeLimit gets 0 along with the current limit.
    // The result replaces that limit, so a second run starts from the value the first one left.
    MaxSleptTime = ResumeLimit(MaxSleptTime, system ? system.BackgroundRestartTime() : 0);
    AccountTypeExtensions::Initialize(system);

    // Analytics uses the same limit as its session timeout, so it is set only after the limit has
    // been worked out.
    Analytics::SetSessionTimeout(MaxSleptTime);
    auto& profileUpdated = _globalContext.Resolve<IAccountManager>().ProfileUpdated;
    // Removing this object's earlier handler first keeps a second config load from calling
    // OnProfileUpdated twice for one change.
    profileUpdated.RemoveAll(this);
    profileUpdated.Add(this, &AppController::OnProfileUpdated);

    OnLoginSend();
    OnLoginCompleted();
    OnProfileLoaded();
}

// Sends the login command and creates the managers that PreAppContextSetup later fetches with Get.
// A manager added there needs its Create here or in another step that runs earlier.
void AppController::OnLoginSend() {
    // The ledger fetches the grants once the login has settled on a saved game.
    _managers.Create<AdminGiftsManager>().ListenToLedger(_globalContext);

    // The gifts manager is already listening to the ledger when this goes out, so it is in place
    // however soon the login settles.
    _globalContext.Resolve<IAccountManager>().SendLoginCommand(false);
    // Queued commands follow the login command, so the login is sent ahead of them.
    SendQueuedCommands();
    // Only constructed here; it gets its player, wallet and config near the end of
    // PreAppContextSetup.
    _managers.Create<LivesManager>();

    _managers.Create<BoostersManager>();

    // Comes before the economy, quests and store, whose later initialisation takes the wonders and
    // the cities.
    CreateWorld(_globalContext, _managers);
    _managers.Create<LevelNarrativeController>();

    CreateEconomy(_globalContext, _managers);
    CreateQuests(_globalContext, _managers);
    CreateStore(_globalContext, _managers);
    _managers.Create<ObjectiveProgressionTrackerListener>();

    CreateSocial(_globalContext, _managers);
    CreateAds(_globalContext, _managers);
    _managers.Create<FurryPalsManager>();

    _managers.Create<RaceEventManager>();

    _managers.Create<StealingManager>();

    // The daemon may already be gone from the node, for example on a second run, and then there is
    // nothing to destroy.
    if (auto* daemon = GetNode().Get<AppRestartOnRPCErrorDaemon>()) daemon->Destroy();
}

}  // namespace QFN
