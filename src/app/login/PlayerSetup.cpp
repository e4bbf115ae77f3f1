// The managers are initialised over the player: at the start, and whenever the saved game is replaced.
#include "account/login/IAccountManager.h"
#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "account/signin/FacebookManager.h"
#include "app/AppController.h"
#include "assets/bundles/AssetBundleManager.h"
#include "base/StackTrace.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/device/MultiDevice.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesLuaBindings.h"
#include "economy/lives/LivesManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/IapManager.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "expr/LuaManager.h"
#include "level/boosters/BoostersManager.h"
#include "liveops/quests/AdLootbox.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestsSorter.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "platform/helpdesk/IHelpDeskManager.h"
#include "social/teams/SharedPurchaseRewards.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/cities/LocationManager.h"
#include "world/narrative/LevelNarrativeController.h"
#include "world/poi/POIManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// Binds the wallet to the current player and then the player manager to the wallet. The wallet
// must come first because it is passed on as initialised.
void InitPlayer(IContext& context, ManagerStore& managers) {
    managers.Get<LevelNarrativeController>().Init(context.Resolve<IConfig>(), context.Resolve<IModalsBuilder>());

    managers.Get<WalletManager>().Init(context.Resolve<IPlayerManager>().Player());

    context.Resolve<PlayerManager>().Init(context.Resolve<ILocationManager>(), managers.Get<WalletManager>());
}

// Gives the expression engine pointers to the managers that scripts can reach. It runs before
// InitQuests, which hands the same engine to the objectives and quests.
void BindExpressions(IContext& context, ManagerStore& managers, Player& player) {
    managers.Create<AdLootboxManager>();

    // Has to exist before the registration below, which fetches it from the store.
    managers.Create<DailyTriviaManager>();

    // The registration holds plain addresses, so it is done again whenever this setup runs over a
    // replaced player. The Facebook entry is null if the account manager has no such platform
    // manager or it is of another type. The lives and wonders are registered before their own
    // Init, so expressions that read them should wait until PreAppContextSetup has finished.
    context.Resolve<LuaManager>().RegisterManagers({
        .player = &player,
        .eventDispatcher = &context.Resolve<IEventDispatcher>(),
        .builder = &managers.Create<BuilderAdapter>(managers.Get<MapPlaceableManager>()),
        .locationManager = &context.Resolve<ILocationManager>(),
        .livesLuaBindings = &managers.Create<LivesLuaBindings>(managers.Get<LivesManager>()),
        .promotionManager = &managers.Get<PromotionManager>(),
        .facebookManager = dynamic_cast<FacebookManager*>(
            context.Resolve<IAccountManager>().TryGetPlatformManager(AccountType::Facebook)),
        .accountManager = &context.Resolve<IAccountManager>(),
        .bundleManager = &context.Resolve<AssetBundleManager>(),
        .timeManager = &context.Resolve<TimeManager>(),
        .dailyTriviaManager = &managers.Get<DailyTriviaManager>(),
        .endlessTreasureManager = &managers.Get<EndlessTreasureManager>(),
    });
}

// Initialises in a chain: the objectives read the player's progress, the quests take the
// objectives, and the sorter takes the quests. Each link needs the one before it.
void InitQuests(IContext& context, ManagerStore& managers, Player& player) {
    auto& config = context.Resolve<IConfig>();
    auto& players = context.Resolve<IPlayerManager>();
    auto& lua = context.Resolve<LuaManager>();
    auto& objectives = managers.Get<PlayerObjectivesManager>();
    objectives.Init(player.ObjectivesProgress(), lua, context.Resolve<TimeManager>());

    auto& quests = managers.Get<QuestManager>();
    // The wonders are passed here although InitWorld initialises them only afterwards, so at this
    // point the quests can keep them but not count on their state.
    quests.Init(config, objectives, lua, context.Resolve<IEventDispatcher>(), managers.Get<WalletManager>(), players,
                managers.Get<MapPlaceableManager>(), context.Resolve<ICoroutineExecutor>(),
                context.Resolve<ILocationManager>(), context.Resolve<IScreensManager>());
    managers.Get<QuestsSorter>().Init(quests, players, config);
}

// Loads the saved state of the world into the managers that CreateWorld made.
void InitWorld(IContext& context, ManagerStore& managers, Player& player) {
    // The wonders go first because the lock evaluation was built with a pointer to them, and the
    // cities are set up with those locks.
    managers.Get<MapPlaceableManager>().Init(context.Resolve<IConfig>(), context.Resolve<IPlayerManager>());
    // The cities take their state from the saved game's own location data, so replacing the save
    // requires this call again.
    context.Resolve<ILocationManager>().SetupLocations(player.PlayerDO().Locations);

    managers.Get<POIManager>().SetupPlayerState(context.Resolve<IPlayerManager>());
}

void InitStore(IContext& context, ManagerStore& managers) {
    managers.Get<IapManager>().Initialize(context.Resolve<IConfig>(), context.Resolve<IPlayerManager>(),
                                          context.Resolve<LuaManager>(), managers.Get<WalletManager>(),
                                          context.Resolve<IEventDispatcher>(), context.Resolve<TimeManager>());
    // The manager is named as receiver of "order" grants only after Initialize, so a grant handed
    // over at once finds it with its wallet and player.
    context.Resolve<GrantsLedger>().SetReceiver("order", &managers.Get<IapManager>());

    managers.Get<GachaManager>().Init(std::make_shared<SystemRandom>());
}

