#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/save/LocalGameSave.h"
#include "base/Log.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/PurchaseEvents.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreProduct.h"
#include "economy/store/offers/Baskets.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "economy/wallet/WalletManager.h"
#include "log/BDebug.h"
#include "net/commands/StoreCommands.h"
#include "platform/ads/AdsMediation.h"
#include "server/Backend.h"
#include "support/FormChannel.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PurchaseTest : public PopupFixture {
protected:
    IapManager& Store() { return Resolve<IapManager>(); }
    IapPurchaseProcessor& Processor() { return Resolve<IapPurchaseProcessor>(); }
    int64_t Coins() { return Resolve<IWalletManager>().Balance().GetValueFor("regular"); }
    /// The store's sheet has its Buy of the product, as the game's own sheet asks, and nothing is credited yet.
    void Charge(const std::string& product, const std::string& order) {
        const Data charged =
            FormAs(Backend(), MultiDevice::GetUserId(), "store.charge", {{"product", product}, {"order_id", order}});
        ASSERT_EQ(charged["order_id"].ToText(), order) << charged.ToJson();
    }

    struct Outcome {
        int completed = 0, failed = 0, bought = 0;
        bool failureShown = false;
    };

    /// Buys through the processor with the given params, answers the store's sheet with Buy or Cancel, taps what the
    /// flow shows, and tells what was called. The bonus spin that follows a purchase is left out unless asked for.
    Outcome Buy(std::string_view uid, IapPurchaseParams params = {.ShowGacha = false}, bool pay = true) {
        auto outcome = std::make_shared<Outcome>();
        params.PurchaseSource = "test";
        params.FlowCompletedCallback = [outcome] { ++outcome->completed; };
        params.FlowFailedCallback = [outcome] { ++outcome->failed; };
        params.PurchaseCompletedCallback = [outcome] { ++outcome->bought; };
        Processor().Purchase(std::string(uid), std::move(params));
        return Finish(outcome, pay);
    }

    Outcome Finish(const std::shared_ptr<Outcome>& outcome, bool pay = true) {
        const auto result = [&] {
            return outcome->completed + outcome->failed > 0 || Sees("IapPurchaseModal/success/ok") ||
                   Sees("IapPurchaseModal/failed/ok");
        };
        Await("the store's sheet or the purchase's result", [&] { return result() || Sees("PaymentSheet/buy"); });
        if (Sees("PaymentSheet/buy")) {
            Tap(pay ? "PaymentSheet/buy" : "PaymentSheet/cancel");
            Await("the purchase's result", result);
        }
        if (Sees("IapPurchaseModal/success/ok")) Tap("IapPurchaseModal/success/ok");
        if (Sees("IapPurchaseModal/failed/ok")) {
            outcome->failureShown = true;
            Tap("IapPurchaseModal/failed/ok");
        }
        if (Sees("CurrenciesRewardModal/collect")) Tap("CurrenciesRewardModal/collect");
        Settle();
        return *outcome;
    }

    [[nodiscard]] size_t Orders() { return Backend().Query("SELECT order_id FROM purchases").size(); }
};

TEST_F(PurchaseTest, TheCatalogueListsEachCategoryByOrderAndLeavesOutWhatIsNotSold) {
    ASSERT_TRUE(Store().Ready());
    const auto* coins = Store().GetPurchasableItems("regular");
    ASSERT_NE(coins, nullptr);
    std::vector<std::string> ids;
    for (const auto& product : *coins) ids.push_back(product->StoreId);
    // The last is the pack that a buddy gift card gives a friend: not in the shop, but priced by the store for the
    // card.
    EXPECT_THAT(ids, ElementsAre("tamsprig.coins.1", "tamsprig.coins.2", "tamsprig.coins.3", "tamsprig.coins.4",
                                 "tamsprig.gift.regular"));
    EXPECT_EQ(Store().GetPurchasableItems("nothing"), nullptr);
    EXPECT_EQ(Store().GetPurchasableItemByConfigId("coins_2")->LocalizedPriceString, "$4.99");
    EXPECT_TRUE(Store().GetIapConfig("unknown").Uid().empty());
    EXPECT_EQ(Store().GetIapConfigFromPlatformUid("tamsprig.gems.1").Uid(), "gems_1");
}

