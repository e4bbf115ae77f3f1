/*
 * Keeps the live list of races in step with the configs and the player's profile, and drives them
 * from there. A config or profile change drops the races and makes new ones, whose standings are
 * then fetched from the server. Races move between states when they are processed, either all
 * together or singly as one is shown, and a release is announced through OnRaceEventReleased.
 * Showing a race picks between its standings and its invitation; joining and claiming are chains
 * of callbacks that lead from one pop-up to the next. Setup needs the services that
 * InitializeByContext resolves, so it has to come after it.
 */
#include "liveops/races/RaceEventManager.h"

#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "hud/MapFlowRequests.h"
#include "liveops/events/EventRewards.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "liveops/races/ui/RaceCompetitionModal.h"
#include "liveops/races/ui/RaceInfoModal.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/TimeManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
RaceEventManager::RaceEventManager() = default;

RaceEventManager::~RaceEventManager() = default;

// The context is kept by address, because rebuilding hands it to every new race and claiming a
// prize resolves the coroutine executor from it. It therefore has to outlive this manager's use of
// it. The wallet UI is optional here, and ClaimRewardFor has a path without it.
void RaceEventManager::InitializeByContext(IContext& context) {
    context.Inject(_config, _accountManager, _playerManager, _timeManager, _networkStatusObserver, _lockManager,
                   _modalsBuilder, _modalsManager, _screensManager, _eventDispatcher, _walletManager);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _gameEventResourceManager = context.Link<IGameEventResourceManager>();
    _context = &context;
}

// The resource manager was given raw race pointers, so its set is emptied before the lists drop
// the shared pointers behind them. The subscriptions go last, after which neither a config nor a
// profile change can rebuild the races.
void RaceEventManager::ReleaseByContext(IContext&) {
    // The packs outlive the races, in the global context.
    if (_gameEventResourceManager) _gameEventResourceManager->SetupRaceEvents({});
    _eventsDict.clear();
    _eventsList.clear();
    IConfig::OnConfigUpdated.RemoveAll(this);
    if (_accountManager) _accountManager->ProfileUpdated.RemoveAll(this);
}

// Builds the races once directly, passing a full update so that the overlap test in
// SetupGameEventMetaConfig lets it through. Each handler is removed before it is added, so calling
// Setup again does not subscribe twice and rebuild the races twice for one change.
void RaceEventManager::Setup() {
    SetupGameEventMetaConfig(*_config, UpdatedConfigs::All());
    IConfig::OnConfigUpdated.Remove(this, &RaceEventManager::SetupGameEventMetaConfig);
    IConfig::OnConfigUpdated.Add(this, &RaceEventManager::SetupGameEventMetaConfig);
    _accountManager->ProfileUpdated.Remove(this, &RaceEventManager::OnProfileUpdated);
    _accountManager->ProfileUpdated.Add(this, &RaceEventManager::OnProfileUpdated);
}

void RaceEventManager::SetupGameEventMetaConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // The stages alone do not rebuild the races: they change only with their race.
    if (!updatedConfigs.Overlaps<PBConfig::RaceGameEventConfig, PBConfig::GameEventMetaConfig>()) return;
    // The meta config is refreshed before the races are rebuilt, since the new races are given
    // this manager as their schedule provider and read the debug clock offset and the start hour
    // through it.
    _metaConfig = config.TryGetDefaultFromDictionary<PBConfig::GameEventMetaConfig>();
    OnPlayerProfileUpdated(config);
}

void RaceEventManager::OnProfileUpdated(Player&) { OnPlayerProfileUpdated(*_config); }

