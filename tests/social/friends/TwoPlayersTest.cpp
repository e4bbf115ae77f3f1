// Two players of one server: the running game, and Bob, whose requests are those that his game would send.
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/GameSettings.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "net/json/RPCFactory.h"
#include "net/json/RPCService.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/links/FirebaseManager.h"
#include "platform/share/NativeShare.h"
#include "rpc/CommandBatch.h"
#include "rpc/RpcSerializer.h"
#include "rpc/SocialMessages.h"
#include "rpc/StoreMessages.h"
#include "rpc/TeamMessages.h"
#include "server/Backend.h"
#include "social/friends/FriendsPanel.h"
#include "social/inbox/InboxManager.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/mascot/VaduSocial.h"
#include "social/stealing/StealEvents.h"
#include "social/stealing/StealingManager.h"
#include "social/teams/SocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/StreamProperties.h"
#include "social/teams/TeamInfo.h"
#include "social/teams/views/IMessageView.h"
#include "social/teams/views/MessageViewFactory.h"
#include "support/FormChannel.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "world/cities/LocationManager.h"
#include "world/globe/SafeMapOpener.h"

namespace QFN {
namespace {

using namespace testing;

// This one id stands for Bob in form calls, command batches and the chat alike.
constexpr const char* Bob = "bob";

// Bob's side calls the server's handler directly, over three channels: forms, typed command
// batches and the team chat. The player's side is the real game, driven by taps and waits. What
// Bob puts into the mailbox reaches the game when it polls, so tests call FetchMail between Bob's
// act and the check of its effect. Cutting the game off from the server leaves Bob's calls
// working, which lets tests look at what did or did not arrive.
class TwoPlayers : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        me = MultiDevice::GetUserId();
        SafeMapOpener(App().Context()).OpenMapScreen("paris");
        // Opening the map takes some frames, so the screen is awaited before the city's levels and
        // steals are set up.
        Await("the map", [this] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen; });
        Settle();
        // The mascot steals from Paris's twelfth level on.
        auto& cities = Resolve<ILocationManager>();
        // The loop writes straight through the level states, so the city's state is initialised
        // first.
        cities.InitStateOfLocation("paris");
        for (int number = 1; number <= 12; ++number) {
            // A reference, so that the write below changes the level itself. An unplayed level
            // rises from stage 0 to 1, while one at stage 3 keeps it.
            int& stage = cities.GetLevelState(fmt::format("paris{}", number))->Stage;
            stage = std::max(stage, 1);
        }
        Resolve<StealingManager>().SetupStealsConfig(
            *TestConfig::Of("StealsConfig: {default: {Enabled: true, CurrencyToSteal: regular, CityStealRanges: "
                            "[{City: default, Min: 5, Max: 6}]}}"),
            UpdatedConfigs::All());
        // A target left in the settings from an earlier run is dropped before the city is set up,
        // so that the set-up starts without one.
        System<Settings>().DeleteKey("STEAL_TARGET_PARIS");
        Resolve<StealingManager>().SetupForCity("paris");
    }

    // What Bob's game sends.
    Data FormAsBob(std::string_view method, const Data::Map& params) { return FormAs(Backend(), Bob, method, params); }
    // Wraps one command in a batch, sends it through the same serializer as a real request and
    // returns a copy of the answer found under the same key. Message has to be the command's
    // concrete type: the answer is cast back to it by reference, and an answer of another type
    // throws.
    template <class Message>
    Message CommandAsBob(Message message) {
        RPC::Batch::CommandBatch batch;
        batch.Payload = {.Country = "FR", .Uid = Bob, .DeviceUid = "bob-phone", .Session = KeyFor(Bob)};
        batch.Commands["Command"] = std::make_shared<Message>(std::move(message));
        const Server::Reply reply = Backend().Handle("PUT", "/rpc/v2", RpcSerializer::Serialize(batch));
        EXPECT_EQ(reply.status, 200) << AsText(reply.body);
        const auto answer = RpcSerializer::Deserialize(reply.body).Commands.at("Command");
        // Status 200 only says that the batch was handled; whether the command itself succeeded
        // stands in its own status.
        EXPECT_EQ(answer->ResponseStatus.Status, RPC::Command::ResultType::Success);
        return dynamic_cast<Message&>(*answer);
    }
    // The arguments are taken by value because the key, the user and the token are written into
    // them, replacing entries of the same names. The token comes from Bob's JoinTeam, so chat
    // calls belong after it. A body that is not JSON gives an empty Data.
    Data ChatAsBob(const std::string& operation, Data::Map arguments) {
        arguments["api_key"] = StreamChatClientManager::DevelopmentApiKey;
        arguments["user_id"] = Bob;
        arguments["token"] = bobsToken;
        const Server::Reply reply = Backend().Handle("POST", "/chat/" + operation,
                                                     ToBytes(Data(std::move(arguments)).ToJson()), KeyHeaders(Bob));
        EXPECT_EQ(reply.status, 200) << AsText(reply.body);
        return Data::FromJson(AsText(reply.body)).value_or(Data());
    }
    /// What Bob's game reads of his team's chat: each message as its kind and text.
    std::vector<std::string> BobsChat() {
        std::vector<std::string> lines;
        const Data channels =
            ChatAsBob("channels", {{"filter", Data::Map{{"members", Data::Map{{"$in", Data::List{Bob}}}}}}});
        // Only the first channel with Bob as a member is read, and at(0) throws when there is
        // none, so he must be in a team by now. A plain line "Hi" comes out as "Regular: Hi".
        for (const Data& message : channels["channels"].AsList().at(0)["messages"].AsList())
            lines.push_back(message["custom"]["message_type"].ToText() + ": " + message["text"].ToText());
        return lines;
    }
    /// Bob's mailbox, each event as its type and sender.
    std::vector<std::string> BobsMail() {
        std::vector<std::string> mail;
        const Data events = FormAsBob("social.getInbox", {{"event_type", "INBOX"}});
        // An invitation from the player, for example, reads "Invite from " followed by the
        // player's id. The tests compare these lines whole, so the wording here and there must
        // agree.
        for (const Data& event : events.AsList())
            mail.push_back(event["type"].ToText() + " from " + event["from_uid"].ToText());
        return mail;
    }

    void OpenSocial() {
        Social().ShowSocialModal({});
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::Social));
    }
    // Expects the social pop-up to be open with its friends button in sight. Loading also ends
    // when the server gives no answer, so this returns in that case too, and the rows and the
    // notice can be read right away.
    void OpenFriends() {
        Tap("SocialModal/friendsButton");
        Await("the friends", [&] { return Sees("SocialModal/friendsPanel") && !Sees("SocialModal/friendsLoading"); });
        EXPECT_FALSE(Sees("SocialModal/friendsButton")) << "the page's own button is not drawn over the open page";
    }
    /// The rows of the friends' page, each as its player's name and its line.
    std::vector<std::string> FriendRows() {
        // The rows come in the order of the page, where things that wait for an answer stand above
        // the friends. Tests rely on that order, because a tap on the list's button goes to the
        // first row that has it.
        std::vector<std::string> rows;
        for (const Node* row : driver->FindVisible("SocialModal/friendList/FriendRow")) {
            rows.push_back(row->Find("friendName")->GetInChildren<Text>()->GetText() + ": " +
                           row->Find("details")->GetInChildren<Text>()->GetText());
        }
        return rows;
    }
    /// The texts of the team chat's rows, oldest first.
    std::vector<std::string> ChatRows() {
        std::vector<std::string> texts;
        // The texts are taken from the views and not from the channel, so a message counts only
        // once the chat list has made a view for it.
        auto& messages = driver->FindVisible("SocialModal/chatList").front()->Require<MessageViewFactory>();
        for (IMessageView* view : messages.Views()) texts.push_back(view->Message().Text);
        return texts;
    }
    template <class List>
    [[nodiscard]] static bool Has(const List& list, const std::string& item) {
        // Items are compared whole: "Bob" does not match "Bob: Your friend".
        return std::ranges::find(list, item) != list.end();
    }

    /// Bob asks, and the game says yes from another device of the player's.
    void BefriendBob() {
        // Two crossing requests make a friendship, the second one counting as the yes to the
        // first. It leaves a "FriendshipAccepted" mail with Bob, which later checks of his mailbox
        // have to allow for. Both calls go past the running game, which knows nothing of the
        // friendship until it asks the server.
        FormAsBob("social.addFriendRequest", {{"friend_id", me}});
        FormAs(Backend(), me, "social.addFriendRequest", {{"friend_id", Bob}});
    }
    /// Bob buys a pack of coins and gives it: the server puts it into this player's mailbox.
    void BobSendsAGiftOfCoins() {
        RPC::Store::PurchaseProduct purchase;
        purchase.ProductId = "tamsprig.coins.1";
        // The counter gives each gift an order of its own, "bob-order-1", then "bob-order-2". The
        // charge and the purchase must name the same order, so the id is copied into the charge
        // before the purchase is moved away.
        purchase.OrderId = fmt::format("bob-order-{}", ++bobsOrders);
        FormAsBob("store.charge", {{"product", "tamsprig.coins.1"}, {"order_id", std::string(purchase.OrderId)}});
        CommandAsBob(std::move(purchase));
        // The data names one recipient, so the server must report one event sent; anything else
        // means that the gift was not accepted for delivery.
        EXPECT_EQ(FormAsBob("social.sendEvents",
                            {{"event_type", "GiftReceived"},
                             {"data", Data::Map{{me, Data(GiftReceivedEvent(GiftType::Gift, "coins_1").Serialize())}}},
                             {"time_to_live", 172800},
                             {"mailbox", "INBOX"}})["sent"],
                  Data(1));
    }
    void BobAsksForALife() {
        FormAsBob("social.sendEvents",
                  {{"event_type", "GiftRequest"},
                   {"data", Data::Map{{me, Data(GiftRequestEvent(GiftType::Life, "").Serialize())}}},
                   {"time_to_live", 172800},
                   {"mailbox", "INBOX"}});
    }

    void FetchMail() {
        std::optional<bool> fetched;
        // The optional stays empty until the callback runs, which tells "no answer yet" from an
        // answer of false. The captured local is still there when the answer comes, because the
        // wait keeps this method from returning.
        Resolve<PlayerComEventsManager>().GetAllMessages([&](bool success) { fetched = success; });
        Await("the mailbox", [&] { return fetched.has_value(); });
        EXPECT_TRUE(*fetched);
        // The views get two frames to take up the new events before a test reads badges or rows.
        Frames(2);
    }
    // Makes a team operation with a callback look like a plain call: it waits for the answer and
    // returns the callback's text. The success flag is left aside, so callers have to look at the
    // text.
    std::string Run(const std::function<void(ISocialManager::TeamCallback)>& operation) {
        std::optional<std::string> error;
        operation([&error](bool, const std::string& text) { error = text; });
        Await("the team operation", [&] { return error.has_value(); });
        return *error;
    }
    [[nodiscard]] int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    [[nodiscard]] ISocialManager& Social() { return Resolve<ISocialManager>(); }

    // The first is the id of the running game's player, read in SetUp. The second is filled from
    // the answer to Bob's JoinTeam and stays empty in tests without a team.
    std::string me, bobsToken;
    int bobsOrders = 0;
    Object listener;
};

