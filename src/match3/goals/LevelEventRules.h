// What the live event and the race that run in a level ask of the rules, and what play has earned for them. Plain
// values: the event managers fill them when a level starts and take the scores after each move.
#pragma once

#include "config_records/EventRecords.h"
#include "match3/model/RandomSystem.h"
#include "match3/model/Tile.h"

namespace QFN::Match3 {

struct GameEventRules {
    /// `None` when no event runs.
    PBConfig::GameEventGameplayType GameplayType = PBConfig::GameEventGameplayType::None;
    /// When set, plain tiles of this colour wear the event's skin, and only they count.
    TileKinds NormalTileSelectedForReskinOnThisLevel = TileKinds::None;
    /// What a collection event collects: a colour, or power-ups.
    TileKinds CollectedKind = TileKinds::None;
    InlineVector<TileSpeciality, 2> CollectedPowerUps;
    /// How many spawned tiles a completion event may still label, and the chance of each.
    int LabelsLeft = 0;
    float LabelChance = 0;
    /// Points earned and not yet taken.
    int Score = 0;

    [[nodiscard]] bool Counts(TileSpeciality speciality, TileState state, TileKinds kind) const;
    /// Draws once while labels are left to give.
    void ProcessSpawnedTile(Tile& tile, RandomSystem& random);
};

struct RaceEventRules {
    bool IsCollectEvent = false;
    /// Points earned and not yet taken.
    int Score = 0;
};

}  // namespace QFN::Match3
