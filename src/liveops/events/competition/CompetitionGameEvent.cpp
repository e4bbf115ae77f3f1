/*
 * Runs a league competition on the player's side: score gained in play goes into the saved State,
 * and a leaderboard object sets it against other players and supplies league, zones and prizes.
 * Unless the event is weekly, score first counts toward a qualification target, and once the
 * introduction has been shown it counts for the leaderboard. Score changes mark the remote data
 * stale, so the next update fetches the rows again and caches them here. Claiming at the end reads
 * the prize and then moves the player between leagues.
 */
#include "liveops/events/competition/CompetitionGameEvent.h"

#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// True when at least one item of the reward is special and has an amount of 1 or more; an absent
// reward or a zero amount gives false.
bool AnyPhysical(const std::optional<GameEventReward>& reward) {
    return reward && std::ranges::any_of(*reward, [](const auto& item) {
               return item.second >= 1 && RewardsUtility::IsSpecialReward(item.first);
           });
}

}  // namespace

// Each early return leaves _leaderboard null, which is why the methods below test it before use
// and answer with Stone, false or an empty value.
CompetitionGameEvent::CompetitionGameEvent(Config eventConfig, IContext& context,
                                           IGlobalGameEventDataProvider& dataProvider,
                                           IGlobalGameEventChangesNotifier& changeNotifier)
    : GameEventBase(std::move(eventConfig), context, dataProvider, changeNotifier) {
    Score().Worth = EventScore::LevelWorth::OneAtScoringStages;
    auto records = ConfigRegistry().Get<PBConfig::CompetitionGameEventConfig>();
    _compEventConfig = records.Find(Uid());
    if (!_compEventConfig) {
        BDebug::LogError(LogCat::General, "Competition game event not found for {}", Uid());
        return;
    }
    if (!_compEventConfig->CompetitionLeaderboardConfig) {
        BDebug::LogError(LogCat::General, "Competition game event leaderboard config not found for {}", Uid());
        // Dropping the record makes a config without leaderboard settings look the same as no
        // config at all to later checks such as the one in CurrentNarrativeIds.
        _compEventConfig.reset();
        return;
    }
    const std::string special(Trim(_compEventConfig->SpecialType));
    // An empty text keeps the member's initial type, while a text that names no enumerator becomes
    // None.
    if (!special.empty())
        _specialType = ParseEnum<SpecialCompetitionEventType>(special).value_or(SpecialCompetitionEventType::None);
    // Filled before the leaderboard is made, because the leaderboard keeps a reference to this
    // container as well as to the event itself; both have to stay in place while it lives.
    _competitionRewards = CompetitionRewardsContainer(*_compEventConfig, IsWeekly());
    _leaderboard = std::make_unique<CompetitionEventLeaderboard>(
        _specialType, context.Link<IEventDispatcher>().Get(), _compEventConfig->CompetitionLeaderboardConfig,
        _compEventConfig->LeagueRatios, dataProvider, _competitionRewards, *this, &Localization());
}

CompetitionGameEvent::~CompetitionGameEvent() = default;

// Null has two causes: an event not launched, which is logged, and a State without a competitive
// part, which is not. Callers must check the result.
PBGame::PBCompetitiveGameEventState* CompetitionGameEvent::CState() const {
    if (!State) {
        BDebug::LogError(LogCat::General, "Event {} is not launched yet to access its state", Uid());
        return nullptr;
    }
    return State->CompetitiveState ? &*State->CompetitiveState : nullptr;
}

// Reads State directly instead of through CState(), so asking before launch gives false without an
// error in the log.
bool CompetitionGameEvent::IsQualifiedToJoin() const {
    return State && State->CompetitiveState && State->CompetitiveState->QualifiedToJoin;
}

bool CompetitionGameEvent::IntroductionAlreadyShown() const {
    return State && State->CompetitiveState && State->CompetitiveState->IntroductionAlreadyShown;
}