TEST_F(PurchaseTest, ABoughtPackIsCreditedOnceWithItsReportAndHistory) {
    const auto analytics = RecordedAnalytics::Add();
    auto& mediation = System<AdsMediation>();
    mediation.recentKept = 10;
    PurchasePath::Start("wallet_hud");
    const int64_t before = Coins();
    int heard = 0;
    Resolve<IEventDispatcher>().AddListener<IapPurchasedEvent>(Owner::Forever(), [&](const IapPurchasedEvent& event) {
        ++heard;
        EXPECT_DOUBLE_EQ(event.Data.TotalUsdPrice, 4.99);
    });

    const Outcome outcome = Buy("coins_2");
    EXPECT_EQ(outcome.bought, 1);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Coins(), before + 2750);
    const Player& player = Resolve<IPlayerManager>().Player();
    EXPECT_TRUE(player.HasPurchased("coins_2"));
    std::vector<std::string> reports;
    for (const std::string& event : analytics->events)
        if (event.starts_with("iap ")) reports.push_back(event);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr(R"("product_id":"coins_2")"));
    EXPECT_THAT(reports[0], HasSubstr(R"("purchase_path":"[wallet_hud]")"));
    // The store's receipt reaches the report, whose purchase data the revenue reports pass on.
    const IAPPurchaseEvent& purchase = analytics->purchases.at(0);
    const auto receipt = Data::FromJson(purchase.Receipt);
    ASSERT_TRUE(receipt) << purchase.Receipt;
    EXPECT_EQ((*receipt)["OrderId"].AsString(), purchase.EventId);
    const auto order = Data::FromJson(purchase.PurchaseDataJson.value_or(""));
    ASSERT_TRUE(order) << purchase.Receipt;
    EXPECT_EQ((*order)["productId"].AsString(), "tamsprig.coins.2");
    EXPECT_EQ(purchase.Signature, std::nullopt);
    ASSERT_FALSE(mediation.recent.empty());
    EXPECT_EQ(mediation.recent.back()["value"].ToJson(), R"({"receipt":true,"price":4.99,"currency":"USD"})");
    // The full month's English name, a two-digit day and the year, whatever the player's language.
    EXPECT_THAT(analytics->properties["last_purchase_date"],
                testing::MatchesRegex(R"("(January|February|March|April|May|June|July|August|September|October|)"
                                      R"(November|December) [0-9]{2}, [0-9]{4}")"));
    EXPECT_FALSE(Store().IsPurchaseInProgress());
}

