/*
 * Checks what spawner cells put on a one-row board: the queue of fixed tiles, the weighted draw,
 * the limits that stop a spawner and the settings used for an unknown one. Most tests call Start,
 * which turns JSON into settings and builds the board, and then Spawn, which fills and empties the
 * first cell again and again and returns the symbols it saw. Start has to come first, since Spawn
 * works on the grid and cache that it leaves behind. The grid, random source and goals belong to
 * the fixture, so a copied spawn system runs on the same board as its original.
 */
#include "base/Data.h"
#include "base/Log.h"
#include "match3/engine/M3SpawnSystem.h"
#include "match3/model/TileFactory.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3 {
namespace {

class SpawnTest : public testing::Test {
protected:
    /// One spawner cell at the left of a row, after the board set-up.
    void Start(const std::string& spawnerJson, const std::string& restOfRow = "") {
        SpawnerSettingsManager manager;
        manager.SetGlobalSpawners(
            SpawnerSettingsContainer::FromData(*Data::FromJson(R"({"Spawners": [)" + spawnerJson + "]}")));
        // The spawner is at (0, 0) and restOfRow starts at (1, 0). Tiles given there stay on the
        // board and count towards the caps and goals.
        grid = ParseBoardPicture("^ " + restOfRow);
        // Only red and blue are in use, so a setting that names another colour has no tile to
        // offer.
        spawner.Setup({TileKinds::Red, TileKinds::Blue}, "level", manager.SpawnerSettings);
        // The cache is built from the grid and the settings, so it has to follow both, and again
        // on each new Start.
        spawner.UpdateSpawnerCache(grid, random, true);
    }

    /// The symbols of the next tiles; '.' when nothing came.
    std::string Spawn(M3SpawnSystem& system, int count, bool won = false) {
        std::string tiles;
        for (int i = 0; i < count; ++i) {
            GameSimulation log;
            IRootSimulationHandler handler(log);
            const bool spawned = system.TrySpawnNewTilesFromSpawners(
                {grid, random, goals, handler, [this](GoalType) { return pending; }}, won);
            // The bool is compared as 0 or 1: one record when a tile came, none when it did not.
            EXPECT_EQ(log.All<Actions::ActionSpawnFromSpawner>().size(), spawned);
            tiles += DrawBoardPicture(grid)[0];
            // Makes room for the next round; with the cell still full no second tile could come.
            grid.SetTile(*grid.GetCell({0, 0}), std::nullopt);
        }
        return tiles;
    }

