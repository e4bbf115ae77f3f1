/*
 * Runs a race from launch to release on two sources of state: the saved `_state`, set by the
 * constructor or `Launch` and dropped by `Release`, and `_cachedRemoteData`, the latest standings.
 * `ProcessState` launches and releases by schedule, level and status. Each request remembers the
 * launch that sent it, so that a late reply leaves a newer launch alone. Replies that may be used
 * pass through `ApplyRemoteData`, which first settles an unfinished leave or join and then tells
 * the listeners. `DiscoRushEvent` swaps the schedule for a countdown that starts at the player's
 * join.
 */
#include "liveops/races/RaceEvent.h"

#include <cmath>

#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/StackTrace.h"
#include "codec/Reflection.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/wallet/TransactionTag.h"
#include "hud/Notifiers.h"
#include "liveops/events/EventRewards.h"
#include "log/BDebug.h"
#include "net/RpcCommands.h"
#include "net/commands/RaceCommands.h"
#include "util/EnumExtensions.h"
#include "util/RewardsUtility.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

namespace Schedules = SchedulableConfigUtils;

double UnixSeconds(DateTime time) { return std::chrono::duration<double>(time.time_since_epoch()).count(); }

// Both an empty and an unknown type make a Simple race, but only the empty one is logged.
QFN::RaceEventType ParseType(const std::string& text) {
    if (text.empty()) {
        BDebug::LogError(LogCat::General, "Trying to parse null string to Enum");
        return RaceEventType::Simple;
    }
    return ParseEnum<QFN::RaceEventType>(text).value_or(RaceEventType::Simple);
}

/// A race that ran out of time with every runner short of the goal was lost to the clock, not to a quicker runner.
constexpr auto RaceTimeUpMainModalTextId = "RACE_TIME_UP";

// With a goal of 15, an own score of 9 against opponents at 14 and 3 gives true, and a single
// opponent at 15 makes it false. Standings without a list of opponents depend on the own score
// alone.
bool NobodyAtTheFinish(const RaceRemoteData& standings, int scoreGoal) {
    if (standings.OwnScore >= scoreGoal) return false;
    if (!standings.OpponentStates) return true;
    return std::ranges::none_of(*standings.OpponentStates, [&](const auto& o) { return o.Score >= scoreGoal; });
}

/// A reply that reached the server and was accepted.
bool Succeeded(const IRpcCommand& reply) { return reply.IsConfirmed(); }

template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

// Built once, at the first call, and shared by all races. An opponent whose uid matches counts as
// a bot in `GetBotCountForThisRace`.
const TextPattern& RaceEvent::BotMask() {
    static const TextPattern mask(".{6}b.-.{2}b.-.b.-.b.-.{10}b.");
    return mask;
}

RaceEvent::RaceEvent(Config raceEventConfig, const StageConfigs& raceConfigs, IContext& context,
                     ISchedulableDataProvider& schedulableDataProvider)
    : _raceEventConfig(std::move(raceEventConfig)), _schedulableDataProvider(schedulableDataProvider) {
    _raceEventType = ParseType(_raceEventConfig->RaceEventType);
    for (const auto& stage : raceConfigs) _raceStages.emplace_back(stage, _raceEventConfig->Uid);
    context.Inject(_notifierAggregator, _playerManager, _localizationManager, _eventDispatcher, _config);
    _metaConfig = _config->TryGetDefaultFromDictionary<PBConfig::GameEventMetaConfig>();
    // A state saved by an earlier session is picked up here, so a race that was launched then goes
    // on without another `Launch`.
    if (RaceEventStateProxy* proxy = StateProxy()) _state = proxy->GetEventState(Uid());
    // The qualified name spells out which version runs: during the base constructor a virtual call
    // does not reach the derived class yet.
    _cachedRemoteData = RaceEvent::GetDefaultRemoteData();
    if (_state && _state->PenalizedScore > 0) {
        // The game ended while a level had the score at stake: the stake is lost.
        _state->Score = 0;
        // Clearing the stake along with the score means the loss is taken once; the next start
        // finds nothing at stake and sends nothing.
        _state->PenalizedScore = 0;
        SubmitScore();
    }
}

RaceEvent::~RaceEvent() = default;

RaceEventStateProxy* RaceEvent::StateProxy() const {
    if (!_playerManager || !_playerManager->HasPlayer()) return nullptr;
    return &_playerManager->Player().RaceEventStateProxy();
}

std::string RaceEvent::Localize(const std::string& textId) const {
    return _localizationManager->getLocalizedText(textId);
}

void RaceEvent::SaveGame() {
    if (_playerManager && _playerManager->HasPlayer()) _playerManager->Save(false);
}

// `TakeJoin`, `SettlePaidLeave` and `LeaveRace` use this instead of `SaveGame`, for changes to the
// two marks, `CollectionStartTimeStamp` and `Finalized`, that decide whether a reward is still to
// be paid.
void RaceEvent::SaveNow() {
    if (_playerManager && _playerManager->HasPlayer()) _playerManager->SaveSync();
}

