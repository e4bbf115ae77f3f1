/*
 * Decides what counts for the live event in a level and hands out the labels that a completion
 * event looks for. A reskin colour overrides the gameplay type in both methods: only plain tiles
 * of that colour count then, and no labels are given.
 */
#include "match3/goals/LevelEventRules.h"

namespace QFN::Match3 {

using Gameplay = PBConfig::GameEventGameplayType;

bool GameEventRules::Counts(TileSpeciality speciality, TileState state, TileKinds kind) const {
    const auto isPlain = [&](TileKinds wanted) { return speciality == TileSpeciality::None && kind == wanted; };
    if (NormalTileSelectedForReskinOnThisLevel != TileKinds::None)
        return isPlain(NormalTileSelectedForReskinOnThisLevel);
    switch (GameplayType) {
        case Gameplay::Collection:
            return (IsColored(CollectedKind) && isPlain(CollectedKind)) || CollectedPowerUps.contains(speciality);
        case Gameplay::Competition: return IsBoost(speciality);
        case Gameplay::Completion: return HasAny(state, TileState::GameEventLabel);
        default: return false;
    }
}

void GameEventRules::ProcessSpawnedTile(Tile& tile, RandomSystem& random) {
    const bool labels =
        GameplayType == Gameplay::Completion && NormalTileSelectedForReskinOnThisLevel == TileKinds::None;
    // The draw comes last, so the generator does not advance when no label can be given.
    if (labels && LabelsLeft > 0 && random.Range(0, 1) < LabelChance) {
        tile.Add(TileState::GameEventLabel);
        --LabelsLeft;
    }
}

}  // namespace QFN::Match3