    Grid grid;
    // A fixed seed repeats the same draws on each run, which keeps the counts of the weight test
    // stable.
    RandomSystem random{99991};
    GoalsSystem goals;
    M3SpawnSystem spawner;
    // What the callback answers for any goal type: the number of goal items already on their way.
    int pending = 0;
};

TEST_F(SpawnTest, QueuedTilesComeFirstAndACopyHasItsOwn) {
    Start(R"({"FixedTilesToPreSpawn": [{"TileKind": "Green", "Count": 2}, {"Speciality": "DropItem", "Count": 1}]})");
    // In this stage the queue is passed over and left whole, so the first green still comes
    // afterwards.
    spawner.IsPreStartSpawnStage = true;
    EXPECT_EQ(Spawn(spawner, 1), "?");
    spawner.IsPreStartSpawnStage = false;
    M3SpawnSystem lookAhead = spawner;
    // The copy uses up its own queue of two greens and a drop item and then draws. Green comes
    // although the level uses only red and blue, so the queue is not bound to those colours.
    EXPECT_EQ(Spawn(lookAhead, 4), "GG!?");
    spawner.AddFreezeLock(1);
    EXPECT_EQ(Spawn(spawner, 1), ".");
    spawner.RemoveFreezeLock(1);
    // Neither the copy's four tiles nor the frozen attempt took anything from this queue.
    EXPECT_EQ(Spawn(spawner, 1), "G");

    Start("{}");
    EXPECT_EQ(Spawn(spawner, 1), "?") << "the next level must not inherit the queue";
}

TEST_F(SpawnTest, TellsWhetherADropItemMayComeFromTheQueueOrTheDraw) {
    const struct {
        const char* Spawner;
        bool MayCome;
    } cases[] = {
        {R"({"TilesSettings": [{"Kind": "Red"}]})", false},
        {R"({"TilesSettings": [{"Kind": "Red"}, {"Asset": "DropItem"}]})", true},
        {R"({"FixedTilesToPreSpawn": [{"TileKind": "Green", "Count": 2}]})", false},
        {R"({"FixedTilesToPreSpawn": [{"Speciality": "DropItem", "Count": 1}]})", true},
    };
    for (const auto& [json, mayCome] : cases) {
        Start(json);
        EXPECT_EQ(spawner.MaySpawnDropItems(), mayCome) << json;
    }
}

TEST_F(SpawnTest, DrawsUsedColoursByWeightAndPlainOnesAfterAWin) {
    Start(R"({"TilesSettings": [{"Kind": "Red"}, {"Kind": "Blue", "ProbabilityWeight": 3}, {"Kind": "Orange"}]})");
    const std::string tiles = Spawn(spawner, 400);
    // Blue has 3 of the 4 parts of the weight, so 400 draws give about 300. If the unused orange
    // kept its part, the mean would be 240, outside the allowed 265 to 335.
    EXPECT_NEAR(std::ranges::count(tiles, 'B'), 300, 35);
    EXPECT_EQ(tiles.find_first_not_of("RB"), tiles.npos);
    const std::string afterWin = Spawn(spawner, 100, true);
    // After a win the settings no longer count: all six plain colours come, also those that the
    // level does not use.
    EXPECT_EQ(std::set(afterWin.begin(), afterWin.end()), (std::set{'G', 'Y', 'B', 'R', 'P', 'W'}));
}

TEST_F(SpawnTest, ASpawnerOfOnePlainSettingMakesTheTileOfTheGeneralMaker) {
    Log::Capture log;
    Start(R"({"TilesSettings": [{"Kind": "Red"}]})");
    EXPECT_EQ(Spawn(spawner, 2), "RR");
    // Such a spawner makes its tiles as plain ones, without the general maker's modifiers and parameters.
    const TileOrigin origin{Creator::Spawner, {0, 0}};
    for (const TileKinds kind : {TileKinds::Undefined, TileKinds::Green, TileKinds::Red, TileKinds::White}) {
        const Tile plain = TileFactory::CreateSimpleTile(7, origin, kind);
        const Tile general = TileFactory::CreateUnspecifiedTile(7, origin, TileAsset::Simple, TileState::None, kind);
        EXPECT_EQ(std::tie(plain.Kind, plain.State, plain.Speciality, plain.Asset, plain.AllowedDamageSource,
                           plain.BoostersApplicability, plain.Hp),
                  std::tie(general.Kind, general.State, general.Speciality, general.Asset, general.AllowedDamageSource,
                           general.BoostersApplicability, general.Hp));
        EXPECT_EQ(plain.Origin.ToString(), general.Origin.ToString());
        EXPECT_TRUE(plain.Params().empty() && general.Params().empty());
    }

    Start(R"({"TilesSettings": [{"Kind": "Orange"}]})");
    EXPECT_EQ(Spawn(spawner, 1), ".") << "a colour that the level does not use";
    // The red tile already at (1, 0) fills the cap of 1.
    Start(R"({"TilesSettings": [{"Kind": "Red", "MaxAllowedItemsOnGrid": 1}]})", "R");
    EXPECT_EQ(Spawn(spawner, 1), ".") << "a cap";
    EXPECT_EQ(log.Count("Failed to find tile for spawning!"), 2);
}

TEST_F(SpawnTest, StopsAtTheGoalAndAtTheCap) {
    Log::Capture log;
    struct Case {
        const char* Limit;
        int GoalLeft;
        int Pending;
        const char* Expected;
    };
    const char* untilGoal = R"("SpawnUntilGoalReached": true)";
    // Two drop items already lie on the board. With 3 left and none pending one more may come; a
    // pending one makes 2 + 1 = 3 and stops it. The cap looks at the board alone: 2 is reached, 3
    // is not, whatever the goal and the pending count say.
    for (const Case& test : {Case{untilGoal, 3, 0, "!"},
                             {untilGoal, 3, 1, "."},
                             {untilGoal, 2, 0, "."},
                             {untilGoal, 0, 0, "."},
                             {R"("MaxAllowedItemsOnGrid": 2)", 9, 0, "."},
                             {R"("MaxAllowedItemsOnGrid": 3)", 0, 5, "!"}}) {
        // Doubled braces are fmt's way to write a literal brace, so the JSON keeps its own.
        Start(fmt::format(R"({{"TilesSettings": [{{"Asset": "DropItem", {}}}]}})", test.Limit), "! !");
        goals.RefreshForLevel({{GoalType::DropItems, test.GoalLeft}});
        pending = test.Pending;
        EXPECT_EQ(Spawn(spawner, 1), test.Expected) << test.Limit << ", " << test.GoalLeft << " left";
    }
    // One message for each of the four cases that expect '.'.
    EXPECT_EQ(log.Count("Failed to find tile for spawning!"), 4);
}

TEST_F(SpawnTest, AnUnknownSpawnerFallsBackToTheFirstAndSaysSoOnceARun) {
    Log::Capture log;
    SpawnerSettingsManager manager;
    manager.SetGlobalSpawners(SpawnerSettingsContainer::FromData(
        *Data::FromJson(R"({"Spawners": [{"Uid": 1, "TilesSettings": [{"Kind": "Blue"}]}, {"Uid": 2}]})")));
    grid =
        ParseBoardPicture("^7 ^8 ^7 ^7 ^7 ^1", {{'1', "SpawnerUid=1"}, {'7', "SpawnerUid=7"}, {'8', "SpawnerUid=8"}});
    spawner.Setup({TileKinds::Red, TileKinds::Blue}, "level", manager.SpawnerSettings);
    spawner.UpdateSpawnerCache(grid, random, true);
    // The cells ask for 7, 8, 7, 7, 7 and 1. The unknown ones form three runs, 7, then 8, then 7 7
    // 7, and each run is reported once.
    EXPECT_EQ(log.Count("Spawner couldn't find spawn config with index"), 3);

    GameSimulation actions;
    IRootSimulationHandler handler(actions);
    EXPECT_TRUE(
        spawner.TrySpawnNewTilesFromSpawners({grid, random, goals, handler, [](GoalType) { return 0; }}, false));
    // One call fills all six cells. The unknown spawners use the first settings, which give blue,
    // and the last cell names those settings itself.
    EXPECT_EQ(DrawBoardPicture(grid), "B B B B B B");
}

}  // namespace
}  // namespace QFN::Match3
