#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "core/analytics/BaseEvent.h"
#include "match3/model/GoalType.h"

// The analytics events of one attempt at a level.
namespace QFN {

/// What the events at the end of an attempt say of it.
struct LevelAttemptReport {
    struct NewAssist {
        bool AimAtWinning = false;
        bool OnLossStreak = false;
        float SkillModifier = 0;
    };
    struct OldAssist {
        float TacticalValue = 0, WinValue = 0, LossValue = 0;
        bool StrategicEnabled = false;
    };

    /// 1 won, 2 left, 3 left without playing, and 0 for every kind of loss.
    int Outcome = 0;
    int Duration = 0;
    int InitialMoves = 0, MovesLeft = 0;
    int BoostersUsed = 0, SuperBoostsUsed = 0;
    std::vector<std::string> Powerups;
    int Difficulty = 0;
    std::string City;
    double LevelNum = 0;
    std::string LevelUid;
    int TimesPlayed = 0, TimesMovesBought = 0;
    std::string TradingCardUid;
    std::vector<std::string> Events;
    std::string LossReason;
    double UsdSpent = 0;
    int CoinsSpent = 0, LivesRemaining = 0, ShuffleCount = 0, AdBonus = 0;
    std::variant<OldAssist, NewAssist> Assist = OldAssist{0, 0, 0, false};
    /// The fraction done of each goal of the level, 0 to 1.
    std::vector<std::pair<Match3::GoalType, float>> GoalsDone;
};

namespace Analytics {

/// Not to be confused with the event of that name on the bus.
struct LevelPlayedEvent : BaseEvent {
    explicit LevelPlayedEvent(const LevelAttemptReport& attempt);
};

}  // namespace Analytics

struct LevelPlayedEventExtra : BaseEvent {
    LevelPlayedEventExtra(const LevelAttemptReport& attempt, int overlossValue, std::string_view configHash,
                          uint32_t randomSeed, std::string_view playerMoves);
};

struct LevelStartedEvent : BaseEvent {
    /// The keys are in CustomEventParameters.
    explicit LevelStartedEvent(Data::Map parameters);
};

struct LevelStuckEvent : BaseEvent {
    LevelStuckEvent(std::string_view levelUid, std::string_view details, std::string_view playerMoves);
};

}  // namespace QFN
