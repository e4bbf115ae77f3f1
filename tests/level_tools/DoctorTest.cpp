/*
 * Draws small levels, runs the level checks over them and reads the findings from the captured
 * log. One table takes each level through the whole check and asks whether its finding appears.
 * Two further tests call a single check directly, because there the number of reports matters: a
 * check must stop at the right place.
 */
#include "base/Log.h"
#include "level_tools/LevelIssuesDoctor.h"
#include "match3/model/BoardPicture.h"

namespace QFN::Match3 {
namespace {

// One level and what the check should say about it. The table pairs many faulty levels with a
// sound one that differs in a detail, so a check that fires too eagerly fails as well.
struct Case {
    const char* Picture;
    // Describes the piece that the letter x stands for in this case's picture.
    const char* X;
    /// Empty for a sound level.
    std::string_view Finding;
    // A case that leaves this out gets a plain goal of five reds, while a case that ends in {} has
    // no goals at all, which is a finding of its own.
    OrderedMap<GoalType, int> Goals = {{GoalType::Red, 5}};
};

// Coordinates in the findings are [x,y] with y counted up from the bottom row: in "e / R / s" the
// start s is [0,0] and the end e is [0,2].
TEST(Doctor, FindsWhatCannotBePlayed) {
    // A goal of three drop items with one on the grid is sound under spawner 1, whose settings
    // list a drop item, and is reported under the spawner that ^ draws. The TNT that needs red is
    // likewise reported between plain red tiles and accepted once one of them has the ^.
    const Case cases[] = {
        {"R x", "None", "wrong tile state at coord [1,0]"},
        {"R x", "Skunk", ""},
        {"R x", "Skunk RestoresCount=2", "contains Skunk with 2 HP"},
        {"R x", "Bomb ChainMod", "Chained booster found on level 'test'"},
        {"e / R / s", "", "Teleport direct loop detected on level 'test' Start=[0,0] End=[0,2]"},
        {"e / x / s", "Hive", ""},
        {"R e / s R", "", "(diagonal) loop"},
        {"R^ e / s R", "", ""},
        {"R", "", "does not have any goals in remote config!", {}},
        {"R",
         "",
         "more than 4 goals! (Regular: 5; optional: 0)",
         {{GoalType::Red, 1}, {GoalType::Blue, 1}, {GoalType::Green, 1}, {GoalType::Yellow, 1}, {GoalType::Score, 1}}},
        {"R", "", "contains goal White,but it was removed", {{GoalType::Red, 1}, {GoalType::White, 1}}},
        {"x",
         "Sticker",
         "'Stickers' goals is not equal to items on grid. LevelConfig: 3. Grid: 1.",
         {{GoalType::Stickers, 3}}},
        {"R x", "DestructibleWalls=N:2", "", {{GoalType::DestructibleWall, 0}}},
        {"x / ! / _", "Spawner SpawnerUid=1", "", {{GoalType::DropItems, 3}}},
        {"^ / ! / _", "", "LevelConfig: 3. Grid: 1.", {{GoalType::DropItems, 3}}},
        {"! / x / _", "Walls=S", "due to a Wall at [0,1]!"},
        {"! / x / _", "Hive", "due to a Hive at [0,1]!"},
        {"! R / R _", "", "reached the end of its path at [0,0]"},
        {"! R / # _", "", ""},
        {"! # e / s # _", "", ""},
        {"R R x", "TntCount=3 TntKind=Red", "for TNT at [2,0](Red)."},
        {"R^ R x", "TntCount=3 TntKind=Red", ""},
        {"R^ x", "ColorCrate White", "for ColorCrate at [1,0](White)."},
        {". . R / x . R", "Soda Red", "for Soda at [1,1](Red)."},
    };
    // The level check receives the spawners apart from the level, and a cell refers to them by id:
    // SpawnerUid=1 in the table means the second entry, which can drop items.
    const SpawnerSettings spawners[] = {{0, "plain", {{.Kind = TileKinds::Undefined}}},
                                        {1, "drops", {}, {{TileSpeciality::DropItem, TileKinds::None, 2}}}};
    for (const auto& [picture, x, finding, goals] : cases) {
        LevelStage level{{ParseBoardPicture(picture, {{'x', x}, {'s', "TeleportStart=0"}, {'e', "TeleportEnd=0"}}),
                          TileKindsFromInt(0b1111)},
                         "test"};
        // The goals go in before SetupGoals is called, so that the level is set up with those of
        // the case.
        level.TileKindGoals = goals;
        level.SetupGoals();
        // Made after the level is built, so that the lines it holds come from the check alone.
        const Log::Capture log;
        LevelIssuesDoctor::CheckLevel(level, spawners, "file");
        // A faulty level needs at least one line with its finding, however many there are. A
        // failure prints the whole log, since the wording may have changed rather than the check.
        EXPECT_EQ(log.Count(finding) > 0, !finding.empty()) << picture << ": " << testing::PrintToString(log.lines);
    }
}

// The cells are visited from the left. The two None tiles before the first skunk are reported,
// then the skunk, and there the check ends: the None tile and the skunk to its right add nothing,
// which leaves counts of 2 and 1.
TEST(Doctor, TheTileCheckStopsAtTheFirstSkunkWithLives) {
    const LevelStage level{{ParseBoardPicture("n n k n k", {{'n', "None"}, {'k', "Skunk RestoresCount=2"}})}, "test"};
    const Log::Capture log;
    LevelIssuesDoctor::CheckInvalidTilesStates(level);
    EXPECT_EQ(log.Count("has wrong tile state"), 2) << testing::PrintToString(log.lines);
    EXPECT_EQ(log.Count("contains Skunk with 2 HP"), 1);
}

// The item falls onto the teleport's start at the bottom, comes out at the top and falls again,
// with no exit on the way. The walk has to notice this and end with a single report, or the test
// would never return.
TEST(Doctor, ADropItemInALoopEndsItsWalk) {
    const LevelStage level{{ParseBoardPicture("e / ! / s", {{'s', "TeleportStart=0"}, {'e', "TeleportEnd=0"}})}};
    const Log::Capture log;
    LevelIssuesDoctor::CheckDropItemsHaveExit(level, "file");
    EXPECT_EQ(log.Count("due to a loop"), 1);
}

}  // namespace
}  // namespace QFN::Match3
