// The ledger of the server's grants, as two devices of one account see it.
#include "StandIn.h"

#include "account/records/LedgerMark.h"
#include "net/rpc/LedgerMessages.h"
#include "net/rpc/StoreMessages.h"

namespace QFN::ServerLedgerTests {
namespace {

using namespace testing;
using RPC::Ledger::FetchGrants;
using RPC::Store::PurchaseProduct;

class Ledger : public StandIn {
protected:
    Ledger() {
        Serve("IAPStoreMarketItemConfig",
              R"({"coins_1": {"Uid": "coins_1", "GoogleId": "tamsprig.coins.1", "PriceUsd": 1.99}})");
    }

    PBGame::PBGrant Buy(const std::string& order) {
        return Ask<PurchaseProduct>(&PurchaseProduct::ProductId, std::string("tamsprig.coins.1"),
                                    &PurchaseProduct::OrderId, order)
            .Grant.value();
    }
    FetchGrants Fetch(const PBGame::PBLedger& mark) { return Ask<FetchGrants>(&FetchGrants::Mark, mark); }
    static std::vector<std::string> Orders(const FetchGrants& fetch) {
        std::vector<std::string> orders;
        for (const auto& grant : fetch.Grants) orders.push_back(grant.Kind + " " + grant.Item + " " + grant.Detail);
        return orders;
    }
    RPC::Core::SaveGame SaveHolding(const PBGame::PBLedger& mark, int stars = 1) {
        PBGame::PBPlayer player;
        player.Ledger = mark;
        player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
        player.Locations["paris"]->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->Stage = stars;
        return Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(player));
    }
};

TEST_F(Ledger, HandsEachOrderToEverySavedGameThatLacksItAndTellsHowFarItHandedOver) {
    const PBGame::PBGrant first = Buy("order-1");
    EXPECT_EQ(Buy("order-1").Id, first.Id) << "a repeat after a lost answer is the same grant";
    const PBGame::PBGrant second = Buy("order-2");
    EXPECT_GT(second.Id, first.Id);
    EXPECT_EQ(std::tuple(std::string(first.Kind), std::string(first.Item), std::string(first.Detail)),
              std::tuple("order", "coins_1", "order-1"));

    const FetchGrants all = Fetch({});
    EXPECT_THAT(Orders(all), ElementsAre("order coins_1 order-1", "order coins_1 order-2"));
    EXPECT_EQ(all.Through, second.Id);

    // The phone's game holds the second, which came in the purchase's reply, before a fetch told of the first.
    PBGame::PBLedger phone;
    ASSERT_TRUE(LedgerMark::Take(phone, second.Id));
    EXPECT_THAT(Orders(Fetch(phone)), ElementsAre("order coins_1 order-1"));
    SaveHolding(phone);
    EXPECT_EQ(Backend().Query("SELECT id FROM grants WHERE held").size(), 1u);

    // The tablet's game never heard of either: both come back to it, whatever the phone's save held.
    device = "tablet";
    EXPECT_THAT(Orders(Fetch({})), SizeIs(2));
    LedgerMark::HoldThrough(phone, all.Through);
    EXPECT_THAT(Fetch(phone).Grants, IsEmpty());
    EXPECT_THAT(phone.Above, IsEmpty());
}

// A database that was lost starts with no ledger, while the games' saves hold ids of the old one: no new id may be one
// that a game holds already, even with the server's clock set back.
TEST_F(Ledger, IssuesNoIdThatAGameHoldsAfterTheDatabaseWasLost) {
    const PBGame::PBGrant before = Buy("order-1");
    PBGame::PBLedger mark;
    LedgerMark::HoldThrough(mark, Fetch({}).Through);
    server.reset();
    std::filesystem::remove_all(data.path);
    std::filesystem::create_directories(data.path);
    server.emplace(StandInServer::Options{data.path, content.path});
    Backend().SetTime(1'000'000);

    SaveHolding(mark);
    const PBGame::PBGrant after = Buy("order-2");
    EXPECT_GT(after.Id, before.Id);
    EXPECT_THAT(Orders(Fetch(mark)), ElementsAre("order coins_1 order-2"));
}

}  // namespace
}  // namespace QFN::ServerLedgerTests
