// What sorts of goal there are, and which content of the board belongs to which goal.
#pragma once

#include <span>
#include <string>

#include "match3/model/Grid.h"

namespace QFN::Match3 {

inline namespace GoalTypeExtensions {

[[nodiscard]] constexpr bool IsTileKind(GoalType goal) { return HasAny(goal, GoalType::TileKindTypes); }
[[nodiscard]] constexpr bool IsGridBased(GoalType goal) { return HasAny(goal, GoalType::GridBasedTypes); }
[[nodiscard]] constexpr bool IsAssistRedefined(GoalType goal) { return HasAny(goal, GoalType::AssistRedefinedTypes); }
[[nodiscard]] constexpr bool IsDisplayOnlyRemainingCount(GoalType goal) { return goal == GoalType::Sand; }
[[nodiscard]] bool IsSpawnable(GoalType goal);
[[nodiscard]] bool IsGoalTileHaveSkins(GoalType goal);
/// Whether the count can grow again during play.
[[nodiscard]] bool CanReplenish(GoalType goal);
/// Throws for anything but a single colour goal.
[[nodiscard]] TileKinds ToTileKind(GoalType goal);
/// The weight that the assist gives a goal.
[[nodiscard]] float GetPriority(GoalType goal);
/// In ascending value: `None`, every single goal, and the three groups that automatic goals can name.
[[nodiscard]] std::span<const GoalType> GetAllSingularGoals();
[[nodiscard]] std::span<const GoalType> GridBasedTypes();
[[nodiscard]] std::span<const GoalType> TileKindTypes();
/// "Bl" for `Blue`, "DI" for `DropItems`.
[[nodiscard]] std::string ToShortString(GoalType goal);
void DebugValidateGoalIsSingular(GoalType goal);

}  // namespace GoalTypeExtensions

[[nodiscard]] bool IsModStateRelatedToGoal(TileState state, GoalType goal);
[[nodiscard]] bool IsTileGridBasedGoalRelatedItem(TileSpeciality speciality, TileState state, TileKinds kind,
                                                  GoalType goal);
[[nodiscard]] bool IsTileGridBasedGoalRelatedItem(const Tile& tile, GoalType goal);
[[nodiscard]] bool IsCellContainsGridBasedGoalRelatedItem(const Cell& cell, GoalType goal);
[[nodiscard]] bool HasCellRelatedToGoal(const Grid& grid, GoalType goal);
/// The goals that a level has, whatever its config says, because of what its board holds.
[[nodiscard]] GoalType GetDemandedGoals(const Grid& grid);
/// How much of a goal the board holds. A hive, toad or magic hat gives without end, so it covers `targetValue`.
[[nodiscard]] int CalculateGoalTargetCountFromCurrentGrid(const Grid& grid, GoalType goal, int targetValue = 0);
/// Adds the positions at which a hit serves the goal item in `cell`.
void GetAffectedGoalCoordsForCell(const Grid& grid, const Cell& cell, GoalType goalType, BoardMask& affectedCoords);

}  // namespace QFN::Match3
