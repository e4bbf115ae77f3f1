/*
 * Turns the server's leaderboard replies into ranked rows, and works out from them whether the
 * player goes up a league, stays or goes down. FetchItems and SubmitScore send the same request
 * fields, and both replies pass through BuildItems, which ranks the players, settles the zones,
 * sets in the borders and adds the unsubmitted row. The queries on places, rewards and zones
 * answer from _playerItems and _zoneParams as the last reply left them, so they need a fetch or
 * submit first. Scores live in the event's state, and changes that a reply makes there are
 * announced together by TryForceSave.
 */
#include "liveops/events/competition/CompetitionEventLeaderboard.h"

#include "account/profile/TamSprigProfile.h"
#include "base/StackTrace.h"
#include "core/events/IEventDispatcher.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "log/BDebug.h"
#include "net/RpcCommands.h"
#include "net/commands/SocialCommands.h"
#include "social/teams/ISocialManager.h"

namespace QFN {
namespace {

using PlayerPtr = std::shared_ptr<PlayerEventLeaderboardItem>;

// Falls back to Stone for text that names no league. Just the empty text is logged; an unknown
// name passes quietly.
League ParseLeague(std::string_view text) {
    if (text.empty()) {
        BDebug::LogError(LogCat::General, "Trying to parse null string to Enum");
        return League::Stone;
    }
    return ParseEnum<League>(text).value_or(League::Stone);
}

/// Higher league first, then higher score.
bool ItemComparer(const PlayerPtr& x, const PlayerPtr& y) {
    // RankedPlayers has already dropped the other players of foreign leagues, but it keeps the
    // player's own record whatever its league, so this test still matters for that row.
    if (x->League != y->League) return x->League > y->League;
    return x->Score > y->Score;
}

// Null for a null row and for borders or dots. The cast is unchecked and rests on TemplateIndex
// alone, so no other kind of row may share the index of a player row.
PlayerEventLeaderboardItem* AsPlayer(const EventLeaderboardItemPtr& item) {
    return item && item->TemplateIndex() == PlayerEventLeaderboardItem().TemplateIndex()
               ? static_cast<PlayerEventLeaderboardItem*>(item.get())
               : nullptr;
}

void LogFailure(const IRpcCommand& command, const std::string& errorMsg) {
    if (command.IsSuccess() && !command.IsConfirmed())
        BDebug::LogError(LogCat::General, "Failure with message: {}", command.ResponseStatus().Message);
    if (!errorMsg.empty()) BDebug::LogError(LogCat::General, "Fetch error: {}", errorMsg);
    BDebug::LogError(LogCat::Social, "Failed to run game event rpc server \nStatus:{}", command.Status());
}

}  // namespace

// Fills in just what the server sends. Place, rewards, the own or friend type and the change mark
// are set later, while BuildItems runs.
PlayerEventLeaderboardItem::PlayerEventLeaderboardItem(const RPC::Social::PlayerEventLeaderboardDto& dto)
    : Uid(dto.Uid),
      FullName(dto.Name),
      AvatarUrl(dto.AvatarUrl),
      Country(dto.Country),
      Score(dto.Score),
      League(ParseLeague(dto.League)) {}

CompetitionEventLeaderboard::CompetitionEventLeaderboard(
    SpecialCompetitionEventType specialType, IEventDispatcher* eventDispatcher,
    std::optional<PBConfig::CompetitionLeaderboardConfig> config,
    const OrderedMap<std::string, PBConfig::PromotionDemotionRatios>& ratios,
    IGlobalGameEventDataProvider& dataProvider, const CompetitionRewardsContainer& rewardsContainer,
    CompetitionGameEvent& ownerEvent, ILocalizationManager* localizationManager)
    : _specialType(specialType),
      _ownerEvent(ownerEvent),
      _config(std::move(config)),
      _rewardsContainer(rewardsContainer),
      _dataProvider(dataProvider),
      _eventDispatcher(eventDispatcher),
      _localizationManager(localizationManager) {
    // The keys are league names. A single unreadable key also discards the leagues read before it,
    // so the table is either whole or empty.
    for (const auto& [key, value] : ratios) {
        const std::optional<League> league = ParseEnum<League>(key);
        if (!league) {
            // A table that cannot be read is left out; the default zones then hold.
            BDebug::LogError(LogCat::General, "League enum parsing issue for {} not a league name", key);
            _ratios.clear();
            return;
        }
        _ratios[*league] = value;
    }
    // Just these two kinds are reported for lacking ratios. The others go on without a message, on
    // the default of 10 and -1 that SettleZones takes.
    if (ratios.empty() &&
        (specialType == SpecialCompetitionEventType::None || specialType == SpecialCompetitionEventType::Casual))
        BDebug::LogError(LogCat::General, "Promotion demotion ratios config not found");
}

std::string CompetitionEventLeaderboard::EventUid() const { return _ownerEvent.Uid(); }

// Looked up anew at each call, since the event may be let go between a request and its reply. Null
// without a proxy or without a state for this event.
GameEventStateProxy::State CompetitionEventLeaderboard::State() const {
    GameEventStateProxy* proxy = _dataProvider.StateProxy();
    return proxy ? proxy->GetGameEventState(EventUid()) : nullptr;
}

// The pointer leads into the event's state, so use it at once and don't keep it. A missing state
// is logged as an error, while a state without a competitive part gives null quietly.
PBGame::PBCompetitiveGameEventState* CompetitionEventLeaderboard::CState() const {
    const auto state = State();
    if (!state) {
        BDebug::LogError(LogCat::General, "Event {} is not launched yet to access its state", EventUid());
        return nullptr;
    }
    return state->CompetitiveState ? &*state->CompetitiveState : nullptr;
}

int CompetitionEventLeaderboard::CurrentScore() const {
    const auto state = State();
    return state ? state->CurrentScore : 0;
}

// Reads State rather than CState, so asking before the event is launched gives 0 without logging
// an error.
int CompetitionEventLeaderboard::GetSubmittedScore() const {
    const auto state = State();
    return state && state->CompetitiveState ? state->CompetitiveState->CurrentSubmittedScore : 0;
}

void CompetitionEventLeaderboard::ForceUpdateSubmittedScore(int score) {
    if (auto* cstate = CState()) cstate->CurrentSubmittedScore = score;
}

// Without a competitive state the caller gets a shared list, emptied at each such call, so that
// uids added to it earlier don't show up again.
std::vector<std::string>& CompetitionEventLeaderboard::WatchedUids() {
    static std::vector<std::string> none;
    auto* cstate = CState();
    if (!cstate) {
        none.clear();
        return none;
    }
    return cstate->WatchedUidsList;
}

std::string CompetitionEventLeaderboard::OwnUserUid() const {
    const TamSprigProfile* profile = _dataProvider.OwnProfile();
    return profile ? profile->Uid() : std::string();
}

// Once the end reward is collected, the league that was played counts, not the one the player has
// since moved to. Before that, the proxy's answer is cached until ForgetLeague, so a league
// changed in the proxy by another route isn't noticed here.
League CompetitionEventLeaderboard::CurrentLeague() const {
    if (_ownerEvent.Status() == GameEventStatus::EndRewardCollected) {
        const auto state = State();
        if (state && state->CompetitiveState) return static_cast<League>(state->CompetitiveState->LastPlayedLeague);
    }
    if (!_cachedCurrentLeague) {
        GameEventStateProxy* proxy = _dataProvider.StateProxy();
        _cachedCurrentLeague = proxy ? proxy->GetCurrentLeague(EventUid()) : League::Stone;
    }
    return *_cachedCurrentLeague;
}

// The cache is emptied before the event goes out, so a listener that asks for CurrentLeague gets
// the new league.
void CompetitionEventLeaderboard::ForgetLeague() {
    _cachedCurrentLeague.reset();
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(LeagueChangeDone());
}

void CompetitionEventLeaderboard::GoToStartLeague() {
    if (GameEventStateProxy* proxy = _dataProvider.StateProxy()) proxy->GoToStartLeague(EventUid());
    ForgetLeague();
}

// The proxy moves the league first and the cache is dropped after it; in the other order a read in
// between could cache the old league again. GoToStartLeague and DemotePlayer keep the same order.
void CompetitionEventLeaderboard::PromotePlayer() {
    if (GameEventStateProxy* proxy = _dataProvider.StateProxy()) proxy->PromoteCurrentLeague(EventUid());
    ForgetLeague();
}

void CompetitionEventLeaderboard::DemotePlayer() {
    if (GameEventStateProxy* proxy = _dataProvider.StateProxy()) proxy->DemoteCurrentLeauge(EventUid());
    ForgetLeague();
}

// Asks the proxy directly, past the cache. To record the league that was played, it has to run
// before PromotePlayer, DemotePlayer or GoToStartLeague changes it.
void CompetitionEventLeaderboard::UpdateLastPlayedLeague() {
    GameEventStateProxy* proxy = _dataProvider.StateProxy();
    auto* cstate = CState();
    if (proxy && cstate) cstate->LastPlayedLeague = static_cast<int>(proxy->GetCurrentLeague(EventUid()));
}

// The score is a parameter because the callers differ: a fetch reports CurrentScore, while a
// submit sends the score it was given. The rest comes from the state at the moment of the call.
RPC::Social::EventLeaderboardFields CompetitionEventLeaderboard::Request(int unsubmittedScore) {
    RPC::Social::EventLeaderboardFields request;
    request.UnsubmittedScore = unsubmittedScore;
    request.CurrentLeague = ToString(CurrentLeague());
    request.WatchedIds = WatchedUids();
    request.EventId = EventUid();
    request.LastSubmittedScore = GetSubmittedScore();
    request.LocalEndDateOfLastStarted = _ownerEvent.GetRecordedEndDateOfLastStarted();
    return request;
}

// Each failure ends in the callback with no rows and League::Stone, so the caller must not take
// that league for the player's own. On success the rows come with CurrentLeague.
void CompetitionEventLeaderboard::FetchItems(bool resubmitIfNeeded, FetchCallback callback) {
    const RPC::Social::EventLeaderboardFields request = Request(CurrentScore());
    RpcCommands::Send<GetEventLeaderboardCommand>(request.UnsubmittedScore, request.CurrentLeague, request.WatchedIds,
                                                  request.EventId, request.LastSubmittedScore,
                                                  request.LocalEndDateOfLastStarted)
        .Then(
            &_ownerEvent,
            [this, resubmitIfNeeded, callback](const std::shared_ptr<GetEventLeaderboardCommand>& reply) {
                const auto& dto = reply->Dto;
                // The week may turn during the fetch and let the event go: its answer has no state to build on.
                if (!State()) {
                    if (callback) callback({}, League::Stone);
                    return;
                }
                // An unconfirmed reply leaves _playerItems and _zoneParams as they were, so the
                // queries go on answering from the last good reply.
                if (!reply->IsConfirmed()) {
                    LogFailure(*reply, dto.ErrorMsg);
                    if (callback) callback({}, League::Stone);
                    return;
                }
                // An absent list reads as an empty one, so the two cases are one.
                if (dto.Dtos.empty())
                    BDebug::LogError(LogCat::General, "EventLeaderboard: empty dtos list returned from server");
                const int submitted = GetSubmittedScore();
                // The state says that a score was submitted, yet the server sent no own record:
                // the submitted score is sent again, and the rows come from that reply.
                // SubmitScore doesn't fetch, so this happens at most once per call. If it fails,
                // the callback gets no rows but the current league, not Stone.
                if (!dto.OwnDto && submitted > 0 && resubmitIfNeeded) {
                    SubmitScore(submitted, [this, callback](const EventLeaderboardRows& rows) {
                        if (rows.empty())
                            BDebug::LogError(LogCat::General, "EventLeaderboard: result list is empty after resubmit");
                        if (callback) callback(rows, CurrentLeague());
                    });
                    return;
                }
                // Decides the extra row for points not yet submitted. Casual and side-map events
                // keep CurrentScore after a submit, so their fetch adds none. An ended event adds
                // one just when the server has no own record, and then at the tail. A running one
                // ranks it by score.
                const bool ended = _ownerEvent.Status() == GameEventStatus::Ended;
                UnsubmittedItemState unsubmitted = UnsubmittedItemState::Normal;
                if (_specialType == SpecialCompetitionEventType::Casual ||
                    _specialType == SpecialCompetitionEventType::SideMap)
                    unsubmitted = UnsubmittedItemState::Absent;
                else if (ended)
                    unsubmitted = dto.OwnDto ? UnsubmittedItemState::Absent : UnsubmittedItemState::Tailed;
                const EventLeaderboardRows rows = BuildItems(dto, ended, unsubmitted);
                // Comes after BuildItems, which is what marks the state dirty, and before the
                // callback, so that the change is announced by the time the caller acts on the
                // rows.
                TryForceSave();
                if (rows.empty())
                    BDebug::LogError(LogCat::General,
                                     "EventLeaderboard: result list is empty after fetch and processed. Received dtos "
                                     "count {}.",
                                     dto.Dtos.size());
                if (callback) callback(rows, CurrentLeague());
            })
        .Catch(&_ownerEvent, [callback](const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception while fetching scores: {} {}", error.what(),
                             CurrentStackTrace());
            if (callback) callback({}, League::Stone);
        });
}

