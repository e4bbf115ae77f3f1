#pragma once

#include "account/level/LevelOutcome.h"
#include "config_tables/LevelTables.h"
#include "saved_game/PBPlayer.h"

/// Where results keep going against the assist's aim, or keep missing it widely, the player is better or worse than
/// the assist thinks. The two skill modifiers correct for that.
namespace QFN::SkillEstimate {

struct Attempt {
    LevelOutcome outcome;
    int movesLeft;
    int extraMovesBought;
    /// The assist's aim at the start, and its estimate of the win at the end.
    bool aimedAtWin;
    float winValue = 0;
};

/// Counts the attempt into the record's streaks, and moves a modifier for each streak that is long enough.
void Update(PBGame::PBPlayer& record, const FBConfig::PlayerSkillConfig& config, const Attempt& attempt);

}  // namespace QFN::SkillEstimate
