// What the server pays: only what its store charged, what the game it holds shows done, and what its ledger granted.
// A request made by hand, for what was never bought, played or given, pays nothing.
#include "StandIn.h"

#include "rpc/LedgerMessages.h"
#include "rpc/SocialMessages.h"
#include "rpc/StoreMessages.h"
#include "rpc/VIPMessages.h"

namespace QFN::ServerCreditsTests {
namespace {

using namespace testing;
using RPC::Store::FetchPendingPurchases;
using RPC::Store::PurchaseProduct;
using RPC::VIP::ClaimVIPCoinsForLocation;
using RPC::VIP::ClaimVIPCoinsForWonder;
using RPC::VIP::ExchangeItemForVIPCoins;

constexpr auto Failure = RPC::Command::ResultType::Failure;
constexpr auto Success = RPC::Command::ResultType::Success;

// Each test starts with the catalogs served and a player logged in. The helpers send one request
// each as the player that uid names at that moment, so a test changes player by changing uid.
class Credits : public StandIn {
protected:
    // The balances expected below follow from these figures: 100 for Paris, 20 for each wonder and
    // 50 for a shirt given back. Rome has no reward, and the hat has a price but no tag.
    Credits() {
        Serve("IAPStoreMarketItemConfig", R"({"coins_1": {"GoogleId": "tamsprig.coins.1", "PriceUsd": 1.99},
                                              "coins_4": {"GoogleId": "tamsprig.coins.4", "PriceUsd": 19.99}})");
        Serve("LocationConfig", R"({"paris": {"CompletionReward": "vip=100"}, "rome": {}})");
        Serve("VIPProductsMetaConfg", R"({"default": {"VipCoinsPerWonder": 20}})");
        Serve("VIPProductsConfg", R"({"tshirt": {"Price": 50, "MonetizrTag": "shirt"}, "hat": {"Price": 40}})");
        Ask<RPC::Core::Login>();
    }

    // Asks only for the credit of an order. Nothing is charged here: a test calls Charge first
    // when the store is to have charged the order, and leaves it out to play a made-up one.
    PurchaseProduct Purchase(const std::string& product, const std::string& order) {
        return Ask<PurchaseProduct>(&PurchaseProduct::ProductId, PBString(product), &PurchaseProduct::OrderId,
                                    PBString(order));
    }
    /// The orders that the game would credit, as its fetch of grants hands them over.
    std::vector<std::string> Orders() {
        std::vector<std::string> orders;
        // Grants of other kinds are passed over. The item is the catalog's key and not the store's
        // product id, so an order "bought" of tamsprig.coins.1 reads "coins_1 bought".
        for (const auto& grant : Ask<RPC::Ledger::FetchGrants>().Grants)
            if (grant.Kind == "order") orders.push_back(grant.Item + " " + grant.Detail);
        return orders;
    }
    // The whole list goes in one request, so the one status answers for all of its wonders.
    RPC::Command::ResultType ClaimWonders(std::vector<std::string> wonders) {
        return Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::move(wonders))
            .ResponseStatus.Status;
    }
    RPC::Command::ResultType ClaimCity(const std::string& city) {
        return Ask<ClaimVIPCoinsForLocation>(&ClaimVIPCoinsForLocation::LocationUid, PBString(city))
            .ResponseStatus.Status;
    }
    // Without an id the server can't tell a repeat from a new exchange, so each such call counts
    // as a new one.
    RPC::Command::ResultType Exchange(const std::string& item, const PBString& id = std::nullopt) {
        return Ask<ExchangeItemForVIPCoins>(&ExchangeItemForVIPCoins::ItemUid, PBString(item),
                                            &ExchangeItemForVIPCoins::ExchangeId, id)
            .ResponseStatus.Status;
    }
    // Hands back the raw answer, so that a test can read its error text.
    Data OrderShirt() {
        return Call("merch.order",
                    {{"tag", "shirt"}, {"access_token", "dGKci3KugKfcdFLsA3obTCS5BPxbdN2lmnTivG6nQH1g"}});
    }
};

