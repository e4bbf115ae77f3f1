#pragma once

#include "account/player/IPlayerManager.h"
#include "config/fb/LevelTables.h"

/// Where results keep going against the assist's aim, or keep missing it widely, the player is better or worse than
/// the assist thinks. The two skill modifiers correct for that.
namespace QFN::SkillEstimate {

struct Attempt {
    LevelOutcome outcome;
    int movesLeft;
    int extraMovesBought;
    AssistAim aim;
};

/// Counts the attempt into the record's streaks, and moves a modifier for each streak that is long enough.
void Update(PBGame::PBPlayer& record, const FBConfig::PlayerSkillConfig& config, const Attempt& attempt);

}  // namespace QFN::SkillEstimate
