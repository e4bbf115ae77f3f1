/*
 * Plays out what passes between players on the StandIn backend: friend requests, mailboxes, gifts,
 * links, robberies, shared purchases and team help, along with the daily trivia. Requests go
 * through Call, with a method's name and a map, or through Ask, with a typed command, and both act
 * for the player in `uid`. Several helpers swap `uid` for one call and put it back, because the
 * next request would otherwise come from the wrong player. States that are slow to reach are made
 * by writing rows, serving a config or moving the clock. Steps within a test build on the ones
 * before, so their order matters.
 */
#include "StandIn.h"

#include "rpc/SocialMessages.h"
#include "rpc/StoreMessages.h"
#include "rpc/TeamMessages.h"

namespace QFN {
namespace {

using namespace testing;

TEST_F(StandIn, AnswersTheGraphOfFacebookUsersAndTheirRequests) {
    const std::string bob = SignIn("facebook", "bob")["user_id"].AsString();
    // A token works from the device it was issued to, so Ann signs in on the tablet while Bob
    // keeps the phone, and `device` has to change along with the token in use.
    device = "tablet";
    const std::string token = SignIn("facebook", "ann")["token"].AsString();
    const auto graph = [&](std::string_view path, std::string_view method = "GET") {
        const Data answer = Call("identity.graph", {{"path", path}, {"method", method}, {"token", token}});
        // The graph's answer travels as JSON text in `raw`. Where that does not parse, the whole
        // answer is returned, so a failed check shows what came back instead.
        return Data::FromJson(answer["raw"].ToText()).value_or(answer);
    };
    EXPECT_EQ(graph("me")["email"], "ann@example.com");
    EXPECT_EQ(graph("me/friends")["data"].AsList().at(0)["id"], bob);
    // A recipient who is no user is dropped without failing the request, and `to` names those it
    // reached.
    EXPECT_EQ(Call("identity.appRequest", {{"token", token}, {"to", Data::List{bob, "nobody"}}, {"data", "{}"}})["to"],
              Data(Data::List{bob}));

    device = "phone";
    const std::string bobs = Call("identity.session", {{"provider", "facebook"}})["token"].AsString();
    const Data requests = *Data::FromJson(
        Call("identity.graph", {{"path", "me/apprequests"}, {"method", "GET"}, {"token", bobs}})["raw"].AsString());
    ASSERT_EQ(requests["data"].AsList().size(), 1u);
    const Data& request = requests["data"].AsList()[0];
    EXPECT_EQ(request["data"], "{}");
    // A request is deleted by using its own id as the path, and Bob's list is empty afterwards.
    Call("identity.graph", {{"path", request["id"]}, {"method", "DELETE"}, {"token", bobs}});
    EXPECT_EQ(Call("identity.graph", {{"path", "me/apprequests"}, {"method", "GET"}, {"token", bobs}})["raw"],
              R"({"data":[]})");
    EXPECT_TRUE(Call("identity.graph", {{"path", "me"}, {"method", "GET"}, {"token", token}}).Find("error"))
        << "Ann's token is the tablet's";
}

TEST_F(StandIn, DeliversEventsToEachMailboxUntilTheyExpireOrGo) {
    for (const char* other : {"bob", "cat"}) BefriendAnn(other);
    Call("user.updateProfile", {{"profile", Data::Map{{"name", "Ann"}, {"avatar", "fox"}, {"country", "FR"}}}});
    // The record's `data` is itself JSON text, and it has to come out of the mailbox unchanged.
    const Data record = Data::Map{{"data", R"({"gift_type":"Life"})"}, {"title", "t"}, {"message", "m"}};
    EXPECT_EQ(Call("social.sendEvents", {{"event_type", "LifeReceived"},
                                         {"data", Data::Map{{"bob", record}, {"cat", record}}},
                                         {"time_to_live", 100},
                                         {"mailbox", "INBOX"}})["sent"],
              2);
    // This event lives 1000 seconds against the 100 of the lives, and brings Bob's mailbox to two
    // events while Cat's holds one.
    Call("social.sendEvents", {{"event_type", "GiftRequest"},
                               {"data", Data::Map{{"bob", record}}},
                               {"time_to_live", 1000},
                               {"mailbox", "INBOX"}});
    uid = "bob";
    const Data inbox = Call("social.getInbox", {{"event_type", "INBOX"}, {"delete", false}});
    ASSERT_EQ(inbox.AsList().size(), 2u);
    const Data& life = inbox.AsList()[0];
    // Ann's uid holds a quote and an SQL comment mark, so a query that pasted it into its text
    // instead of binding it would break here.
    EXPECT_EQ(std::tuple(life["type"], life["from_uid"], life["from_name"], life["from_avatar"], life["data"]),
              std::tuple(Data("LifeReceived"), Data("ann'; --"), Data("Ann"), Data("fox"), record["data"]));
    // The filter is not simply an event's type: Bob holds a LifeReceived and a GiftRequest, and
    // this name picks one of the two. A name that stands for nothing is an error, not an empty
    // list. Reading without `delete` leaves the events in place, as the count of two below shows.
    EXPECT_EQ(Call("social.getInbox", {{"event_type", "INBOX.GiftReceivedEvent"}}).AsList().size(), 1u);
    EXPECT_TRUE(Call("social.getInbox", {{"event_type", "INBOX.Nothing"}}).Find("error"));

    // An event's uid is put together from recipient, mailbox, type and sender. The removals in
    // these tests spell it out by hand, so they depend on this form.
    EXPECT_EQ(life["uid"], "bob:INBOX.LifeReceived.ann'; --");
    // Bob names an event of Cat's and a string that is no uid at all; neither takes anything out
    // of his own mailbox.
    Call("social.removeEvents", {{"message_uids", Data::List{"cat:INBOX.LifeReceived.ann'; --", "nonsense"}}});
    EXPECT_EQ(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList().size(), 2u) << "only one's own events go";
    Call("social.removeEvents", {{"message_uids", Data::List{life["uid"]}}});
    EXPECT_EQ(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList().size(), 1u);
    // 2000 seconds on, both lifetimes, 100 and 1000, are over.
    Backend().SetTime(static_cast<double>(std::time(nullptr) + 2000));
    EXPECT_THAT(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList(), IsEmpty());
    uid = "cat";
    EXPECT_THAT(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList(), IsEmpty()) << "Cat's life expired";
}

// What a player's game may put into a mailbox: lives, asks for them and packs it bought go to friends, from the
// caller whatever the record names; a shared link's gift stays with the one who claimed the link, once a claim.
TEST_F(StandIn, TakesOnlyTheGiftsThatAFriendMayGive) {
    // The config ties the store's product to the pack: a purchase is recorded as tamsprig.coins.1,
    // while a gift names coins_1.
    Serve("IAPStoreMarketItemConfig",
          R"({"coins_1": {"Uid": "coins_1", "GoogleId": "tamsprig.coins.1", "PriceUsd": 4.99}})");
    BefriendAnn("bob");
    // Dan has to exist as a player, so that a gift to him is refused for the missing friendship
    // and not for an unknown uid.
    Backend().Query("INSERT INTO players (uid, first_seen, profile) VALUES ('dan', 0, '{}')");
    const auto record = [](std::string_view data, std::string_view from = "") {
        Data::Map kept{{"data", data}, {"title", ""}, {"message", ""}};
        // The sender goes in as JSON text, so cat becomes "cat" with its quotes. With an empty
        // `from` the field is left out altogether.
        if (!from.empty()) kept["from_uid"] = Data(from).ToJson();
        return Data(std::move(kept));
    };
    const auto send = [&](std::string_view type, const std::string& to, const Data& event) {
        const Data answer =
            Call("social.sendEvents",
                 {{"event_type", type}, {"data", Data::Map{{to, event}}}, {"time_to_live", 100}, {"mailbox", "INBOX"}});
        // An accepted event gives an empty string, so one comparison covers both success and the
        // exact wording of a refusal.
        return answer.Find("error") ? answer["error"].ToText() : "";
    };
    const auto mail = [&](const char* who) {
        // The mailbox is read as its owner, without deleting, so a test may look at it repeatedly.
        const std::string caller = std::exchange(uid, who);
        std::vector<std::string> events;
        const Data inbox = Call("social.getInbox", {{"event_type", "INBOX"}});
        for (const Data& event : inbox.AsList())
            events.push_back(fmt::format("{} from {}", event["type"].AsString(), event["from_uid"].AsString()));
        uid = caller;
        return events;
    };
    // The life claims to come from Cat although Ann sends it; Bob's mailbox has to show Ann as the
    // sender all the same.
    const Data life = record(R"({"gift_type":"Life","gift_pack_id":""})", "cat");
    const Data pack = record(R"({"gift_type":"Gift","gift_pack_id":"coins_1"})");
    // Each row breaks one rule and expects that rule's own message. Cat is not Ann's friend until
    // further down, and befriending her earlier would change the refusal of the link's gift of a
    // stranger.
    const struct {
        const char* what;
        std::string_view type;
        std::string to;
        Data event;
        std::string refusal;
    } refused[] = {
        {"a life to oneself", "LifeReceived", "ann'; --", life, "A gift goes to someone else"},
        {"a life to a stranger", "LifeReceived", "dan", life, "Gifts go between friends"},
        {"an ask to a stranger", "GiftRequest", "dan", life, "Gifts go between friends"},
        {"a pack as a life", "LifeReceived", "bob", pack, "That is no life"},
        {"a pack never bought", "GiftReceived", "bob", pack, "A pack is given only once it is bought"},
        {"a pack not sold", "GiftReceived", "bob", record(R"({"gift_type":"Gift","gift_pack_id":"gold"})"),
         "No such pack is sold"},
        {"a friendship", "Invite", "bob", record(R"({"recruited":false})"), "Players do not send that kind of event"},
        {"a link's gift to another", "BuddyGiftReceived", "bob", record(R"({"iap_uid":"coins_1"})", "cat"),
         "A link's gift is kept by whoever claimed it"},
        {"a link's gift of a stranger", "BuddyGiftReceived", "ann'; --", record(R"({"iap_uid":"coins_1"})", "cat"),
         "Gifts go between friends"},
        {"a link's gift from oneself", "BuddyGiftReceived", "ann'; --", record(R"({"iap_uid":"coins_1"})", "ann'; --"),
         "A gift comes from someone else"},
    };
    for (const auto& event : refused) EXPECT_EQ(send(event.type, event.to, event.event), event.refusal) << event.what;
    EXPECT_THAT(mail("bob"), IsEmpty());
    // The one event Ann has is left from befriending Bob, so none of the refused gifts was stored.
    EXPECT_THAT(mail("ann'; --"), ElementsAre("FriendshipAccepted from bob"));

    // A friend's life comes from its caller, whatever the record names; a pack that Ann bought is Bob's, once.
    EXPECT_EQ(send("LifeReceived", "bob", life), "");
    // One row in purchases pays for one given pack: the first send uses order-1 up and the second
    // finds nothing left. The doubled quote is how SQL writes the single one in Ann's uid.
    Backend().Query(
        "INSERT INTO purchases (order_id, uid, product, price_cents, time) "
        "VALUES ('order-1', 'ann''; --', 'tamsprig.coins.1', 499, 0)");
    EXPECT_EQ(send("GiftReceived", "bob", pack), "");
    EXPECT_EQ(send("GiftReceived", "bob", pack), "A pack is given only once it is bought");
    EXPECT_THAT(Ask<RPC::Store::FetchPendingPurchases>().Receipts, IsEmpty()) << "the given order is not Ann's too";
    EXPECT_THAT(mail("bob"), ElementsAre("LifeReceived from ann'; --", "GiftReceived from ann'; --"));
    // The pack leaves Bob's mailbox as a grant of his ledger, once; the life gives none.
    const auto remove = [&](const char* type, bool takesGrants = true, bool takesLives = false) {
        const std::string caller = std::exchange(uid, "bob");
        Data::Map params{{"message_uids", Data::List{fmt::format("bob:INBOX.{}.ann'; --", type)}}};
        // A flag that is off is not sent at all, instead of being sent as false.
        if (takesGrants) params["takes_grants"] = true;
        if (takesLives) params["takes_lives"] = true;
        const Data removed = Call("social.removeEvents", std::move(params));
        uid = caller;
        std::vector<std::string> grants;
        for (const Data& grant : removed["grants"].AsList())
            grants.push_back(
                fmt::format("{} {} from {}", grant["Kind"].ToText(), grant["Item"].ToText(), grant["Detail"].ToText()));
        return grants;
    };
    EXPECT_THAT(remove("LifeReceived"), IsEmpty());
    EXPECT_THAT(remove("GiftReceived"), ElementsAre("friend coins_1 from ann'; --"));
    // The event went with the first removal, so naming its uid again finds nothing to turn into a
    // grant.
    EXPECT_THAT(remove("GiftReceived"), IsEmpty());
    // A game that takes lives as grants is given each life so, once.
    EXPECT_EQ(send("LifeReceived", "bob", life), "");
    // The two spaces are meant: a life's grant has an empty Item, so "{} {} from {}" yields
    // "life", nothing, then the sender.
    EXPECT_THAT(remove("LifeReceived", true, true), ElementsAre("life  from ann'; --"));
    EXPECT_THAT(remove("LifeReceived", true, true), IsEmpty());
    // An older game credits the pack of its own card, and takes no grant: none is made, which its next version's
    // ledger would credit again.
    Backend().Query(
        "INSERT INTO purchases (order_id, uid, product, price_cents, time) "
        "VALUES ('order-2', 'ann''; --', 'tamsprig.coins.1', 499, 0)");
    // A second order is needed because the first pack used up order-1.
    EXPECT_EQ(send("GiftReceived", "bob", pack), "");
    EXPECT_THAT(remove("GiftReceived", false), IsEmpty());
    EXPECT_THAT(mail("bob"), IsEmpty());
    // The single row is the grant of the first pack. The second pack left the mailbox without one,
    // and the life's grant is of another kind.
    EXPECT_THAT(Backend().Query("SELECT id FROM grants WHERE kind = 'friend'"), SizeIs(1));

    // Cat, a friend, gives the pack of a gift card that a purchase of hers won, through a link of her time 7; Ann's
    // claim of the link puts its gift into her own mailbox under Cat's name, once.
    BefriendAnn("cat");
    // The packs that a gift card may give are read from the prizes of this config. It lists
    // coins_1 alone, so coins_9 is refused below even after a purchase.
    Serve("GachaConfig", R"({"free_spin": {"PrizesConfigFb": [{"Slots": [{"Other": [{"Key": "coins_1"}]}]}]}})");
    const auto asCat = [&](std::string_view method, const Data::Map& params) {
        const std::string ann = std::exchange(uid, "cat");
        const Data answer = Call(method, params);
        uid = ann;
        return answer.Find("error") ? answer["error"].ToText() : "";
    };
    const auto give = [&](int time, const char* pack = "coins_1") {
        // The time is sent with two decimals, as "7.00", while the link carries a plain 7; both
        // have to mean the same gift.
        return asCat("social.giveBuddyGift", {{"iap_uid", pack}, {"sent_time", fmt::format("{}.00", time)}});
    };
    const auto buy = [&](const std::string& order) {
        // asCat has already put `uid` back when the charge returns, so it is swapped once more for
        // the purchase, which names the same order.
        asCat("store.charge", {{"product", "tamsprig.coins.1"}, {"order_id", order}});
        const std::string ann = std::exchange(uid, "cat");
        Ask<RPC::Store::PurchaseProduct>(&RPC::Store::PurchaseProduct::ProductId, PBString("tamsprig.coins.1"),
                                         &RPC::Store::PurchaseProduct::OrderId, PBString(order));
        uid = ann;
    };
    const auto claim = [&](std::string_view link) {
        Ask<RPC::Social::SocialUseLink>(&RPC::Social::SocialUseLink::LinkUrl, std::string(link));
    };
    EXPECT_EQ(give(7), "A gift card comes only with a purchase");
    buy("cat-1");
    // The refused pack does not spend Cat's purchase, since the next call still gives coins_1 for
    // it.
    EXPECT_EQ(give(7, "coins_9"), "No gift card gives that pack");
    EXPECT_EQ(give(7), "");
    // Time 7 is already recorded, so the repeat is accepted without a new purchase, while time 8
    // would need one.
    EXPECT_EQ(give(7), "") << "the same link shared again";
    EXPECT_EQ(give(8), "A gift card comes only with a purchase") << "one card for each purchase";

    // From here Ann claims links and then asks for their gift. The refusals before the accepted
    // one vary the time, the link's sender and the pack in turn, so each of them is seen to count.
    claim("bgift.from.null_uid.senttime.9");
    EXPECT_EQ(send("BuddyGiftReceived", "ann'; --", record(R"({"iap_uid":"coins_1"})", "cat")),
              "No link of that sender was claimed")
        << "a link of a time that Cat gave nothing at";
    claim("bgift.from.cat.senttime.7");
    EXPECT_EQ(send("BuddyGiftReceived", "ann'; --", record(R"({"iap_uid":"coins_1"})", "cat")),
              "No link of that sender was claimed")
        << "a three-letter id's link names no sender";
    claim("bgift.from.null_uid.senttime.7");
    EXPECT_EQ(send("BuddyGiftReceived", "ann'; --", record(R"({"iap_uid":"gems_9"})", "cat")),
              "No link of that sender was claimed")
        << "another pack than Cat gave";
    // The claim made before the refused gems_9 still holds and pays out here without another one.
    // The same event sent again fails, because the claim is now spent.
    EXPECT_EQ(send("BuddyGiftReceived", "ann'; --", record(R"({"iap_uid":"coins_1"})", "cat")), "");
    EXPECT_EQ(send("BuddyGiftReceived", "ann'; --", record(R"({"iap_uid":"coins_1"})", "cat")),
              "No link of that sender was claimed");
    EXPECT_THAT(mail("ann'; --"), testing::Contains("BuddyGiftReceived from cat"));
    const std::string ann = std::exchange(uid, "bob");
    // Bob claims the same link, but he is no friend of Cat's, and a claim does not replace the
    // friendship.
    claim("bgift.from.null_uid.senttime.7");
    EXPECT_EQ(send("BuddyGiftReceived", "bob", record(R"({"iap_uid":"coins_1"})", "cat")), "Gifts go between friends");
    uid = ann;

    // The gift names its sender as the link did, until this server knows the sender's own profile.
    buy("cat-2");
    // Time 8 was refused while Cat's only purchase was spent; the second purchase now covers it.
    EXPECT_EQ(give(8), "");
    claim("bgift.from.null_uid.senttime.8");
    Data named = record(R"({"iap_uid":"coins_1"})", "cat");
    named.AsMap()["from_name"] = "Kit";
    named.AsMap()["from_country"] = "FR";
    // The earlier gift has the same type and sender, and so the same uid. It is taken out first,
    // so that the one read by `sender` is the new one.
    Call("social.removeEvents", {{"message_uids", Data::List{"ann'; --:INBOX.BuddyGiftReceived.cat"}}});
    EXPECT_EQ(send("BuddyGiftReceived", "ann'; --", named), "");
    const auto sender = [&] {
        const Data gift = Call("social.getInbox", {{"event_type", "INBOX.BuddyGiftReceivedEvent"}}).AsList().at(0);
        return fmt::format("{} {}", gift["from_name"].AsString(), gift["from_country"].AsString());
    };
    EXPECT_EQ(sender(), "Kit FR");
    // The profile gets a name but no country, so the gift then reads "Cat FR": each field falls
    // back to the record separately. As the stored gift was not touched, the name is looked up
    // when the mailbox is read.
    Backend().Query("UPDATE players SET profile = '{\"name\": \"Cat\"}' WHERE uid = 'cat'");
    EXPECT_EQ(sender(), "Cat FR");
}

TEST_F(StandIn, MakesFriendsOfTwoPlayersOnceTheOtherTakesTheRequest) {
    const auto as = [&](const char* who, std::string_view method, const Data::Map& params) {
        // Unlike the swapping helpers of the test above, this leaves `uid` changed, so each step
        // has to name its caller.
        uid = who;
        return Call(method, params);
    };
    const auto inbox = [&](const char* who) {
        std::vector<std::string> types;
        const Data events = as(who, "social.getInbox", {{"event_type", "INBOX"}});
        for (const Data& event : events.AsList())
            types.push_back(fmt::format("{} from {}", event["type"].AsString(), event["from_uid"].AsString()));
        return types;
    };
    const auto friendsOf = [&](const char* who) {
        std::vector<std::string> uids;
        const Data friends = as(who, "social.getFriends", {});
        for (const Data& other : friends.AsList()) uids.push_back(other["uid"].AsString());
        return uids;
    };
    // Updating their profiles makes Bob and Cat known players before anyone asks them; an unknown
    // uid such as "nobody" is an error.
    as("bob", "user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    as("cat", "user.updateProfile", {{"profile", Data::Map{{"name", "Cat"}}}});
    EXPECT_TRUE(as("ann", "social.addFriendRequest", {{"friend_id", "nobody"}}).Find("error"));
    EXPECT_TRUE(as("ann", "social.addFriendRequest", {{"friend_id", "ann"}}).Find("error"));

    // `friends` tells whether the two are friends after the call. Here it is false, as the request
    // only waits for Bob.
    EXPECT_EQ(as("ann", "social.addFriendRequest", {{"friend_id", "bob"}})["friends"], false);
    as("ann", "social.addFriendRequest", {{"friend_id", "bob"}});
    EXPECT_THAT(inbox("bob"), ElementsAre("Invite from ann")) << "asking twice leaves one request";
    EXPECT_THAT(as("cat", "social.addFriends", {{"friend_ids", Data::List{"ann"}}})["added"].AsList(), IsEmpty())
        << "nobody is made a friend without asking";
    EXPECT_EQ(as("bob", "social.addFriends", {{"friend_ids", Data::List{"ann"}}})["added"], Data(Data::List{"ann"}));
    // Taking the request clears it from Bob's mailbox, tells Ann, and enters the friendship in
    // both lists.
    EXPECT_THAT(inbox("bob"), IsEmpty());
    EXPECT_THAT(inbox("ann"), ElementsAre("FriendshipAccepted from bob"));
    EXPECT_THAT(friendsOf("ann"), ElementsAre("bob"));
    EXPECT_THAT(friendsOf("bob"), ElementsAre("ann"));
    EXPECT_EQ(as("bob", "social.getRecentlyActiveFriends", {{"amount", 5}}).AsList().at(0)["name"], Data(""))
        << "Ann never named herself";

    as("cat", "social.addFriendRequest", {{"friend_id", "ann"}});
    // A rejection takes the invitation away and leaves Cat free to ask again. That second request
    // is what Ann's own request then meets, which makes them friends at once.
    as("ann", "social.rejectFriendRequest", {{"friend_id", "cat"}});
    EXPECT_THAT(inbox("ann"), ElementsAre("FriendshipAccepted from bob"));
    EXPECT_EQ(as("cat", "social.addFriendRequest", {{"friend_id", "ann"}})["friends"], false);
    EXPECT_EQ(as("ann", "social.addFriendRequest", {{"friend_id", "cat"}})["friends"], true)
        << "two who ask each other are friends";
    EXPECT_THAT(friendsOf("cat"), ElementsAre("ann"));

    // One side's deletion ends the friendship for both, and Ann's friendship with Cat is
    // untouched.
    as("bob", "social.deleteFriends", {{"friend_ids", Data::List{"ann"}}});
    EXPECT_THAT(friendsOf("ann"), ElementsAre("cat"));
    EXPECT_THAT(friendsOf("bob"), IsEmpty());
}

// A gift link pays what its operator issued, once to each player; a friend's gift link's key is claimed once.
TEST_F(StandIn, PaysAnIssuedGiftLinkOnceToEachPlayerAndAFriendsLinkOnce) {
    using enum RPC::Social::SocialUseLinkStatus;
    using RPC::Social::SocialUseLink;
    const auto use = [&](const std::string& key) { return Ask<SocialUseLink>(&SocialUseLink::LinkUrl, key); };
    const std::string gift = Backend().IssueGiftLink("bomb=2,regular=100");
    // The first two rewards are malformed, with a count of zero and with none. The other rows have
    // a good reward and a bad id: one that begins like a friend's link, one with a space, and one
    // already issued.
    for (const auto& [reward, id] : {std::pair{"bomb=0", ""},
                                     {"bomb", ""},
                                     {"bomb=1", "bgift.from.x"},
                                     {"bomb=1", "a b"},
                                     {"bomb=1", gift.c_str()}})
        EXPECT_THROW(std::ignore = Backend().IssueGiftLink(reward, id), Server::Refusal) << reward << " " << id;
    for (const std::string& player : {"ann", "bob"}) {
        uid = player;
        // What follows the underscore differs from player to player, yet both links lead to the
        // one issued gift, and each player is paid from it separately.
        const SocialUseLink first = use(gift + "_" + player);
        EXPECT_EQ(first.Status, SocialUseLinkStatusSuccess);
        ASSERT_TRUE(first.Grant);
        EXPECT_THAT(first.Grant->Reward, ElementsAre(Pair("bomb", 2), Pair("regular", 100)));
        const SocialUseLink again = use(gift + "_" + player);
        EXPECT_EQ(again.Status, SocialUseLinkStatusSuccess) << "until a save holds it";
        // The repeat hands out the same grant by its Id, not a second one, so a game that lost the
        // first answer can ask again. The empty grant in value_or turns a missing one into a
        // failed check instead of a crash.
        EXPECT_EQ(again.Grant.value_or(PBGame::PBGrant()).Id, first.Grant->Id);
        PBGame::PBPlayer saved;
        // A save whose ledger runs through the grant's Id shows that the game holds it. From then
        // on the link answers AlreadyUsed and carries no grant.
        saved.Ledger.emplace().Through = first.Grant->Id;
        Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(saved));
        const SocialUseLink held = use(gift + "_" + player);
        EXPECT_EQ(held.Status, SocialUseLinkStatusAlreadyUsed);
        EXPECT_FALSE(held.Grant);
        EXPECT_EQ(use("gift_" + player).ResponseStatus.Status, RPC::Command::ResultType::Failure) << "never issued";
    }
    // `uid` is still "bob" after the loop, so Bob claims this key first and Ann is then refused.
    // An issued link pays each player, but a friend's link goes to the first claimant alone.
    EXPECT_EQ(use("bgift.from.ann.senttime.1").Status, SocialUseLinkStatusSuccess);
    uid = "ann";
    EXPECT_EQ(use("bgift.from.ann.senttime.1").Status, SocialUseLinkStatusAlreadyUsed);
    // An empty key and one of 600 characters both fail the command itself.
    for (const std::string& key : {std::string(), std::string(600, 'k')})
        EXPECT_EQ(use(key).ResponseStatus.Status, RPC::Command::ResultType::Failure);
}

TEST_F(StandIn, NamesADayOfTriviaUntilItHandsTheChoiceToTheDevice) {
    // The entries are listed out of order, so the right answers come from their Day and not from
    // their place in the config.
    Serve("DailyTriviaConfig", R"({"second": {"Day": 2}, "first": {"Day": 1}})");
    Backend().SetTime(1'800'000'000);
    EXPECT_EQ(Ask<RPC::Core::Login>().CurrentTrivia, "first");
    Backend().SetTime(1'800'000'000 + 86400);
    // Resume names the day's trivia as Login does, so a game left open overnight moves on as well.
    const RPC::Core::Resume resumed = Ask<RPC::Core::Resume>();
    EXPECT_EQ(resumed.CurrentTrivia, "second");
    EXPECT_FALSE(resumed.ResetTrivia);

    // Two days after the first login the config has no entry left: Day 1 and Day 2 are used up.
    // The answer then names no trivia and sets ResetTrivia.
    Backend().SetTime(1'800'000'000 + 2 * 86400);
    const RPC::Core::Login past = Ask<RPC::Core::Login>();
    EXPECT_TRUE(past.ResetTrivia);
    EXPECT_EQ(past.CurrentTrivia, "");
    // Handed over once, for good.
    EXPECT_FALSE(Ask<RPC::Core::Login>().ResetTrivia);
    // The handover is remembered between requests, so neither command repeats it.
    EXPECT_FALSE(Ask<RPC::Core::Resume>().ResetTrivia);
}

TEST_F(StandIn, LetsPlayersRobEachOtherOfWhatTheirSavesHold) {
    using namespace RPC::Stealing;
    PBGame::PBPlayer rich;
    // What can be taken is read from the victim's save on the server: with 100 in Ann's wallet,
    // the 70 asked for are taken in full.
    rich.Wallet.emplace().WalletCurrency["regular"].Earned = 100;
    uid = "ann";
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(rich));
    uid = "bob";
    Ask<RPC::Core::Login>();
    Save(1);

    EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, "ann", &Steal::Amount, 70).FactualStolenAmount, 70);
    EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, "ann", &Steal::Amount, 70).ResponseStatus.Status,
              RPC::Command::ResultType::Failure)
        << "a player who was just robbed is safe for a while";
    // Bob is the caller, so the rows are in turn himself, a player who does not exist, and an
    // amount of zero.
    for (const auto& [target, amount] : {std::pair("bob", 5), {"nobody", 5}, {"ann", 0}})
        EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, target, &Steal::Amount, amount).ResponseStatus.Status,
                  RPC::Command::ResultType::Failure);

    uid = "ann";
    // The victim learns of the robbery from the server, and the same event makes the thief a
    // candidate for revenge.
    const auto news = Ask<FetchRecentSteals>().StealEvents;
    ASSERT_THAT(news, SizeIs(1));
    EXPECT_EQ(news[0].ThiefUid, "bob");
    EXPECT_EQ(news[0].AmountStolen, 70);
    const auto data = Ask<FetchStealData>();
    ASSERT_THAT(data.RevengeCandidates, SizeIs(1));
    EXPECT_EQ(data.RevengeCandidates[0].ThiefUid, "bob");
    EXPECT_THAT(data.RevengeCandidateTrophies, SizeIs(1));
    EXPECT_THAT(data.RandomTargets, IsEmpty()) << "the only other player is a revenge already";
    EXPECT_THAT(data.LockedFriends, IsEmpty()) << "the two are in no team";

    EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, "bob", &Steal::Amount, 40).ResponseStatus.Status,
              RPC::Command::ResultType::Success);
    // Robbing Bob back settles it: he leaves the revenge candidates and becomes the last one Ann
    // attacked.
    EXPECT_EQ(Ask<FetchStealData>().LastAttackedUid, "bob");
    EXPECT_THAT(Ask<FetchStealData>().RevengeCandidates, IsEmpty()) << "robbed back";
}

