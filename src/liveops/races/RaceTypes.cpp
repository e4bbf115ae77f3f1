/*
 * Turns a stage's settings and the server's answer into what the race screens ask: what a place
 * pays, where the player stands and whether the race is over. A stage parses its prizes once, when
 * it is made, and the standings work out the player's place once, from the opponents they were
 * made with. The standings then consult a stage for its goal and prizes. Places count from 1 in
 * the standings and from 0 in the stage's lookups. The rest splits stage ids and fills the
 * analytics events.
 */
#include "liveops/races/RaceTypes.h"

#include <algorithm>

#include "core/analytics/EventNames.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

constexpr auto GameEvents = "game_events";

}  // namespace

// The race uid fixes the number of prize places: three for the world race, one for the other two
// known races, and none for an unknown uid.
RaceStage::RaceStage(Config raceConfig, std::string_view raceUid) : _raceConfig(std::move(raceConfig)) {
    const auto parse = [](const std::string& text) { return RewardsUtility::RewardStringToDict(text); };
    if (raceUid == RaceEventUid::RaceEvent) {
        _rewards = {parse(_raceConfig->FirstPlaceReward), parse(_raceConfig->SecondPlaceReward),
                    parse(_raceConfig->ThirdPlaceReward)};
    } else if (raceUid == RaceEventUid::FoodCarnival || raceUid == RaceEventUid::DiscoRush) {
        _rewards = {parse(_raceConfig->FirstPlaceReward)};
    }
}

// A place whose text gave no prize still counts in RewardsCount, so the range check alone is not
// enough and the content is tested too.
bool RaceStage::HasRewardAt(int placeIndex) const {
    if (placeIndex < 0 || placeIndex >= RewardsCount()) return false;
    const auto& reward = _rewards[static_cast<size_t>(placeIndex)];
    return reward && !reward->empty();
}

std::optional<RewardMap> RaceStage::GetRewardAt(int placeIndex) const {
    if (placeIndex < 0 || placeIndex >= RewardsCount()) {
        BDebug::LogError(LogCat::General, "{} : reward not found for place index {}", Uid(), placeIndex);
        return std::nullopt;
    }
    return _rewards[static_cast<size_t>(placeIndex)];
}

std::optional<std::string> RaceStage::GetVictoryTextId(int placeIndex) const {
    switch (placeIndex) {
        case 0: return _raceConfig->FirstPlaceVictoryMainModalTextId;
        case 1: return _raceConfig->SecondPlaceVictoryMainModalTextId;
        case 2: return _raceConfig->ThirdPlaceVictoryMainModalTextId;
        default: return std::nullopt;
    }
}

// OwnPlace comes last because PlaceForScore reads OpponentStates. Members are initialized in the
// order of their declaration, so OwnPlace must stay declared after it.
RaceRemoteData::RaceRemoteData(const RPC::Social::IRaceResponse& dto)
    : RaceStatus(dto.ResultRaceStatus),
      OwnScore(dto.OwnScore),
      OpponentStates(dto.OpponentsStates),
      Joined(dto.Joined),
      JoinTimestamp(dto.JoinTimestamp),
      OwnPlace(PlaceForScore(dto.OwnScore)) {}

// With opponents at 5, 3 and 3, a score of 3 has three opponents level or ahead and takes place 4,
// while a score of 4 takes place 2.
int RaceRemoteData::PlaceForScore(int score) const {
    if (!OpponentStates) return 1;
    return 1 + static_cast<int>(
                   std::ranges::count_if(*OpponentStates, [score](const auto& o) { return o.Score >= score; }));
}

// Only the player's own points are taken back; the opponents keep their present scores. At 6
// points against 5 and 3 the place is 1, and before the last 2 points it was 2.
int RaceRemoteData::GetOwnPlaceBeforeDeltaScore(int deltaScore) const { return PlaceForScore(OwnScore - deltaScore); }

// Standings that were never filled have place 0, which becomes index -1 and so has no reward.
bool RaceRemoteData::IsOwnPlaceHasReward(const RaceStage& stage) const { return stage.HasRewardAt(OwnPlace - 1); }

bool RaceRemoteData::HasWonEvent(const RaceStage& stage) const { return OwnScore >= stage.ScoreGoal(); }

bool RaceRemoteData::IsFinished(const RaceStage& stage) const {
    if (HasWonEvent(stage)) return true;
    if (!OpponentStates || OpponentStates->empty()) return false;
    // With a goal of 10 and three prizes, opponents at 12, 10 and 10 end the race for a player at
    // 7; with only two of them there it goes on.
    const auto arrived =
        std::ranges::count_if(*OpponentStates, [&](const auto& o) { return o.Score >= stage.ScoreGoal(); });
    return arrived >= stage.RewardsCount();
}

std::pair<std::optional<std::string>, std::optional<std::string>> RaceEventHelper::SplitRaceUid(
    std::string_view raceStageUid) {
    // "a_b_c" gives "a" and "b". In "a_b" the second search finds nothing, so the rest is taken
    // whole.
    const size_t first = raceStageUid.find(RACE_ID_SEPARATOR);
    if (first == std::string_view::npos) return {};
    const std::string_view rest = raceStageUid.substr(first + 1);
    return {std::string(raceStageUid.substr(0, first)), std::string(rest.substr(0, rest.find(RACE_ID_SEPARATOR)))};
}

// The three events share one name and category; the family carries the race uid and the item tells
// them apart.
RaceEventAnalyticsEventReleased::RaceEventAnalyticsEventReleased(int racesCompleted, std::string_view raceUid)
    : BaseEvent(GameEvents, {{GenericTaxonomyProperties::Category, AnalyticNames::Category},
                             {GenericTaxonomyProperties::Family, raceUid},
                             {GenericTaxonomyProperties::Item, AnalyticNames::EventEnd},
                             {AnalyticNames::RaceCompleted, racesCompleted}}) {}

RaceEventAnalyticsRaceStarted::RaceEventAnalyticsRaceStarted(int botCount, std::string_view raceUid)
    : BaseEvent(GameEvents, {{GenericTaxonomyProperties::Category, AnalyticNames::Category},
                             {GenericTaxonomyProperties::Family, raceUid},
                             {GenericTaxonomyProperties::Item, AnalyticNames::RaceStart},
                             {AnalyticNames::BotCount, botCount}}) {}

RaceEventAnalyticsRaceEnded::RaceEventAnalyticsRaceEnded(int rank, bool won, int levelsPassed, int raceTime,
                                                         int botCount, std::string_view raceUid)
    : BaseEvent(GameEvents, {{GenericTaxonomyProperties::Category, AnalyticNames::Category},
                             {GenericTaxonomyProperties::Family, raceUid},
                             {GenericTaxonomyProperties::Item, AnalyticNames::RaceEnd},
                             {AnalyticNames::Rank, rank},
                             {AnalyticNames::IsWin, won},
                             {AnalyticNames::LevelsPassed, levelsPassed},
                             {AnalyticNames::RaceTime, raceTime},
                             {AnalyticNames::BotCount, botCount}}) {}

}  // namespace QFN
