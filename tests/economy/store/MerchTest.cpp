/*
 * Checks how VIP coins are spent on souvenirs and where the VIP corner of the store leads. The
 * coins live in two places, the game's wallet and the server's ledger, and the tests set both, let
 * the player tap through the pop-ups, and then compare the two. One test makes them disagree on
 * purpose to see the server refuse an order. The others follow a won prize being traded for coins,
 * the ways to the passport and back, and the balance counting up.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "app/Game.h"
#include "core/device/MultiDevice.h"
#include "economy/merch/MerchViews.h"
#include "economy/merch/MonetizrManager.h"
#include "economy/store/StoreModal.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "platform/merch/MonetizrClient.h"
#include "server/Backend.h"
#include "server/StandInServer.h"
#include "support/LedgerItems.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/passport/PassportManager.h"
#include "world/passport/PassportModal.h"

namespace QFN {
namespace {

// Gives the tests a known number of VIP coins and reads them back from either side, so that a
// difference between wallet and ledger shows.
class MerchTest : public PopupFixture {
protected:
    /// On the server's ledger and in the wallet alike, as a login would leave them.
    void SetVipCoins(int coins) {
        (void)Backend().Query("UPDATE players SET vip_coins = ?2 WHERE uid = ?1", {MultiDevice::GetUserId(), coins});
        auto& wallet = Resolve<WalletManager>();
        // The wallet is changed by the difference: with 20 coins held and 60 wanted, it earns 40.
        // The transaction is hidden, so it isn't presented to the player as a gain.
        wallet.TransactionController().MakeTransaction(
            Transaction().Earn("vip", coins - VipCoins()).SetIsHidden(true).AddTag("Debug"));
    }
    int64_t VipCoins() { return Resolve<WalletManager>().Balance().GetValueFor("vip"); }
    // Reads the server's table directly, so it shows what the server holds whatever the wallet
    // says.
    int64_t LedgerCoins() {
        return Backend()
            .Query("SELECT vip_coins FROM players WHERE uid = ?1", {MultiDevice::GetUserId()})
            .at(0)["vip_coins"]
            .AsInt();
    }
    // Opens the store at the VIP category without an animation and waits until it has come to
    // rest, so that taps can follow at once.
    void OpenVip() {
        Popup<StoreModalController>(ModalsType::Store).Show(StoreCategory::VIP, false, ShowMode::Immediate);
        Settle();
    }
};

TEST_F(MerchTest, AnAffordableSouvenirIsOrderedThroughTheServiceAndPaidOnTheLedger) {
    SetVipCoins(60);
    OpenVip();
    ASSERT_EQ(*Popup<StoreModalController>(ModalsType::Store).CurrentCategory(), "vip");
    EXPECT_EQ(driver->FindVisible("StoreVipItem").size(), 3u);
    for (const Node* card : driver->FindVisible("StoreVipItem"))
        EXPECT_FALSE(card->Find("soon")->IsActive()) << "every souvenir of the shop is for sale";
    // Several cards match this name; the tap goes to the first, the t-shirt, as the tag below
    // confirms.
    Tap("StoreVipItem/buy");
    Await("the product page", [&] { return IsOpen(ModalsType::MonetizrModal); });
    EXPECT_FALSE(IsOpen(ModalsType::Store)) << "the page takes the store's place";
    EXPECT_EQ(Resolve<MonetizrManager>().CurrentProduct()->MonetizrTag, "tamsprig-tshirt");
    EXPECT_EQ(Resolve<MonetizrManager>().Client()->ShownTag(), "tamsprig-tshirt");
    EXPECT_TRUE(Resolve<MonetizrManager>().Client()->IsUiVisible());
    EXPECT_EQ(TextOf("MonetizrModal/page/order/amount"), "50");

    Tap("MonetizrModal/page/order");
    // 60 coins less the price of 50 leave 10.
    Await("the order", [&] { return VipCoins() == 10; });
    EXPECT_EQ(LedgerCoins(), 10) << "the server's ledger agrees, so the next login keeps it";
    EXPECT_EQ(Backend().Query("SELECT product, price FROM merch_orders").size(), 1u);
    // Waits for both, as the store's return and the page's closing need not fall in the same
    // frame.
    Await("the store again", [&] { return IsOpen(ModalsType::Store) && !IsOpen(ModalsType::MonetizrModal); });
    EXPECT_FALSE(Resolve<MonetizrManager>().Client()->IsUiVisible());
}

TEST_F(MerchTest, ACardThatCannotBeBoughtTurnsGreyAndSaysWhy) {
    // Chosen to lie between two prices: 45 is too little for the t-shirt at 50 and enough for the
    // cap at 40.
    SetVipCoins(45);
    // Served before the store opens, so that its cards are made from these records. The mug is
    // cheap enough at 30, which leaves ComingSoon as the only thing that holds it back.
    ServeConfig("VIPProductsConfg", R"({
      tshirt: {Order: 1, Title: VIP_TSHIRT_TITLE, ShortDescription: VIP_TSHIRT_SHORT, Thumbnail: emoji/t-shirt, Price: 50},
      hat: {Order: 2, Title: VIP_HAT_TITLE, ShortDescription: VIP_HAT_SHORT, Thumbnail: emoji/billed-cap, Price: 40},
      mug: {Order: 3, Title: VIP_MUG_TITLE, ShortDescription: VIP_MUG_SHORT, Thumbnail: emoji/hot-beverage, Price: 30,
            ComingSoon: true}})",
                true);
    OpenVip();
    const auto cards = driver->FindVisible("StoreVipItem");
    ASSERT_EQ(cards.size(), 3u);
    // The button is greyed by its material, so the test reads the material's value and not a
    // colour.
    const auto grey = [](Node* card) {
        return card->Find("buy/face")->Require<Image>().material.GetFloat("_Grey") > 0;
    };
    EXPECT_TRUE(grey(cards[0])) << "the t-shirt costs 50";
    EXPECT_FALSE(grey(cards[1])) << "the cap costs 40";
    EXPECT_TRUE(cards[2]->Find("soon")->IsActive()) << "this mug is coming soon";
    EXPECT_FALSE(cards[2]->Find("name")->IsActive());

    // The tap reaches the t-shirt, the first card, which opens its bubble in place of the product
    // page.
    Tap("StoreVipItem/buy");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::MonetizrModal));
    EXPECT_TRUE(cards[0]->Find("bubble/bubble")->IsActiveInTree()) << "it tells that VIP coins are short";
    EXPECT_EQ(TextOf("StoreVipItem/bubble/label"), "You need more VIP coins. Finish cities to earn them!");
}

// The wallet and the ledger start at 60, then the ledger alone is lowered to 5 while the page is
// open. The game still believes that the cap can be paid, so the order goes out and it is the
// server that has to refuse it.
TEST_F(MerchTest, TheServiceRefusesAnOrderThatTheLedgerCannotPay) {
    SetVipCoins(60);
    auto& merch = Resolve<MonetizrManager>();
    merch.ShowOffer("tamsprig-cap", false, "");
    Settle();
    (void)Backend().Query("UPDATE players SET vip_coins = 5 WHERE uid = ?1", {MultiDevice::GetUserId()});
    Tap("MonetizrModal/page/order");
    // A refusal changes nothing that could be awaited, so the test lets a fixed time pass for the
    // answer.
    Pass(1);
    Settle();
    EXPECT_EQ(VipCoins(), 60) << "nothing is spent without a confirmed order";
    EXPECT_TRUE(Backend().Query("SELECT * FROM merch_orders").empty());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Not enough VIP coins for tamsprig-cap")));
}

TEST_F(MerchTest, AnUnknownTagShowsNothingAndThePricesComeFromTheConfig) {
    auto& merch = Resolve<MonetizrManager>();
    merch.ShowOffer("no-such-tag", false, "");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::MonetizrModal));
    EXPECT_FALSE(merch.CurrentProduct());
    EXPECT_EQ(merch.GetVipPrice("hat"), 40);
    // An item without a price gives 0 and an error in the log, so 0 must not be read as free.
    EXPECT_EQ(merch.GetVipPrice("scarf"), 0);
    // The errors stand in the order of the calls: first the offer, then the price.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Couldn't find product of no-such-tag"),
                                                   testing::HasSubstr("Couldn't find price of scarf")));
}

TEST_F(MerchTest, AWonCapIsTradedForItsPriceInVipCoinsAndAnUnknownPrizeIsRefused) {
    // Starting from nothing, the 40 coins awaited below can only be the price of the cap.
    SetVipCoins(0);
    auto& items = Resolve<IPlayerManager>().PlayerInventory();
    // The cap that the server's ledger granted, which the game has credited.
    GrantLedgerItem(Backend(), MultiDevice::GetUserId(), "hat", 1);
    // The cap has to be on both sides, as the trade takes it from the inventory and the ledger has
    // to end with the same coins.
    items.AddItem("hat", 1);
    auto& prize = Popup<PhysicalRewardModalController>(ModalsType::PhysicalRewards);
    int closed = 0;
    prize.Setup("hat", [&] { ++closed; });
    prize.ShowModal(ShowMode::Immediate);
    Settle();
    EXPECT_TRUE(Sees("PhysicalRewardModal/cap"));
    Tap("PhysicalRewardModal/exchange");
    Await("the trade", [&] { return VipCoins() == 40; });
    EXPECT_FALSE(items.HasItem("hat"));
    EXPECT_EQ(LedgerCoins(), 40);
    Await("the souvenirs", [&] { return IsOpen(ModalsType::Store); });
    EXPECT_EQ(closed, 1);
    // Clears the store that the trade opened, so that the second prize is shown from an empty
    // screen.
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    // A prize that isn't supported opens no pop-up but still runs the callback, taking closed from
    // 1 to 2, so whoever waits for the close can go on.
    prize.Setup("scarf", [&] { ++closed; });
    prize.ShowModal(ShowMode::Immediate);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::PhysicalRewards));
    EXPECT_EQ(closed, 2);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Unsupported reward type scarf")));
}

TEST_F(MerchTest, ThePassportEntryOfTheVipCornerOpensThePassportAtTheCitiesAndClosesTheStore) {
    OpenVip();
    Node& list = *driver->FindVisible("StoreModal/list").at(0);
    // The entry may lie outside the visible part of the list, where a tap wouldn't reach it, so
    // the list is scrolled to it first.
    list.Require<ScrollView>().Reveal(*list.Find("StoreVipPassport"));
    Settle();
    Tap("StoreVipPassport/go");
    Await("the passport", [&] { return IsOpen(ModalsType::Passport); });
    EXPECT_FALSE(IsOpen(ModalsType::Store));
    EXPECT_EQ(Popup<PassportModalController>(ModalsType::Passport).TabToShow(), PassportTab::City);
}

// The balance's question leads to the passport, which tells where VIP coins come from, and back to the VIP corner.
TEST_F(MerchTest, TheVipBalancesLinkClosesTheStoreForThePassportWhichLeadsBackToTheVipCorner) {
    OpenVip();
    // Near its right edge, where both of its lines have words: the question is all of it a link.
    const auto link = driver->Bounds("StoreModal/vipBalance/link");
    ASSERT_TRUE(link);
    // Nine tenths of the way across and halfway down: a link 200 wide that begins at 100 is tapped
    // at 280. The point is used again once the store has returned, so the link must stand where it
    // stood.
    const Vec2 onLink(link->x + link->width * 0.9f, link->Center().y);
    driver->Tap(onLink);
    Await("the passport", [&] { return IsOpen(ModalsType::Passport); });
    EXPECT_FALSE(IsOpen(ModalsType::Store));
    EXPECT_EQ(Popup<PassportModalController>(ModalsType::Passport).TabToShow(), PassportTab::City);
    // Closing the passport is what brings the store back, as it was opened from there.
    Popup<PassportModalController>(ModalsType::Passport).Hide();
    Await("the store again", [&] { return IsOpen(ModalsType::Store); });
    EXPECT_EQ(*Popup<StoreModalController>(ModalsType::Store).CurrentCategory(), "vip");
    // The store must have come to rest before the second tap, which uses a fixed point and doesn't
    // look for the link.
    Settle();
    // And so again, in the same store.
    driver->Tap(onLink);
    Await("the passport again", [&] { return IsOpen(ModalsType::Passport); });
    EXPECT_FALSE(IsOpen(ModalsType::Store));
}

TEST_F(MerchTest, TheVipBalanceShowsTheCoinsBeforeAGainAndThenCountsUpToThem) {
    SetVipCoins(20);
    // Unlike the coins set above, this gain isn't hidden, so the balance still shows 20 when the
    // store opens and then counts up to 20 + 30.
    Resolve<WalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn("vip", 30).AddTag(TransactionTag::VIP));
    OpenVip();
    EXPECT_TRUE(Sees("StoreModal/vipBalance"));
    EXPECT_FALSE(Sees("StoreModal/heading")) << "the balance takes the title's place";
    EXPECT_EQ(TextOf("StoreModal/vipBalance/amount"), "20");
    // Long enough for the count to have ended, so the final number is read and not one on the way.
    Pass(3.5);
    EXPECT_EQ(TextOf("StoreModal/vipBalance/amount"), "50");
}

}  // namespace
}  // namespace QFN
