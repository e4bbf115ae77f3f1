/*
 * Edits a level's board on the device, saves it and plays it with bots. A level comes in through
 * OpenLevel or OpenFile, which both end in Opened, where _level and _filePath are replaced
 * together. SelectTool stores a tool and its parameter, and a tap on a position runs ApplyTool,
 * which rebuilds the grid from a changed list of cells. Saving, checking and testing all start
 * from the same _level. Redraw brings the cells, labels and buttons in line with the state, so it
 * must follow every change to the level, the tool or the file list.
 */
#include "app/debug/DebugLevelEditorPanel.h"

#include <algorithm>

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "app/debug/DebugScreenController.h"
#include "base/Log.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "config_records/AssistRecords.h"
#include "config_records/ScoreRecords.h"
#include "config_tables/LevelTables.h"
#include "core/context/IContext.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level_tools/BotGame.h"
#include "level_tools/LevelIssuesDoctor.h"
#include "match3/model/LevelBinarySerializer.h"
#include "match3/model/SpawnerSettings.h"
#include "match3/model/TileFactory.h"
#include "tools/editor/EditorControls.h"
#include "tools/editor/EditorPopups.h"

namespace QFN {
namespace {

using namespace Match3;

// Positions on each side of the editing board, whatever the size of the level. ApplyTool also uses
// it as the limit for level coordinates, which run from 0 to 10.
constexpr int BoardSide = 11;
constexpr float CellSide = 66;
constexpr int DefaultTestRuns = 20;

/// What the doctor and the bots need of a stage: its board and what its config asks.
Match3::LevelStage StageOf(LevelData file, const FBConfig::LevelConfig& config, Stage stage,
                           const std::vector<SpawnerSettings>* spawners) {
    // Chooses among the config's three sets of values; a stage other than Good or Better takes the
    // last set.
    const auto pick = [stage](auto good, auto better, auto best) {
        return stage == Stage::Good ? good : stage == Stage::Better ? better : best;
    };
    Match3::LevelStage level{std::move(file), std::string(config.Uid()), stage,
                             pick(config.GoodTurns(), config.BetterTurns(), config.BestTurns()),
                             pick(config.TargetWinRate(), config.TargetWinRateT2(), config.TargetWinRateT3())};
    for (const auto& goal :
         pick(config.GoodTileKindGoalsFb(), config.BetterTileKindGoalsFb(), config.BestTileKindGoalsFb())) {
        // A key that names no GoalType is skipped, and a repeated key keeps its last value.
        if (const auto type = ParseEnum<GoalType>(goal.Key())) level.TileKindGoals[*type] = goal.Value();
    }
    for (const auto& goal : pick(config.GoodExtraGoals(), config.BetterExtraGoals(), config.BestExtraGoals())) {
        // Extra goals carry no amounts and are gathered as flags in one value.
        if (const auto type = ParseEnum<GoalType>(goal)) level.OptionalGoals |= *type;
    }
    // Called once the goals above are filled in, so that the setup works from the complete set.
    level.SetupGoals(spawners);
    return level;
}

std::string SpriteOf(TileKinds kind) { return fmt::format("gem_{}", kind); }

}  // namespace

void LevelEditorCellView::Describe(TypeBuilder<LevelEditorCellView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(button, _floor, _tile, _label, _walls, _spawner);
}

// A null cell stands for a position without a cell and hides every part. Each part is set on every
// call, because the same view shows different cells as levels are opened and edited.
void LevelEditorCellView::Show(const Cell* cell) {
    _floor->GetNode().SetActive(cell != nullptr);
    const Tile* tile = cell && cell->Tile ? &*cell->Tile : nullptr;
    // A tile without a speciality shows its sprite for any kind but None, while a special one does
    // so only for kinds above None. That is why the activation below has two conditions.
    const bool plain = tile && tile->Speciality == TileSpeciality::None && tile->Kind != TileKinds::None;
    _tile->GetNode().SetActive(plain || (tile && tile->Kind > TileKinds::None));
    if (tile && tile->Kind != TileKinds::None) _tile->sprite = Asset<Sprite>(SpriteOf(tile->Kind));
    // A piece other than a plain colour shows its kind's first letters over the colour, if it has one.
    const std::string name = tile && !plain ? fmt::format("{}", tile->Speciality) : "";
    _label->SetText(name.substr(0, std::min<size_t>(name.size(), 4)));
    _label->GetNode().SetActive(!name.empty());
    // Both the node and its renderer may be missing. The stored directions count only while the
    // InvisibleWall state is set; otherwise None clears what an earlier cell has drawn.
    if (auto* walls = _walls ? _walls->Get<M3Editor::DebugInvisibleWallRenderer>() : nullptr)
        walls->UpdateWalls(cell && cell->Is(CellState::InvisibleWall) ? cell->InvisibleWalls
                                                                      : CardinalDirections::None);
    const bool spawner = cell && cell->Is(CellState::Spawner);
    _spawner->SetActive(spawner);
    if (spawner) _spawner->Require<M3Editor::DebugSpawnerRenderer>().SetSpawnerView(cell->SpawnerUid);
}

void DebugLevelEditorPanelController::Describe(TypeBuilder<DebugLevelEditorPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_openButton, _saveButton, _reloadButton, _previousButton, _nextButton, _checkButton, _testButton,
                _runTestButton, _titleText, _toolText, _board, _palette, _cellTemplate, _coordTemplate, _exceptionPopup,
                _levelSelectionPopup, _progressPopup, _histogramPopup, _testSettings);
}