// Sends the score and builds the board from the reply, without a second fetch. The callback gets
// an empty list if the event's state is gone, the reply is unconfirmed or the command throws.
void CompetitionEventLeaderboard::SubmitScore(int score, SubmitCallback callback) {
    const RPC::Social::EventLeaderboardFields request = Request(score);
    RpcCommands::Send<SubmitEventScoreCommand>(request.UnsubmittedScore, request.CurrentLeague, request.WatchedIds,
                                               request.EventId, request.LastSubmittedScore,
                                               request.LocalEndDateOfLastStarted)
        .Then(&_ownerEvent,
              [this, callback](const std::shared_ptr<SubmitEventScoreCommand>& reply) {
                  if (!State()) {
                      if (callback) callback({});
                      return;
                  }
                  if (!reply->IsConfirmed()) {
                      LogFailure(*reply, reply->Dto.ErrorMsg);
                      if (callback) callback({});
                      return;
                  }
                  // The points are now with the server, so CurrentScore starts again from 0; left
                  // standing, they would be sent a second time. For Casual and side-map events
                  // CurrentScore stays as it is.
                  if (_specialType != SpecialCompetitionEventType::Casual &&
                      _specialType != SpecialCompetitionEventType::SideMap) {
                      if (const auto state = State(); state && state->CurrentScore != 0) {
                          state->CurrentScore = 0;
                          _isDirty = true;
                      }
                  }
                  // Runs after the reset, so the unsubmitted row is built from the new
                  // CurrentScore. At 0 it beats no row that has zero points or more, and goes to
                  // the end.
                  const EventLeaderboardRows rows = BuildItems(reply->Dto, false, UnsubmittedItemState::Normal);
                  TryForceSave();
                  if (callback) callback(rows);
              })
        .Catch(&_ownerEvent, [callback](const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception while submitting scores: {} {}", error.what(),
                             CurrentStackTrace());
            if (callback) callback({});
        });
}

