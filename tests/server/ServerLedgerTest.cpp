// The ledger of the server's grants, as two devices of one account see it.
#include "StandIn.h"

#include "codec/Codec.h"

#include "rpc/LedgerMessages.h"
#include "rpc/StoreMessages.h"
#include "rpc/VIPMessages.h"
#include "saved_game/LedgerMark.h"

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
        Charge("tamsprig.coins.1", order);
        return Ask<PurchaseProduct>(&PurchaseProduct::ProductId, std::string("tamsprig.coins.1"),
                                    &PurchaseProduct::OrderId, order)
            .Grant.value();
    }
    /// The server starts again with an empty database, as after a disk lost.
    void LoseTheDatabase() {
        server.reset();
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directories(data.path);
        server.emplace(StandInServer::Options{data.path, content.path});
    }
    /// The server starts again with an empty database, as after the database's disk was lost; the files that it keeps
    /// beside the database stay.
    void LoseTheDatabaseAlone() {
        server.reset();
        for (const char* part : {"", "-wal", "-shm"})
            std::filesystem::remove(data.path / fmt::format("server.db{}", part));
        server.emplace(StandInServer::Options{data.path, content.path});
    }
    /// A copy of the database as it stands, which an operator may put back later.
    Path CopyTheDatabase() {
        const Path copy = copies.path / fmt::format("server-{}.db", ++copiesMade);
        Backend().Query("VACUUM INTO ?1", {copy.string()});
        return copy;
    }
    /// The server starts again on an older copy of its database, as an operator who put back a backup; the files that
    /// it keeps beside the database stay.
    void PutBack(const Path& copy) {
        server.reset();
        for (const char* part : {"", "-wal", "-shm"})
            std::filesystem::remove(data.path / fmt::format("server.db{}", part));
        std::filesystem::copy_file(copy, data.path / "server.db");
        server.emplace(StandInServer::Options{data.path, content.path});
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

    TemporaryFolder copies;
    int copiesMade = 0;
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
    LoseTheDatabase();
    Backend().SetTime(1'000'000);

    SaveHolding(mark);
    const PBGame::PBGrant after = Buy("order-2");
    EXPECT_GT(after.Id, before.Id);
    EXPECT_THAT(Orders(Fetch(mark)), ElementsAre("order coins_1 order-2"));
}

// A database lost within the second of the last grant that a game holds: the new one's first id, which a wonder's
// claim takes before any game has told it what it holds, still lies above it.
TEST_F(Ledger, IssuesNoIdThatAGameHoldsWhenTheDatabaseIsLostWithinTheSecondOfItsLastGrant) {
    constexpr double second = 1'900'000'000;
    Backend().SetTime(second + 0.25);
    const PBGame::PBGrant before = Buy("order-1");
    LoseTheDatabase();
    Backend().SetTime(second + 0.75);
    SaveDone({}, {"tower"});

    using RPC::VIP::ClaimVIPCoinsForWonder;
    const std::vector<int64_t> entries =
        Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::vector<std::string>{"tower"}).Entries;
    ASSERT_THAT(entries, SizeIs(1));
    EXPECT_GT(entries.front(), before.Id);
}

// An operator's gift that an older server kept for the player's next fetch of gifts, which no game sends any more,
// reaches the game as a grant of the ledger.
TEST_F(Ledger, HandsOverTheGiftsThatAnOlderServerKept) {
    Save(1);
    Backend().Query("INSERT INTO gifts VALUES (?1, 'bomb', 2), (?1, 'vip', 30)", {uid});
    const FetchGrants fetch = Fetch({});
    ASSERT_THAT(fetch.Grants, SizeIs(1));
    EXPECT_EQ(std::string(fetch.Grants.front().Kind), "gift");
    EXPECT_EQ(fetch.Grants.front().Reward.GetOr("bomb"), 2);
    EXPECT_EQ(VIPCoins(), 30);
    EXPECT_THAT(Fetch({}).Grants, SizeIs(1)) << "a lost reply loses nothing";
    EXPECT_THAT(Ask<RPC::Core::FetchAdminGifts>().AdminGifts, IsEmpty());
}

