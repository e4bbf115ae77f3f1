/*
 * Follows a weekly basket's button on the map from before the purchase, through the day's gift, to
 * the countdown after the claim. The basket manager holds the state, and the HUD picks it up only
 * when a test refreshes it, so each change is followed by a refresh before anything is checked.
 */
#include "economy/store/offers/Baskets.h"
#include "engine/scene/Node.h"
#include "hud/BasketHud.h"
#include "hud/GenericHudManager.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

class BasketHudTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        OpenMap();
    }
    [[nodiscard]] Node& Baskets() { return *Resolve<GenericHudManager>().GetNode().Find("safe/baskets"); }
    void RefreshBaskets() { Baskets().Require<BasketHudManager>().Refresh(); }
    // Looks the button up anew on each call and gives null while no node carries the basket's
    // name, which is the expected state before the purchase.
    [[nodiscard]] IAPBasketHud* Hud() {
        Node* node = Resolve<GenericHudManager>().GetNode().Find("safe/left/BasketHud: weekly");
        return node ? &node->Require<IAPBasketHud>() : nullptr;
    }
};

TEST_F(BasketHudTest, ABoughtBasketGetsAButtonThatCollectsTheDaysGiftAndThenCountsDownToTheNext) {
    RefreshBaskets();
    EXPECT_FALSE(Hud()) << "nothing is bought yet";
    auto& baskets = Resolve<IAPBasketManager>();
    baskets.RegisterAsPurchased("weekly");
    RefreshBaskets();
    ASSERT_TRUE(Hud());
    EXPECT_TRUE(Hud()->IsShown());
    EXPECT_TRUE(Hud()->GetNode().Find("collect")->IsActive());
    EXPECT_FALSE(Hud()->GetNode().Find("timer")->IsActive());
    Tap("BasketHud: weekly/button");
    Await("the day's gift", [this] { return IsOpen(ModalsType::Basket); });
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    // The claim is registered directly, not through the popup. Refresh swaps the gift for the
    // timer, while hiding the whole button takes RefreshVisibility and some time to pass.
    baskets.RegisterAsClaimed("weekly");
    Hud()->Refresh();
    EXPECT_FALSE(Hud()->GetNode().Find("collect")->IsActive());
    EXPECT_TRUE(Hud()->GetNode().Find("timer")->IsActive());
    Hud()->RefreshVisibility();
    Pass(0.5);
    EXPECT_FALSE(Hud()->IsShown()) << "a claimed basket waits for the next day";
}

}  // namespace
}  // namespace QFN
