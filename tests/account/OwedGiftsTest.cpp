// What the game of one device takes over from another's of the same account, whichever the login keeps.
#include <gtest/gtest.h>

#include "account/player/OwedGifts.h"

namespace QFN::OwedGiftsTests {
namespace {

using OwedGifts::Giver;
using Reward = OrderedMap<std::string, int>;

int OwedCount(const PBGame::PBPlayer& player) {
    int count = 0;
    for (const auto* gifts : {&player.OwedAdminGifts, &player.OwedBuddyGifts})
        for (const auto& gift : *gifts)
            for (const auto& [uid, amount] : gift.Reward) count += amount;
    return count;
}

TEST(OwedGifts, EachGiftIsOwedByTheKeptGameOnlyWhenItNeverHeardOfIt) {
    const Reward two{{"bomb", 2}};
    struct Case {
        const char* what;
        bool keptKnowsIt, keptCreditedIt, otherCreditedIt, otherDeclinedIt;
        int owedAfter;
    };
    const Case cases[] = {
        {"owed there, unknown here", false, false, false, false, 2},
        {"owed there, credited here", true, true, false, false, 0},
        {"owed in both", true, false, false, false, 2},
        {"credited there, unknown here", false, false, true, false, 2},
        {"credited in both", true, true, true, false, 0},
        {"turned down there, unknown here", false, false, false, true, 0},
    };
    for (const Case& test : cases) {
        PBGame::PBPlayer other, kept;
        const std::string id = OwedGifts::Owe(other, Giver::Friend, two);
        if (test.keptKnowsIt) kept.OwedBuddyGifts = other.OwedBuddyGifts;
        if (test.keptCreditedIt) ASSERT_TRUE(OwedGifts::Settle(kept, Giver::Friend, id, two));
        if (test.otherCreditedIt) EXPECT_EQ(OwedGifts::SettleAll(other, Giver::Friend), two);
        if (test.otherDeclinedIt) OwedGifts::Decline(other, Giver::Friend, id);

        OwedGifts::TakeOverUnknown(other, kept);
        EXPECT_EQ(OwedCount(kept), test.owedAfter) << test.what;
        // A second login changes nothing, and what was credited or turned down stays so.
        EXPECT_FALSE(OwedGifts::TakeOverUnknown(other, kept)) << test.what;
        EXPECT_EQ(OwedGifts::SettleAll(kept, Giver::Friend).GetOr("bomb"), test.owedAfter) << test.what;
        EXPECT_FALSE(OwedGifts::Settle(kept, Giver::Friend, id, two)) << test.what;
    }
}

TEST(OwedGifts, AServersGiftComesBackAsOneAndAFriendsAsTheOther) {
    PBGame::PBPlayer other, kept;
    OwedGifts::Owe(other, Giver::Server, {{"bomb", 1}});
    OwedGifts::Owe(other, Giver::Friend, {{"regular", 5}});
    OwedGifts::SettleAll(other, Giver::Server);
    OwedGifts::SettleAll(other, Giver::Friend);
    ASSERT_TRUE(OwedGifts::TakeOverUnknown(other, kept));
    EXPECT_EQ(OwedGifts::SettleAll(kept, Giver::Server), (Reward{{"bomb", 1}}));
    EXPECT_EQ(OwedGifts::SettleAll(kept, Giver::Friend), (Reward{{"regular", 5}}));
}

// A gift of an expression alone, a friend's life-lifter, gives no amounts, and is still no gift that was turned down.
TEST(OwedGifts, AGiftOfAnExpressionAloneIsOwedWhereverItWasNotTurnedDown) {
    constexpr auto lift = "lives:applyLifeLifter(0)";
    for (const bool creditedThere : {false, true}) {
        PBGame::PBPlayer other, kept;
        const std::string id = OwedGifts::Owe(other, Giver::Friend, {}, lift);
        if (creditedThere) ASSERT_TRUE(OwedGifts::Settle(other, Giver::Friend, id, {}, lift));
        ASSERT_TRUE(OwedGifts::TakeOverUnknown(other, kept));
        const std::vector<PBGame::PBOwedGift> owed = OwedGifts::SettleAllBut(kept, Giver::Friend, {});
        ASSERT_EQ(owed.size(), 1u) << creditedThere;
        EXPECT_EQ(owed[0].Expression, lift);
    }
}

// Older files kept what was owed without ids; both devices' copies of one such gift must come out as the same gift.
TEST(OwedGifts, WhatOlderFilesOweIsOneGiftOnEveryDevice) {
    PBGame::PBPlayer here, there;
    for (auto* player : {&here, &there}) {
        player->PendingAdminGifts = {{"bomb", 2}};
        player->OpenedBuddyGifts = {{"regular", 750}};
        OwedGifts::AdoptOlderFields(*player);
        EXPECT_TRUE(player->PendingAdminGifts.empty() && player->OpenedBuddyGifts.empty());
    }
    EXPECT_FALSE(OwedGifts::TakeOverUnknown(there, here));
    EXPECT_EQ(OwedCount(here), 752);
}

// The list of settled gifts lets go of its oldest once full: a server's copy a little behind still holds them, and
// must not bring them back as owed, while a gift that only the other game settled since is still owed.
TEST(OwedGifts, TheOldestSettledGiftsThatAFullListLetGoOfAreNotOwedAgain) {
    PBGame::PBPlayer kept;
    for (int i = 0; i < 500; ++i) {
        OwedGifts::Owe(kept, Giver::Server, {{"bomb", 1}});
        OwedGifts::SettleAll(kept, Giver::Server);
    }
    PBGame::PBPlayer other = kept;
    for (int i = 0; i < 3; ++i) {
        OwedGifts::Owe(kept, Giver::Friend, {{"regular", 5}});
        OwedGifts::SettleAll(kept, Giver::Friend);
    }
    EXPECT_FALSE(OwedGifts::TakeOverUnknown(other, kept));
    EXPECT_EQ(OwedCount(kept), 0);

    OwedGifts::Owe(other, Giver::Server, {{"bomb", 2}});
    OwedGifts::SettleAll(other, Giver::Server);
    ASSERT_TRUE(OwedGifts::TakeOverUnknown(other, kept));
    EXPECT_EQ(OwedCount(kept), 2);
}

TEST(OwedGifts, AnOrderCreditedOnlyByTheOtherGameIsOwedOnce) {
    PBGame::PBPlayer other, kept;
    other.IAPHistory = {{.Uid = "coins_1", .OrderId = "A1"}, {.Uid = "coins_1", .OrderId = "B1"}, {.Uid = "coins_2"}};
    kept.IAPHistory = {{.Uid = "coins_1", .OrderId = "B1"}};
    ASSERT_TRUE(OwedGifts::TakeOverUnknown(other, kept));
    EXPECT_FALSE(OwedGifts::TakeOverUnknown(other, kept));
    ASSERT_EQ(kept.OwedOrders.size(), 1u) << "an order without an id stays where it was";
    EXPECT_EQ(kept.OwedOrders[0].OrderId, "A1");
}

}  // namespace
}  // namespace QFN::OwedGiftsTests
