// The services of the app context, which are initialised in this order. A manager that was made earlier is shared:
// `context.AddServiceToRegister<ILivesManager>(managers.Share<LivesManager>())`.
#include "app/AppController.h"
#include "assets/resources/GenericResourceProvider.h"
#include "economy/ads/VideoAdConditionValidator.h"
#include "economy/banners/BannerManager.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/merch/MonetizrManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/store/offers/AdLimitsValidator.h"
#include "economy/store/offers/Baskets.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "economy/store/offers/TipJar.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "hud/GenericHudManager.h"
#include "hud/ICurrentSideMapEvent.h"
#include "hud/IPoiScreenOpenings.h"
#include "level/LifeAtStake.h"
#include "level/ScoreMultiplierProvider.h"
#include "level/boosters/BoostersManager.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "level/start/LevelStarter.h"
#include "level/start/SideMapLevelStart.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/events/EventScores.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/leaderboards/WeeklyLeaderboardRewardsManager.h"
#include "liveops/quests/AdLootbox.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestsSorter.h"
#include "liveops/races/RaceEventManager.h"
#include "liveops/reminders/IReminderPlans.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "platform/abtest/AbTestingManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "platform/feedback/FeedbackService.h"
#include "platform/gallery/MediaGallery.h"
#include "platform/links/ExternalLinksOpener.h"
#include "platform/recording/MegacoolRecorderWrapper.h"
#include "social/generated/FakeUsersManager.h"
#include "social/gifts/InfoModalFactory.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/rewards/RewardsContactDataManager.h"
#include "social/stealing/StealingManager.h"
#include "social/teams/IceBreakerManager.h"
#include "social/teams/SocialManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPlaybackController.h"
#include "tutorial/TutorialScreenControllerR.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/QueueableActions.h"
#include "world/cities/LevelLocationManager.h"
#include "world/cities/LevelSelection.h"
#include "world/globe/SafeMapOpener.h"
#include "world/narrative/Dialog.h"
#include "world/narrative/LevelNarrativeController.h"
#include "world/pals/FurryPalsManager.h"
#include "world/passport/PassportManager.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// The first group to be registered, so its services are initialised before those of the groups
// below.
void AddGuides(AppContext& context, const ManagerStore& managers) {
    context.AddServiceToRegister<ReplayRecorderBase>(std::make_shared<MegacoolRecorderWrapper>());

    context.AddServiceToRegister<POIManager>(managers.Share<POIManager>());

    // The store may lack the screen or hold an empty Ref, so both are tested. Without the screen
    // neither tutorial service is registered, and code that resolves them has to cope with that.
    if (const auto* tutorial = managers.Find<Ref<TutorialScreenControllerR>>(); tutorial && *tutorial) {
        const Ref<TutorialPlaybackController> playback = (*tutorial)->tutorialController;
        // The controller comes from a field of the screen and not from the store, so it is wrapped
        // in a Service here rather than taken through Share.
        context.AddServiceToRegister<ITutorialPlaybackController>(
            Service<ITutorialPlaybackController>(playback.Get(), playback.Get()));
        context.AddServiceToRegister<ITutorialManager>(managers.Share<TutorialManager>());
    }
}

void AddWallet(AppContext& context, const ManagerStore& managers) {
    // One stored manager answers for both interfaces, so what is changed through one is seen
    // through the other.
    context.AddServiceToRegister<IWalletManager>(managers.Share<WalletManager>());
    context.AddServiceToRegister<IPlayerWallet>(managers.Share<WalletManager>());

    context.AddServiceToRegister<CharactersIconsLoader>(managers.Share<CharactersIconsLoader>());

    context.AddServiceToRegister<ILivesManager>(managers.Share<LivesManager>());

    context.AddServiceToRegister<IBoosterManager>(managers.Share<BoostersManager>());

    context.AddServiceToRegister<InfoModalFactory>(managers.Share<InfoModalFactory>());
}

void AddRules(AppContext& context, const ManagerStore& managers) {
    // Stands ahead of MapPlaceableManager, which the lock conditions use, so the lock manager
    // cannot count on this context having initialised that one first.
    context.AddServiceToRegister<ILockManager>(managers.Share<LockManager>());

    const auto abTests = managers.Share<AbTestingManager>();
    context.AddServiceToRegister<AbTestingManager>(abTests);
    context.AddServiceToRegister<IAbTestDataProvider>(abTests);

    context.AddServiceToRegister<QuestsSorter>(managers.Share<QuestsSorter>());

    // The class and its two interfaces lead to one object. A service can ask for the narrow
    // interface it needs and still works on the same state as the others.
    const auto wonders = managers.Share<MapPlaceableManager>();
    context.AddServiceToRegister<MapPlaceableManager>(wonders);
    context.AddServiceToRegister<IWonderConstructions>(wonders);
    context.AddServiceToRegister<IConstructionReminders>(wonders);
}

