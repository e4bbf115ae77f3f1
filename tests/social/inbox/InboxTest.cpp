// The inbox, the events that fill it from the server's mailbox, and the buddy gifts that links bring.
#include "account/profile/UserPublicProfile.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "economy/lives/LivesManager.h"
#include "net/RpcComm.h"
#include "net/json/RPCFactory.h"
#include "server/Backend.h"
#include "social/inbox/InboxManager.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "support/FormChannel.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Stamps the sender and a fixed creation time onto the given event and hands back the same pointer
// with its concrete type, so the call can be nested where an event is expected. The time matters:
// the listener in the one-entry-per-sender test checks for exactly 1700000000. An empty sender is
// allowed, and two tests rely on it.
template <class Event>
std::shared_ptr<Event> From(std::string sender, std::shared_ptr<Event> event) {
    event->FromPlayerId = std::move(sender);
    event->CreationTimestamp = 1700000000;
    return event;
}

std::shared_ptr<GiftReceivedEvent> Life(std::string sender) {
    return From(std::move(sender), std::make_shared<GiftReceivedEvent>(GiftType::Life, ""));
}

// One record that reads without complaint, one that is damaged but usable, and two that give no
// event. The log capture spans all three steps, so the error counts below add up rather than start
// afresh.
TEST(PlayerComEvent, IsRebuiltFromItsRecordAsItsClass) {
    Log::Capture log;
    const auto read = [](std::string_view json) {
        return PlayerComEventBase::DeserializeEvent(Data::FromJson(json).value().AsMap());
    };
    // The custom data is JSON text inside the JSON record, hence the escaped quotes, and has to be
    // parsed a second time. The creation time is sent as text here and must still come out as the
    // number 17.
    const auto life = read(R"({"type": "GiftReceived", "from_uid": "bob", "created_at": "17", "from_avatar": "fox",
                               "from_name": "Bob", "data": "{\"gift_type\": \"Life\", \"gift_pack_id\": \"p\"}"})");
    ASSERT_TRUE(life);
    EXPECT_EQ(life->EventType(), PlayerComEventType::LifeReceived);
    EXPECT_EQ(std::tuple(life->FromPlayerId, life->CreationTimestamp, life->FromAvatar),
              std::tuple(std::string("bob"), int64_t(17), std::string("fox")));
    EXPECT_EQ(std::dynamic_pointer_cast<GiftReceivedEvent>(life)->GiftPackId, "p");
    EXPECT_THAT(log.errors, IsEmpty());

    // The uid is a number and the avatar is absent. Such a record still yields an event, with the
    // sender left empty and a single error logged, so callers can't take a non-null event as proof
    // of a known sender.
    const auto invite = read(R"({"type": "Invite", "from_uid": 5, "created_at": 3, "from_name": "Bob",
                                 "data": "{\"recruited\": true}"})");
    ASSERT_TRUE(invite);
    EXPECT_TRUE(std::dynamic_pointer_cast<FriendshipRequestedEvent>(invite)->Recruited);
    EXPECT_EQ(invite->FromPlayerId, "") << "a uid that is no text reads as none";
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Not all required fields are received")));

    // An unknown type and a missing type both give a null pointer. Together they add two errors to
    // the one already logged by the invite, which makes three.
    EXPECT_FALSE(read(R"({"type": "Poke"})"));
    EXPECT_FALSE(read(R"({"from_uid": "bob"})"));
    EXPECT_EQ(log.errors.size(), 3u);
}

// The "data" field is itself serialized text, and it is empty for an event that carries no custom
// data. The sender is written as JSON too: an unset one becomes the four letters null, a set one
// keeps its quotes inside the text.
TEST(PlayerComEvent, SendsItsCustomDataAsAText) {
    const GiftRequestEvent request(GiftType::Gift, "pack");
    EXPECT_EQ(request.Serialize().at("data"), R"({"gift_type":"Gift","gift_pack_id":"pack"})");
    EXPECT_EQ(MatchInvitationEvent().Serialize().at("data"), "");
    BuddyGiftReceivedEvent gift("iap");
    EXPECT_EQ(gift.Serialize().at("from_uid"), "null");
    gift.FromPlayerId = "bob";
    EXPECT_EQ(gift.Serialize().at("from_uid"), "\"bob\"");
}

class Inbox : public GameFixture {
protected:
    Inbox() { Start(); }
    // The game is quit here because this destructor runs before that of GameFixture, while
    // everything the fixture owns still exists.
    ~Inbox() override { Quit(); }