bool CompetitionGameEvent::InfoAlreadyShown() const {
    return State && State->CompetitiveState && State->CompetitiveState->InfoAlreadyShown;
}

League CompetitionGameEvent::BestReachedLeague() const {
    GameEventStateProxy* proxy = StateProxy();
    return proxy ? proxy->GetBestLeague(Uid()) : League::Stone;
}

League CompetitionGameEvent::CurrentLeague() const {
    return _leaderboard ? _leaderboard->CurrentLeague() : League::Stone;
}

// Fills only during qualification and drops back to 0 once the player has qualified. A target of
// zero or less also gives 0, which avoids the division.
float CompetitionGameEvent::ProgressRatio() const {
    const int target = QualificationTarget();
    if (IsQualifiedToJoin() || target <= 0) return 0;
    return std::clamp(static_cast<float>(CurrentScore()) / static_cast<float>(target), 0.0f, 1.0f);
}

float CompetitionGameEvent::ProgressRatioLastDelta() const {
    const int target = QualificationTarget();
    if (IsQualifiedToJoin() || target <= 0) return 0;
    int delta = LastAddedScoreDelta();
    // Leaves out the part of the last gain that went past the target. With target 100, score 110
    // and a last gain of 30, the delta becomes 20 and the ratio 0.2.
    if (CurrentScore() > target) delta -= CurrentScore() - target;
    return std::clamp(static_cast<float>(delta) / static_cast<float>(target), 0.0f, 1.0f);
}

// Gives the start narrative only while the event has just started, has not ended and the player
// has not qualified; the second id of the pair stays empty.
std::pair<std::string, std::string> CompetitionGameEvent::CurrentNarrativeIds() const {
    const GameEventStatus status = Status();
    if (status != GameEventStatus::Ended && status != GameEventStatus::EndRewardCollected && State &&
        State->CompetitiveState && !IsQualifiedToJoin() && State->JustStarted && _compEventConfig)
        return {_compEventConfig->StartNarrativeId, {}};
    return {};
}

bool CompetitionGameEvent::WaitingToShowResult() const {
    return Status() == GameEventStatus::Ended && IntroductionAlreadyShown() && _leaderboard &&
           _leaderboard->IsOwnInAnyWinningPlace();
}

bool CompetitionGameEvent::IsWon() const {
    const GameEventStatus status = Status();
    return (status == GameEventStatus::Ended || status == GameEventStatus::EndRewardCollected) && _leaderboard &&
           _leaderboard->IsOwnInAnyWinningPlace();
}

// Has an answer only after the end reward was collected; until then the text is empty.
std::string CompetitionGameEvent::GetCurrentRewardFollowingNarrativeId() const {
    if (Status() != GameEventStatus::EndRewardCollected) return {};
    return IsWon() ? EventConfig->SuccessFinalNarrativeId : EventConfig->FailureFinalNarrativeId;
}

GameEventRewardLocParams CompetitionGameEvent::GetCurrentRewardLocalizationParams() const {
    GameEventRewardLocParams params;
    if (!IntroductionAlreadyShown())
        params.TitleLocKey = QualificationRewardTitleLocKey;
    else if (MeInDemotionZone())
        params.TitleLocKey = RewardParticipatingTitleLocKey;
    else
        params.TitleLocKey = RewardWinningTitleLocKey;
    params.LocParams = {ShortNameText()};
    return params;
}

