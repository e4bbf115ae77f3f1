/*
 * Builds the live event objects from config, advances their states, and leads the player through
 * their pop-ups and reward claims. A change of config or of the player's profile throws away the
 * whole set of events and builds a new one, so pop-up callbacks keep an event's uid and look it up
 * again. Process and Tick move states on, the lookups choose one event by priority, and the show
 * methods chain dialogues, modals and level requests. InitializeByContext has to run before Setup,
 * which makes the subscriptions and so leads to the first events.
 */
#include "liveops/events/GameEventManager.h"

#include "account/level/ILocationProgress.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "base/Strings.h"
#include "config_tables/LevelTables.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/screens/IScreensManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "hud/MapFlowRequests.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/CompletionGameEvent.h"
#include "liveops/events/EventRewards.h"
#include "liveops/events/GameEventMatch3LabelCounters.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IEventDialogs.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/events/sidemap/SideMapLeaderboard.h"
#include "liveops/events/ui/popups/CompetitionEventGenericModal.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "liveops/events/ui/popups/CompetitionEventPromotionDemotionModal.h"
#include "liveops/events/ui/popups/DailyCollectGameEventModal.h"
#include "liveops/events/ui/popups/EventLeaderboardModal.h"
#include "liveops/events/ui/popups/GameEventModal.h"
#include "liveops/events/ui/popups/GameEventVictoryModal.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/TimeManager.h"
#include "net/commands/SocialCommands.h"
#include "social/rewards/RewardsContactDataManager.h"
#include "social/teams/ISocialManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

using namespace std::chrono;

// Groups the two kinds played on a map of their own. They have their own leaderboard modals, skip
// the qualification pop-up, and count label data even for a level without a saved state.
bool IsSideMapKind(const GameEventBase& gameEvent) {
    return gameEvent.GameplayType() == GameEventGameplayType::SideMap ||
           gameEvent.GameplayType() == GameEventGameplayType::Mayor;
}

}  // namespace

GameEventManager::GameEventManager() = default;
GameEventManager::~GameEventManager() = default;

// Setup and the event constructors rely on what is gathered here, so nothing else may be called
// earlier.
void GameEventManager::InitializeByContext(IContext& context) {
    context.Inject(_walletManager, _networkStatusObserver, _eventDispatcher, _accountManager, _screensManager,
                   _locationManager, _modalsBuilder, _modalsManager, _playerManager, _lockManager, _timeManager,
                   _config, _eventDialogs);
    // This one is optional and may stay null. ClaimRewardsFor checks it and goes straight to its
    // next step when there is no wallet display to animate.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _rewardsContactDataManager = context.Link<RewardsContactDataManager>();
    _gameEventResourceManager = context.Link<IGameEventResourceManager>();
    _resourceReloads = context.Link<GameEventResourceManager>();
    _socialManager = context.Link<ISocialManager>();
    // Kept because each rebuild passes the context to the new events, so it must outlive the
    // subscriptions that trigger rebuilds.
    _context = &context;
}

// Drops the events and the subscriptions, so that a later config or profile update can't rebuild
// events from a context that has been released. The null checks allow for members that were never
// filled.
void GameEventManager::ReleaseByContext(IContext&) {
    _eventsDict.clear();
    _eventsList.clear();
    if (_gameEventResourceManager) _gameEventResourceManager->Clear();
    IConfig::OnConfigUpdated.RemoveAll(this);
    if (_accountManager) _accountManager->ProfileUpdated.RemoveAll(this);
}

void GameEventManager::Setup() {
    FollowConfig(*_config, this, &GameEventManager::SetupGameEventMetaConfig);
    // Removing before adding keeps a single subscription when Setup runs more than once. Otherwise
    // one profile update would rebuild the events several times.
    _accountManager->ProfileUpdated.Remove(this, &GameEventManager::OnProfileUpdated);
    _accountManager->ProfileUpdated.Add(this, &GameEventManager::OnProfileUpdated);
}

void GameEventManager::SetupGameEventMetaConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // A rebuild is costly and replaces every event object, so updates that touch neither of these
    // two tables are ignored.
    if (!updatedConfigs.Overlaps<PBConfig::GameEventConfig, PBConfig::GameEventMetaConfig>()) return;
    // The result may be null. The getters that read it then fall back to a zero, an unshifted
    // clock or the earliest date. It is refreshed before the rebuild so that new events don't meet
    // old timing values.
    _metaConfig = config.TryGetDefaultFromDictionary<PBConfig::GameEventMetaConfig>();
    OnPlayerProfileUpdated(config);
}

// Any profile update causes a full rebuild, not a partial refresh, so plain pointers to events
// must not be kept across one.
void GameEventManager::OnProfileUpdated(Player&) { OnPlayerProfileUpdated(*_config); }

