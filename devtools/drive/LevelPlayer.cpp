#include "drive/LevelPlayer.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "app/AppController.h"
#include "board/render/CommonSettings.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "config_tables/TradingCardTables.h"
#include "core/screens/IScreensManager.h"
#include "drive/Driver.h"
#include "engine/input/UiEvents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "level/LoadLevelCommands.h"
#include "level/screen/Boosts.h"
#include "level/screen/InputController.h"
#include "level/screen/LevelScreenPresenter.h"
#include "level_tools/OptimalMovePicker.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/GoalsSystem.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using namespace Match3;

/// A win with many moves to spare plays for a long time.
constexpr int LongestMoveInFrames = 7200;
constexpr int SwipeFrames = 4;
/// What a lesson's bubble listens to.
constexpr std::string_view TutorialTap = "tutorialTap";

}  // namespace

void LevelPlayer::Open(IContext& appContext, std::string_view levelUid) {
    const auto config = appContext.Resolve<IConfig>().Get<FBConfig::LevelConfig>().Find(levelUid);
    if (!config) throw DriverError(fmt::format("There is no level {}", levelUid));

    const Service<IScreensManager> screens = appContext.Link<IScreensManager>();
    const auto isShown = [screens] { return !screens->IsTransitionInProgress(); };
    _driver.Await("the screen", isShown);

    auto& cities = appContext.Resolve<ILocationManager>();
    cities.InitStateOfLocation(config.LocationUid());
    appContext.Resolve<IPlayerManager>().SetCurrentLocation(config.LocationUid());
    // A level of a place with a helping-hands picture is played on that screen, as the map's level starter does.
    const bool helpingHands =
        !config.PoiEntityUid().empty() &&
        appContext.Resolve<IConfig>().Get<PBConfig::HelpingHandsConfig>().contains(config.PoiEntityUid());
    // A trading card's level loads with its card, as the card's pop-up starts it.
    const auto card = appContext.Resolve<IConfig>().Get<FBConfig::TradingCardConfig>().Find(config.PoiEntityUid());
    const auto city = cities.GetLocationByUid(config.LocationUid());
    const auto cardState = card && city ? city->GetCardState(card.Uid()) : nullptr;
    auto& builder = appContext.Resolve<IScreensBuilder>();
    if (cardState) {
        builder.ShowScreen(ScreenType::HelpingHands,
                           std::make_shared<LoadTradingCardLevelAsyncCommand>(TradingCardRemoteData{
                               .Config = card, .State = cardState, .LevelState = cities.GetLevelState(levelUid)}));
    } else {
        builder.ShowScreen(
            helpingHands ? ScreenType::HelpingHands : ScreenType::LevelScreen,
            std::make_shared<LoadLevelAsyncCommand>(LevelRemoteData(config, cities.GetLevelState(levelUid), false)));
    }
    _driver.Frames();
    _driver.Await("the level's screen", isShown);
    AwaitRest();
}

LevelController* LevelPlayer::FindController() {
    // The road asks at every step, and a walk through the whole scene costs more than the frame it waits for, so the
    // walk is made again only once the level found last is over.
    static Ref<LevelController> found;
    const auto isPlayed = [](const LevelController& controller) {
        return controller.IsLevelInitialized() && controller.GameController->HasLevel() &&
               controller.GetNode().IsInside(System<Scene>().Top());
    };
    if (found && isPlayed(*found)) return found;
    found = nullptr;
    // Each kind of level has its controller on the one screen; the screen's view knows which plays now.
    for (auto* view : System<Scene>().Top().GetAllInChildren<LevelScreenCombinedViewPresenter>(true)) {
        auto* controller = dynamic_cast<LevelController*>(view->CurrentLevelController());
        if (controller && isPlayed(*controller)) return found = controller;
    }
    for (LevelController* controller : System<Scene>().Top().GetAllInChildren<LevelController>(true)) {
        if (isPlayed(*controller)) return found = controller;
    }
    return nullptr;
}

LevelController& LevelPlayer::Controller() {
    if (LevelController* controller = FindController()) return *controller;
    throw DriverError("No level is being played");
}

GameController& LevelPlayer::Game() { return *Controller().GameController; }

Vec2 LevelPlayer::PointOf(Coords cell) {
    const auto& board = Controller().Context().Resolve<IGridController>();
    return System<Renderer>()
        .ViewOf(board.Transform())
        .WorldToScreen(Vec3(board.ToDisplacedWorldPosition(cell.ToVector2()), 0));
}

const Node* LevelPlayer::CoverOf(Coords cell) { return UiEvents::HitTest(PointOf(cell)); }

void LevelPlayer::AwaitRest() {
    const auto rests = [game = Ref(&Game())] {
        if (!game || !game->HasLevel()) return true;
        const bool isOver =
            game->IsLevelEnded() || game->HasWon() || game->GetCurrentLoseOutcome() != LevelOutcome::Exit;
        return !game->IsInputLocked() || (game->GameEnded() && isOver && !game->IsBoardBusy());
    };
    // A lesson may hold the board until its bubble is tapped away.
    _driver.Await(
        "the board to rest",
        [&] {
            if (rests()) return true;
            if (const auto bubble = _driver.TapPoint(TutorialTap)) _driver.Tap(*bubble);
            return false;
        },
        LongestMoveInFrames);
    // What the last move announces is heard a frame later.
    _driver.Frames(2);
}

