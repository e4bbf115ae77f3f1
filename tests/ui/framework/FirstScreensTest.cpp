#include "engine/system/Device.h"
#include "engine/ui/Slider.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/IScreensManager.h"

namespace QFN {
namespace {

using LoadingScreenTest = GameFixture;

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

    System<Device>().isNetworkReachable = false;
    Tap("LandingScreen/Facebook");
    Tap("NoConnectionModal/ok");

    driver->Tap("LandingScreen/play");
    EXPECT_TRUE(HasAny(Resolve<IScreensManager>().GetTransitionTargetScreenType(),
                       ScreenType::MainScreen | ScreenType::MapScreen));
    Settle();
}

}  // namespace
}  // namespace QFN
