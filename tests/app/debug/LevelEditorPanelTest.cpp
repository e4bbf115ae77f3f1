/*
 * Works the level editor by tapping tool buttons and board cells, then reads the level's grid, the
 * saved file and the popups to see what came of it. The fixture opens the same stage for each
 * test. A tapped tool stays chosen, and the cells tapped afterwards receive it; tools with a
 * setting read it from an input field filled in first. Edits live in memory until they are saved,
 * so reloading or reopening drops them.
 */
#include <gmock/gmock.h>

#include "account/level/M3SaveLoadUtility.h"
#include "app/debug/DebugBuildFixture.h"
#include "app/debug/DebugLevelEditorPanel.h"
#include "engine/system/FileSystem.h"
#include "engine/ui/InputField.h"
#include "match3/model/LevelBinarySerializer.h"

namespace QFN {
namespace {

using namespace Match3;
using testing::HasSubstr;

/// The level editor of the debug screen, on the first stage of paris4.
class LevelEditorPanel : public DebugBuildFixture {
protected:
    void SetUp() override {
        DebugBuildFixture::SetUp();
        ShowDebugScreen();
        editor = &Open<DebugLevelEditorPanelController>("editor");
        ASSERT_TRUE(editor->OpenLevel("paris4", Stage::Good));
    }

    // The cell must exist. A cell that was turned off is null in the grid, so tests for that ask
    // GetCell directly.
    [[nodiscard]] const Cell& CellAt(Coords coords) const { return *editor->Level()->Grid->GetCell(coords); }
    /// The board of views puts the level's cell (0, 0) where the level's size says.
    void TapCell(Coords coords) {
        const Grid& grid = *editor->Level()->Grid;
        // The board of views is 11 by 11 and the level is centred in it. For a level 9 cells wide
        // and high the shift is (11 - 9) / 2 = 1, so cell (3, 3) is tapped as cell_4_4. With 8
        // cells, integer division also gives 1.
        const Coords place = coords + Coords{(11 - grid.Width) / 2, (11 - grid.Height) / 2};
        Tap(fmt::format("cell_{}_{}", place.X, place.Y));
    }

