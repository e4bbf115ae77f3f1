/*
 * Sets a base button state and a category tab on a fixture's button and two looks, then reads the
 * nodes back after each call. The base state and the tab go through the same cases, so the
 * difference in locking shows side by side. The looks are bound before a status is set, because
 * the status acts on them.
 */
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "liveops/leaderboards/LeaderboardCatButton.h"
#include "ui/widgets/WidgetFixture.h"

namespace QFN {
namespace {

/// What a template gives a button state: the button and the looks, either of which may be missing.
template <class State>
struct Bound : State {
    void Bind(Button& button, Node* enable, Node* disable) {
        // These members belong to a base that depends on State, so without `this->` the compiler
        // would not look for them there.
        this->_button = &button;
        this->_enable = enable;
        this->_disable = disable;
    }
};

class SocialButtonStateTest : public WidgetFixture {
protected:
    // Members are made in the order declared, and both looks hang under the button's node, so the
    // button has to come first.
    Button& button = Make<Button>("FadingButton");
    Node& on = Box("on", &button.GetNode(), {10, 10});
    Node& off = Box("off", &button.GetNode(), {10, 10});
};

TEST_F(SocialButtonStateTest, AStatusShowsItsLookAndOnlyTheBaseLocksTheButtonWhenOff) {
    struct Case {
        bool status, withOffLook, onShown, offShown, baseInteractable;
    };
    for (const Case c : {Case{true, true, true, false, true}, Case{false, true, false, true, false},
                         Case{false, false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", off look " << c.withOffLook);
        // The lit look starts opposite to what the case expects, so a status that changes nothing
        // fails.
        on.SetActive(!c.onShown);
        off.SetActive(true);
        Bound<BaseSocialButtonState<int>> base;
        base.Bind(button, &on, c.withOffLook ? &off : nullptr);
        base.SetStatus(c.status);
        EXPECT_EQ(base.PrevStatus(), c.status);
        EXPECT_EQ(on.IsActive(), c.onShown);
        EXPECT_EQ(off.IsActive(), c.offShown) << "an absent off look is left alone";
        EXPECT_EQ(base.Interactable(), c.baseInteractable);

        Bound<LeaderboardCatButton> tab;
        tab.Bind(button, &on, c.withOffLook ? &off : nullptr);
        tab.SetStatus(c.status);
        EXPECT_EQ(on.IsActive(), c.onShown);
        EXPECT_TRUE(tab.Interactable()) << "a category tab can be tapped whatever its status";
    }
}

TEST_F(SocialButtonStateTest, ATapRunsTheCallbackInPlaceOfTheButtonsOwnListeners) {
    // Added before Init, so the silence after the first tap shows that Init displaces it.
    Record(button.onClick, "earlier listener");
    Bound<LeaderboardCatButton> tab;
    tab.Bind(button, &on, &off);
    tab.Init(nullptr);
    Tap({0, 0});
    EXPECT_EQ(Heard(), std::vector<std::string>()) << "without a callback a tap does nothing";
    tab.SetCallback([this] { heard.push_back("tab"); });
    Tap({0, 0});
    EXPECT_EQ(Heard(), std::vector<std::string>{"tab"});
}

TEST_F(SocialButtonStateTest, HidingKeepsTheButtonsStateAndShowingFadesItBackToTappable) {
    Bound<BaseSocialButtonState<int>> state;
    state.Bind(button, &on, &off);
    state.SetStatus(false);
    state.SetVisible(false);
    EXPECT_FALSE(button.GetNode().IsActive());
    EXPECT_FALSE(state.Interactable());
    // Showing makes the button tappable again although the last status set was false.
    state.SetVisible(true);
    Pass(0.5);
    EXPECT_TRUE(button.GetNode().IsActive());
    EXPECT_TRUE(state.Interactable());
    EXPECT_EQ(button.GetNode().Find("dull")->Require<Image>().color.a, 0) << "the grey look has faded out";
}

}  // namespace
}  // namespace QFN
