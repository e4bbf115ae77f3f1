/*
 * Compiles levels written in the short YAML form and loads them back as stages, or reads the level
 * config table directly. The fixture supplies what the levels lean on: rule configs, the list of
 * cities, default colors and win rates, a legend and named spawners. A test then writes
 * levels/all.yaml, calls Faults() to compile, and only after that opens the output.
 */
#include "config_catalog/ConfigList.h"
#include "config_tables/AllTables.h"
#include "content/ContentFixture.h"
#include "match3/model/BoardPicture.h"
#include "sim/CompiledLevels.h"

namespace QFN::Content {
namespace {

using namespace Match3;

class LevelsTest : public ContentFixture {
protected:
    LevelsTest() {
        Write("configs/rules.yaml",
              "{AssistConfig: {default: {}}, GoalScoreConfig: {default: {}}, PropellerTargetingConfig: {default: {}}}");
        // The order matters in two lists. Cities rank the levels, so rome's come before oslo's,
        // and spawners are numbered from 0, so drops is 1. Of the winRate pair, the Best stage
        // gets 70.
        Write("levels/common.yaml", R"(
common:
  cities: [rome, oslo]
  defaults: {colors: GYBR, winRate: [90, 70]}
  legend: {g: BackOne}
  spawners: {plain: {TilesSettings: [{Kind: Undefined}]}, drops: {TilesSettings: [{Asset: DropItem}]}})");
    }
};

TEST_F(LevelsTest, EachStageReachesItsFileAndItsConfig) {
    // A list gives values by stage, and the Best stage takes the last entry of a shorter one: the
    // third legend turns x into Litter, while moves ends at its second entry, 18. A single value,
    // such as oslo1's moves, needs no list. oslo1 is written first but must be listed after
    // rome12.
    Write("levels/all.yaml", R"(
oslo1: {board: "d ?^ / ? _", legend: {d: Spawner SpawnerUid=drops}, moves: 5, goals: {DropItems: 2}}
rome12:
  board: |
    #  ?  R
    ?g x  ?
  legend: [{x: Sticker}, {}, {x: Litter}]
  colors: [GYB, GYBW]
  moves: [20, 18]
  goals: [{Stickers: all}, {White: 7}]
  extraGoals: [None, Stickers, Litters]
  tileSkins: {Yellow: Two})");
    ASSERT_EQ(Faults(), "");
    const Sim::CompiledLevels levels(folders.output);
    EXPECT_THAT(levels.Find("all"), testing::ElementsAre("rome12", "oslo1"));
    // The d of the board's upper row. Rows are written from the top while Y counts from the
    // bottom, so its cell is {0, 1}.
    EXPECT_EQ(levels.Load("oslo1", Stage::Good).Grid->GetCell({0, 1})->SpawnerUid, 1);

    const LevelStage good = levels.Load("rome12", Stage::Good), best = levels.Load("rome12", Stage::Best);
    // The extra pair tells the drawing to show Litter as l; the x of the source is only the
    // legend's letter.
    EXPECT_EQ(DrawBoardPicture(*best.Grid, {{'l', "Litter"}}), "# ? R / ? l ?");
    EXPECT_EQ(std::tuple(good.TurnsLimit, best.TurnsLimit, best.TargetWinRate), std::tuple(20, 18, 70));
    EXPECT_EQ(std::pair(good.UsedKinds.size(), best.UsedKinds.size()), std::pair(size_t{3}, size_t{4}));
    EXPECT_EQ(best.TileSkinsMap[1], TileSkins::Two);
    // No goal of the level names Backgrounds, yet the good stage has 1 of them, as many as the
    // board has g marks. Stickers: all likewise becomes 1, for the single x.
    for (const GoalType goal : {GoalType::Stickers, GoalType::Backgrounds}) EXPECT_EQ(good.Goals.GetGoalValue(goal), 1);
    // 7 White as written, plus 1 Litter that comes from the third extraGoals entry and the one x
    // cell.
    EXPECT_EQ(best.Goals.GetGoalValue(GoalType::Litters) + best.Goals.GetGoalValue(GoalType::White), 8);
    // The upper row, Y 1, spawns. So does the cell at [0,0], which lies under the #.
    for (const Cell& cell : good.Grid->Cells())
        EXPECT_EQ(cell.Is(CellState::Spawner), cell.Coords.Y == 1 || cell.Coords.X == 0) << cell.ToString();
}

// The first level of all stands before the first city's road, in no city.
TEST_F(LevelsTest, TheSpecialLevelComesBeforeTheFirstCitysRoad) {
    Write("levels/all.yaml", R"(
rome1: {board: "R ?", moves: 5, goals: {Red: 1}}
special0: {board: "? ! / ? _", moves: 9, goals: {DropItems: all}})");
    ASSERT_EQ(Faults(), "");
    const Sim::CompiledLevels levels(folders.output);
    EXPECT_THAT(levels.Find("all"), testing::ElementsAre("special0", "rome1"));
    const LevelStage special = levels.Load("special0", Stage::Good);
    EXPECT_EQ(special.TurnsLimit, 9);
    // "all" is resolved to a number by counting the board, which has one !.
    EXPECT_EQ(special.Goals.GetGoalValue(GoalType::DropItems), 1);
}

// Two levels of one target score give their generated players other scores, and each keeps them in their order.
TEST_F(LevelsTest, RivalsScoreAfreshOnEachLevel) {
    // The levels differ in name alone, so a difference in the scores can't come from their boards,
    // moves or goals.
    Write("levels/all.yaml", R"(
rome1: {board: "R ?", moves: 20, goals: {Red: 1}}
rome2: {board: "R ?", moves: 20, goals: {Red: 1}})");
    ASSERT_EQ(Faults(), "");
    const Path folder = folders.output / ConfigUtils::FolderName;
    const auto manifest =
        FBConfig::GetRootAs<FBConfig::ConfigsManifest>(ReadBytes(folder / ConfigUtils::ManifestFileName).value());
    const Bytes file =
        ReadBytes(folder / ConfigUtils::FileName("FBLevelConfig", manifest.MetadataByKey("FBLevelConfig").Hash()))
            .value();
    const auto dict = FBConfig::GetRootAs<FBConfig::LevelConfigDict>(file);
    std::vector<std::vector<int>> scores;
    for (const char* uid : {"rome1", "rome2"}) {
        const FBConfig::LevelConfig level = dict.ValuesByKey(uid);
        ASSERT_EQ(level.GoodScore(), 12000);
        auto& row = scores.emplace_back();
        // The table keeps shares of the good score, not scores. A share of 0.5 would give 12000 *
        // 0.5 = 6000. Rounding to whole points first makes the later comparison one of the scores,
        // not of tiny float differences.
        for (const float share : level.ScoreCoefs()) row.push_back(int(std::lrint(float(level.GoodScore()) * share)));
        ASSERT_EQ(row.size(), 8u);
        // Highest first; equal neighbours would pass.
        EXPECT_TRUE(std::ranges::is_sorted(row, std::greater<>())) << uid;
    }
    // Both rows have 8 entries by the assertion above, so one index serves both. One equal score
    // at the same place is enough to fail.
    for (size_t place = 0; place < scores[0].size(); ++place) EXPECT_NE(scores[0][place], scores[1][place]) << place;
}

TEST_F(LevelsTest, FaultsNameTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"milan1: {board: R, moves: 5, goals: {Red: 1}}", "one of the cities (rome, oslo)"},
        {"special1: {board: R, moves: 5, goals: {Red: 1}}", "or is special0"},
        {"rome1: {board: R, move: 5}", "did you mean 'moves'"},
        {"rome1: {board: R z, moves: 5}", "Cell [1,0] ('z'): the legend has no 'z'"},
        {"rome1: {board: R, moves: [5, 0], goals: {Red: 1}}", "expected 1 to 999"},
        {"rome1: {board: R, moves: 5, goals: {Crates: 1}}", "'Crates' is no GoalType"},
        {"rome1: {board: R, moves: 5, spawner: rain}", "there is no spawner 'rain'"},
        {"rome1: {board: R ! / R R, moves: 5, goals: {Red: 1}}", "without any despawners"},
    };
    for (const auto& [level, fault] : cases) {
        Write("levels/all.yaml", level);
        EXPECT_THAT(Faults(), testing::AllOf(testing::HasSubstr("all.yaml:1"), testing::HasSubstr(fault)));
    }
}

}  // namespace
}  // namespace QFN::Content
