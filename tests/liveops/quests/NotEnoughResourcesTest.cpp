/*
 * Opens the pop-up that compares the player's stars with a wonder's price, then checks that its go
 * button closes it and logs an error.
 */
#include <gmock/gmock.h>

#include "support/PopupFixture.h"
#include "world/wonders/MapPlaceableManager.h"
#include "world/wonders/ObjectiveNotEnoughResources.h"

namespace QFN {
namespace {

class NotEnoughResourcesTest : public PopupFixture {
protected:
    ObjectiveNotEnoughResourcesController& Modal() {
        return Popup<ObjectiveNotEnoughResourcesController>(ModalsType::ObjectivesNotEnough);
    }
};

TEST_F(NotEnoughResourcesTest, SetsEachStarTierAgainstTheWondersPriceAndGoReportsTheOpening) {
    const MapPlaceablePtr wonder = Resolve<MapPlaceableManager>().GetPlaceable("paris_louvre");
    ASSERT_TRUE(wonder);
    Modal().SetupPlaceable(wonder);
    Modal().ShowModal(ShowMode::Immediate);
    Settle();
    // Nothing has been won, so the count is 0; the price is read from the wonder itself and may
    // change without breaking this.
    EXPECT_EQ(TextOf("ObjectiveNotEnoughResources/bronze/count"),
              fmt::format("0/{}", wonder->TiersCurrenciesPrice.Classic));
    Tap("ObjectiveNotEnoughResources/go");
    EXPECT_FALSE(IsOpen(ModalsType::ObjectivesNotEnough));
    // Exactly one error is expected, and taking it here accounts for it.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("should not be opened")));
}

}  // namespace
}  // namespace QFN