void DebugLevelEditorPanelController::OnInit() {
    ReplaceOnClick(_openButton, this, &DebugLevelEditorPanelController::OnOpen);
    ReplaceOnClick(_saveButton, this, &DebugLevelEditorPanelController::OnSave);
    ReplaceOnClick(_reloadButton, this, &DebugLevelEditorPanelController::OnReload);
    ReplaceOnClick(_previousButton, this, &DebugLevelEditorPanelController::OnPrevious);
    ReplaceOnClick(_nextButton, this, &DebugLevelEditorPanelController::OnNext);
    ReplaceOnClick(_checkButton, this, &DebugLevelEditorPanelController::OnCheck);
    ReplaceOnClick(_testButton, this, &DebugLevelEditorPanelController::OnTestSettings);
    ReplaceOnClick(_runTestButton, this, &DebugLevelEditorPanelController::OnTest);

    IContext& context = Screen().Context();
    for (IContextInitializable* popup : std::initializer_list<IContextInitializable*>{
             _exceptionPopup.Get(), _levelSelectionPopup.Get(), _progressPopup.Get(), _histogramPopup.Get()}) {
        if (popup) popup->InitializeByContext(context);
    }
    // The same popups once more, now as components to reach their nodes. They are hidden only
    // after all of them have been initialised.
    for (Component* popup : std::initializer_list<Component*>{_exceptionPopup.Get(), _levelSelectionPopup.Get(),
                                                              _progressPopup.Get(), _histogramPopup.Get()}) {
        if (popup) popup->GetNode().SetActive(false);
    }
    // The callbacks only raise a flag, which RunTest reads between games, so a game is never
    // broken off halfway. Skip and cancel have the same effect.
    _progressPopup->SetCancelCallback([this] { _testCancelled = true; });
    _progressPopup->SetSkipCallback([this] { _testCancelled = true; });

    for (M3Editor::M3EditorUIActionButton* tool : _palette->GetAllInChildren<M3Editor::M3EditorUIActionButton>(true)) {
        if (auto* button = tool->GetNode().Get<Button>())
            ReplaceOnClick(button, this, [this, tool = Ref(tool)] {
                // The tool is held by a Ref and tested at the tap, not when the handler is
                // attached.
                if (tool) SelectTool(*tool);
            });
    }

    // The board: a button a position, and the coordinates along two of its sides.
    for (int y = BoardSide - 1; y >= 0; --y) {
        // Rows are made from the top down and each from left to right, so x 2, y 9 gets index (10
        // - 9) * 11 + 2 = 13. Redraw computes positions back from the index and depends on this
        // order.
        for (int x = 0; x < BoardSide; ++x) {
            Node& node = _cellTemplate->Instantiate(&*_board);
            node.name = fmt::format("cell_{}_{}", x, y);
            // Centres the board on its node: column 5 lies at 0, column 0 at -330 and column 10 at
            // 330.
            node.SetPosition({(x - (BoardSide - 1) / 2.f) * CellSide, (y - (BoardSide - 1) / 2.f) * CellSide});
            auto& view = node.Require<LevelEditorCellView>();
            // The position is fixed for each button, but _offset is read at the tap, so the result
            // fits the level that was drawn last.
            ReplaceOnClick(view.button.Get(), this, [this, place = Coords{x, y}] { ApplyTool(place - _offset); });
            _cells.emplace_back(&view);
        }
    }
    for (int i = 0; i < BoardSide; ++i) {
        // Half the board is 5.5 * 66 = 363, so the column labels stand at -377 and the row labels,
        // 10 further out, at -387.
        const float offset = (i - (BoardSide - 1) / 2.f) * CellSide, edge = BoardSide / 2.f * CellSide + 14;
        Node& column = _coordTemplate->Instantiate(&*_board);
        column.SetPosition({offset, -edge});
        _columnLabels.emplace_back(&column);
        Node& row = _coordTemplate->Instantiate(&*_board);
        row.SetPosition({-edge - 10, offset});
        _rowLabels.emplace_back(&row);
    }

    const std::string last = M3Editor::M3SaveLoadUtility::LastEditedLevelPath();
    // A successful OpenFile has already redrawn the panel, so Redraw is needed here only when
    // nothing was opened.
    if (last.empty() || !System<FileSystem>().Exists(last) || !OpenFile(last)) Redraw();
}

