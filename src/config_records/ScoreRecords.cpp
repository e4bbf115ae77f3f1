/*
 * Numbers the members of the score rules and the praise records for the codec.
 */
#include "config_records/ScoreRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(ScoreMultipliers, (1, GoodScoreMult), (2, BetterScoreMult), (3, BestScoreMult), (4, ComboMult));
QFN_FIELDS(BaseScores, (1, NormalTileScore), (2, CometBaseScore), (3, BackgroundDamagedScore),
           (4, BackgroundRemovedScore));
QFN_FIELDS(TileStateHpScore, (1, State), (2, Score), (3, Hp));
QFN_FIELDS(TileStateScore, (1, State), (2, Score));
// Fields 6 to 9 are maps of one type, string to int, so only the number tells which kind of name
// the keys are.
QFN_FIELDS(GoalScoreConfig, Extends<PBConfig>(), (1, Uid), (2, ScoreMultipliers), (3, BaseScores),
           (4, TileStateHpDecreaseScores), (5, TileStateDestroyScores), (6, TileSpecDestroyScores),
           (7, TileSpecAdjacentDamage), (8, SpecialScores), (9, DamageSourceBonusScores));
QFN_FIELDS(Match3AwardsConfig, Extends<PBConfig>(), (1, Uid), (2, MatchesComboCount), (3, ChanceToPlay));
// The two lists travel apart, so a sound without text still needs an empty entry in TextIds, or
// the later texts shift to the wrong sounds.
QFN_FIELDS(Match3SpecialVoiceoversConfig, Extends<PBConfig>(), (1, Uid), (2, SoundIds), (3, TextIds),
           (4, ChanceToPlay));

}  // namespace PBConfig
