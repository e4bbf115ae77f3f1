/*
 * Converts the goals and score rules of a GoalsSystem to a Data tree and back, and compares the
 * goals of two such trees. The Visit functions name each field once and serve both directions,
 * with a DataWriter or a DataReader as visitor, so the two cannot drift apart. Score tables of
 * different shapes all pass through one row type on the way. Accumulated score, combo, pending
 * texts and event rules are not stored.
 */
#include "match3/goals/GoalsSystemDto.h"

#include "match3/model/DataReader.h"

namespace QFN::Match3::GoalsSystemDto {
namespace {

/// The one shape in which every score table is written.
struct TileStateHpScoreDto {
    // A table fills only the members it uses and the rest keep these defaults, so a row keyed by
    // Speciality is written with State None and Hp 0.
    TileState State = TileState::None;
    int Hp = 0;
    int Score = 0;
    TileSpeciality Speciality = TileSpeciality::None;
    GoalActionType GoalAction = GoalActionType::None;
    /// Signed, as the text form has it.
    int DamageSource = 0;
};
using ScoreRows = std::vector<TileStateHpScoreDto>;
using StateRules = std::vector<GoalScoreTables::TileStateScore>;

// When writing, the visitor is a temporary and the result comes from it, so callers must turn the
// result into Data within the same expression.
auto& VisitRow(auto& row, auto&& visit) {
    visit("State", row.State)("Hp", row.Hp)("Score", row.Score)("Speciality", row.Speciality);
    return visit("GoalAction", row.GoalAction)("DamageSource", row.DamageSource);
}

auto& VisitMultipliers(auto& mults, auto&& visit) {
    visit("comboMult", mults.ComboMult)("bestScoreMult", mults.BestScoreMult);
    return visit("betterScoreMult", mults.BetterScoreMult)("goodScoreMult", mults.GoodScoreMult);
}

auto& VisitBaseScores(auto& scores, auto&& visit) {
    visit("normalTileScore", scores.NormalTileScore)("cometBaseScore", scores.CometBaseScore);
    return visit("backgroundDamagedScore", scores.BackgroundDamagedScore)("backgroundRemovedScore",
                                                                          scores.BackgroundRemovedScore);
}

/// Hands `visit` each table's name and contents, and for a map the member of a row that holds its key.
void VisitTables(auto& tables, auto visit) {
    // The two state tables pass no member pointer. The empty pack in the callers' lambdas then
    // picks the RowsOf and AddRow overloads for StateRules.
    visit("tileStateHpDecreasesScores", tables.TileStateHpDecreaseScores);
    visit("tileStateDestroyScores", tables.TileStateDestroyScores);
    visit("tileSpecialityDestroyScores", tables.TileSpecialityDestroyScores, &TileStateHpScoreDto::Speciality);
    visit("tileSpecialityAdjacentDamageScores", tables.TileSpecialityAdjacentDamageScores,
          &TileStateHpScoreDto::Speciality);
    visit("specialScores", tables.SpecialScores, &TileStateHpScoreDto::GoalAction);
    visit("damageSourceBonusScores", tables.DamageSourceBonusScores, &TileStateHpScoreDto::DamageSource);
}

ScoreRows RowsOf(const StateRules& rules) {
    ScoreRows rows;
    for (const auto& rule : rules) rows.push_back({rule.State, rule.Hp, rule.Score});
    return rows;
}

// Key and Member are separate types because a row may hold the key in another form, as
// DamageSource is an int there. A score of 50 becomes a row with Score 50 and the key in the
// member pointed to.
template <class Key, class Member>
ScoreRows RowsOf(const OrderedMap<Key, int>& scores, Member TileStateHpScoreDto::* member) {
    ScoreRows rows;
    for (const auto& [key, score] : scores)
        rows.emplace_back(TileStateHpScoreDto{.Score = score}).*member = Member(key);
    return rows;
}

void AddRow(const TileStateHpScoreDto& row, StateRules& rules) { rules.push_back({row.State, row.Score, row.Hp}); }

template <class Key>
void AddRow(const TileStateHpScoreDto& row, OrderedMap<Key, int>& scores, auto member) {
    // If two rows carry the same key, the later score replaces the earlier one.
    scores[Key(row.*member)] = row.Score;
}

Data WriteRules(const GoalScoreRules& rules) {
    Data::List damageFlags;
    // Lists every DamageSource value, not anything taken from the rules; ReadRules does not read
    // it back.
    for (const DamageSource source : EnumValues<DamageSource>()) damageFlags.emplace_back(int(source));
    DataWriter write;
    write("damageFlags", damageFlags)("stage", rules.CurrentStage());
    write("scoreMultipliers", Data(VisitMultipliers(rules.Tables().ScoreMultipliers, DataWriter{})));
    write("baseScores", Data(VisitBaseScores(rules.Tables().BaseScores, DataWriter{})));
    VisitTables(rules.Tables(), [&write](const char* name, const auto& table, auto... key) {
        Data::List rows;
        for (const TileStateHpScoreDto& row : RowsOf(table, key...)) rows.push_back(VisitRow(row, DataWriter{}));
        write(name, rows);
    });
    return write;
}

GoalScoreRules ReadRules(const Data& dto) {
    GoalScoreTables tables;
    VisitMultipliers(tables.ScoreMultipliers, DataReader(dto["scoreMultipliers"]));
    VisitBaseScores(tables.BaseScores, DataReader(dto["baseScores"]));
    VisitTables(tables, [&dto](const char* name, auto& table, auto... key) {
        for (const Data& record : dto[name].AsList()) {
            TileStateHpScoreDto row;
            VisitRow(row, DataReader(record));
            AddRow(row, table, key...);
        }
    });
    Stage stage = Stage::Good;
    DataReader{dto}("stage", stage);
    GoalScoreRules rules(std::move(tables));
    // The stage is stored beside the tables, so it has to be applied once the rules have been
    // built from them.
    rules.RefreshForLevel(stage);
    return rules;
}

Data WriteGoals(const std::optional<GoalState>& goals) {
    if (!goals) return {};
    Data::List records;
    for (const auto& [type, count] : *goals) records.push_back(DataWriter{}("goalType", type)("value", count));
    return DataWriter{}("state", records);
}

// Null means no state at all, while an empty list gives a GoalState without goals. This keeps an
// assist without goals distinct from no assist.
std::optional<GoalState> ReadGoals(const Data& dto) {
    if (dto.IsNull()) return std::nullopt;
    GoalState goals;
    for (const Data& record : dto["state"].AsList()) {
        GoalState::Entry goal;
        DataReader{record}("goalType", goal.Type)("value", goal.Count).Finish();
        goals.Put(goal.Type, goal.Count);
    }
    return goals;
}

}  // namespace

Data ToDto(const GoalsSystem& goals) {
    DataWriter write;
    write("goalsProgressLeft", WriteGoals(goals.GoalProgressLeft))("assistGoalProgressLeft",
                                                                   WriteGoals(goals.AssistGoalProgressLeft));
    write("originalGoals", WriteGoals(goals.OriginalGoals))("originalAssistGoals",
                                                            WriteGoals(goals.OriginalAssistGoals));
    return write("rules", WriteRules(goals.Rules));
}

// Overwrites only the four goal states and the rules; whatever else the system holds, such as its
// score and listener, stays as it was. The level's own goals are not optional, so null becomes an
// empty GoalState.
void FromDto(GoalsSystem& goals, const Data& dto) {
    goals.AssistGoalProgressLeft = ReadGoals(dto["assistGoalProgressLeft"]);
    goals.GoalProgressLeft = ReadGoals(dto["goalsProgressLeft"]).value_or(GoalState{});
    goals.OriginalAssistGoals = ReadGoals(dto["originalAssistGoals"]);
    goals.OriginalGoals = ReadGoals(dto["originalGoals"]).value_or(GoalState{});
    goals.Rules = ReadRules(dto["rules"]);
}

// Compares goals regardless of their order and leaves the rules out. Null and empty states count
// as equal.
bool Equals(const Data& dto, const Data& other) {
    const auto comparable = [](const Data& state) {
        GoalState goals = ReadGoals(state).value_or(GoalState{});
        // Score amounts are levelled to 1, so 500 and 1200 left compare equal, but a Score goal on
        // one side only still makes a difference.
        if (goals.DoesGoalExist(GoalType::Score)) goals.Put(GoalType::Score, 1);
        return goals;
    };
    return std::ranges::all_of(
        std::array{"assistGoalProgressLeft", "goalsProgressLeft", "originalAssistGoals", "originalGoals"},
        [&](const char* name) { return std::ranges::is_permutation(comparable(dto[name]), comparable(other[name])); });
}

}  // namespace QFN::Match3::GoalsSystemDto