// Replaces the whole set of events. The manager gives up its share of the old objects at once, and
// a pointer taken from FindGameEventByUid or a lookup is valid only until the next call of this
// method.
void GameEventManager::OnPlayerProfileUpdated(IConfig& config) {
    _eventsDict.clear();
    _eventsList.clear();
    // The sum is built up with additions further down, so without this reset each rebuild would
    // add the same durations again.
    _totalRelativeDuration = 0;
    const auto configs = config.Get<PBConfig::GameEventConfig>();
    // The lists are already empty at this point, so without the table IsReady answers false and
    // the lookups find nothing.
    if (configs.IsMissing()) {
        BDebug::LogError(LogCat::General, "GameEventConfig is missing");
        return;
    }
    // There is no state proxy until a player exists, in which case this step is passed over and
    // the events are still built.
    if (GameEventStateProxy* proxy = StateProxy()) proxy->ReleaseGarbageGameEventStates(configs);

    for (const auto& [uid, record] : configs) {
        const GameEventBase::Config eventConfig = record;
        GameEventPtr gameEvent;
        // The gameplay type picks the class. An unknown value is logged and only that record is
        // skipped, so one bad row doesn't cost the player the remaining events.
        switch (record->GameplayType) {
            case GameEventGameplayType::Completion:
                // The manager hands itself over twice because it fills two separate constructor
                // parameters. The events refer back to it, so they rely on it staying alive.
                gameEvent = std::make_shared<CompletionGameEvent>(eventConfig, *_context, *this, *this);
                break;
            case GameEventGameplayType::Collection:
                gameEvent = std::make_shared<CollectionGameEvent>(eventConfig, *_context, *this, *this);
                break;
            case GameEventGameplayType::Competition:
                gameEvent = std::make_shared<CompetitionGameEvent>(eventConfig, *_context, *this, *this);
                break;
            case GameEventGameplayType::SideMap:
                gameEvent = std::make_shared<SideMapGameEvent>(eventConfig, *_context, *this, *this);
                break;
            case GameEventGameplayType::Mayor:
                gameEvent = std::make_shared<MayorGameEvent>(eventConfig, *_context, *this, *this);
                break;
            default:
                BDebug::LogError(LogCat::General, "Unknown game event type {}", ToUnderlying(record->GameplayType));
        }
        if (!gameEvent) continue;
        // The dictionary serves lookups by uid and the list serves ordered passes. Both share
        // ownership of the same object, so they have to be filled and cleared together.
        _eventsDict[gameEvent->Uid()] = gameEvent;
        _eventsList.push_back(gameEvent);
    }
    // Only events with relative scheduling take up room on the shared timeline. With relative
    // durations of 3 and 4 and an event of another scheduling type lasting 10, the total is 7.
    for (const GameEventPtr& gameEvent : _eventsList)
        if (gameEvent->SchedulingType() == SchedulingType::Relative) _totalRelativeDuration += gameEvent->Duration();

    if (_gameEventResourceManager) {
        // The resource manager is given plain pointers that it doesn't own. Its former set is
        // cleared first, since the events behind it were dropped at the top of this method.
        _gameEventResourceManager->Clear();
        std::vector<GameEventBase*> events;
        for (const GameEventPtr& gameEvent : _eventsList) events.push_back(gameEvent.get());
        _gameEventResourceManager->SetupGameEvents(events);
    }
}

// The debug offset moves the clock for whoever asks here: an offset of 3600 reports a time one
// hour ahead, and a negative one goes back. Without a meta config the plain time is returned.
DateTime GameEventManager::GetCurrentUtcDateTime() const {
    const DateTime now = _timeManager->GetCurrentDateTime();
    return _metaConfig ? now + seconds(_metaConfig->DebugLocalTimeOffsetInSeconds) : now;
}

// Adds up the relative events that come before the given index. With indexes 1, 2 and 3 lasting 2,
// 3 and 5, index 3 gives 5 and index 1 gives 0. The comparison is strict, so an event never counts
// its own duration, nor that of another with the same index.
int GameEventManager::GetTotalPrecedingDuration(int relativeSortIndex) const {
    int total = 0;
    for (const GameEventPtr& gameEvent : _eventsList)
        if (gameEvent->SchedulingType() == SchedulingType::Relative &&
            gameEvent->RelativeSortIndex() < relativeSortIndex)
            total += gameEvent->Duration();
    return total;
}

// Joins the configured date with the start hour and minute. A date of 4 March 2024 with hour 10
// and minute 30 gives 10:30 on that day. Without a configured date the answer is the earliest
// possible time, which callers must be ready for.
DateTime GameEventManager::GetRelativeTimelineStart() const {
    if (!_metaConfig || !_metaConfig->RelativeTimelineStart) return MinDateTime;
    const PBConfig::DayMonthYear& date = *_metaConfig->RelativeTimelineStart;
    // The operands must stay in the order year, month, day. A day beyond the end of its month
    // rolls over: 30 February 2023 becomes 2 March.
    const sys_days day{year{date.Year} / date.Month / date.Day};
    return day + hours(_metaConfig->UtcHourToStart) + minutes(_metaConfig->UtcMinuteToStart);
}

// Without a meta config the start is taken as midnight.
std::pair<int, int> GameEventManager::GetUtcHourAndMinuteToStart() const {
    if (!_metaConfig) return {0, 0};
    return {_metaConfig->UtcHourToStart, _metaConfig->UtcMinuteToStart};
}

// Returns null as long as there is no player, so callers must check the result, as the rebuild
// does.
GameEventStateProxy* GameEventManager::StateProxy() const {
    if (!_playerManager || !_playerManager->HasPlayer()) return nullptr;
    return &_playerManager->Player().GameEventStateProxy();
}

TamSprigProfile* GameEventManager::OwnProfile() const {
    return _accountManager ? &_accountManager->Profile() : nullptr;
}

ISocialManager* GameEventManager::SocialManager() const { return _socialManager.Get(); }

int GameEventManager::TimeBeforeEventEndNotification() const {
    return _metaConfig ? _metaConfig->TimeBeforeEventEndNotification : 0;
}

// A missing network observer counts as being offline.
bool GameEventManager::IsNetworkReachable() const {
    return _networkStatusObserver && _networkStatusObserver->IsNetworkReachable();
}

// Being offline makes the manager not ready even when events are loaded, which silences Process
// and the announcement checks together.
bool GameEventManager::IsReady() const { return !_eventsList.empty() && IsNetworkReachable(); }

ScreenType GameEventManager::CurrentScreen() const {
    return _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
}

// Advances each event, then works out whether one of them has just begun to need its resources. It
// does so by comparing what each event wanted before and after the pass.
void GameEventManager::ProcessStates() {
    const TamSprigProfile* profile = OwnProfile();
    // Events stand still until the player has passed at least one level. An id made of blanks
    // counts as none.
    if (!profile || Trim(profile->HighestPassedLevelId()).empty()) return;
    if (_lockManager->IsLocked(WeeklyStoriesLockKey, LockItemType::DailyTour)) return;
    // Must be collected before the states move, since afterwards the earlier answer is lost. The
    // shared pointers keep these events alive for the second look below, even if the manager's own
    // list is rebuilt meanwhile.
    std::vector<GameEventPtr> unwanted;
    for (const GameEventPtr& gameEvent : _eventsList)
        if (!gameEvent->ShouldKeepResourceLoaded()) unwanted.push_back(gameEvent);
    // Runs over a copy, because a rebuild set off from inside an event would clear the member list
    // in the middle of the loop.
    for (const GameEventPtr& gameEvent : std::vector(_eventsList)) gameEvent->TryProcessState();
    // The map loads the packs on its way in; an event that starts while the game stands on it, as after a night in
    // the background, would show its pop-up without its pictures until the next way to the map. Elsewhere that way
    // loads them.
    const bool started = std::ranges::any_of(
        unwanted, [](const GameEventPtr& gameEvent) { return gameEvent->ShouldKeepResourceLoaded(); });
    // A reload is asked for only on the map, with a network, and while no other load is running,
    // so two loads are not stacked on each other.
    if (started && HasAny(CurrentScreen(), ScreenType::Map) && IsNetworkReachable() && !_resourceReloads->IsLoading())
        _resourceReloads->TryReload("MapScreen", ScreenType::MapScreen);
}