// Does nothing unless the event is active. A weekly event adds the score with no cap, as it has no
// qualification stage.
void CompetitionGameEvent::AddScore(int delta) {
    if (Status() != GameEventStatus::Active) return;
    if (IsWeekly()) {
        State->CurrentScore += delta;
        State->LastAddedScoreDelta = delta;
    } else {
        // Taken before the score changes, since CheckForAutoShowCondition compares the standing
        // before the gain with the one after it.
        const std::optional<LeaderboardAutoShowState> before =
            _leaderboard ? std::optional(_leaderboard->GetAutoShowState()) : std::nullopt;
        const int oldScore = State->CurrentScore;
        State->CurrentScore += delta;
        if (!IntroductionAlreadyShown()) {
            const int target = QualificationTarget();
            // Score past the target is cut off, and the recorded gain shrinks to what was really
            // added. With target 10, old score 8 and a gain of 5, the score ends at 10 and the
            // delta at 2.
            if (State->CurrentScore >= target) {
                State->CurrentScore = target;
                State->WaitingForShowcase = true;
                delta = target - oldScore;
            }
            State->LastAddedScoreDelta = delta;
        } else {
            State->LastAddedScoreDelta = delta;
            // A filled snapshot also proves that _leaderboard is not null, because it is taken
            // only when there is one.
            if (before && _leaderboard->CheckForAutoShowCondition(*before)) State->WaittingToBeNotified = true;
        }
    }
    // A negative time makes IsLastRemoteDataFresh() false, so the next UpdateRemoteDataIfNeeded()
    // does not settle for the rows it already has.
    _lastRemoteDataUpdateTime = -1;
}

// Replaces the score of an active weekly event instead of adding to it. The delta goes to 0 so
// that an earlier gain is not taken for the latest one.
void CompetitionGameEvent::SetScore(int score) {
    if (!IsWeekly() || Status() != GameEventStatus::Active) return;
    State->CurrentScore = score;
    State->LastAddedScoreDelta = 0;
    _lastRemoteDataUpdateTime = -1;
}

void CompetitionGameEvent::DebugSetScore(int score) {
    if (!State) return;
    State->CurrentScore = score;
    _lastRemoteDataUpdateTime = -1;
}

// Qualification progress is kept: nothing is reset before the introduction has been shown, and a
// casual event never loses score.
void CompetitionGameEvent::ResetScore() {
    if (!State || !IntroductionAlreadyShown() || _specialType == SpecialCompetitionEventType::Casual) return;
    const int old = State->CurrentScore;
    State->CurrentScore = 0;
    // Losing a score of 0 is not worth a notification, and the counter stops further requests once
    // it has passed 2.
    if (old >= 1 && NumberOfShowcaseRequestsOnReset <= 2) {
        State->WaittingToBeNotified = true;
        ++NumberOfShowcaseRequestsOnReset;
    }
    _lastRemoteDataUpdateTime = -1;
}

// Counts the part set aside by CachePenalizablePart() too, so the answer stays the same while the
// score is parked.
int CompetitionGameEvent::ScoreThatWouldBeLost() const {
    if (_specialType == SpecialCompetitionEventType::Casual) return 0;
    return _penalizableScorePart + CurrentScore();
}

// Moves the score out of State until RestorePenalizablePart() adds it back. With 7 parked and 3
// earned since, ScoreThatWouldBeLost() gives 10 and restoring gives a score of 10. The sum lets a
// second call add to the parked part instead of overwriting it.
void CompetitionGameEvent::CachePenalizablePart() {
    if (!State || _specialType == SpecialCompetitionEventType::Casual) return;
    _penalizableScorePart += State->CurrentScore;
    State->CurrentScore = 0;
}

void CompetitionGameEvent::RestorePenalizablePart() {
    if (!State || _specialType == SpecialCompetitionEventType::Casual) return;
    State->CurrentScore += _penalizableScorePart;
    // Cleared after the transfer, so a second restore adds nothing.
    _penalizableScorePart = 0;
}

// Only ever sets the flag: a score that later falls below the target does not take the
// qualification away.
void CompetitionGameEvent::TryQualify() {
    if (auto* cstate = CState(); cstate && CurrentScore() >= QualificationTarget()) cstate->QualifiedToJoin = true;
}

void CompetitionGameEvent::MarkIntroDone() {
    if (auto* cstate = CState()) cstate->IntroductionAlreadyShown = true;
}

