// How much work a board and its goals still hold, as the bot sees it: less is better.
#pragma once

#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3::OptimalMovePicker {

/// Logs an id that the table lacks, and answers 0 for it.
[[nodiscard]] float GetWeightFor(std::string_view id);

[[nodiscard]] float EvaluateGoals(const GoalsSystem& goals);
[[nodiscard]] float EvaluateGridWeight(const Grid& grid);
[[nodiscard]] float EvaluateCellWeight(const Cell& cell, const Grid& grid);
[[nodiscard]] float EvaluateTileWeight(const Tile& tile, const Cell& cell, const Grid& grid);

}  // namespace QFN::Match3::OptimalMovePicker
