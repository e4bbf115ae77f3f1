// What a move shows of the layers on and around its cells, played with the real rules and views.
#include "match3/render/cells/CellController.h"
#include "match3/render/cells/CellView.h"
#include "support/HeardSounds.h"
#include "support/PlaybackFixture.h"

namespace QFN::Match3 {
namespace {

class CellActions : public PlaybackFixture {
protected:
    CellActions() { AudioProxy::SetInstances(nullptr, nullptr, &heard); }
    ~CellActions() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    /// Every cell view shows the layers of its cell on the board.
    void ExpectCellsShown() {
        ICellController& cells = Resolve<ICellController>();
        for (const Cell& cell : Board().Cells()) {
            CellLayerState layers = CellLayerState::None;
            for (const CellLayerState layer : cells.ValidateLayers(cell)) layers |= layer;
            const CellView* view = cells.GetCellView(cell.Coords);
            ASSERT_TRUE(view) << cell.ToString();
            EXPECT_EQ(view->State(), layers) << cell.ToString();
        }
    }

    HeardSounds heard;
};

TEST_F(CellActions, AMatchOnDoubleGrassTakesOneStepOfItAndBreaksTheWallsOfItsCells) {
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

}  // namespace
}  // namespace QFN::Match3
