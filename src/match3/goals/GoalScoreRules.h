#pragma once

#include <memory>

#include "config_records/ScoreRecords.h"
#include "match3/model/Stage.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

QFN_ENUM(GoalActionType, std::uint8_t, None, Match, TileRemove, RemoveAdjacentLayer, BackgroundDamaged, Rowbreaker,
         Columnbreaker, Cross, Bomb, BombAndBomb, TripleCross, Whirlpool, ColorBombAndSimpleTile,
         ColorBombAndSpecialTile, AnimalReleased, SmallCross);

/// The factor by which a stage multiplies every score.
[[nodiscard]] float GetScoreStageMult(const PBConfig::ScoreMultipliers& multipliers, Stage stage);

/// The score tables of a config record, with their names parsed.
struct GoalScoreTables {
    struct TileStateScore {
        TileState State = TileState::None;
        int Score = 0;
        int Hp = 0;
    };

    PBConfig::ScoreMultipliers ScoreMultipliers;
    PBConfig::BaseScores BaseScores;
    std::vector<TileStateScore> TileStateHpDecreaseScores;
    std::vector<TileStateScore> TileStateDestroyScores;
    OrderedMap<TileSpeciality, int> TileSpecialityDestroyScores;
    OrderedMap<TileSpeciality, int> TileSpecialityAdjacentDamageScores;
    OrderedMap<GoalActionType, int> SpecialScores;
    OrderedMap<DamageSource, int> DamageSourceBonusScores;
};

/// What each event of a level scores at the stage being played. A value held by the goals system; copies share their
/// tables, which never change. Without a config everything scores 0.
class GoalScoreRules {
public:
    /// Shares the empty tables of every such rules object.
    GoalScoreRules();
    explicit GoalScoreRules(GoalScoreTables tables);
    explicit GoalScoreRules(const PBConfig::GoalScoreConfig& config) { SetupGoalScoreConfig(config); }

    /// Takes new tables and keeps the stage. Level play calls it with the record "default" whenever that changes.
    void SetupGoalScoreConfig(const PBConfig::GoalScoreConfig& config);
    void RefreshForLevel(Stage stage);

    [[nodiscard]] Stage CurrentStage() const { return _stage; }
    [[nodiscard]] const GoalScoreTables& Tables() const { return *_tables; }
    [[nodiscard]] float ComboMultiplier() const { return _tables->ScoreMultipliers.ComboMult; }
    [[nodiscard]] int NormalTile() const { return Scaled(_tables->BaseScores.NormalTileScore); }
    [[nodiscard]] int CometBaseScore() const { return Scaled(_tables->BaseScores.CometBaseScore); }
    [[nodiscard]] int BackgroundDamaged() const { return Scaled(_tables->BaseScores.BackgroundDamagedScore); }
    [[nodiscard]] int BackgroundRemoved() const { return Scaled(_tables->BaseScores.BackgroundRemovedScore); }
    [[nodiscard]] int GetTileSpecDestroyScore(TileSpeciality speciality) const;
    [[nodiscard]] int GetTileSpecAdjacentDamageScore(TileSpeciality speciality) const;
    [[nodiscard]] int GetSpecialScore(GoalActionType type) const;
    /// The sum over the rules that share a bit with the state.
    [[nodiscard]] int GetTileStateDestroyScore(TileState state) const;
    [[nodiscard]] int GetTileStateHpDecreaseScore(TileState state, int hp) const;
    /// The largest bonus, not the sum, of the sources involved.
    [[nodiscard]] int GetMaxDamageSourceBonusScore(DamageSource damageSource) const;

private:
    [[nodiscard]] int Scaled(int score) const;
    /// Shares the tables with what this works out of them once.
    void TakeTables(GoalScoreTables tables);

    std::shared_ptr<const GoalScoreTables> _tables;
    Stage _stage = Stage::Good;
    /// The stage's factor from the tables, worked out when either changes.
    float _stageMult = 1;
};

}  // namespace QFN::Match3
