/*
 * Turns what is known of a level attempt into the parameters of analytics events. The constructors
 * for finished attempts read the shared report and copy its plain fields while the base is built.
 * The played event then adds the parts that vary: the values of whichever assist was in use and
 * the percentages of goals still open. The started and stuck events take no report and carry just
 * what their caller passes.
 */
#include "platform/analytics/LevelEvents.h"

#include "core/analytics/EventNames.h"
#include "match3/goals/GoalTypeExtensions.h"

namespace QFN {
namespace {

// Makes one text of a list: "a" and "b" become "a,b", and an empty list becomes an empty text.
std::string Joined(const std::vector<std::string>& names) { return fmt::format("{}", fmt::join(names, ",")); }

// One of two overloads, chosen by the type of assist that the report holds. An event therefore
// carries the keys of one assist form and never a mix of both.
void AddAssist(Data::Map& parameters, const LevelAttemptReport::NewAssist& assist) {
    parameters[CustomEventParameters::AssistAimValue] = assist.AimAtWinning;
    parameters[CustomEventParameters::AssistOnLossStreak] = assist.OnLossStreak;
    // Sent as text with two decimals, so 0.5 goes out as "0.50".
    parameters[CustomEventParameters::SkillModifier] = fmt::format("{:.2f}", assist.SkillModifier);
}

void AddAssist(Data::Map& parameters, const LevelAttemptReport::OldAssist& assist) {
    parameters[CustomEventParameters::TacticalAssistValue] = assist.TacticalValue;
    parameters[CustomEventParameters::AssistWinValue] = assist.WinValue;
    parameters[CustomEventParameters::AssistLossValue] = assist.LossValue;
    // This flag is sent as the number 1 or 0, while the flags of the newer assist stay truth
    // values.
    parameters[CustomEventParameters::StrategicAssistEnabled] = assist.StrategicEnabled ? 1 : 0;
}

/// Each goal that is not reached, the most left first, at its whole percentage left; the colours share one key, which
/// is left with the colour of which least is left.
void AddGoals(Data::Map& parameters, const std::vector<std::pair<Match3::GoalType, float>>& goalsDone) {
    std::vector<std::pair<Match3::GoalType, float>> goalsLeft;
    // A goal done to 0.25 has 0.75 left, and one at 1 or more is left out. A negative fraction
    // counts as 0, so no more than the whole goal can be left.
    for (const auto& [type, done] : goalsDone)
        if (done < 1) goalsLeft.emplace_back(type, 1 - std::max(done, 0.f));
    // The descending order decides what the shared key ends up with, because later writes replace
    // earlier ones. Goals with equal amounts left keep the order they have in the report.
    std::ranges::stable_sort(goalsLeft, std::greater{}, [](const auto& goal) { return goal.second; });
    // With two colours at 0.6 and 0.2 left, the first writes 60 under the shared "TileKinds" key
    // and the second replaces it with 20. Other goal types write under their own names.
    for (const auto& [type, left] : goalsLeft) {
        const std::string name = IsTileKind(type) ? "TileKinds" : ToString(type);
        // A fraction such as 29 of 100 is a little under 0.29 as a float: its percentage is still 29.
        parameters[fmt::format("{}_{}", CustomEventParameters::GoalPercentage, name)] =
            static_cast<int>(left * 100 + 1e-3f);
    }
}

}  // namespace

// The base takes the fields that every attempt has, so EventParameters is already filled when the
// body adds to it.
Analytics::LevelPlayedEvent::LevelPlayedEvent(const LevelAttemptReport& attempt)
    : BaseEvent(EventNames::Level, {{CustomEventParameters::LevelOutcome, attempt.Outcome},
                                    {CustomEventParameters::Duration, attempt.Duration},
                                    {CustomEventParameters::InitialMoves, attempt.InitialMoves},
                                    {CustomEventParameters::MovesLeft, attempt.MovesLeft},
                                    {CustomEventParameters::CountBoostersUsed, attempt.BoostersUsed},
                                    {CustomEventParameters::CountSuperBoosts, attempt.SuperBoostsUsed},
                                    {CustomEventParameters::EnabledPowerups, Joined(attempt.Powerups)},
                                    {CustomEventParameters::Difficulty, attempt.Difficulty},
                                    {CustomEventParameters::City, attempt.City},
                                    {CustomEventParameters::LevelNum, attempt.LevelNum},
                                    {CustomEventParameters::LevelUid, attempt.LevelUid},
                                    {CustomEventParameters::NumberTimesPlayed, attempt.TimesPlayed},
                                    {CustomEventParameters::NumberOfTimes5MovesBought, attempt.TimesMovesBought},
                                    {CustomEventParameters::VipLevel, attempt.TradingCardUid},
                                    {CustomEventParameters::EventList, Joined(attempt.Events)},
                                    {CustomEventParameters::LossReason, attempt.LossReason},
                                    {CustomEventParameters::UsdSpent, attempt.UsdSpent},
                                    {CustomEventParameters::CoinsSpent, attempt.CoinsSpent},
                                    {CustomEventParameters::LivesRemaining, attempt.LivesRemaining},
                                    {CustomEventParameters::ShuffleCount, attempt.ShuffleCount},
                                    {CustomEventParameters::AdBonus, attempt.AdBonus}}) {
    // The visit compiles only if each alternative of Assist has an AddAssist overload, so a new
    // assist form needs one too.
    std::visit([this](const auto& assist) { AddAssist(EventParameters, assist); }, attempt.Assist);
    // An attempt with every goal reached adds no goal keys at all, rather than keys at 0.
    AddGoals(EventParameters, attempt.GoalsDone);
}

// Repeats the level, outcome, difficulty, city and event list from the report, so it agrees with
// the played event when both are built from the same one. The overloss value, config hash, seed
// and moves are not in the report and come from the caller.
LevelPlayedEventExtra::LevelPlayedEventExtra(const LevelAttemptReport& attempt, int overlossValue,
                                             std::string_view configHash, uint32_t randomSeed,
                                             std::string_view playerMoves)
    : BaseEvent(EventNames::LevelExtra, {{CustomEventParameters::LevelUid, attempt.LevelUid},
                                         {CustomEventParameters::LevelNum, attempt.LevelNum},
                                         {CustomEventParameters::LevelOutcome, attempt.Outcome},
                                         {CustomEventParameters::Difficulty, attempt.Difficulty},
                                         {CustomEventParameters::City, attempt.City},
                                         {CustomEventParameters::OverlossValue, overlossValue},
                                         {CustomEventParameters::EventList, Joined(attempt.Events)},
                                         {CustomEventParameters::ConfigHash, configHash},
                                         {CustomEventParameters::RandomSeed, randomSeed},
                                         {CustomEventParameters::PlayerMoves, playerMoves}}) {}

// Takes the whole map as it comes, without adding or checking keys, so the caller decides what is
// sent.
LevelStartedEvent::LevelStartedEvent(Data::Map parameters)
    : BaseEvent(EventNames::LevelStarted, std::move(parameters)) {}

// Needs no attempt report: the level's uid, the details and the moves so far are all it carries,
// with no outcome.
LevelStuckEvent::LevelStuckEvent(std::string_view levelUid, std::string_view details, std::string_view playerMoves)
    : BaseEvent(EventNames::LevelStuck, {{CustomEventParameters::LevelUid, levelUid},
                                         {CustomEventParameters::StuckDetails, details},
                                         {CustomEventParameters::PlayerMoves, playerMoves}}) {}

}  // namespace QFN