void RaceEvent::SetBadge(bool on) {
    if (!_notifierAggregator) return;
    INotifier& badge = _notifierAggregator->GetRaceEventNotifier(Uid());
    if (on)
        badge.SetNotifier(1);
    else
        badge.ResetNotifier();
}

// --- time ---

TimeSpan RaceEvent::RaceWindowTimeLeft() const { return Schedules::GetTimeLeft(Schedule(), _schedulableDataProvider); }

TimeSpan RaceEvent::GetTimeLeft(const std::string&) const { return RaceWindowTimeLeft(); }

bool RaceEvent::DoesMyTimeSpanContain(DateTime now) const {
    return Schedules::DoesMyTimeSpanContain(Schedule(), _schedulableDataProvider, now);
}

// The close offset goes in negated, to end this span before the race's window does, while the
// expiration span below passes its seconds as they are, to reach past that end.
bool RaceEvent::DoesMyActiveTimeSpanContain(DateTime now) const {
    return Schedules::DoesMyTimeSpanContain(Schedule(), _schedulableDataProvider, now, 0,
                                            -_raceEventConfig->CloseOffsetInSeconds);
}

bool RaceEvent::DoesMyExpirationTimeSpanContain(DateTime now) const {
    return Schedules::DoesMyTimeSpanContain(Schedule(), _schedulableDataProvider, now, 0,
                                            _raceEventConfig->ExpirationTimeInSeconds);
}

DateTime RaceEvent::GetNextStartTime() const {
    return Schedules::GetNextStartTime(Schedule(), _schedulableDataProvider);
}

DateTime RaceEvent::GetStartTimestamp() const {
    return FromUnixTimeSecondsUtc(_state ? _state->CurrentStartTimestamp : 0);
}

// `Launch` stores the start rounded down to whole seconds, so the schedule's start is rounded the
// same way: 1000.7 becomes 1000 and matches a stored 1000, while a later start at 87400 does not.
// It reads `_state` without a check, so callers test `IsLaunched` first.
bool RaceEvent::LaunchedInAnotherOccurrence() const {
    const double lastStart = std::floor(UnixSeconds(Schedules::GetLastStartTime(Schedule(), _schedulableDataProvider)));
    return std::abs(lastStart - _state->CurrentStartTimestamp) > 0.01;
}

// --- texts and resources ---

std::string RaceEvent::EventResourceId() const { return RemoveDigits(Uid()); }

std::string RaceEvent::EventNameText() const { return Localize(_raceEventConfig->NameTextId); }

std::string RaceEvent::StageNameText() const {
    const RaceStage* stage = GetCurrentRaceStage();
    return stage ? Localize(stage->NameTextId()) : std::string();
}

std::string RaceEvent::CurrentIntroText() const {
    const RaceStage* stage = GetCurrentRaceStage();
    return stage ? Localize(stage->IntroTextId()) : std::string();
}

std::string RaceEvent::CurrentMainModalText() const {
    if (!RemoteDataLoaded()) {
        BDebug::LogError(LogCat::General, "race status in not known, can't check main modal place");
        return {};
    }
    const RaceStage* stage = GetCurrentRaceStage();
    if (!stage) return {};
    if (!IsFinished()) return Localize(stage->MainModalTextId());
    // The order of the cases matters: a prize place is tested before the two kinds of loss, and
    // places count from 1 while the victory texts count from 0, so second place takes text 1.
    if (IsInPrizePlace(true)) {
        const auto victory = stage->GetVictoryTextId(GetOwnPlace() - 1);
        return victory ? Localize(*victory) : std::string();
    }
    // A collection race is excluded because it ends by its countdown and not at a goal, so running
    // out of time says nothing special there.
    if (_raceEventType != RaceEventType::Collect && NobodyAtTheFinish(*_cachedRemoteData, stage->ScoreGoal()))
        return Localize(RaceTimeUpMainModalTextId);
    return Localize(stage->LossMainModalTextId());
}

std::string RaceEvent::GetStartNotificationTitle() const {
    switch (_raceEventType) {
        case RaceEventType::Collect: return Localize(DiscoEventNotificationTitleLoc);
        case RaceEventType::Streak: return Localize(FoodEventNotificationTitleLoc);
        default: return Localize(RaceEventNotificationTitleLoc);
    }
}

std::string RaceEvent::GetStartNotificationMessage() const {
    switch (_raceEventType) {
        case RaceEventType::Collect: return Localize(DiscoEventNotificationMessageLoc);
        case RaceEventType::Streak: return Localize(FoodEventNotificationMessageLoc);
        default: return Localize(RaceEventNotificationMessageLoc);
    }
}

// --- stages ---

int RaceEvent::GetCurrentStageIndex() const {
    if (_raceStages.empty()) {
        BDebug::LogError(LogCat::Events, "Race configs are missing");
        return -1;
    }
    if (!IsLaunched()) {
        BDebug::LogError(LogCat::Events, "Can't get race index if event is not launched");
        return -1;
    }
    const int count = TotalRaceStages();
    // The stages repeat in a circle: with 3 stages, 7 races played give stage 1. Adding the count
    // before the second remainder keeps a negative number in range, so -1 gives 2 and not -1.
    return ((_state->NumberOfRacesPlayed % count) + count) % count;
}

