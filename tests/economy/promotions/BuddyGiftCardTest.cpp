#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/save/LocalGameSave.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "platform/share/NativeShare.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using testing::ElementsAre;

class BuddyGiftCardTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        analytics = RecordedAnalytics::Add();
    }
    void TearDown() override {
        NativeShare::answer = ShareSheetResult::Shared;
        PopupFixture::TearDown();
    }
    BuddyGiftCardController& Card() { return Popup<BuddyGiftCardController>(ModalsType::BuddyGiftCard); }
    void OpenToSend() {
        Card().SetupInSendMode(
            Prize{.Type = GachaPrizeType::Other, .Value = 500, .TypeData = "BuddyGift", .ExtraUid = "coins_2"},
            [this] { ++closed; });
        Card().ShowModal(ShowMode::Immediate, ModalsTags::Iap);
        Settle();
    }
    void OpenToReceive(const FBConfig::IAPStoreMarketItemConfig& pack) {
        Card().SetupInReceiveMode("avatar_fennec", "Ann", pack, "$4.99", "friend-1");
        Card().ShowModal(ShowMode::Immediate, ModalsTags::Iap);
        Settle();
    }
    /// The card's own analytics, by family.
    std::vector<std::string> Families() const {
        std::vector<std::string> families;
        for (const auto& event : analytics->events)
            if (event.find(R"("category":"buddy_gift_card")") != std::string::npos) {
                const auto at = event.find(R"("family":")") + 10;
                families.push_back(event.substr(at, event.find('"', at) - at));
            }
        return families;
    }
    int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    int Bombs() { return Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount("bomb"); }
    /// What the saved game on the disk owes for the cards that were opened, together.
    static RewardMap OwedOnDisk() {
        RewardMap owed;
        for (const auto& gift : LocalGameSave::Load().player.OwedBuddyGifts)
            for (const auto& [uid, amount] : gift.Reward) owed[uid] += amount;
        return owed;
    }

    /// What the city map does when it comes in.
    void MapComesIn() { Resolve<AdminGiftsManager>().ApplyPendingGifts(); }
    /// A friend's pack of 750 coins, from a config that lives as long as the test.
    FBConfig::IAPStoreMarketItemConfig CoinsPack() {
        if (!coinsConfig)
            coinsConfig = TestConfig::Of(R"yaml(
IAPStoreMarketItemConfig:
  coins_pack: {Name: STORE_COINS_2, Icon: store_coins_2, Category: regular, Amount: 750}
)yaml");
        return coinsConfig->Get<FBConfig::IAPStoreMarketItemConfig>().Find("coins_pack");
    }

    std::shared_ptr<RecordedAnalytics> analytics;
    std::shared_ptr<TestConfig> coinsConfig;
    int closed = 0;
};

TEST_F(BuddyGiftCardTest, TurningTheCardDownAsksOnceMoreAndOnlyTheSecondNoClosesIt) {
    OpenToSend();
    EXPECT_EQ(TextOf("BuddyGiftCardModal/ribbon/title"), "A gift for a friend");
    EXPECT_TRUE(Sees("BuddyGiftCardModal/prize/WheelPrizeOther"));
    Tap("BuddyGiftCardModal/reject");
    EXPECT_TRUE(Sees("BuddyGiftCardModal/info"));
    Tap("BuddyGiftCardModal/info/keep");
    EXPECT_FALSE(Sees("BuddyGiftCardModal/info"));
    EXPECT_TRUE(IsOpen(ModalsType::BuddyGiftCard));

    Tap("BuddyGiftCardModal/reject");
    Tap("BuddyGiftCardModal/info/drop");
    EXPECT_FALSE(IsOpen(ModalsType::BuddyGiftCard));
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(Families(), ElementsAre("rejected_to_send"));
}

TEST_F(BuddyGiftCardTest, TheNotNowPanelKeepsTheGiftInTheWordsOfItsMode) {
    OpenToSend();
    Tap("BuddyGiftCardModal/reject");
    EXPECT_EQ(TextOf("BuddyGiftCardModal/info/keep/label"), "Send it after all");
    Tap("BuddyGiftCardModal/info/drop");

    OpenToReceive(CoinsPack());
    Tap("BuddyGiftCardModal/reject");
    EXPECT_EQ(TextOf("BuddyGiftCardModal/info/keep/label"), "Take it after all");
    Tap("BuddyGiftCardModal/info/drop");

    OpenToSend();
    Tap("BuddyGiftCardModal/reject");
    EXPECT_EQ(TextOf("BuddyGiftCardModal/info/keep/label"), "Send it after all") << "the next card sends again";
}