// One long run whose parts build on each other's state: friendship, gift, lives, team, chat and at
// last a steal. Balances and life counts are therefore compared with a value read just before each
// part and not with fixed totals, so that a change to an earlier part does not upset a later one.
TEST_F(TwoPlayers, BefriendEachOtherSendGiftsAndLivesStealAndTalkThroughTheGamesViews) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}, {"avatar", "avatar_captain"}}}});

    // Bob asks, as the game's link lets him; the button counts the request, and Accept makes friends.
    FormAsBob("social.addFriendRequest", {{"friend_id", me}});
    // The badge is fed from the mailbox, so Bob's request has to be fetched before the pop-up
    // opens and the count is read.
    FetchMail();
    OpenSocial();
    ASSERT_TRUE(Sees("SocialModal/friendsBadge"));
    EXPECT_EQ(TextOf("SocialModal/friendsBadge"), "1");
    OpenFriends();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: wants to be your friend"));
    Tap("SocialModal/friendList/primary");
    Await("the friendship", [&] { return FriendRows() == std::vector<std::string>{"Bob: Your friend"}; });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "You and Bob are friends now!");
    EXPECT_FALSE(Sees("SocialModal/friendsBadge"));
    // The matcher asks for exactly one friend, whatever the entry holds, so the server too knows
    // of the friendship.
    EXPECT_THAT(FormAsBob("social.getFriends", {}).AsList(), ElementsAre(testing::_));
    FetchMail();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: Your friend")) << "the request does not come back with the next poll";

    // A gift from Bob waits on the page and opens on the friend's gift card, which credits its coins.
    BobSendsAGiftOfCoins();
    FetchMail();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: sent you a gift", "Bob: Your friend"));
    // The wallet already holds something, so the gift is checked as a difference: this pack adds
    // 1000 coins.
    const int64_t coinsBeforeGift = Coins();
    Tap("SocialModal/friendList/primary");
    Await("the gift's card", [&] { return IsOpen(ModalsType::BuddyGiftCard); });
    EXPECT_EQ(TextOf("BuddyGiftCardModal/receiveTitle"), "Bob sent you a gift!");
    // On a received gift the button named "send" is the one that takes it and leads to the reward;
    // the coins are awaited after the reward is collected.
    Tap("BuddyGiftCardModal/send");
    Await("the gift's reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Tap("CurrenciesRewardModal/collect");
    Await("the gift's coins", [&] { return Coins() == coinsBeforeGift + 1000; });
    // Taking the gift must not send one back to Bob. His mailbox may hold other mail, so only this
    // line is ruled out.
    EXPECT_THAT(BobsMail(), Not(testing::Contains("GiftReceived from " + me)));
    FetchMail();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: Your friend")) << "an opened gift is gone from the server too";

    // Lives between friends: Bob asks and the game sends; the game asks and Bob's life arrives.
    BobAsksForALife();
    FetchMail();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: asks for a life", "Bob: Your friend"));
    Tap("SocialModal/friendList/primary");
    Await("the life to Bob", [&] { return Has(BobsMail(), "LifeReceived from " + me); });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "A life is on its way to Bob.");
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: Your friend"));
    // The answered request has left the page, so the first row is now Bob as a friend, and its
    // secondary button asks him for a life.
    Tap("SocialModal/friendList/secondary");
    Await("the request to Bob", [&] { return Has(BobsMail(), "GiftRequest from " + me); });
    auto& lives = Resolve<ILivesManager>();
    // A life is spent before the count is taken, so that the one from Bob has room to raise it.
    lives.SpendLife(true);
    const int livesBefore = lives.GetNumberOfLives();
    FormAsBob("social.sendEvents", {{"event_type", "LifeReceived"},
                                    {"data", Data::Map{{me, Data(GiftReceivedEvent(GiftType::Life, "").Serialize())}}},
                                    {"time_to_live", 172800},
                                    {"mailbox", "INBOX"}});
    // Fetching is enough here: a life that arrives is taken without a tap on any row, unlike a
    // gift.
    FetchMail();
    EXPECT_EQ(lives.GetNumberOfLives(), livesBefore + 1) << "Bob's life arrived and was taken";
    Tap("SocialModal/friendsClose");
    EXPECT_FALSE(Sees("SocialModal/friendsPanel"));
    EXPECT_TRUE(Sees("SocialModal/friendsButton")) << "closing the page brings its button back";
    Tap("SocialModal/close");

    // A team of both, with its chat; the game asks its team for lives in the chat, and Bob helps.
    EXPECT_EQ(Run([&](auto done) { Social().CreateTeam({.Name = "Night Owls", .Description = "Daily"}, done); }), "");
    const std::string team = Social().CurrentTeam()->TeamUid;
    RPC::Teams::JoinTeam join;
    join.TeamUid = team;
    // The answer to the join carries the chat token that every later ChatAsBob needs, so the test
    // stops here when it is empty.
    bobsToken = CommandAsBob(std::move(join)).AuthToken;
    ASSERT_FALSE(bobsToken.empty());
    // Bob joined by a direct call, and the game has to notice its new team mate by itself, so this
    // wait is given a limit of its own.
    Await("Bob in the team", [&] { return Social().IsTeamMate(Bob); }, 80 * 60);
    OpenSocial();
    // The chat can be in sight before its channel is there, and the request for lives is posted
    // into that channel, so both are awaited.
    Await("the chat", [&] { return Sees("SocialModal/chat") && Social().StreamChatClientManager().TeamChannel(); });
    lives.SpendLife(true);
    const int livesBeforeHelp = lives.GetNumberOfLives();
    Tap("SocialModal/askLives");
    // Bob helps only after his own view of the chat holds the request, which shows that it reached
    // the server and not just the player's screen.
    Await("the request in the chat", [&] { return Has(BobsChat(), "AskForLives: AskForLivesMessage from " + me); });
    RPC::Teams::SendHelp help;
    help.UserId = me;
    help.Type = RPC::Teams::HelpType::HelpTypeLife;
    help.Count = 1;
    CommandAsBob(std::move(help));
    Pass(0.5);
    // A team mate's help comes through the mailbox like a friend's life, so the same fetch takes
    // it.
    FetchMail();
    EXPECT_EQ(lives.GetNumberOfLives(), livesBeforeHelp + 1) << "the team mate's life arrived and was taken";

    // A line each way in the team's chat, seen in its view and in what Bob's game reads.
    ChatAsBob("messages/send", {{"type", "team_chat"},
                                {"id", team},
                                {"text", "Thanks for the life!"},
                                {"custom", Data::Map{{"message_type", "Regular"}}}});
    Await("Bob's line in the chat", [&] { return Has(ChatRows(), "Thanks for the life!"); });
    driver->Type("SocialModal/messageInput", "You stole my coins!");
    Tap("SocialModal/send");
    Await("the game's line", [&] { return Has(BobsChat(), "Regular: You stole my coins!"); });
    Tap("SocialModal/close");

    // Bob steals what the game's saved wallet holds, and the mascot's news names him.
    Resolve<IPlayerManager>().Save(true);
    // Save returns before the server has stored anything. The steal is taken from the stored save,
    // so its row is awaited before Bob acts.
    Await("the save on the server",
          [&] { return !Backend().Query("SELECT uid FROM saves WHERE uid = ?1", {me}).empty(); });
    const int64_t coinsBefore = Coins();
    // With fewer than 30 coins Bob could not get the full amount that the checks below count on.
    ASSERT_GE(coinsBefore, 30);
    bool robbed = false;
    // The listener is in place before the news is fetched, because the event is raised while the
    // game takes the steal in.
    Resolve<IEventDispatcher>().AddListener<StolenFromMe>(listener, [&robbed] { robbed = true; });
    RPC::Stealing::Steal steal;
    steal.TargetUid = me;
    steal.Amount = 30;
    EXPECT_EQ(CommandAsBob(std::move(steal)).FactualStolenAmount, 30);
    std::optional<bool> news;
    Resolve<StealingManager>().FetchRecentSteals([&news](bool success) { news = success; });
    Await("the news of the steal", [&] { return news.has_value(); });
    EXPECT_TRUE(robbed);
    // The steal happened on the server, and the game's own wallet follows once the news is in:
    // with 100 coins before, it would now show 70.
    EXPECT_EQ(Coins(), coinsBefore - 30);
    auto& mischief = Popup<VaduSocialController>(ModalsType::VaduSocial);
    Resolve<StealingManager>().LockRecentStealsInbox();
    mischief.Setup(VaduSocialMode::MischiefNews, {});
    mischief.ShowModal();
    Await("the news row", [&] { return Sees("VaduSocial/list/VaduNewsRow/card/name"); });
    EXPECT_EQ(TextOf("VaduSocial/list/VaduNewsRow/card/name"), "Bob");
    EXPECT_EQ(TextOf("VaduSocial/list/VaduNewsRow/details"), "stole 30 coins");
}