void DebugLevelEditorPanelController::OnClose() {
    // A test waiting for its next frame works with this panel and its popups, so it has to end
    // here. RunTest lowers the flag again when it starts.
    StopRoutines();
    _testCancelled = true;
}

std::string DebugLevelEditorPanelController::EditorFileOf(const std::string& city, const std::string& fileName) {
    const Path folder = System<FileSystem>().PersistentFolder() / M3Editor::M3SaveLoadUtility::LevelsFolder / city;
    // The content names a stage's file with the editor's ".M3L" already.
    const std::string_view suffix = M3Editor::M3SaveLoadUtility::FileSuffix;
    // The marker is the suffix up to ".bytes". With a suffix of ".M3L.bytes", both "a1" and
    // "a1.M3L" become "a1.M3L.bytes", so the marker is not doubled.
    const std::string_view marker = suffix.substr(0, suffix.find(".bytes"));
    const std::string name = fileName.ends_with(marker) ? fileName + std::string(suffix.substr(marker.size()))
                                                        : fileName + std::string(suffix);
    return (folder / name).string();
}

void DebugLevelEditorPanelController::OnOpen() {
    IConfig* config = Screen().config;
    if (!config) return;
    std::string city = Screen().playerManager ? Screen().playerManager->CurrentLocationUid() : "";
    std::vector<std::pair<float, std::string>> levels;
    for (const auto& [uid, level] : config->Get<FBConfig::LevelConfig>()) {
        // Levels without files are left out, as there would be nothing to open. Without a known
        // city the levels of all cities are listed.
        if (level.FileNames().empty() || (!city.empty() && level.LocationUid() != city)) continue;
        levels.emplace_back(level.SortOrder(), std::string(uid));
    }
    // Only the sort order is compared, and levels with equal orders keep the sequence in which the
    // config gave them.
    std::ranges::stable_sort(levels, {}, &std::pair<float, std::string>::first);
    std::vector<std::string> uids;
    for (auto& [order, uid] : levels) uids.push_back(std::move(uid));
    _levelSelectionPopup->ShowLevelSelection(uids, [this](const std::string& uid) { OpenLevel(uid, Stage::Good); });
}

// Returns false after showing a message when the level or its content cannot be had; the level
// that was open before then stays as it is.
bool DebugLevelEditorPanelController::OpenLevel(const std::string& levelUid, Stage stage) {
    IConfig* config = Screen().config;
    const auto levelConfig = config ? config->Get<FBConfig::LevelConfig>().Find(levelUid) : FBConfig::LevelConfig{};
    if (!levelConfig || levelConfig.FileNames().empty()) {
        ShowError(fmt::format("There is no level {}", levelUid));
        return false;
    }
    const auto files = levelConfig.FileNames();
    // The stage serves as an index and is held to the last file: with two files, index 2 opens
    // files[1]. The list is known not to be empty here, so size() - 1 cannot wrap around.
    const std::string fileName(files[std::min<size_t>(static_cast<size_t>(stage), files.size() - 1)]);
    const std::string editorFile = EditorFileOf(std::string(levelConfig.LocationUid()), fileName);
    // A stage that has been edited opens as it was saved.
    if (System<FileSystem>().Exists(editorFile)) return OpenFile(editorFile);

    const auto asset = FindAsset<Bytes>(fmt::format("Levels/{}/{}", levelConfig.LocationUid(), fileName));
    if (!asset) {
        ShowError(fmt::format("The level file {} is missing", fileName));
        return false;
    }
    try {
        const auto spawners = Screen().Context().Resolve<SpawnerSettingsManager>().SpawnerSettings;
        // The data comes from the content, but the path is already that of the editor's file. The
        // content stays untouched, and OnSave creates the file.
        Opened(StageOf(LevelBinarySerializer::Deserialize(*asset), levelConfig, stage, spawners.get()), editorFile);
    } catch (const std::exception& error) {
        ShowError(fmt::format("{} cannot be read: {}", fileName, error.what()));
        return false;
    }
    return true;
}