// States go first, so the request for remote data is made from each event's new state and not from
// the one it is leaving.
void GameEventManager::Process() {
    if (!IsReady()) return;
    ProcessStates();
    const auto city = _playerManager->CurrentLocation();
    // Remembered for GetMatch3DataFor, which therefore sees the value of the latest Process and
    // not a live one. With 29 of 30 stages done the fraction is about 0.97 and the flag stays
    // false; without a current location it is false too.
    _allLevelsOfLocationAreComplete = city && city->GetStageProgress(Stage::Best).Fraction() >= 1.0f;
    for (const GameEventPtr& gameEvent : std::vector(_eventsList)) gameEvent->UpdateRemoteDataIfNeeded();
    // Restarts the interval, so Tick doesn't repeat the work right after a full pass.
    _lastTimeTicked = Time::Now();
}

// A light check while the player stands on the map. Offline, or on another screen, closed events
// wait for a later tick or for Process.
void GameEventManager::Tick() {
    if (!_screensManager || !IsNetworkReachable() || !HasAny(CurrentScreen(), ScreenType::Map)) return;
    // Exactly one interval is still too early; the work runs only once more than that has gone by.
    // The time is then stored before the search, so a tick that finds nothing also starts a new
    // wait.
    if (Time::Now() - _lastTimeTicked <= TickTimeInternal) return;
    _lastTimeTicked = Time::Now();
    // Every running event whose window has closed ends now, as it would once the map is built again: a game left
    // open on the map would otherwise offer an ended season's table for submitting, and never its claim. The widgets
    // hear of it first, while the records still stand, so that what a flow reached is paid from them.
    std::vector<GameEventPtr> expired;
    // Only Active events are tested, so one whose state has already moved on isn't reported again
    // here. Zero time left counts as closed. The matches are gathered first, because listeners may
    // change the event list while they are being told.
    for (const GameEventPtr& gameEvent : _eventsList)
        if (gameEvent->Status() == GameEventStatus::Active && gameEvent->GetTimeLeft() <= TimeSpan{})
            expired.push_back(gameEvent);
    // States are advanced from here only when something has expired, which keeps ordinary ticks
    // cheap.
    if (expired.empty()) return;
    for (const GameEventPtr& gameEvent : expired) OnGameEventExpired.EmitGuarded("An event's expiry", *gameEvent);
    ProcessStates();
}

// An empty or unknown uid gives null. The caller doesn't own the result and should keep the uid,
// not the pointer, for work that finishes later, since a rebuild replaces the object.
GameEventBase* GameEventManager::FindGameEventByUid(const std::string& gameEventUid) const {
    if (gameEventUid.empty()) return nullptr;
    const GameEventPtr* found = _eventsDict.Find(gameEventUid);
    return found ? found->get() : nullptr;
}

// Chooses among events that satisfy the predicate, aren't excluded from lookups, and have their
// assets at hand. The network is not consulted, so GetCurrentSideMapEvent can call this while
// offline.
GameEventBase* GameEventManager::PickHighestPriority(const Predicate& predicate) const {
    std::vector<IComparableEvent*> events;
    for (const GameEventPtr& gameEvent : _eventsList) events.push_back(gameEvent.get());
    IComparableEvent* found = GameEventUtils::GetHighestPriorityEvent(
        [&](IComparableEvent& event) {
            // The cast holds because the list was filled from GameEventBase objects just above.
            auto& gameEvent = static_cast<GameEventBase&>(event);
            if (!predicate(gameEvent) || gameEvent.ExcludeFromLookup()) return false;
            // An event without resources must pass here, since it has no assets whose arrival
            // could be waited for.
            if (gameEvent.HasNoResources()) return true;
            return _gameEventResourceManager->AllAssetsAvailable(gameEvent.Uid());
        },
        events);
    return static_cast<GameEventBase*>(found);
}

// Adds the demand for a network to the common search. Offline it returns null, even if a matching
// event is fully loaded.
GameEventBase* GameEventManager::GetHighestPriorityEvent(const Predicate& eventPredicate) const {
    if (!IsNetworkReachable()) return nullptr;
    return PickHighestPriority(eventPredicate);
}

GameEventBase* GameEventManager::GetHighestPriorityEventByStatus(GameEventStatus status) const {
    return GetHighestPriorityEvent([status](GameEventBase& gameEvent) { return gameEvent.Status() == status; });
}

// Returns an empty picture when no side map event is current, when its settings aren't there, or
// when they carry no transition prefab.
IEventTransitionProvider::Picture GameEventManager::CurrentEventTransition() const {
    const GameEventBase* event = GetCurrentSideMapEvent();
    if (!event) return {};
    const auto settings = _gameEventResourceManager->GetSettings(event->Uid());
    if (!settings || !settings->TransitionPrefab) return {};
    return {.Uid = event->Uid(), .Prefab = settings->TransitionPrefab.Shared()};
}

GameEventBase* GameEventManager::GetCurrentSideMapEvent() const {
    if (!_screensManager) return nullptr;
    // During a transition the target screen counts, so the event is already known while its map is
    // being entered. That is what lets CurrentEventTransition supply a picture at that moment.
    const ScreenType screen = _screensManager->IsTransitionInProgress()
                                  ? _screensManager->GetTransitionTargetScreenType()
                                  : _screensManager->GetCurrentScreenType();
    GameEventGameplayType wanted;
    // The Mayor screen is tested first, so a screen value that matches both flags yields the Mayor
    // event.
    if (HasAny(screen, ScreenType::Mayor))
        wanted = GameEventGameplayType::Mayor;
    else if (HasAny(screen, ScreenType::SideMap))
        wanted = GameEventGameplayType::SideMap;
    else
        return nullptr;
    // Ended events are accepted along with Active ones, so the map keeps its event and its palette
    // after time has run out while the player is still there.
    return PickHighestPriority([wanted](GameEventBase& gameEvent) {
        return gameEvent.GameplayType() == wanted &&
               (gameEvent.Status() == GameEventStatus::Active || gameEvent.Status() == GameEventStatus::Ended);
    });
}