// Rebuilds from nothing instead of patching. The manager lets go of all its old race objects here,
// so a raw RaceEvent pointer must not be kept across a profile or config update; code that waits
// should keep the uid and look the race up again, as ClaimRewardFor does.
void RaceEventManager::OnPlayerProfileUpdated(IConfig& config) {
    _eventsDict.clear();
    _eventsList.clear();
    const auto races = config.Get<PBConfig::RaceGameEventConfig>();
    // Without the race config there is nothing to build. The lists are already empty by now, and
    // the resource manager gets an empty set as well so that it matches them.
    if (races.IsMissing()) {
        BDebug::LogError(LogCat::General, "RaceGameEventConfig is missing");
        _gameEventResourceManager->SetupRaceEvents({});
        return;
    }
    const auto stages = config.Get<PBConfig::RaceStageConfig>();
    if (stages.IsMissing()) {
        BDebug::LogError(LogCat::General, "RaceStageConfig is missing");
        _gameEventResourceManager->SetupRaceEvents({});
        return;
    }
    // Saved states are tidied against the race config after both missing-config exits, so a config
    // that did not arrive is not taken as a sign that the races are gone.
    if (_playerManager && _playerManager->HasPlayer())
        _playerManager->Player().RaceEventStateProxy().ReleaseGarbageGameEventStates(races);

    for (const auto& [uid, race] : races) {
        // Stages point to their race by uid, so the whole stage table is scanned for each race. A
        // race that no stage names is still built, with an empty stage list.
        RaceEvent::StageConfigs raceStages;
        for (const auto& [stageUid, stage] : stages)
            if (stage->RaceEventUid == race->Uid) raceStages.push_back(stage);
        // The sort is stable, so stages with the same SortOrder keep the order of the config. For
        // example, stages A(2), B(1), C(2) come out as B, A, C.
        std::ranges::stable_sort(raceStages, {}, [](const auto& stage) { return stage->SortOrder; });
        RaceEventPtr raceEvent;
        // The match is exact, and any other type string, an empty one included, makes a plain
        // RaceEvent. OpenInfoModal later branches on the race's own RaceEventType to choose the
        // matching pop-up class.
        if (race->RaceEventType == "Collect")
            raceEvent = std::make_shared<DiscoRushEvent>(race, raceStages, *_context, *this);
        else
            raceEvent = std::make_shared<RaceEvent>(race, raceStages, *_context, *this);
        // Both containers share the same object: the dictionary serves lookups by uid, and the
        // list gives the order in which races are stepped and returned.
        _eventsDict[raceEvent->Uid()] = raceEvent;
        _eventsList.push_back(raceEvent);
    }
    if (_gameEventResourceManager) {
        // These are borrowed pointers; _eventsList owns the races. The set has to be handed over
        // again after each rebuild, since the earlier pointers belong to races that this manager
        // has dropped.
        std::vector<IGameEventWithResources*> withResources;
        for (const RaceEventPtr& race : _eventsList) withResources.push_back(race.get());
        _gameEventResourceManager->SetupRaceEvents(withResources);
    }
    // Races made anew know nothing of their standings, without which none shows: a launched one asks the server again,
    // and its button comes back with the answer.
    if (IsNetworkReachable()) FetchRemoteData();
}

bool RaceEventManager::IsNetworkReachable() const {
    return _networkStatusObserver && _networkStatusObserver->IsNetworkReachable();
}

ScreenType RaceEventManager::CurrentScreen() const {
    return _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
}

// A race can be offered once its assets are present and it has launched. GetRaceEvent and
// GetHighestPriorityEvent both pass through this test, while FindByUid skips it for work that must
// reach a race in any state.
bool RaceEventManager::EventLookupFilter(RaceEvent& raceEvent) const {
    const bool assets = _gameEventResourceManager->AllAssetsAvailable(raceEvent.Uid());
    return assets && raceEvent.IsLaunched();
}

RaceEvent* RaceEventManager::FindByUid(const std::string& raceEventUid) const {
    const RaceEventPtr* race = _eventsDict.Find(raceEventUid);
    return race ? race->get() : nullptr;
}

// The lookup for callers that want to present a race. Null can mean offline, an empty uid, an
// unknown uid, or a race that is not launched or lacks its assets; of these only the unknown uid
// is logged here, as the others are ordinary conditions.
RaceEvent* RaceEventManager::GetRaceEvent(const std::string& raceEventUid) const {
    if (!IsNetworkReachable() || raceEventUid.empty()) return nullptr;
    RaceEvent* race = FindByUid(raceEventUid);
    if (!race) {
        BDebug::LogError(LogCat::General, "Event {} was not found", raceEventUid);
        return nullptr;
    }
    return EventLookupFilter(*race) ? race : nullptr;
}

