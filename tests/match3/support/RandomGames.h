// Boards that mix every mechanic, and inputs of every kind, for the soak tests.
#pragma once

#include "match3/actions/PlayerInput.h"
#include "match3/goals/GoalState.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

[[nodiscard]] Grid MakeRandomBoard(RandomSystem& random);
/// In turn, goals that can be reached and goals that keep the creatures busy.
[[nodiscard]] GoalState SoakGoals(int gameNumber);
/// Also answers whether it is one of the moves that the search lists, which the rules must accept.
[[nodiscard]] std::pair<IPlayerInput, bool> RandomInput(const Grid& board, RandomSystem& random);

}  // namespace QFN::Match3