// Gives null when there is no current event, no settings or no palette, so callers need a default
// look of their own. The pointer is not theirs to delete.
const IPalette* GameEventManager::CurrentSideMapEventPalette() const {
    const GameEventBase* event = GetCurrentSideMapEvent();
    const auto settings =
        event && _gameEventResourceManager ? _gameEventResourceManager->GetSettings(event->Uid()) : nullptr;
    return settings && settings->Palette ? settings->Palette.Get() : nullptr;
}

std::vector<std::pair<GameEventBase*, DateTime>> GameEventManager::GetFutureNotifiableEvents(
    const TimeSelector& timeSelector) const {
    std::vector<std::pair<GameEventBase*, DateTime>> events;
    // Compares with the plain clock, without the debug offset that GetCurrentUtcDateTime adds.
    const DateTime now = _timeManager->GetCurrentDateTime();
    // The caller's selector decides which moment of an event matters, such as its start or its
    // end. A moment equal to now is still included, and the result follows the order of the event
    // list, not the order of time.
    for (const GameEventPtr& gameEvent : _eventsList)
        if (const DateTime time = timeSelector(*gameEvent); time >= now) events.emplace_back(gameEvent.get(), time);
    return events;
}

// Works out what the active events offer on one level. It returns null when offline or when the
// level isn't in the config, so null means that no answer can be given, while an object without
// labels means there is nothing to gather.
std::shared_ptr<GameEventMatch3LabelCounters> GameEventManager::GetMatch3DataFor(const std::string& levelUid) {
    if (!IsNetworkReachable()) return nullptr;
    const auto levelConfig = _config->Get<FBConfig::LevelConfig>().Find(levelUid);
    if (!levelConfig) return nullptr;
    LevelStatePtr levelState = _locationManager->GetLevelState(levelUid);
    // Must be noted before the pointer is replaced below, because afterwards every level seems to
    // have a state.
    const bool hadState = levelState != nullptr;
    if (!hadState) {
        levelState = std::make_shared<PBGame::LevelState>();
        levelState->SourceUid = levelUid;
    }
    GameEventMatch3LabelCounters::Builder builder;
    builder.Start(_metaConfig.get(), levelUid, *levelState, _allLevelsOfLocationAreComplete);
    for (const GameEventPtr& gameEvent : _eventsList) {
        if (gameEvent->Status() != GameEventStatus::Active) continue;
        // On a level without a saved state only the side map kinds count. With an active
        // Collection event and an active SideMap event, such a level gets the labels of the
        // SideMap event alone; once it has a state, both are applied.
        if (hadState || IsSideMapKind(*gameEvent)) builder.Apply(*gameEvent);
    }
    return std::make_shared<GameEventMatch3LabelCounters>(builder.Build());
}

// Builds the full set of counters on each call, so it is better not to ask this in a tight loop.
bool GameEventManager::CanLabelsBeGatheredAtLevel(const std::string& levelUid) {
    const auto counters = GetMatch3DataFor(levelUid);
    return counters && counters->HasAny();
}

// An unknown uid is logged and the score is dropped; nothing is kept for an event that might
// appear later.
void GameEventManager::IncrementScores(const std::string& eventUid, int score) {
    GameEventBase* gameEvent = FindGameEventByUid(eventUid);
    if (!gameEvent) return BDebug::LogError(LogCat::General, "Game event {} is not found", eventUid);
    gameEvent->AddScore(score);
}

void GameEventManager::DebugSetScore(const std::string& eventUid, int score) {
    GameEventBase* gameEvent = FindGameEventByUid(eventUid);
    if (!gameEvent) return BDebug::LogError(LogCat::General, "Game event {} is not found", eventUid);
    gameEvent->DebugSetScore(score);
}

void GameEventManager::DebugReleaseEvent(const std::string& eventUid) {
    GameEventBase* gameEvent = FindGameEventByUid(eventUid);
    if (!gameEvent) return BDebug::LogError(LogCat::General, "Game event {} is not found", eventUid);
    // The release comes before the signal, so listeners see the event already released. The signal
    // is sent without the HUD icon check that TryFireExpirationEvent makes.
    gameEvent->DebugForceRelease();
    OnGameEventExpired.EmitGuarded("An event's expiry", *gameEvent);
}

void GameEventManager::OnAccomplishClaim(GameEventBase& gameEvent) {
    OnGameEventClaimedAfterAccomplish.EmitGuarded("An event's claim", gameEvent);
}

// Claims and the pop-ups that follow them.

void GameEventManager::ClaimRewardsFor(GameEventBase& gameEvent) {
    // The claim is taken first and the expiry check follows at once, even if the reward then
    // proves invalid, so that an event with nothing left to show still leaves the HUD.
    const std::optional<GameEventReward> reward = gameEvent.ClaimReward();
    TryFireExpirationEvent(gameEvent);
    // With no valid reward the method stops here: nothing is paid and none of the pop-ups below
    // appear.
    if (!reward || !RewardsUtility::IsRewardValid(*reward)) {
        BDebug::LogError(LogCat::General, "Reward for {} is not valid", gameEvent.Uid());
        return;
    }
    const GameEventCurrencyFlowData analytics = gameEvent.GetCurrencyFlowAnalyticsData();
    // The wallet is credited before the pop-up is built, so the payment doesn't depend on the
    // pop-up being shown or closed.
    EarnEventReward(*_walletManager, *reward, TransactionTag::GameEvent, analytics);

    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    const std::string uid = gameEvent.Uid();
    // The flag lives on the heap because the closing function may be copied, and the copies must
    // share one answer. A plain captured bool would be separate in each copy.
    const auto closed = std::make_shared<bool>(false);
    // Carries the player on once the reward pop-up has closed: first the flight of the earned
    // currencies, then a dialogue if the event has one, then ShowGameEventAfterReward.
    auto onClose = [this, uid, closed] {
        // The exchange returns the old value, so the first call reads false and goes on, while a
        // second one reads true and leaves. Without it a repeated close would play the whole
        // sequence twice.
        if (std::exchange(*closed, true)) return;
        const auto afterFlight = [this, uid] {
            // The claim or the currency flight may have led to a rebuild, so the event is looked
            // up afresh. If it is gone, the sequence ends quietly.
            GameEventBase* claimed = FindGameEventByUid(uid);
            if (!claimed) return;
            const std::string dialog = claimed->GetCurrentRewardFollowingNarrativeId();
            if (dialog.empty()) return ShowGameEventAfterReward(*claimed, true);
            ShowDialog(dialog, ShowMode::Delayed, *claimed, [this, uid] {
                if (GameEventBase* shown = FindGameEventByUid(uid)) ShowGameEventAfterReward(*shown, true);
            });
        };
        // The next step waits for the animation when there is a wallet display, and otherwise runs
        // straight away so the chain isn't cut.
        if (_uiWalletManager)
            _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::GameEvent, Bind(this, afterFlight));
        else
            afterFlight();
    };
    // If the pop-up can't be made, the player has been paid already, so the rest of the sequence
    // runs as though it had been closed.
    if (!popup) return onClose();
    const GameEventRewardLocParams texts = gameEvent.GetCurrentRewardLocalizationParams();
    TextArgs arguments;
    for (const std::string& parameter : texts.LocParams) arguments.emplace_back(parameter);
    popup->SetupInitialParams(*reward, texts.HeaderLocKey, texts.TitleLocKey, Bind(this, onClose), arguments);
    // Has to come before ShowModal, because it concerns the next modal that carries this tag.
    _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
    popup->ShowModal(ShowMode::Delayed, ModalsTags::GameEvent);
}

