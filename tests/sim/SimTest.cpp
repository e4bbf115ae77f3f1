/*
 * Tests the match-3 simulator at four scales: whole games that a bot plays, one input on a board,
 * the cells that loaded levels contain, and a digest over several games. The tests draw on one set
 * of compiled levels, held by the fixture, and hand its tuning to the simulator's calls. Boards
 * and results travel as Data, so a test can feed an answer's board back in as the next request's
 * board, or compare two result sets whole.
 */
#include <algorithm>
#include <functional>

#include "log/BDebug.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/LevelDto.h"
#include "match3/model/SpawnerSettings.h"
#include "sim/Commands.h"
#include "sim/CompiledLevels.h"

namespace QFN::Sim {
namespace {

using namespace Match3;

class SimTest : public testing::Test {
protected:
    SimTest() { BDebug::SetupLogMask(LogCat{}); }

    // The input is pasted into the request as JSON text, so it has to be a complete JSON value;
    // the doubled braces are fmt's escape for single ones. The board is already Data and is set
    // afterwards. Red's goal of 99 is far beyond one step, while Blue's goal of 1 is met by a
    // single piece.
    Data StepOn(const Data& board, std::string_view input) const {
        Data request = *Data::FromJson(fmt::format(
            R"({{"UsedKindsTypes": 15, "goals": {{"Red": 99, "Blue": 1}}, "moves": 10, "seed": 1, "input": {}}})",
            input));
        request.Set("GridDto", board);
        return Step(request, levels.tuning);
    }

