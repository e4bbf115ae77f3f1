// The vocabulary of races: their kinds, stages, standings and the words of their analytics.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Enum.h"
#include "config_records/EventRecords.h"
#include "core/analytics/BaseEvent.h"
#include "core/events/Events.h"
#include "rpc/RaceMessages.h"
#include "util/RewardsUtility.h"

namespace QFN {

using RPC::Social::ResultRaceStatus;

/// How a race counts: by won levels, by won levels in a row, or by items collected on the board.
QFN_ENUM(RaceEventType, int, Simple = 0, Streak = 1, Collect = 2);

namespace RaceEventUid {
inline constexpr auto RaceEvent = "worldrace";
inline constexpr auto FoodCarnival = "foodcarnival";
inline constexpr auto DiscoRush = "discorush";
}  // namespace RaceEventUid

/// One stage of a race, with the prize of each place, first place first.
class RaceStage {
public:
    using Config = std::shared_ptr<const PBConfig::RaceStageConfig>;

    RaceStage(Config raceConfig, std::string_view raceUid);

    [[nodiscard]] const std::string& Uid() const { return _raceConfig->Uid; }
    [[nodiscard]] const std::string& NameTextId() const { return _raceConfig->NameTextId; }
    [[nodiscard]] const std::string& IntroTextId() const { return _raceConfig->IntroTextId; }
    [[nodiscard]] const std::string& MainModalTextId() const { return _raceConfig->MainModalTextId; }
    [[nodiscard]] const std::string& LossMainModalTextId() const { return _raceConfig->LossMainModalTextId; }
    [[nodiscard]] int ScoreGoal() const { return _raceConfig->ScoreGoal; }
    [[nodiscard]] int RoundTimeLimit() const { return _raceConfig->RoundTimeLimit; }
    [[nodiscard]] int RewardsCount() const { return static_cast<int>(_rewards.size()); }

    [[nodiscard]] bool HasRewardAt(int placeIndex) const;
    /// Logged and none outside the prize places.
    [[nodiscard]] std::optional<RewardMap> GetRewardAt(int placeIndex) const;
    /// The pop-up text of a win in that place; none past the third.
    [[nodiscard]] std::optional<std::string> GetVictoryTextId(int placeIndex) const;

private:
    Config _raceConfig;
    std::vector<std::optional<RewardMap>> _rewards;
};

/// The standings as the server last told them. A new answer makes a new one.
class RaceRemoteData {
public:
    RaceRemoteData() = default;
    explicit RaceRemoteData(const RPC::Social::IRaceResponse& dto);
    virtual ~RaceRemoteData() = default;

    ResultRaceStatus RaceStatus = ResultRaceStatus::Unknown;
    int OwnScore = 0;
    std::optional<std::vector<RPC::Social::RaceEventUserDto>> OpponentStates;
    bool Joined = false;
    int JoinTimestamp = 0;
    /// From 1; an opponent with the player's score ranks ahead.
    int OwnPlace = 0;

    /// The place before the last `deltaScore` points.
    [[nodiscard]] int GetOwnPlaceBeforeDeltaScore(int deltaScore) const;
    [[nodiscard]] bool IsOwnPlaceHasReward(const RaceStage& stage) const;
    [[nodiscard]] virtual bool HasWonEvent(const RaceStage& stage) const;
    /// Won, or every prize taken by the opponents.
    [[nodiscard]] bool IsFinished(const RaceStage& stage) const;

protected:
    [[nodiscard]] int PlaceForScore(int score) const;
};

/// A collection race is won by a prize place when its countdown ends, not by a goal.
class DiscoRushRemoteData : public RaceRemoteData {
public:
    using RaceRemoteData::RaceRemoteData;
    [[nodiscard]] bool HasWonEvent(const RaceStage& stage) const override { return IsOwnPlaceHasReward(stage); }
};

class RaceEvent;

/// After every applied answer and every finished leave.
QFN_EVENT(RaceEventUpdateRequest, RaceEvent*);

namespace RaceEventHelper {
inline constexpr auto RACE_ID_SEPARATOR = "_";
/// The texts before the first and between the first and second separator; none without a separator.
[[nodiscard]] std::pair<std::optional<std::string>, std::optional<std::string>> SplitRaceUid(
    std::string_view raceStageUid);
}  // namespace RaceEventHelper

namespace AnalyticNames {
inline constexpr auto Category = "race_event";
inline constexpr auto RaceStart = "race_start";
inline constexpr auto RaceEnd = "race_end";
inline constexpr auto EventEnd = "event_end";
inline constexpr auto Rank = "rank";
inline constexpr auto IsWin = "result";
inline constexpr auto LevelsPassed = "level_passed";
inline constexpr auto RaceTime = "race_time";
inline constexpr auto RaceCompleted = "race_completed";
inline constexpr auto BotCount = "bot_no";
}  // namespace AnalyticNames

struct RaceEventAnalyticsEventReleased : BaseEvent {
    RaceEventAnalyticsEventReleased(int racesCompleted, std::string_view raceUid);
};

struct RaceEventAnalyticsRaceStarted : BaseEvent {
    RaceEventAnalyticsRaceStarted(int botCount, std::string_view raceUid);
};

struct RaceEventAnalyticsRaceEnded : BaseEvent {
    RaceEventAnalyticsRaceEnded(int rank, bool won, int levelsPassed, int raceTime, int botCount,
                                std::string_view raceUid);
};

}  // namespace QFN
