/*
 * Decides, for one input, how many automatic matches the classic assist may make and which special
 * luck applies. `CalculateAssist` picks the source of the limit by mode: the final-lucky steps, a
 * weighted draw in `GetRandomLimit`, or none. A limit below 1 leaves `Automatches` empty, which is
 * also how configuration errors end after being logged.
 */
#include "match3/assist/AssistInputs.h"

#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3::AssistInputFactory {
namespace {

int Refuse(std::string_view reason) {
    BDebug::LogError(LogCat::Match3, reason);
    return 0;
}

/// By the first of the steps with the most moves that `movesLeft` still reaches.
int GetFinalLuckyLimit(const PBConfig::FinalLuckySettings& settings, int movesLeft, RandomSystem& random) {
    const PBConfig::FinalLuckyMoveSetting* step = nullptr;
    for (const auto& setting : settings.Settings) {
        // With steps at 3, 5 and 10 moves and 7 left, the step at 5 wins. Of two equal steps the
        // first stays.
        if (movesLeft >= setting.MovesLeft && (!step || setting.MovesLeft > step->MovesLeft)) step = &setting;
    }
    // Without a step nothing is drawn, so the random sequence does not advance.
    return step && random.Range(0, 1) < step->ChanceForAutomatch ? step->AutoMatchLimit : 0;
}

}  // namespace

AssistInputs CalculateAssist(const AssistParams& assistParams, GoalsSystem& goalSystem, int remainingMoves,
                             RandomSystem& random) {
    std::optional<GoalWeights> room;
    return CalculateAssist(assistParams, goalSystem, remainingMoves, random, room);
}

AssistInputs CalculateAssist(const AssistParams& assistParams, GoalsSystem& goalSystem, int remainingMoves,
                             RandomSystem& random, std::optional<GoalWeights>& room) {
    const AssistMode mode = assistParams.AssistMode;
    const AssistConstants& constants = *assistParams.Constants;
    // Returns before the goals are told anything, so their assist setting stays as it was.
    if (mode == AssistMode::None || constants.NewAssist.Enabled || goalSystem.HasCompletedGoals()) return {};
    goalSystem.SetAssistGoalChangeEnabled(mode == AssistMode::Slingshot);

    AssistInputs inputs;
    int limit = 0;
    if (mode == AssistMode::Hard || mode == AssistMode::InitialLucky || mode == AssistMode::FinalLucky) {
        inputs.SpecialLuckDefine = mode;
        // `Hard` and `InitialLucky` keep the limit at 0 and so give luck without automatic
        // matches. Because of the subtraction, a step at 5 moves needs 6 remaining.
        if (mode == AssistMode::FinalLucky && constants.FinalLucky)
            limit = GetFinalLuckyLimit(*constants.FinalLucky, remainingMoves - 1, random);
    } else if (assistParams.GoalValueWeights) {
        limit = GetRandomLimit(constants.Internal, assistParams.AssistValue, mode, random);
    }
    if (limit < 1) return inputs;
    AssistInputAutomatches& automatches = inputs.Automatches.emplace();
    automatches.Limit = limit;
    automatches.AssistMarkerOnly = mode == AssistMode::AMarkerFocus;
    if (assistParams.GoalValueWeights) {
        // Copied into kept memory, which a table of the same goals fills without allocating.
        std::optional<GoalWeights>& weights = automatches.GoalValueWeights;
        // Leaves `room` empty, so the caller has to put the memory back before it can serve again.
        weights = std::exchange(room, std::nullopt);
        if (!weights) weights.emplace();
        *weights = *assistParams.GoalValueWeights;
    }
    return inputs;
}

int GetRandomLimit(const std::optional<PBConfig::InternalAssistContants>& constants, float assistValue, AssistMode mode,
                   RandomSystem& random) {
    if (mode == AssistMode::AMarkerFocus) return 1;
    // This applies to `Slingshot` too, although its weights do not depend on the assist value.
    if (assistValue <= 0) return 0;
    if (!constants || constants->CascadeNumberWeights.empty() ||
        constants->DefaultTacticalCascadeNumberWeights.empty() || constants->MaxTacticalCascadeNumberWeights.empty()) {
        return Refuse("Automatches number weights config not found");
    }
    const auto& usual = constants->DefaultTacticalCascadeNumberWeights;
    const auto& most = constants->MaxTacticalCascadeNumberWeights;
    // Equal keys in both tables guarantee that `most.at(count)` below finds its entry.
    if (!std::ranges::equal(usual, most, [](const auto& a, const auto& b) { return a.first == b.first; }))
        return Refuse("Max and default cascade number weights do not match");

    const auto& table = mode == AssistMode::Slingshot ? constants->CascadeNumberWeights : usual;
    // Moves each weight from usual to most by the assist value: 10 and 30 at 0.5 give 20. The
    // weight of no matches, "0", stays at its usual value.
    const auto weigh = [&](const std::string& count, float weight) {
        return mode == AssistMode::Slingshot || count == "0" ? weight
                                                             : weight + (most.at(count) - weight) * assistValue;
    };
    float total = 0;
    for (const auto& [count, weight] : table) total += weigh(count, weight);
    const float draw = random.Range(0, total);
    float sum = 0;
    for (const auto& [count, weight] : table) {
        sum += weigh(count, weight);
        // Picks the entry whose running sum first reaches the draw: with weights 5, 3 and 2, a
        // draw of 6 passes 5 and stops at 8, the second entry. `<=` lets a draw equal to the total
        // still land on an entry.
        if (draw <= sum) return ParseNumber<int>(count).value_or(0);
    }
    return Refuse("Something went wrong: could not pick right cascade number");
}

}  // namespace QFN::Match3::AssistInputFactory
