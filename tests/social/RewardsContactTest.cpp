// The HUD's button of a prize sent by post, and the countries that the prize can be sent to.
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "core/screens/IScreensManager.h"
#include "engine/render/Renderer.h"
#include "engine/system/FileSystem.h"
#include "social/rewards/RewardsContactDataManager.h"
#include "social/rewards/ShopifyCountries.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/globe/SafeMapOpener.h"

namespace QFN {
namespace {

class RewardsContactTest : public PopupFixture {
protected:
    // Opening the map takes a while, so this waits until the screen manager reports it and then
    // lets it settle; the checks that follow may rely on the current screen.
    void OpenMap() {
        SafeMapOpener(App().Context()).OpenMapScreen("paris");
        Await("the map", [this] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen; });
        Settle();
    }
};

TEST_F(RewardsContactTest, TheButtonShowsOnTheMapForAPrizeAndAsksForItsContact) {
    auto& contact = Resolve<RewardsContactDataManager>();
    OpenMap();
    // The map is open but the inventory holds no hat yet, so the missing prize is the reason here.
    EXPECT_FALSE(contact.ShouldHudBeShown()) << "no prize";
    EXPECT_FALSE(Sees("RewardsContactHudButton/prize"));

    Resolve<IPlayerManager>().PlayerInventory().AddItem("hat", 1);
    // The answer changes as soon as the hat is in the inventory, with no change of screen.
    EXPECT_TRUE(contact.ShouldHudBeShown());
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Settle();
    // The hat is still owned, so here the screen alone turns the answer to false.
    EXPECT_FALSE(contact.ShouldHudBeShown()) << "not on the globe";
    OpenMap();
    // The button may appear after the map has settled, hence a wait and not a plain check.
    Await("the prize button", [this] { return Sees("RewardsContactHudButton/prize"); });
    EXPECT_TRUE(Sees("RewardsContactHudButton/bubble")) << "its first appearance says what it is for";
    // Saves a picture when the variable names a folder; without it the block is skipped and the
    // test's checks are the same.
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR")) {
        Pass(1);
        System<FileSystem>().Write(Path(folder) / "prize-button.png", System<Renderer>().Screenshot().EncodePng());
    }
    Tap("RewardsContactHudButton/prize");
    ASSERT_TRUE(IsOpen(ModalsType::PhysicalRewards));
    EXPECT_TRUE(Sees("PhysicalRewardModal/cap"));
    // Closing the pop-up without giving a contact must not use up the prize.
    Tap("PhysicalRewardModal/close");
    Settle();
    EXPECT_TRUE(Sees("RewardsContactHudButton/prize")) << "the hat still waits";
    EXPECT_FALSE(Sees("RewardsContactHudButton/bubble")) << "said once";
}

TEST_F(RewardsContactTest, ShippingCountriesAreFoundByExactCodeOrNameWithTheirRegions) {
    const ShopifyCountry* canada = ShopifyCountries::FromShortCode("CA");
    // Stops the test on a null result, as the lines below dereference the country.
    ASSERT_NE(canada, nullptr);
    EXPECT_EQ(canada->countryName, "Canada");
    // Compares pointers: both lookups must lead to the same entry, not to equal copies.
    EXPECT_EQ(ShopifyCountries::FromName("Canada"), canada);
    EXPECT_EQ(ShopifyCountries::FromShortCode("ca"), nullptr) << "case counts";
    ASSERT_NE(ShopifyCountries::FromShortCode(*canada, "ON"), nullptr);
    EXPECT_EQ(ShopifyCountries::FromShortCode(*canada, "ON")->name, "Ontario");
    EXPECT_EQ(ShopifyCountries::FromName(*canada, "Quebec")->shortCode, "QC");
    // A region is sought within the country passed in, and no match gives null, as it does for
    // countries.
    EXPECT_EQ(ShopifyCountries::FromName(*canada, "Texas"), nullptr);
    EXPECT_EQ(ShopifyCountries::FromName("Atlantis"), nullptr);
}

}  // namespace
}  // namespace QFN
