/*
 * Drives a goal tier taken from a pop-up template and reads the outcome from the scene: the
 * count's text, the tick's active flag and the bar's progress. SetUp finds the tier, and the tests
 * then call its Setup and fill methods. Animated fills are checked by letting time run with Pass
 * between two readings.
 */
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "hud/TierProgress.h"
#include "support/PopupFixture.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace QFN {
namespace {

class TierProgressTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Node& popup = Asset<Template>("ObjectiveNotEnoughResources")->Instantiate(&Node::Create("tiers"));
        // The bronze path is preferred; a template without it falls back to a TierProgress found
        // among the pop-up's children.
        tier = popup.Find("window/content/bronze") ? &popup.Find("window/content/bronze")->Require<TierProgress>()
                                                   : popup.GetInChildren<TierProgress>();
        ASSERT_TRUE(tier);
    }
    [[nodiscard]] float Fill() const { return tier->GetNode().GetInChildren<ProgressBar>()->GetProgress(); }
    [[nodiscard]] const Node& Child(std::string_view path) const { return *tier->GetNode().Find(path); }

    TierProgress* tier = nullptr;
};

TEST_F(TierProgressTest, TheCountStopsAtTheGoalAndATickReplacesItOnceReached) {
    // A current of 5 is cut to the goal of 3. A goal of 0 counts as reached, so its fill is 1.
    const struct {
        int Current, Goal;
        std::string Text;
        float Fill;
        bool Reached;
    } cases[] = {{5, 3, "3/3", 1, true}, {0, 0, "0/0", 1, true}, {2, 4, "2/4", 0.5f, false}, {0, 7, "0/7", 0, false}};
    for (const auto& [current, goal, text, fill, reached] : cases) {
        tier->Setup(current, goal);
        EXPECT_EQ(Child("bar/count").Require<Text>().GetText(), text);
        EXPECT_FLOAT_EQ(Fill(), fill) << text;
        EXPECT_EQ(Child("bar/count").IsActive(), !reached) << text;
        EXPECT_EQ(Child("tick").IsActive(), reached) << text;
    }
}

TEST_F(TierProgressTest, AFillAnimationStartsAtOnceAndMovesAfterItsDelay) {
    tier->SetFillAmount(3);
    EXPECT_FLOAT_EQ(Fill(), 1);
    // The last argument is the delay. At 0.4 s the fill still waits for 0.5 s; at 1 s it is past
    // 0.5 + 0.3 and stands at its end.
    tier->RunFillAnimation(0.2f, 0.9f, 0.3f, 0.5f);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    Pass(0.4);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    Pass(0.6);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);

    tier->Setup(3, 4);
    // Setup has already put the fill at 0.75, so it is moved away first; otherwise the last check
    // would hold without any animation.
    tier->SetFillAmount(0.25f);
    tier->IncrementProgressBar();
    Pass(0.6);
    EXPECT_FLOAT_EQ(Fill(), 0.75f) << "the fill moves to the share of the last set-up";
}

}  // namespace
}  // namespace QFN