void CompetitionEventLeaderboard::SubmitCurrentScore(SubmitCallback callback) {
    SubmitScore(CurrentScore(), std::move(callback));
}

// Places count from 1 and the reward container from 0, so place 1 asks for index 0. A place
// without a reward gets the league's failure reward if there is one, and otherwise an empty
// reward.
void CompetitionEventLeaderboard::SetPlaceAndRewards(PlayerEventLeaderboardItem& item, int place) const {
    item.Place = place;
    const int index = place - 1;
    std::optional<GameEventReward> reward;
    if (_rewardsContainer.HasRewardForPlace(item.League, index))
        reward = _rewardsContainer.GetRewardForPlace(item.League, index);
    else if (_rewardsContainer.HasFailureReward(item.League))
        reward = _rewardsContainer.GetFailureReward(item.League);
    item.RewardDictionary = reward.value_or(GameEventReward());
    // SettleZones may give a row a second place after RankedPlayers gave it the first, so the
    // lists start empty each time rather than pile up.
    item.AllRewards.clear();
    item.AdditionalReward.reset();
    for (const auto& [uid, amount] : item.RewardDictionary) {
        // An entry with an amount below 1 stays in RewardDictionary but is not listed in
        // AllRewards. If several special rewards remain, the last one becomes AdditionalReward.
        if (amount < 1) continue;
        item.AllRewards.push_back(uid);
        if (RewardsUtility::IsSpecialReward(uid)) item.AdditionalReward = uid;
    }
}

