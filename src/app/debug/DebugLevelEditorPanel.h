#pragma once

#include <optional>
#include <string>
#include <vector>

#include "account/level/M3SaveLoadUtility.h"
#include "app/debug/DebugPanelController.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Template.h"
#include "level_tools/LevelStage.h"
#include "level_tools/Match3Statistics.h"

namespace QFN {

class Button;
class Image;
class Text;

namespace M3Editor {
class M3EditorExceptionPopup;
class M3EditorHistogramPopup;
class M3EditorLevelSelectionPopup;
class M3EditorProgressPopup;
class M3EditorTestLevelsLimitPanel;
class M3EditorUIActionButton;
}  // namespace M3Editor

/// One cell of the editor's board: a button, the tile's picture and the overlays of walls and spawners.
class LevelEditorCellView : public Component {
public:
    static void Describe(TypeBuilder<LevelEditorCellView>& type);

    /// Null for a position that has no cell.
    void Show(const Match3::Cell* cell);

    Ref<Button> button;

private:
    Ref<Image> _floor, _tile;
    Ref<Text> _label;
    Ref<Node> _walls, _spawner;
};

/// The level editor: a stage of a level on a board of cells, a palette of tools that change one cell at a time, the
/// editor's files of the level (saved, loaded again, and stepped through to the same stage of the neighbouring
/// levels), the check of the level's issues and a test by bots, whose figures its pop-up shows.
class DebugLevelEditorPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugLevelEditorPanelController>& type);

    /// The tools of the palette, as the buttons name them.
    static constexpr std::string_view TileTool = "Tile", RandomTool = "Random", EraseTool = "Erase", CellTool = "Cell",
                                      SpawnerTool = "Spawner", WallTool = "Wall", BombTool = "Bomb",
                                      ColorBombTool = "ColorBomb", PropellerTool = "Propeller", SquidTool = "Squid";

    void OnInit() override;
    void OnClose() override;

    /// The city's levels in a pop-up; the one picked opens at its first stage.
    void OnOpen();
    /// A stage of a level of the content. False, with an error line, for one that it cannot read.
    bool OpenLevel(const std::string& levelUid, Stage stage);
    /// An editor's file; the path is remembered. False, with an error line, for one that cannot be read.
    bool OpenFile(const std::string& path);
    /// Into the file that the stage was opened from, or else the editor's file for it; the path is remembered.
    void OnSave();
    /// The file edited last, as it was saved.
    void OnReload();
    void OnPrevious();
    void OnNext();
    /// What the doctor finds, in the error pop-up; "No issues" when it finds nothing.
    void OnCheck();
    /// Shows the settings of a test by bots, or hides them.
    void OnTestSettings();
    /// Plays the stage with bots as often as the test's settings say, then shows their figures.
    void OnTest();

    /// What a tap on the cell does with the tool picked last, at the level's coordinates. False, with the error pop-up,
    /// for a change that the board cannot hold; the board is then as it was.
    bool ApplyTool(Match3::Coords coords);
    void SelectTool(const M3Editor::M3EditorUIActionButton& tool);

    [[nodiscard]] const std::optional<Match3::LevelStage>& Level() const { return _level; }
    [[nodiscard]] const std::string& FilePath() const { return _filePath; }
    [[nodiscard]] const std::string& Tool() const { return _tool; }
    /// Where a stage's editor file lies: the data folder, "Assets/Levels/", the city and the stage's file name.
    [[nodiscard]] static std::string EditorFileOf(const std::string& city, const std::string& fileName);
    /// Each of its runs finished a bot's game; null until a test ends.
    [[nodiscard]] const Match3::Match3Statistics* LastTest() const { return _lastTest ? &*_lastTest : nullptr; }

private:
    void Redraw();
    void ShowError(const std::string& text);
    void Opened(Match3::LevelStage level, std::string path);
    Routine RunTest(int runs, Match3::PickLogic logic);

    Ref<Button> _openButton, _saveButton, _reloadButton, _previousButton, _nextButton, _checkButton, _testButton,
        _runTestButton;
    Ref<Text> _titleText, _toolText;
    Ref<Node> _board, _palette;
    Asset<Template> _cellTemplate, _coordTemplate;
    Ref<M3Editor::M3EditorExceptionPopup> _exceptionPopup;
    Ref<M3Editor::M3EditorLevelSelectionPopup> _levelSelectionPopup;
    Ref<M3Editor::M3EditorProgressPopup> _progressPopup;
    Ref<M3Editor::M3EditorHistogramPopup> _histogramPopup;
    Ref<M3Editor::M3EditorTestLevelsLimitPanel> _testSettings;

    std::optional<Match3::LevelStage> _level;
    std::string _filePath;
    M3Editor::FileTracker _files;
    std::string _tool = std::string(TileTool);
    int _parameter = static_cast<int>(Match3::TileKinds::Red);
    std::vector<Ref<LevelEditorCellView>> _cells;
    std::vector<Ref<Node>> _columnLabels, _rowLabels;
    /// Where the level's cell (0, 0) lies on the board of views.
    Match3::Coords _offset;
    std::optional<Match3::Match3Statistics> _lastTest;
    bool _testCancelled = false;
};

}  // namespace QFN
