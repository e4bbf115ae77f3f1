/*
 * Drives the booster purchase pop-up by tapping its visible rows, then checks the coins, the
 * stock, the purchase event and whether the pop-up is still open. The balance and the event
 * listener are set up before the pop-up is shown, and every tap settles before anything is read. A
 * purchase changes all four together, and a refused one changes none.
 */
#include "core/events/IEventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Text.h"
#include "level/LevelPopupFixture.h"
#include "level/popups/BuyBoost.h"
#include "level/screen/Boosts.h"

namespace QFN {
namespace {

class BuyBoostTest : public LevelPopupFixture {
protected:
    void Open(int64_t coins, std::string booster = "shovel") {
        SetCoins(coins);
        Resolve<IEventDispatcher>().AddListener<BoosterBoughtEvent>(
            &listener, [this](const BoosterBoughtEvent& event) { bought.push_back(event.DataA); });
        auto& modal = Popup<BuyBoostController>(ModalsType::BuyBoost);
        modal.Setup(std::move(booster));
        modal.ShowModal();
        Settle();
    }
    // The offer rows share one path, so a path cannot pick out the second. The node's centre is
    // projected to the screen instead, which also sends the press through real input.
    void TapNode(const Node& node) {
        driver->Tap(System<Renderer>().ViewOf(node).WorldToScreen(Vec3(node.WorldRect().Center(), 0)));
        Settle();
    }
    [[nodiscard]] std::vector<Node*> Rows() { return driver->FindVisible("BuyBoostPanel/offers/BuyBoostOfferRow"); }

    Object listener;
    std::vector<std::string> bought;
};

TEST_F(BuyBoostTest, ListsThePacksInOrderWithTheFirstMarkedAndAnEmptySavingWithoutDiscount) {
    Open(1000);
    const std::vector<Node*> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(TextOf("BuyBoostPanel/name"), "Hammer");
    EXPECT_EQ(rows[0]->Find("amount")->Require<Text>().GetText(), "Get 1");
    EXPECT_EQ(rows[2]->Find("amount")->Require<Text>().GetText(), "Get 10");
    EXPECT_TRUE(rows[0]->Find("popular")->IsActive());
    EXPECT_FALSE(rows[1]->Find("popular")->IsActive());
    EXPECT_FALSE(rows[0]->Find("discount")->IsActive());
    EXPECT_EQ(rows[1]->Find("discount")->Require<Text>().GetText(), "Save 10%");
}

TEST_F(BuyBoostTest, BuyingSpendsThePriceAndHandsOverThePack) {
    Open(1000);
    const int before = Items().GetBoosterAmount("shovel");
    TapNode(*Rows()[1]->Find("buy"));
    // The second pack holds 3 boosters for 405 coins, which is 450 less its advertised 10%, so 595
    // coins remain.
    EXPECT_EQ(Coins(), 1000 - 405);
    EXPECT_EQ(Items().GetBoosterAmount("shovel"), before + 3);
    EXPECT_EQ(bought, std::vector<std::string>{"shovel"});
    EXPECT_FALSE(IsOpen(ModalsType::BuyBoost));
}

TEST_F(BuyBoostTest, TooFewCoinsLeaveEverythingAsItWas) {
    // A balance of 100 does not cover even the first and smallest pack.
    Open(100);
    TapNode(*Rows()[0]->Find("buy"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(IsOpen(ModalsType::BuyBoost));
}

}  // namespace
}  // namespace QFN