// Moves a player whose current city is locked to one that is open. It needs the cities from
// InitWorld and the player manager given to PlayerProfileLocal, so it comes after both.
void LeaveLockedCity(IContext& context, ManagerStore& managers) {
    auto& players = context.Resolve<IPlayerManager>();
    auto& cities = context.Resolve<ILocationManager>();
    // The usual case: the current city is open and nothing changes.
    if (cities.IsLocationUnlocked(players.CurrentLocationUid())) return;
    const auto last = cities.GetLocationByUid(PlayerProfileLocal::GetLastLevelPlayedData().Location);
    // The city of the last played level may not be found, so the null test comes first. It is
    // chosen only if it is open and unfinished: a player last seen in an open, unfinished city
    // goes back there, while a completed one sends them to the last unlocked city.
    const bool canReturn = last && cities.IsLocationUnlocked(last->Uid()) && !last->IsCompleted();
    players.SetCurrentLocation(canReturn ? last->Uid() : cities.GetLastUnlockedLocation());
}

}  // namespace

// Initialises the managers over the player and then names the user to analytics and crash logging.
// If the setup throws, the error is logged with a stack trace and neither id is set.
void AppController::OnLoginCompleted() {
    try {
        Player& player = _globalContext.Resolve<IPlayerManager>().Player();
        // The economy is brought up to date before the setup, so that the managers start from the
        // updated player.
        player.UpdateEconomy();
        PreAppContextSetup(player);

        Analytics::SetUserId(MultiDevice::GetUserId());
        CrashLoggerService::SetUserId(MultiDevice::GetUserId());
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception on login callback {} {}", error.what(), CurrentStackTrace());
        // Rethrowing stops OnConfigLoaded as well, so OnProfileLoaded does not run over managers
        // that are only half set up.
        throw;
    }
}

// Copies progress in one direction, from the saved game into the account's profile. It follows
// OnLoginCompleted, so the profile reflects the player after the setup.
void AppController::OnProfileLoaded() {
    auto& account = _globalContext.Resolve<IAccountManager>();
    const auto cities = _globalContext.Resolve<IConfig>().Get<FBConfig::LocationConfig>();
    account.Profile().UpdateProfileFromGameState(account.LocalPlayer()->PlayerDO(), cities);
}

// Initialises the managers over the given player and must be run again when the saved game is
// replaced, since they are bound to that player object. Time is corrected first, because the
// managers that follow are given the time manager. Player and wallet come next, then expressions,
// quests, world and store, each using what was set before it.
void AppController::PreAppContextSetup(Player& player) {
    // A date set back on the device since the game last saved gives no timer the time in between.
    _globalContext.Resolve<TimeManager>().MoveForwardTo(player.SaveTime());
    InitPlayer(_globalContext, _managers);
    BindExpressions(_globalContext, _managers, player);
    _globalContext.Resolve<TimeManager>().InstallDate = player.InstallDate();

    InitQuests(_globalContext, _managers, player);
    InitWorld(_globalContext, _managers, player);
    InitStore(_globalContext, _managers);
    // Comes after InitQuests, so the objectives it reports to have already been given the player's
    // progress.
    _managers.Get<ObjectiveProgressionTrackerListener>().Init(_globalContext.Resolve<IEventDispatcher>(),
                                                              _managers.Get<PlayerObjectivesManager>());

    _globalContext.Resolve<AssetBundleManager>().CheckRemainingBundleNeedToBeDownloaded();

    // LeaveLockedCity below reads the last played level through PlayerProfileLocal, so the player
    // manager has to be set first.
    PlayerProfileLocal::SetupPlayerManager(_globalContext.Resolve<IPlayerManager>());

    LeaveLockedCity(_globalContext, _managers);
    _managers.Get<LivesManager>().Init(_globalContext.Resolve<IPlayerManager>(), _managers.Get<WalletManager>(),
                                       _globalContext.Resolve<IEventDispatcher>(), _globalContext.Resolve<IConfig>(),
                                       _globalContext.Resolve<TimeManager>());
    // As with the store, the lives manager receives grants only once it has been initialised.
    _globalContext.Resolve<GrantsLedger>().SetReceiver(LivesManager::GrantKind, &_managers.Get<LivesManager>());
    // The shared rewards are created here with the wallet alone; StartWallet adds the wallet UI
    // later, if there is a view.
    _globalContext.Resolve<GrantsLedger>().SetReceiver(
        SharedPurchaseRewards::GrantKind, &_managers.Create<SharedPurchaseRewards>(_managers.Get<WalletManager>()));

    _managers.Get<BoostersManager>().Init(_globalContext.Resolve<IPlayerManager>(),
                                          _globalContext.Resolve<IEventDispatcher>(),
                                          _globalContext.Resolve<TimeManager>());

    // The help desk is optional. During login this runs before OnProfileLoaded, so it is given the
    // name and email the profile holds at that moment.
    if (const auto helpDesk = _globalContext.TryResolve<IHelpDeskManager>()) {
        const auto& profile = _globalContext.Resolve<IAccountManager>().Profile();
        helpDesk->Login(profile.Name(), profile.Email());
    }
}

}  // namespace QFN