    // Set in SetUp and not owned here.
    DebugLevelEditorPanelController* editor = nullptr;
};

TEST_F(LevelEditorPanel, PaintsWithTheLevelsColoursOnlyAndSavesTheStageIntoItsEditorFile) {
    EXPECT_EQ(editor->Level()->Label(), "paris4.1");
    EXPECT_EQ(editor->FilePath(), DebugLevelEditorPanelController::EditorFileOf("paris", "level_04_01.M3L"));
    EXPECT_THAT(editor->FilePath(), testing::EndsWith("Assets/Levels/paris/level_04_01.M3L.bytes"));

    // Purple is none of this level's colours, so its button does not take; red does.
    Tap("purple");
    // The refused colour changes nothing: the tile tool stays chosen, and the next cell comes out
    // red.
    EXPECT_EQ(editor->Tool(), "Tile");
    TapCell({3, 3});
    EXPECT_TRUE(CellAt({3, 3}).IsTileKind(TileKinds::Red));
    Tap("bomb");
    TapCell({1, 1});
    EXPECT_TRUE(CellAt({1, 1}).HasSpeciality(TileSpeciality::Bomb));
    Tap("erase");
    TapCell({2, 2});
    EXPECT_FALSE(CellAt({2, 2}).HasTile());

    Tap("save");
    EXPECT_EQ(M3Editor::M3SaveLoadUtility::LastEditedLevelPath(), editor->FilePath());
    // The file is read and decoded apart from the editor, so these checks cover what was written
    // and not what the panel still holds in memory.
    const auto bytes = System<FileSystem>().TryRead(editor->FilePath());
    ASSERT_TRUE(bytes);
    const LevelData saved = LevelBinarySerializer::Deserialize(*bytes);
    EXPECT_TRUE(saved.Grid->GetCell({3, 3})->IsTileKind(TileKinds::Red));
    EXPECT_TRUE(saved.Grid->GetCell({1, 1})->HasSpeciality(TileSpeciality::Bomb));
    EXPECT_FALSE(saved.Grid->GetCell({2, 2})->HasTile());

    // The content's stage opens as it was saved, from then on; reload brings back what was saved.
    Tap("random");
    // This tile is painted after the save, so reload must take it away again.
    TapCell({2, 2});
    EXPECT_TRUE(CellAt({2, 2}).HasTile());
    Tap("reload");
    EXPECT_FALSE(CellAt({2, 2}).HasTile());
    ASSERT_TRUE(editor->OpenLevel("paris4", Stage::Good));
    EXPECT_TRUE(CellAt({3, 3}).IsTileKind(TileKinds::Red));
    EXPECT_GT(editor->Level()->TurnsLimit, 0) << "the stage keeps what its config asks";
}

TEST_F(LevelEditorPanel, TurnsCellsOnAndOffAndMarksSpawnersAndWalls) {
    const int cells = static_cast<int>(editor->Level()->Grid->Cells().size());
    Tap("cell");
    TapCell({3, 3});
    EXPECT_EQ(editor->Level()->Grid->GetCell({3, 3}), nullptr);
    // A second tap on the same place brings the cell back, and the count returns to what it was.
    TapCell({3, 3});
    EXPECT_EQ(static_cast<int>(editor->Level()->Grid->Cells().size()), cells);

    // The uid is typed before the cell is tapped, as the tool stamps the field's value onto the
    // cell.
    driver->FindVisible("spawnerUid").at(0)->Require<InputField>().SetText("3");
    Tap("spawner");
    TapCell({1, 1});
    EXPECT_TRUE(CellAt({1, 1}).Is(CellState::Spawner));
    EXPECT_EQ(CellAt({1, 1}).SpawnerUid, 3);

    driver->FindVisible("wallSide").at(0)->Require<InputField>().SetText("4");
    Tap("wall");
    TapCell({2, 1});
    EXPECT_EQ(CellAt({2, 1}).InvisibleWalls, CardinalDirections::E);
    // Tapping again with the same side takes the wall off: side 4 gave E above, and now the cell's
    // wall flag is gone.
    TapCell({2, 1});
    EXPECT_FALSE(CellAt({2, 1}).Is(CellState::InvisibleWall));
}

TEST_F(LevelEditorPanel, SaysWhatTheBoardCannotHoldAndKeepsItAsItWas) {
    // A printed copy of the whole grid, so that even a partly placed squid would show up as a
    // difference.
    const std::string before = editor->Level()->Grid->ToString();
    // A squid as wide as the whole board does not fit at its east side.
    driver->FindVisible("squidSize/sizeX").at(0)->Require<InputField>().SetText("11");
    Tap("squid");
    const Grid& grid = *editor->Level()->Grid;
    // Called directly for its result. In the last column only one of the squid's 11 columns would
    // lie on the board.
    EXPECT_FALSE(editor->ApplyTool({grid.Width - 1, 1}));
    EXPECT_TRUE(Sees("M3EditorExceptionPopup"));
    EXPECT_EQ(editor->Level()->Grid->ToString(), before);
    (void)TakeErrors();
}

TEST_F(LevelEditorPanel, ChecksTheLevelAndPlaysItWithBots) {
    Tap("check");
    EXPECT_TRUE(Sees("M3EditorExceptionPopup"));
    EXPECT_EQ(TextOf("M3EditorExceptionPopup/message"), "No issues");
    Tap("M3EditorExceptionPopup/close");

    // A board of one cell has none of the backgrounds that the goals ask for.
    Tap("cell");
    // The coordinates are copied out first, because applying the tool removes cells from the very
    // grid being walked.
    std::vector<Coords> cells;
    for (const Cell& cell : editor->Level()->Grid->Cells()) cells.push_back(cell.Coords);
    // subspan(1) spares the first cell, which is the one left standing.
    for (const Coords cell : std::span(cells).subspan(1)) editor->ApplyTool(cell);
    ASSERT_EQ(editor->Level()->Grid->Cells().size(), 1u);
    Tap("check");
    EXPECT_THAT(TextOf("M3EditorExceptionPopup/message"), HasSubstr("'Backgrounds' goals is not equal"));
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    Tap("M3EditorExceptionPopup/close");
    // The stripped board was never saved, so opening the stage again gives the bots the full
    // level.
    ASSERT_TRUE(editor->OpenLevel("paris4", Stage::Good));

    Tap("test");
    driver->FindVisible("testSettings/runs").at(0)->Require<InputField>().SetText("5");
    Tap("testSettings/run");
    EXPECT_FALSE(Sees("testSettings"));
    // LastTest() is null until the bots have finished.
    Await("the bots", [this] { return editor->LastTest() != nullptr; }, 600);
    const Match3Statistics& runs = *editor->LastTest();
    // Count("IsWin") matches the five runs asked for; the wins among them come from
    // GetWinsCount().
    EXPECT_EQ(runs.Count("IsWin"), 5);
    // A won run reached every goal's count.
    ASSERT_GT(runs.GetWinsCount(), 0);
    // At least, not equal: a lost run may still have reached a single goal. With 3 wins, each goal
    // must have been reached 3 times or more.
    EXPECT_GE(runs.CountAllEqualOrGreaterThenCeiling(), runs.GetWinsCount());
    for (const std::string& goal : runs.GoalResultTypes())
        EXPECT_GE(runs.CountEqualOrGreaterThenCeiling(goal), runs.GetWinsCount()) << goal;
    Frames(2);
    EXPECT_TRUE(Sees("M3EditorHistogramPopup"));
    EXPECT_FALSE(Sees("M3EditorProgressPopup"));
}

}  // namespace
}  // namespace QFN