// The pointer leads into `_raceStages` and is null when the race is not launched or has no stages.
// Either case also logs an error, so code that expects them should test first, as
// `IsFinished_Internal` does.
const RaceStage* RaceEvent::GetCurrentRaceStage() const {
    const int index = GetCurrentStageIndex();
    return index < 0 ? nullptr : &_raceStages[static_cast<size_t>(index)];
}

std::string RaceEvent::GetRaceStageUid() const {
    const RaceStage* stage = GetCurrentRaceStage();
    return stage ? stage->Uid() : std::string();
}

int RaceEvent::GetCurrentRaceScoreGoal() const {
    const RaceStage* stage = GetCurrentRaceStage();
    return stage ? stage->ScoreGoal() : 0;
}

int RaceEvent::GetCurrentRaceStagePrizeCount() const {
    const RaceStage* stage = GetCurrentRaceStage();
    return stage ? stage->RewardsCount() : 0;
}

std::optional<RewardMap> RaceEvent::GetRewardForPlaceIndex(int index) const {
    const RaceStage* stage = GetCurrentRaceStage();
    return stage ? stage->GetRewardAt(index) : std::nullopt;
}

int RaceEvent::GetLastScoreSeenFor(const std::string& uid) const {
    if (!_state) return 0;
    const int* score = _state->LastShownScore.Find(uid);
    return score ? *score : 0;
}

// --- lifecycle ---

bool RaceEvent::IsReadyToLaunch(bool withinTimeSpan) const {
    if (IsLaunched()) return false;
    switch (Status()) {
        case ResultRaceStatus::Unknown:
        case ResultRaceStatus::Active: return withinTimeSpan;
        // A closed race is launched again only for a player who is in it, and then even outside
        // the time window, so that its result can still be reached.
        case ResultRaceStatus::Closed: return Joined();
        default: return false;
    }
}

void RaceEvent::ProcessState(float highestPassedSortOrder, const std::function<void(RaceEvent&)>&) {
    const DateTime now = Now();
    const bool withinTimeSpan = DoesMyTimeSpanContain(now);
    // One call either launches or releases, never both. A race left over from an earlier
    // occurrence is released now and can be launched for the present one at the next call.
    if (IsReadyToLaunch(withinTimeSpan)) {
        const float required = LevelHelper::GetLevelSortOrder(*_config, _raceEventConfig->RequiredLevelUid);
        if (highestPassedSortOrder >= required) Launch();
    } else if (IsReadyToRelease()) {
        // The leave has to be sent while the race is still launched, as `LeaveRace` does nothing
        // without a state. Its answer arrives after the release and is recognised as belonging to
        // an older launch.
        if (Joined()) LeaveRace();
        Release();
    }
    // The badge calls for attention in a launched race that the player has not joined or whose
    // time is over; a joined race that is still running gets none here.
    if (IsLaunched() && !(withinTimeSpan && Joined())) SetBadge(true);
}

void RaceEvent::Launch() {
    RaceEventStateProxy* proxy = StateProxy();
    if (!proxy) return;
    // A state that the player's data still holds is used again, and a new one is made only when
    // there is none.
    State state = proxy->GetEventState(Uid());
    if (!state) state = proxy->CreateEventState(Uid());
    if (!state) return;
    _state = std::move(state);
    // Rounded down to match the comparison in `LaunchedInAnotherOccurrence`; an unrounded start
    // would look like another occurrence and release the race at once.
    _state->CurrentStartTimestamp =
        std::floor(UnixSeconds(Schedules::GetLastStartTime(Schedule(), _schedulableDataProvider)));
    _state->FailedAttempts = 0;
    // Standings that came before the launch may show a join.
    TakeUnsavedJoin();
    SaveGame();
}

bool RaceEvent::IsReadyToRelease() const {
    if (!IsLaunched()) return false;
    // A new occurrence ends the old launch whatever the status says. Otherwise the status decides,
    // and an unknown one keeps the race, so a player without standings yet does not lose it.
    if (LaunchedInAnotherOccurrence()) return true;
    switch (Status()) {
        case ResultRaceStatus::Closed:
        case ResultRaceStatus::Stopped: return !Joined();
        case ResultRaceStatus::Active: return !DoesMyExpirationTimeSpanContain(Now());
        case ResultRaceStatus::Expired: return true;
        default: return false;
    }
}

void RaceEvent::Release() {
    // Logged before the state goes, because the number of races played is read from it.
    Analytics::LogEvent(RaceEventAnalyticsEventReleased(_state ? _state->NumberOfRacesPlayed : 0, Uid()));
    SetBadge(false);
    if (RaceEventStateProxy* proxy = StateProxy()) {
        proxy->ReleaseEventState(Uid());
        SaveGame();
    }
    _state.reset();
    ResetRemoteData();
}

// --- scores ---

void RaceEvent::AddScore(int score) {
    if (!IsLaunched()) return;
    const int old = _state->Score;
    const int goal = GetCurrentRaceScoreGoal();
    // The score stops at the goal, and only what was really added is shown: with a goal of 10 and
    // a score of 8, adding 5 gives 10 and raises the shown gain by 2. A negative score lowers the
    // total but not the gain.
    _state->Score = std::min(old + score, goal);
    _state->LastAddedScoreDeltaToShow += std::max(0, _state->Score - old);
}

