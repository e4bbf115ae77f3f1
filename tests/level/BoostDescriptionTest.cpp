#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "level/screen/Boosts.h"
#include "level/views/BoostDescriptionPanel.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

class BoostDescriptionTest : public LevelFixture {
protected:
    [[nodiscard]] static BoostButton& Button(std::string_view uid) {
        for (BoostButton* button : Controller().GetNode().GetAllInChildren<BoostButton>())
            if (button->Id() == uid) return *button;
        throw std::logic_error(fmt::format("No button for {}", uid));
    }
    void TapNode(const Node& node) {
        driver->Tap(System<Renderer>().ViewOf(node).WorldToScreen(Vec3(node.WorldRect().Center(), 0)));
        Pass(0.4);
    }
};

TEST_F(BoostDescriptionTest, ASelectedBoosterIsExplainedInPlaceOfTheGoals) {
    PassLevels(30);
    Resolve<IPlayerManager>().PlayerInventory().AddBooster("shovel", 1);
    Open("paris3");
    EXPECT_FALSE(Sees("boostDescription/panel"));

    TapNode(Button("shovel").GetNode());
    ASSERT_TRUE(Sees("boostDescription/panel"));
    EXPECT_EQ(TextOf("boostDescription/name"), "Hammer");
    EXPECT_FALSE(Sees("LevelCanvas/goals"));
    EXPECT_TRUE(Sees("boostDescription/icons/tool")) << "the icon of the booster at work";
    Shot("booster-description");

    TapNode(Button("shovel").GetNode());
    EXPECT_FALSE(Sees("boostDescription/panel"));
    EXPECT_TRUE(Sees("LevelCanvas/goals"));
}

TEST_F(BoostDescriptionTest, AnUnknownBoosterIsReportedAndShowsNothing) {
    Open("paris3");
    InLevel<IBoostDescriptionPanel>().Show("magic");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[Match3] Booster magic is not found in the config"));
    EXPECT_FALSE(Sees("boostDescription/panel"));
}

}  // namespace
}  // namespace QFN
