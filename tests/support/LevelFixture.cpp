/*
 * Puts the game on a level's screen and plays it through the driver's touches. Open goes through
 * the level player, while OpenBoard shows the screen itself with a command that rewrites the level
 * once it is loaded. Both prepare the level's saved state first, and the touch helpers return only
 * after the board has come to rest.
 */
#include "support/LevelFixture.h"

#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "level/LoadLevelCommands.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using namespace Match3;

class LoadCustomLevelCommand : public LoadLevelAsyncCommand {
public:
    LoadCustomLevelCommand(LevelRemoteData data, std::function<void(Level&)> change)
        : LoadLevelAsyncCommand(std::move(data)), _change(std::move(change)) {}

private:
    void OnLoaded(Level& level, IContext&) override { _change(level); }

    std::function<void(Level&)> _change;
};

}  // namespace

// The seed is shared by the whole process, so the destructor sets it back to 0 for the tests that
// follow.
LevelFixture::LevelFixture() { GameController::NextSeed = 20240607; }
LevelFixture::~LevelFixture() { GameController::NextSeed = 0; }

PBGame::LevelState& LevelFixture::StateOf(std::string_view levelUid) {
    auto& cities = Resolve<ILocationManager>();
    // The location's state is initialised before the level's is read, since the result is
    // dereferenced without a null check.
    cities.InitStateOfLocation(cities.GetLocationUidByLevelUid(levelUid));
    return *cities.GetLevelState(levelUid);
}

void LevelFixture::PassLevels(int count) {
    for (int number = 1; number <= count; ++number) {
        int& stage = StateOf(fmt::format("paris{}", number)).Stage;
        // Raises the stage to at least 1 and never lowers it: 0 becomes 1, 3 stays 3.
        stage = std::max(stage, 1);
    }
}

void LevelFixture::Open(std::string_view levelUid, Stage stage) {
    StateOf(levelUid).Stage = ToUnderlying(stage);
    Finger().Open(App().Context(), levelUid);
}

void LevelFixture::OpenBoard(const CustomBoard& board) {
    // Holds its own copy of the board, because the command keeps this function and runs it when
    // the level has loaded.
    const auto change = [board](Level& level) {
        level.Grid = ParseBoardPicture(board.Picture, board.Legend);
        // Row Height - 1 is the top one, so a board three cells high spawns in row 2.
        for (Cell& cell : level.Grid->GetCellsInRow(level.Grid->Height - 1)) cell.Add(CellState::Spawner);
        level.UsedKinds = {board.UsedKinds.begin(), board.UsedKinds.end()};
        level.Goals = board.Goals;
        level.TurnsLimit = board.Moves;
    };
    Settle();
    // Called for its effect: the state must exist before GetLevelState hands it to the level data
    // below.
    std::ignore = StateOf(board.LevelUid);
    const LevelRemoteData data(Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(board.LevelUid),
                               Resolve<ILocationManager>().GetLevelState(board.LevelUid), false);
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::LevelScreen,
                                          std::make_shared<LoadCustomLevelCommand>(data, change));
    Settle();
    Finger().AwaitRest();
}

void LevelFixture::Swap(Coords from, Coords to) {
    Finger().Touch(PlayerInputSwap{{from, to}});
    Finger().AwaitRest();
}

void LevelFixture::TapCell(Coords cell) {
    Finger().Touch(PlayerInputSingleTap{cell});
    Finger().AwaitRest();
}

// Stops as well when no level controller is found, so that Attempt is not asked for a game that
// has gone.
void LevelFixture::PlayOut() {
    while (LevelPlayer::FindController() && !Attempt().GameEnded()) Move();
}

void LevelFixture::Shot(std::string_view name) {
    const char* folder = std::getenv("LEVEL_SHOTS");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    driver->Shot(fmt::format("{}/{}.png", folder, name));
}

}  // namespace QFN
