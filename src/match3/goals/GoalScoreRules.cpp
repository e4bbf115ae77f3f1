#include "match3/goals/GoalScoreRules.h"

#include <array>
#include <bit>

#include "log/BDebug.h"
#include "util/EnumExtensions.h"

namespace QFN::Match3 {
namespace {

int SumOf(const std::vector<GoalScoreTables::TileStateScore>& rules, TileState state, int hp) {
    int sum = 0;
    for (const auto& rule : rules) {
        if (HasAny(rule.State, state) && rule.Hp == hp) sum += rule.Score;
    }
    return sum;
}

/// The tables as every rules object holds them, with what is worked out of them once.
struct SharedTables : GoalScoreTables {
    explicit SharedTables(GoalScoreTables tables) : GoalScoreTables(std::move(tables)) {}

    /// For each bit of a damage source, the largest bonus of the rules whose source has it.
    std::array<int, 32> BonusBySourceBit{};
    /// The destroy score of each speciality, by its value: a tile scores on its death, and the table is small.
    std::array<int, 64> DestroyScoreBySpeciality{};
    /// The states that some destroy rule names: a tile with none of them scores nothing for its state.
    TileState StatesWithDestroyScore = TileState::None;
};

const SharedTables& Shared(const GoalScoreTables& tables) {
    // Every table that a rules object holds was made by `TakeTables`.
    return static_cast<const SharedTables&>(tables);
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

GoalScoreRules::GoalScoreRules() {
    // Each game's goals start with them before they take the game's own, and they never change.
    static const GoalScoreRules empty(GoalScoreTables{});
    *this = empty;
}

GoalScoreRules::GoalScoreRules(GoalScoreTables tables) { TakeTables(std::move(tables)); }

void GoalScoreRules::TakeTables(GoalScoreTables tables) {
    auto shared = std::make_shared<SharedTables>(std::move(tables));
    // A rule counts only when it names one source, not a set of them.
    const std::vector<DamageSource>& damageFlags = EnumValues<DamageSource>();
    for (const auto& [sources, bonus] : shared->DamageSourceBonusScores) {
        if (std::ranges::count(damageFlags, sources) == 0) continue;
        for (std::size_t bit = 0; bit < shared->BonusBySourceBit.size(); ++bit) {
            int& best = shared->BonusBySourceBit[bit];
            if ((ToUnderlying(sources) >> bit & 1) != 0) best = std::max(best, bonus);
        }
    }
    for (std::size_t value = 0; value < shared->DestroyScoreBySpeciality.size(); ++value) {
        shared->DestroyScoreBySpeciality[value] =
            shared->TileSpecialityDestroyScores.GetOr(TileSpeciality(static_cast<int>(value)));
    }
    for (const auto& rule : shared->TileStateDestroyScores) shared->StatesWithDestroyScore |= rule.State;
    _tables = std::move(shared);
    _stageMult = GetScoreStageMult(_tables->ScoreMultipliers, _stage);
}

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
    TakeTables(std::move(tables));
}

void GoalScoreRules::RefreshForLevel(Stage stage) {
    _stage = std::clamp(stage, Stage::Good, Stage::Complete);
    _stageMult = GetScoreStageMult(_tables->ScoreMultipliers, _stage);
}

int GoalScoreRules::Scaled(int score) const { return int(float(score) * _stageMult); }

int GoalScoreRules::GetTileSpecDestroyScore(TileSpeciality speciality) const {
    const auto& bySpeciality = Shared(*_tables).DestroyScoreBySpeciality;
    const auto value = std::size_t(static_cast<int>(speciality));
    return Scaled(value < bySpeciality.size() ? bySpeciality[value]
                                              : _tables->TileSpecialityDestroyScores.GetOr(speciality));
}

int GoalScoreRules::GetTileSpecAdjacentDamageScore(TileSpeciality speciality) const {
    return Scaled(_tables->TileSpecialityAdjacentDamageScores.GetOr(speciality));
}

int GoalScoreRules::GetSpecialScore(GoalActionType type) const { return Scaled(_tables->SpecialScores.GetOr(type)); }

int GoalScoreRules::GetTileStateDestroyScore(TileState state) const {
    if (!HasAny(state, Shared(*_tables).StatesWithDestroyScore)) return Scaled(0);
    return Scaled(SumOf(_tables->TileStateDestroyScores, state, 0));
}

int GoalScoreRules::GetTileStateHpDecreaseScore(TileState state, int hp) const {
    return Scaled(SumOf(_tables->TileStateHpDecreaseScores, state, hp));
}

int GoalScoreRules::GetMaxDamageSourceBonusScore(DamageSource damageSource) const {
    const auto& bonuses = Shared(*_tables).BonusBySourceBit;
    int best = 0;
    for (auto bits = ToUnderlying(damageSource); bits != 0; bits &= bits - 1) {
        best = std::max(best, bonuses[std::size_t(std::countr_zero(bits))]);
    }
    return Scaled(best);
}

}  // namespace QFN::Match3
