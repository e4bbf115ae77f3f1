/*
 * Checks when the HUD and its bottom bar show, hide and give way to pop-ups and screen changes.
 * Shows and hides are requests that the manager settles in a later frame, so the tests run a few
 * frames before they look. A listener writes down each reported change, which lets them tell one
 * clean switch from a flicker. The rest goes through the bar itself: its buttons, its selection
 * and the badge on its menu.
 */
#include <gmock/gmock.h>

#include "support/PopupFixture.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/IScreensManager.h"
#include "ui/hud/BottomBarController.h"
#include "ui/hud/GenericHudManager.h"
#include "ui/hud/Notifiers.h"
#include "world/globe/Globe.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The started game on the globe, with the HUD's changes written down.
class HudManagerTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The tests begin on the globe, and its intro has to be over first.
        Await("the globe's intro", [] { return GlobeHelper::IsIntroFinished; });
        // The fixture put its pop-ups away without hiding them.
        Hud().ShowHudDelayed();
        // Lets the show take effect before the listener is attached, so the list of changes starts
        // empty.
        Frames(3);
        Hud().HudShown.Add(&listener, [this](bool shown) { changes.push_back(shown); });
    }

    GenericHudManager& Hud() { return Resolve<GenericHudManager>(); }
    BottomBarController& Bar() { return *Hud().GetBottomBarController(); }
    // Brings the HUD to a hidden state and forgets how it got there, so that what a test finds in
    // the list is its own doing.
    void HideAtOnce() {
        Hud().TryToHide(true);
        Frames(3);
        changes.clear();
    }

    Object listener;
    std::vector<bool> changes;
};

// Two pop-ups make one hide and one show. The HUD goes with the first, stays away while either is
// open and returns after the last is closed.
TEST_F(HudManagerTest, ShowsOnTheGlobeAndGivesWayToEachPopup) {
    ASSERT_TRUE(Hud().IsHudVisible());
    EXPECT_TRUE(Bar().IsShown);
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Globe);

    Resolve<GenericModalFactory>().ShowWithOkButton("", "One");
    Resolve<GenericModalFactory>().ShowNoConnectionModal();
    Settle();
    EXPECT_FALSE(Hud().IsHudVisible());
    Tap("NoConnectionModal/ok");
    EXPECT_FALSE(Hud().IsHudVisible()) << "the first pop-up is still open";
    Tap("GenericModal/ok");
    EXPECT_TRUE(Hud().IsHudVisible());
    EXPECT_THAT(changes, ElementsAre(false, true));
}

// Requests are gathered and the last one wins. Show, hide, show from a hidden state is reported as
// a single show, and not before the next frame.
TEST_F(HudManagerTest, ABurstOfRequestsEndsInItsLastAtTheNextFrame) {
    HideAtOnce();
    Hud().ShowHudDelayed();
    Hud().TryToHide(false);
    Hud().ShowHudDelayed();
    EXPECT_FALSE(Hud().IsHudVisible());
    Frames(3);
    EXPECT_THAT(changes, ElementsAre(true));

    // The HUD is up here, so a hide followed by a show in the same frame ends where it began and
    // the list stays at one entry.
    Hud().TryToHide(false);
    Hud().ShowHudDelayed();
    Frames(3);
    EXPECT_THAT(changes, ElementsAre(true)) << "a hide taken back in its frame shows nothing";
}

// A blocked show is kept and not lost: lifting the block brings the HUD up without another
// request.
TEST_F(HudManagerTest, ABlockHoldsAShowUntilItIsLifted) {
    HideAtOnce();
    Hud().BlockHud(true);
    Hud().ShowHudDelayed();
    Frames(10);
    EXPECT_THAT(changes, IsEmpty());

    Hud().BlockHud(false);
    Frames(3);
    EXPECT_THAT(changes, ElementsAre(true));
}

TEST_F(HudManagerTest, ATemporaryHideEndsATenthOfASecondAfterTheLastCall) {
    // Renews the hide in every frame, so its tenth of a second keeps starting over. The wait of
    // 0.15 seconds afterwards is long enough for it to run out.
    for (int frame = 0; frame < 30; ++frame) {
        Hud().TemporaryHide(false);
        Frames(1);
    }
    EXPECT_FALSE(Hud().IsHudVisible());
    EXPECT_TRUE(Bar().IsShown) << "the bottom bar stays when asked";
    Pass(0.15);
    EXPECT_TRUE(Hud().IsHudVisible());

    // The end of a temporary hide goes back to what was decided before it. Here that was a hide,
    // so nothing comes up.
    HideAtOnce();
    Hud().TemporaryHide(true);
    Pass(0.3);
    EXPECT_FALSE(Hud().IsHudVisible()) << "after a hide, the decision stays hidden";
    EXPECT_FALSE(Bar().IsShown);
}

TEST_F(HudManagerTest, ASecondInitListensOnce) {
    // The manager is already at work when Init is called again. One pop-up must still be reported
    // as one hide and one show.
    Hud().Init(App().Context());
    Hud().ShowHudDelayed();
    Frames(3);
    changes.clear();
    Resolve<GenericModalFactory>().ShowWithOkButton("", "One");
    Settle();
    Tap("GenericModal/ok");
    EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(HudManagerTest, TheBottomBarStaysBetweenTheGlobeAndAMapAndSelectsHome) {
    Pass(0.5);
    // Taps through the driver and runs a single frame, because the transition has to be caught
    // while it is still in progress.
    driver->Tap("bottomBar/home");
    Frames(1);
    ASSERT_TRUE(Resolve<IScreensManager>().IsTransitionInProgress());
    // Gathered over every frame of the transition, so a bar that is gone for just one of them
    // fails the test.
    bool barStayed = true;
    while (Resolve<IScreensManager>().IsTransitionInProgress()) {
        barStayed = barStayed && Bar().IsShown;
        Frames(1);
    }
    Settle();
    (void)TakeErrors();  // The map of a new player logs some of its own.
    EXPECT_TRUE(barStayed);
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_TRUE(Hud().IsHudVisible());
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Home);

    Tap("bottomBar/globe");
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MainScreen);
}

TEST_F(HudManagerTest, TheMenuOpensFromTheBarAndASecondTapClosesIt) {
    Pass(0.5);
    Tap("bottomBar/menu");
    EXPECT_TRUE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(Bar().IsShown) << "the bar stays over its own pop-up";
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Menu);

    // Calls the button's handler directly for the second press. The menu closes and the selection
    // falls back to the globe, the screen beneath.
    Bar().MenuButtonClickHandler(false);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Globe);

    Tap("bottomBar/menu");
    // A row of the menu puts its own panel in the menu's place, so the two are not open together.
    Tap("MenuModal/travel");
    EXPECT_TRUE(IsOpen(ModalsType::LocationsPanel));
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
}

// Counts above nine are cut to "9+", so 12 shows that and 3 shows itself. The new text is there
// without a frame in between, and a reset takes the whole badge away.
TEST_F(HudManagerTest, TheMenuBadgeCountsWhatWaitsInside) {
    BaseNotifier& selfie = Resolve<NotifierAggregator>().GetSelfieNotifier();
    selfie.SetNotifier(12);
    Pass(0.5);
    EXPECT_EQ(TextOf("bottomBar/menu/badge"), "9+");
    selfie.SetNotifier(3);
    EXPECT_EQ(TextOf("bottomBar/menu/badge"), "3");
    selfie.ResetNotifier();
    Frames(1);
    EXPECT_FALSE(Sees("bottomBar/menu/badge"));
}

}  // namespace
}  // namespace QFN