    // The inbox that the running game fills from the mailbox, as opposed to the private one that
    // the test of entries and refreshes builds for itself.
    InboxManager& Global() { return Resolve<InboxManager>(); }
    PlayerComEventsManager& Events() { return Resolve<PlayerComEventsManager>(); }

    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function that takes the backend.
    Data FormAs(const std::string& uid, std::string_view method, const Data::Map& params) {
        return QFN::FormAs(Backend(), uid, method, params);
    }
    // Asks for the mailbox and blocks until the callback has run. The callback writes to a local
    // by reference, so returning before it fires would leave it a dangling one. The two extra
    // frames let the inbox pass on what it received, since it does not refresh at the moment an
    // item is added.
    void Fetch() {
        std::optional<bool> fetched;
        Events().GetAllMessages([&](bool success) { fetched = success; });
        Await("the mailbox", [&] { return fetched.has_value(); });
        EXPECT_TRUE(*fetched);
        Frames(2);
    }
};

TEST_F(Inbox, TwoPlayersOfOneServerBefriendAndSendEachOtherLives) {
    const std::string me = MultiDevice::GetUserId();
    FormAs("bob", "user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}, {"avatar", "fox"}}}});
    // A request from one side is not yet a friendship, so the server answers false until the other
    // player asks as well.
    ASSERT_EQ(FormAs("bob", "social.addFriendRequest", {{"friend_id", me}})["friends"], false);
    Fetch();
    ASSERT_EQ(Global().GetInvites().size(), 1u);
    EXPECT_EQ(Global().GetInvites()[0]->EventData()->FromPlayerId, "bob");
    EXPECT_EQ(Global().GetInvites()[0]->EventData()->FromName, "Bob");

    // The game takes the request as its player does: by asking Bob in turn.
    std::optional<RPCResponse> answer;
    // Only the arrival of an answer is awaited. Whether the two became friends is checked from
    // Bob's side, through his friend list.
    Resolve<IRPCService>().AddRequest(
        RPCFactory::AddFriendRequest("bob", [&](const RPCResponse& response) { answer = response; }));
    Await("the answer", [&] { return answer.has_value(); });
    const Data friends = FormAs("bob", "social.getFriends", {});
    ASSERT_EQ(friends.AsList().size(), 1u);
    EXPECT_EQ(friends.AsList()[0]["uid"], Data(me));

    std::optional<bool> sent;
    // The life is built with no sender, yet Bob's inbox must name this player as the one it came
    // from. The acceptance is expected ahead of it, as it was caused first.
    Events().SendEvents({Life("")}, true, [&](bool success) { sent = success; }, {"bob"});
    Await("the sending", [&] { return sent.has_value(); });
    const Data bobs = FormAs("bob", "social.getInbox", {{"event_type", "INBOX"}});
    std::vector<std::string> types;
    for (const Data& event : bobs.AsList())
        types.push_back(event["type"].AsString() + " from " + event["from_uid"].AsString());
    EXPECT_THAT(types, ElementsAre("FriendshipAccepted from " + me, "LifeReceived from " + me));

    auto& lives = Resolve<ILivesManager>();
    lives.SpendLife(true);
    // Read after a life was spent, so the expected gain of one is measured from the lowered count.
    const int before = lives.GetNumberOfLives();
    // Bob sends through the same server call, where "data" maps each recipient's uid to the
    // serialized event.
    FormAs("bob", "social.sendEvents",
           {{"event_type", "LifeReceived"},
            {"data", Data::Map{{me, Data(GiftReceivedEvent(GiftType::Life, "").Serialize())}}},
            {"time_to_live", 3600},
            {"mailbox", "INBOX"}});
    Pass(0.5);
    Fetch();
    EXPECT_EQ(lives.GetNumberOfLives(), before + 1) << "Bob's life arrived";
}

TEST_F(Inbox, KeepsOneEntryPerSenderAndActionAndRefreshesOnceAFrame) {
    // A separate inbox starts empty, which keeps the counts below exact. It shares the game's
    // dispatcher, so the listener added through that dispatcher hears its arrivals.
    InboxManager inbox(App().GlobalContext().Link<IEventDispatcher>(),
                       App().GlobalContext().Link<ICoroutineExecutor>());
    int refreshes = 0, arrivals = 0;
    inbox.InboxRefreshed.Add(&inbox, [&] { ++refreshes; });
    Resolve<IEventDispatcher>().AddListener<NewInboxItemEvent>(&inbox, [&](const NewInboxItemEvent& event) {
        EXPECT_EQ(event.InboxCreationTimestamp, 1700000000);
        ++arrivals;
    });
    // Six calls follow. The repeated life is announced again but makes no second entry, and the
    // null event does nothing, so five arrivals leave four entries: a life, a gift request, an
    // invite and an acceptance. All of them share one refresh.
    inbox.AddInboxItem(Life("bob"));
    inbox.AddInboxItem(Life("bob"));
    inbox.AddInboxItem(From("bob", std::make_shared<GiftRequestEvent>(GiftType::Gift, "p")));
    inbox.AddInboxItem(From("bob", std::make_shared<FriendshipRequestedEvent>()));
    inbox.AddInboxItem(From("bob", std::make_shared<FriendshipAcceptedEvent>()));
    inbox.AddInboxItem(std::shared_ptr<GiftReceivedEvent>());
    EXPECT_EQ(refreshes, 0);
    Frames(2);
    EXPECT_EQ(std::pair(refreshes, arrivals), std::pair(1, 5));
    EXPECT_EQ(inbox.GetInbox().size(), 4u);
    EXPECT_EQ(inbox.GetGiftsLives().size(), 2u);
    EXPECT_EQ(inbox.GetInvites().size(), 1u);
    EXPECT_EQ(inbox.GetInvitesAcceptedFeedbacks().size(), 1u);
    EXPECT_FALSE(inbox.HasAnyIncomingGift()) << "lives and requests are no gifts";

    inbox.AddInboxItem(From("cat", std::make_shared<BuddyGiftReceivedEvent>("iap")));
    EXPECT_TRUE(inbox.HasAnyIncomingGift());
    // A life without a sender is stored, taking the inbox from five entries to six, but raises no
    // arrival event; the sixth arrival is the gift from cat.
    inbox.AddInboxItem(Life(""));
    Frames(2);
    EXPECT_EQ(std::pair(refreshes, arrivals), std::pair(2, 6)) << "one without a sender is kept quietly";
    EXPECT_EQ(inbox.GetInbox().size(), 6u);

    // The entry is found by action and sender, not by identity, as the event passed here is a
    // newly made one. Of the four gifts and lives, Bob's request, cat's gift and the senderless
    // life remain.
    inbox.RemoveEvent(InboxData{.ActionType = UserActionType::AcceptLife, .InboxEvent = Life("bob")});
    EXPECT_EQ(inbox.GetGiftsLives().size(), 3u) << "Bob's request stays";
    inbox.RemoveEvent(*inbox.GetInvites().at(0));
    EXPECT_THAT(inbox.GetInvites(), IsEmpty());
    EXPECT_EQ(UserPublicProfile(*inbox.GetInbox().back()).Country(), "USA");
}

TEST_F(Inbox, TakesTheLivesThatFriendsSentFromTheMailboxOnce) {
    auto& lives = Resolve<ILivesManager>();
    const int before = lives.GetNumberOfLives();
    // A life and a request of a recruited friend, as the server keeps them.
    for (const auto& [type, data] : {std::pair("LifeReceived", R"({"gift_type":"Life","gift_pack_id":""})"),
                                     std::pair("Invite", R"({"recruited":true})")}) {
        // The record holds just the custom data; type and sender come from their own columns. The
        // expiry is the largest 32-bit value, so the mail can't lapse during the test.
        Backend().Query(
            "INSERT INTO mail (to_uid, mailbox, event_type, from_uid, record, created_at, expires_at) "
            "VALUES (?1, 'INBOX', ?2, 'bob', ?3, 0, ?4)",
            {MultiDevice::GetUserId(), type, Data(Data::Map{{"data", data}}).ToJson(),
             int64_t{std::numeric_limits<int32_t>::max()}});
    }

    std::optional<bool> fetched;
    Events().GetAllMessages([&](bool success) { fetched = success; });
    Await("the mailbox", [&] { return fetched.has_value(); });
    EXPECT_TRUE(*fetched);
    Frames(2);
    // A received life goes straight to the life counter and leaves no inbox entry, while the
    // invite waits there for the player.
    EXPECT_EQ(lives.GetNumberOfLives(), before + 1);
    EXPECT_THAT(Global().GetGiftsLives(), IsEmpty()) << "the life was taken";
    ASSERT_EQ(Global().GetInvites().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<FriendshipRequestedEvent>(Global().GetInvites()[0]->EventData())->Recruited);

    Pass(0.5);
    // Without the reset, the wait below would see the first fetch's result and end at once.
    fetched.reset();
    Events().GetAllMessages([&](bool success) { fetched = success; });
    Await("the mailbox", [&] { return fetched.has_value(); });
    Frames(2);
    EXPECT_EQ(lives.GetNumberOfLives(), before + 1) << "the server forgot the life";
}

// Anyone may write a link: the name of its sender is shown within a name's bound.
TEST_F(Inbox, ABuddyGiftLinksNameIsShownWithinItsBound) {
    auto command =
        std::make_shared<AcceptBuddyGiftCommand>(Data::Map{{"from_uid", "bob-1234"},
                                                           {"from_name", "Bo\x01" + std::string(1 << 20, 'b')},
                                                           {"iap_uid", "pack"},
                                                           {"sent_time", "1700000000"}});
    command->Execute(App().Context());
    Pass(1);
    ASSERT_EQ(Global().GetGiftsLives().size(), 1u);
    // The control character is dropped and the rest cut to 40 characters: "Bo" and 38 more.
    EXPECT_EQ(Global().GetGiftsLives()[0]->Name(), "Bo" + std::string(38, 'b'));
}

TEST_F(Inbox, ABuddyGiftLinkIsClaimedOnceAndNeverFromOneself) {
    // Runs one link to its end: the command is returned only after a second has passed, so its
    // status can be read right away.
    const auto accept = [&](std::string from, double sentTime) {
        auto command = std::make_shared<AcceptBuddyGiftCommand>(Data::Map{
            {"from_uid", from}, {"from_name", "Bob"}, {"iap_uid", "pack"}, {"sent_time", fmt::to_string(sentTime)}});
        command->Execute(App().Context());
        Pass(1);
        return command;
    };
    // Bob, a friend, gave the pack through his link of that time; the server pays only such a gift.
    Backend().Query("INSERT INTO friends VALUES ('bob-1234', ?1, 0), (?1, 'bob-1234', 0)", {MultiDevice::GetUserId()});
    // The stored time is the link's sent_time multiplied by 100: 1700000000 becomes 170000000000.
    Backend().Query("INSERT INTO buddy_gifts (sender, sent_time, pack, order_id) VALUES ('bob-1234', ?1, 'pack', 'o')",
                    {int64_t{170'000'000'000}});
    EXPECT_EQ(accept(MultiDevice::GetUserId(), 1)->StatusMessage, "Buddy gift user id is equal to own id");
    EXPECT_EQ(accept("", 1)->CurrentStatus, CommandStatus::Failure);
    EXPECT_THAT(Global().GetGiftsLives(), IsEmpty());

    // The address is kept so it can be put back for the calls that follow. The command succeeds
    // without bringing a gift, and it must not use up the link, because the very same link is
    // accepted next.
    const std::string server = RpcComm::ServerUrl();
    RpcComm::SetServerUrl("");
    EXPECT_EQ(accept("bob-1234", 1700000000)->CurrentStatus, CommandStatus::Success);
    RpcComm::SetServerUrl(server);
    EXPECT_THAT(Global().GetGiftsLives(), IsEmpty()) << "no gift without the server's word";

    const auto first = accept("bob-1234", 1700000000);
    // The link's id takes only the first four characters of the uid, "bob-" here. A uid as short
    // as "ab" is replaced by null_uid, as checked further down.
    EXPECT_EQ(first->LinkId(), "bgift.from.bob-.senttime.1700000000");
    EXPECT_EQ(first->CurrentStatus, CommandStatus::Success);
    ASSERT_EQ(Global().GetGiftsLives().size(), 1u);
    EXPECT_EQ(Global().GetGiftsLives()[0]->UserAction(), UserActionType::AcceptBuddyGift);
    EXPECT_EQ(Global().GetGiftsLives()[0]->Name(), "Bob");
    // The entry is removed first so that an empty list after the second try shows the claim was
    // refused, and not that a repeat merged into the old entry.
    Global().RemoveEvent(*Global().GetGiftsLives()[0]);
    accept("bob-1234", 1700000000);
    EXPECT_THAT(Global().GetGiftsLives(), IsEmpty()) << "the link was claimed";
    EXPECT_EQ(AcceptBuddyGiftCommand(Data::Map{{"from_uid", "ab"}, {"sent_time", "5"}}).LinkId(),
              "bgift.from.null_uid.senttime.5");

    std::optional<bool> fetched;
    // Removing the entry above touched the local inbox alone. The mail is still on the server, so
    // fetching this type brings the gift back with the sender's full uid.
    Events().GetEventsOfType("BuddyGiftReceivedEvent", [&](bool success) { fetched = success; });
    Await("the mailbox", [&] { return fetched.has_value(); });
    ASSERT_EQ(Global().GetGiftsLives().size(), 1u) << "the mailbox kept the gift";
    EXPECT_EQ(Global().GetGiftsLives()[0]->Uid(), "bob-1234");
    EXPECT_EQ(Global().GetGiftsLives()[0]->Name(), "Bob") << "as the link named him, whose profile this server lacks";
    EXPECT_EQ(std::dynamic_pointer_cast<BuddyGiftReceivedEvent>(Global().GetGiftsLives()[0]->EventData())->IapPackUid,
              "pack");
}

}  // namespace
}  // namespace QFN