// A database put back from an older copy lacks what was given and ordered since; the games hold it, signed, and their
// saves hand it back: the count of VIP coins that a login told, the order of merchandise that it paid for, and the
// purchase. Nothing unsigned, altered, or signed for another player is taken back.
TEST_F(Ledger, TakesBackFromTheSavesWhatADatabasePutBackFromAnOlderCopyLacks) {
    Serve("VIPProductsConfg", R"({"tshirt": {"Uid": "tshirt", "Price": 20, "MonetizrTag": "shirt"}})");
    Ask<RPC::Core::Login>();
    Save(1);
    const Path copy = CopyTheDatabase();

    Backend().GrantGift(uid, "vip", 50);
    const RPC::VIP::VIPCoinsValidation counted = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    ASSERT_EQ(counted.VIPCoins, 50);
    const Data order =
        Call("merch.order", {{"tag", "shirt"}, {"access_token", "dGFtc3ByaWctbWVyY2gtZGV2ZWxvcG1lbnQtdG9rZW4x"}});
    const auto merch = Codec::Decode<PBGame::PBGrant>(FromBase64(order["record"].ToText()).value());
    EXPECT_EQ(merch.Id, order["entry"].AsInt());
    const PBGame::PBGrant bought = Buy("order-1");
    ASSERT_FALSE(bought.Signature.empty());

    // The game: its login's count, less the shirt that it paid for itself, and the order and the purchase it holds.
    PBGame::PBLedger held{.VIPMark = counted.LedgerMark, .VIPBook = counted.Book, .VIPTaken = {merch.Id}};
    held.VIPCount = counted.Count;
    held.VIPCountSignature = counted.Signature;
    LedgerMark::HoldThrough(held, Fetch({}).Through);
    for (const PBGame::PBGrant& record : {merch, bought}) LedgerMark::KeepRecord(held, record);
    PBGame::PBGrant altered = bought;
    altered.Id = bought.Id + 1;
    altered.Item = "coins_2";
    PBGame::PBGrant unsigned_ = bought;
    unsigned_.Id = bought.Id + 2;
    unsigned_.Signature.clear();
    held.Records.push_back(altered);
    held.Records.push_back(unsigned_);
    const auto saveHolding = [&](const PBGame::PBLedger& ledger) {
        PBGame::PBPlayer player;
        player.Ledger = ledger;
        player.Wallet.emplace().WalletCurrency["vip"] = {.Earned = 50, .Spent = 20};
        player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
        player.Locations["paris"]->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->Stage = 1;
        return Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(player));
    };

    // Another player hands back the same records as their own: none of them is theirs.
    const std::string ann = std::exchange(uid, "bob");
    saveHolding(held);
    uid = ann;
    PutBack(copy);
    uid = "bob";
    saveHolding(held);
    uid = ann;
    EXPECT_THAT(Backend().Query("SELECT id FROM grants"), IsEmpty());

    saveHolding(held);
    EXPECT_EQ(VIPCoins(), 30);
    EXPECT_THAT(Backend().Query("SELECT order_id FROM purchases WHERE uid = ?1 AND consumed", {uid}), SizeIs(1));
    EXPECT_THAT(Backend().Query("SELECT product, price FROM merch_orders WHERE uid = ?1", {uid}),
                ElementsAre(Data(Data::Map{{"product", "tshirt"}, {"price", 20}})));
    EXPECT_THAT(Backend().Query("SELECT id FROM grants ORDER BY id"),
                ElementsAre(Data(Data::Map{{"id", merch.Id}}), Data(Data::Map{{"id", bought.Id}})));
    EXPECT_THAT(Fetch(held).Grants, IsEmpty()) << "the game holds what it handed back";
    EXPECT_THAT(Orders(Fetch({})), ElementsAre("order coins_1 order-1")) << "another device's game lacks it";
    EXPECT_EQ(Buy("order-1").Id, bought.Id) << "the order is known again";

    saveHolding(held);
    EXPECT_EQ(VIPCoins(), 30) << "a save handed back again";
    Backend().GrantGift(uid, "vip", 5);
    EXPECT_EQ(VIPCoins(), 35);
}

