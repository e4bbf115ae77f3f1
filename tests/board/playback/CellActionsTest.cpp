// What a move shows of the layers on and around its cells, played with the real rules and views.
#include "board/render/cells/CellController.h"
#include "board/render/cells/CellView.h"
#include "engine/text/Text.h"
#include "match3/support/LogPlayback.h"
#include "support/HeardSounds.h"

namespace QFN::Match3 {
namespace {

// Plays a move through the real rules, or a log written by hand, and compares what the cell views
// show with the cells of the board. Sounds go into `heard`, which the constructor hands to the
// audio proxy. One test looks at the state after the move, the other samples the view during the
// playback through `_watch`.
class CellActions : public LogPlayback {
protected:
    CellActions() { AudioProxy::SetInstances(nullptr, nullptr, &heard); }
    // The body runs before the members are destroyed, so the proxy lets go of `heard` while it
    // still exists.
    ~CellActions() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    /// Every cell view shows the layers of its cell on the board.
    void ExpectCellsShown() {
        ICellController& cells = Resolve<ICellController>();
        for (const Cell& cell : Board().Cells()) {
            CellLayerState layers = CellLayerState::None;
            // The layers are joined into one set of flags and compared for equality, so a layer
            // too many on a view fails as well as one that is missing.
            for (const CellLayerState layer : cells.ValidateLayers(cell)) layers |= layer;
            const CellView* view = cells.GetCellView(cell.Coords);
            ASSERT_TRUE(view) << cell.ToString();
            EXPECT_EQ(view->State(), layers) << cell.ToString();
        }
    }

    HeardSounds heard;
};

TEST_F(CellActions, AMatchOnDoubleGrassTakesOneStepOfItAndBreaksTheWallsOfItsCells) {
    // Swapping [2,1] and [2,2] brings the red tile up and makes the top row R R R, which covers
    // the grass at [0,2] and the wall at [1,2].
    Start("Rh R2 G / B Y R / G B Y", {{'h', "BackDouble"}, {'2', "DestructibleWalls=S:2"}});
    const auto walls = Board().GetCell({1, 2})->DestructibleWalls;
    Give(PlayerInputSwap{{{2, 1}, {2, 2}}});
    FinishMove();
    const Cell& grass = *Board().GetCell({0, 2});
    EXPECT_EQ(grass.BackgroundCount, 1);
    EXPECT_TRUE(grass.Is(CellState::BackOne) && !grass.Is(CellState::BackDouble));
    EXPECT_NE(Board().GetCell({1, 2})->DestructibleWalls, walls) << "the wall took a hit";
    EXPECT_NE(std::ranges::find(heard.ids, "BackgroundDestroy"), heard.ids.end());
    ExpectCellsShown();
}

TEST_F(CellActions, ATntCounterCountsDownOncePerIconThatArrives) {
    Start("R G B Y R / B Y R G B / G B Y R t", {{'t', "Tnt TntCount=3 TntKind=Red TntSizeX=1 TntSizeY=1"}});
    // The icons are logged out of order: from [4,0] their sources lie about 4.5, 1 and 3 cells
    // away.
    GameSimulation log;
    // The nearest icon is the first to arrive.
    for (const Coords source : std::initializer_list<Coords>{{0, 2}, {3, 0}, {1, 0}})
        log.AddLogicalAction(0, Actions::ActionReduceTntCount{{4, 0}, source, 1, 1, {}});
    const Ref<CellOverlayView> tnt =
        Resolve<ICellController>().GetCellView({4, 0})->GetView(CellLayerState::Tnt)->cellOverlayView;
    ASSERT_TRUE(tnt);
    std::vector<std::string> shown;
    _watch = [&] {
        const std::string text(tnt->GetNode().GetInChildren<Text>()->GetText());
        // Only changes are recorded, so a count that stands for many frames is listed once, and a
        // skipped or returning count breaks the sequence.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    };
    // Keeps the playback, and the icons' flights with it, going.
    log.AddLogicalAction(0, Actions::ActionPauseForCoord{{1, 1}, 3});
    (void)Play(std::move(log), 4);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(Board().GetCell({4, 0})->TntCount, 0);
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace QFN::Match3