void CompetitionGameEvent::MarkInfoShown() {
    if (auto* cstate = CState()) cstate->InfoAlreadyShown = true;
}

bool CompetitionGameEvent::ShouldAutoSubmit() const {
    return _specialType == SpecialCompetitionEventType::Casual || _specialType == SpecialCompetitionEventType::SideMap;
}

// Submitting is offered only for a score strictly above the one already sent; an equal score gives
// None.
CompetitionEventAvailableAction CompetitionGameEvent::GetCurrentAction() const {
    if (_leaderboard && _leaderboard->GetSubmittedScore() < CurrentScore())
        return CompetitionEventAvailableAction::Submit;
    return CompetitionEventAvailableAction::None;
}

// Fire has no league above it, so a winning place there leads back to the start league;
// MeInPromotionZone() leaves Fire out for the same reason.
bool CompetitionGameEvent::MeInRestartZone() const {
    return _leaderboard && CurrentLeague() == League::Fire && _leaderboard->IsOwnInAnyWinningPlace();
}

bool CompetitionGameEvent::MeInPromotionZone() const {
    return _leaderboard && CurrentLeague() != League::Fire && _leaderboard->IsInPromotionZone();
}

// Stone is left out because there is no lower league to fall to.
bool CompetitionGameEvent::MeInDemotionZone() const {
    return _leaderboard && CurrentLeague() != League::Stone && _leaderboard->IsInDemotionZone();
}

bool CompetitionGameEvent::HasRewardForPlace(League league, int placeIndex) const {
    return _competitionRewards.HasRewardForPlace(league, placeIndex);
}

std::optional<GameEventReward> CompetitionGameEvent::GetOrderedRewardForPlace(
    League league, int placeIndex, std::vector<std::string>& ordering) const {
    return _competitionRewards.GetOrderedRewardForPlace(league, placeIndex, ordering);
}

int CompetitionGameEvent::GetPrizePlaceCount() const {
    return _competitionRewards.GetPlaceCountForLeague(CurrentLeague());
}

bool CompetitionGameEvent::AnySpecialRewardWon() const {
    return _leaderboard && AnyPhysical(_leaderboard->GetOwnEndReward());
}

// Closes an ended event without paying anything, and leaves any other status alone.
void CompetitionGameEvent::MarkRewardCollectedIfNeeded() {
    if (Status() == GameEventStatus::Ended) State->Status = static_cast<int>(GameEventStatus::EndRewardCollected);
}

// Pays the qualification reward while the event is active, or the end reward once it has ended.
// Weekly events are refused, and a call with nothing to claim logs an error and returns nullopt.
// An ended event can return nullopt too, without an error, when there is no prize.
std::optional<GameEventReward> CompetitionGameEvent::ClaimReward() {
    const int status = State ? State->Status : -1;
    if (IsWeekly()) {
        BDebug::LogError(LogCat::General, "Can not claim game event {} reward in status {} and special type {}", Uid(),
                         status, _specialType);
        return std::nullopt;
    }
    if (status == static_cast<int>(GameEventStatus::Active)) {
        auto* cstate = CState();
        if (cstate && IsQualifiedToJoin() && !cstate->QualificationRewardCollected) {
            // Set before the reward is handed out, so a second claim during the active stage falls
            // through to the error.
            cstate->QualificationRewardCollected = true;
            return _competitionRewards.GetQualificationReward();
        }
    }
    if (status == static_cast<int>(GameEventStatus::Ended)) {
        std::optional<GameEventReward> reward;
        if (IntroductionAlreadyShown() && _leaderboard) {
            // Read before any league move below, because the prize belongs to the league and place
            // the player finished in.
            reward = _leaderboard->GetOwnEndReward();
            ChangeNotifier().OnAccomplishClaim(*this);
            // Captured before the move as well, so the best league is recorded from the league
            // that was played, not from the one the player is promoted to.
            const League league = CurrentLeague();
            if (GameEventStateProxy* proxy = StateProxy()) proxy->SetBestLeague(Uid(), league);
            _leaderboard->UpdateLastPlayedLeague();
            // At most one move is made. The restart check comes first, and a player in none of the
            // three zones stays in the same league.
            if (MeInRestartZone())
                _leaderboard->GoToStartLeague();
            else if (MeInPromotionZone())
                _leaderboard->PromotePlayer();
            else if (MeInDemotionZone())
                _leaderboard->DemotePlayer();
        }
        // Also reached when the introduction was never shown: the event is closed with no prize
        // and no league change.
        State->Status = static_cast<int>(GameEventStatus::EndRewardCollected);
        return reward;
    }
    BDebug::LogError(LogCat::General, "Can not claim game event {} reward in status {}", Uid(), status);
    return std::nullopt;
}

