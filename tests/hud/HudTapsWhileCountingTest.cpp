// What the player taps in the HUD opens while the top bar still counts a reward, though it goes through the queue of
// pop-ups, which holds those that open by themselves until the count is over.
#include "economy/store/offers/Baskets.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "hud/BasketHud.h"
#include "hud/GenericHudManager.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

struct HudTap {
    const char* name;
    const char* button;
    ModalsType opens;
    void (*prepare)(IContext&);
};

class HudTapsWhileCounting : public PopupFixture, public testing::WithParamInterface<HudTap> {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        OpenMap();
        (void)TakeErrors();  // The map of a new player logs some of its own.
    }
};

TEST_P(HudTapsWhileCounting, TheTappedPopUpOpensWhileTheTopBarCountsAReward) {
    const HudTap& tap = GetParam();
    tap.prepare(App().Context());
    Settle();
    auto& blocker = Resolve<IGenericModalsBlocker>();
    // Coins that land on the top bar, which counts them up once their icons have flown.
    Resolve<WalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn("regular", 900).AddTag("LevelReward"));
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag("LevelReward");
    Await("the count", [&] { return blocker.IsBlockedBy(BlockingReason::CurrencyCount) && !blocker.IsBlocked(); });
    driver->Tap(tap.button);
    Await("the tapped pop-up", [&] { return IsOpen(tap.opens); }, 20);
    EXPECT_TRUE(blocker.IsBlockedBy(BlockingReason::CurrencyCount)) << "it opened while the count ran";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

INSTANTIATE_TEST_SUITE_P(, HudTapsWhileCounting,
                         testing::Values(HudTap{"ThePassport", "passportHolder/passport", ModalsType::Passport,
                                                [](IContext&) {}},
                                         HudTap{"TheBasketsDay", "BasketHud: weekly/button", ModalsType::Basket,
                                                [](IContext& context) {
                                                    context.Resolve<IAPBasketManager>().RegisterAsPurchased("weekly");
                                                    context.Resolve<GenericHudManager>()
                                                        .GetNode()
                                                        .Find("safe/baskets")
                                                        ->Require<BasketHudManager>()
                                                        .Refresh();
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace QFN