void AddStore(AppContext& context, const ManagerStore& managers) {
    context.AddServiceToRegister<AdInvocationManager>(managers.Share<AdInvocationManager>());

    context.AddServiceToRegister<IapManager>(managers.Share<IapManager>());

    context.AddServiceToRegister<GachaManager>(managers.Share<GachaManager>());
}

void AddContent(AppContext& context, const ManagerStore& managers) {
    const auto quests = managers.Share<QuestManager>();
    context.AddServiceToRegister<IQuestAccessor>(quests);
    context.AddServiceToRegister<QuestManager>(quests);

    // Add takes no manager from the store: these services are made for this context, unlike the
    // shared ones around them.
    context.Add<POILikesManager>();
    // The first type is the class to make, and those after it are the types it is registered
    // under. The class is repeated to be found by its own name as well; CityTravel below is found
    // only as ICityTravel.
    context.Add<PoiParameterStack, PoiParameterStack, IPoiScreenOpenings>();
    context.Add<CityTravel, ICityTravel>();

    context.AddServiceToRegister<FeedbackService>(managers.Share<FeedbackService>());

    context.Add<SimpleActionController>();
}

void AddRivals(AppContext& context, const ManagerStore& managers) {
    // A single object stands behind the three types, so a service that writes through one and a
    // service that reads through another share its state.
    const auto leaderboards = managers.Share<LevelLeaderboardManager>();
    context.AddServiceToRegister<LevelLeaderboardManager>(leaderboards);
    context.AddServiceToRegister<ILevelScoreAcceptor>(leaderboards);
    context.AddServiceToRegister<ILevelLeaderboardGetter>(leaderboards);

    context.AddServiceToRegister<FakeUsersManager>(managers.Share<FakeUsersManager>());

    context.AddServiceToRegister<PlayerComEventsManager>(managers.Share<PlayerComEventsManager>());

    context.AddServiceToRegister<LevelLocationManager>(managers.Share<LevelLocationManager>());

    context.AddServiceToRegister<FlagsLoader>(managers.Share<FlagsLoader>());
}

void AddHud(AppContext& context, const ManagerStore& managers) {
    // The renderer is tied to the manager: without a wallet manager in the view, neither is
    // registered.
    if (const auto* wallet = managers.Find<WalletView>(); wallet && wallet->Manager) {
        context.AddServiceToRegister<IUIWalletManager>(wallet->Manager);
        context.AddServiceToRegister<OverlayEffectRenderer>(wallet->Renderer);
    }

    if (const auto* hud = managers.Find<Ref<GenericHudManager>>(); hud && *hud) {
        context.AddServiceToRegister<GenericHudManager>(hud->Get());
        // The upcast is done before the pointer is handed over, so the address passed on is that
        // of the IHudState part, wherever it lies in the object.
        context.AddServiceToRegister<IHudState>(static_cast<IHudState*>(hud->Get()));
    }
}

void AddAds(AppContext& context, const ManagerStore& managers) {
    // Only the interface is registered, so AdsManager itself cannot be resolved from this context.
    // The presenter, in contrast, is known by its class.
    context.AddServiceToRegister<IAdsManager>(managers.Share<AdsManager>());
    context.AddServiceToRegister<IVideoAdConditionValidator>(managers.Share<VideoAdConditionValidator>());
    context.AddServiceToRegister<VideoAdsPresenter>(managers.Share<VideoAdsPresenter>());
}

void AddFlows(AppContext& context, const ManagerStore& managers) {
    context.Add<DailyEventManager, DailyEventManager, IDailyEventManager>();

    context.AddServiceToRegister<LevelNarrativeController>(managers.Share<LevelNarrativeController>());
    context.Add<NarrativeDialogs, IEventDialogs>();

    context.Add<QueueableActionsExecutor, IQueueableActionsExecutor>();

    context.Add<IapPurchasesMonitor>();

    context.Add<ScoreMultiplierProvider>();

    const auto pals = managers.Share<FurryPalsManager>();
    context.AddServiceToRegister<FurryPalsManager>(pals);
    context.AddServiceToRegister<IPalReminders>(pals);
    context.AddServiceToRegister<IPalsArrivals>(pals);
}