// An order that a game hands back to a database put back from an older copy was charged and credited: the books hold
// both again, and the game asking for its credit again, or the store's sheet charging it again, gets the first.
TEST_F(Ledger, TakesBackAnOrderAsChargedAndCreditedSoThatItsCreditAskedAgainIsTheFirst) {
    Save(1);
    const Path copy = CopyTheDatabase();
    const PBGame::PBGrant bought = Buy("order-1");
    PBGame::PBLedger held;
    LedgerMark::HoldThrough(held, bought.Id);
    LedgerMark::KeepRecord(held, bought);
    PutBack(copy);
    SaveHolding(held);

    EXPECT_THAT(Backend().Query("SELECT uid, product, price_cents FROM charges WHERE order_id = 'order-1'"),
                ElementsAre(Data(Data::Map{{"uid", uid}, {"product", "tamsprig.coins.1"}, {"price_cents", 199}})));
    const auto again = Ask<PurchaseProduct>(&PurchaseProduct::ProductId, std::string("tamsprig.coins.1"),
                                            &PurchaseProduct::OrderId, std::string("order-1"));
    EXPECT_EQ(again.ResponseStatus.Status, RPC::Command::ResultType::Success) << again.ResponseStatus.Message;
    EXPECT_EQ(std::string(again.Receipt.value().OrderId), "order-1");
    EXPECT_EQ(again.Grant.value().Id, bought.Id);
    EXPECT_THAT(Ask<RPC::Store::FetchPendingPurchases>().Receipts, IsEmpty()) << "the game credited it already";
    EXPECT_EQ(Buy("order-1").Id, bought.Id);
    EXPECT_THAT(Backend().Query("SELECT id FROM grants WHERE kind = 'order'"), SizeIs(1));
    EXPECT_THAT(Backend().Query("SELECT order_id FROM purchases"), SizeIs(1));
}

// A game keeps its latest 512 records, and each save hands them back: a save that holds more is no game's, and of it
// only the latest 512 are looked at, so that it costs the server no more than a game's.
TEST_F(Ledger, TakesBackNoMoreRecordsOfASaveThanAGameKeeps) {
    Save(1);
    const Path copy = CopyTheDatabase();
    for (size_t gift = 0; gift < LedgerMark::MostKept + 3; ++gift) Backend().GrantGift(uid, "bomb", 1);
    PBGame::PBLedger held;
    for (FetchGrants fetched = Fetch(held); !fetched.Grants.empty(); fetched = Fetch(held)) {
        held.Records.insert(held.Records.end(), fetched.Grants.begin(), fetched.Grants.end());
        LedgerMark::HoldThrough(held, fetched.Through);
    }
    ASSERT_THAT(held.Records, SizeIs(LedgerMark::MostKept + 3));
    PutBack(copy);
    SaveHolding(held);

    const auto taken = Backend().Query("SELECT min(id) AS first, count(*) AS count FROM grants");
    EXPECT_EQ(taken.at(0)["count"].AsInt(), static_cast<int64_t>(LedgerMark::MostKept));
    EXPECT_EQ(taken.at(0)["first"].AsInt(), held.Records.at(3).Id) << "the latest are taken back";
}

// The key that signs the ledger lives beside the database, for the server's user alone, and outlives the database; a
// server with another key, as after the whole data folder was lost, takes back nothing that the first one signed.
TEST_F(Ledger, SignsWithAKeyBesideTheDatabaseAndTakesBackOnlyWhatThatKeySigned) {
    const PBGame::PBGrant bought = Buy("order-1");
    const Path key = data.path / "ledger.key";
    ASSERT_TRUE(std::filesystem::is_regular_file(key));
    using enum std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(key).permissions() & all, owner_read | owner_write);
    const std::string text(AsText(files.Read(key)));

    PBGame::PBLedger held;
    LedgerMark::KeepRecord(held, bought);
    LoseTheDatabase();
    SaveHolding(held);
    EXPECT_THAT(Backend().Query("SELECT id FROM grants"), IsEmpty());
    EXPECT_NE(AsText(files.Read(key)), text) << "a new key";
}

