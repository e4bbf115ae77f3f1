/*
 * Keeps the score multipliers of the stages from the "default" score record, and refreshes them
 * when an update touches that config.
 */
#include "level/ScoreMultiplierProvider.h"

#include "config/IConfig.h"
#include "match3/goals/GoalScoreRules.h"

namespace QFN {

void ScoreMultiplierProvider::InitializeByContext(IContext& context) {
    FollowConfig(context.Resolve<IConfig>(), this, &ScoreMultiplierProvider::SetupScoreMultipliers);
}

void ScoreMultiplierProvider::SetupScoreMultipliers(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<PBConfig::GoalScoreConfig>()) return;
    const auto record = config.Get<PBConfig::GoalScoreConfig>().Find("default");
    // If the record or its multipliers are missing, the values held so far stay in use.
    if (record && record->ScoreMultipliers) _scoreMultipliers = *record->ScoreMultipliers;
}

float ScoreMultiplierProvider::GetScoreStageMult(Stage stage) const {
    return Match3::GetScoreStageMult(_scoreMultipliers, stage);
}

}  // namespace QFN
