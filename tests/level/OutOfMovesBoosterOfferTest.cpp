/*
 * Plays through the offer of a booster pack at the end of a level's moves: buying, declining,
 * going to the store for lack of coins, and a booster that has no pack. Open sets the coins and
 * hands the pop-up two callbacks, which count purchases and cancels; the tests read these counters
 * to see which answer the level would get.
 */
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"
#include "level/LevelPopupFixture.h"

#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "support/RecordedAnalytics.h"

namespace QFN {
namespace {

class OutOfMovesBoosterOfferTest : public LevelPopupFixture {
protected:
    void Open(int64_t coins, std::string booster = "shovel", int extraMoves = 5) {
        SetCoins(coins);
        Modal().SetupBooster(
            std::move(booster), [this] { ++purchases; }, [this] { ++cancels; }, extraMoves, Stage::Better);
        Modal().ShowModal();
        Settle();
    }
    [[nodiscard]] OutOfMovesBoosterOfferController& Modal() {
        return Popup<OutOfMovesBoosterOfferController>(ModalsType::OutOfMovesBoosterOfferModal);
    }

    int purchases = 0, cancels = 0;
};

TEST_F(OutOfMovesBoosterOfferTest, OffersTheSmallestPackWithItsMoves) {
    Open(1000);
    EXPECT_EQ(Modal().Pack()->Amount, 1);
    EXPECT_EQ(TextOf("OutOfMovesBoosterOfferModal/ribbon/title"), "Hammer deal!");
    EXPECT_EQ(TextOf("OutOfMovesBoosterOfferModal/sticker/label"), "+5");
    EXPECT_TRUE(Sees("OutOfMovesBoosterOfferModal/hammer"));
    EXPECT_FALSE(Sees("OutOfMovesBoosterOfferModal/item"));

    const int before = Items().GetBoosterAmount("shovel");
    Tap("OutOfMovesBoosterOfferModal/buy");
    // The pack costs 190 coins: 1000 - 190 = 810.
    EXPECT_EQ(Coins(), 810);
    EXPECT_EQ(Items().GetBoosterAmount("shovel"), before + 1);
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));
}

TEST_F(OutOfMovesBoosterOfferTest, WithoutALevelTheSpendingNamesTheLastLevelPassed) {
    // Set before the purchase, since no level is open here and the spending event takes its item
    // from the profile.
    Resolve<IAccountManager>().Profile().SetLastLevelPassedId("paris3");
    const auto analytics = RecordedAnalytics::Add();
    Open(1000);
    Tap("OutOfMovesBoosterOfferModal/buy");
    ASSERT_EQ(purchases, 1);
    int named = 0;
    for (const std::string& event : analytics->events)
        if (event.find(R"("category":"in_game_purchase")") != std::string::npos) {
            EXPECT_THAT(event, testing::HasSubstr(R"("item":"paris3")"));
            ++named;
        }
    // The purchase writes two events of this category and both must name the level; the count also
    // keeps the loop from passing with no event found.
    EXPECT_EQ(named, 2);
}

TEST_F(OutOfMovesBoosterOfferTest, WithoutMovesThereIsNoSticker) {
    Open(1000, "shovel", 0);
    EXPECT_FALSE(Sees("OutOfMovesBoosterOfferModal/sticker"));
    EXPECT_FALSE(Sees("OutOfMovesBoosterOfferModal/moves"));
}

TEST_F(OutOfMovesBoosterOfferTest, TooFewCoinsLeadBackToTheOfferAndCloseDeclines) {
    Open(100);
    Tap("OutOfMovesBoosterOfferModal/buy");
    // 100 coins do not cover the 190 of the pack, so the tap takes nothing.
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(IsOpen(ModalsType::Store)) << "the store opens at the coins";
    EXPECT_FALSE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));
    Tap("StoreModal/close");
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));
    EXPECT_EQ(purchases, 0);

    Tap("OutOfMovesBoosterOfferModal/close");
    // One cancel in all: the trip to the store and back did not count as a refusal, only the
    // offer's own close button did.
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));
}

// The cancel callback runs within Open, though the pop-up never shows, so the caller gets its
// answer without a tap.
TEST_F(OutOfMovesBoosterOfferTest, ABoosterWithoutPacksIsNotOfferedAndCountsAsDeclined) {
    Open(1000, "superboost");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[Match3] Missing config for: superboost"));
    EXPECT_FALSE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));
    EXPECT_EQ(purchases, 0);
    EXPECT_EQ(cancels, 1) << "the level that asked must still end";
}

}  // namespace
}  // namespace QFN
