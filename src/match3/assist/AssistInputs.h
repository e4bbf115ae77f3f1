// What the classic assist is told to do with the new tiles of one input.
#pragma once

#include "match3/assist/AssistParams.h"

namespace QFN::Match3 {

class GoalsSystem;
class RandomSystem;

/// Asks for matches that happen by themselves.
struct AssistInputAutomatches {
    /// How many more this input may get.
    int Limit = 0;
    std::optional<GoalWeights> GoalValueWeights;
    bool AssistMarkerOnly = false;

    void DecreaseLimit(int value) { Limit = std::max(Limit - value, 0); }
};

struct AssistInputs {
    std::optional<AssistInputAutomatches> Automatches;
    /// The mode whose luck colours the tiles: `Hard`, `FinalLucky` or `InitialLucky`.
    std::optional<AssistMode> SpecialLuckDefine;
};

namespace AssistInputFactory {

/// Once an input, after it was applied. Also tells the goals whether the assist's own goals follow this turn.
[[nodiscard]] AssistInputs CalculateAssist(const AssistParams& assistParams, GoalsSystem& goalSystem,
                                           int remainingMoves, RandomSystem& random);
/// The same, the automatches' copy of the goals' weights written into the memory of `room`, which they take.
[[nodiscard]] AssistInputs CalculateAssist(const AssistParams& assistParams, GoalsSystem& goalSystem,
                                           int remainingMoves, RandomSystem& random, std::optional<GoalWeights>& room);

/// Draws how many automatic matches a turn may get.
[[nodiscard]] int GetRandomLimit(const std::optional<PBConfig::InternalAssistContants>& constants, float assistValue,
                                 AssistMode mode, RandomSystem& random);

}  // namespace AssistInputFactory
}  // namespace QFN::Match3