// Asking by id: an unknown or own id is refused on the page; a known one waits in the other player's mailbox.
TEST_F(TwoPlayers, AskAPlayerForFriendshipByTheirId) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    OpenSocial();
    OpenFriends();
    EXPECT_TRUE(Sees("SocialModal/friendsEmpty"));
    // The hand waves just above the words that say why the page is empty.
    const Rect hand = driver->FindVisible("SocialModal/friendsEmpty/emptyIcon").at(0)->WorldRect();
    const Node& words = *driver->FindVisible("SocialModal/friendsEmpty/emptyText").at(0);
    const Rect letters = words.Require<Text>().Bounds();
    // The text's bounds are in its own space, so both corners are brought into the world and the
    // greater y is taken as the top. World y grows upwards: with the top of the words at 200, the
    // hand's lower edge has to lie between 200 and 240.
    const float wordsTop = std::max(words.ToWorld(letters.Min()).y, words.ToWorld(letters.Max()).y);
    EXPECT_GE(hand.Min().y, wordsTop) << "the words start below the hand";
    EXPECT_LE(hand.Min().y - wordsTop, 40) << "and just below it";
    const std::pair<std::string, std::string> refused[] = {{"nobody-here", "No player has that id."},
                                                           {me, "That is your own id."}};
    for (const auto& [id, notice] : refused) {
        driver->Type("SocialModal/friendIdInput", id);
        Tap("SocialModal/askFriend");
        Await("the answer", [&] { return Sees("SocialModal/friendsNotice"); });
        EXPECT_EQ(TextOf("SocialModal/friendsNotice"), notice) << id;
    }
    driver->Type("SocialModal/friendIdInput", Bob);
    Tap("SocialModal/askFriend");
    // The notice of the last refusal is still on the page, so the wait is for its words to change
    // and not for a notice to appear.
    Await("the request", [&] { return TextOf("SocialModal/friendsNotice") != "That is your own id."; });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "We asked Bob. You are friends once they say yes.");
    // Bob has this one mail and no other, so the refused attempts left nothing with him.
    EXPECT_THAT(BobsMail(), ElementsAre("Invite from " + me));

    // Bob says yes by asking back; the game hears of it on its page, and the note goes with OK.
    FormAsBob("social.addFriendRequest", {{"friend_id", me}});
    FetchMail();
    Tap("SocialModal/friendsClose");
    Tap("SocialModal/friendsButton");
    // The rows are searched for this one line, because Bob may stand on the page as a friend as
    // well as in the note.
    Await("Bob's answer", [&] { return Has(FriendRows(), "Bob: is your friend now"); });
    // The note is the first row and its primary button is the OK. It removes the note alone; the
    // friend's row stays.
    Tap("SocialModal/friendList/primary");
    Await("the note gone", [&] { return FriendRows() == std::vector<std::string>{"Bob: Your friend"}; });
}