// An event counts as expired for its listeners once it no longer wants its HUD icon, whatever its
// status says.
void GameEventManager::TryFireExpirationEvent(GameEventBase& gameEvent) {
    if (!gameEvent.ShouldShowHudIcon()) OnGameEventExpired.EmitGuarded("An event's expiry", gameEvent);
}

// Plays a narrative with the event's own parameters and then calls onEnd. Callers put the modal or
// level request that must follow the dialogue into onEnd, since this method returns before the
// dialogue is over.
void GameEventManager::ShowDialog(const std::string& dialogUid, ShowMode showMode, GameEventBase& gameEvent,
                                  std::function<void()> onEnd) {
    Data::Map special;
    for (const auto& [key, value] : gameEvent.GetDialogueSpecialParams()) special[key] = value;
    _eventDialogs->ShowEventDialog(dialogUid, showMode, std::string(ModalsTags::GameEvent), Data(std::move(special)),
                                   Bind(this, std::move(onEnd)));
}

// Decides what follows a reward. A won event gets its victory modal first; one that isn't won goes
// directly to the closing step. With afterClaim false, as when a finished Completion event is
// opened by hand, the victory modal is shown and nothing is closed off.
void GameEventManager::ShowGameEventAfterReward(GameEventBase& gameEvent, bool afterClaim) {
    const GameEventGameplayType type = gameEvent.GameplayType();
    if (gameEvent.IsWon()) {
        const std::string uid = gameEvent.Uid();
        auto onHidden = [this, uid, afterClaim, type] {
            if (!afterClaim) return;
            // The HUD plays its reveal and then runs the callback, so the remaining steps wait for
            // the animation. Whoever handles this event must call it, or ClaimDone is never
            // reached on this path.
            _eventDispatcher->TriggerEvent(GameEventPassportHudRevealAnimationTriggerEvent{
                .GameEventUid = uid,
                .Callback = Bind(this, [this, type, uid] {
                    // Null covers both an event that has vanished and one that isn't a
                    // competition, so neither goes on to the special reward information.
                    const auto* won = dynamic_cast<const CompetitionGameEvent*>(FindGameEventByUid(uid));
                    if (won && won->AnySpecialRewardWon())
                        return _rewardsContactDataManager->ShowSpecialRewardInformation(
                            Bind(this, &GameEventManager::ClaimDone));
                    if (type == GameEventGameplayType::Competition || type == GameEventGameplayType::Completion)
                        ClaimDone();
                })});
        };
        const auto victory =
            _modalsBuilder->CreateModalView<GameEventVictoryModalController>(ModalsType::GameEventVictory);
        // Without a victory modal the steps that would follow its closing run immediately.
        if (!victory) return onHidden();
        victory->Setup(gameEvent, Bind(this, std::move(onHidden)));
        _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
        victory->ShowModal(ShowMode::Delayed, ModalsTags::GameEvent);
        return;
    }
    if (!afterClaim) return;
    switch (type) {
        case GameEventGameplayType::SideMap:
        case GameEventGameplayType::Mayor:
        case GameEventGameplayType::Completion: return ClaimDone();
        case GameEventGameplayType::Competition:
            // A Competition that is still Active after the claim has more to play, so its own
            // modal opens in place of ClaimDone.
            if (gameEvent.Status() == GameEventStatus::Active)
                return AutoShowCompetitionGameEventModal(gameEvent, ShowMode::Delayed);
            return ClaimDone();
        default: return;
    }
}

// States are advanced before the signal, so that whoever reacts to it already sees the events as
// they stand after the claim.
void GameEventManager::ClaimDone() {
    ProcessStates();
    _eventDispatcher->TriggerEvent(OnClaimDone{});
}

void GameEventManager::GoToNextGameEventLevel() { _eventDispatcher->TriggerEvent(EventFlowRequestedEvent{}); }

void GameEventManager::ResumeGameFlow() { _eventDispatcher->TriggerEvent(FlowContinueRequestedEvent{}); }

// This check and ShouldShowStartAnnouncement split the events due for showing by whether a result
// is waiting. Both can be true at once when they are satisfied by different events.
bool GameEventManager::ShouldShowEndAnnouncement() const {
    return IsReady() && std::ranges::any_of(_eventsList, [](const GameEventPtr& gameEvent) {
               return gameEvent->ShouldBeAutoShown() && gameEvent->WaitingToShowResult();
           });
}

bool GameEventManager::ShouldShowStartAnnouncement() const {
    return IsReady() && std::ranges::any_of(_eventsList, [](const GameEventPtr& gameEvent) {
               return gameEvent->ShouldBeAutoShown() && !gameEvent->WaitingToShowResult();
           });
}

// Overlaps with the two announcement checks, since an event that is ready to collect also falls
// under one of them.
bool GameEventManager::ShouldShowCollectScreen() const {
    return IsReady() && std::ranges::any_of(_eventsList, [](const GameEventPtr& gameEvent) {
               return gameEvent->ShouldBeAutoShown() && gameEvent->IsReadyToCollect();
           });
}

