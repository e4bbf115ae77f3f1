// The first half of the login: once the configs are loaded, the game's managers are made.
#include "account/login/IAccountManager.h"
#include "app/AppController.h"
#include "app/background/AppRestartOnRPCErrorDaemon.h"
#include "config/IConfig.h"
#include "config/fb/SystemTables.h"
#include "platform/analytics/Analytics.h"
#include "social/signin/AccountType.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/localization/LocalizationManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/lives/LivesManager.h"

namespace QFN {
namespace {

void SetUpViews(IContext& context) {
    context.Resolve<ScreensManager>().SetConfig(context.Resolve<IConfig>(), UpdatedConfigs::All());

    auto& localization = context.Resolve<ILocalizationManager>();
    localization.SetConfig(context.Resolve<IConfig>());
    localization.SubscribeToConfigUpdates();
}

void SetUpNotifications(IContext& context, ManagerStore& managers) {
    // TODO(NotificationFilter): create it over the LocalPushNotificationsTimingConfig "default" and LoadTimestamps();
    // then INotificationManager's Initialize(IRPCService, filter, record)
}

void SetUpLevelOrder(IContext& context) {
    // TODO(LevelsOrderingManager): SetupConfig with the registry
    // TODO(LevelStatesDependenciesManager): the same
}

void CreateWorld(IContext& context, ManagerStore& managers) {
    // TODO(MapPlaceableManager): create it
    // TODO(LockManager): create it over the registry, a LockEvaluationManager and a LockReasonTextManager

    // TODO(AbTestingManager): create it

    // TODO(POIManager): create it with (registry, event bus, lock manager, localization)

    // TODO(LocationManager): Init(localization, lock manager, registry, levels ordering, player manager)
}

void CreateEconomy(IContext& context, ManagerStore& managers) {
    managers.Create<WalletManager>();

    // TODO(AdInvocationManager): create it

    // TODO(FeedbackService): create it

    // TODO(PromotionManager): create it

    // TODO(EndlessTreasureManager): create it
}

void CreateQuests(IContext& context, ManagerStore& managers) {
    // TODO(PlayerObjectivesManager): create it
    // TODO(QuestManager): create it
    // TODO(QuestsSorter): create it
}

void CreateStore(IContext& context, ManagerStore& managers) {
    // TODO(IapManager): create it

    // TODO(GachaManager): create it
}

void AddPlayerComEventHandlers(IContext& context, ManagerStore& managers) {
    // TODO(PlayerComEventsManager): AddEventHandler: FriendshipRequestedEventHandler for Invite,
    // FriendshipAcceptedEventHandler, a ReceiveGiftEventHandler each for LifeReceived and GiftReceived,
    // RequestGiftEventHandler for GiftRequest, and ReceiveBuddyGiftEventHandler
}

void CreateSocial(IContext& context, ManagerStore& managers) {
    // TODO(LevelLeaderboardManager): create it

    // TODO(FakeUsersManager): create it

    // TODO(PlayerComEventsManager): create it over the IRPCService
    AddPlayerComEventHandlers(context, managers);
}

void CreateAds(IContext& context, ManagerStore& managers) {
    // TODO(AdsManager): create it

    // TODO(InfoModalFactory): create it over the modals builder

    // TODO(VideoAdConditionValidator): create it
    // TODO(VideoAdsPresenter): create it
}

}  // namespace

void AppController::OnConfigLoaded() {
    SetUpViews(_globalContext);
    SetUpNotifications(_globalContext, _managers);
    // TODO(LevelLocationManager): create it in _managers

    // TODO(GameEventManager): create it in _managers

    _transitionManager->Load();

    SetUpLevelOrder(_globalContext);

    const auto system = _globalContext.Resolve<IConfig>().TryGetDefaultFromDictionary<FBConfig::SystemConfig>();
    if (system) MaxSleptTime = std::max(ShortestResumeLimit, system.BackgroundRestartTime() * 60);
    AccountTypeExtensions::Initialize(system);

    Analytics::SetSessionTimeout(MaxSleptTime);
    auto& profileUpdated = _globalContext.Resolve<IAccountManager>().ProfileUpdated;
    profileUpdated.RemoveAll(this);
    profileUpdated.Add(this, &AppController::OnProfileUpdated);

    OnLoginSend();
    OnLoginCompleted();
    OnProfileLoaded();
}

void AppController::OnLoginSend() {
    _managers.Create<AdminGiftsManager>().FetchGifts();

    _globalContext.Resolve<IAccountManager>().SendLoginCommand(false);
    SendQueuedCommands();
    _managers.Create<LivesManager>();

    // TODO(BoostersManager): create it in _managers

    CreateWorld(_globalContext, _managers);
    // TODO(LevelNarrativeController): create it in _managers

    CreateEconomy(_globalContext, _managers);
    CreateQuests(_globalContext, _managers);
    CreateStore(_globalContext, _managers);
    // TODO(ObjectiveProgressionTrackerListener): create it in _managers

    CreateSocial(_globalContext, _managers);
    CreateAds(_globalContext, _managers);
    // TODO(FurryPalsManager): create it in _managers

    // TODO(RaceEventManager): create it in _managers

    // TODO(StealingManager): create it in _managers

    if (auto* daemon = GetNode().Get<AppRestartOnRPCErrorDaemon>()) daemon->Destroy();
}

}  // namespace QFN