// The page gives the player's own link to send, and takes a friend's, pasted, in place of an id.
TEST_F(TwoPlayers, InviteAFriendByALinkAndAskOneWhoseLinkCame) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    OpenSocial();
    OpenFriends();
    Tap("SocialModal/inviteFriend");
    Await("the link", [&] { return Sees("SocialModal/friendsNotice"); });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "Link copied! Send it to a friend.");
    const std::string mine = System<Window>().Clipboard();
    EXPECT_TRUE(System<CloudPlatform>().IsShortLink(mine)) << mine;
    EXPECT_LT(mine.size(), 60u) << "short enough to read out";
    // Sharing leaves its text next to the last shared file, under the same name with .txt. The
    // link in it must be the one on the clipboard, so both ways of passing it on lead to the same
    // place.
    EXPECT_THAT(AsText(System<FileSystem>().Read(Path(NativeShare::LastSharedFile()).replace_extension(".txt"))),
                testing::HasSubstr(mine));

    // One's own link asks nobody; text that is no short link of the game's says so.
    const std::pair<std::string, std::string> refused[] = {{mine, "That is your own id."},
                                                           {"https://example.org/x", "That is not a friend's link."}};
    for (const auto& [link, notice] : refused) {
        driver->Type("SocialModal/friendIdInput", link);
        Tap("SocialModal/askFriend");
        // Waits for the expected words themselves, since a notice from the step before is already
        // in sight.
        Await("the answer", [&] { return TextOf("SocialModal/friendsNotice") == notice; });
    }
    EXPECT_THAT(BobsMail(), testing::IsEmpty());

    // Bob's link, made on his device, is the same kind with his id.
    std::string bobs = FirebaseManager::DynamicLinkUrlBuilder("invite", "", "", "", "", "", "1");
    // The builder writes the running player's id into the link, so it is swapped for Bob's. The id
    // has to be in there: if it were not found, replace would throw.
    bobs.replace(bobs.find(me), me.size(), Bob);
    std::optional<std::string> shortened;
    // The page refuses text that is no short link of the game's, so the long link is shortened
    // first by the platform service, which answers through a callback.
    System<CloudPlatform>().GetShortLink(
        DynamicLinkComponents{.link = bobs, .domainUriPrefix = FirebaseManager::DomainUriPrefix}.LongLink(),
        [&](const ShortLinkResult& result) { shortened = result.link; });
    Await("Bob's link", [&] { return shortened.has_value(); });
    driver->Type("SocialModal/friendIdInput", *shortened);
    Tap("SocialModal/askFriend");
    Await("the request", [&] { return TextOf("SocialModal/friendsNotice").starts_with("We asked"); });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "We asked Bob. You are friends once they say yes.");
    EXPECT_THAT(BobsMail(), ElementsAre("Invite from " + me));
}