// Returns true only after Opened has taken the level over. A load that returns false, unlike one
// that throws, shows no message from here.
bool DebugLevelEditorPanelController::OpenFile(const std::string& path) {
    std::optional<QFN::Level> file;
    try {
        if (!M3Editor::M3SaveLoadUtility::LoadLevelFromFile(path, file, true) || !file) return false;
    } catch (const std::exception& error) {
        ShowError(fmt::format("{} cannot be read: {}", path, error.what()));
        return false;
    }
    // The stage's file name, not the level's uid, names an editor's file: the config that lists it tells the rest.
    const std::string name = Path(path).stem().string();
    // stem() has dropped the last extension only, so "a1.M3L.bytes" is looked up as "a1.M3L", the
    // form of a content name that carries the editor's marker.
    if (IConfig* config = Screen().config) {
        for (const auto& [uid, level] : config->Get<FBConfig::LevelConfig>()) {
            const auto files = level.FileNames();
            size_t index = 0;
            while (index < files.size() && files[index] != name) ++index;
            // The file does not belong to this level. The search ends at the first level that
            // lists it.
            if (index == files.size()) continue;
            // The place in the list gives the stage, and anything past the third counts as the
            // third: index 3 becomes 2.
            const auto stage = static_cast<Stage>(std::min<size_t>(index, 2));
            const auto spawners = Screen().Context().Resolve<SpawnerSettingsManager>().SpawnerSettings;
            Opened(StageOf(static_cast<LevelData>(*file), level, stage, spawners.get()), path);
            return true;
        }
    }
    // Reached without a config or when no level lists the file. The level then opens with the
    // file's name in place of a uid and without the turns, win rate and goals that StageOf would
    // take from the config.
    Opened(Match3::LevelStage{static_cast<LevelData>(*file), name}, path);
    return true;
}

void DebugLevelEditorPanelController::Opened(Match3::LevelStage level, std::string path) {
    _level = std::move(level);
    _filePath = std::move(path);
    // A level fresh from the content has no editor file yet; for that case OnSave sets up the list
    // once the file is written.
    if (System<FileSystem>().Exists(_filePath)) _files.Setup(_filePath);
    Redraw();
}

void DebugLevelEditorPanelController::OnSave() {
    if (!_level || _filePath.empty()) return ShowError("Open a level first");
    try {
        // The city's folder may not exist before the first save. An existing one is no error, and
        // a failure is reported like a failed write.
        std::filesystem::create_directories(Path(_filePath).parent_path());
        M3Editor::M3SaveLoadUtility::SaveLevelIntoFile(*_level, _filePath, true);
    } catch (const std::exception& error) {
        return ShowError(fmt::format("{} was not saved: {}", _filePath, error.what()));
    }
    Log::Info("Saved {}", M3Editor::M3SaveLoadUtility::GetShortPath(_filePath));
    // Done after the write, so that a newly created file is there to be found, and before Redraw,
    // which asks the list for its neighbours.
    _files.Setup(_filePath);
    Redraw();
}

void DebugLevelEditorPanelController::OnReload() {
    const std::string last = M3Editor::M3SaveLoadUtility::LastEditedLevelPath();
    if (last.empty() || !System<FileSystem>().Exists(last)) return ShowError("No level has been saved yet");
    // Opens the remembered path, which need not be that of the level on screen. Edits not yet
    // saved are lost when the load succeeds.
    OpenFile(last);
}

void DebugLevelEditorPanelController::OnPrevious() {
    if (const auto file = _files.GetPreviousFileName()) OpenFile(*file);
}