// The candidates are filtered before the call, which is why the predicate accepts everything. The
// downcast of the result holds because only RaceEvent pointers go into the list.
RaceEvent* RaceEventManager::GetHighestPriorityEvent() const {
    if (!IsNetworkReachable()) return nullptr;
    std::vector<IComparableEvent*> candidates;
    for (const RaceEventPtr& race : _eventsList)
        if (EventLookupFilter(*race)) candidates.push_back(race.get());
    return static_cast<RaceEvent*>(
        GameEventUtils::GetHighestPriorityEvent([](IComparableEvent&) { return true; }, candidates));
}

// This builds on GetRaceEvent, so a joined and running race still counts as inactive while the
// network is unreachable or its assets are not available.
bool RaceEventManager::IsRaceEventActive(const std::string& raceEventUid) const {
    const RaceEvent* race = GetRaceEvent(raceEventUid);
    return race && race->IsLaunched() && race->Status() == ResultRaceStatus::Active && race->Joined();
}

// Offline this gives an empty list, because IsRaceEventActive needs the network. The deltas are
// read without being reset; ClearLastDeltaScores does that as a separate step, and for every race,
// active or not.
std::vector<IRaceEventManager::DeltaScore> RaceEventManager::GetLastDeltaScoreTuples() const {
    std::vector<DeltaScore> deltas;
    for (const RaceEventPtr& race : _eventsList)
        if (IsRaceEventActive(race->Uid()))
            deltas.emplace_back(race->Uid(), race->GetRaceStageUid(), race->LastAddedScoreDeltaToShow());
    return deltas;
}

void RaceEventManager::ClearLastDeltaScores() {
    for (const RaceEventPtr& race : _eventsList) race->ClearLastAddedScoreDeltaToShow();
}

std::vector<std::pair<RaceEvent*, DateTime>> RaceEventManager::GetFutureNotifiableEvents(
    const TimeSelector& timeSelector) const {
    const DateTime now = _timeManager ? _timeManager->GetCurrentDateTime() : DateTime();
    std::vector<std::pair<RaceEvent*, DateTime>> events;
    for (const RaceEventPtr& race : _eventsList) {
        const DateTime time = timeSelector(*race);
        // The bound is inclusive: with now at 12:00, a time of 12:00 is kept and one of 11:59 is
        // dropped. The list keeps the order of the races and is not sorted by time.
        if (time >= now) events.emplace_back(race.get(), time);
    }
    return events;
}

// Steps every race against the player's progress. Nothing moves while there are no races, the
// network is unreachable, no level has been passed yet, or the weekly stories lock is closed.
void RaceEventManager::ProcessEventStates() {
    if (IsNotReady()) return;
    const std::string highest = _accountManager->Profile().HighestPassedLevelId();
    if (Trim(highest).empty()) return;
    if (_lockManager && _lockManager->IsLocked(WeeklyStoriesLockKey, LockItemType::DailyTour)) return;
    // Progress is compared as the sort order of the highest passed level, not as its id, and the
    // one value serves all races in this pass.
    const float sortOrder = LevelHelper::GetLevelSortOrder(*_config, highest);
    const auto released = [this](RaceEvent& race) { OnRaceEventReleased.EmitGuarded("A race's release", race); };
    // The loop runs over a copy of the list. A release handler may cause a rebuild that clears
    // _eventsList, and the copied shared pointers keep both the iteration and the races valid
    // until the pass ends.
    for (const RaceEventPtr& race : std::vector(_eventsList)) race->ProcessState(sortOrder, released);
}