void RaceEvent::DebugSetScore(int score) {
    if (!IsLaunched()) return;
    _state->Score = std::min(score, GetCurrentRaceScoreGoal());
}

void RaceEvent::ClearLastAddedScoreDeltaToShow() {
    if (_state) _state->LastAddedScoreDeltaToShow = 0;
}

// Moves the streak's score aside while a level is played: 7 becomes a stake of 7 and a score of 0.
// `RestorePenalizableScore` puts it back, and if the game ends before that, the constructor drops
// it. A second call before the restore would replace the stake with 0.
bool RaceEvent::CacheToPenalizableScore() {
    if (_raceEventType != RaceEventType::Streak || !_state) return false;
    _state->PenalizedScore = _state->Score;
    _state->Score = 0;
    return true;
}

void RaceEvent::RestorePenalizableScore() {
    // Without a stake there is nothing to put back, and this check keeps such a call from
    // overwriting the present score with 0.
    if (_raceEventType != RaceEventType::Streak || !_state || _state->PenalizedScore <= 0) return;
    _state->Score = _state->PenalizedScore;
    _state->PenalizedScore = 0;
}

bool RaceEvent::ResetScore() {
    if (_raceEventType != RaceEventType::Streak || !IsLaunched()) return false;
    _state->Score = 0;
    return true;
}

void RaceEvent::IncrementFailedAttempt() {
    if (_state) ++_state->FailedAttempts;
}

void RaceEvent::DecrementFailedAttempt() {
    if (_state) _state->FailedAttempts = std::max(0, _state->FailedAttempts - 1);
}

bool RaceEvent::IsDoubleScoreStreakActive(bool includeCurrentAttempt) const {
    if (!_raceEventConfig->IsDoubleScoreStreakEnabled || !_state) return false;
    // The first move already counts the running attempt as failed, so a caller in the middle of a
    // level passes true to allow for it. With one failed attempt the answer is true when the
    // current attempt is included and false when it is not.
    return _state->FailedAttempts < (includeCurrentAttempt ? 2 : 1);
}

// --- standings and prizes ---

bool RaceEvent::IsInPrizePlace_Internal() const {
    if (!RemoteDataLoaded()) {
        BDebug::LogError(LogCat::General, "Can not check if race is finished because its status is unknown");
        return false;
    }
    const RaceStage* stage = GetCurrentRaceStage();
    return stage && _cachedRemoteData->IsOwnPlaceHasReward(*stage);
}

// With true, holding a place that has a reward is not enough: the standings must also say that the
// race was won at this stage.
bool RaceEvent::IsInPrizePlace(bool checkIfHasWon) const {
    if (!IsInPrizePlace_Internal()) return false;
    if (!checkIfHasWon) return true;
    const RaceStage* stage = GetCurrentRaceStage();
    return stage && _cachedRemoteData->HasWonEvent(*stage);
}

bool RaceEvent::IsFinished_Internal() const {
    if (Status() == ResultRaceStatus::Stopped) return true;
    // The stage is asked for only when it can exist, because `GetCurrentRaceStage` logs an error
    // for a race that is not launched or has no stages, and this question is also asked of such
    // races.
    const RaceStage* stage = IsLaunched() && !_raceStages.empty() ? GetCurrentRaceStage() : nullptr;
    return stage && _cachedRemoteData->IsFinished(*stage);
}

// One to three points short of the goal while in a prize place: with a goal of 15, scores 12 to 14
// qualify, but 11 and 15 do not.
bool RaceEvent::AlmostWon() const {
    if (!IsLaunched() || !IsInPrizePlace_Internal()) return false;
    const int missing = GetCurrentRaceScoreGoal() - GetOwnScore();
    return missing >= 1 && missing <= 3;
}

std::optional<RewardMap> RaceEvent::ClaimReward() const {
    // Paid already: the race waits only for the server to let it go.
    if (_state && _state->Finalized) return std::nullopt;
    if (!RemoteDataLoaded()) {
        BDebug::LogError(LogCat::Events, "race status is unknown for {}", Uid());
        return std::nullopt;
    }
    if (!IsLaunched()) {
        BDebug::LogError(LogCat::Events, "race is not launched to claim {}", Uid());
        return std::nullopt;
    }
    // The place alone is checked here, without asking whether the race was won. Nothing is
    // credited or marked in this method; `HandleClaimReward` sets the mark that makes later calls
    // answer empty, so the reward has to be read before that.
    if (!IsFinished() || !IsInPrizePlace(false)) {
        BDebug::LogError(LogCat::Events, "claiming reward for unfinished event for {}", Uid());
        return std::nullopt;
    }
    return GetRewardForPlaceIndex(GetOwnPlace() - 1);
}

GameEventCurrencyFlowData RaceEvent::GetCurrencyFlowAnalyticsData() const {
    // Second place in a stage "s1" gives "s1_top_2"; a place without a reward is reported as a
    // consolation prize.
    const std::string item = IsInPrizePlace_Internal() ? fmt::format("{0}_top_{1}", GetRaceStageUid(), GetOwnPlace())
                                                       : std::string("consolation_prize");
    return {"game_events", Uid(), item};
}