// Only competitions report a running update, so events of other classes are passed over by the
// cast.
bool GameEventManager::AnyFetchingData() const {
    return std::ranges::any_of(_eventsList, [](const GameEventPtr& gameEvent) {
        const auto* competition = dynamic_cast<const CompetitionGameEvent*>(gameEvent.get());
        return competition && competition->IsUpdatingDataNow();
    });
}

// Picks the first of the events due for showing, in priority order. Unlike the lookups by
// predicate it asks neither for a network nor for loaded assets.
GameEventBase* GameEventManager::GetGameEventToAutoShow() {
    _tempEventsList.clear();
    for (const GameEventPtr& gameEvent : _eventsList)
        if (gameEvent->ShouldBeAutoShown()) _tempEventsList.push_back(gameEvent.get());
    if (_tempEventsList.empty()) return nullptr;
    std::ranges::sort(_tempEventsList, [](const GameEventBase* x, const GameEventBase* y) {
        return GameEventPriorityComparer()(*x, *y);
    });
    GameEventBase* first = _tempEventsList.front();
    // Emptied before returning, so the reused list doesn't hold plain pointers to events that a
    // later rebuild destroys.
    _tempEventsList.clear();
    return first;
}

// Returns true once an event has been chosen, which doesn't promise that a modal opened: the show
// methods may still give up, for example when a view can't be created.
bool GameEventManager::TryAutoShowGameEvent() {
    GameEventBase* chosen = GetGameEventToAutoShow();
    // The event about to be shown is left out of the refresh, while the others ask for their data
    // now.
    for (const GameEventPtr& gameEvent : std::vector(_eventsList))
        if (gameEvent.get() != chosen) gameEvent->UpdateRemoteDataIfNeeded();
    if (!chosen) return false;
    AutoShowGameEvent(*chosen);
    return true;
}

void GameEventManager::AutoShowGameEvent(GameEventBase& gameEvent) {
    using enum GameEventGameplayType;
    // A narrative that precedes the event is played first, and the modal opens from its end
    // callback. Without one, the modal for the gameplay type is chosen directly below.
    const std::string preceding = gameEvent.CurrentNarrativeIds().first;
    if (!preceding.empty()) {
        const std::string uid = gameEvent.Uid();
        return ShowDialog(preceding, ShowMode::Delayed, gameEvent, [this, uid] {
            // The dialogue may last long enough for a rebuild, so the event is fetched again by
            // uid and the method stops if it has gone.
            GameEventBase* shown = FindGameEventByUid(uid);
            if (!shown) return;
            switch (shown->GameplayType()) {
                case Completion: return AutoShowCompletionGameEventModal(*shown);
                case Collection: return AutoShowCollectionGameEventModal(*shown);
                default: return AutoShowCompetitionGameEventModal(*shown, ShowMode::Delayed);
            }
        });
    }
    switch (gameEvent.GameplayType()) {
        case SideMap:
        case Mayor:
            // A player coming back from a side map whose event has Ended sees the final
            // leaderboard at once. In other cases, such as an Active event or an arrival from
            // another screen, the usual competition path decides.
            if (gameEvent.Status() == GameEventStatus::Ended && _screensManager &&
                HasAny(_screensManager->GetPreviousScreenType(), ScreenType::SideMap))
                return ShowLeaderboardModal(gameEvent, ShowMode::Delayed);
            return AutoShowCompetitionGameEventModal(gameEvent, ShowMode::Delayed);
        case Completion: return AutoShowCompletionGameEventModal(gameEvent);
        case Collection: return ShowCollectionGameEvent(gameEvent, ShowMode::Delayed);
        default: return AutoShowCompetitionGameEventModal(gameEvent, ShowMode::Delayed);
    }
}

void GameEventManager::ShowEvent(const std::string& eventUid, ShowMode showMode) {
    using enum GameEventGameplayType;
    GameEventBase* gameEvent = FindGameEventByUid(eventUid);
    // Events open only over the map. On another screen the request is dropped, not put off.
    if (!gameEvent || !HasAny(CurrentScreen(), ScreenType::Map)) return;
    const std::string preceding = gameEvent->CurrentNarrativeIds().first;
    // The dialogue is played only while the event still waits to be notified, so opening it again
    // by hand goes straight to the modal.
    if (!preceding.empty() && gameEvent->WaitingToBeNotified()) {
        return ShowDialog(preceding, showMode, *gameEvent, [this, eventUid, showMode] {
            GameEventBase* shown = FindGameEventByUid(eventUid);
            if (!shown) return;
            if (shown->GameplayType() == Completion) return ShowCompletionGameEvent(*shown, showMode);
            if (shown->GameplayType() != Collection) ShowCompetitionGameEvent(*shown, showMode);
        });
    }
    switch (gameEvent->GameplayType()) {
        case Completion: return ShowCompletionGameEvent(*gameEvent, showMode);
        case Collection: return ShowCollectionGameEvent(*gameEvent, showMode);
        // The competition and side map kinds open as Delayed here, whatever show mode the caller
        // passed.
        default: return AutoShowCompetitionGameEventModal(*gameEvent, ShowMode::Delayed);
    }
}

// Opens the Completion modal on the game's own initiative, which is why it logs an auto pop-up and
// passes AutoOpen. ShowCompletionGameEvent is the counterpart for opening by hand and does
// neither.
void GameEventManager::AutoShowCompletionGameEventModal(GameEventBase& gameEvent) {
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "game_event", gameEvent.Uid()));
    const auto popup = _modalsBuilder->CreateModalView<GameEventModalController>(ModalsType::GameEvent);
    if (!popup) return;
    // Both narrative ids are read now and the following one is kept for the close callback, so
    // later state changes don't alter which dialogue is played.
    const auto [preceding, following] = gameEvent.CurrentNarrativeIds();
    const std::string uid = gameEvent.Uid();
    popup->Setup(GameEventOpeningReason::AutoOpen, gameEvent,
                 Bind(this, [this, uid, following](bool shouldGoToNextLevel) {
                     GameEventBase* shown = FindGameEventByUid(uid);
                     // With no closing dialogue, or with the event gone, the wish to play on is
                     // honoured at once. Otherwise the level request waits until the dialogue has
                     // ended.
                     if (following.empty() || !shown) {
                         if (shouldGoToNextLevel) GoToNextGameEventLevel();
                         return;
                     }
                     _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
                     ShowDialog(following, ShowMode::Delayed, *shown, [this, shouldGoToNextLevel] {
                         if (shouldGoToNextLevel) GoToNextGameEventLevel();
                     });
                 }));
    // When a dialogue has just led here, the modal is given priority so that it comes next after
    // it.
    if (!preceding.empty()) _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
    popup->ShowModal(ShowMode::Delayed, ModalsTags::GameEvent);
}