// Steps a single race with the same release signal as ProcessEventStates, but without its network,
// progress and lock checks. Showing a race relies on this to decide from its current state.
void RaceEventManager::ProcessRace(RaceEvent& raceEvent) {
    const float sortOrder = LevelHelper::GetLevelSortOrder(*_config, _accountManager->Profile().HighestPassedLevelId());
    raceEvent.ProcessState(sortOrder,
                           [this](RaceEvent& race) { OnRaceEventReleased.EmitGuarded("A race's release", race); });
}

void RaceEventManager::FetchRemoteData() {
    for (const RaceEventPtr& race : _eventsList) race->TryFetchDataSilently();
}

void RaceEventManager::UpdateRemoteRaceEventsDataStatic(
    ICoroutineExecutor& coroutineExecutor, std::optional<std::vector<RPC::Social::RaceRemoteDataDto>> raceDtos,
    std::function<RaceEventManager*()> current) {
    // An absent answer or an empty finder starts no coroutine, so the wait below cannot call an
    // empty function.
    if (!raceDtos || !current) return;
    coroutineExecutor.StartCoroutine(
        Owner::Forever(),
        [](std::vector<RPC::Social::RaceRemoteDataDto> dtos, std::function<RaceEventManager*()> find) -> Routine {
            RaceEventManager* races = nullptr;
            while (!(races = find())) co_await NextFrame();
            races->UpdateRemoteEventsData(dtos);
        }(std::move(*raceDtos), std::move(current)));
}

void RaceEventManager::UpdateRemoteEventsData(const std::vector<RPC::Social::RaceRemoteDataDto>& raceDtos) {
    // The races are stepped before the answer is applied, and this happens for an empty answer
    // too. The second pass below lets them react to the data they have just received.
    ProcessEventStates();
    if (raceDtos.empty()) return;
    for (const auto& dto : raceDtos) {
        if (dto.Uid.empty()) {
            BDebug::LogError(LogCat::General, "raceDto has null Uid");
            continue;
        }
        // An entry for a race that the configs do not hold is passed over without a log, and the
        // remaining entries are still applied.
        if (RaceEvent* race = FindByUid(dto.Uid)) race->UpdateRemoteData(dto);
    }
    ProcessEventStates();
}

// Two uids have pop-ups and a tag of their own; any other uid gets the general race set. The
// choice goes by uid and not by race type, so a new Collect race would get the general pop-up
// types here.
RaceEventManager::RaceModals RaceEventManager::GetRaceEventModal(std::string_view raceUid) {
    if (raceUid == RaceEventUid::FoodCarnival)
        return {ModalsType::FoodEventCompetition, ModalsType::FoodEventInfo, ModalsTags::FoodEvent};
    if (raceUid == RaceEventUid::DiscoRush)
        return {ModalsType::DiscoEventCompetition, ModalsType::DiscoEventInfo, ModalsTags::DiscoEvent};
    return {ModalsType::RaceEventCompetition, ModalsType::RaceEventInfo, ModalsTags::RaceEvent};
}

// Returns whether a pop-up opened. The race is stepped first, so that the checks below see its
// present state. A joined race shows its standings unless help was asked for; everything else goes
// to the info pop-up, which needs the race's window to be open. A joined race asked for help after
// its window therefore shows nothing.
bool RaceEventManager::ShowRace(RaceEvent& raceEvent, ShowMode showMode, RaceInfoOpeningReason openingReason,
                                bool showHelp) {
    ProcessRace(raceEvent);
    if (raceEvent.LeaveRaceInProgress() || !raceEvent.NotExpiredByTimeYet()) return false;
    if (raceEvent.Joined() && !showHelp) {
        // The standings open at once with the data at hand, and this request refreshes them in the
        // background.
        raceEvent.TryFetchRaceRemoteData({});
        const RaceModals modals = GetRaceEventModal(raceEvent.Uid());
        return ShowRaceEventModal(modals.competition, raceEvent, showMode, modals.tag);
    }
    if (!raceEvent.WithinTimeSpan()) return false;
    return OpenInfoModal(openingReason, raceEvent, showMode, showHelp);
}

