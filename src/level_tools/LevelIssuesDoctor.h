// Finds what keeps a level from being played as configured. Every finding is one line in the log, written on the
// caller's thread; nothing is changed.
#pragma once

#include "level_tools/LevelStage.h"

namespace QFN::Match3::LevelIssuesDoctor {

/// Runs every check. `filePath` only serves the messages.
void CheckLevel(const LevelStage& level, std::span<const SpawnerSettings> spawners, std::string_view filePath);

/// Tiles without speciality and colour, skunks with lives, armoured power-ups.
void CheckInvalidTilesStates(const LevelStage& level);
/// Teleport ends outside the board, and teleports that feed themselves.
void CheckTeleportsInLevel(const LevelStage& level);
/// The goals against their limit of four, the config and the board.
void CheckGoalsInLevel(const LevelStage& level, std::span<const SpawnerSettings> spawners);
void CheckDropItemsHaveExit(const LevelStage& level, std::string_view filePath);
/// These two find TNT blocks and coloured blockers for which the level has too few tiles.
void CheckTntTargets(const LevelStage& level, std::span<const SpawnerSettings> globalSpawners);
void CheckForColoredTargets(const LevelStage& level, std::span<const SpawnerSettings> globalSpawners);

[[nodiscard]] inline int GetOptionalGoalCount(GoalType goal) { return std::popcount(ToUnderlying(goal)); }

}  // namespace QFN::Match3::LevelIssuesDoctor