TEST_F(PurchaseTest, TheStoresSheetAsksBeforeTheServerChargesAndACancelChargesNothing) {
    const auto analytics = RecordedAnalytics::Add();
    const int64_t before = Coins();
    std::vector<bool> answers;
    ASSERT_TRUE(Store().InitiatePurchase("tamsprig.coins.2", "IAP", "test",
                                         [&](bool success, const auto&) { answers.push_back(success); }));
    Await("the store's sheet", [&] { return Sees("PaymentSheet/buy"); });
    Pass(2);
    EXPECT_EQ(TextOf("PaymentSheet/name"), "Bag of coins");
    EXPECT_EQ(TextOf("PaymentSheet/price"), "$4.99");
    EXPECT_EQ(Orders(), 0u) << "the server is asked only after a Buy";
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Store().IsAskingToPay());

    // The back key is the sheet's Cancel, which the store reports as a failed purchase; the globe below never hears
    // it, or it would ask whether to leave the game.
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
    Await("the store's answer", [&] { return !answers.empty(); });
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_FALSE(Store().IsPurchaseInProgress());
    EXPECT_FALSE(Store().IsAskingToPay());
    Frames(30);
    EXPECT_FALSE(Sees("PaymentSheet"));

    // Through the whole flow, a Cancel closes the purchase pop-up with no failure to read and fails the flow once,
    // and since it was the player's choice, logs a warning and no error.
    BDebug::SetupLogMask(LogCat::Iap);  // the game's own mask leaves warnings out
    const Log::Capture log;
    const Outcome cancelled = Buy("coins_2", {.ShowGacha = false}, false);
    EXPECT_FALSE(cancelled.failureShown);
    EXPECT_FALSE(IsOpen(ModalsType::IapPurchase));
    EXPECT_EQ(cancelled.failed, 1);
    EXPECT_EQ(cancelled.bought + cancelled.completed, 0);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(log.Count("Couldn't process purchase of product with uid: tamsprig.coins.2"), 1);
    BDebug::SetupLogMask(LogCat{});

    // A flow that the store never hears of, since another purchase is under way, is a failure whatever the Cancel
    // before it was.
    ASSERT_TRUE(Store().InitiatePurchase("tamsprig.coins.1", "IAP", "test", [](bool, const auto&) {}));
    Await("the store's sheet", [&] { return Sees("PaymentSheet/buy"); });
    const Outcome refused = Buy("coins_2", {.ShowGacha = false}, false);
    EXPECT_TRUE(refused.failureShown);
    EXPECT_EQ(refused.failed, 1);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Purchase of tamsprig.coins.2 wasn't initiated"),
                            HasSubstr("Couldn't process purchase of product with uid: tamsprig.coins.2")));

    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Orders(), 0u);
    EXPECT_FALSE(Resolve<IPlayerManager>().Player().HasPurchased("coins_2"));
    for (const std::string& event : analytics->events) EXPECT_FALSE(event.starts_with("iap ")) << event;

    // A Buy after all that is charged once.
    const Outcome bought = Buy("coins_2");
    EXPECT_EQ(bought.completed, 1);
    EXPECT_EQ(Orders(), 1u);
    EXPECT_EQ(Coins(), before + 2750);
}

// What a player sees of a purchase: the game's turning coin on the dim until the store asks, then the store's sheet
// alone over the dim, with nothing of the game's framed behind it, and only the purchase's result in a frame.
TEST_F(PurchaseTest, OnlyTheResultStandsInAFrameAndTheStoresSheetHasNothingOfTheGamesBehindIt) {
    const int64_t before = Coins();
    Processor().Purchase("coins_2", {.PurchaseSource = "test", .ShowGacha = false});
    Await("the turning coin", [&] { return Sees("IapPurchaseModal/waiting/coin"); });
    EXPECT_FALSE(Sees("IapPurchaseModal/window"));

    Await("the store's sheet", [&] { return Sees("PaymentSheet/buy"); });
    Pass(1);
    ASSERT_TRUE(IsOpen(ModalsType::IapPurchase));
    EXPECT_FALSE(Sees("IapPurchaseModal/waiting")) << "the store's sheet asks alone";
    EXPECT_FALSE(Sees("IapPurchaseModal/window"));
    EXPECT_TRUE(Sees("IapPurchaseModal/veil"));

    Tap("PaymentSheet/buy");
    Await("the purchase's result", [&] { return Sees("IapPurchaseModal/success/ok"); });
    EXPECT_TRUE(Sees("IapPurchaseModal/window"));
    EXPECT_FALSE(Sees("IapPurchaseModal/waiting"));
    Tap("IapPurchaseModal/success/ok");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Tap("CurrenciesRewardModal/collect");
    Settle();
    EXPECT_EQ(Coins(), before + 2750);
}