bool RaceEventManager::ShowRaceEventModal(ModalsType modalType, RaceEvent& raceEvent, ShowMode showMode,
                                          const char* modalTag) {
    // Only the three competition types are built as the standings controller. An info type passed
    // by mistake is refused here rather than created as the wrong view.
    if (modalType != ModalsType::DiscoEventCompetition && modalType != ModalsType::FoodEventCompetition &&
        modalType != ModalsType::RaceEventCompetition)
        return false;
    const Ref<RaceCompetitionModalController> popup =
        _modalsBuilder->CreateModalView<RaceCompetitionModalController>(modalType);
    if (!popup) return false;
    popup->Setup(raceEvent);
    popup->ShowModal(showMode, modalTag);
    return true;
}

void RaceEventManager::ShowInfoModal(RaceInfoOpeningReason openingReason, RaceEvent& raceEvent, ShowMode showMode,
                                     bool showHelp) {
    OpenInfoModal(openingReason, raceEvent, showMode, showHelp);
}

bool RaceEventManager::OpenInfoModal(RaceInfoOpeningReason openingReason, RaceEvent& raceEvent, ShowMode showMode,
                                     bool showHelp) {
    const RaceModals modals = GetRaceEventModal(raceEvent.Uid());
    // A Collect race joins first and shows results after the answer: the invitation stays open
    // until the server replies, then closes, then the join reward appears, and closing that leads
    // to the standings. The other races take the second path, where the standings open while the
    // join is still on its way.
    if (raceEvent.RaceEventType() == RaceEventType::Collect) {
        const Ref<DiscoRushInfoModalController> popup =
            _modalsBuilder->CreateModalView<DiscoRushInfoModalController>(modals.info);
        if (!popup) return false;
        popup->Setup(openingReason, raceEvent,
                     Bind(this,
                          [this, openingReason, modals](bool okay, RaceEvent& race, std::function<void()> close) {
                              if (!okay) return;
                              // Opened for Play, the button leads to a level and sends no join
                              // request.
                              if (openingReason == RaceInfoOpeningReason::Play) {
                                  if (close) close();
                                  return EnterLevelFlow();
                              }
                              race.TryJoinRace(
                                  [this, race = Ref<RaceEvent>(&race), close, modals](bool joined, ResultRaceStatus) {
                                      if (close) close();
                                      if (!race) return;
                                      // A race that no longer takes players answers the request without a place in it.
                                      CollectEventInitialSetup(
                                          joined && race->Joined(), *race, Bind(this, [this, race, modals] {
                                              if (race)
                                                  ShowRaceEventModal(modals.competition, *race, ShowMode::Immediate,
                                                                     modals.tag);
                                          }));
                                  });
                          }),
                     showHelp);
        popup->ShowModal(showMode, modals.tag);
        return true;
    }
    const Ref<RaceCompetitionInfoModalController> popup =
        _modalsBuilder->CreateModalView<RaceCompetitionInfoModalController>(modals.info);
    if (!popup) return false;
    popup->Setup(openingReason, raceEvent,
                 Bind(this,
                      [this, openingReason, modals](bool okay, RaceEvent& race) {
                          if (!okay) return;
                          if (openingReason == RaceInfoOpeningReason::Play) return EnterLevelFlow();
                          if (!InvitationHasLapsed(race)) JoinFromInvitation(race, modals);
                      }),
                 showHelp);
    popup->ShowModal(showMode, modals.tag);
    return true;
}

bool RaceEventManager::InvitationHasLapsed(RaceEvent& raceEvent) {
    // An invitation is shown only while the race takes players; one left open past its window joins nothing, and the
    // race goes the way of one that the player stayed out of. A disco rush asks the server instead, and waits for its
    // answer before it shows anything.
    if (raceEvent.WithinTimeSpan()) return false;
    // The race is stepped right away, so its state reflects the closed window without waiting for
    // the next ProcessEventStates.
    ProcessRace(raceEvent);
    return true;
}