void DebugLevelEditorPanelController::OnNext() {
    if (const auto file = _files.GetNextFileName()) OpenFile(*file);
}

void DebugLevelEditorPanelController::OnCheck() {
    if (!_level) return ShowError("Open a level first");
    std::vector<std::string> findings;
    {
        // The findings are collected from the log while the check runs. Info lines and lines from
        // other threads are ignored, so background work does not show up as an issue of the level.
        // The block ends the listener before the findings are read.
        const Log::Listener listener([&, thread = std::this_thread::get_id()](Log::Level severity, auto line) {
            if (severity != Log::Level::Info && std::this_thread::get_id() == thread) findings.emplace_back(line);
        });
        const auto spawners = Screen().Context().Resolve<SpawnerSettingsManager>().SpawnerSettings;
        // Without spawner settings the check runs against an empty list.
        LevelIssuesDoctor::CheckLevel(*_level, spawners ? *spawners : std::vector<SpawnerSettings>{},
                                      M3Editor::M3SaveLoadUtility::GetShortPath(_filePath));
    }
    ShowError(findings.empty() ? std::string("No issues") : fmt::to_string(fmt::join(findings, "\n")));
}

void DebugLevelEditorPanelController::OnTestSettings() {
    if (_testSettings) _testSettings->GetNode().SetActive(!_testSettings->GetNode().IsActive());
}

void DebugLevelEditorPanelController::OnTest() {
    if (_testSettings) _testSettings->GetNode().SetActive(false);
    if (!_level) return ShowError("Open a level first");
    // A missing settings panel or a limit of 0 or less falls back to the default of 20 runs.
    const int runs = _testSettings && _testSettings->LimitValue() > 0 ? _testSettings->LimitValue() : DefaultTestRuns;
    // An earlier test must end first, because both would share the progress popup and the cancel
    // flag.
    StopRoutines();
    StartRoutine(RunTest(runs, _testSettings ? _testSettings->PickLogic() : PickLogic::Optimal));
}

// Plays one bot game per frame and gathers the results in local statistics, which reach _lastTest
// only at the end. It needs a config and an open level; OnTest has checked the level before
// starting it.
Routine DebugLevelEditorPanelController::RunTest(int runs, PickLogic logic) {
    IConfig& config = *Screen().config;
    RulesTuning tuning;
    // Where the config has no such record, the values that RulesTuning starts with remain.
    if (const auto assist = config.TryGetDefaultFromDictionary<PBConfig::AssistConfig>()) tuning.Assist = *assist;
    if (const auto scores = config.TryGetDefaultFromDictionary<PBConfig::GoalScoreConfig>())
        tuning.Scores = GoalScoreRules(*scores);
    tuning.Settings.PropellerSettings =
        PropellerSettings(config.TryGetDefaultFromDictionary<PBConfig::PropellerTargetingConfig>().get());
    tuning.Spawners = Screen().Context().Resolve<SpawnerSettingsManager>().SpawnerSettings;

    // A cancel or a close may have left the flag raised, which would end this test before its
    // first game.
    _testCancelled = false;
    _progressPopup->SetProcessTitle(fmt::format("Testing {}", _level->Label()));
    _progressPopup->Show();
    Match3Statistics statistics(logic);
    // A copy, because the level may be edited or replaced during the frames between games, while
    // all runs have to play the same board.
    const Match3::LevelStage level = *_level;
    for (int run = 0; run < runs && !_testCancelled; ++run) {
        // Counts finished games: before the fourth of 20, run is 3 and the bar stands at 0.15.
        _progressPopup->ShowFirstBar(fmt::format("{}: {} of {} runs", level.Label(), run, runs),
                                     static_cast<float>(run) / static_cast<float>(runs));
        // The share of games won so far, for example 2 wins after 5 runs give 0.4. The first pass
        // has no finished game to divide by.
        _progressPopup->ShowSecondBar(fmt::format("{} won", statistics.GetWinsCount()),
                                      run == 0 ? 0 : static_cast<float>(statistics.GetWinsCount()) / run);
        // Gives the interface a frame to draw the bars and take a tap. The flag is tested at the
        // head of the loop, so after a cancel during this wait the game below is still played.
        co_await NextFrame();
        try {
            // The seeds are 1, 2, 3 and so on in every test, so a changed level meets the same
            // seeds as before the change.
            BotGame game(level, tuning, static_cast<uint32_t>(run + 1));
            game.PlayOut(statistics);
        } catch (const std::exception& error) {
            // One failed game ends the whole test. Its partial results are dropped and _lastTest
            // keeps those of the test before.
            _progressPopup->Hide();
            ShowError(fmt::format("Run {} failed: {}", run + 1, error.what()));
            co_return;
        }
    }
    _progressPopup->Hide();
    // A cancelled test gets here as well and keeps the games it has played.
    _lastTest = statistics;
    if (statistics.MaxCount() > 0) _histogramPopup->Show(statistics);
}