TEST_F(Credits, CreditsOnlyAnOrderThatTheStoreChargedForThatPlayerAndProductOnce) {
    EXPECT_EQ(Purchase("tamsprig.coins.4", "made-up").ResponseStatus.Status, Failure) << "charged by no one";
    EXPECT_FALSE(Purchase("tamsprig.coins.4", "made-up").Receipt);

    Charge("tamsprig.coins.1", "bought");
    // The order exists, but it was charged at 1.99 for coins_1 and is claimed here for coins_4 at
    // 19.99.
    EXPECT_EQ(Purchase("tamsprig.coins.4", "bought").ResponseStatus.Status, Failure) << "charged for less";
    // From here to the line that restores uid, requests go out as bob. An order id belongs to the
    // first player charged under it, so bob can neither claim it nor be charged under it.
    const std::string ann = std::exchange(uid, "bob");
    EXPECT_EQ(Purchase("tamsprig.coins.1", "bought").ResponseStatus.Status, Failure) << "charged to another";
    EXPECT_THAT(Charge("tamsprig.coins.1", "bought")["error"].ToText(), HasSubstr("taken"));
    uid = ann;
    EXPECT_THAT(Charge("tamsprig.free", "free")["error"].ToText(), HasSubstr("No product"));
    // Checked before the honest purchase, so that a grant issued by one of the refused requests
    // can't pass for the real one.
    EXPECT_THAT(Orders(), IsEmpty());

    // The refusals above have not used up the charge: its own player can still have it credited.
    const PurchaseProduct bought = Purchase("tamsprig.coins.1", "bought");
    ASSERT_TRUE(bought.Receipt && bought.Grant);
    EXPECT_EQ(Purchase("tamsprig.coins.1", "bought").Grant->Id, bought.Grant->Id) << "a repeat is the same grant";
    EXPECT_THAT(Orders(), ElementsAre("coins_1 bought"));
}

// The sheet's charge stands when the game closes before it asks for the credit: the next start credits it once.
TEST_F(Credits, CreditsAChargeThatTheGameNeverAskedToBeCreditedAtItsNextStart) {
    Charge("tamsprig.coins.1", "left");
    EXPECT_EQ(Charge("tamsprig.coins.1", "left")["order_id"].ToText(), "left") << "a sheet that asks again";
    // Fetching doesn't use up the receipt, so the second start sees it again, yet both fetches
    // together leave a single grant.
    for (int start = 0; start < 2; ++start) {
        const FetchPendingPurchases pending = Ask<FetchPendingPurchases>();
        ASSERT_THAT(pending.Receipts, SizeIs(1));
        EXPECT_EQ(std::string(pending.Receipts.front().OrderId), "left");
    }
    EXPECT_THAT(Orders(), ElementsAre("coins_1 left"));
    EXPECT_EQ(Purchase("tamsprig.coins.1", "left").ResponseStatus.Status, Success) << "the game's late request";
    EXPECT_THAT(Orders(), SizeIs(1));
}