int RaceEvent::GetBotCountForThisRace() const {
    const auto& opponents = GetOpponentsData();
    if (!opponents) return 0;
    return static_cast<int>(
        std::ranges::count_if(*opponents, [](const auto& opponent) { return BotMask().Finds(opponent.Uid); }));
}

bool RaceEvent::CanShowInScreen(ScreenType screenType) {
    // Shown on every screen whose flags contain neither of these two, even if other flags are set
    // as well.
    return (screenType & (ScreenType::SideMapLevelScreen | ScreenType::SideMapScreen)) == ScreenType::None;
}

// --- what the player sees ---

bool RaceEvent::ShouldShowIcon() const {
    if (!IsLaunched() || _leaveRaceInProgress) return false;
    const ResultRaceStatus status = Status();
    // The comparison relies on the order of the enum: moving a status across Stopped changes which
    // races show an icon.
    if (status == ResultRaceStatus::Active || status > ResultRaceStatus::Stopped) {
        const DateTime now = Now();
        // A joined race keeps its icon through the longer expiration span, and past it while a
        // prize place waits. For a player who has not joined, only the shorter active span counts.
        if (Joined() && (DoesMyExpirationTimeSpanContain(now) || IsInPrizePlace_Internal())) return true;
        return DoesMyActiveTimeSpanContain(now);
    }
    return false;
}

// Asking has an effect: a race that was not joined answers true once per session and remembers it,
// so the result must be used and not asked for again. A joined race answers true whenever it is
// finished.
bool RaceEvent::ShouldAutoShow() {
    if (Joined()) return IsFinished();
    const ResultRaceStatus status = Status();
    if (status != ResultRaceStatus::Active && status != ResultRaceStatus::Expired) return false;
    if (!_state || _state->WasIntroduced || _shownInSession) return false;
    _shownInSession = true;
    return true;
}

void RaceEvent::HandleAfterSeen(const std::string& ownUid) {
    if (_state) {
        _state->WasIntroduced = true;
        // The place kept here is what `HandleRemoteDataUpdate` compares with new standings, so the
        // badge stays off until the place changes. The scores let the next view start from what
        // the player last saw.
        _state->LastShownPlace = GetOwnPlace();
        if (const auto& opponents = GetOpponentsData())
            for (const auto& opponent : *opponents) _state->LastShownScore[opponent.Uid] = opponent.Score;
        _state->LastShownScore[ownUid] = GetOwnScore();
    }
    SetBadge(false);
}

// --- the exchange with the server ---

std::unique_ptr<RaceRemoteData> RaceEvent::GetRemoteData(const RPC::Social::IRaceResponse& dto) const {
    return std::make_unique<RaceRemoteData>(dto);
}

std::unique_ptr<RaceRemoteData> RaceEvent::GetDefaultRemoteData() const { return std::make_unique<RaceRemoteData>(); }

bool RaceEvent::CanUpdateRemoteData(const RPC::Social::IRaceResponse& reply) const {
    // A reply without a known status does not replace standings that have one; it is accepted only
    // while nothing better is known.
    return Status() == ResultRaceStatus::Unknown || reply.ResultRaceStatus != ResultRaceStatus::Unknown;
}

// The new standings are stored first, since the steps after it ask them whether the player is
// joined. A join taken from them starts the countdown, which can change the status built from the
// same reply, so they are built again. Listeners are told last and see the settled result.
void RaceEvent::ApplyRemoteData(const RPC::Social::IRaceResponse& reply) {
    _cachedRemoteData = GetRemoteData(reply);
    SettlePaidLeave();
    // A round that the join starts may be over already.
    if (TakeUnsavedJoin()) _cachedRemoteData = GetRemoteData(reply);
    HandleRemoteDataUpdate();
}

void RaceEvent::SettlePaidLeave() {
    // The check for a running leave is needed because the answer to a leave passes through here
    // too; without it, an answer that still shows the player in the race would send another leave.
    if (!IsLaunched() || !_state->Finalized || _leaveRaceInProgress) return;
    // A game that died after its prize was saved may not have told the server that it left: it tells it now. A race
    // that the server let go is over.
    if (Joined()) return LeaveRace();
    // With the mark gone, `ClaimReward` can pay for the next round; left set, it would answer
    // empty for that one too.
    _state->Finalized = false;
    SaveNow();
}

void RaceEvent::HandleRemoteDataUpdate() {
    if (IsLaunched() && _state->LastShownPlace != GetOwnPlace()) SetBadge(true);
    _lastRemoteDataUpdateTime = UnixSeconds(Now());
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(RaceEventUpdateRequest(this));
    OnRemoteDataUpdated(*this);
}

// A negative time means no standings yet, or standings that a join or leave made outdated. With a
// limit of 30 seconds, data 29 seconds old is fresh and data 30 seconds old is not. Without the
// config the limit is 0, so each fetch asks the server.
bool RaceEvent::IsLastRemoteDataFresh() const {
    if (_lastRemoteDataUpdateTime < 0) return false;
    const int necessity = _metaConfig && _metaConfig->RaceTechnicalConfig
                              ? _metaConfig->RaceTechnicalConfig->SecondsUntilDataRefreshNecessity
                              : 0;
    return std::abs(UnixSeconds(Now()) - _lastRemoteDataUpdateTime) < necessity;
}