void GameEventManager::ShowCompletionGameEvent(GameEventBase& gameEvent, ShowMode showMode) {
    // Once the reward has been collected there is no progress left to show, so the victory view
    // takes its place. Passing false keeps it from setting off ClaimDone again.
    if (gameEvent.Status() == GameEventStatus::AccomplishmentRewardCollected)
        return ShowGameEventAfterReward(gameEvent, false);
    const auto popup = _modalsBuilder->CreateModalView<GameEventModalController>(ModalsType::GameEvent);
    if (!popup) return;
    const std::string following = gameEvent.CurrentNarrativeIds().second;
    const std::string uid = gameEvent.Uid();
    popup->Setup(GameEventOpeningReason::ManualOpen, gameEvent,
                 Bind(this, [this, uid, following, showMode](bool shouldGoToNextLevel) {
                     GameEventBase* shown = FindGameEventByUid(uid);
                     // The state is checked at the moment of closing: the following dialogue plays
                     // only if the event still waits to be notified by then.
                     if (following.empty() || !shown || !shown->WaitingToBeNotified()) {
                         if (shouldGoToNextLevel) GoToNextGameEventLevel();
                         return;
                     }
                     ShowDialog(following, showMode, *shown, [this, shouldGoToNextLevel] {
                         if (shouldGoToNextLevel) GoToNextGameEventLevel();
                     });
                 }));
    popup->ShowModal(showMode, ModalsTags::GameEvent);
}

void GameEventManager::AutoShowCollectionGameEventModal(GameEventBase& gameEvent) {
    ShowCollectionGameEvent(gameEvent, ShowMode::Delayed);
}

void GameEventManager::ShowCollectionGameEvent(GameEventBase& gameEvent, ShowMode showMode) {
    const auto popup =
        _modalsBuilder->CreateModalView<DailyCollectGameEventModalController>(ModalsType::DailyCollectInfo);
    if (!popup) return;
    popup->Setup(gameEvent, Bind(this, [this](bool shouldGoToNextLevel) {
                     if (shouldGoToNextLevel) GoToNextGameEventLevel();
                 }));
    popup->ShowModal(showMode, ModalsTags::GameEvent);
}

// Chooses the right modal for the player's stage. A qualified player gets an introduction once and
// the leaderboard afterwards; an unqualified one gets the information once and the qualification
// pop-up afterwards. For a newcomer to a Competition the path is information, close,
// qualification, okay, next level.
void GameEventManager::AutoShowCompetitionGameEventModal(GameEventBase& gameEvent, ShowMode showMode) {
    auto* competition = dynamic_cast<CompetitionGameEvent*>(&gameEvent);
    // Nothing opens for an event that isn't a competition or hasn't been launched.
    if (!competition || !competition->IsLaunched()) return;
    const bool narrative = !gameEvent.CurrentNarrativeIds().first.empty();
    // Has to run before IsQualifiedToJoin is read below, so that a side map player who qualifies
    // now is treated as qualified in this same call.
    if (IsSideMapKind(gameEvent)) competition->TryQualify();
    const std::string uid = gameEvent.Uid();
    // Captures by reference, so it may be used only inside this call and must not be stored in a
    // modal's callback.
    const auto show = [&](IModalsController& popup) {
        if (narrative) _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
        popup.ShowModal(showMode, std::string(ModalsTags::GameEvent));
    };
    if (competition->IsQualifiedToJoin()) {
        if (competition->IntroductionAlreadyShown()) return ShowLeaderboardModal(gameEvent, showMode);
        Analytics::LogEvent(DauInteractionsEvent("auto_popups", "game_event", uid));
        if (IsSideMapKind(gameEvent)) {
            const auto info =
                _modalsBuilder->CreateModalView<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo);
            if (!info) return;
            info->Setup(gameEvent, CompetitionInfoType::Main, nullptr);
            return show(*info);
        }
        const auto intro = _modalsBuilder->CreateModalView<CompetitionEventGenericModalController>(
            ModalsType::CompetitionEventGeneric);
        if (!intro) return;
        // Okay leads on to the leaderboard. Declining, or finding the event gone after a rebuild,
        // resumes the game flow instead, so the player isn't left waiting.
        intro->Setup(CompetitionEventOpeningMode::Intro, gameEvent, Bind(this, [this, uid, showMode](bool okay) {
                         GameEventBase* shown = FindGameEventByUid(uid);
                         if (okay && shown) return ShowLeaderboardModal(*shown, showMode);
                         ResumeGameFlow();
                     }));
        return show(*intro);
    }
    if (competition->InfoAlreadyShown()) return ShowQualificationModal(gameEvent, showMode);
    const auto info =
        _modalsBuilder->CreateModalView<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo);
    if (!info) return;
    info->Setup(gameEvent, CompetitionInfoType::Main, Bind(this, [this, uid, showMode] {
                    if (GameEventBase* shown = FindGameEventByUid(uid)) ShowQualificationModal(*shown, showMode);
                }));
    show(*info);
}

// The caller's show mode is ignored on purpose of the signature: the modal is queued as Delayed.
void GameEventManager::ShowCompetitionGameEvent(GameEventBase& gameEvent, ShowMode) {
    AutoShowCompetitionGameEventModal(gameEvent, ShowMode::Delayed);
}

void GameEventManager::ShowQualificationModal(GameEventBase& gameEvent, ShowMode showMode) {
    // The side map kinds try to qualify as they open, so they have no pop-up asking the player to
    // do so.
    if (IsSideMapKind(gameEvent)) return;
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "game_event", gameEvent.Uid()));
    const auto popup =
        _modalsBuilder->CreateModalView<CompetitionEventGenericModalController>(ModalsType::CompetitionEventGeneric);
    if (!popup) return;
    popup->Setup(CompetitionEventOpeningMode::Qualification, gameEvent, Bind(this, [this](bool okay) {
                     if (okay) GoToNextGameEventLevel();
                 }));
    _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
    popup->ShowModal(showMode, std::string(ModalsTags::GameEvent));
}

