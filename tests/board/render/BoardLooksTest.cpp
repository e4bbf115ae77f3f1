// Shows each kind of cell and piece. With BOARD_SHOTS set, these are the pictures to judge the board by.
#include "board/render/M3BoardSettings.h"
#include "board/render/RendererContainers.h"
#include "board/render/cells/CellController.h"
#include "board/render/frame/HintPerimeterRenderer.h"
#include "board/render/fx/FxRenderer.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {
namespace {

using BoardLooks = BoardFixture;

// Marks after a colour, such as the t of Gt and the u of Pu, are looked up in the Timers legend,
// so this picture has to be loaded together with it.
constexpr std::string_view Shaped = R"(
    # Y G R # B P O #
    R R P O Y G W B Y
    P G * Y R @ G R O
    O G B # # Y - P B
    Y | O # B W R % G
    W P R Y G O # B R
    # B Gt Wt Pu R O Y #
    # # P G Y B R # #)";
const BoardLegend Timers{{'t', "TickingMod TickingCount=12"}, {'u', "TickingMod TickingCount=2"}};

TEST_F(BoardLooks, EveryStageFramesAnyShape) {
    for (const Stage next : EnumValues<Stage>()) {
        stage = next;
        Show(Shaped, Timers);
        Pass(1);
        // The stage is part of the picture's name, so one stage's shot does not overwrite
        // another's.
        Shot(fmt::format("stage{}", stage));
    }
}

TEST_F(BoardLooks, CellLayers) {
    // A cell joins a piece or filler with a legend mark. P1, O2 and W3 set walls of strength 1, 2
    // and 3 side by side, and the teleports pair by number: s leads to e as 0, y to z as 1.
    Show(R"(Rg Gg Bh Yh Pp Op c  Ri
            .g .h .p Gw Bv Yx Ox .i
            ~  ~  ~  Ra Ga P1 O2 W3
            ~  Y  ~  ~f Rs Gz B  Y
            ~  ~  ~  R_ G_ Pe Oy B_)",
         {{'g', "BackOne"},
          {'h', "BackDouble"},
          {'p', "Petal"},
          {'c', "IsCracked"},
          {'i', "Ivy"},
          {'f', "FlagEnd"},
          {'w', "Walls=N,E"},
          {'v', "Walls=W"},
          {'x', "InvisibleWalls=S"},
          {'a', "Walls=S"},
          {'1', "DestructibleWalls=N:1,E:1"},
          {'2', "DestructibleWalls=N:2,E:2"},
          {'3', "DestructibleWalls=N:3,S:3"},
          {'s', "TeleportStart=0"},
          {'e', "TeleportEnd=0"},
          {'z', "TeleportEnd=1"},
          {'y', "TeleportStart=1"}});
    Pass(1);
    Shot("cells");
}

TEST_F(BoardLooks, PowerUpsForm) {
    Show("- | * % @");
    for (TileView* view : Tiles().GetAllTileViews()) {
        view->MoveToBoostFormationContainerForIntro();
        view->TriggerFormationIntroAnimation();
    }
    EXPECT_EQ(ViewAt({2, 0}).GetNode().Parent()->name, "FormingBoosts");
    // Filming moves the clock on. After these 0.6 seconds the formation has ended and the views
    // are back under Tiles, which the next loop checks before the idling is filmed.
    Film("forming", 0.6f);
    for (TileView* view : Tiles().GetAllTileViews()) EXPECT_EQ(view->GetNode().Parent()->name, "Tiles");
    Film("idling", 2.4f);
}