TEST_F(StandIn, TellsABuyersTeamMatesOfEachNewOrderInTheTeamsChat) {
    Serve("IAPStoreMarketItemConfig",
          R"({"coins_1": {"Uid": "coins_1", "GoogleId": "tamsprig.coins.1", "PriceUsd": 1.99}})");
    const auto buy = [&](std::string buyer, const std::string& order) {
        // Both the charge and the purchase have to run as the buyer, so `uid` is put back only
        // after the two.
        const std::string caller = std::exchange(uid, buyer);
        Charge("tamsprig.coins.1", order);
        const auto bought =
            Ask<RPC::Store::PurchaseProduct>(&RPC::Store::PurchaseProduct::ProductId, std::string("tamsprig.coins.1"),
                                             &RPC::Store::PurchaseProduct::OrderId, order);
        uid = caller;
        return bought.Receipt.has_value();
    };
    const auto shared = [&] {
        std::vector<std::string> rows;
        for (const auto& row : Backend().Query("SELECT * FROM chat_messages ORDER BY id")) {
            const Data custom = *Data::FromJson(row["custom"].AsString());
            // The team's chat can hold messages of other kinds, and only those that share a
            // purchase are compared.
            if (custom["message_type"].ToText() != "IAPShared") continue;
            rows.push_back(fmt::format("{} in {}: {} ({}, {})", row["uid"].AsString(), row["channel"].AsString(),
                                       row["text"].AsString(), custom["user_id"].ToText(),
                                       custom["product_id"].ToText()));
        }
        return rows;
    };
    // A player without a team buys for themselves alone.
    EXPECT_TRUE(buy("bob", "order-1"));
    EXPECT_THAT(shared(), IsEmpty());

    const auto team = Ask<RPC::Teams::CreateTeam>(&RPC::Teams::CreateTeam::Name, std::string("Owls"));
    // The check stops the test before the team's data is read, as there would be none to read
    // after a failure.
    ASSERT_TRUE(team.TeamData.has_value());
    const std::string owls = std::string(team.TeamData->TeamUid);
    // The chat message takes its text from `display_name`. The uid is bound as ?1 because the
    // quote in it would end a string written into the statement.
    Backend().Query("UPDATE players SET profile = '{\"display_name\": \"Ann\"}' WHERE uid = ?1", {uid});
    EXPECT_TRUE(buy(uid, "order-2"));
    EXPECT_TRUE(buy(uid, "order-2")) << "a repeat of the order gets its receipt";
    EXPECT_FALSE(buy(uid, "order-1")) << "another player's order";
    // Three calls leave a single message: the repeat of order-2 adds none, and neither does Bob's
    // order-1, which gives Ann no receipt. The message names the pack coins_1, not the store's
    // product.
    EXPECT_THAT(shared(), ElementsAre(fmt::format("{0} in {1}: Ann ({0}, coins_1)", uid, owls)));
}