    // The content folder is found from the executable's place, so the tests run from any working
    // directory. As a member it is built before the constructor's body sets the log mask.
    CompiledLevels levels{std::filesystem::canonical("/proc/self/exe").parent_path() / "../content"};
};

TEST_F(SimTest, TheBotWinsTheFirstLevelAlikeOnAnyNumberOfThreads) {
    LevelStage stage = levels.Load("paris1", Stage::Good);
    // The results are compared whole, so neither the number of threads nor the order in which
    // games finish may show in them.
    const Data results = Play({&stage, 1}, levels.tuning, {.runs = 12, .threads = 1});
    EXPECT_EQ(results, Play({&stage, 1}, levels.tuning, {.runs = 12, .threads = 8}));
    EXPECT_GE(results.AsList()[0]["wins"].AsInt(), 10);

    // Play reads this same stage through the pointer, so the limit of one turn holds for the next
    // call without loading the level again.
    stage.TurnsLimit = 1;
    EXPECT_EQ(Play({&stage, 1}, levels.tuning, {.runs = 3}).AsList()[0]["wins"].AsInt(), 0);
    EXPECT_THROW((void)levels.Find("atlantis"), std::invalid_argument);
    EXPECT_THROW((void)levels.Load("paris0", Stage::Good), std::invalid_argument);
}

TEST_F(SimTest, AStepPlaysOneInputOnASnapshotOrASparseBoard) {
    constexpr std::string_view swap = R"({"inputType": 1, "x0": 2, "x1": 3})";
    // The swap exchanges x 2 and x 3: R R B R becomes R R R B. The three reds clear, which takes
    // the goal from 99 to 96, and the blue piece stays at x 3.
    const Data snapshot = GridDto::ToDto(ParseBoardPicture("R R B R # * G"));
    const Data answer = StepOn(snapshot, swap);
    EXPECT_EQ(answer["result"].AsString(), "Success");
    // This compares text, so the order of the goals counts as well as their numbers: Red comes
    // before Blue, as in the request.
    EXPECT_EQ(answer["goals"].ToJson(), R"({"Red":96,"Blue":1})");
    EXPECT_EQ(DrawBoardPicture(GridDto::FromDto(answer["GridDto"])), ". . . B # * G");
    // The answer's board has to be accepted as a request's board, and the same swap, now between
    // an empty cell and the blue piece, has to leave it unchanged.
    EXPECT_EQ(StepOn(answer["GridDto"], swap)["GridDto"], answer["GridDto"]);

    const Data sparse =
        *Data::FromJson(R"({"CellDtos": [{"TileDto": {"Asset": 5}}, {"X": 1, "TileDto": {"Asset": 1, "Kind": 3}}]})");
    EXPECT_EQ(StepOn(sparse, R"({"inputType": 4})")["goals"]["Blue"].AsInt(), 0);
    // The swap names x 2 and x 3, which the sparse board doesn't list. Such a move is answered
    // with Fail, while an unknown item or an empty board throws.
    EXPECT_EQ(StepOn(sparse, swap)["result"].AsString(), "Fail");
    EXPECT_THROW(StepOn(sparse, R"({"inputType": 2, "itemType": "spoon"})"), std::invalid_argument);
    EXPECT_THROW(StepOn({}, swap), std::invalid_argument);
}

/// What a level writes into its cells beyond the pieces, each in a level that a month of play reaches, at every stage.
TEST_F(SimTest, AMonthOfPlayMeetsTheCellMechanicsThatOnlyLevelsWrite) {
    // Makes a predicate for the table below. The asset is captured by value because the predicate
    // outlives this call.
    const auto spawns = [this](TileAsset asset) {
        return [this, asset](const LevelStage&, const Cell& cell) {
            const SpawnerSettings* spawner =
                SpawnerSettings::FindSpawnerByUid(*levels.tuning.Spawners, cell.SpawnerUid);
            // The lookup runs for each cell, with or without a spawner, so its result is tested
            // for null before its tiles are read.
            return cell.Is(CellState::Spawner) && spawner &&
                   std::ranges::any_of(spawner->TilesSettings, [&](const TileSpawnSettings& tile) {
                       return tile.Asset == asset && tile.SpawnUntilGoalReached;
                   });
        };
    };
    const struct {
        std::string_view level;
        std::string_view what;
        std::function<bool(const LevelStage&, const Cell&)> holds;
    } mechanics[] = {
        {"newyork29", "a TNT of another colour than blue",
         [](const LevelStage&, const Cell& cell) {
             return cell.Is(CellState::Tnt) && cell.TntTarget == TntTargetType::Simple &&
                    cell.TntKind != TileKinds::Blue;
         }},
        {"newyork29", "a TNT that counts pieces",
         [](const LevelStage&, const Cell& cell) {
             return cell.Is(CellState::Tnt) && cell.TntTarget == TntTargetType::ColorCrate;
         }},
        {"paris96", "soda bottles of several of its colours",
         [](const LevelStage& level, const Cell& cell) {
             // This test comes before the tile is dereferenced below.
             if (!cell.HasSpeciality(TileSpeciality::Soda)) return false;
             const std::vector<TileKinds> bottles =
                 SodaSlots.ExtractTileKindsFromInt(cell.Tile->GetParam(TileParamEnum::SodaColors), 4);
             // Each bottle's colour must be listed exactly once among the level's kinds, and the
             // four may not all be alike: three of the first colour pass, four fail.
             return std::ranges::all_of(
                        bottles, [&](TileKinds kind) { return std::ranges::count(level.UsedKinds, kind) == 1; }) &&
                    std::ranges::count(bottles, bottles.front()) < 4;
         }},
        {"paris92", "petals",
         [](const LevelStage&, const Cell& cell) { return cell.IsPetal() && cell.BackgroundCount == 1; }},
        {"newyork26", "a propeller",
         [](const LevelStage&, const Cell& cell) { return cell.HasSpeciality(TileSpeciality::Propeller); }},
        {"newyork26", "a colour bomb",
         [](const LevelStage&, const Cell& cell) { return cell.HasSpeciality(TileSpeciality::ColorBomb); }},
        {"paris91", "a spawner of drop items", spawns(TileAsset::DropItem)},
        {"newyork16", "a spawner of litter", spawns(TileAsset::Litter)},
    };
    std::vector<std::string> month = levels.Find("paris");
    std::ranges::copy(levels.Find("newyork1-newyork30"), std::back_inserter(month));
    for (const auto& [uid, what, holds] : mechanics) {
        // Exactly one match shows that the level lies within the month and that the two lists
        // don't overlap on it.
        EXPECT_EQ(std::ranges::count(month, uid), 1) << uid;
        for (const Stage stage : {Stage::Good, Stage::Better, Stage::Best}) {
            const LevelStage level = levels.Load(std::string(uid), stage);
            EXPECT_TRUE(std::ranges::any_of(level.Grid->Cells(), [&](const Cell& cell) { return holds(level, cell); }))
                << level.Label() << " has no " << what;
        }
    }
}

/// Every move of some of the bench's games, pinned: a change that is meant to leave the rules alone keeps it. A change
/// of rule moves it on purpose; `tamsprig-sim bench --digest 200 20` then tells whether many more games moved.
TEST_F(SimTest, TheBenchGamesPlayAsTheyAlwaysHave) {
    // Padding to 16 digits keeps a digest with leading zeros the same length as the pinned text.
    EXPECT_EQ(fmt::format("{:016x}", DigestGames(levels.tuning, 2, 1)), "c9aeffce301ab69f");
}

}  // namespace
}  // namespace QFN::Sim