void AddEvents(AppContext& context, const ManagerStore& managers) {
    // Added whether or not there is an event manager, so IEventScores can be resolved in both
    // cases. Find may give null, and the cast keeps null as null, so EventScores has to accept a
    // missing manager.
    context.Add<EventScores, IEventScores>(static_cast<IGameEventManager*>(managers.Find<GameEventManager>()));
    // Share is reached only for a manager that the store has. Without it these four types are left
    // out together, so finding one of them means that the others are there too.
    if (managers.Find<GameEventManager>()) {
        const auto events = managers.Share<GameEventManager>();
        context.AddServiceToRegister<GameEventManager>(events);
        context.AddServiceToRegister<IGameEventManager>(events);
        context.AddServiceToRegister<IEventTransitionProvider>(events);
        context.AddServiceToRegister<ICurrentSideMapEvent>(events);
    }

    if (managers.Find<RaceEventManager>()) {
        const auto races = managers.Share<RaceEventManager>();
        context.AddServiceToRegister<RaceEventManager>(races);
        context.AddServiceToRegister<IRaceEventManager>(races);
    }

    if (managers.Find<StealingManager>()) {
        const auto stealing = managers.Share<StealingManager>();
        context.AddServiceToRegister<StealingManager>(stealing);
        context.AddServiceToRegister<IVaduScoreObserver>(stealing);
    }

    // Outside the conditions above, so it is added even when there is no event manager.
    context.Add<WeeklyLeaderboardRewardsManager>();
}

void AddTravel(AppContext& context, const ManagerStore& managers) {
    context.Add<ExternalLinksOpener, IExternalLinksOpener>();

    context.Add<PassportManager, PassportManager, IPassportPage>();

    context.AddServiceToRegister<EndlessTreasureManager>(managers.Share<EndlessTreasureManager>());

    context.Add<LevelByFlowProvider>();
}

void AddOffers(AppContext& context, const ManagerStore& managers) {
    context.Add<AdLimitsValidator>();

    context.Add<RewardsContactDataManager>();

    context.Add<MonetizrManager>();
    context.Add<IAPBasketManager>();
    context.Add<TipJarManager>();
    // Added after the basket and tip jar managers, and after IapManager in an earlier group, so
    // they come first in the order of initialisation.
    context.Add<IapPurchaseProcessor>();

    context.AddServiceToRegister<PromotionManager>(managers.Share<PromotionManager>());

    const auto lootbox = managers.Share<AdLootboxManager>();
    context.AddServiceToRegister<AdLootboxManager>(lootbox);
    context.AddServiceToRegister<IAdLootbox>(lootbox);

    const auto trivia = managers.Share<DailyTriviaManager>();
    context.AddServiceToRegister<DailyTriviaManager>(trivia);
    context.AddServiceToRegister<IDailyTrivia>(trivia);
}

// Has no use for the store, but keeps the parameter, since all functions in the list of
// InitializeAppContext need the same signature.
void AddLevelStarters(AppContext& context, const ManagerStore& managers) {
    context.Add<LevelStarter, LevelStarter, ITradingCardLevelStarter>();
    context.Add<LifeAtStake>();

    context.Add<SideMapLevelStarter>();
    context.Add<DebugLevelStarter>();
}

void AddSocial(AppContext& context, const ManagerStore& managers) {
    context.AddServiceToRegister<AdminGiftsManager>(managers.Share<AdminGiftsManager>());

    context.Add<IceBreakerManager>();
    // Registered under three interfaces but not under its own class, unlike LevelStarter above.
    context.Add<SocialManager, ISocialManager, ILoginChallengeSender, ITeamEntry>();
    context.Add<FolderMediaGallery, IMediaGallery>();

    context.Add<BannerManager>();
}

}  // namespace

void AppController::InitializeAppContext() {
    // The old context is released while it still exists, so that its services can undo their
    // registrations elsewhere, as a listener does. On the first call there is none.
    if (_appContext) _appContext->ReleaseContext();
    // The new context is built before the assignment destroys the old one. Services made by Add
    // start anew, while the managers in the store live on with their state.
    _appContext = std::make_unique<AppContext>();
    // This list sets the order of initialisation: a service that needs another one initialised has
    // to stand after it. A new function registers nothing until it is named here.
    for (const auto add : {AddGuides, AddWallet, AddRules, AddStore, AddContent, AddRivals, AddHud, AddAds, AddFlows,
                           AddEvents, AddTravel, AddOffers, AddLevelStarters, AddSocial})
        add(*_appContext, _managers);
    // Comes last, so that the whole list is in place when the context is registered with the
    // global one.
    _appContext->RegisterContext(&_globalContext);
}

}  // namespace QFN
