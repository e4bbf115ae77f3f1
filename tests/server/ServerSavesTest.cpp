#include "StandIn.h"
#include "rpc/LedgerMessages.h"

namespace QFN::ServerSavesTests {
namespace {

using namespace RPC::Core;
using namespace RPC::VIP;
using namespace testing;
using RPC::Command::ResultType;

TEST_F(StandIn, KeepsASaveThroughARestartAndLeadsASignInToItsPlayer) {
    const Data google = SignIn("google", "ann");
    const std::string id = google["user_id"].AsString();
    const Login first = Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, google["token"].AsString());
    EXPECT_FALSE(first.SavedGame);
    EXPECT_THAT(first.Wallet, IsEmpty());
    EXPECT_FALSE(Save(2).ServerData);
    // Starts a new server on the same directories, so the two stars can only come from what the
    // first one wrote to disk.
    server.emplace(StandInServer::Options{data.path, content.path});
    EXPECT_EQ(StoredStars(), 2);

    uid = "another device";
    device = "tablet";
    EXPECT_FALSE(Ask<Login>().SavedGame);
    // The token was given to the phone. Sent from the tablet it is ignored, and the login stays
    // with the tablet's own player instead of failing.
    EXPECT_EQ(Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, google["token"].AsString()).CurrentUid, uid)
        << "the account's id and token lead nowhere from a device that did not sign in";
    // A Google id sent as a Facebook one finds no player either.
    EXPECT_EQ(Ask<Login>(&Login::FbId, id).CurrentUid, uid);
    // Signing in on the tablet gives the same account id with a token of the tablet's own, and
    // that token leads to the first player and the saved game.
    const Data again = SignIn("google", "ann");
    EXPECT_EQ(again["user_id"], google["user_id"]);
    const Login linked = Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, again["token"].AsString());
    EXPECT_EQ(linked.CurrentUid, first.CurrentUid);
    EXPECT_TRUE(linked.SavedGame);
}

TEST_F(StandIn, SignsADeviceInAndOutAndKeepsNoToken) {
    const Data first = SignIn("facebook", "ann");
    EXPECT_EQ(first["email"], "ann@example.com");
    EXPECT_TRUE(first["first"].AsBool());
    // Asking for the session renews it: same account, new token, and no longer a first sign-in.
    const Data session = Call("identity.session", {{"provider", "facebook"}});
    EXPECT_EQ(session["user_id"], first["user_id"]);
    EXPECT_FALSE(session["first"].AsBool());
    EXPECT_NE(session["token"], first["token"]);
    EXPECT_TRUE(Call("identity.verify", {{"provider", "facebook"}, {"token", first["token"]}}).Find("error"))
        << "a refresh ends the token before";
    EXPECT_EQ(Call("identity.verify", {{"provider", "facebook"}, {"token", session["token"]}})["name"], "ann");
    // Each row is searched whole, as JSON, so the token would be found in whichever column it
    // stood as plain text.
    for (const Data& row : Backend().Query("SELECT * FROM identity_sessions"))
        EXPECT_THAT(row.ToJson(), Not(HasSubstr(session["token"].AsString())));

    // Both the token and the session belong to the device that signed in, so the tablet can
    // neither verify the one nor renew the other.
    device = "tablet";
    EXPECT_TRUE(Call("identity.verify", {{"provider", "facebook"}, {"token", session["token"]}}).Find("error"));
    EXPECT_FALSE(Call("identity.session", {{"provider", "facebook"}}).Find("user_id"));
    device = "phone";
    Call("identity.signOut", {{"provider", "facebook"}});
    EXPECT_FALSE(Call("identity.session", {{"provider", "facebook"}}).Find("user_id"));
    // A provider that is not known and an account name of blanks alone are refused.
    EXPECT_TRUE(Call("identity.signIn", {{"provider", "myspace"}, {"account", "ann"}}).Find("error"));
    EXPECT_TRUE(SignIn("line", " ").Find("error"));
}