void RaceEventManager::JoinFromInvitation(RaceEvent& raceEvent, const RaceModals& modals) {
    // The standings come while the pop-up loads. A window that closed while the join was on its way leaves the player
    // out of them, and they close again.
    raceEvent.TryJoinRace(Bind(this, [this, race = Ref<RaceEvent>(&raceEvent), modals](bool, ResultRaceStatus) {
        if (!race || race->Joined()) return;
        if (const auto standings = _modalsBuilder->CreateModalView<RaceCompetitionModalController>(modals.competition))
            standings->HideModal();
        ProcessRace(*race);
    }));
    // The priority applies to the next pop-up with this tag, so it has to be set before the
    // standings are shown.
    _modalsManager->PrioritizeNextModalWithTag(modals.tag);
    ShowRaceEventModal(modals.competition, raceEvent, ShowMode::Immediate, modals.tag);
}

// The request goes out only from the map or mayor screens; on any other screen the call does
// nothing.
void RaceEventManager::EnterLevelFlow() {
    if (HasAny(CurrentScreen(), ScreenType::MapOrMayor)) _eventDispatcher->TriggerEvent(EventFlowRequestedEvent());
}

// Shows what the join paid, for Collect races only; it adds nothing to the wallet. The close
// callback runs when the reward pop-up closes, so every early return also skips whatever the
// caller chained to it. OpenInfoModal chains the standings this way.
void RaceEventManager::CollectEventInitialSetup(bool joined, RaceEvent& raceEvent, std::function<void()> close) {
    if (!joined || raceEvent.RaceEventType() != RaceEventType::Collect) return;
    // The race itself paid the reward with the join.
    const std::optional<RewardMap> reward = RewardsUtility::RewardStringToDict(raceEvent.JoinRewards());
    if (!reward) return;
    // The player may have moved on while the join was being answered, so the pop-up is held back
    // away from the map and mayor screens and during a screen change.
    if (!HasAny(CurrentScreen(), ScreenType::MapOrMayor) || _screensManager->IsTransitionInProgress()) return;
    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (!popup) return;
    CurrenciesRewardViewModel viewModel{
        .RewardDict = *reward,
        .HeaderTextLocKey = CollectJoinRewardTitle,
        .TitleTextLocKey = CollectJoinRewardTitle,
        .RewardViewOverride = RewardViewOverride{.IgnoreAnimation = false, .UseInstances = true}};
    popup->SetupInitialParams(std::move(viewModel), Bind(this, [close = std::move(close)] {
                                  if (close) close();
                              }));
    popup->ShowModal(ShowMode::Immediate, ModalsTags::RaceEvent);
}

// Pays the prize, shows it, tells the race that it was claimed, and then shows the race again. The
// last step waits for two things in turn: the flight of the currencies after the pop-up closes,
// and the success answer to the claim.
void RaceEventManager::ClaimRewardFor(RaceEvent& raceEvent) {
    const std::optional<RewardMap> reward = raceEvent.ClaimReward();
    if (!reward || !RewardsUtility::IsRewardValid(*reward) || raceEvent.LeaveRaceInProgress()) return;
    // The analytics data is taken and the wallet credited before HandleClaimReward starts the
    // race's own claim step, so the payment is recorded against the race as it stood. The payment
    // does not depend on the pop-up being created.
    const GameEventCurrencyFlowData analytics = raceEvent.GetCurrencyFlowAnalyticsData();
    EarnEventReward(*_walletManager, *reward, TransactionTag::GameEvent, analytics);
    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);

    // The flag is shared because both the claim's answer and the waiting routine can outlast this
    // call, and they may finish in either order. If the answer comes first, the routine finds the
    // flag set and does not wait.
    const auto left = std::make_shared<bool>(false);
    raceEvent.HandleClaimReward([left](bool succeeded) { *left = succeeded; });

    // The uid is copied in place of the race, since a profile update during the wait can replace
    // the race objects. The routine looks the race up again and shows nothing if it has gone.
    const std::string uid = raceEvent.Uid();
    auto onClose = [this, uid, left] {
        const auto afterFlight = [this, uid, left] {
            _context->Resolve<ICoroutineExecutor>().StartCoroutine(
                this, [](RaceEventManager* self, std::string raceUid, std::shared_ptr<bool> hasLeft) -> Routine {
                    while (!*hasLeft) co_await NextFrame();
                    if (RaceEvent* race = self->FindByUid(raceUid))
                        self->ShowRace(*race, ShowMode::Delayed, RaceInfoOpeningReason::Start, false);
                }(this, uid, left));
        };
        if (_uiWalletManager)
            _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::GameEvent, Bind(this, afterFlight));
        else
            afterFlight();
    };
    // With no pop-up to close, the closing steps run at once, so the flight and the return to the
    // race still happen.
    if (!popup) return onClose();
    std::string icon;
    if (const auto visuals = _gameEventResourceManager
                                 ? _gameEventResourceManager->GetGenericAsset<RaceEventVisualConfig>(
                                       raceEvent.EventResourceId(), EventPictureRenderer::SettingsAssetName)
                                 : nullptr)
        icon = visuals->GetViewOverride(raceEvent.GetOwnPlace() - 1).value_or("");
    CurrenciesRewardViewModel viewModel{
        .RewardDict = *reward,
        .TitleTextLocKey = PrizeTitle,
        .RewardViewOverride = RewardViewOverride{.Icon = icon, .IgnoreAnimation = true, .UseInstances = true}};
    popup->SetupInitialParams(std::move(viewModel), Bind(this, std::move(onClose)));
    popup->ShowModal(ShowMode::Immediate, ModalsTags::RaceEvent);
}