// Without a profile the row still comes out, just without uid, avatar and country. FullName holds
// a localization key, not the player's name.
std::shared_ptr<PlayerEventLeaderboardItem> CompetitionEventLeaderboard::OwnProfileItem(int score) const {
    auto item = std::make_shared<PlayerEventLeaderboardItem>();
    if (const TamSprigProfile* profile = _dataProvider.OwnProfile()) {
        item->Uid = profile->Uid();
        item->AvatarUrl = profile->Avatar();
        item->Country = profile->Country();
    }
    item->League = CurrentLeague();
    item->Score = score;
    item->Type = PlayerItemType::OwnUnsubmitted;
    item->FullName = std::string(YOUR_NAME_LOC_KEY);
    return item;
}

EventLeaderboardRows CompetitionEventLeaderboard::BuildItems(const RPC::Social::EventLeaderboardFields& reply,
                                                             bool ended, UnsubmittedItemState unsubmittedState) {
    // An engaged but empty list means that a reply came with nobody in it, as opposed to no reply
    // yet.
    if (reply.Dtos.empty()) {
        _playerItems.emplace();
        return {};
    }
    // The order matters. SettleZones needs the places from RankedPlayers, and the borders need its
    // zones. _playerItems is taken before borders and the unsubmitted row come in, so it holds
    // server-ranked players alone. MarkChanges goes last because it reads the borders' final
    // positions.
    Standing standing;
    standing.League = CurrentLeague();
    standing.Players = RankedPlayers(reply, standing.League);
    SettleZones(standing, reply, ended);
    _playerItems = standing.Players;
    EventLeaderboardRows output = RowsWithBorders(standing, reply);
    AddUnsubmitted(output, unsubmittedState);
    if (!standing.SideMap) MarkChanges(output);
    return output;
}