void DebugLevelEditorPanelController::SelectTool(const M3Editor::M3EditorUIActionButton& tool) {
    _tool = tool.ToolAction;
    // The meaning depends on the tool: a tile kind, a spawner's uid, a wall's side or the packed
    // sizes of a squid.
    _parameter = tool.ParameterNumber();
    Redraw();
}

// Applies the chosen tool at a place in the level's own coordinates and returns true only if the
// grid was replaced. Places left of or below the level's origin are refused: a level 9 wide has an
// offset of 1, so a tap on board column 0 arrives as -1.
bool DebugLevelEditorPanelController::ApplyTool(Coords coords) {
    if (!_level || !_level->Grid || coords.X < 0 || coords.Y < 0 || coords.X >= BoardSide || coords.Y >= BoardSide)
        return false;
    const Grid& grid = *_level->Grid;
    std::vector<Cell> cells;
    // The tools change this copy, so any return before the end leaves the level as it was.
    for (const Cell& cell : grid.Cells()) cells.push_back(cell);
    const auto found = std::ranges::find(cells, coords, &Cell::Coords);
    // One id is enough, since a tap creates at most one tile.
    int nextId = grid.TilesSpawnedCount;
    const TileOrigin origin{};

    // Switches the cell itself: an existing one is removed with all it holds, and an empty place
    // gets a cell with an undefined simple tile. This is the only tool that works where there is
    // no cell.
    if (_tool == CellTool) {
        if (found != cells.end()) {
            cells.erase(found);
        } else {
            Cell cell;
            cell.Coords = coords;
            cell.SetTileOffBoard(TileFactory::CreateUndefinedSimpleTile(nextId, origin));
            cells.push_back(std::move(cell));
        }
    } else if (found == cells.end()) {
        return false;
    } else {
        Cell& cell = *found;
        if (_tool == TileTool) {
            cell.SetTileOffBoard(TileFactory::CreateSimpleTile(nextId, origin, static_cast<TileKinds>(_parameter)));
        } else if (_tool == RandomTool) {
            cell.SetTileOffBoard(TileFactory::CreateUndefinedSimpleTile(nextId, origin));
        } else if (_tool == EraseTool) {
            cell.SetTileOffBoard(std::nullopt);
        } else if (_tool == BombTool) {
            cell.SetTileOffBoard(TileFactory::CreateBomb(nextId, origin));
        } else if (_tool == ColorBombTool) {
            cell.SetTileOffBoard(TileFactory::CreateColorBomb(nextId, origin));
        } else if (_tool == PropellerTool) {
            cell.SetTileOffBoard(TileFactory::CreatePropeller(nextId, origin));
        } else if (_tool == SquidTool) {
            int sizeX = 1, sizeY = 1, count = 1;
            bool single = false;
            // One number carries all four values, which are unpacked into the variables above.
            M3Editor::CustomInputField::DeserializeParamsFromInt(_parameter, sizeX, sizeY, count, single);
            // A piece of several cells needs a cell under each part of it.
            for (int dx = 0; dx < sizeX; ++dx) {
                // A squid of 2 by 3 at 4, 5 needs the cells with x 4 to 5 and y 5 to 7, because
                // the tapped cell is its lowest corner in both directions.
                for (int dy = 0; dy < sizeY; ++dy) {
                    const Coords part = coords + Coords{dx, dy};
                    if (std::ranges::find(cells, part, &Cell::Coords) == cells.end()) {
                        ShowError(fmt::format("A squid of {} by {} does not fit at {}", sizeX, sizeY, coords));
                        return false;
                    }
                }
            }
            const int colors = 0;
            cell.SetTileOffBoard(TileFactory::CreateSquidTile(nextId, origin, sizeX, sizeY, count, colors, single));
        } else if (_tool == SpawnerTool) {
            // The same spawner tapped again is removed, and a different one replaces it. On a cell
            // with uid 3, parameter 3 clears the state and the uid, while parameter 5 keeps the
            // state and stores 5.
            const bool on = !cell.Is(CellState::Spawner) || cell.SpawnerUid != _parameter;
            cell.State = on ? cell.State | CellState::Spawner : cell.State & ~CellState::Spawner;
            cell.SpawnerUid = on ? _parameter : 0;
        } else if (_tool == WallTool) {
            const auto side = static_cast<CardinalDirections>(_parameter);
            // Flips the chosen side and leaves the others, so a second tap takes the wall away
            // again.
            cell.InvisibleWalls = cell.InvisibleWalls ^ side;
            // The state has to follow the sides: it is set while at least one wall is left, and
            // the cell's view ignores the sides without it.
            cell.State = cell.InvisibleWalls != CardinalDirections::None ? cell.State | CellState::InvisibleWall
                                                                         : cell.State & ~CellState::InvisibleWall;
        } else {
            return false;
        }
    }
    try {
        // Built completely before the assignment, so a set of cells that BuildGrid rejects with an
        // exception leaves the old grid in place.
        Grid changed = BuildGrid(cells);
        _level->Grid = std::move(changed);
    } catch (const std::exception& error) {
        ShowError(error.what());
        return false;
    }
    Redraw();
    return true;
}