// The race is looked up without the network, asset and launch checks of GetRaceEvent, so points
// earned offline still reach it. The score is added before it is submitted, so that the submission
// includes it; an unknown uid is ignored.
void RaceEventManager::IncrementScores(const std::string& eventUid, int score) {
    if (RaceEvent* race = FindByUid(eventUid)) {
        race->AddScore(score);
        race->SubmitScore();
    }
}

void RaceEventManager::DebugSetScore(const std::string& eventUid, int score) {
    if (RaceEvent* race = FindByUid(eventUid)) {
        race->DebugSetScore(score);
        race->SubmitScore();
    }
}

void RaceEventManager::DebugReleaseEvent(const std::string& eventUid) {
    RaceEvent* race = FindByUid(eventUid);
    if (!race) return;
    // Leaving is answered later, so the race is looked up again by uid in case a rebuild replaced
    // it. The release is announced whether or not leaving succeeded and whether or not a saved
    // state was there to release.
    race->LeaveRace(Bind(this, [this, eventUid](bool) {
        RaceEvent* left = FindByUid(eventUid);
        if (!left) return;
        if (left->SavedState()) left->DebugRelease();
        OnRaceEventReleased.EmitGuarded("A race's release", *left);
    }));
}

// With an offset of 3600 the races see the time one hour ahead of the server clock; a negative
// offset puts them behind it. GetFutureNotifiableEvents compares with the clock without this
// offset.
DateTime RaceEventManager::GetCurrentUtcDateTime() const {
    const DateTime now = _timeManager ? _timeManager->GetCurrentDateTime() : DateTime();
    return now + std::chrono::seconds(_metaConfig ? _metaConfig->DebugLocalTimeOffsetInSeconds : 0);
}

DateTime RaceEventManager::GetRelativeTimelineStart() const {
    // Without a configured start date the timeline begins at the earliest date, so no race is held
    // back by it.
    if (!_metaConfig || !_metaConfig->RelativeTimelineStart) return MinDateTime;
    const PBConfig::DayMonthYear& date = *_metaConfig->RelativeTimelineStart;
    // The date is taken as midnight UTC and the start hour added to it: 5 March 2024 with an hour
    // of 10 gives 10:00 UTC on that day.
    return std::chrono::sys_days{std::chrono::year{date.Year} / date.Month / date.Day} +
           std::chrono::hours(_metaConfig->UtcHourToStart);
}

std::pair<int, int> RaceEventManager::GetUtcHourAndMinuteToStart() const {
    if (!_metaConfig) return {0, 0};
    return {_metaConfig->UtcHourToStart, _metaConfig->UtcMinuteToStart};
}

}  // namespace QFN