// Returns the league's players sorted, with places, rewards and friends set, and with at most one
// own row. The reply must hold at least one record, as BuildItems makes sure, because the last one
// may be overwritten below.
std::vector<PlayerPtr> CompetitionEventLeaderboard::RankedPlayers(const RPC::Social::EventLeaderboardFields& reply,
                                                                  League league) const {
    const int ownerType = static_cast<int>(_ownerEvent.GameplayType());
    const bool sideMapOwner = ownerType == 3 || ownerType == 4;
    std::vector<RPC::Social::PlayerEventLeaderboardDto> records = reply.Dtos;
    std::optional<RPC::Social::PlayerEventLeaderboardDto> own = reply.OwnDto;
    // These events need an own row even when the reply names none. It is looked up by uid in the
    // list first, and failing that made from the profile.
    if (sideMapOwner && !own) {
        const std::string ownUid = OwnUserUid();
        const auto found = std::ranges::find(records, ownUid, &RPC::Social::PlayerEventLeaderboardDto::Uid);
        if (found != records.end()) {
            own = *found;
        } else {
            RPC::Social::PlayerEventLeaderboardDto mine;
            if (const TamSprigProfile* profile = _dataProvider.OwnProfile()) {
                mine.Uid = profile->Uid();
                mine.Name = profile->Name();
                mine.AvatarUrl = profile->Avatar();
                mine.Country = profile->Country();
            }
            mine.League = "stone";
            // Takes the place of the last record instead of being added, so the list stays as long
            // as the server sent it.
            records.back() = mine;
            own = mine;
        }
    }

    std::vector<PlayerPtr> players;
    for (const auto& record : records) {
        // The own record is added separately below; without this skip a player who is also in the
        // list would appear twice.
        if (own && record.Uid == own->Uid) continue;
        auto item = std::make_shared<PlayerEventLeaderboardItem>(record);
        if (item->League == league) players.push_back(std::move(item));
    }
    // Added last, and the sort is stable, so the player stands after others with the same league
    // and score. With others at 50 and 40 and an own score of 50, the own row is second.
    if (own) {
        auto item = std::make_shared<PlayerEventLeaderboardItem>(*own);
        if (sideMapOwner) item->Score = CurrentScore();
        item->Type = PlayerItemType::OwnSubmitted;
        item->FullName = std::string(YOUR_NAME_LOC_KEY);
        players.push_back(std::move(item));
    }
    std::ranges::stable_sort(players, ItemComparer);

    int place = 1;
    for (int i = 0; i < std::ssize(players); ++i) {
        // The server leaves CutSize players out before the row at CutIndex, and the places jump
        // over them. With CutIndex 3 and CutSize 20, the rows get places 1, 2, 3, 24, 25.
        if (i == reply.CutIndex) place += reply.CutSize;
        SetPlaceAndRewards(*players[i], place);
        // Just strangers can become friends, so the own row keeps its type, by which later methods
        // find it.
        if (const ISocialManager* social = _dataProvider.SocialManager();
            social && players[i]->Type == PlayerItemType::Stranger && social->IsTeamMate(players[i]->Uid))
            players[i]->Type = PlayerItemType::Friend;
        ++place;
    }
    return players;
}