template <class Command>
void RaceEvent::EndStatusReply(const Command& reply, const LaunchState& launch, const StatusCallback& callback,
                               std::string_view refused, std::string_view broken,
                               const std::function<void()>& onSuccess) {
    try {
        if (Succeeded(reply)) {
            // A reply for an older launch still counts as a success for the callback, but its
            // standings are dropped.
            if (IsLaunchOf(launch) && CanUpdateRemoteData(reply.Dto)) ApplyRemoteData(reply.Dto);
            // Cleared before the callback runs, so that the callback can start a silent fetch of
            // its own.
            _fetchingDataNow = false;
            Call(callback, true, Status());
            // Runs after the standings were applied, so the analytics of a join count the bots
            // among the new opponents.
            if (onSuccess) onSuccess();
        } else {
            BDebug::LogError(LogCat::DailyEvent, "RaceEvent {} Failed: error: {} message: {}", refused,
                             reply.Dto.ResponseStatus.ErrorCode, reply.Dto.ResponseStatus.Message);
            _fetchingDataNow = false;
            Call(callback, false, Status());
        }
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::DailyEvent, "RaceEvent {}: EXCEPTION {} {}", broken, error.what(),
                         CurrentStackTrace());
        _fetchingDataNow = false;
        Call(callback, false, Status());
    }
}

void RaceEvent::TryJoinRace(StatusCallback callback) {
    if (!IsLaunched()) {
        BDebug::LogError(LogCat::Events, "Can't join event {} if it is not launched yet", Uid());
        Call(callback, false, ResultRaceStatus::Unknown);
        return;
    }
    // Marks the cached standings as outdated, so that the next fetch goes to the server even if
    // this join fails.
    _lastRemoteDataUpdateTime = -1;
    _fetchingDataNow = true;
    RpcCommands::Send<JoinRaceCommand>(Uid(), GetRaceStageUid())
        .Then(this, [this, callback, launch = LaunchState(_state)](const std::shared_ptr<JoinRaceCommand>& reply) {
            EndStatusReply(*reply, launch, callback, "Joined", "Join", [this] {
                Analytics::LogEvent(RaceEventAnalyticsRaceStarted(GetBotCountForThisRace(), Uid()));
                Analytics::LogEvent(DauInteractionsEvent(AnalyticNames::Category, Uid(), AnalyticNames::RaceStart));
            });
        });
}

// The callback can run before this method returns: at once with false and null when the race is
// not launched, or at once with the cached standings while they are fresh. Otherwise it waits for
// the server.
void RaceEvent::TryFetchRaceRemoteData(DataCallback callback) {
    if (!IsLaunched()) {
        BDebug::LogError(LogCat::Events, "Can't fetch event {} data if it is not launched yet", Uid());
        Call(callback, false, nullptr);
        return;
    }
    if (IsLastRemoteDataFresh()) {
        Call(callback, true, _cachedRemoteData.get());
        return;
    }
    _fetchingDataNow = true;
    const LaunchState launch = _state;
    RpcCommands::Send<FetchRaceStateCommand>(Uid(), GetRaceStageUid())
        .Then(this, [this, callback, launch](const std::shared_ptr<FetchRaceStateCommand>& reply) {
            try {
                const bool succeeded = Succeeded(*reply);
                if (succeeded && IsLaunchOf(launch) && CanUpdateRemoteData(reply->Dto)) ApplyRemoteData(reply->Dto);
                _fetchingDataNow = false;
                // A refused request still hands over the cached standings, together with false, so
                // the caller has the last known data to show.
                Call(callback, succeeded, _cachedRemoteData.get());
            } catch (const std::exception& error) {
                _fetchingDataNow = false;
                BDebug::LogError(LogCat::DailyEvent, "RaceEvent Fetch: EXCEPTION {} {}", error.what(),
                                 CurrentStackTrace());
                Call(callback, false, _cachedRemoteData.get());
            }
        });
}

void RaceEvent::TryFetchDataSilently() {
    // Asks only when no standings are loaded and no request is under way, so it can be called
    // often. The empty callback is fine, since `Call` skips it.
    if (IsLaunched() && !RemoteDataLoaded() && !_fetchingDataNow) TryFetchRaceRemoteData({});
}

void RaceEvent::SubmitScore(StatusCallback callback) {
    if (!IsLaunched()) {
        BDebug::LogError(LogCat::Events, "Can't submit score to event {} data if it is not launched yet", Uid());
        Call(callback, false, ResultRaceStatus::Unknown);
        return;
    }
    _fetchingDataNow = true;
    const LaunchState launch = _state;
    // Sends the whole score and not the gain, so a later submit makes up for one that got lost.
    RpcCommands::Send<SubmitRaceScoreCommand>(Uid(), _state->Score, GetRaceStageUid())
        .Then(this, [this, callback, launch](const std::shared_ptr<SubmitRaceScoreCommand>& reply) {
            EndStatusReply(*reply, launch, callback, "Submit", "Submit");
        });
}

