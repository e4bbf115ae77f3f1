/*
 * Builds a small match-3 attempt, plays inputs on it through the gravity simulation and checks
 * what each input leaves behind. The constructor fills in the kinds, the propeller weights, the
 * spawner and the goals; UseAssist sets the spawner up again and adds the provider that Play then
 * asks for its parameters. PlayChecked wraps Play and replays the returned log on a copy of the
 * board, so the log and the simulation must agree. The comparisons use the text from
 * DescribeBoard, which means that a difference it doesn't print goes unnoticed.
 */
#include "match3/support/TestGame.h"

#include <gtest/gtest.h>

#include "match3/actions/BoardChanges.h"
#include "match3/engine/M3DebugInfoSystem.h"

namespace QFN::Match3 {
namespace {

// Uses EXPECT rather than ASSERT, so that one bad cell doesn't hide the next.
void ExpectAtRest(Grid& board) {
    std::set<int> ids;
    for (const Cell& cell : board.Cells()) {
        EXPECT_EQ(cell.IsBusy, 0) << cell.ToString();
        if (!cell.Tile) continue;
        EXPECT_FALSE(cell.Tile->IsDead() || cell.Tile->Is(TileState::InTransition)) << cell.ToString();
        EXPECT_NE(cell.Tile->Kind, TileKinds::Undefined) << cell.ToString();
        // The insert fails for an id already seen on another cell. With a TilesSpawnedCount of 5,
        // a tile with id 5 fails as well.
        EXPECT_TRUE(ids.insert(cell.Tile->Id).second && cell.Tile->Id < board.TilesSpawnedCount) << cell.ToString();
    }
}

}  // namespace

TestGame::TestGame(Grid board, const GoalState& goals, std::uint32_t seed)
    : Board(std::move(board)), Attempt{RandomSystem(seed)} {
    using enum TileKinds;
    Params.UsedKinds = {Green, Yellow, Blue, Red, Purple};
    // Plain tiles and bombs weigh least, so that a propeller goes for whatever else the board holds.
    PropellerSettings& propeller = Params.Settings.PropellerSettings;
    // The fill must come before the loop, since it overwrites the whole table and would wipe out
    // the two low weights, 1 against 10.
    propeller.PropellerWeightTable.fill(10.0f);
    for (const GeneralizedLayer layer : {GeneralizedLayer::Simple, GeneralizedLayer::Bomb})
        propeller.PropellerWeightTable[std::size_t(layer)] = 1.0f;

    SpawnerSettings colors;
    for (const TileKinds kind : Params.UsedKinds) colors.TilesSettings.push_back({.Kind = kind});
    // The vector holds a single SpawnerSettings entry, which lists each used kind with its other
    // fields at their defaults, so no colour is favoured over another.
    Spawner.Setup(Params.UsedKinds, "test", std::make_shared<const std::vector<SpawnerSettings>>(1, colors));
    Goals.RefreshForLevel(goals);
    Board.RefrehsAllCellsMultisizeCaches();
}

// Call it once Board and MovesLeft are as the attempt should begin: the clone made here is what
// Play later passes as the original grid, and MovesLeft becomes the turn limit. The level is taken
// by value because its goals are overwritten.
void TestGame::UseAssist(const PBConfig::AssistConfig& config, AssistedLevel level) {
    Spawner.Setup(Params.UsedKinds, "test", nullptr);
    Params.OriginalGrid = std::make_shared<const Grid>(Board);
    Params.TurnsLimit = MovesLeft;
    level.Goals = Goals.OriginalGoals;
    Assist = std::make_shared<AssistParamsProvider>();
    Assist->InitConstants(&config);
    Goals.RefreshForLevel(level.Goals, Stage::Good, Assist->GenerateAssistGoals(level));
    Assist->RefreshForLevel(level, Board, nullptr, Attempt.Random);
}

GameSimulation TestGame::Play(const IPlayerInput& input) {
    std::optional<AssistParams> params;
    // OriginalGrid is dereferenced here, so whoever sets Assist must set it too, as UseAssist
    // does. Without an assist, or for an input of type None, params stays empty.
    if (Assist && input.Type() != PlayerInputType::None)
        params = Assist->GetAssistParams(MovesLeft, Params.TurnsLimit, {Goals, *Params.OriginalGrid, Board});
    return GravitySystem(Params, Goals, Attempt, Assist.get())
        .CreateSimulationSync(Board, input, MovesLeft, Spawner, params);
}

GameSimulation TestGame::PlayChecked(const IPlayerInput& input) {
    // Play goes on with a clone, so a checked move also depends on Clone keeping what the
    // simulation needs.
    Board = Board.Clone();
    // This second clone must be made before Play changes Board, because the log starts from the
    // position before the move.
    Grid shown = Board.Clone();
    const std::string before = DescribeBoard(Board);
    GameSimulation log = Play(input);
    // A refused input must leave the text of the board as it was. There is nothing to replay then,
    // so the remaining checks are skipped.
    if (log.Result == SimulationResult::Fail) {
        EXPECT_EQ(DescribeBoard(Board), before) << "after the refused " << input.ToString();
        return log;
    }
    EXPECT_TRUE(log.DebugValidate());
    ExpectAtRest(Board);
    EXPECT_NO_THROW(M3DebugInfoSystem::FindStuckColumns(Board));
    for (const LoggedAction& action : log.GetAllSimulationSteps()) {
        EXPECT_TRUE(ModifyGrid(shown, action, log.DefinedTileKinds)) << action.ToString();
    }
    EXPECT_EQ(DescribeBoard(shown), DescribeBoard(Board)) << "after " << input.ToString();
    return log;
}

PBConfig::AssistConfig EagerAssist(bool newAssist) {
    const OrderedMap<std::string, float> counts = {{"0", 1}, {"1", 2}, {"2", 2}};
    PBConfig::AssistConfig config;
    // These values go by position, so they must follow the order in which the struct declares its
    // fields.
    config.InternalAssistContants = {counts, counts, counts, 0.5f, 0, 3, 3, 3, 1, 20};
    config.AssistControlConstants = {.BaseStopAssistThreshold = 0.8f,
                                     .TactialAssistEnabled = true,
                                     .HardModeWLDelta = 0.3f,
                                     .FinalLuckyThreshold = 0.2f,
                                     .ResistWinLossThreshold = 0.1f,
                                     .AssistWinLossThreshold = -0.1f};
    config.GlobalAssistConstants = {.HelpAmountModifier = 1,
                                    .GlobalAssistEnabled = true,
                                    .ExtraHelpRate = 0.25f,
                                    .StartHelpingOnMoveNormalized = 0.4f,
                                    .ExtraHelpCap = 0.4f};
    config.FinalLuckySettings = {{{0, 0.8f, 2}}};
    // The help thresholds fall in steps, 0.1, -0.2, -0.4 and -0.6, which leaves a range of values
    // for each degree of help.
    config.NewAssistConstants = {.Enabled = newAssist,
                                 .WinLossModifierOnWin = 1,
                                 .WinLossModifierOnLose = 2,
                                 .GridHelpCoolDown = 1,
                                 .AutoMatchHelpCoolDown = 1,
                                 .SkipGridHelpCoolDownThreshold = -0.9f,
                                 .NoHelpThreshold = 0.1f,
                                 .MediumHelpThreshold = -0.2f,
                                 .HighHelpThreshold = -0.4f,
                                 .BestHelpThreshold = -0.6f,
                                 .AutoMatchesHelpThreshold = -0.2f,
                                 .MaxAutoMatches = 3,
                                 .UsefulMovesOnlyThreshold = 0.5f,
                                 .TasLoseRateModifier = 1.5f,
                                 .AutoMatchesHelpThresholdOnLose = -0.3f};
    return config;
}

// Whatever should survive a move and be compared by PlayChecked has to be written here.
std::string DescribeBoard(const Grid& board) {
    std::string text;
    for (const Cell& cell : board.Cells()) {
        // Wall counts are joined without a separator: 1, 0 and 2 would read 102.
        text += fmt::format("{} {:x} layers {} {} {} {} walls {}", cell.Coords.ToString(), int(cell.State),
                            cell.BackgroundCount, cell.IvyCount, cell.TntCount, cell.ShelfMugCount,
                            fmt::join(cell.DestructibleWalls.Counts, ""));
        if (const auto& tile = cell.Tile) {
            text += fmt::format(" tile {} {} {} {:x} hp {}", tile->Id, tile->Asset, tile->Kind,
                                ToUnderlying(tile->State), tile->Hp);
            for (const auto& [param, value] : tile->Params()) text += fmt::format(" {}={}", param, value);
        }
        text += '\n';
    }
    return text;
}

}  // namespace QFN::Match3