// Works out where the promotion zone ends and the demotion zone starts, as indexes into the ranked
// players, and which zone the player is in. While the event runs, the zones follow the configured
// counts. Once it has ended, the demotion flag saved by the last running update has its say too.
void CompetitionEventLeaderboard::SettleZones(Standing& standing, const RPC::Social::EventLeaderboardFields& reply,
                                              bool ended) {
    const std::vector<PlayerPtr>& players = standing.Players;
    const League league = standing.League;
    const PBConfig::PromotionDemotionRatios* configured = _ratios.Find(league);
    const PBConfig::PromotionDemotionRatios ratios =
        configured ? *configured : PBConfig::PromotionDemotionRatios{10, -1};
    // Both are used as numbers of players, not as fractions. In a running event with 30 players, P
    // 10 and D 5, indexes 0 to 9 are promoted, 10 to 24 stay, and 25 to 29 are demoted.
    const int P = static_cast<int>(ratios.PromotionRatio);
    const int D = static_cast<int>(ratios.DemotionRatio);
    const int count = static_cast<int>(players.size());
    standing.DemotionCount = D;

    const auto own = std::ranges::find(players, PlayerItemType::OwnSubmitted, &PlayerEventLeaderboardItem::Type);
    const int ownIndex = own == players.end() ? -1 : static_cast<int>(own - players.begin());
    const bool ownMissing = ownIndex == -1;

    int& neutral = standing.Neutral;
    int& demotionStart = standing.DemotionStart;
    bool& noPromotion = standing.NoPromotion;
    bool stayed = false;
    if (!ended) {
        neutral = P;
        // The Fire list may have a gap, so the start is found by place, not by index. With 1000
        // players in all and D 50, it is the row at place 951, if the reply has it.
        if (league == League::Fire) {
            for (int i = 0; i < count; ++i)
                if (players[i]->Place == reply.FireLeagueTotalCount - D + 1) {
                    demotionStart = i;
                    break;
                }
        } else {
            demotionStart = count - D;
        }
    } else if (P < count) {
        // After the end, a player outside the first P goes down just if the last running update
        // found them in the demotion zone; otherwise they stay. With P 10, own index 27 and the
        // flag set, demotion starts at 27. Without the flag it is -1.
        neutral = P;
        noPromotion = GetWasIinDemotionLastTime() && ownIndex >= P;
        stayed = !noPromotion;
        demotionStart = noPromotion ? ownIndex : -1;
    } else {
        // Here the list is no longer than the promotion zone, so everything hangs on the own row:
        // with it the player can't be demoted, without it they can't be promoted.
        noPromotion = ownMissing;
        stayed = !ownMissing;
    }
    const bool sideMap = standing.SideMap = _specialType == SpecialCompetitionEventType::SideMap;
    standing.NoDemotion = league == League::Stone || sideMap || stayed;
    ZoneParams zones;
    zones.IndexOfFirstNeutralZonePlayer = neutral;
    zones.IndexOfFirstDemotionZonePlayer = demotionStart;
    // Where demotion is possible, a player without an own row counts as being in the zone. A
    // negative start means no zone for a player who has one.
    zones.IsInDemotionZone = !standing.NoDemotion && (ownMissing || (demotionStart >= 0 && ownIndex >= demotionStart));
    if (!sideMap && !noPromotion) {
        if (!ownMissing) {
            zones.IsInPromotionZone = neutral < 0 || ownIndex < neutral;
        } else if (ended && CurrentScore() >= 1) {
            if (players.empty())
                zones.IsInPromotionZone = true;
            else if (neutral >= 1 && neutral < count)
                zones.IsInPromotionZone = CurrentScore() > players[neutral]->Score;
            else
                zones.IsInPromotionZone = CurrentScore() > players.back()->Score;
        }
    }
    // A player who was not promoted gets the last rank shown in place of the computed one, but
    // never one of the first ten: 24 stays 24, 7 becomes 11, and -1 stays -1. The rewards are
    // worked out again for that place, while the row keeps its position.
    if (ended && !ownMissing && (zones.IsInDemotionZone || (!sideMap && !noPromotion && !zones.IsInPromotionZone))) {
        const int lastRank = _ownerEvent.GetLastRankShownInCurrentLeague();
        SetPlaceAndRewards(*players[ownIndex], lastRank > 10 || lastRank == -1 ? lastRank : 11);
    }
    // Stored before the owner event is asked about the demotion zone below, so an answer drawn
    // from these zones belongs to this reply.
    _zoneParams = zones;
    // The score on the own row replaces the recorded submitted score when they differ, so the next
    // request reports the same figure as the board.
    if (!ownMissing) {
        if (auto* cstate = CState(); cstate && cstate->CurrentSubmittedScore != players[ownIndex]->Score) {
            cstate->CurrentSubmittedScore = players[ownIndex]->Score;
            _isDirty = true;
        }
    }
    // Saved just while the event runs. Once it has ended, the flag keeps its last running value,
    // which the branch for ended events above reads.
    if (!ended) {
        SetLastTimeDemotionZone(_ownerEvent.MeInDemotionZone());
        _isDirty = true;
    }
}

// Sets the dots and zone borders in among the players. Each insertion shifts the rows after it, so
// a border's position is searched for by its player in the output, not taken from the index in the
// ranked list.
EventLeaderboardRows CompetitionEventLeaderboard::RowsWithBorders(const Standing& standing,
                                                                  const RPC::Social::EventLeaderboardFields& reply) {
    const std::vector<PlayerPtr>& players = standing.Players;
    const int count = static_cast<int>(players.size());
    EventLeaderboardRows output(players.begin(), players.end());
    bool dotsInserted = false;
    if (standing.League == League::Fire && !players.empty() && reply.CutIndex != -1 && reply.CutIndex <= count) {
        output.insert(output.begin() + reply.CutIndex, std::make_shared<DotsEventLeaderboardItem>());
        dotsInserted = true;
    }
    const auto positionOf = [&](const PlayerPtr& player) {
        const auto found = std::ranges::find(output, std::static_pointer_cast<EventLeaderboardItemBase>(player));
        return found == output.end() ? -1 : static_cast<int>(found - output.begin());
    };
    // The player above whom a border goes. An index past the end gives the last player; one below
    // 1, or an empty list, gives null, and the border then goes to the end with score 0.
    const auto borderPlayer = [&](int index) -> PlayerPtr {
        if (index >= 1 && index < count) return players[index];
        if (index >= count && count > 0) return players.back();
        return nullptr;
    };
    if (!standing.NoPromotion && !standing.SideMap) {
        std::shared_ptr<EventLeaderboardBorderItem> border;
        if (standing.League == League::Fire)
            border = std::make_shared<FireLeagueTopBorderItem>();
        else
            border = std::make_shared<PromotionZoneBorderItem>();
        const PlayerPtr player = borderPlayer(standing.Neutral);
        border->Score = player ? player->Score : 0;
        border->NumberOfPlayers = standing.Neutral;
        // If the border's player comes right after the dots, the border goes above the dots. With
        // CutIndex 10 and Neutral 10, the dots are at 10 and the player at 11, so the border lands
        // at 10.
        const int at = player ? positionOf(player) : -1;
        if (at >= 0)
            output.insert(output.begin() + std::max(0, dotsInserted && at > reply.CutIndex ? at - 1 : at), border);
        else
            output.push_back(border);
    }
    if (!standing.NoDemotion) {
        auto border = std::make_shared<DemotionZoneBorderItem>();
        // Searched for after the promotion border is in, so the position already allows for both
        // the dots and that border.
        const PlayerPtr player = borderPlayer(standing.DemotionStart);
        border->Score = player ? player->Score : 0;
        border->NumberOfPlayers = standing.DemotionCount;
        const int at = player ? positionOf(player) : -1;
        if (at >= 0)
            output.insert(output.begin() + at, border);
        else
            output.push_back(border);
    }
    return output;
}

