// The score rules of a level and the praise for a good move.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// Score factors per stage, and the damping of combos.
struct ScoreMultipliers {
    float GoodScoreMult = 0;
    float BetterScoreMult = 0;
    float BestScoreMult = 0;
    float ComboMult = 0;
};
QFN_RECORD(ScoreMultipliers);

/// Scores of the plain events.
struct BaseScores {
    int NormalTileScore = 0;
    int CometBaseScore = 0;
    int BackgroundDamagedScore = 0;
    int BackgroundRemovedScore = 0;
};
QFN_RECORD(BaseScores);

/// The score for a hit on a tile that has the named TileState and exactly `Hp` hit points.
struct TileStateHpScore {
    PBString State;
    int Score = 0;
    int Hp = 0;
};
QFN_RECORD(TileStateHpScore);

/// The score for removing a tile that has the named TileState.
struct TileStateScore {
    PBString State;
    int Score = 0;
};
QFN_RECORD(TileStateScore);

/// All score rules; "default" is the one in force.
struct GoalScoreConfig : PBConfig {
    std::optional<struct ScoreMultipliers> ScoreMultipliers;
    std::optional<struct BaseScores> BaseScores;
    std::vector<TileStateHpScore> TileStateHpDecreaseScores;
    std::vector<TileStateScore> TileStateDestroyScores;
    OrderedMap<std::string, int> TileSpecDestroyScores;    ///< by TileSpeciality name
    OrderedMap<std::string, int> TileSpecAdjacentDamage;   ///< by TileSpeciality name
    OrderedMap<std::string, int> SpecialScores;            ///< by GoalActionType name
    OrderedMap<std::string, int> DamageSourceBonusScores;  ///< by DamageSource name
};
QFN_RECORD(GoalScoreConfig);
using GoalScoreConfigDict = ConfigDict<GoalScoreConfig>;

/// A word of praise that a move of `MatchesComboCount` matches may earn.
struct Match3AwardsConfig : PBConfig {
    int MatchesComboCount = 0;
    float ChanceToPlay = 0;
};
QFN_RECORD(Match3AwardsConfig);
using Match3AwardsConfigDict = ConfigDict<Match3AwardsConfig>;

/// The lines for one moment of a level. Keyed by M3SpecialVoiceovers name.
struct Match3SpecialVoiceoversConfig : PBConfig {
    std::vector<std::string> SoundIds;
    std::vector<std::string> TextIds;  ///< parallel to SoundIds; an empty one shows no text
    float ChanceToPlay = 0;
};
QFN_RECORD(Match3SpecialVoiceoversConfig);
using Match3SpecialVoiceoversConfigDict = ConfigDict<Match3SpecialVoiceoversConfig>;

}  // namespace PBConfig