void RaceEvent::LeaveRace(LeaveCallback callback) {
    if (!IsLaunched()) {
        _leaveRaceInProgress = false;
        Call(callback, false);
        return;
    }
    // Set before anything is sent: it hides the icon and keeps `SettlePaidLeave` from sending a
    // second leave. Each way out of the reply below clears it again.
    _leaveRaceInProgress = true;
    const RaceStage* stage = GetCurrentRaceStage();
    const std::string stageUid = stage ? stage->Uid() : std::string();
    // The stage and the result are fixed now, because `CleanFields` changes the state and the
    // reply may replace the standings before they are needed.
    const bool won = stage && _cachedRemoteData->IsOwnPlaceHasReward(*stage) && _cachedRemoteData->HasWonEvent(*stage);
    const auto deviceNow = static_cast<int64_t>(
        std::floor(UnixSeconds(std::chrono::time_point_cast<TimeSpan>(std::chrono::system_clock::now()))));
    Analytics::LogEvent(RaceEventAnalyticsRaceEnded(GetOwnPlace(), won, GetOwnScore(),
                                                    static_cast<int>(deviceNow - _cachedRemoteData->JoinTimestamp),
                                                    GetBotCountForThisRace(), Uid()));
    Codec::CleanFields(*_state, PBGame::PBRaceEventState::LeaveRace);
    _lastRemoteDataUpdateTime = -1;
    // The disk holds the prize before the server lets the race go, so that a game that dies in between has it.
    if (_state->Finalized) SaveNow();
    const LaunchState launch = _state;
    RpcCommands::Send<LeaveRaceCommand>(Uid(), stageUid)
        .Then(this, [this, callback, won, launch](const std::shared_ptr<LeaveRaceCommand>& reply) {
            try {
                // A reply that finds the race released still ends the leave, so that nothing waits on it, and leaves
                // the race's next launch as it is.
                const bool isSameLaunch = IsLaunchOf(launch);
                if (isSameLaunch && CanUpdateRemoteData(reply->Dto)) ApplyRemoteData(reply->Dto);
                if (Succeeded(*reply)) {
                    // Only a won race moves on, so a lost one is run again at the same stage. With
                    // 3 stages, going from 2 to 3 races played leads back to stage 0.
                    if (won && isSameLaunch) ++_state->NumberOfRacesPlayed;
                    // The server has let the race go, so the paid mark has done its work. The save
                    // is made only if the mark was set.
                    if (isSameLaunch && std::exchange(_state->Finalized, false)) SaveNow();
                    _leaveRaceInProgress = false;
                    if (_eventDispatcher) _eventDispatcher->TriggerEvent(RaceEventUpdateRequest(this));
                    Call(callback, true);
                } else {
                    BDebug::LogError(LogCat::Events, "RaceEvent Leave Failed: error: {} message: {}",
                                     reply->Dto.ResponseStatus.ErrorCode, reply->Dto.ResponseStatus.Message);
                    // The paid mark stays set after a refusal, so the prize cannot be claimed
                    // twice, and the next standings that still show the player in the race send
                    // the leave again.
                    _leaveRaceInProgress = false;
                    Call(callback, false);
                }
            } catch (const std::exception& error) {
                _leaveRaceInProgress = false;
                Call(callback, false);
                BDebug::LogError(LogCat::Events, "RaceEvent Leave Exception: message: {} stack trace: {}", error.what(),
                                 CurrentStackTrace());
            }
        });
}

void RaceEvent::UpdateRemoteData(const RPC::Social::IRaceResponse& dto) {
    if (IsLaunched()) ApplyRemoteData(dto);
}

void RaceEvent::HandleLoss() { LeaveRace(); }

void RaceEvent::HandleClaimReward(LeaveCallback callback) {
    // Marked before the leave, because `LeaveRace` saves the mark to disk before it sends its
    // request.
    if (IsLaunched()) _state->Finalized = true;
    LeaveRace([callback](bool succeeded) { Call(callback, succeeded); });
}

// --- the collection race ---

DiscoRushEvent::DiscoRushEvent(Config raceEventConfig, const StageConfigs& raceConfigs, IContext& context,
                               ISchedulableDataProvider& schedulableDataProvider)
    : RaceEvent(std::move(raceEventConfig), raceConfigs, context, schedulableDataProvider) {
    context.Inject(_walletManager);
    // The base constructor could only make the plain standings; from here on the overrides of this
    // class apply, so they are made anew in its own type.
    ResetRemoteData();
}

bool DiscoRushEvent::TakeUnsavedJoin() {
    // The standings of the join's answer, or, when that answer was lost or the game died before it saved the join, of
    // a later fetch or login: an entry of this launch that the saved game has not taken.
    const int joinedAt = Standings().JoinTimestamp;
    // A start time other than 0 means this launch has taken its join, which is what limits the
    // join reward to one. A join older than the launch belongs to an earlier occurrence: for a
    // launch at 5000, a join at 4900 is ignored and one at 5100 is taken.
    if (!IsLaunched() || _state->CollectionStartTimeStamp != 0 || !Joined() || Status() == ResultRaceStatus::Expired ||
        joinedAt <= 0 || joinedAt < _state->CurrentStartTimestamp)
        return false;
    TakeJoin(joinedAt);
    return true;
}