// Adds the player's row with CurrentScore to the output alone; _playerItems never gets it, so the
// queries on own places ignore it.
void CompetitionEventLeaderboard::AddUnsubmitted(EventLeaderboardRows& output,
                                                 UnsubmittedItemState unsubmittedState) const {
    if (unsubmittedState != UnsubmittedItemState::Normal && unsubmittedState != UnsubmittedItemState::Tailed) return;
    const int score = CurrentScore();
    auto mine = OwnProfileItem(score);
    int at = -1;
    if (unsubmittedState == UnsubmittedItemState::Normal)
        for (int i = 0; i < std::ssize(output); ++i)
            if (const auto* row = AsPlayer(output[i]); row && row->Score < score) {
                // The first player with strictly fewer points marks the spot, so equal scores stay
                // above. The new row takes that player's place without renumbering the rest:
                // passing the player at place 4 shows two rows with place 4. A border directly
                // above that player stays above the new row too.
                at = i;
                break;
            }
    if (at >= 0) {
        SetPlaceAndRewards(*mine, AsPlayer(output[at])->Place);
        output.insert(output.begin() + at, mine);
        return;
    }
    // Reached by a Tailed row, or one that beats nobody. After a last player at place 30 it gets
    // 31; without any player row the place is -1.
    int lastPlace = -1;
    for (const auto& row : output)
        if (const auto* player = AsPlayer(row)) lastPlace = player->Place;
    SetPlaceAndRewards(*mine, lastPlace == -1 ? -1 : lastPlace + 1);
    output.push_back(mine);
}

void CompetitionEventLeaderboard::MarkChanges(const EventLeaderboardRows& output) {
    // Above the promotion border a player goes up, below the demotion border down, and between them stays.
    PlayerItemChangeAttribute change = PlayerItemChangeAttribute::Up;
    // The rows must be in their final order, because each border changes the mark for the rows
    // after it. The player rows are shared with _playerItems, so the marks are seen there as well.
    for (const auto& row : output) {
        const int kind = row->TemplateIndex();
        if (kind == PromotionZoneBorderItem().TemplateIndex())
            change = PlayerItemChangeAttribute::Same;
        else if (kind == DemotionZoneBorderItem().TemplateIndex())
            change = PlayerItemChangeAttribute::Down;
        else if (auto* player = AsPlayer(row))
            player->ChangeAttribute = change;
    }
}

bool CompetitionEventLeaderboard::IsInPromotionZone() const {
    if (!_zoneParams) {
        BDebug::LogError(LogCat::General, "Impossible to define if promoted or demoted, zoneParams are null");
        return false;
    }
    return _zoneParams->IsInPromotionZone;
}

bool CompetitionEventLeaderboard::IsInDemotionZone() const {
    if (!_zoneParams) {
        BDebug::LogError(LogCat::General, "Impossible to define if promoted or demoted, zoneParams are null");
        return false;
    }
    return _zoneParams->IsInDemotionZone;
}

int CompetitionEventLeaderboard::GetIndexOfFirstNeutralZonePlayer() const {
    return _zoneParams ? _zoneParams->IndexOfFirstNeutralZonePlayer : -1;
}

// SettleZones also stores -1 when an ended event demotes nobody, so -1 alone doesn't tell that no
// reply has come yet.
int CompetitionEventLeaderboard::GetIndexOfFirstDemotionZonePlayer() const {
    return _zoneParams ? _zoneParams->IndexOfFirstDemotionZonePlayer : -1;
}

bool CompetitionEventLeaderboard::GetWasIinDemotionLastTime() const {
    const auto state = State();
    return state && state->CompetitiveState && state->CompetitiveState->LastTimeInDemotionZone;
}

void CompetitionEventLeaderboard::SetLastTimeDemotionZone(bool value) {
    if (auto* cstate = CState()) cstate->LastTimeInDemotionZone = value;
}