// The side map kinds use a leaderboard that needs no callback from here. For a Competition,
// closing the leaderboard either leads to the next level or opens the pop-up about a change of
// league.
void GameEventManager::ShowLeaderboardModal(GameEventBase& gameEvent, ShowMode showMode) {
    if (IsSideMapKind(gameEvent)) {
        const ModalsType type = gameEvent.GameplayType() == GameEventGameplayType::Mayor
                                    ? ModalsType::MayorLeaderboardModal
                                    : ModalsType::SideMapLeaderboard;
        const auto popup = _modalsBuilder->CreateModalView<SideMapLeaderboardModalController>(type);
        if (!popup) return;
        // Its okay button leads on to the round by itself.
        popup->Setup(&gameEvent, {});
        _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
        popup->ShowModal(showMode, std::string(ModalsTags::GameEvent));
        return;
    }
    const auto popup = _modalsBuilder->CreateModalView<EventLeaderboardModalController>(ModalsType::EventLeaderboard);
    if (!popup) return;
    const std::string uid = gameEvent.Uid();
    popup->Setup(&gameEvent, Bind(this, [this, uid, showMode](EventLeaderboardCallbackCode code, bool okay) {
        // The default code means an ordinary close, where okay asks for the next level. Other
        // codes go on to the league outcome below and ignore okay.
        if (code == EventLeaderboardCallbackCode::Default) {
            if (okay) GoToNextGameEventLevel();
            return;
        }
        auto* competition = dynamic_cast<CompetitionGameEvent*>(FindGameEventByUid(uid));
        if (!competition) return;
        // The order of the tests settles overlaps: a player in both the restart and the promotion
        // zone is told of the restart. With none of the three there is no outcome to show.
        const LeagueChangeMessageType change = competition->MeInRestartZone()     ? LeagueChangeMessageType::Restart
                                               : competition->MeInPromotionZone() ? LeagueChangeMessageType::Promotion
                                               : competition->MeInDemotionZone()  ? LeagueChangeMessageType::Demotion
                                                                                  : LeagueChangeMessageType::None;
        if (change == LeagueChangeMessageType::None) return;
        const auto outcome = _modalsBuilder->CreateModalView<CompetitionEventPromotionDemotionModalController>(
            ModalsType::CompetitionPromotionDemotion);
        if (!outcome) return;
        outcome->Setup(change, *competition, nullptr);
        _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
        outcome->ShowModal(showMode, std::string(ModalsTags::GameEvent));
    }));
    _modalsManager->PrioritizeNextModalWithTag(ModalsTags::GameEvent);
    popup->ShowModal(showMode, std::string(ModalsTags::GameEvent));
}

// Shows the information at once and without the event tag, unlike the other modals here. The close
// callback may be empty, and it isn't called if the modal can't be created.
void GameEventManager::ShowInformationModal(GameEventBase& gameEvent, std::function<void(bool okay)> closeCallback) {
    const auto popup =
        _modalsBuilder->CreateModalView<CompetitionEventGenericModalController>(ModalsType::CompetitionEventGeneric);
    if (!popup) return;
    popup->Setup(CompetitionEventOpeningMode::Information, gameEvent,
                 Bind(this, [this, closeCallback = std::move(closeCallback)](bool okay) {
                     // The level request goes out before the caller's callback, so the callback
                     // runs with the request already made.
                     if (okay) GoToNextGameEventLevel();
                     if (closeCallback) closeCallback(okay);
                 }));
    popup->ShowModal(ShowMode::Immediate);
}

// Asks the server whether the player has already entered and sends an entry only if not. The flag
// is set solely from a confirmed answer, and once it is set later calls return without any
// traffic.
void GameEventManager::TryParticipateInLottery(const std::string& eventUid) {
    if (_participatedInLottery || !IsNetworkReachable()) return;
    RpcCommands::Send<GetLotteryParticipationCommand>(eventUid).Then(this, [this, eventUid](const auto& asked) {
        // An unconfirmed answer leaves the flag unset, so the next call starts again with the
        // question.
        if (!asked->IsConfirmed()) return;
        if (asked->Dto.HasParticipated) {
            _participatedInLottery = true;
            return;
        }
        RpcCommands::Send<ParticipateInLotteryCommand>(eventUid).Then(this, [this](const auto& entered) {
            // Only the server's own yes counts: an entry that went unanswered is sent again at the next submission.
            if (entered->IsConfirmed()) _participatedInLottery = true;
        });
    });
}

// The override is kept in the settings and not in an event, so a rebuild of the events doesn't
// touch it.
std::string GameEventManager::GetOverrideGameEvent() const { return System<Settings>().GetString(OverrideSettingKey); }

void GameEventManager::SetOverrideGameEvent(const std::string& value) {
    System<Settings>().SetString(OverrideSettingKey, value);
}

// The answer is -1 when the uid is unknown or the event isn't a competition, which callers must
// keep apart from a real score of 0.
int GameEventManager::GetLastScoreShown(const std::string& eventUid) const {
    const auto* competition = dynamic_cast<const CompetitionGameEvent*>(FindGameEventByUid(eventUid));
    return competition ? competition->GetLastScoreShownInCurrentLeague() : -1;
}

// An unknown uid is passed over without a log entry, unlike in IncrementScores.
void GameEventManager::SetLastScoreShown(const std::string& eventUid, int value) {
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(FindGameEventByUid(eventUid)))
        competition->SetLastScoreShownInCurrentLeague(value);
}

void GameEventManager::SetLastRankShown(const std::string& eventUid, int value) {
    if (eventUid.empty()) return;
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(FindGameEventByUid(eventUid)))
        competition->SetLastRankShownInCurrentLeague(value);
}

// Tracks what was last seen per player within one event. As with GetLastScoreShown, -1 stands for
// having no competition to ask.
int GameEventManager::GetLastScoreSeenFor(const std::string& eventUid, const std::string& playerUid) const {
    if (eventUid.empty()) return -1;
    const auto* competition = dynamic_cast<const CompetitionGameEvent*>(FindGameEventByUid(eventUid));
    return competition ? competition->GetLastScoreSeenFor(playerUid) : -1;
}

void GameEventManager::SetLastScoreSeenFor(const std::string& eventUid, const std::string& playerUid, int value) {
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(FindGameEventByUid(eventUid)))
        competition->SetLastScoreSeenFor(playerUid, value);
}

}  // namespace QFN