void DiscoRushEvent::TakeJoin(double joinedAt) {
    // Starts the countdown and marks the join as taken, even when the config has no valid reward.
    // The mark and the credited reward go to disk in the same save below.
    _state->CollectionStartTimeStamp = joinedAt;
    const std::optional<RewardMap> reward = RewardsUtility::RewardStringToDict(JoinRewards());
    if (reward && RewardsUtility::IsRewardValid(*reward) && _walletManager)
        EarnEventReward(*_walletManager, *reward, TransactionTag::GameEvent, GetCurrencyFlowAnalyticsData());
    SaveNow();
}

// Joined at 1000 with a limit of 600 seconds, the player has 150 left at 1450 and 0 from 1600 on.
// The result never goes below zero, which the exact comparisons with zero elsewhere in this class
// depend on. It needs a state with a start time.
TimeSpan DiscoRushEvent::CountdownLeft() const {
    const RaceStage* stage = GetCurrentRaceStage();
    const DateTime end = FromUnixTimeSecondsUtc(_state->CollectionStartTimeStamp) +
                         std::chrono::seconds(stage ? stage->RoundTimeLimit() : 0);
    return std::max(TimeSpan::zero(), std::chrono::duration_cast<TimeSpan>(end - Now()));
}

// Before the join the schedule decides; after it the player's own countdown does, even if the
// schedule's window ends earlier or later.
bool DiscoRushEvent::DoesMyTimeSpanContain(DateTime now) const {
    if (!_state || _state->CollectionStartTimeStamp == 0) return RaceEvent::DoesMyTimeSpanContain(now);
    return CountdownLeft() > TimeSpan::zero();
}

TimeSpan DiscoRushEvent::GetTimeLeft(const std::string& arg) const {
    if (_state && _state->CollectionStartTimeStamp != 0) return CountdownLeft();
    return RaceEvent::GetTimeLeft(arg);
}

bool DiscoRushEvent::IsFinished_Internal() const {
    if (Status() == ResultRaceStatus::Stopped) return true;
    // Scores play no part: reaching a goal does not finish this race, only the end of the
    // countdown or a stopped status does.
    if (_state && _state->CollectionStartTimeStamp > 0) return CountdownLeft() == TimeSpan::zero();
    return false;
}

bool DiscoRushEvent::IsReadyToRelease() const {
    if (!IsLaunched()) return false;
    if (LaunchedInAnotherOccurrence()) return true;
    switch (Status()) {
        case ResultRaceStatus::Active:
        // Unlike the base race, a closed one is kept until the expiration span ends, whether
        // joined or not. `GetRemoteData` sets Closed as soon as the countdown is over, so the
        // result has to stay available after that.
        case ResultRaceStatus::Closed: return !DoesMyExpirationTimeSpanContain(Now());
        case ResultRaceStatus::Stopped: return !Joined();
        case ResultRaceStatus::Expired: return true;
        default: return false;
    }
}

std::unique_ptr<RaceRemoteData> DiscoRushEvent::GetRemoteData(const RPC::Social::IRaceResponse& dto) const {
    auto data = std::make_unique<DiscoRushRemoteData>(dto);
    // The countdown overrules the server's status, so a reply that still says Active becomes
    // Closed once time is up. Expired is left alone, because it releases the race.
    if (data->RaceStatus != ResultRaceStatus::Expired && GetTimeLeft() == TimeSpan::zero())
        data->RaceStatus = ResultRaceStatus::Closed;
    return data;
}

std::unique_ptr<RaceRemoteData> DiscoRushEvent::GetDefaultRemoteData() const {
    return std::make_unique<DiscoRushRemoteData>();
}

void DiscoRushEvent::TryJoinRace(StatusCallback callback) {
    // The base class has applied the standings by the time this runs, so a start time that is
    // still 0 shows that they brought no join to take. The current time then stands in, and the
    // caller's callback comes last and finds the countdown started.
    RaceEvent::TryJoinRace([this, callback, launch = LaunchState(_state)](bool succeeded, ResultRaceStatus status) {
        // Taken with the answer's standings, unless they did not tell when the player joined.
        if (succeeded && status == ResultRaceStatus::Active && IsLaunchOf(launch) &&
            _state->CollectionStartTimeStamp == 0)
            TakeJoin(std::floor(std::chrono::duration<double>(Now().time_since_epoch()).count()));
        if (callback) callback(succeeded, status);
    });
}

void DiscoRushEvent::HandleLoss() {
    // Closed is set at once, without waiting for the server, and a reply with an unknown status
    // does not undo it.
    SetCachedStatus(ResultRaceStatus::Closed);
    RaceEvent::HandleLoss();
}

void DiscoRushEvent::HandleClaimReward(LeaveCallback callback) {
    // As after a loss, the race reads as closed while the leave is still on its way.
    SetCachedStatus(ResultRaceStatus::Closed);
    RaceEvent::HandleClaimReward(std::move(callback));
}

}  // namespace QFN