// What the player turns down leaves the server's mailbox too; a gift from a shared link opens on its card.
TEST_F(TwoPlayers, TurnDownARequestAndOpenAGiftFromALink) {
    FormAs(Backend(), "anne", "user.updateProfile", {{"profile", Data::Map{{"name", "Anne"}}}});
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    FormAs(Backend(), "anne", "social.addFriendRequest", {{"friend_id", me}});
    BefriendBob();
    BobAsksForALife();
    // Carl, a friend, gave a pack through his link, which the player claimed and whose gift the game put into the
    // player's own mailbox.
    BuddyGiftReceivedEvent link("coins_2");
    link.FromPlayerId = "carl";
    link.FromName = "Carl";
    // Carl never sends a request himself; his profile, friendship, gift and claimed link are
    // written straight into the server's tables.
    Backend().Query("INSERT INTO players (uid, first_seen, profile) VALUES ('carl', 0, '{\"name\": \"Carl\"}')");
    // A friendship is kept as two rows, one in each direction, so both are written.
    Backend().Query("INSERT INTO friends VALUES ('carl', ?1, 0), (?1, 'carl', 0)", {me});
    Backend().Query("INSERT INTO buddy_gifts (sender, sent_time, pack, order_id) VALUES ('carl', 100, 'coins_2', 'c')");
    Backend().Query("INSERT INTO used_links VALUES ('bgift.from.carl.senttime.1', ?1, 0)", {me});
    FormAs(Backend(), me, "social.sendEvents",
           {{"event_type", "BuddyGiftReceived"},
            {"data", Data::Map{{me, Data(link.Serialize())}}},
            {"time_to_live", 3600},
            {"mailbox", "INBOX"}});
    FetchMail();
    OpenSocial();
    // The badge counts what waits for the player: Anne's request, Bob's request for a life and
    // Carl's gift. The two friends' rows add nothing to it.
    EXPECT_EQ(TextOf("SocialModal/friendsBadge"), "3");
    OpenFriends();
    ASSERT_THAT(FriendRows(), ElementsAre("Anne: wants to be your friend", "Bob: asks for a life",
                                          "Carl: sent you a gift", "Carl: Your friend", "Bob: Your friend"));

    // Each tap takes the first row that can be dismissed. The first removes Anne's request, which
    // moves Bob's up, and the second removes that.
    Tap("SocialModal/friendList/dismiss");
    Tap("SocialModal/friendList/dismiss");
    EXPECT_THAT(FriendRows(), ElementsAre("Carl: sent you a gift", "Carl: Your friend", "Bob: Your friend"));
    FetchMail();
    EXPECT_THAT(FriendRows(), ElementsAre("Carl: sent you a gift", "Carl: Your friend", "Bob: Your friend"))
        << "neither comes back with the next poll";
    // Anne's request is gone, but it must not have turned into a friendship on the way.
    EXPECT_THAT(FormAs(Backend(), "anne", "social.getFriends", {}).AsList(), IsEmpty());
    EXPECT_THAT(BobsMail(), Not(Contains(HasSubstr("LifeReceived")))) << "turning a request for a life down sends none";

    Tap("SocialModal/friendList/primary");
    Await("the gift's card", [&] { return IsOpen(ModalsType::BuddyGiftCard); });
    EXPECT_EQ(TextOf("BuddyGiftCardModal/receiveTitle"), "Carl sent you a gift!");
    EXPECT_EQ(TextOf("BuddyGiftCardModal/rewardTitle"), "Worth $4.99");
    // Opening the gift takes the last of the three waiting things off the count, even before its
    // reward is collected.
    EXPECT_FALSE(Sees("SocialModal/friendsBadge"));
}