TEST_F(StandIn, LetsOnlyTheSignedInDeviceDescribeAnAppleAccount) {
    const Data apple = SignIn("apple", "ann");
    const std::string id = apple["user_id"].AsString();
    // Nothing has been saved for this account yet, so loading fails.
    EXPECT_EQ(Ask<LoadAppleData>(&LoadAppleData::AppleId, id).ResponseStatus.Status, ResultType::Failure);
    const auto save = [&](const std::string& token) {
        return Ask<SaveAppleData>(&SaveAppleData::AppleId, id, &SaveAppleData::AppleIdToken, token,
                                  &SaveAppleData::AppleGivenName, "Ann", &SaveAppleData::AppleEmail, "a@b.c")
            .ResponseStatus.Status;
    };
    EXPECT_EQ(save("forged"), ResultType::Failure);
    EXPECT_EQ(save(apple["token"].AsString()), ResultType::Success);
    // Another device may read the name and the email by the account's id, but the token comes back
    // empty.
    device = "tablet";
    const LoadAppleData loaded = Ask<LoadAppleData>(&LoadAppleData::AppleId, id);
    EXPECT_EQ(std::tuple(std::string(loaded.AppleGivenName), std::string(loaded.AppleEmail),
                         std::string(loaded.AppleIdToken)),
              std::tuple("Ann", "a@b.c", ""));
}

TEST_F(StandIn, NeverGoesBackToLessProgress) {
    lastId = 100;
    Save(2);
    // The phone's save now has a lower number than the one before it, so it counts as late and is
    // dropped without a word to the player.
    lastId = 50;
    EXPECT_FALSE(Save(1).ServerData) << "An older save that was overtaken is no conflict";
    // The same lesser progress from another device is a conflict, and the answer brings the
    // server's game.
    device = "tablet";
    EXPECT_TRUE(Save(1).ServerData);
    // No bytes at all, and a byte that does not parse as a game: both fail and leave the two stars
    // stored.
    for (const Bytes& bytes : {Bytes(), Bytes{0xff}})
        EXPECT_EQ(Ask<SaveGame>(&SaveGame::Data, bytes).ResponseStatus.Status, ResultType::Failure);
    EXPECT_EQ(StoredStars(), 2);
    EXPECT_FALSE(Save(3).ServerData);
    EXPECT_EQ(StoredStars(), 3);
}

// A slow save comes after a later one of its device; a new run of the game numbers its commands from the start again.
TEST_F(StandIn, KeepsTheLaterOfADevicesSavesInWhicheverOrderTheyCome) {
    // The time written into the saved game, and the number of the command that carries it.
    struct Sent {
        double savedAt;
        int id;
    };
    // The time decides first and the id only breaks a tie. 100.8 beats 100.75 although its id is
    // close to the lowest int, and 101.25 loses to 101.5 although its id is higher. With both at
    // 100, id 5 loses to 10 and 11 beats it.
    const struct {
        const char* what;
        Sent first, then;
        int kept;
    } cases[] = {
        {"a new run's first save, in the second of the last run's last",
         {100.75, 900},
         {100.8, std::numeric_limits<int>::min() + 5},
         2},
        {"a slow save that its run's next save overtook", {101.5, 10}, {101.25, 12}, 1},
        {"games saved to the whole second, ordered by their ids", {100, 10}, {100, 5}, 1},
        {"games saved to the whole second, the later one last", {100, 10}, {100, 11}, 2},
    };
    for (const auto& [what, first, then, kept] : cases) {
        // A player of its own for each case, so that no save of an earlier case is weighed in this
        // one.
        uid = what;
        int mark = 0;
        for (const Sent& sent : {first, then}) {
            PBGame::PBPlayer player;
            player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
            player.SaveTime = sent.savedAt;
            // Both games hold the same single city, so neither is ahead in progress; the mark
            // tells which of them was kept.
            player.SaveNumber = ++mark;
            // The next command takes the number after lastId, hence one less here.
            lastId = sent.id - 1;
            EXPECT_FALSE(Ask<SaveGame>(&SaveGame::Data, GameSerializer::Serialize(player)).ServerData) << what;
        }
        EXPECT_EQ(Ask<Login>().SavedGame.value().SaveNumber, kept) << what;
    }
}