// Wonders that do not exist, invented cities, an unfinished Paris and items never owned pay nothing, and so nothing can
// be ordered with them; what the held game shows done pays once, and a granted item is given back once.
TEST_F(Credits, PaysVIPCoinsOnlyForWhatTheHeldGameShowsDoneOnceAndForItemsThatTheLedgerGranted) {
    Serve("LevelConfig", R"({"paris1": {"LocationUid": "paris"}, "paris2": {"LocationUid": "paris"},
                             "rome1": {"LocationUid": "rome"}})");
    Serve("MapPlaceableConfig", R"({"tower": {"LocationUid": "paris"}, "arch": {"LocationUid": "paris"},
                                    "louvre": {"LocationUid": "paris"}})");
    PBGame::PBPlayer game;
    // The map and this pointer share one location, so a later change through paris shows in game,
    // but the server learns of it only at the next save.
    const auto paris = game.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
    // Paris stays unfinished while paris2 is at stage 2; raising it to 3 below completes the city.
    for (const auto& [level, stage] : {std::pair("paris1", 3), {"paris2", 2}}) {
        paris->LevelStates.push_back(std::make_shared<PBGame::LevelState>());
        paris->LevelStates.back()->SourceUid = level;
        paris->LevelStates.back()->Stage = stage;
    }
    // The tower counts as done by its flag. The arch has neither flag nor end time, and the
    // louvre's end time is still to come.
    game.Placeables["tower"] = std::make_shared<PBGame::PBMapPlaceable>("tower", 0, true);
    game.Placeables["arch"] = std::make_shared<PBGame::PBMapPlaceable>("arch", 0, false);
    game.Placeables["louvre"] = std::make_shared<PBGame::PBMapPlaceable>("louvre", 2'000'000'000, false);
    // Captures game by reference, so each call sends its state at that moment.
    const auto save = [&] { Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(game)); };
    save();

    for (const char* wonder : {"pyramid", "arch", "louvre", ""}) EXPECT_EQ(ClaimWonders({wonder}), Failure) << wonder;
    // The tower alone would pay 20; the balance of 0 checked below shows that it was not paid in
    // part.
    EXPECT_EQ(ClaimWonders({"tower", "pyramid"}), Failure) << "a request with one made-up wonder pays none";
    // Atlantis is in no catalog, Paris has a level short of stage 3, and the save holds nothing of
    // Rome.
    for (const char* city : {"atlantis", "paris", "rome"}) EXPECT_EQ(ClaimCity(city), Failure) << city;
    for (const char* item : {"tshirt", "hat", "bomb"}) EXPECT_EQ(Exchange(item), Failure) << item;
    EXPECT_EQ(VIPCoins(), 0);
    EXPECT_THAT(OrderShirt()["error"].ToText(), HasSubstr("Not enough"));

    paris->LevelStates.back()->Stage = 3;
    // An end time that has passed makes the arch done, although its flag is still false.
    game.Placeables["arch"]->ConstructionEndTime = 1;
    save();
    // The second pass is answered with Success too but adds nothing: 100 + 2 * 20 = 140.
    for (int repeat = 0; repeat < 2; ++repeat) {
        EXPECT_EQ(ClaimWonders({"tower", "arch"}), Success);
        EXPECT_EQ(ClaimCity("paris"), Success);
    }
    EXPECT_EQ(VIPCoins(), 140) << "Paris and two wonders, once";

    // One shirt backs one exchange: id "a" pays 50 once, 140 + 50 = 190, and "b" or no id finds no
    // shirt left.
    GrantLedgerItem(Backend(), uid, "tshirt", 1);
    EXPECT_EQ(Exchange("tshirt", "a"), Success);
    EXPECT_EQ(Exchange("tshirt", "a"), Success) << "a repeat of the one exchange";
    EXPECT_EQ(Exchange("tshirt", "b"), Failure) << "one shirt was granted";
    EXPECT_EQ(Exchange("tshirt"), Failure);
    EXPECT_EQ(VIPCoins(), 190);
}

// A friend's gift link made up by hand, of a sender who gave nothing, claims nothing, however often it is opened.
TEST_F(Credits, PaysNoPackForAGiftLinkThatNoSenderGave) {
    BefriendAnn("zz00forged");
    for (int time = 1; time <= 3; ++time) {
        // The time makes each link a new one, so no refusal here rests on a link having been used
        // before.
        const std::string link = fmt::format("bgift.from.zz00.senttime.{}", time);
        Ask<RPC::Social::SocialUseLink>(&RPC::Social::SocialUseLink::LinkUrl, link);
        const Data gift{Data::Map{{"data", R"({"iap_uid":"coins_4"})"}, {"from_uid", Data("zz00forged").ToJson()}}};
        // The player puts the event in their own mailbox and names the friend as its sender, with
        // a pack of their own choosing.
        const Data sent = Call("social.sendEvents", {{"event_type", "BuddyGiftReceived"},
                                                     {"data", Data::Map{{uid, gift}}},
                                                     {"time_to_live", 100},
                                                     {"mailbox", "INBOX"}});
        EXPECT_THAT(sent["error"].ToText(), HasSubstr("No link")) << time;
        // Removing the event with takes_grants set is the step that would collect a gift, so it is
        // tried even though the sending was refused.
        Call("social.removeEvents",
             {{"message_uids", Data::List{uid + ":INBOX.BuddyGiftReceived.zz00forged"}}, {"takes_grants", true}});
    }
    // Reads the table itself, so a grant would show even if no answer had told of it.
    EXPECT_THAT(Backend().Query("SELECT id FROM grants WHERE kind = 'friend'"), IsEmpty());
}

}  // namespace
}  // namespace QFN::ServerCreditsTests
