#include "platform/analytics/LevelEvents.h"

#include "match3/goals/GoalTypeExtensions.h"
#include "platform/analytics/EventNames.h"

namespace QFN {
namespace {

using namespace CustomEventParameters;

std::string Joined(const std::vector<std::string>& names) { return fmt::format("{}", fmt::join(names, ",")); }

void AddAssist(Data::Map& parameters, const LevelAttemptReport::NewAssist& assist) {
    parameters[AssistAimValue] = assist.AimAtWinning;
    parameters[AssistOnLossStreak] = assist.OnLossStreak;
    parameters[SkillModifier] = fmt::format("{:.2f}", assist.SkillModifier);
}

void AddAssist(Data::Map& parameters, const LevelAttemptReport::OldAssist& assist) {
    parameters[TacticalAssistValue] = assist.TacticalValue;
    parameters[AssistWinValue] = assist.WinValue;
    parameters[AssistLossValue] = assist.LossValue;
    parameters[StrategicAssistEnabled] = assist.StrategicEnabled ? 1 : 0;
}

/// The colours share one key, which is left with the smallest remainder.
void AddGoals(Data::Map& parameters, std::vector<std::pair<Match3::GoalType, float>> goals) {
    std::ranges::stable_sort(goals, std::greater{}, [](const auto& goal) { return goal.second; });
    for (const auto& [type, remaining] : goals) {
        if (!(remaining > 0)) continue;
        const std::string name = IsTileKind(type) ? "TileKinds" : ToString(type);
        parameters[fmt::format("{}_{}", GoalPercentage, name)] = static_cast<int>(remaining * 100);
    }
}

}  // namespace

Analytics::LevelPlayedEvent::LevelPlayedEvent(const LevelAttemptReport& attempt)
    : BaseEvent(EventNames::Level, {{CustomEventParameters::LevelOutcome, attempt.Outcome},
                                    {Duration, attempt.Duration},
                                    {InitialMoves, attempt.InitialMoves},
                                    {MovesLeft, attempt.MovesLeft},
                                    {CountBoostersUsed, attempt.BoostersUsed},
                                    {CountSuperBoosts, attempt.SuperBoostsUsed},
                                    {EnabledPowerups, Joined(attempt.Powerups)},
                                    {Difficulty, attempt.Difficulty},
                                    {City, attempt.City},
                                    {LevelNum, attempt.LevelNum},
                                    {LevelUid, attempt.LevelUid},
                                    {NumberTimesPlayed, attempt.TimesPlayed},
                                    {NumberOfTimes5MovesBought, attempt.TimesMovesBought},
                                    {VipLevel, attempt.TradingCardUid},
                                    {EventList, Joined(attempt.Events)},
                                    {LossReason, attempt.LossReason},
                                    {UsdSpent, attempt.UsdSpent},
                                    {CoinsSpent, attempt.CoinsSpent},
                                    {LivesRemaining, attempt.LivesRemaining},
                                    {ShuffleCount, attempt.ShuffleCount},
                                    {AdBonus, attempt.AdBonus}}) {
    std::visit([this](const auto& assist) { AddAssist(EventParameters, assist); }, attempt.Assist);
    AddGoals(EventParameters, attempt.GoalsRemaining);
}

LevelPlayedEventExtra::LevelPlayedEventExtra(const LevelAttemptReport& attempt, int overlossValue,
                                             std::string_view configHash, uint32_t randomSeed,
                                             std::string_view playerMoves)
    : BaseEvent(EventNames::LevelExtra, {{LevelUid, attempt.LevelUid},
                                         {LevelNum, attempt.LevelNum},
                                         {CustomEventParameters::LevelOutcome, attempt.Outcome},
                                         {Difficulty, attempt.Difficulty},
                                         {City, attempt.City},
                                         {OverlossValue, overlossValue},
                                         {EventList, Joined(attempt.Events)},
                                         {ConfigHash, configHash},
                                         {RandomSeed, randomSeed},
                                         {PlayerMoves, playerMoves}}) {}

LevelStartedEvent::LevelStartedEvent(Data::Map parameters)
    : BaseEvent(EventNames::LevelStarted, std::move(parameters)) {}

LevelStuckEvent::LevelStuckEvent(std::string_view levelUid, std::string_view details, std::string_view playerMoves)
    : BaseEvent(EventNames::LevelStuck, {{LevelUid, levelUid}, {StuckDetails, details}, {PlayerMoves, playerMoves}}) {}

}  // namespace QFN