// A help is kept under its id, to answer a repeat as the first; an id longer than an order's is refused, and keeps
// nothing.
TEST_F(StandIn, SendsATeamMatesHelpOnceUnderAnIdOfAtMost64Characters) {
    // The mate, the team and both memberships are written as rows, because help goes between
    // members of one team. OR IGNORE keeps a player row that is already there.
    Backend().Query("INSERT OR IGNORE INTO players (uid, first_seen, profile) VALUES ('mate', 0, '{}')");
    Backend().Query("INSERT INTO teams VALUES ('owls', 'owls', '', 'logo1', 0, 0, 0)");
    for (const std::string& member : {uid, std::string("mate")})
        Backend().Query("INSERT INTO team_members VALUES (?1, 'owls', 0, 0, 0)", {member});
    const auto help = [&](const std::string& id) {
        using RPC::Teams::SendHelp;
        return Ask<SendHelp>(&SendHelp::UserId, std::string("mate"), &SendHelp::Type,
                             RPC::Teams::HelpType::HelpTypeLife, &SendHelp::Count, 1, &SendHelp::HelpId, id)
            .ResponseStatus.Status;
    };
    // Each help that is really sent puts one row into the mate's mail, so this count tells a
    // repeat from a second help.
    const auto lives = [&] { return Backend().Query("SELECT * FROM mail WHERE to_uid = 'mate'").size(); };
    using RPC::Command::ResultType;
    // 64 characters is the longest id that is accepted and 65 the shortest that is refused, so the
    // two lengths pin the limit from both sides.
    EXPECT_EQ(help(std::string(64, 'h')), ResultType::Success);
    EXPECT_EQ(help(std::string(64, 'h')), ResultType::Success);
    EXPECT_EQ(lives(), 1u) << "the repeat is answered as the first";
    EXPECT_EQ(help(std::string(65, 'h')), ResultType::Failure);
    EXPECT_EQ(help(std::string(4096, 'h')), ResultType::Failure);
    EXPECT_EQ(lives(), 1u);
    // The one row belongs to the id of 64 characters; the refused ids left neither mail nor a kept
    // help.
    EXPECT_EQ(Backend().Query("SELECT * FROM team_helps").size(), 1u);
}

}  // namespace
}  // namespace QFN