// True just for a record placed by RankedPlayers; points waiting to be submitted don't count.
bool CompetitionEventLeaderboard::DoesOwnItemExist() const {
    return _playerItems && std::ranges::any_of(*_playerItems, [](const PlayerPtr& item) {
               return item->Type == PlayerItemType::OwnSubmitted;
           });
}

int CompetitionEventLeaderboard::GetOwnSubmittedPlace() const {
    if (_playerItems)
        for (const PlayerPtr& item : *_playerItems)
            if (item->Type == PlayerItemType::OwnSubmitted) return item->Place;
    return NoPlace;
}

// Takes the smallest place, starting from NoPlace, which must therefore be greater than any real
// place. RankedPlayers adds at most one own row, so for its lists this agrees with
// GetOwnSubmittedPlace.
int CompetitionEventLeaderboard::GetTopSubmittedOwnPlace() const {
    int best = NoPlace;
    if (_playerItems)
        for (const PlayerPtr& item : *_playerItems)
            if (item->Type == PlayerItemType::OwnSubmitted) best = std::min(best, item->Place);
    return best;
}

bool CompetitionEventLeaderboard::IsOwnInAnyWinningPlace() const {
    const int place = GetOwnSubmittedPlace();
    return place != NoPlace && _rewardsContainer.HasRewardForPlace(CurrentLeague(), place - 1);
}

// A player without a place, or with one that earns nothing, gets the league's failure reward.
// HasFailureReward tells beforehand whether the league has one.
std::optional<GameEventReward> CompetitionEventLeaderboard::GetOwnEndReward() const {
    const int place = GetOwnSubmittedPlace();
    if (place != NoPlace && _rewardsContainer.HasRewardForPlace(CurrentLeague(), place - 1))
        return _rewardsContainer.GetRewardForPlace(CurrentLeague(), place - 1);
    return _rewardsContainer.GetFailureReward(CurrentLeague());
}

bool CompetitionEventLeaderboard::HasFailureReward() const {
    return _rewardsContainer.HasFailureReward(CurrentLeague());
}

// Counts the players whose score is at least the given one, so a tie leaves the player behind.
// With 90, 70 and 50 on the board, a score of 70 comes to place 3, index 2. Stopping at the first
// lower score relies on the sorted order of _playerItems.
bool CompetitionEventLeaderboard::CanGetToWinningPlace(int score) const {
    int place = 1;
    if (_playerItems)
        for (const PlayerPtr& item : *_playerItems) {
            if (item->League != CurrentLeague()) continue;
            if (item->Score < score) break;
            ++place;
        }
    return _rewardsContainer.HasRewardForPlace(CurrentLeague(), place - 1);
}

// A snapshot of how CurrentScore stands against the last reply's rows. The caller keeps it and
// hands it to CheckForAutoShowCondition later, which measures the change since then. Equal scores
// don't count as behind.
LeaderboardAutoShowState CompetitionEventLeaderboard::GetAutoShowState() const {
    LeaderboardAutoShowState state;
    const int score = CurrentScore();
    state.CanSubmit = GetSubmittedScore() < score;
    if (_playerItems)
        for (const PlayerPtr& item : *_playerItems)
            if (item->Score < score) {
                ++state.PeopleBehind;
                if (item->Type == PlayerItemType::Friend) ++state.FriendsBehind;
            }
    return state;
}

// Leading the board, or having at least the leader's score, is enough whatever the previous state
// was. The later tests look at what changed.
bool CompetitionEventLeaderboard::CheckForAutoShowCondition(const LeaderboardAutoShowState& prevState) const {
    const LeaderboardAutoShowState now = GetAutoShowState();
    const int score = CurrentScore();
    if (_playerItems && !_playerItems->empty() &&
        (score >= _playerItems->front()->Score || _playerItems->front()->Uid == OwnUserUid()))
        return true;
    // Takes at least three more players behind than before: from 4 to 7 is enough, from 4 to 6 is
    // not.
    if (now.PeopleBehind - prevState.PeopleBehind > 2) return true;
    if (_specialType == SpecialCompetitionEventType::None) {
        const int lastShown = _ownerEvent.GetLastScoreShownInCurrentLeague();
        // A last shown score of -1 counts as not shown yet in this league, and is tested first so
        // that it never enters the difference.
        if (lastShown == -1 || score - lastShown > ScoreDeltaToAutoShow) return true;
        // Catches the moment when the score first passes the submitted one: it could not be
        // submitted in the previous state and now can. Needs an earlier submit of at least 1
        // point.
        if (GetSubmittedScore() >= 1 && now.CanSubmit && !prevState.CanSubmit) return true;
    }
    return false;
}

// Several changes from one reply go out as a single event, and a clean state sends none. The flag
// is cleared even without a dispatcher, so that change isn't announced later.
void CompetitionEventLeaderboard::TryForceSave() {
    if (!_isDirty) return;
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(LeaderboardMadeDirty());
    _isDirty = false;
}

}  // namespace QFN