TEST_F(PurchaseTest, TheServerChargesAnOrderOnceAndKeepsWhatWasNotCreditedForTheNextStart) {
    // The same order again gets the first receipt; another product under that order gets none.
    Charge("tamsprig.coins.1", "order-1");
    auto first = RpcCommands::Send<PurchaseProductCommand>("tamsprig.coins.1", "order-1");
    Await("the charge", [&] { return !first.IsPending(); });
    ASSERT_NE(first.Value()->ConfirmedReceipt(), nullptr);
    auto again = RpcCommands::Send<PurchaseProductCommand>("tamsprig.coins.1", "order-1");
    auto other = RpcCommands::Send<PurchaseProductCommand>("tamsprig.coins.4", "order-1");
    auto unknown = RpcCommands::Send<PurchaseProductCommand>("tamsprig.free.coins", "order-2");
    Await("the answers", [&] { return !again.IsPending() && !other.IsPending() && !unknown.IsPending(); });
    EXPECT_NE(again.Value()->ConfirmedReceipt(), nullptr);
    EXPECT_EQ(other.Value()->ConfirmedReceipt(), nullptr);
    EXPECT_EQ(unknown.Value()->ConfirmedReceipt(), nullptr);

    // The order was charged and never credited: the next start credits it, and shows it with the claim pop-up, in a
    // run where no purchase went through the processor.
    const int64_t before = Coins();
    Restart();
    Await("the claim of the open order", [&] { return IsOpen(ModalsType::IAPClaimModal); });
    EXPECT_EQ(Coins(), before + 1000);
    Tap("IAPClaimModal/claim");
    Restart();
    Frames(60);
    EXPECT_EQ(Coins(), before + 1000) << "a credited order is consumed";
    EXPECT_FALSE(IsOpen(ModalsType::IAPClaimModal));
}

// The shop's own flow shows what it gave; an order that nobody's flow shows is claimed with its pop-up, in a run where
// the shop sold something before.
TEST_F(PurchaseTest, AnOrderLeftOpenIsClaimedAfterTheShopSoldSomethingInTheSameRun) {
    ASSERT_EQ(Buy("coins_2").completed, 1);
    Frames(30);
    EXPECT_FALSE(IsOpen(ModalsType::IAPClaimModal));
    Charge("tamsprig.coins.1", "left-open");
    const int64_t before = Coins();
    Restart();
    Await("the claim of the open order", [&] { return IsOpen(ModalsType::IAPClaimModal); });
    EXPECT_EQ(Coins(), before + 1000);
}

// As when the game is killed after the credit was saved and before the server heard that the order was credited.
TEST_F(PurchaseTest, AnOrderLeftOpenAfterItsCreditWasSavedIsClosedAtTheNextStartAndNotCreditedAgain) {
    const int64_t before = Coins();
    ASSERT_EQ(Buy("coins_2").completed, 1);
    ASSERT_EQ(Coins(), before + 2750);
    ASSERT_EQ(Backend().Query("SELECT order_id FROM purchases WHERE consumed = 1").size(), 1u);
    Backend().Query("UPDATE purchases SET consumed = 0");

    Restart();
    Frames(60);
    EXPECT_EQ(Coins(), before + 2750);
    EXPECT_FALSE(IsOpen(ModalsType::IAPClaimModal));
    EXPECT_EQ(Resolve<IPlayerManager>().Player().PlayerDO().IAPHistory.size(), 1u);
    Await("the order's close",
          [&] { return Backend().Query("SELECT order_id FROM purchases WHERE consumed = 0").empty(); });
}

// An order that the game of another device of the account credited, and this game took over at a login, is credited
// once, when the map comes in, without the store; one it already holds is not.
TEST_F(PurchaseTest, AnOrderOwedFromAnotherDevicesGameIsCreditedOnceWithoutTheStore) {
    const int64_t before = Coins();
    ASSERT_EQ(Buy("coins_2").completed, 1);
    PBGame::PBPlayer& record = Resolve<IPlayerManager>().Player().PlayerDO();
    const PBGame::PBIAPRecord held = record.IAPHistory.at(0);
    record.OwedOrders = {{.Uid = "coins_2", .PriceUSD = 4.99, .OrderId = "other-device-1"}, held};
    Store().CreditOwedOrders();
    Store().CreditOwedOrders();
    EXPECT_EQ(Coins(), before + 2 * 2750);
    EXPECT_EQ(record.IAPHistory.size(), 2u);
    EXPECT_TRUE(Resolve<IPlayerManager>().Player().HasCreditedOrder("other-device-1"));
    EXPECT_TRUE(LocalGameSave::Load().player.OwedOrders.empty()) << "what a kill would leave";
}