IPlayerInput LevelPlayer::PickMove(bool plain) {
    const GameController& game = Game();
    // A lesson that holds the board to one move is followed, as a player follows its hand.
    if (game.AllowedToMoveTiles().size() == 2)
        return PlayerInputSwap{.CoordsPair = {game.AllowedToMoveTiles()[0], game.AllowedToMoveTiles()[1]}};
    if (game.AllowedToMoveTiles().size() == 1)
        return PlayerInputSingleTap{.TargetCoords = game.AllowedToMoveTiles()[0]};
    if (plain) {
        const Grid& grid = game.Grid();
        const BoardMask goals = game.GoalsSystem->CalculateGoalRelatedCoords(grid);
        PossibleMoves simple, away;
        for (const PossibleMove& move : SearchMatchesSystem::SearchForAllPossibleMoves(grid)) {
            if (move.Type != PossibleMoveType::Simple || move.Matches.empty()) continue;
            simple.push_back(move);
            const auto cells = move.GetAllInvolvedCoords();
            if (std::ranges::none_of(cells, [&](Coords cell) { return goals.Contains(cell); })) away.push_back(move);
        }
        if (!away.empty() || !simple.empty())
            return SearchMatchesSystem::ToPlayerInput(_random.DeterministicRandomInSelf(away.empty() ? simple : away));
    }
    const Level& level = game.Level();
    const SimulationInputParams params{.Settings = {.PropellerSettings = game.Settings->PropellerSettings},
                                       .UsedKinds = level.UsedKinds,
                                       .TurnsLimit = level.TurnsLimit};
    M3SpawnSystem spawner;
    // The spawner's settings are the game's, whichever screen's controller plays the level.
    spawner.Setup(level.UsedKinds, level.LevelUid(),
                  _driver.GetGame().App().Context().Resolve<SpawnerSettingsManager>().SpawnerSettings);

    const auto move = OptimalMovePicker::GetBestPossibleMove(game.Grid(), *game.GoalsSystem, spawner, params,
                                                             game.RemainingMoves(), _random);
    if (!move) throw DriverError("The board has no move");
    return SearchMatchesSystem::ToPlayerInput(*move);
}

void LevelPlayer::Touch(const IPlayerInput& move) {
    const std::vector<Coords> cells = move.AffectedCoordinates();
    if (move.Type() == PlayerInputType::Swap) {
        // A swipe begins on a tile, so a tile that steps into an empty cell is dragged from where it stands.
        const bool fromFirst = Controller().Context().Resolve<IGridController>().HasTile(cells[0]);
        return _driver.Drag(PointOf(cells[fromFirst ? 0 : 1]), PointOf(cells[fromFirst ? 1 : 0]), SwipeFrames);
    }

    _driver.Tap(PointOf(cells[0]));
    if (move.Type() == PlayerInputType::DTap && !Game().IsInputLocked()) _driver.Tap(PointOf(cells[0]));
}

std::optional<Vec2> LevelPlayer::OffTheBoard(Vec2 from) {
    const auto& board = Controller().Context().Resolve<IGridController>();
    // The gap between the button's row and the board, walked from the button towards the board.
    constexpr int Steps = 64;
    const Vec2 to = PointOf(Coords{0, 0});
    for (int step = 1; step < Steps; ++step) {
        const Vec2 point = from + (to - from) * (static_cast<float>(step) / Steps);
        if (board.GetGridCoords(point) != Coords::OutOfGrid) break;
        if (!UiEvents::HitTest(point)) return point;
    }
    return std::nullopt;
}

void LevelPlayer::PutBoosterDown() {
    const auto& touches = Controller().GetNode().Require<EasyTouchInputController>();
    const auto* button = touches.State().Boost ? dynamic_cast<BoostButton*>(touches.State().Boost->Holder()) : nullptr;
    if (!button) return;
    const Node& node = button->GetNode();
    const Vec2 centre = System<Renderer>().ViewOf(node).WorldToScreen(Vec3(node.WorldRect().Center(), 0));
    // With none in stock the button shows its "+", and a tap there opens the offer; a player taps off the board.
    const bool showsAdd = touches.State().Boost->Handler && touches.State().Boost->Handler->Count() == 0;
    if (showsAdd) {
        const auto free = OffTheBoard(centre);
        if (!free) throw DriverError("Found no place off the board to put the booster down");
        _driver.Tap(*free);
    } else {
        _driver.Tap(centre);
    }
    _driver.Await("the booster to be put down", [&] { return !touches.State().Boost; });
    AwaitRest();
}

IPlayerInput LevelPlayer::Move(bool awaitRest, bool plain) {
    AwaitRest();
    if (const std::string popup = Road::FrontPopup(); !popup.empty())
        throw DriverError(fmt::format("{} covers the board", popup));
    if (Game().GameEnded()) throw DriverError("The attempt is over");

    PutBoosterDown();
    const IPlayerInput move = PickMove(plain);
    if (const Node* cover = CoverOf(move.AffectedCoordinates().front()))
        throw DriverError(fmt::format("{} covers the board", cover->Path()));
    const Ref<GameController> game = &Game();
    const int movesBefore = game->MovesMade();
    Touch(move);
    try {
        _driver.Await(fmt::format("the game to take {}", move.ToString()),
                      [&] { return game->MovesMade() > movesBefore || game->GameEnded(); });
    } catch (const DriverError& error) {
        const Node* cover = CoverOf(move.AffectedCoordinates().front());
        throw DriverError(
            fmt::format("{}; a touch there reaches {}", error.what(), cover ? cover->Path() : "the board"));
    }
    if (awaitRest && FindController()) AwaitRest();
    return move;
}

}  // namespace QFN