// The game credits of an operator's gift only what its admin gifts take: any other would settle in the saved game and
// pay nothing, so the operator hears why, and of what the game takes, and nothing is issued.
TEST_F(Ledger, RefusesAGiftThatTheGameWouldPassOverSayingWhatItTakes) {
    Save(1);
    for (const char* item : {"regular", "coins", "tshirt", ""}) {
        SCOPED_TRACE(item);
        try {
            Backend().GrantGift(uid, item, 500);
            ADD_FAILURE() << "the gift was taken";
        } catch (const Server::Refusal& refusal) {
            EXPECT_THAT(refusal.what(), AllOf(HasSubstr(fmt::format("gift of {}:", item)), HasSubstr("vip"),
                                              HasSubstr("bomb"), HasSubstr("life_inf"), HasSubstr("stars_gold")));
        }
    }
    // The game passes over less than one of anything, and VIP coins below one would take the player's away.
    for (const auto& [item, amount] :
         {std::pair{"bomb", 0}, std::pair{"life_inf", -5}, std::pair{"vip", 0}, std::pair{"vip", -50}}) {
        SCOPED_TRACE(fmt::format("{} {}", item, amount));
        EXPECT_THAT([&] { Backend().GrantGift(uid, item, amount); },
                    ThrowsMessage<Server::Refusal>(HasSubstr("a gift gives at least one")));
    }
    EXPECT_THAT(Backend().Query("SELECT id FROM grants"), IsEmpty());
    EXPECT_EQ(VIPCoins(), 0);
    for (const char* item : {"bomb", "life_inf", "stars_gold", "game_event_score", "side_map_event_score"})
        Backend().GrantGift(uid, item, 1);
    EXPECT_THAT(Fetch({}).Grants, SizeIs(5));
}

// A gift that the operator makes before the player's game tells the server what it holds: with the server's clock set
// back, its id lies below those that the game holds of the lost database.
TEST_F(Ledger, HandsTheGameAGiftThatALostDatabaseIssuedBelowItsMark) {
    Buy("order-1");
    PBGame::PBLedger mark;
    LedgerMark::HoldThrough(mark, Fetch({}).Through);
    LoseTheDatabase();
    Backend().SetTime(1'000'000);
    Save(1);

    Backend().GrantGift(uid, "bomb", 2);
    const FetchGrants fetch = Fetch(mark);
    ASSERT_THAT(fetch.Grants, SizeIs(1));
    EXPECT_GT(fetch.Grants.front().Id, mark.Through);
    EXPECT_EQ(fetch.Grants.front().Reward.GetOr("bomb"), 2);
    LedgerMark::HoldThrough(mark, fetch.Through);
    EXPECT_THAT(Fetch(mark).Grants, IsEmpty());
}

// Each device's wallet counts what it spent from its own login on, and reports it in every save: only the order
// itself charges the coins, however the two devices' saves follow each other.
TEST_F(Ledger, ChargesAnOrderOfVIPCoinsOnceWhateverTheDevicesSavesReport) {
    Serve("VIPProductsConfg", R"({"tshirt": {"Price": 50, "MonetizrTag": "shirt"}})");
    Save(1);
    Backend().GrantGift(uid, "vip", 100);
    Ask<RPC::Core::FetchAdminGifts>();
    Call("merch.order", {{"tag", "shirt"}, {"access_token", "dGFtc3ByaWctbWVyY2gtZGV2ZWxvcG1lbnQtdG9rZW4x"}});
    for (const auto& [name, spent] : {std::pair("phone", 50), {"tablet", 0}, {"phone", 50}, {"tablet", 0}}) {
        device = name;
        Save(1, false, spent);
    }
    EXPECT_EQ(VIPCoins(), 50);
    EXPECT_THAT(Backend().Query("SELECT kind FROM grants ORDER BY id"), SizeIs(2)) << "the gift and the order";
}