TEST_F(BuddyGiftCardTest, ASharedLinkClosesTheCardAndAShareThatWasDismissedLeavesItOpen) {
    NativeShare::answer = ShareSheetResult::NotShared;
    OpenToSend();
    Tap("BuddyGiftCardModal/send");
    Pass(0.5);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::BuddyGiftCard)) << "the share sheet was dismissed";
    Tap("BuddyGiftCardModal/reject");
    EXPECT_FALSE(IsOpen(ModalsType::BuddyGiftCard)) << "after a send, turning it down needs no second answer";
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(Families(), testing::IsEmpty());

    NativeShare::answer = ShareSheetResult::Shared;
    OpenToSend();
    Tap("BuddyGiftCardModal/send");
    Await("the share", [&] { return !IsOpen(ModalsType::BuddyGiftCard); });
    EXPECT_EQ(closed, 2);
    EXPECT_THAT(Families(), ElementsAre("sent"));
}

TEST_F(BuddyGiftCardTest, AFriendsPackIsCreditedWhenItsRewardPopUpCloses) {
    const auto config = TestConfig::Of(R"yaml(
IAPStoreMarketItemConfig:
  coins_pack: {Name: STORE_COINS_2, Icon: store_coins_2, Category: regular, Amount: 750}
  bundle: {Name: STARTER_PACK_NAME, Icon: emoji/package, Type: 2,
           RewardOrdered: {Reward: [{Uid: regular, Count: 9}, {Uid: bomb, Count: 2}]}}
)yaml");
    const auto& packs = config->Get<FBConfig::IAPStoreMarketItemConfig>();
    const int64_t coins = Coins();
    OpenToReceive(packs.Find("coins_pack"));
    EXPECT_EQ(TextOf("BuddyGiftCardModal/receiveTitle/label"), "Ann sent you a gift!");
    EXPECT_EQ(TextOf("BuddyGiftCardModal/rewardTitle"), "Worth $4.99");
    Tap("BuddyGiftCardModal/send");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    EXPECT_EQ(Coins(), coins) << "credited only when the reward closes";
    const int64_t earnedOnDisk = LocalGameSave::Load().player.Wallet->WalletCurrency.GetOr("regular").Earned;
    Tap("CurrenciesRewardModal/collect");
    Await("the coins", [&] { return Coins() == coins + 750; });
    // The server let go of the gift when its card opened.
    EXPECT_EQ(LocalGameSave::Load().player.Wallet->WalletCurrency.GetOr("regular").Earned, earnedOnDisk + 750)
        << "what a kill would leave";

    // A pack with its own list of rewards gives what the store credits for it.
    const int bombs = Bombs();
    OpenToReceive(packs.Find("bundle"));
    EXPECT_EQ(OwedOnDisk(), (RewardMap{{"regular", 9}, {"bomb", 2}})) << "what a kill would leave";
    Tap("BuddyGiftCardModal/send");
    Await("the pack's reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Tap("CurrenciesRewardModal/collect");
    Await("the pack's coins", [&] { return Coins() == coins + 759; });
    EXPECT_EQ(Bombs(), bombs + 2);
    EXPECT_EQ(OwedOnDisk(), RewardMap());
    EXPECT_EQ(LocalGameSave::Load().player.Inventory->Boosters.GetOr("bomb"), bombs + 2) << "what a kill would leave";
    EXPECT_THAT(Families(), ElementsAre("accepted", "accepted"));
}

// The gift left the server when its card opened: a game that ends before its reward is collected credits it at the
// next start, and only then; a gift turned down leaves nothing behind.
TEST_F(BuddyGiftCardTest, AFriendsPackWhoseRewardWasNotCollectedIsCreditedOnceAtTheNextStart) {
    const auto pack = CoinsPack();
    const int64_t coins = Coins();
    OpenToReceive(pack);
    EXPECT_EQ(OwedOnDisk(), (RewardMap{{"regular", 750}})) << "what a kill would leave";
    Tap("BuddyGiftCardModal/send");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Quit();
    Start();
    EXPECT_EQ(Coins(), coins + 750);
    EXPECT_EQ(OwedOnDisk(), RewardMap());
    Restart();
    EXPECT_EQ(Coins(), coins + 750);

    OpenToReceive(pack);
    Tap("BuddyGiftCardModal/reject");
    Tap("BuddyGiftCardModal/info/drop");
    EXPECT_FALSE(IsOpen(ModalsType::BuddyGiftCard));
    Restart();
    EXPECT_EQ(Coins(), coins + 750) << "turned down";
}

// The map credits what the saved game owes for friends' gifts, but an open card holds its own gift until the player has
// answered it: taken, it is paid once when its reward is collected; turned down, never.
TEST_F(BuddyGiftCardTest, TheMapLeavesTheGiftOfAnOpenCardToThePlayersAnswer) {
    const auto pack = CoinsPack();
    const int64_t coins = Coins();
    OpenToReceive(pack);
    MapComesIn();
    EXPECT_EQ(Coins(), coins) << "the card is open";
    Tap("BuddyGiftCardModal/reject");
    Tap("BuddyGiftCardModal/info/drop");
    MapComesIn();
    Restart();
    EXPECT_EQ(Coins(), coins) << "turned down";

    OpenToReceive(pack);
    Tap("BuddyGiftCardModal/send");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    MapComesIn();
    EXPECT_EQ(Coins(), coins) << "its reward is still to be collected";
    Tap("CurrenciesRewardModal/collect");
    Await("the coins", [&] { return Coins() == coins + 750; });
    MapComesIn();
    Restart();
    EXPECT_EQ(Coins(), coins + 750);

    // A card set up again over a gift that it still showed leaves that one to the map.
    OpenToReceive(pack);
    OpenToReceive(pack);
    MapComesIn();
    EXPECT_EQ(Coins(), coins + 1500);
    Tap("BuddyGiftCardModal/reject");
    Tap("BuddyGiftCardModal/info/drop");
    Restart();
    EXPECT_EQ(Coins(), coins + 1500);

    // So does a card that closed unanswered, as a change of screen closes it.
    OpenToReceive(pack);
    Card().HideModal();
    Settle();
    MapComesIn();
    EXPECT_EQ(Coins(), coins + 2250);
}

// A pack that is an expression alone, as a life-lifter is, runs it for the player who takes the gift, as buying it
// does: when its reward is collected, or at the next start when the game ended before.
TEST_F(BuddyGiftCardTest, AFriendsLifeLifterRaisesThePlayersLivesCap) {
    const auto config = TestConfig::Of(R"yaml(
IAPStoreMarketItemConfig:
  lifter: {Name: LIFE_LIFTER_NAME, Icon: emoji/heart-with-ribbon, Type: 2,
           RewardOrdered: {Expression: "lives:applyLifeLifter(0)"}}
)yaml");
    const auto& pack = config->Get<FBConfig::IAPStoreMarketItemConfig>().Find("lifter");
    const auto lifted = [this] { return Resolve<ILivesManager>().LifeLifterApplied(); };
    Resolve<ILivesManager>().SetLifeLifterApplied(false);
    OpenToReceive(pack);
    Tap("BuddyGiftCardModal/send");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    EXPECT_FALSE(lifted()) << "only when the reward closes";
    Settle();
    const Node* slots = driver->FindVisible("CurrenciesRewardModal/collect").front()->Parent()->Find("slots");
    ASSERT_NE(slots, nullptr);
    EXPECT_LT(slots->WorldRect().height, 1.f) << "no empty band where no amounts are";
    Tap("CurrenciesRewardModal/collect");
    Await("the lift", lifted);
    EXPECT_TRUE(LocalGameSave::Load().player.LifeLifterApplied) << "what a kill would leave";

    Resolve<ILivesManager>().SetLifeLifterApplied(false);
    OpenToReceive(pack);
    Tap("BuddyGiftCardModal/send");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Quit();
    Start();
    EXPECT_TRUE(lifted());
    EXPECT_TRUE(LocalGameSave::Load().player.OwedBuddyGifts.empty());
}

}  // namespace
}  // namespace QFN