TEST_F(PurchaseTest, AnUnknownProductFailsTheFlowAtOnce) {
    const Outcome unknown = Buy("no_such_product");
    EXPECT_EQ(unknown.failed, 1);
    EXPECT_FALSE(IsOpen(ModalsType::IapPurchase));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Couldn't find IAPStoreMarketItemConfig with uid: no_such_product")));
}

class OfflinePurchaseTest : public PurchaseTest {
protected:
    OfflinePurchaseTest() { options.offline = true; }
};

TEST_F(OfflinePurchaseTest, WithoutTheServerNothingIsChargedAndTheFlowFailsWhenThePopUpCloses) {
    const int64_t before = Coins();
    const Outcome offline = Buy("coins_1", {.ShowGacha = false, .ShowGenericRewardScreen = false});
    EXPECT_EQ(offline.failed, 1);
    EXPECT_EQ(offline.bought + offline.completed, 0);
    EXPECT_EQ(Coins(), before);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Couldn't process purchase of product with uid: tamsprig.coins.1")));

    // The server's failure to charge stands in the pop-up's frame, as a purchase's result does.
    Processor().Purchase("coins_1", {.PurchaseSource = "test", .ShowGacha = false});
    Pay();
    Await("the failure", [&] { return Sees("IapPurchaseModal/failed/ok"); });
    EXPECT_TRUE(Sees("IapPurchaseModal/window"));
    EXPECT_FALSE(Sees("IapPurchaseModal/waiting"));
    Tap("IapPurchaseModal/failed/ok");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::IapPurchase));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Couldn't process purchase of product with uid: tamsprig.coins.1")));
}

TEST_F(OfflinePurchaseTest, ABasketWhosePurchaseFailsNamesItsStoreProduct) {
    auto& baskets = Resolve<IAPBasketManager>();
    baskets.BuyBasket(baskets.Find("weekly"), ModalsTags::Iap, ShowMode::Immediate);
    Settle();
    Tap("BasketModal/info/buy");
    const Outcome outcome = Finish(std::make_shared<Outcome>());
    EXPECT_TRUE(outcome.failureShown);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Couldn't process purchase of product with uid: tamsprig.basket.week"),
                            HasSubstr("Couldn't purchase product tamsprig.basket.week for basket weekly")));
}

TEST_F(OfflinePurchaseTest, ATrailsBoughtStepWhosePurchaseFailsNamesItsStoreProductAndOpensAgain) {
    auto& trail = Resolve<EndlessTreasureManager>();
    trail.RegisterAsPurchased(*trail.GetCurrentEndlessTreasureItem("default"));
    trail.ShowModal("default");
    Settle();
    Tap("EndlessTreasureStep/claim");
    const Outcome outcome = Finish(std::make_shared<Outcome>());
    EXPECT_TRUE(outcome.failureShown);
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(HasSubstr("Couldn't process purchase of product with uid: tamsprig.endlesstreasure.2"),
                    HasSubstr("Couldn't purchase product tamsprig.endlesstreasure.2 for endless treasure step2")));
    EXPECT_TRUE(IsOpen(ModalsType::EndlessTreasure));
    EXPECT_EQ(trail.GetLastClaimed("default"), "step1");
}