// An order that names the game's id is charged once, however often a game that heard no answer sends it again.
TEST_F(Ledger, ChargesARepeatedOrderOfVIPCoinsOnceAndAnswersItAsTheFirst) {
    Serve("VIPProductsConfg", R"({"tshirt": {"Price": 50, "MonetizrTag": "shirt"}})");
    Save(1);
    Backend().GrantGift(uid, "vip", 120);
    Ask<RPC::Core::FetchAdminGifts>();
    const auto order = [&](const Data& id) {
        return Call(
            "merch.order",
            {{"tag", "shirt"}, {"order_id", id}, {"access_token", "dGFtc3ByaWctbWVyY2gtZGV2ZWxvcG1lbnQtdG9rZW4x"}});
    };
    EXPECT_EQ(order("a")["price"], Data(50));
    EXPECT_EQ(order("a")["price"], Data(50)) << "the repeat is answered as the first";
    EXPECT_EQ(VIPCoins(), 70);
    EXPECT_EQ(order("b")["price"], Data(50)) << "another order is charged";
    EXPECT_EQ(VIPCoins(), 20);
    EXPECT_THAT(order(Data(5))["error"].ToText(), HasSubstr("no text"));
    EXPECT_THAT(order(std::string(65, 'x'))["error"].ToText(), HasSubstr("no text"));
    EXPECT_EQ(Backend().Query("SELECT id FROM merch_orders").size(), 2u);
}

// An exchange under an id is answered as the first when it comes again, as a claim is, with the entry of what it gave:
// a game whose answer was lost credits it once. A game of before the ids exchanges anew each time.
TEST_F(Ledger, AnswersARepeatedClaimOrExchangeAsTheFirstWithItsEntry) {
    Serve("VIPProductsConfg", R"({"tshirt": {"Price": 50}})");
    Serve("VIPProductsMetaConfg", R"({"default": {"VipCoinsPerWonder": 7}})");
    using RPC::VIP::ClaimVIPCoinsForWonder;
    using RPC::VIP::ExchangeItemForVIPCoins;
    SaveDone({}, {"tower", "arch"});
    GrantLedgerItem(Backend(), uid, "tshirt", 4);
    const auto exchange = [&](const PBString& id) {
        return Ask<ExchangeItemForVIPCoins>(&ExchangeItemForVIPCoins::ItemUid, PBString("tshirt"),
                                            &ExchangeItemForVIPCoins::ExchangeId, id);
    };
    const std::vector<int64_t> first = exchange("a").Entries;
    ASSERT_THAT(first, SizeIs(1));
    EXPECT_EQ(exchange("a").Entries, first) << "the repeat names the first's entry";
    EXPECT_EQ(VIPCoins(), 50);
    EXPECT_THAT(exchange("b").Entries, Not(ElementsAreArray(first)));
    EXPECT_EQ(VIPCoins(), 100);
    for (int time = 0; time < 2; ++time) exchange(std::nullopt);
    EXPECT_EQ(VIPCoins(), 200) << "an exchange without an id";
    EXPECT_EQ(exchange(std::string(65, 'x')).ResponseStatus.Status, RPC::Command::ResultType::Failure);
    EXPECT_EQ(VIPCoins(), 200);

    // The entries stand in the order of the wonders, 0 for one that the count held before the ledger.
    Backend().Query("INSERT INTO vip_claims VALUES (?1, 'wonder', 'old')", {uid});
    const auto wonders = [&](std::vector<std::string> uids) {
        return Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::move(uids)).Entries;
    };
    const std::vector<int64_t> tower = wonders({"tower"});
    ASSERT_THAT(tower, SizeIs(1));
    const std::vector<int64_t> three = wonders({"old", "tower", "arch"});
    ASSERT_THAT(three, SizeIs(3));
    EXPECT_EQ(three[0], 0);
    EXPECT_EQ(three[1], tower[0]);
    EXPECT_GT(three[2], tower[0]);
    EXPECT_EQ(VIPCoins(), 214);
}

