#include <gmock/gmock.h>

#include <cstdlib>

#include "account/player/IPlayerManager.h"
#include "app/locks/LockTypes.h"
#include "core/events/IEventDispatcher.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/hud/Notifiers.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/poi/POIManager.h"

namespace QFN {
namespace {

/// Paris up to its first wonder, and the menu's way to its points of interest.
class POIScreenTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        auto& cities = Resolve<LocationManager>();
        cities.InitStateOfLocation("paris");
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 10);
    }

    [[nodiscard]] ScreenType Screen() { return Resolve<IScreensBuilder>().CurrenScreenType(); }
    /// Where a developer asks for them, the pictures of the screen.
    void Shoot(std::string_view name) {
        if (const char* folder = std::getenv("POI_SHOTS")) driver->Shot(Path(folder) / fmt::format("{}.png", name));
    }
};

TEST_F(POIScreenTest, OpensACityFromTheMenuAndAFeedFromItsCards) {
    const ScreenType before = Screen();
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Tap("explore");
    EXPECT_EQ(Screen(), ScreenType::POIScreen);
    EXPECT_EQ(TextOf("POIScreen/city/name"), "Paris");
    EXPECT_FALSE(Sees("HudBottomBar"));
    // The baker and Notre-Dame are open, the Louvre beside them waits for its level.
    EXPECT_THAT(driver->FindVisible("POIEntityCard/locked"), testing::SizeIs(1));
    Shoot("city");

    auto& poi = Resolve<POIManager>();
    Tap("POIEntityCard");
    EXPECT_TRUE(Sees("POIScreen/feed"));
    EXPECT_EQ(TextOf("POIScreen/feed/header/name"), "The baker of Rue Cler");
    EXPECT_TRUE(poi.GetEntity("paris_baker")->IsVisited());
    EXPECT_TRUE(poi.GetEntity("paris_baker")->IsUnlocked());
    Shoot("feed");

    Back();
    EXPECT_TRUE(Sees("POIScreen/city"));
    Back();
    EXPECT_EQ(Screen(), before);
}

TEST_F(POIScreenTest, CountsWhatOpensElsewhereUntilTheScreenShowsIt) {
    auto& events = Resolve<IEventDispatcher>();
    auto& badge = Resolve<NotifierAggregator>().GetNotifierByType(NotifierType::POINotifier);
    events.TriggerEvent(LockItemUnlockedEvent({.Uid = "paris_louvre", .LockItemType = LockItemType::POI}));
    events.TriggerEvent(LockItemUnlockedEvent({.Uid = "shovel", .LockItemType = LockItemType::Booster}));
    EXPECT_EQ(badge.GetStatus(), 1);
    EXPECT_EQ(Resolve<IPlayerManager>().Player().PlayerDO().NotificationsDictionary.at("poi"), 1);

    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Tap("explore");
    EXPECT_EQ(badge.GetStatus(), 0);
    events.TriggerEvent(LockItemUnlockedEvent({.Uid = "paris_arcdetriomphe", .LockItemType = LockItemType::POI}));
    EXPECT_EQ(badge.GetStatus(), 0);
}

}  // namespace
}  // namespace QFN