// A weekly event that has ended is not ready here until its status becomes EndRewardCollected.
bool CompetitionGameEvent::IsReadyToRelease() const {
    if (!State) return false;
    const GameEventStatus status = Status();
    if (status == GameEventStatus::Ended && !IsWeekly()) {
        if (!IntroductionAlreadyShown()) return true;
        // Waits for the rows, since without them a prize could not be ruled out. With a winning
        // place or a failure reward the event stays, so that the player can still claim.
        return _leaderboard && _leaderboard->IsPlayerDataLoaded() && !_leaderboard->IsOwnInAnyWinningPlace() &&
               !_leaderboard->HasFailureReward();
    }
    if (status == GameEventStatus::Missing) return false;
    if (status == GameEventStatus::EndRewardCollected) return true;
    if (!State->CompetitiveState) {
        BDebug::LogError(LogCat::General, "Competition Event: CState is null where it is not supposed to be");
        return true;
    }
    return false;
}

void CompetitionGameEvent::HandleLaunch() {
    // Replaces any earlier competitive state, so the flags of a previous run do not carry over.
    State->CompetitiveState.emplace();
    // A weekly event has no introduction stage; marking it as shown lets the checks on that flag
    // pass from the start.
    if (IsWeekly()) State->CompetitiveState->IntroductionAlreadyShown = true;
}

OrderedMap<std::string, std::string> CompetitionGameEvent::GetDialogueSpecialParams() {
    if (!State || Status() == GameEventStatus::Missing) return {};
    // The uid is written once, while the league is refreshed on every call because it can change
    // during the life of the event.
    if (!_dialogueSpecialParams) _dialogueSpecialParams.emplace()["EventUid"] = Uid();
    (*_dialogueSpecialParams)["League"] = ToString(CurrentLeague());
    return *_dialogueSpecialParams;
}

std::pair<std::string, std::string> CompetitionGameEvent::GetDialogueHeader() const {
    return {DisplayName(), "AWAZING_AWARDS_LOC"};
}

bool CompetitionGameEvent::CanShowInScreen(ScreenType screenType) const {
    // One matching flag is enough to refuse, even when the mask names other screens too.
    if (HasAny(screenType, ScreenType::SideMap)) return false;
    if (IsWeekly() && HasAny(screenType, ScreenType::Mayor)) return false;
    return true;
}

std::string CompetitionGameEvent::GetStartNotificationTitle() const {
    return Localization().getLocalizedTextWithArgs(NotifTitleLoc, ShortNameText());
}

std::string CompetitionGameEvent::GetStartNotificationMessage() const {
    return Localization().getLocalizedTextWithArgs(NotifMessageLoc, ShortNameText());
}

bool CompetitionGameEvent::IsLastRemoteDataFresh() const {
    if (_lastRemoteDataUpdateTime < 0) return false;
    const auto now = static_cast<double>(ToUnixTimeSeconds(GlobalDataProvider().GetCurrentUtcDateTime()));
    // The absolute difference also makes a stamp that lies far in the future count as stale, for
    // example after the clock was set back.
    return std::abs(now - _lastRemoteDataUpdateTime) < SecondsUntilDataRefreshNecessity;
}

