/*
 * Gathers the events offered for one level and turns them into pairs of event uid and label count,
 * leaving out those that a finished level may not carry.
 */
#include "liveops/events/GameEventMatch3LabelCounters.h"

#include "account/level/Level.h"
#include "account/level/LevelsOrderingManager.h"

namespace QFN {

void GameEventMatch3LabelCounters::Builder::Start(const PBConfig::GameEventMetaConfig* metaConfig, std::string levelUid,
                                                  PBGame::LevelState levelState, bool allLevelsDone) {
    _metaConfig = metaConfig;
    _levelUid = std::move(levelUid);
    _levelState = std::move(levelState);
    _allLevelsDone = allLevelsDone;
    // Lets one builder serve several levels: without this, the events of the previous level would
    // be counted again.
    _events.clear();
}

GameEventMatch3LabelCounters GameEventMatch3LabelCounters::Builder::Build() const {
    // The clamp keeps the cast within 0 to 3, so a saved stage of 5 is scored as 3 and -1 as 0.
    const Stage stage = _allLevelsDone ? Stage::Best : static_cast<Stage>(std::clamp(_levelState.Stage, 0, 3));
    const bool onlySideMaps = LevelHelper::ReachedFinalStage(_levelState) && !Level::IsTradingCardUid(_levelUid);
    GameEventMatch3LabelCounters counters;
    for (GameEventBase* gameEvent : _events) {
        const GameEventGameplayType type = gameEvent->GameplayType();
        if (onlySideMaps && type != GameEventGameplayType::SideMap && type != GameEventGameplayType::Mayor) continue;
        // An event that scores 0 is still listed, so Find can return an entry with a count of
        // zero.
        counters._counters.push_back({gameEvent->Uid(), gameEvent->GenerateScore(stage)});
    }
    return counters;
}

}  // namespace QFN