TEST_F(TwoPlayers, SeeEachOthersScoresFirstOnALevelsBoard) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob Smith"}, {"avatar", "fox"}}}});
    // Strangers who played better than both.
    for (int stranger = 0; stranger < 60; ++stranger) {
        // Sixty players with 9000 points outdo Bob's 1200 and outnumber the board's 50 rows. By
        // score alone he would be 61st at best and missing, so he is found only if friends are put
        // first.
        Backend().Query("INSERT INTO players (uid, first_seen, profile) VALUES (?1, 0, '{\"name\": \"Anne\"}')",
                        {fmt::format("stranger{:02}", stranger)});
        Backend().Query("INSERT INTO level_scores VALUES ('paris3', ?1, 9000)",
                        {fmt::format("stranger{:02}", stranger)});
    }
    Backend().Query("INSERT INTO level_scores VALUES ('paris3', 'bob', 1200)");
    FormAsBob("social.addFriendRequest", {{"friend_id", me}});
    std::optional<RPCResponse> asked;
    Resolve<IRPCService>().AddRequest(RPCFactory::AddFriendRequest(Bob, [&](const RPCResponse& r) { asked = r; }));
    // The request was only added so far; this sends it. It goes through the game's own service, so
    // the friendship comes about as it would in play.
    Resolve<IRPCService>().ExecuteRequests();
    Await("the friendship", [&] { return asked.has_value(); });

    auto& boards = Resolve<LevelLeaderboardManager>();
    std::optional<GetLeaderboardData> board;
    boards.GetLevelLeaderboard("paris", "paris3", Stage::Good)
        .Then(Owner::Forever(), [&board](const GetLeaderboardData& data) { board = data; });
    Await("the board", [&] { return board.has_value(); });
    const auto bob = std::ranges::find(board->Items, std::string(Bob), &LeaderboardItem::Uid);
    ASSERT_NE(bob, board->Items.end()) << "a friend is among the 50 rows, before better strangers";
    // The profile says "Bob Smith", and the board shows only the first name.
    EXPECT_EQ(std::tuple(bob->Name, bob->Score), std::tuple(std::string("Bob"), 1200));
    EXPECT_THAT(boards.FriendSet, ElementsAre(Bob));

    // The form channel's board of friends ranks the two of them by trophies.
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob Smith"}, {"new_trophies", "40"}}}});
    // Bob now has two counts, 40 in his profile and 55 saved here. The board of friends takes the
    // greater one.
    EXPECT_EQ(FormAsBob("leaderboard.saveScore", {{"trophies", 55}, {"rank", 3}})["trophies"], Data(55));
    const Data friends = FormAsBob("leaderboard.getUserFriendsScores", {});
    // The board of friends includes the one who asks, so two friends make two rows.
    ASSERT_THAT(friends.AsList(), SizeIs(2));
    EXPECT_EQ(friends.AsList()[0]["uid"], Data(Bob));
    EXPECT_EQ(friends.AsList()[0]["trophies"], Data(55)) << "the saved count is more than the profile's";
    EXPECT_EQ(friends.AsList()[1]["uid"], Data(me));
    EXPECT_EQ(FormAsBob("leaderboard.getUserScore", {})["uid"], Data(Bob));
    // More than sixty players are known to the server, so exactly three rows show that the limit
    // is kept.
    EXPECT_THAT(FormAsBob("leaderboard.getScores", {{"max_results", 3}}).AsList(), SizeIs(3));
    EXPECT_THAT(FormAsBob("leaderboard.getUserRankScores", {}).AsList(), SizeIs(Le(11)));
    EXPECT_EQ(FormAsBob("leaderboard.saveScore", {{"trophies", -1}})["error"], Data("That is no count of trophies"));
    EXPECT_EQ(FormAsBob("leaderboard.getUserScore", {})["trophies"], Data(55)) << "a refused count changes nothing";
}