// A basket's own success page takes the built-in one's place, and the pop-up's window grows around it: it once kept
// the height of an empty page, and the page's text stood on the map below.
TEST_F(PurchaseTest, ABasketsSuccessPageStandsInsideThePurchasePopUp) {
    auto& baskets = Resolve<IAPBasketManager>();
    baskets.BuyBasket(baskets.Find("weekly"), ModalsTags::Iap, ShowMode::Immediate);
    Settle();
    Tap("BasketModal/info/buy");
    Await("the store's sheet", [&] { return Sees("PaymentSheet/buy"); });
    Tap("PaymentSheet/buy");
    Await("the basket's page", [&] { return Sees("SuccessBasket/ok"); });
    Settle();
    const auto window = driver->Bounds("IapPurchaseModal/window");
    ASSERT_TRUE(window);
    for (const char* part : {"SuccessBasket/stage", "SuccessBasket/title", "SuccessBasket/reward", "SuccessBasket/text",
                             "SuccessBasket/ok"}) {
        const auto box = driver->Bounds(part);
        ASSERT_TRUE(box) << part;
        EXPECT_TRUE(window->Contains({box->x, box->y}) &&
                    window->Contains({box->x + box->width - 1, box->y + box->height - 1}))
            << part << " lies outside the window";
    }
    EXPECT_FALSE(Sees("IapPurchaseModal/success")) << "the built-in page stays hidden";
    Tap("SuccessBasket/ok");
    Settle();
    baskets.RefreshAll();
    EXPECT_EQ(baskets.Find("weekly")->State(), BasketState::ReadyToClaim);
}

// The refused call leaves the purchase under way as it was, where it gave it its tag and source.
TEST_F(PurchaseTest, ASecondPurchaseWhileOneIsUnderWayIsRefusedAndTheFirstKeepsItsTag) {
    const auto analytics = RecordedAnalytics::Add();
    int called = 0;
    ASSERT_TRUE(Store().InitiatePurchase("tamsprig.coins.1", "IAP", "first", [&](bool, auto) { ++called; }));
    EXPECT_FALSE(Store().InitiatePurchase("tamsprig.coins.2", "Other", "", [&](bool, auto) { ++called; }));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("called with empty purchaseSource"),
                                          HasSubstr("Purchase in progress tamsprig.coins.1")));
    Await("the store's sheet", [&] { return Sees("PaymentSheet/buy"); });
    Tap("PaymentSheet/buy");
    Await("the first purchase", [&] { return called > 0; });
    EXPECT_EQ(called, 1) << "the refused call's callback never runs";
    ASSERT_EQ(analytics->purchases.size(), 1u);
    EXPECT_EQ(analytics->purchases.at(0).PurchaseSource, "first");
}

TEST_F(PurchaseTest, ThePathKeepsItsStepsInOrderAndEmptiesOnAScreenChange) {
    PurchasePath::Start("menu");
    PurchasePath::Append("store");
    PurchasePath::Append("store");
    EXPECT_EQ(PurchasePath::GetPath(), "[menu,store,store]");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Added store second time")));
    PurchasePath::Start("hud");
    EXPECT_EQ(PurchasePath::GetPath(), "[hud]");
    PurchasePath::Reset();
    EXPECT_EQ(PurchasePath::GetPath(), "[]");
}

TEST(PurchaseRewards, AProductCreditsWhatItsTypeSays) {
    FBConfig::IAPStoreMarketItemConfigT coins{.Uid = "c", .Amount = 500, .Type = 0};
    FBConfig::IAPStoreMarketItemConfigT pack{.Uid = "p", .Type = 2};
    pack.RewardOrdered = FBConfig::IAPRewardOrderedT{
        .Reward = {{.Uid = "regular", .Count = 100}, {.Uid = "bomb", .Count = 2}, {.Uid = "regular", .Count = 200}}};
    const auto view = [](const FBConfig::IAPStoreMarketItemConfigT& record) {
        return FBConfig::GetRootAs<FBConfig::IAPStoreMarketItemConfig>(record.SerializeToBinary());
    };
    EXPECT_EQ(IapPurchaseProcessor::ConvertIapToRewardDictionary(view(coins)), (RewardMap{{"regular", 500}}));
    EXPECT_EQ(IapPurchaseProcessor::ConvertIapToRewardDictionary(view(pack)),
              (RewardMap{{"regular", 200}, {"bomb", 2}}));
}

}  // namespace
}  // namespace QFN