void DebugLevelEditorPanelController::ShowError(const std::string& text) {
    // Without a popup the message is dropped.
    if (_exceptionPopup) _exceptionPopup->Show(text);
}

void DebugLevelEditorPanelController::Redraw() {
    // Null both without a level and for a level without a grid; the board is then drawn empty. For
    // a grid 8 wide and 9 high the offset below is 1 in both directions, as 3 / 2 is cut to 1.
    const Grid* grid = _level && _level->Grid ? &*_level->Grid : nullptr;
    // The level's own cells in the middle, with room around them for more.
    _offset = grid ? Coords{(BoardSide - grid->Width) / 2, (BoardSide - grid->Height) / 2} : Coords{0, 0};
    for (size_t index = 0; index < _cells.size(); ++index) {
        if (!_cells[index]) continue;
        // Reverses the order in which OnInit made the buttons: index 13 is x 2 and y 10 - 1 = 9.
        const Coords place{static_cast<int>(index % BoardSide), BoardSide - 1 - static_cast<int>(index / BoardSide)};
        _cells[index]->Show(grid ? grid->GetCell(place - _offset) : nullptr);
    }
    for (int i = 0; i < std::ssize(_columnLabels) && i < std::ssize(_rowLabels); ++i) {
        // Labels count in the level's coordinates. With an offset of 1, the label at position 0
        // would read -1 and is hidden, and the next one reads 0. Labels beyond the far side stay
        // visible, since cells can be added there.
        const int x = i - _offset.X, y = i - _offset.Y;
        _columnLabels[i]->SetActive(x >= 0);
        _rowLabels[i]->SetActive(y >= 0);
        _columnLabels[i]->Require<M3Editor::DebugViewCoordRenderer>().Init(x, "Center");
        _rowLabels[i]->Require<M3Editor::DebugViewCoordRenderer>().Init(y, "Right");
    }
    _titleText->SetText(
        _level ? fmt::format("{}  {}", _level->Label(), _filePath.empty() ? "" : Path(_filePath).filename().string())
               : "No level");
    _toolText->SetText(fmt::format("{} {}", _tool, _parameter));
    _saveButton->SetInteractable(_level.has_value());
    _checkButton->SetInteractable(_level.has_value());
    _testButton->SetInteractable(_level.has_value());
    // The answers come from _files as it stands now, which is why Opened and OnSave set it up
    // before they redraw.
    _previousButton->SetInteractable(_files.GetPreviousFileName().has_value());
    _nextButton->SetInteractable(_files.GetNextFileName().has_value());
    // Each palette button works out its own state from the level and gets null while none is open.
    for (M3Editor::M3EditorAddTileButtonActiveState* button :
         _palette->GetAllInChildren<M3Editor::M3EditorAddTileButtonActiveState>(true))
        button->RefreshState(_level ? &*_level : nullptr);
}

}  // namespace QFN
