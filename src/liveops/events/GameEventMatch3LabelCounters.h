// How the event manager works out which events one level carries.
#pragma once

#include "liveops/events/IGameEventMatch3Manager.h"
#include "saved_game/WorldRecords.h"

namespace QFN {

/// Start, Apply each event, then Build.
class GameEventMatch3LabelCounters::Builder {
public:
    void Start(const PBConfig::GameEventMetaConfig* metaConfig, std::string levelUid, PBGame::LevelState levelState,
               bool allLevelsDone);
    void Apply(GameEventBase& gameEvent) { _events.push_back(&gameEvent); }
    /// A level at its final stage carries only side-map and mayor events, unless it is a trading card's.
    [[nodiscard]] GameEventMatch3LabelCounters Build() const;

private:
    const PBConfig::GameEventMetaConfig* _metaConfig = nullptr;
    std::string _levelUid;
    PBGame::LevelState _levelState;
    bool _allLevelsDone = false;
    std::vector<GameEventBase*> _events;
};

}  // namespace QFN
