/*
 * Runs the real simulation player and tile views for a test and compares what they show with the
 * simulated grid. `AddServices` registers the fixture's own attempt, goal panel, goals and assist
 * parameters, so the playback and the test share these objects. `Start` has to come first: it
 * resets them, loads the grid and launches the player. `Give` then feeds in an input, and
 * `FinishMove` pumps frames until the playback ends and checks the board.
 */
#include "support/PlaybackFixture.h"

#include "board/playback/SimulationTracker.h"
#include "board/playback/TileTickPlayer.h"
#include "board/render/RendererContainers.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/pieces/PieceViews.h"
#include "config_records/AssistRecords.h"
#include "core/device/IVibrationsWrapper.h"
#include "match3/support/TestGame.h"
#include "platform/device/UserSettings.h"

namespace QFN::Match3 {

PlaybackFixture::PlaybackFixture() {
    using enum TileKinds;
    looks.UsedKinds = {Green, Yellow, Blue, Red, Purple};
    _assist->InitConstants(config->TryGetDefaultFromDictionary<PBConfig::AssistConfig>().get());
}

void PlaybackFixture::AddServices(ScopedContext& levelContext) {
    levelContext.AddServiceToRegisterOverride<PlayedAttempt>(attempt);
    levelContext.AddServiceToRegisterOverride<IGoalDisplay>(panel);
    levelContext.AddServiceToRegisterOverride<GoalsSystem>(goals);
    levelContext.AddServiceToRegisterOverride<IAssistParamsProvider>(_assist);
    levelContext.AddServiceToRegisterOverride<UserSettings>(
        std::make_shared<UserSettings>(global.Link<IVibrationsWrapper>()));
    _playback.Register(levelContext);
}

// The attempt and the panel are emptied in place rather than replaced, because the level context
// was given these very shared pointers.
void PlaybackFixture::Start(Grid grid, const GoalState& levelGoals, std::uint32_t seed) {
    *attempt = {};
    *panel = {};
    // The attempt takes a copy of the grid, so this has to come before `Load`, which moves the
    // grid away.
    attempt->Begin(std::make_shared<const Grid>(grid), seed, 30);
    Load(std::move(grid));
    holder->level->TurnsLimit = 30;
    goals->RefreshForLevel(levelGoals);
    _assist->RefreshForLevel({.Goals = levelGoals}, Board(), nullptr, attempt->Random());

    // Removing the earlier handler first keeps a second `Start` from counting one ended playback
    // twice in `MovesEnded`.
    Player().PlaybackEnded.RemoveAll(attempt);
    Player().PlaybackEnded.Add(attempt, [attempt = attempt.get()] { attempt->SimulationEnded(); });
    Resolve<TileTickPlayer>().Launch();
    Player().RunInitializeBoardProcess();
    BoardView().RevealGrid(true, 0);
    Frames();
}

// The promise is read after a frame has been pumped for the playback to start. A swap that fails
// leaves the views where they are.
SimulationResult PlaybackFixture::Give(const IPlayerInput& input) {
    const Promise<SimulationResult> result = Player().SimulateAsync(input);
    Frames();
    const auto* swap = input.As<PlayerInputSwap>();
    if (swap && result.Value() != SimulationResult::Fail)
        SwapViews(swap->CoordsPair.FirstCoords, swap->CoordsPair.SecondCoords);
    return result.Value();
}

// Does at once what a swap's animation would do over time, then tells the player that it ended.
// For a swap of (1,0) and (1,1), the view found at (1,0) is put at (1,1) and the other way round.
// Either view may be missing, and is then skipped.
void PlaybackFixture::SwapViews(Coords first, Coords second) {
    TileView* one = Tiles().GetTileViewByCoord(first, false);
    TileView* other = Tiles().GetTileViewByCoord(second, false);
    const bool carried =
        one && other && Resolve<FxRenderer>().LaunchPreSwapInitiatedEffect(first, second, *one, *other);
    for (const auto& [view, destination] : {std::pair(one, second), std::pair(other, first)}) {
        if (!view) continue;
        // The launched effect stands in for the two tiles, so their own views are made
        // transparent.
        if (carried) view->SetAlpha(0);
        view->TileMotionController().SetPosAndFreeze(destination.ToVector2());
    }
    Player().SwapAnimEnded(first, second, true);
}

void PlaybackFixture::FinishMove() {
    constexpr double LongestMove = 120;
    for (const double end = Time::Now() + LongestMove; Player().IsPlayingSimulation(); Frames()) {
        // A playback that hangs fails here with the tracker's state; the assertion leaves the
        // method, so the board of an unfinished move is not checked.
        ASSERT_LT(Time::Now(), end) << Player().CurrentTracker()->ToString();
    }
    ExpectBoardShown();
}

void PlaybackFixture::ExpectBoardShown() {
    ASSERT_EQ(DescribeBoard(Board()), DescribeBoard(Player().SimulatedGrid()));
    // The loop below starts from the cells, so it would miss a view left over from a destroyed
    // tile; comparing the counts catches it.
    EXPECT_EQ(std::ssize(Tiles().GetAllTileViews()), Board().CountAllTiles([](const Tile&) { return true; }));
    for (const Cell& cell : Board().Cells()) {
        if (cell.Tile) ExpectTileShown(cell);
    }
}

void PlaybackFixture::ExpectTileShown(const Cell& cell) {
    const Tile& tile = *cell.Tile;
    const TileView* view = Tiles().GetExistingTileView(tile.Id);
    ASSERT_TRUE(view) << cell.ToString();
    const Node& node = view->GetNode();
    EXPECT_EQ(view->TileMotionController().Mode(), TileTransformMode::Frozen) << cell.ToString();
    EXPECT_LT(glm::distance(Vec2(node.LocalPosition()), BoardView().ToLocalPosition(cell.Coords)), 0.5f)
        << cell.ToString();
    EXPECT_TRUE(view->LocalAnchor().IsActiveInTree() && node.Scale().x > 0.99f && node.Rotation() == 0)
        << cell.ToString();
    EXPECT_EQ(view->LayerState(), TileToLayerState(tile)) << cell.ToString();
    // The kind is compared where a normal tile layer is applied; for other tiles the layer state
    // above has to suffice.
    if (const auto* piece = view->FindLayerView<NormalTileLayerView>(); piece && piece->Applied())
        EXPECT_EQ(piece->Kind(), tile.Kind) << cell.ToString();
}

void PlaybackFixture::ExpectPoolsComplete() {
    const auto& pools = Resolve<RendererContainers>();
    // Views taken from the pool that the board no longer lists: 40 spawned and 36 listed leave 4
    // still on their way out.
    const auto tilesGoing = [&] { return pools.SpawnedTileViews() - std::ssize(Tiles().GetAllTileViews()); };
    constexpr double LongestEffect = 9;
    Pass(1);
    // Stops early once both counts reach zero. After the time limit the expectations below report
    // what remains.
    for (const double end = Time::Now() + LongestEffect;
         Time::Now() < end && pools.SpawnedEffects() + tilesGoing() > 0;)
        Frames(10);
    EXPECT_EQ(pools.SpawnedEffects(), 0);
    EXPECT_EQ(tilesGoing(), 0);

    // Layers are counted from the views on the board, so one that was applied to a departed view
    // and not given back makes the pool's figure larger.
    int layers = 0;
    for (const TileView* view : Tiles().GetAllTileViews()) {
        for (const auto& layer : view->LayerViews()) {
            if (!layer->Applied()) continue;
            ++layers;
            EXPECT_EQ(layer->Alpha(), 1) << view->Coords().ToString();
        }
    }
    EXPECT_EQ(pools.SpawnedLayers(), layers);

    auto& cells = Resolve<ICellController>();
    for (const Cell& cell : Board().Cells()) {
        // The expected state is the union of the flags of the cell's layers, and stays `None` for
        // a cell without any.
        CellLayerState due = CellLayerState::None;
        for (const CellLayerState layer : cells.ValidateLayers(cell)) due |= layer;
        EXPECT_EQ(cells.GetCellView(cell.Coords)->State(), due) << cell.ToString();
    }
}

}  // namespace QFN::Match3
