/*
 * Plays short episodes on a board view and then compares its nodes with the model: pointer lookup,
 * swaps, the reveal, shakes, dimming, overlays and draw calls. A test builds the board from a
 * picture string, whose last row is y = 0, and moves time on with Frames or Pass. The level gets a
 * stub input lock that the fixture also holds, so the reveal tests can wait for its release.
 */
#include "board/render/RendererContainers.h"
#include "board/render/TileController.h"
#include "board/render/TileRevealer.h"
#include "board/render/cells/CellController.h"
#include "core/events/IEventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {
namespace {

// Holds the last value alone and counts nothing, so one release undoes any number of locks.
struct InputLock : IBoardInputLock {
    void LockInput(bool value) override { locked = value; }
    bool locked = false;
};

class GridControllerTest : public BoardFixture {
protected:
    void AddServices(ScopedContext& levelContext) override {
        levelContext.AddServiceToRegisterOverride<IBoardInputLock>(input);
    }

    // Hears events only from this call on, so it must come before the reveal. The count is not set
    // back between reveals: a test that runs three of them reads the sum.
    void CountFinishedReveals() {
        global.Resolve<IEventDispatcher>().AddListener<TileRevealFinishedEvent>(input, [this] { ++finished; });
    }
    CellView& CellAt(Coords coords) { return *Resolve<ICellController>().GetCellView(coords); }