// Each device of the account played on from the same game: the server keeps what either reached.
TEST_F(StandIn, KeepsTheBetterProgressOfTwoDevices) {
    using namespace PBGame;
    // A level's name is its city and one digit: "paris1" goes to the city "paris". Each game needs
    // at least one level in Paris, since the card is added there and the city's pointer would
    // otherwise be null.
    const auto game = [](std::vector<std::pair<std::string, int>> levels, int card, bool inaugurated) {
        PBPlayer player;
        for (const auto& [level, stage] : levels) {
            auto& city = player.Locations[level.substr(0, level.size() - 1)];
            if (!city) city = std::make_shared<PBLocation>();
            auto& state = *city->LevelStates.emplace_back(std::make_shared<LevelState>());
            state.SourceUid = level;
            state.Stage = stage;
            state.NumTimesPlayed = {stage + 1};
        }
        player.Locations["paris"]->TradingCardStates.push_back(std::make_shared<TradingCardState>());
        player.Locations["paris"]->TradingCardStates.back()->Type = card;
        player.Placeables["eiffel"] = std::make_shared<PBMapPlaceable>(PBMapPlaceable{.Inaugurated = inaugurated});
        return player;
    };
    const auto save = [&](const PBPlayer& player) {
        return Ask<SaveGame>(&SaveGame::Data, GameSerializer::Serialize(player)).ServerData;
    };
    EXPECT_FALSE(save(game({{"paris1", 3}, {"paris2", 0}}, 1, false)));
    device = "tablet";
    // By stages the tablet has 1 + 2 + 1 = 4 against the phone's 3 + 0 = 3, yet it is behind in
    // paris1. Neither game contains the other, so the tablet is sent the merged one.
    EXPECT_TRUE(save(game({{"paris1", 1}, {"paris2", 2}, {"london1", 1}}, 4, true)))
        << "more stars, and less than the phone's in a level";
    device = "phone";
    // The phone repeats its old game, which must not undo the merge: it gets the merged game back.
    const auto phone = save(game({{"paris1", 3}, {"paris2", 0}}, 1, false));
    ASSERT_TRUE(phone) << "fewer stars than the server's game";

    const PBPlayer kept = Ask<Login>().SavedGame.value();
    EXPECT_EQ(GameSerializer::Serialize(kept), GameSerializer::Serialize(*phone));
    std::vector<std::tuple<std::string, int, std::vector<int>>> levels;
    for (const char* city : {"paris", "london"})
        for (const auto& state : kept.Locations.at(city)->LevelStates)
            levels.emplace_back(state->SourceUid, state->Stage, state->NumTimesPlayed);
    // Each level comes from the device that got further in it, along with its count of plays:
    // paris1 from the phone, paris2 and london1 from the tablet.
    EXPECT_THAT(levels, ElementsAre(std::tuple("paris1", 3, std::vector{4}), std::tuple("paris2", 2, std::vector{3}),
                                    std::tuple("london1", 1, std::vector{2})));
    EXPECT_EQ(kept.Locations.at("paris")->TradingCardStates.at(0)->Type, 4);
    EXPECT_TRUE(kept.Placeables.at("eiffel")->Inaugurated);
    // Saving the merged game back raises no conflict, so devices that take it over stop being sent
    // corrections.
    EXPECT_FALSE(save(kept)) << "nothing left to merge";
}

TEST_F(StandIn, DoesWhatItsOperatorAsksOnce) {
    // A gift needs a player who has logged in, and a forced sync needs a saved game too.
    EXPECT_THROW(Backend().GrantGift(uid, "bomb", 1), Server::Refusal);
    Ask<Login>();
    EXPECT_THROW(Backend().ForceSync(uid), Server::Refusal);
    Save(1);
    Backend().ForceSync(uid);
    // Until the forced game has been sent, an ordinary save is refused even with more stars, and
    // the stored game stays as it was.
    EXPECT_EQ(Save(3).ResponseStatus.ErrorCode, RPC::Command::ServerError::ServerErrorForceSync);
    EXPECT_EQ(StoredStars(), 1);
    EXPECT_TRUE(Ask<Login>().ShouldForceSyncUp);
    // The second argument marks the save as the answer to the forced sync, which ends the demand.
    Save(1, true);
    EXPECT_FALSE(Ask<Login>().ShouldForceSyncUp);
    // Once the forced game has given way, another device's late answer to the same sync weighs as any save.
    Save(3);
    EXPECT_TRUE(Save(2, true).ServerData);
    EXPECT_EQ(StoredStars(), 3);

    Backend().GrantGift(uid, "vip", 2);
    Backend().GrantGift(uid, "vip", 3);
    Backend().DemandRestart(uid);
    // The demand is used up by the first answer that carries it.
    EXPECT_TRUE(Ask<CheckForRestart>().ForceRestart);
    EXPECT_FALSE(Ask<CheckForRestart>().ForceRestart);
    EXPECT_EQ(VIPCoins(), 5) << "the count of VIP coins takes an operator's at once";

    // Any other gift is a grant of the ledger, handed to every saved game that does not hold it yet.
    Backend().GrantGift(uid, "bomb", 2);
    Backend().GrantGift(uid, "bomb", 1);
    // The mark says which grants the game already holds. Fetching alone uses nothing up, so an
    // empty mark gets the whole list each time, in the order granted.
    const auto gifts = [&](const PBGame::PBLedger& mark) {
        std::vector<std::string> handed;
        for (const PBGame::PBGrant& grant : Ask<RPC::Ledger::FetchGrants>(&RPC::Ledger::FetchGrants::Mark, mark).Grants)
            handed.push_back(fmt::format("{} bomb={}", std::string(grant.Kind), grant.Reward.GetOr("bomb")));
        return handed;
    };
    EXPECT_THAT(gifts({}), ElementsAre("gift bomb=2", "gift bomb=1"));
    EXPECT_THAT(gifts({}), ElementsAre("gift bomb=2", "gift bomb=1")) << "until a game holds them";
    // Through, as the server last gave it, covers both gifts; a game that sends it back is handed
    // neither again.
    EXPECT_THAT(gifts({.Through = Ask<RPC::Ledger::FetchGrants>().Through}), IsEmpty());
    EXPECT_THAT(Ask<FetchAdminGifts>().AdminGifts, IsEmpty()) << "an older game's fetch hands over nothing again";
}