// A gift whose removal from the server is lost stays on the page unopened, so that it is paid once.
TEST_F(TwoPlayers, AGiftWhoseRemovalIsLostIsPaidOnce) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    BefriendBob();
    BobSendsAGiftOfCoins();
    FetchMail();
    OpenSocial();
    OpenFriends();
    ASSERT_THAT(FriendRows(), ElementsAre("Bob: sent you a gift", "Bob: Your friend"));
    const int64_t before = Coins();
    // The server's address can be set on the concrete service only, hence the cast; a service of
    // another type would throw here.
    auto& rpc = dynamic_cast<RPCService&>(Resolve<IRPCService>());
    // This cuts off the running game alone. Bob's calls go to the server directly and still work.
    rpc.SetServerUrl("");
    Tap("SocialModal/friendList/primary");
    Await("the answer", [&] { return Sees("SocialModal/friendsNotice"); });
    // The address is put back once the failure is on the page, so that the second tap below
    // reaches the server and can remove the gift.
    rpc.SetServerUrl(GameSettings::RPCServerURL());
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "No answer from the server. Try again soon.");
    EXPECT_FALSE(IsOpen(ModalsType::BuddyGiftCard)) << "a gift still on the server opens no card";
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: sent you a gift", "Bob: Your friend"));

    Tap("SocialModal/friendList/primary");
    Await("the gift's card", [&] { return IsOpen(ModalsType::BuddyGiftCard); });
    Tap("BuddyGiftCardModal/send");
    Await("the gift's reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Tap("CurrenciesRewardModal/collect");
    Await("the gift's coins", [&] { return Coins() == before + 1000; });
    // The page comes back from under the card and its reward.
    Settle();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: Your friend"));
    FetchMail();
    Settle();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: Your friend"))
        << "the opened gift does not come back with the next poll";
    // The balance was read before the first, failed tap, so a gift paid on both tries would show
    // as before + 2000.
    EXPECT_EQ(Coins(), before + 1000);
}

// With the server away each action of the page ends, with a notice that says so, and what waits stays.
TEST_F(TwoPlayers, EveryActionOfTheFriendsPageEndsWithANoticeWhenTheServerIsAway) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    FormAs(Backend(), "anne", "user.updateProfile", {{"profile", Data::Map{{"name", "Anne"}}}});
    FormAs(Backend(), "anne", "social.addFriendRequest", {{"friend_id", me}});
    BefriendBob();
    BobAsksForALife();
    BobSendsAGiftOfCoins();
    FetchMail();
    OpenSocial();
    OpenFriends();
    const std::vector<std::string> rows{"Anne: wants to be your friend", "Bob: asks for a life", "Bob: sent you a gift",
                                        "Bob: Your friend"};
    ASSERT_EQ(FriendRows(), rows);

    auto& rpc = dynamic_cast<RPCService&>(Resolve<IRPCService>());
    rpc.SetServerUrl("");
    // Each failure here shows the same words, so the old notice is wiped before every step.
    // Otherwise a wait would be met at once by the notice of the step before.
    const auto ClearNotice = [&] {
        driver->FindVisible("SocialModal/friendsPanel").at(0)->Require<FriendsPanel>().ShowNotice("");
    };
    constexpr std::string_view away = "No answer from the server. Try again soon.";
    ClearNotice();
    driver->Type("SocialModal/friendIdInput", "anne");
    Tap("SocialModal/askFriend");
    Await("the answer", [&] { return Sees("SocialModal/friendsNotice"); });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), away) << "a request that never arrived names no unknown player";
    // Each tap by the row it is on and its button.
    const std::pair<size_t, const char*> taps[] = {
        {0, "primary"}, {1, "primary"}, {2, "primary"}, {3, "primary"}, {3, "secondary"}};
    // The rows are, from the top, Anne's request, the asked life, the gift and Bob as a friend.
    // The friend's row comes twice, because its primary button sends a life and its secondary one
    // asks for one.
    for (const auto& [row, button] : taps) {
        // Closing and opening the page makes it ask for the friends again, which fails too.
        Tap("SocialModal/friendsClose");
        Tap("SocialModal/friendsButton");
        Await("the page", [&] { return !Sees("SocialModal/friendsLoading"); });
        EXPECT_EQ(TextOf("SocialModal/friendsNotice"), away) << "the friend list did not come either";
        // The taps go by row number, so the rows must be the same before each one; a failed load
        // that emptied the page would aim the next tap at the wrong row.
        ASSERT_EQ(FriendRows(), rows) << "the friends are kept from the last answer";
        // The failed load has just put up the very notice that the tap is to bring, so it has to
        // go first.
        ClearNotice();
        // The lower rows lie under the list's edge, and a press stands in for the scroll and tap that reach them.
        Node* target = driver->FindVisible("SocialModal/friendList/FriendRow").at(row)->Find(button);
        ASSERT_TRUE(target) << rows[row] << " " << button;
        target->Require<Button>().Click();
        Await("the answer", [&] { return TextOf("SocialModal/friendsNotice") == away; });
        EXPECT_EQ(FriendRows(), rows) << rows[row] << " " << button;
    }
    EXPECT_FALSE(IsOpen(ModalsType::BuddyGiftCard));
    // Turning Anne down leaves the page at once, and the notice says that the server did not hear of it.
    ClearNotice();
    driver->FindVisible("SocialModal/friendList/FriendRow").at(0)->Find("dismiss")->Require<Button>().Click();
    Await("the answer", [&] { return TextOf("SocialModal/friendsNotice") == away; });
    // A dismissal takes the row away without waiting for the server, unlike the taps above, which
    // left all rows in place. Only the first row is missing.
    EXPECT_EQ(FriendRows(), std::vector(rows.begin() + 1, rows.end()));
    rpc.SetServerUrl(GameSettings::RPCServerURL());
    // The one mail stems from BefriendBob. A life or a request that had got through from the taps
    // would stand beside it.
    EXPECT_THAT(BobsMail(), ElementsAre("FriendshipAccepted from " + me)) << "nothing reached Bob";
    FetchMail();
    // Anne's request comes back with the fetch, perhaps at another place than before, so the order
    // is left open.
    EXPECT_THAT(FriendRows(), UnorderedElementsAreArray(rows)) << "Anne's request is still on the server";
}