// Fetches when nothing was requested yet or the last data is stale; weekly events do not fetch
// through here.
void CompetitionGameEvent::UpdateRemoteDataIfNeeded() {
    if (IsWeekly() || !State || !_leaderboard || !GameEventStatusExtensions::ShouldUpdateRemoteData(Status())) return;
    if (_remoteDataRequested && IsLastRemoteDataFresh()) return;
    _updatingData = true;
    if (!State->CompetitiveState) State->CompetitiveState.emplace();
    // Stamped when the request starts, not when it is answered, so calls made while it is pending
    // are held back as fresh. A score change in between resets the stamp and allows another fetch.
    _lastRemoteDataUpdateTime = static_cast<double>(ToUnixTimeSeconds(GlobalDataProvider().GetCurrentUtcDateTime()));
    // The callback captures this, so the event has to exist for as long as the answer is pending.
    _leaderboard->FetchItems(true, [this](const EventLeaderboardRows& rows, League league) {
        _updatingData = false;
        CachedOpponents = rows;
        CachedLeague = league;
    });
    _remoteDataRequested = true;
}

void CompetitionGameEvent::TryCompleteRelativeEvent() {
    if (SchedulingType() != QFN::SchedulingType::Relative && SchedulingType() != QFN::SchedulingType::Debug) return;
    if (Status() != GameEventStatus::Active || !IsLaunched()) return;
    // A start that differs from the recorded launch means that the schedule has moved on to
    // another run, so the launched one is ended even though its status is still active.
    if (Window().StartsOtherThan(State->EventLaunchUnixUtcTime))
        State->Status = static_cast<int>(GameEventStatus::Ended);
}

void CompetitionGameEvent::TryProcessSpecialEvent() {
    if (!IsWeekly() && _specialType != SpecialCompetitionEventType::SideMap) return;
    const GameEventStatus status = Status();
    // Less than one second left already counts as over, without waiting for the status to change.
    const bool over =
        status == GameEventStatus::Ended || (status == GameEventStatus::Active && TotalSeconds(GetTimeLeft()) < 1);
    // A player who scored nothing has no result to see, so the event is expired and released at
    // once.
    if (over && CurrentScore() == 0) {
        State->Status = static_cast<int>(GameEventStatus::Ended);
        HandleExpiration();
        Release();
    }
    TryProcessState();
    TryProcessState();
}

// Debug events include hours and minutes, so that runs ending on the same day still get different
// texts.
std::string CompetitionGameEvent::EndDateFrom(DateTime start) const {
    return FormatDateTime(Window().EndOf(start),
                          SchedulingType() == QFN::SchedulingType::Debug ? "%Y-%m-%d-%H-%M" : "%Y-%m-%d");
}

std::string CompetitionGameEvent::GetProjectedEndDateOfLastStarted() const { return EndDateFrom(GetLastStartTime()); }

// Prefers the launch time kept in the saved state, which stays put when the schedule moves on;
// without one it falls back to the schedule's last start.
std::string CompetitionGameEvent::GetRecordedEndDateOfLastStarted() const {
    if (State && State->EventLaunchUnixUtcTime > 0)
        return EndDateFrom(FromUnixTimeSecondsUtc(State->EventLaunchUnixUtcTime));
    return GetProjectedEndDateOfLastStarted();
}

// Values are kept for each league separately; -1 means that nothing has been shown in the current
// one.
int CompetitionGameEvent::GetLastScoreShownInCurrentLeague() const {
    if (!State || !State->CompetitiveState) return -1;
    return State->CompetitiveState->LastPositionShownInTheLeague.GetOr(static_cast<int>(CurrentLeague()), -1);
}

void CompetitionGameEvent::SetLastScoreShownInCurrentLeague(int value) {
    if (auto* cstate = CState()) cstate->LastPositionShownInTheLeague[static_cast<int>(CurrentLeague())] = value;
}

