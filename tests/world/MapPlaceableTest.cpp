/*
 * Pins what a MapPlaceable derives from its config and how its price, time left and star balance
 * move. Make() turns the few fields a test cares about into a full config. The tests of time then
 * add a saved record, without which an end time cannot be stored.
 */
#include <gmock/gmock.h>

#include "world/wonders/MapPlaceable.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct Wonder {
    std::string levelUid;
    std::vector<int> tiers;
    std::vector<std::pair<std::string, int>> reward;
    float constructionTime = 0;
};

// The 25 passed at the end is the number of VIP coins that the wonder's reward has to pay,
// whatever the config says.
MapPlaceable Make(const Wonder& wonder) {
    auto config = std::make_shared<FBConfig::MapPlaceableConfigT>();
    config->Uid = "arch";
    config->LocationUid = "rome";
    config->LevelUid = wonder.levelUid;
    config->LevelProgressionRequirements = wonder.tiers;
    config->ConstructionTime = wonder.constructionTime;
    config->InstantFinishPriceFb = FBConfig::PriceT{{{"gems", 40}, {"regular", 0}, {"coins", 1}}};
    for (const auto& [key, value] : wonder.reward) config->RewardFb.push_back({key, value});
    return MapPlaceable(config, 25);
}

TEST(MapPlaceable, TheFocusLevelFixesTheUnlockLevelAndTheSortOrder) {
    const struct {
        std::string levelUid, unlockLevelUid;
        int sortOrder;
    } cases[] = {{"rome30", "rome20", 20}, {"rome10", "", 0}, {"rome4", "", -6}, {"", "", -10}};
    // Ten is taken off the focus level's number: rome30 sorts at 20 and unlocks with rome20, while
    // rome4 sorts at 4 - 10 = -6, below any real level.
    for (const auto& [levelUid, unlockLevelUid, sortOrder] : cases) {
        const MapPlaceable wonder = Make({.levelUid = levelUid, .reward = {{"regular", 1}}});
        EXPECT_EQ(wonder.UnlockLevelUid, unlockLevelUid) << levelUid;
        EXPECT_EQ(wonder.CustomSortOrder, sortOrder) << levelUid;
    }
}

TEST(MapPlaceable, ThePriceTakesThreeTiersOrTenEachAndTheRewardAlwaysPaysTheVipCoins) {
    const auto price = [](const MapPlaceable& wonder) {
        const auto& [classic, medium, difficult] = wonder.TiersCurrenciesPrice;
        return std::vector{classic, medium, difficult};
    };
    EXPECT_THAT(price(Make({.tiers = {3, 4, 5}})), ElementsAre(3, 4, 5));
    // A list with other than three entries is dropped as a whole, and the tiers cost ten each.
    EXPECT_THAT(price(Make({.tiers = {3, 4}})), ElementsAre(10, 10, 10));
    EXPECT_THAT(price(Make({.tiers = {3, 4, 5, 6}})), ElementsAre(10, 10, 10));

    const MapPlaceable paying = Make({.reward = {{"regular", 500}, {"vip", 3}}});
    // The configured 3 VIP coins are replaced by 25, not added to them.
    EXPECT_THAT(paying.Reward, ElementsAre(Pair("regular", 500), Pair("vip", 25)));
    EXPECT_THAT(Make({}).Reward, ElementsAre(Pair("vip", 25)));
}

TEST(MapPlaceable, TheInstantPriceShrinksWithTheTimeLeftToOneOfEachPricedCurrency) {
    MapPlaceable instant = Make({});
    // Without a construction time the full price stands; the currency priced at 0 is left out.
    EXPECT_THAT(instant.GetRemainingInstantPrice(100), ElementsAre(Pair("gems", 40), Pair("coins", 1)));

    MapPlaceable timed = Make({.constructionTime = 100});
    // Without a record there is no end time to count down to, which reads as -1, not as 0 for a
    // finished one.
    EXPECT_EQ(timed.GetRemainingTime(100), -1);
    timed.SetConstructionEndTime(1000);
    EXPECT_EQ(timed.ConstructionEndTime(), 0) << "no record, nothing to set";
    timed.SetupPB(std::make_shared<PBGame::PBMapPlaceable>());
    // Starts at -1, so the 0 expected below can come from the event alone, which passes the value
    // before the change.
    int previous = -1;
    timed.ConstructionEndTimeChanged.Add(Owner::Forever(), [&](MapPlaceable&, int before) { previous = before; });
    timed.SetConstructionEndTime(1000);
    EXPECT_EQ(previous, 0);
    // With 50 of 100 left half the price remains: 40 gems become 20, and the single coin stays at
    // the minimum of one.
    EXPECT_THAT(timed.GetRemainingInstantPrice(950), ElementsAre(Pair("gems", 20), Pair("coins", 1)));
    // Past the end the share is held at zero, yet one of each priced currency is still asked.
    EXPECT_THAT(timed.GetRemainingInstantPrice(1200), ElementsAre(Pair("gems", 1), Pair("coins", 1)));
    EXPECT_EQ(timed.GetRemainingTime(1200), 0);
}

TEST(MapPlaceable, StarsBeyondATiersPriceDoNotCountTowardsTheOthers) {
    MapPlaceable wonder = Make({.tiers = {5, 5, 5}});
    const auto [price, current] = wonder.GetBalanceProgress({9, 5, 1});
    // The price is 5 + 5 + 5 = 15. The 9 stars count as 5, so the balance is 5 + 5 + 1 = 11.
    EXPECT_EQ(price, 15);
    EXPECT_EQ(current, 11);

    wonder.Inaugurate();
    EXPECT_TRUE(wonder.IsInaugurated());
    EXPECT_EQ(wonder.ConstructionEndTime(), 0);
}

}  // namespace
}  // namespace QFN
