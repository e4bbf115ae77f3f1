/*
 * Reads what the highlight system does from where the overlay panes hang: a lit cell's pane lies
 * in the floors overlay, another's in the tiles overlay. Panes() tells the container and DimOf()
 * the opacity, and both are needed, since a pane over the tiles may be switched off. The fixture
 * registers the system it holds with the level, so the tests drive the same object that the level
 * resolves.
 */
#include "board/render/HighlightSystem.h"
#include "board/render/RendererContainers.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {
namespace {

class HighlightSystemTest : public BoardFixture {
protected:
    void AddServices(ScopedContext& levelContext) override {
        levelContext.AddServiceToRegisterOverride<HighlightSystem>(highlights);
    }

    /// Which cells of the first row show bright: 'b' for a pane behind the tiles, 'd' for one over them.
    std::string Panes() {
        std::string panes;
        auto& containers = Resolve<RendererContainers>();
        for (int x = 0; x < Board().Width; ++x) {
            const Vec2 place = BoardView().ToLocalPosition(Coords{x, 0});
            const auto holds = [&](Node& container) {
                for (int child = 0; child < container.ChildCount(); ++child) {
                    if (glm::distance(Vec2(container.Child(child).LocalPosition()), place) < 0.5f) return true;
                }
                return false;
            };
            // Panes are found by place, not by index, because they change containers. The floors
            // are asked first, and '-' marks a cell with no pane in either.
            panes += holds(containers.FloorsOverlay()) ? 'b' : holds(containers.TilesOverlay()) ? 'd' : '-';
        }
        return panes;
    }
    // A pane that is switched off counts as 0, while -1 means that the cell has no pane at all, so
    // a lost pane cannot pass for a bright cell.
    float DimOf(Coords coords) {
        for (Node* container :
             {&Resolve<RendererContainers>().FloorsOverlay(), &Resolve<RendererContainers>().TilesOverlay()}) {
            for (int child = 0; child < container->ChildCount(); ++child) {
                Node& pane = container->Child(child);
                if (glm::distance(Vec2(pane.LocalPosition()), BoardView().ToLocalPosition(coords)) < 0.5f)
                    return pane.IsActive() ? pane.Require<Image>().color.a : 0;
            }
        }
        return -1;
    }

    std::shared_ptr<HighlightSystem> highlights = std::make_shared<HighlightSystem>();
};

TEST_F(HighlightSystemTest, ABoosterLightsOnlyTheCellsThatItCanTakeUntilItIsPutDown) {
    // A shovel digs neither a drop item nor a colour bomb.
    Show("R ! G @");
    highlights->LeaveOnlyAvailableTo(BoosterItem::Shovel);
    EXPECT_EQ(Panes(), "bdbd");
    highlights->Reset();
    // At rest the panes all lie over the tiles again, so "dddd" tells where they are and not that
    // the board is dark.
    EXPECT_EQ(Panes(), "dddd");
    highlights->Reset();
    EXPECT_EQ(Panes(), "dddd") << "a second reset changes nothing";
}

TEST_F(HighlightSystemTest, ASpecialHintDimsTheRestAndPulsesItsTilesUntilItIsReset) {
    Show("R G B Y");
    Node& pulsing = ViewAt({1, 0}).LocalAnchor();
    const Vec3 rest = pulsing.Scale();
    // Cell 1 is named twice on purpose: the repeat must neither move its pane back nor spoil the
    // scale it returns to.
    const std::vector<Coords> targets{{1, 0}, {1, 0}, {3, 0}};
    highlights->Highlight(targets, 1, 6);
    Pass(0.5);
    EXPECT_EQ(Panes(), "dbdb");
    EXPECT_GT(pulsing.Scale().x, rest.x * 1.05f);
    EXPECT_GT(DimOf({0, 0}), 0.3f);

    highlights->Reset();
    Pass(0.3);
    EXPECT_EQ(Panes(), "dddd");
    EXPECT_EQ(pulsing.Scale(), rest);
    EXPECT_EQ(DimOf({0, 0}), 0) << "the board brightens in a quarter of a second";
}

}  // namespace
}  // namespace QFN::Match3