int CompetitionGameEvent::GetLastRankShownInCurrentLeague() const {
    if (!State || !State->CompetitiveState) return -1;
    return State->CompetitiveState->LastRankShownInTheLeague.GetOr(static_cast<int>(CurrentLeague()), -1);
}

void CompetitionGameEvent::SetLastRankShownInCurrentLeague(int value) {
    if (auto* cstate = CState()) cstate->LastRankShownInTheLeague[static_cast<int>(CurrentLeague())] = value;
}

// A player not seen before counts as 0, so callers cannot tell that from a seen score of 0.
int CompetitionGameEvent::GetLastScoreSeenFor(const std::string& uid) const {
    return State ? State->LastShownScore.GetOr(uid, 0) : 0;
}

void CompetitionGameEvent::SetLastScoreSeenFor(const std::string& uid, int score) {
    if (State) State->LastShownScore[uid] = score;
}

std::string CompetitionGameEvent::GetHintTextId(bool submitJustEnded, std::optional<std::string>& arg) const {
    // Cleared first because only the NewStreakTextLoc answer fills it; for the other hints the
    // caller must not find an old value.
    arg.reset();
    if (!_leaderboard) return {};
    if (_specialType == SpecialCompetitionEventType::Casual) {
        if (MeInPromotionZone()) return std::string(KeepInPromZone);
        if (MeInDemotionZone()) return std::string(GetOutFromDemZoneLoc);
        return std::string(GetToPromZoneShortLoc);
    }
    // Serves Fire and, at the end, players of lower leagues outside the promotion zone. With 40
    // submitted, a score of 55 gives the submit hint, and a score of 40 the hint to beat the
    // others.
    const auto fireStep = [&] {
        if (CurrentScore() > _leaderboard->GetSubmittedScore()) return std::string(SubmitOrKeepGoingLoc);
        return std::string(BeatToAddLoc);
    };
    if (CurrentLeague() == League::Fire) {
        if (_leaderboard->IsOwnInAnyWinningPlace()) return std::string(ImproveRecord);
        return fireStep();
    }
    // With nothing submitted there is no standing to judge yet, so this comes before the zone
    // check.
    if (!State || !State->CompetitiveState || _leaderboard->GetSubmittedScore() == 0)
        return std::string(GetToPromZoneLoc);
    if (MeInPromotionZone()) {
        if (submitJustEnded) return std::string(PromZoneHintLoc);
        arg = std::to_string(_leaderboard->GetSubmittedScore());
        return std::string(NewStreakTextLoc);
    }
    return fireStep();
}

GameEventCurrencyFlowData CompetitionGameEvent::GetCurrencyFlowAnalyticsData() const {
    std::string item;
    const GameEventStatus status = Status();
    if (status == GameEventStatus::EndRewardCollected && _leaderboard) {
        const int place = _leaderboard->GetOwnSubmittedPlace();
        // Places count from 1 and reward indexes from 0. Place 3 in Fire checks index 2 and gives
        // "fire_top_03"; place 10 needs no padding. NoPlace is ruled out before the lookup.
        if (place != CompetitionEventLeaderboard::NoPlace && HasRewardForPlace(CurrentLeague(), place - 1))
            item = ToLower(ToString(CurrentLeague())) + "_top_" + (place < 10 ? "0" : "") + std::to_string(place);
        else
            item = "consolation_prize";
    } else if (status == GameEventStatus::Active && State && State->CompetitiveState &&
               State->CompetitiveState->QualificationRewardCollected) {
        item = "qualification_won";
    }
    // Any stage other than those two leaves the item empty; that is logged, yet the record is
    // still returned.
    if (item.empty()) BDebug::LogError(LogCat::General, "Empty item for CompetitionGameEvent");
    return {"game_events", Uid(), item};
}

}  // namespace QFN
