// The records are played by groups, one a file. Each of these makes the action for a record of its group, or null.
#pragma once

#include "board/playback/Match3ActionBase.h"

namespace QFN::Match3 {

std::unique_ptr<Match3ActionBase> MakeMovementAction(const ActionSetup& setup);
std::unique_ptr<Match3ActionBase> MakeSpawnAction(const ActionSetup& setup);
std::unique_ptr<Match3ActionBase> MakeTileDamageAction(const ActionSetup& setup);
std::unique_ptr<Match3ActionBase> MakeMatchAction(const ActionSetup& setup);
std::unique_ptr<Match3ActionBase> MakeCellAction(const ActionSetup& setup);
std::unique_ptr<Match3ActionBase> MakePowerUpAction(const ActionSetup& setup);
std::unique_ptr<Match3ActionBase> MakeCombinationAction(const ActionSetup& setup);
std::unique_ptr<Match3ActionBase> MakePresentationAction(const ActionSetup& setup);

/// The board's set-up is not played, but the goal panel hears of what it collected.
void ExecuteForBoardInitialize(const LoggedAction& action, const PlaySimulationActionProxy& proxy);

}  // namespace QFN::Match3