TEST_F(BoardLooks, HintAndDimming) {
    Show(Shaped, Timers);
    Grid hinted(Board().Width, Board().Height);
    for (const Coords coords : {Coords{1, 5}, {2, 5}, {2, 6}, {3, 6}}) {
        hinted.CreateCell(coords);
        // The glass goes behind a second group of the same shape, clear of the hinted one: {1, 5}
        // gives {5, 3} and {3, 6} gives {7, 4}. One picture then shows both.
        BoardView().MoveGlassBehind(coords + Coords{4, -2});
    }
    Resolve<IHintPerimeterRenderer>().RenderGrid(hinted, BoardView());
    Pass(1);
    Shot("hint");
    // The hint is cleared first, so that the second picture shows the dimming without it.
    Resolve<IHintPerimeterRenderer>().Clear();
    BoardView().DimBoard(true);
    Pass(1);
    Shot("dimmed");
}

TEST_F(BoardLooks, TheGlassTintsInTheDimColourAndClearsToWhite) {
    Show("R G B / Y P O");
    const Color dim = Resolve<M3BoardSettings>().BoardDimColor;
    std::vector<Image*> panes;
    for (const auto& child : Resolve<RendererContainers>().TilesOverlay().Children())
        if (auto* image = child->Get<Image>(); image && child->name == "BoardGlass") panes.push_back(image);
    // Two rows of three cells give six panes. Without this check the loops over the panes would
    // also pass on an empty list.
    ASSERT_EQ(panes.size(), 6u);
    const auto expectPanes = [&](bool active, Color color) {
        for (const Image* pane : panes) {
            EXPECT_EQ(pane->GetNode().IsActive(), active);
            EXPECT_NEAR(pane->color.r, color.r, 1e-3f);
            EXPECT_NEAR(pane->color.b, color.b, 1e-3f);
            EXPECT_NEAR(pane->color.a, color.a, 1e-3f);
        }
    };
    expectPanes(false, Color::White().WithAlpha(0));
    BoardView().DimBoard(true, 0.25f);
    // Longer than the fade of 0.25 seconds, so the panes have reached their final colour.
    Pass(0.3);
    expectPanes(true, dim);
    BoardView().DimBoard(false, 0.25f);
    // Only 0.1 of the 0.25 seconds have gone, so the panes must still be active. The 0.2 that
    // follow make 0.3, past the end.
    Pass(0.1);
    for (const Image* pane : panes) EXPECT_TRUE(pane->GetNode().IsActive()) << "a pane goes out at the fade's end";
    Pass(0.2);
    expectPanes(false, Color::White().WithAlpha(0));
}

TEST_F(BoardLooks, RevealAndTumble) {
    Load(ParseBoardPicture(Shaped, Timers));
    // The test starts the reveal itself after loading, so that the film can catch it from its
    // beginning.
    BoardView().RevealGrid(false, 0);
    Film("reveal", 2.2f, 16);
    BoardView().OnLevelLoseByMoves(false);
    Film("tumble", 1, 8);
}

TEST_F(BoardLooks, APlacedBoosterLandsOnItsCell) {
    Show("R G B / Y * P / O R G");
    const BoostRevealSettings& reveal = Resolve<M3BoardSettings>().BoostReveal;
    ViewAt({1, 1}).FadeInAppear(reveal.StartScale, reveal.SingleBoostRevealTime, reveal.AlphaFadeInTime,
                                reveal.BoostRevealCurve);
    // The length follows the settings, with 0.3 seconds to spare, so the scale checked below is
    // the one the piece comes to rest at.
    Film("booster", reveal.SingleBoostRevealTime + 0.3f, 8);
    EXPECT_EQ(ViewAt({1, 1}).GetNode().Scale(), Vec3(1));
}

TEST_F(BoardLooks, TheStarWaveSweepsTheBoard) {
    // Each row is the one above moved on by one colour, so no neighbours in a row or column match.
    Show(R"(R G B Y P O R G B
            G B Y P O R G B Y
            B Y P O R G B Y P
            Y P O R G B Y P O
            P O R G B Y P O R
            O R G B Y P O R G
            R G B Y P O R G B
            G B Y P O R G B Y
            B Y P O R G B Y P)");
    Resolve<FxRenderer>().SpawnCircleWave(Board().GetCenterVec2());
    Film("starwave", 0.8f, 8);
}

}  // namespace
}  // namespace QFN::Match3