// The count that a lost database forgets comes back with the first save whose game a login counted in that database,
// from the count that the login signed, with what the new one counted since; an older game's count does not replace
// it, and the login after counts it again.
TEST_F(Ledger, KeepsTheVIPCoinsThatALostDatabaseForgot) {
    Serve("LocationConfig", R"({"rome": {"CompletionReward": "vip=10"}})");
    Serve("LevelConfig", R"({"rome1": {"LocationUid": "rome"}})");
    Ask<RPC::Core::Login>();
    Backend().GrantGift(uid, "vip", 100);
    // Claims that the count holds.
    Backend().Query("INSERT INTO vip_claims VALUES (?1, 'city', 'paris'), (?1, 'wonder', 'tower')", {uid});
    const RPC::VIP::VIPCoinsValidation counted = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    ASSERT_GT(counted.LedgerMark, 0);
    ASSERT_FALSE(counted.Signature.empty());
    const auto saveCounted = [&](const RPC::VIP::VIPCoinsValidation& login, int64_t mark, int coins,
                                 std::vector<int64_t> taken = {}) {
        PBGame::PBPlayer player;
        player.Ledger = {.VIPMark = mark, .VIPBook = login.Book, .VIPTaken = std::move(taken)};
        player.Ledger->VIPCount = login.Count;
        player.Ledger->VIPCountSignature = login.Signature;
        player.Wallet.emplace().WalletCurrency["vip"] = {.Earned = coins + 10, .Spent = 10};
        player.ClaimedLocations = {"paris"};
        const auto rome = player.Locations["rome"] = std::make_shared<PBGame::PBLocation>();
        rome->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->SourceUid = "rome1";
        rome->LevelStates.back()->Stage = 3;
        for (const char* wonder : {"tower", "arch"})
            player.Placeables[wonder] = std::make_shared<PBGame::PBMapPlaceable>(wonder, 0, true);
        player.NotValidatedVIPWonders = {"arch"};
        return Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(player));
    };
    saveCounted(counted, counted.LedgerMark, 100);
    LoseTheDatabaseAlone();
    const RPC::VIP::VIPCoinsValidation lost = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    EXPECT_EQ(lost.LedgerMark, 0);
    EXPECT_NE(lost.Book, counted.Book);

    // Since the loss: a save of Rome's completion, an operator's gift, which the game hears of at its next login, and
    // a city's claim, which it credited itself.
    saveCounted(counted, counted.LedgerMark, 100);
    Backend().GrantGift(uid, "vip", 5);
    using RPC::VIP::ClaimVIPCoinsForLocation;
    const auto claim = Ask<ClaimVIPCoinsForLocation>(&ClaimVIPCoinsForLocation::LocationUid, "rome").Entries;
    ASSERT_THAT(claim, SizeIs(1));
    EXPECT_EQ(Ask<ClaimVIPCoinsForLocation>(&ClaimVIPCoinsForLocation::LocationUid, "rome").Entries, claim)
        << "a repeat names the claim's entry";
    saveCounted(counted, counted.LedgerMark, 110, claim);
    device = "old tablet";
    saveCounted(counted, counted.LedgerMark - 1, 7);
    const RPC::VIP::VIPCoinsValidation after = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    EXPECT_EQ(after.VIPCoins, 115);
    EXPECT_EQ(std::tuple(after.Book, after.TakenBackBook, after.TakenBackMark),
              std::tuple(lost.Book, counted.Book, counted.LedgerMark));
    EXPECT_THAT(after.ClaimedLocations, UnorderedElementsAre("paris", "rome"));
    EXPECT_THAT(after.ClaimedWonders, ElementsAre("tower"));
    using RPC::VIP::ClaimVIPCoinsForWonder;
    EXPECT_THAT(
        Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::vector<std::string>{"tower"}).Entries,
        ElementsAre(0))
        << "the count that the save handed back holds the tower's coins";
    EXPECT_EQ(VIPCoins(), 115);

    saveCounted(after, after.LedgerMark, 3);
    EXPECT_EQ(Ask<RPC::Core::Login>().VIPCoinsValidation->VIPCoins, 115) << "a game that this database counted";
}

