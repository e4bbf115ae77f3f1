/*
 * Checks the panel that explains a selected booster during a level. A tap on a booster's button
 * must swap the goals for the description, and a second tap must swap them back. The main test
 * runs in an upright and in a wide window, since the panel has to keep clear of the board in both.
 * A last test asks the panel for a booster that the config does not know.
 */
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "board/render/IGridController.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "level/screen/Boosts.h"
#include "level/views/BoostDescriptionPanel.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

class BoostDescriptionTest : public LevelFixture {
protected:
    // Searches the level screen's buttons by booster id and throws when none fits, so a missing
    // button fails the test by name.
    [[nodiscard]] static BoostButton& Button(std::string_view uid) {
        for (BoostButton* button : Controller().GetNode().GetAllInChildren<BoostButton>())
            if (button->Id() == uid) return *button;
        throw std::logic_error(fmt::format("No button for {}", uid));
    }
    // Taps the centre of the node's rectangle, turned into screen coordinates by the view that the
    // renderer gives for that node, then lets 0.4 s pass for the screen to respond.
    void TapNode(const Node& node) {
        driver->Tap(System<Renderer>().ViewOf(node).WorldToScreen(Vec3(node.WorldRect().Center(), 0)));
        Pass(0.4);
    }
};

/// In a phone's window and in a laptop's, where the panels stand beside the board.
class BoostDescriptionInAWindowTest : public BoostDescriptionTest,
                                      public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        // The window's size has to be in the options before the base set-up runs.
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        BoostDescriptionTest::SetUp();
    }
};

// The description stands where the goals stood, whole on the screen and clear of the board that the booster aims at.
TEST_P(BoostDescriptionInAWindowTest, ASelectedBoosterIsExplainedInPlaceOfTheGoals) {
    PassLevels(30);
    Resolve<IPlayerManager>().PlayerInventory().AddBooster("shovel", 1);
    Open("paris3");
    // Shows that the panel is hidden at first, so that its later appearance is due to the tap.
    EXPECT_FALSE(Sees("boostDescription/panel"));

    TapNode(Button("shovel").GetNode());
    ASSERT_TRUE(Sees("boostDescription/panel"));
    EXPECT_EQ(TextOf("boostDescription/name"), "Hammer");
    EXPECT_FALSE(Sees("LevelCanvas/goals"));
    EXPECT_TRUE(Sees("boostDescription/icons/tool")) << "the icon of the booster at work";
    Pass(0.5);
    Shot(fmt::format("booster-description-{}x{}", GetParam()[0], GetParam()[1]));
    const Rect panel = *driver->Bounds("boostDescription/panel");
    EXPECT_FALSE(panel.Overlaps(Screen::BoundsOf(InLevel<Match3::IGridController>().Transform())));
    // The part shared with the safe area equals the panel only if no edge of the panel lies
    // outside it.
    EXPECT_EQ(Intersection(panel, Screen::SafeRect()), panel) << "whole on the screen";

    TapNode(Button("shovel").GetNode());
    EXPECT_FALSE(Sees("boostDescription/panel"));
    EXPECT_TRUE(Sees("LevelCanvas/goals"));
}

INSTANTIATE_TEST_SUITE_P(Windows, BoostDescriptionInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

TEST_F(BoostDescriptionTest, AnUnknownBoosterIsReportedAndShowsNothing) {
    Open("paris3");
    InLevel<IBoostDescriptionPanel>().Show("magic");
    // ElementsAre demands this one message and no other error beside it.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[Match3] Booster magic is not found in the config"));
    EXPECT_FALSE(Sees("boostDescription/panel"));
}

}  // namespace
}  // namespace QFN
