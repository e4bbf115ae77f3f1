/*
 * Works out whether each reason to film a win holds, leaving the answer in Satisfied for the
 * controller to read. The level is taken once, in the constructor, so the conditions have to be
 * built anew for each level. HighestRecordCondition also needs InitialEvaluate at the start of the
 * attempt.
 */
#include "level/replay/ReplayConditions.h"

#include <stdexcept>

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "core/context/IContext.h"
#include "level/GameController.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "level/replay/DebugMatch3Settings.h"

namespace QFN {
namespace {

// Being noreturn, it lets the functions below that return a value end without a return statement.
[[noreturn]] void NotImplemented(std::string_view condition) {
    throw std::logic_error(fmt::format("[{}] Not implemented", condition));
}

std::shared_ptr<Level> CurrentLevel(IContext& context) { return context.Resolve<IPlayerManager>().CurrentLevel(); }

}  // namespace

VeryLastMoveCondition::VeryLastMoveCondition(IContext& context) : _gameControler(context.Link<GameController>()) {}

// Holds at 0 moves left, not at 1.
void VeryLastMoveCondition::FinalEvaluate() { Satisfied = _gameControler->RemainingMoves() < 1; }

HighestRecordCondition::HighestRecordCondition(IContext& context)
    : _leaderboardManager(context.Link<LevelLeaderboardManager>()), _level(CurrentLevel(context)) {}

// Remembered now so that a change of the level's stage during play does not alter which
// leaderboard is asked at the end.
void HighestRecordCondition::InitialEvaluate() { _stageOnStart = _level ? static_cast<int>(_level->Stage()) : 0; }

void HighestRecordCondition::FinalEvaluate() {
    Satisfied = _level && _leaderboardManager->IsOwnScoreFirstInCache(_level->LevelUid(), Stage(_stageOnStart));
}

FinalLevelCondition::FinalLevelCondition(IContext& context) : _level(CurrentLevel(context)) {}

// The name is compared as text, so only exactly "100" matches.
void FinalLevelCondition::FinalEvaluate() { Satisfied = _level && _level->Config().Name() == "100"; }

// Throws, so adding this condition to the controller's list would make TryStartRecording throw at
// a predicted win.
void LongComboCondition::FinalEvaluate() { NotImplemented("LongComboCondition"); }
bool LongComboCondition::IsSatisfied() const { NotImplemented("LongComboCondition"); }
std::string LongComboCondition::GetFennecText() const { NotImplemented("LongComboCondition"); }
std::string LongComboCondition::GetFennecShareButtonText() const { NotImplemented("LongComboCondition"); }
std::string LongComboCondition::GetFennecShareExternalText() const { NotImplemented("LongComboCondition"); }

void LossStreakCondition::FinalEvaluate() { NotImplemented("LossStreakCondition"); }
bool LossStreakCondition::IsSatisfied() const { NotImplemented("LossStreakCondition"); }
std::string LossStreakCondition::GetFennecText() const { NotImplemented("LossStreakCondition"); }
std::string LossStreakCondition::GetFennecShareButtonText() const { NotImplemented("LossStreakCondition"); }
std::string LossStreakCondition::GetFennecShareExternalText() const { NotImplemented("LossStreakCondition"); }

// Reads the same switch that lets IsRecordingAllowed pass, so turning it on is enough to film any
// predicted win.
void DebugCondition::FinalEvaluate() { Satisfied = DebugMatch3Settings::IsDebugRecording(); }

}  // namespace QFN