// A claim that the lost database answered after the count comes back from its signed entry, which the save hands
// back with the count, and stays claimed; an entry altered to pay more is passed over.
TEST_F(Ledger, TakesBackTheSignedClaimsAfterTheCount) {
    Serve("LocationConfig", R"({"rome": {"CompletionReward": "vip=10"}})");
    Serve("LevelConfig", R"({"rome1": {"LocationUid": "rome"}})");
    PBGame::PBPlayer player;
    const auto rome = player.Locations["rome"] = std::make_shared<PBGame::PBLocation>();
    rome->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->SourceUid = "rome1";
    rome->LevelStates.back()->Stage = 3;
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(player));
    Backend().GrantGift(uid, "vip", 100);
    const RPC::VIP::VIPCoinsValidation counted = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    using RPC::VIP::ClaimVIPCoinsForLocation;
    const auto claim = Ask<ClaimVIPCoinsForLocation>(&ClaimVIPCoinsForLocation::LocationUid, "rome");
    ASSERT_THAT(claim.Records, SizeIs(1));
    ASSERT_EQ(claim.Records[0].Id, claim.Entries.at(0));

    player.Ledger = {.VIPMark = counted.LedgerMark, .VIPBook = counted.Book};
    player.Ledger->VIPCount = counted.Count;
    player.Ledger->VIPCountSignature = counted.Signature;
    LedgerMark::TakeVIP(player.Ledger, claim.Entries, claim.Records);
    PBGame::PBGrant altered = claim.Records[0];
    altered.Id += 1;
    altered.Reward["vip"] = 5000;
    player.Ledger->Records.push_back(altered);
    LoseTheDatabaseAlone();
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(player));
    const RPC::VIP::VIPCoinsValidation after = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    EXPECT_EQ(after.VIPCoins, 110);
    EXPECT_THAT(after.ClaimedLocations, ElementsAre("rome"));
    EXPECT_EQ(Ask<ClaimVIPCoinsForLocation>(&ClaimVIPCoinsForLocation::LocationUid, "rome").Entries, claim.Entries)
        << "the claim is known again";
    EXPECT_EQ(VIPCoins(), 110);
}

// After a lost database the server takes back a count of VIP coins only from one that it signed for the player at a
// login: a save whose wallet or count was edited, one that holds another player's count or none, as a game's of before
// the seal, leaves the server's count as it is, and no order is placed with the coins that it claims.
TEST_F(Ledger, TakesBackNoCountOfVIPCoinsThatItDidNotSign) {
    Serve("VIPProductsConfg", R"({"tshirt": {"Uid": "tshirt", "Price": 1000, "MonetizrTag": "shirt"}})");
    Ask<RPC::Core::Login>();
    Backend().GrantGift(uid, "vip", 100);
    const RPC::VIP::VIPCoinsValidation counted = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    const std::string ann = std::exchange(uid, "bob");
    Ask<RPC::Core::Login>();
    Backend().GrantGift(uid, "vip", 100000);
    const RPC::VIP::VIPCoinsValidation bobs = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
    uid = ann;
    auto edited = Codec::Decode<RPC::VIP::VIPCoinsValidation>(counted.Count);
    edited.VIPCoins = 100000;

    const auto counts = [&](const Bytes& count, const Bytes& signature, int64_t book) {
        return [=] {
            PBGame::PBPlayer player;
            player.Ledger = {.VIPMark = counted.LedgerMark, .VIPBook = book};
            player.Ledger->VIPCount = count;
            player.Ledger->VIPCountSignature = signature;
            player.Wallet.emplace().WalletCurrency["vip"] = {.Earned = 100000};
            player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
            player.Locations["paris"]->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->Stage = 1;
            return GameSerializer::Serialize(player);
        };
    };
    const std::tuple<const char*, std::function<Bytes()>, int> cases[] = {
        {"the wallet edited", counts(counted.Count, counted.Signature, counted.Book), 100},
        {"the count edited", counts(Codec::Encode(edited), counted.Signature, counted.Book), 0},
        {"another book than the count's", counts(counted.Count, counted.Signature, counted.Book + 1), 0},
        {"another player's count", counts(bobs.Count, bobs.Signature, counted.Book), 0},
        {"no count", counts({}, {}, counted.Book), 0},
    };
    for (const auto& [what, save, coins] : cases) {
        LoseTheDatabaseAlone();
        Ask<RPC::Core::Login>();
        Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, save());
        const RPC::VIP::VIPCoinsValidation after = Ask<RPC::Core::Login>().VIPCoinsValidation.value();
        EXPECT_EQ(after.VIPCoins, coins) << what;
        EXPECT_EQ(after.TakenBackMark, counted.LedgerMark) << what << ": the game takes the server's count";
        EXPECT_THAT(Call("merch.order",
                         {{"tag", "shirt"}, {"access_token", "dGFtc3ByaWctbWVyY2gtZGV2ZWxvcG1lbnQtdG9rZW4x"}})["error"]
                        .ToText(),
                    HasSubstr("Not enough"))
            << what;
    }
}

}  // namespace
}  // namespace QFN::ServerLedgerTests