    std::shared_ptr<InputLock> input = std::make_shared<InputLock>();
    int finished = 0;
};

TEST_F(GridControllerTest, APointerFindsTheCellThatItsTileIsSeenIn) {
    Show("R G B Y P O W R G B Y / G B Y P O W R G B Y P");
    GridController& view = BoardView();
    const auto pointer = [&](Vec2 cell) {
        return Screen::FromWorld(view.Transform(), {view.ToWorldPosition(cell), 0});
    };
    for (const Cell& cell : Board().Cells()) {
        EXPECT_LT(
            glm::distance(Vec2(ViewAt(cell.Coords).GetNode().WorldPosition()), ViewAt(cell.Coords).GlobalPosition()),
            0.01f);
        EXPECT_LT(glm::distance(CellAt(cell.Coords).GetPosition(), ViewAt(cell.Coords).GlobalPosition()), 0.01f);
        // An offset of 0.45 stays inside the half cell where the next one begins: 3.45 still finds
        // column 3.
        EXPECT_EQ(view.GetGridCoords(pointer(cell.Coords.ToVector2() + 0.45f)), cell.Coords);
    }
    // Two rows end at 1.5, so 1.6 is off the board. The other lookup still names a place out
    // there: -1.6 gives row -2.
    EXPECT_EQ(view.GetGridCoords(pointer({3, 1.6f})), Coords::OutOfGrid);
    EXPECT_EQ(view.GetOutGridCoords(pointer({3, -1.6f})), (Coords{3, -2}));
    EXPECT_GT(pointer({-0.5f, 0}).x, 0) << "the widest board fits the screen";
}

TEST_F(GridControllerTest, AnswersWhatCanBeSwapped) {
    Show("Rw G . c Bi #", {{'w', "Walls=E"}, {'c', "IsCracked"}, {'i', "Ivy"}});
    std::string swappable;
    // The picture has six cells, so x = 6 asks past the edge. A wall does not bar cell 0 from
    // swaps altogether, and the empty cell 2 counts as swappable though it has no tile to swap.
    for (int x = 0; x < 7; ++x) swappable += BoardView().IsSwappableCell({x, 0}) ? 'y' : 'n';
    EXPECT_EQ(swappable, "yyynnnn");
    EXPECT_FALSE(BoardView().HasSwappableTile({2, 0}));
    // The wall was given to cell 0 but is asked about from cell 1, so the neighbour's walls count
    // too.
    EXPECT_FALSE(BoardView().IsSwapAllowedBetween({1, 0}, {0, 0}));
    EXPECT_FALSE(BoardView().IsSwapAllowedBetween({1, 0}, {1, 0}));
    EXPECT_TRUE(BoardView().IsSwapAllowedBetween({1, 0}, {2, 0}));
}

TEST_F(GridControllerTest, TheRevealLocksTheInputUntilEveryTileRests) {
    CountFinishedReveals();
    Load(ParseBoardPicture("R G # / B * Y / P O W"));
    BoardView().RevealGrid(false, 0);
    // The lock has to be on when RevealGrid returns, or this loop ends at once and the checks meet
    // tiles still on their way. The cap makes a reveal that never ends fail instead of hang.
    for (int frame = 0; input->locked; ++frame, Frames()) ASSERT_LT(frame, 200);
    for (const Cell& cell : Board().Cells()) {
        TileView& view = ViewAt(cell.Coords);
        EXPECT_EQ(Vec2(view.GetNode().LocalPosition()), BoardView().ToLocalPosition(cell.Coords));
        EXPECT_EQ(view.GetNode().Rotation(), 0);
        EXPECT_EQ(view.LayerViews().at(0)->Alpha(), 1);
    }
    Frames(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(GridControllerTest, ARevealCutShortLandsEveryFallingTileUprightInItsCell) {
    Load(ParseBoardPicture("R G B / B * Y / P O W"));
    BoardView().RevealGrid(false, 0);
    // The cells come first; the tiles fall once they are there, the top row last, and turning as they fall.
    for (int frame = 0; !Tiles().GetTileViewByCoord({0, 2}, false); ++frame, Frames()) ASSERT_LT(frame, 200);
    const TileView& top = ViewAt({0, 2});
    // A turned tile is one in mid-fall; stopping any sooner would leave the forced finish no
    // rotation to undo.
    for (int frame = 0; top.GetNode().Rotation() == 0; ++frame, Frames()) ASSERT_LT(frame, 200);
    Frames(2);
    EXPECT_GT(top.GetNode().LocalPosition().y, BoardView().ToLocalPosition(Coords{0, 2}).y);
    Resolve<TileController>().ForceFinishReveal();
    for (const Cell& cell : Board().Cells()) {
        const TileView& view = ViewAt(cell.Coords);
        EXPECT_EQ(Vec2(view.GetNode().LocalPosition()), BoardView().ToLocalPosition(cell.Coords));
        EXPECT_EQ(view.GetNode().Rotation(), 0);
    }
    for (int frame = 0; input->locked; ++frame, Frames()) ASSERT_LT(frame, 200);
}

TEST_F(GridControllerTest, ClearingAtAnyMomentOfTheRevealLeavesNothingBehind) {
    CountFinishedReveals();
    for (const double moment : {0.2, 0.6, 0.9}) {
        Load(ParseBoardPicture("R G B / B * Y / P O W"));
        BoardView().RevealGrid(false, 0);
        Pass(moment);
        BoardView().Clear();
        // Two seconds give whatever the cut reveal had still scheduled the time to run, and so to
        // spawn views or touch the lock again.
        Pass(2);
        EXPECT_FALSE(input->locked);
        EXPECT_EQ(Resolve<RendererContainers>().SpawnedTileViews(), 0);
        EXPECT_EQ(Resolve<RendererContainers>().SpawnedLayers(), 0);
        EXPECT_THAT(System<Renderer>().Gather().items, testing::IsEmpty());
    }
    EXPECT_EQ(finished, 0);
}

TEST_F(GridControllerTest, OverlappingShakesEndWhereTheBoardWas) {
    Show("R G");
    const Vec2 rest = BoardView().GetCenterPosition();
    BoardView().DoTweenShakeBoard(1);
    Frames(5);
    EXPECT_NE(BoardView().GetCenterPosition(), rest);
    // Starts while the first shake holds the board off its place. Taking that place for the
    // resting one would leave the board shifted.
    BoardView().DoTweenShakeLevelCamera(2, -1, ShakeSettingsType::BoltBolt);
    Frames(5);
    BoardView().OnSkip();
    EXPECT_EQ(BoardView().GetCenterPosition(), rest);
}

TEST_F(GridControllerTest, DimmingAgainDuringTheFadeOutStaysDim) {
    Show("R");
    Node& pane = Resolve<RendererContainers>().TilesOverlay().Child(0);
    // Each fade lasts 0.3 s and is cut after 0.2 s. A completed fade-out switches the pane off, so
    // the ending of the one cut here must not run, or it would hide the last dim.
    for (const bool dim : {true, false, true}) {
        BoardView().DimBoard(dim, 0.3f);
        Pass(0.2);
    }
    Pass(1);
    EXPECT_TRUE(pane.IsActive());
    EXPECT_GT(pane.Require<Image>().color.a, 0.5f);
    BoardView().DimBoard(false);
    Pass(1);
    EXPECT_FALSE(pane.IsActive());
}

TEST_F(GridControllerTest, ACellKeepsTheOverlaysThatStayAndShowsEachWallAsItIs) {
    using enum CellLayerState;
    Show("G / Rx", {{'x', "BackDouble Walls=W DestructibleWalls=N:2"}});
    Cell& cell = *Board().GetCell({0, 0});
    CellView& view = CellAt(cell.Coords);
    EXPECT_EQ(view.State(), BackDouble | WallLeft | WallTop);
    EXPECT_EQ(view.GetView(WallLeft)->OverlayType, CellOverlayType::WallOverlay);
    const Ref<CellOverlayView> grass = view.GetView(BackDouble)->cellOverlayView;
    const Ref<CellOverlayView> wall = view.GetView(WallTop)->cellOverlayView;

    // The counts are set straight on the model, so the cell must work out its state again before
    // the controller updates the view. The grass goes from double to one and loses its old
    // overlay; the wall goes from 2 to 1 and keeps its overlay with another sprite.
    cell.BackgroundCount = cell.DestructibleWalls[CardinalDirections::N] = 1;
    cell.UpdateCellBackgroundState();
    Resolve<ICellController>().Update(cell);
    EXPECT_EQ(view.State(), BackOne | WallLeft | WallTop);
    EXPECT_FALSE(grass);
    EXPECT_EQ(wall->GetNode().GetInChildren<Image>()->sprite.Name(), "cell_wall1");
}

TEST_F(GridControllerTest, AFullBoardTakesFewDrawCalls) {
    std::string picture;
    // Eleven rows of eleven cells mix colours, power-ups and extra layers, so unlike pieces have
    // to share draw calls to stay within three.
    for (int row = 0; row < 11; ++row) picture += "Rg G B Yi P O * - % @ Wt\n";
    Show(picture, {{'g', "BackOne"}, {'i', "Ivy"}, {'t', "TickingMod"}});
    Pass(1);
    System<Renderer>().Prepare();
    EXPECT_LE(System<Renderer>().DrawCalls(), 3);
}

}  // namespace
}  // namespace QFN::Match3