// A page whose friends the server has not listed yet, the server away, says so and not that there are none.
TEST_F(TwoPlayers, AFriendListThatNeverCameIsNotShownAsNoFriends) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    BefriendBob();
    auto& rpc = dynamic_cast<RPCService&>(Resolve<IRPCService>());
    // The server goes away before the page is opened for the first time, so there is no earlier
    // list of friends to fall back on.
    rpc.SetServerUrl("");
    OpenSocial();
    OpenFriends();
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "No answer from the server. Try again soon.");
    EXPECT_FALSE(Sees("SocialModal/friendsEmpty")) << "Bob is a friend";

    rpc.SetServerUrl(GameSettings::RPCServerURL());
    // A page that is opened again asks anew, so the friend shows up without a restart or a fetch
    // of the mailbox.
    Tap("SocialModal/friendsClose");
    OpenFriends();
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: Your friend"));
}

// What the server turns down, or what it did in place of what was asked, the page says.
TEST_F(TwoPlayers, TheFriendsPageSaysWhatTheServerDidInsteadOfWhatWasAsked) {
    FormAsBob("user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    FormAs(Backend(), "anne", "user.updateProfile", {{"profile", Data::Map{{"name", "Anne"}}}});
    FormAs(Backend(), "anne", "social.addFriendRequest", {{"friend_id", me}});
    BefriendBob();
    FetchMail();
    OpenSocial();
    OpenFriends();
    ASSERT_THAT(FriendRows(), ElementsAre("Anne: wants to be your friend", "Bob: Your friend"));

    // Anne's request was turned down on another device of the player's, and saying yes here asks her instead.
    FormAs(Backend(), me, "social.rejectFriendRequest", {{"friend_id", "anne"}});
    // The mailbox was not fetched after the rejection, so the page still offers Anne's request
    // although the server no longer has it.
    Tap("SocialModal/friendList/primary");
    Await("the answer", [&] { return Sees("SocialModal/friendsNotice"); });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "Anne took the request back. We asked them instead.");
    EXPECT_THAT(FriendRows(), ElementsAre("Bob: Your friend"));
    const Data annes = FormAs(Backend(), "anne", "social.getInbox", {{"event_type", "INBOX"}});
    // Anne has one new invitation and no word of an accepted friendship: with her request gone,
    // the player's yes counted as a request of its own.
    ASSERT_THAT(annes.AsList(), SizeIs(1));
    EXPECT_EQ(annes.AsList()[0]["type"], Data("Invite"));

    // Bob ended the friendship, which the page does not know yet: his life is turned down, and said to be.
    FormAsBob("social.deleteFriends", {{"friend_ids", Data::List{me}}});
    // With Anne's row gone this is Bob's, still shown as a friend because nothing was fetched
    // since he ended it. The button sends him a life, which the server now refuses.
    Tap("SocialModal/friendList/primary");
    // The notice about Anne is still in sight, so the wait is for different words.
    Await("the answer",
          [&] { return TextOf("SocialModal/friendsNotice") != "Anne took the request back. We asked them instead."; });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "That did not go through. Try again.");
    EXPECT_THAT(BobsMail(), ElementsAre("FriendshipAccepted from " + me)) << "no life reached Bob";
}

}  // namespace
}  // namespace QFN
