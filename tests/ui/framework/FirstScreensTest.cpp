/*
 * Plays through the loading screen, the landing screen, the globe and a city's map by taps and
 * presses of the back key. What the player would see is read through the driver, and which screen
 * is current, or is being changed to, is asked of the screens manager. A screen change takes time,
 * so a check on the change itself follows a bare driver tap, and a check on its result comes after
 * Settle.
 */
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/screens/IScreensManager.h"
#include "engine/input/UiEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/LandingScreen.h"

namespace QFN {
namespace {

using LoadingScreenTest = GameFixture;

// The text must hold 90% to 99%, so the wait has to end before the bar is full: at 0.93 a text
// such as 93% matches, while 100% would not.
TEST_F(LoadingScreenTest, IsThereFromTheFirstFrameAndCountsUp) {
    Launch();
    const Driver driver(*game);
    Frames();
    ASSERT_FALSE(driver.FindVisible("LoadingScreen/logo").empty());
    Await("most of the bar", [&] {
        const Node* bar = driver.FindVisible("LoadingScreen/bar").at(0);
        return bar->Require<Slider>().Value() > 0.9f;
    });
    EXPECT_THAT(driver.Tree("LoadingScreen").ToJson(), testing::ContainsRegex("9[0-9]%"));
}

using LandingScreenTest = PopupFixture;

TEST_F(LandingScreenTest, AsksBeforeQuittingNeedsANetworkToConnectAndPlays) {
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::LandingScreen);
    Back();
    EXPECT_TRUE(IsOpen(ModalsType::GenericModal));
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));

    // Nothing sets this back, so the tap on play below is made without a network too.
    System<Device>().isNetworkReachable = false;
    Tap("LandingScreen/Facebook");
    Tap("NoConnectionModal/ok");

    // The target is read straight after the tap, while the change is still going on. Either screen
    // will do, as the two types are joined into one mask.
    driver->Tap("LandingScreen/play");
    EXPECT_TRUE(HasAny(Resolve<IScreensManager>().GetTransitionTargetScreenType(),
                       ScreenType::MainScreen | ScreenType::MapScreen));
    Settle();
}

TEST_F(LandingScreenTest, ShowsWhoIsSignedInWithTheirPictureAndName) {
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::LandingScreen);
    Settle();
    EXPECT_FALSE(Sees("LandingScreen/avatar"));
    auto& profile = Resolve<IAccountManager>().Profile();
    profile.SetDisplayName("Pepper");
    profile.SetAvatar("avatar_pepper");

    auto& view = *driver->FindVisible("LandingScreen").at(0)->GetInChildren<LandingViewPresenter>();
    view.SetAccountAlreadyConnected(AccountType::Facebook);
    view.RefreshThirdPartyLoginsView();
    // The picture may arrive some frames after the name, so each step on the way to it may still
    // be missing: the visible node, its image, the sprite.
    Await("their picture", [&] {
        const auto photo = driver->FindVisible("LandingScreen/avatar/photo");
        const auto* image = photo.empty() ? nullptr : photo.at(0)->Get<Image>();
        return image && image->sprite && image->sprite->name == "avatar_pepper";
    });
    EXPECT_EQ(TextOf("LandingScreen/avatar/name"), "Pepper");
    EXPECT_FALSE(Sees("LandingScreen/Facebook") || Sees("LandingScreen/invitation"));
}

using RealScreensTest = PopupFixture;

/// The player's own road between the globe and a city's map, and the back key on the way.
TEST_F(RealScreensTest, TheGlobeAndTheMapTakeTurnsBehindAPictureAndTheBackKeyAsksBeforeQuitting) {
    const auto& screens = Resolve<IScreensManager>();
    ASSERT_EQ(screens.GetCurrentScreenType(), ScreenType::MainScreen);
    // The road ends on the map, so that the first press of the back key below has a map to leave.
    const std::pair<const char*, ScreenType> road[] = {
        {"play", ScreenType::MapScreen}, {"globe", ScreenType::MainScreen}, {"play", ScreenType::MapScreen}};
    for (const auto& [button, screen] : road) {
        SCOPED_TRACE(button);
        Pass(2);  // The globe turns to the city before it answers.
        driver->Tap(button);
        // A picture covers the switch and takes the taps meanwhile.
        const auto covered = [&] {
            // What a tap in the middle of the screen would hit has to lie inside the transitions
            // node. The list is tested for emptiness first, because at(0) throws on an empty one.
            const Node* hit = UiEvents::HitTest(Screen::Size() / 2.0f);
            const auto transitions = driver->FindVisible("transitions");
            return hit && !transitions.empty() && hit->IsInside(*transitions.at(0));
        };
        Await("the picture of the journey", covered);
        EXPECT_TRUE(screens.IsTransitionInProgress());
        Settle();
        EXPECT_EQ(screens.GetCurrentScreenType(), screen);
        EXPECT_FALSE(covered());
        EXPECT_TRUE(System<UiEvents>().IsEnabled());
    }
    // The back key leaves the map as its globe button does, and asks nothing.
    Back();
    EXPECT_EQ(screens.GetCurrentScreenType(), ScreenType::MainScreen);
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));

    Pass(2);
    Back();
    EXPECT_TRUE(IsOpen(ModalsType::GenericModal));
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
    EXPECT_FALSE(Runtime::Current().quitRequested);
    EXPECT_EQ(screens.GetCurrentScreenType(), ScreenType::MainScreen);
}

}  // namespace
}  // namespace QFN