TEST_F(StandIn, KeepsTheLedgerOfVIPCoins) {
    Serve("LocationConfig", R"({"paris": {"CompletionReward": "regular=5, vip=100"}})");
    Serve("VIPProductsMetaConfg", R"({"default": {"VipCoinsPerWonder": 7}})");
    Serve("VIPProductsConfg", R"({"hat": {"Price": 1000}})");
    SaveDone({"paris"}, {"tower", "arch"});
    GrantLedgerItem(Backend(), uid, "hat", 1);
    // The second round repeats every claim and must add nothing.
    for (int repeat = 0; repeat < 2; ++repeat) {
        Ask<ClaimVIPCoinsForLocation>(&ClaimVIPCoinsForLocation::LocationUid, "paris");
        Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::vector<std::string>{"tower", "arch"});
    }
    // A wonder that the saved game has not finished and an empty name earn nothing; nor does the
    // bomb below, which has no price among the products.
    Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::vector<std::string>{"undone", ""});
    for (const char* item : {"hat", "bomb"}) Ask<ExchangeItemForVIPCoins>(&ExchangeItemForVIPCoins::ItemUid, item);
    // 100 for Paris, 2 * 7 for the two wonders and 1000 for the one hat make 1114. The regular=5
    // of the reward is no VIP coin and is not counted.
    EXPECT_EQ(VIPCoins(), 1114);
    EXPECT_THAT(Ask<Login>().VIPCoinsValidation->ClaimedLocations, ElementsAre("paris"));

    // The reported total repeats, rises, falls to zero and jumps, and the count must follow none
    // of it.
    for (const int spent : {10, 10, 14, 0, 100}) Save(1, false, spent);
    EXPECT_EQ(VIPCoins(), 1114) << "what a wallet says it spent charges nothing";
}

// An order charges the ledger, and the game's wallet spends the price too: the save that reports it charges nothing
// more, and the count that starts again at the next login neither.
TEST_F(StandIn, ChargesAMerchandiseOrderOnce) {
    Serve("VIPProductsConfg", R"({"tshirt": {"Price": 50, "MonetizrTag": "shirt"}})");
    Save(1);
    Backend().GrantGift(uid, "vip", 60);
    // The order names the product by its MonetizrTag, "shirt", not by its key "tshirt". Its price
    // of 50 leaves 10 of the 60 coins granted.
    EXPECT_EQ(Call("merch.order",
                   {{"tag", "shirt"}, {"access_token", "dGKci3KugKfcdFLsA3obTCS5BPxbdN2lmnTivG6nQH1g"}})["price"]
                  .AsInt(),
              50);
    EXPECT_EQ(VIPCoins(), 10);
    // The wallet reports the 50 that the order has already charged; taken off again, they would
    // leave the count below zero.
    Save(1, false, 50);
    EXPECT_EQ(VIPCoins(), 10);
    Ask<Login>();
    Save(1, false, 0);
    EXPECT_EQ(VIPCoins(), 10);
}

}  // namespace
}  // namespace QFN::ServerSavesTests
