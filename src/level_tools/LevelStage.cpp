/*
 * Fills in a level's goals from its config and board, and names the level for messages.
 */
#include "level_tools/LevelStage.h"

namespace QFN::Match3 {

void LevelStage::SetupGoals(const std::vector<SpawnerSettings>* spawners) {
    // Starts afresh, so a second call does not build on the goals of the first.
    Goals = {};
    Goals.SetupRemoteData(*Grid, UsedKinds, TileKindGoals, LevelUid);
    Goals.InitializeTargetGoalCountsIfNotManuallySpecified(*Grid, LevelUid, OptionalGoals | GetDemandedGoals(*Grid));
    if (spawners) Goals.ResetGoalsWithMissingSpawnersIfNeeded(*Grid, LevelUid, spawners);
}

std::string LevelStage::Label() const { return fmt::format("{}.{}", LevelUid, int(Stage) + 1); }

}  // namespace QFN::Match3
