#pragma once

#include "match3/goals/GoalState.h"
#include "match3/model/LevelData.h"
#include "match3/model/SpawnerSettings.h"
#include "match3/model/Stage.h"

namespace QFN::Match3 {

/// One stage of a level as the tools see it: its file and its config, without a player. It must have a board.
struct LevelStage : LevelData {
    std::string LevelUid;
    QFN::Stage Stage = QFN::Stage::Good;
    int TurnsLimit = 0;
    int TargetWinRate = 100;
    /// As the config gives them. A count below 1, like an optional goal, means all that the board holds.
    OrderedMap<GoalType, int> TileKindGoals;
    GoalType OptionalGoals = GoalType::None;
    /// What a player must reach.
    GoalState Goals;

    /// Works out `Goals` as the game does. With `spawners` it also lowers those that no spawner serves.
    void SetupGoals(const std::vector<SpawnerSettings>* spawners = nullptr);

    /// "paris7.2" for the second stage.
    [[nodiscard]] std::string Label() const;
};

}  // namespace QFN::Match3
