#include "match3/goals/GoalScoreRules.h"

#include "core/log/BDebug.h"
#include "core/util/EnumExtensions.h"

namespace QFN::Match3 {
namespace {

int SumOf(const std::vector<GoalScoreTables::TileStateScore>& rules, TileState state, int hp) {
    int sum = 0;
    for (const auto& rule : rules) {
        if (HasAny(rule.State, state) && rule.Hp == hp) sum += rule.Score;
    }
    return sum;
}

}  // namespace

float GetScoreStageMult(const PBConfig::ScoreMultipliers& multipliers, Stage stage) {
    switch (stage) {
        case Stage::Good: return multipliers.GoodScoreMult;
        case Stage::Better: return multipliers.BetterScoreMult;
        case Stage::Best:
        case Stage::Complete: return multipliers.BestScoreMult;
    }
    BDebug::LogError(LogCat::Match3, "Stage {} is not handled, returning Good score multiplier", stage);
    return multipliers.GoodScoreMult;
}

GoalScoreRules::GoalScoreRules(GoalScoreTables tables)
    : _tables(std::make_shared<GoalScoreTables>(std::move(tables))) {}

void GoalScoreRules::SetupGoalScoreConfig(const PBConfig::GoalScoreConfig& config) {
    GoalScoreTables tables{
        .ScoreMultipliers = config.ScoreMultipliers.value_or(PBConfig::ScoreMultipliers{}),
        .BaseScores = config.BaseScores.value_or(PBConfig::BaseScores{}),
        .TileSpecialityDestroyScores = ParseEnumDictionary<TileSpeciality>(config.TileSpecDestroyScores),
        .TileSpecialityAdjacentDamageScores = ParseEnumDictionary<TileSpeciality>(config.TileSpecAdjacentDamage),
        .SpecialScores = ParseEnumDictionary<GoalActionType>(config.SpecialScores),
        .DamageSourceBonusScores = ParseEnumDictionary<DamageSource>(config.DamageSourceBonusScores),
    };
    for (const auto& rule : config.TileStateHpDecreaseScores) {
        tables.TileStateHpDecreaseScores.push_back({TryParseToEnum<TileState>(rule.State), rule.Score, rule.Hp});
    }
    for (const auto& rule : config.TileStateDestroyScores) {
        tables.TileStateDestroyScores.push_back({TryParseToEnum<TileState>(rule.State), rule.Score});
    }
    _tables = std::make_shared<GoalScoreTables>(std::move(tables));
}

void GoalScoreRules::RefreshForLevel(Stage stage) { _stage = std::clamp(stage, Stage::Good, Stage::Complete); }

int GoalScoreRules::Scaled(int score) const {
    return int(float(score) * GetScoreStageMult(_tables->ScoreMultipliers, _stage));
}

int GoalScoreRules::GetTileSpecDestroyScore(TileSpeciality speciality) const {
    return Scaled(_tables->TileSpecialityDestroyScores.GetOr(speciality));
}

int GoalScoreRules::GetTileSpecAdjacentDamageScore(TileSpeciality speciality) const {
    return Scaled(_tables->TileSpecialityAdjacentDamageScores.GetOr(speciality));
}

int GoalScoreRules::GetSpecialScore(GoalActionType type) const { return Scaled(_tables->SpecialScores.GetOr(type)); }

int GoalScoreRules::GetTileStateDestroyScore(TileState state) const {
    return Scaled(SumOf(_tables->TileStateDestroyScores, state, 0));
}

int GoalScoreRules::GetTileStateHpDecreaseScore(TileState state, int hp) const {
    return Scaled(SumOf(_tables->TileStateHpDecreaseScores, state, hp));
}

int GoalScoreRules::GetMaxDamageSourceBonusScore(DamageSource damageSource) const {
    const std::vector<DamageSource>& damageFlags = EnumValues<DamageSource>();
    int best = 0;
    for (const auto& [sources, bonus] : _tables->DamageSourceBonusScores) {
        if (bonus > best && HasAny(sources, damageSource) && std::ranges::count(damageFlags, sources) > 0) best = bonus;
    }
    return Scaled(best);
}

}  // namespace QFN::Match3
