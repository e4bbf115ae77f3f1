// What the server grants reaches the player exactly once, whatever is lost on the way: a reply, the server, the game.
#include "account/login/IAccountManager.h"
#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/profile/TamSprigProfile.h"
#include "codec/Codec.h"
#include "drive/Driver.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/gifts/AwardGiftCommand.h"
#include "economy/lives/LivesManager.h"
#include "economy/merch/MerchViews.h"
#include "economy/merch/MonetizrManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/wallet/WalletManager.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/races/RaceEventManager.h"
#include "platform/merch/MonetizrClient.h"
#include "rpc/VIPMessages.h"
#include "server/Backend.h"
#include "social/inbox/FriendsInbox.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/teams/SocialManager.h"
#include "social/teams/TeamChatSupport.h"
#include "support/FormChannel.h"
#include "support/LedgerItems.h"
#include "support/TwoDevices.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using Fault = ServerProxy::Fault;

class GrantsOnce : public TwoDevices {
protected:
    int Bombs() { return Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount("bomb"); }
    int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    int64_t VIPCoins() { return Resolve<WalletManager>().Balance().GetValueFor("vip"); }
    /// The player's rows of the server's table.
    size_t Orders(const char* table) {
        return proxy.Backend().Query(fmt::format("SELECT * FROM {} WHERE uid = ?1", table).c_str(), {Uid()}).size();
    }

    /// Taps Buy on the store's sheet of a pack of 2750 coins; the flow goes on by itself.
    void Buy() {
        Resolve<IapPurchaseProcessor>().Purchase("coins_2", {.PurchaseSource = "test", .ShowGacha = false});
        Driver driver(*game);
        Await("the store's sheet", [&] { return !driver.FindVisible("PaymentSheet/buy").empty(); });
        driver.Tap("PaymentSheet/buy");
    }

    /// Orders the cap for 40 VIP coins from its page.
    void OrderTheCap() {
        auto& merch = Resolve<MonetizrManager>();
        merch.ShowOffer("tamsprig-cap", false, "");
        Frames(10);
        merch.Client()->PlaceOrder();
    }

    /// Taps through what a purchase's flow leaves open, as the player does, and lets the map credit what is owed.
    void CloseTheFlow() {
        Driver driver(*game);
        for (int round = 0; round < 3; ++round) {
            Pass(1);
            for (const char* button : {"IapPurchaseModal/success/ok", "IapPurchaseModal/failed/ok",
                                       "CurrenciesRewardModal/collect", "IAPClaimModal/claim", "MonetizrModal/close"})
                if (!driver.FindVisible(button).empty()) driver.Tap(button);
        }
        Resolve<AdminGiftsManager>().ApplyPendingGifts();
    }

    /// Bob, a friend of the player's, buys a pack of 1000 coins and sends it to him.
    void BobSendsAPack() {
        auto& server = proxy.Backend();
        if (FormAs(server, Uid(), "social.getFriends", {}).AsList().empty()) {
            FormAs(server, "bob", "social.addFriendRequest", {{"friend_id", Uid()}});
            FormAs(server, Uid(), "social.addFriendRequest", {{"friend_id", "bob"}});
        }
        server.Query(
            "INSERT INTO purchases (order_id, uid, product, price_cents, time) "
            "VALUES ('order-' || (SELECT count(*) FROM purchases), 'bob', 'tamsprig.coins.1', 499, 0)");
        const Data sent =
            FormAs(server, "bob", "social.sendEvents",
                   {{"event_type", "GiftReceived"},
                    {"data", Data::Map{{Uid(), Data(GiftReceivedEvent(GiftType::Gift, "coins_1").Serialize())}}},
                    {"time_to_live", 3600},
                    {"mailbox", "INBOX"}});
        ASSERT_EQ(sent["sent"], Data(1)) << sent.ToJson();
    }

    int Lives() { return Resolve<LivesManager>().GetNumberOfLives(); }
    void SpendAllLives() {
        for (int left = Lives(); left > 0; --left) Resolve<LivesManager>().SpendLife(true);
    }

    /// Bob, a friend of the player's, gives him a life.
    void BobSendsALife() {
        auto& server = proxy.Backend();
        if (FormAs(server, Uid(), "social.getFriends", {}).AsList().empty()) {
            FormAs(server, "bob", "social.addFriendRequest", {{"friend_id", Uid()}});
            FormAs(server, Uid(), "social.addFriendRequest", {{"friend_id", "bob"}});
        }
        const Data sent = FormAs(server, "bob", "social.sendEvents",
                                 {{"event_type", "LifeReceived"},
                                  {"data", Data::Map{{Uid(), Data(GiftReceivedEvent(GiftType::Life, "").Serialize())}}},
                                  {"time_to_live", 3600},
                                  {"mailbox", "INBOX"}});
        ASSERT_EQ(sent["sent"], Data(1)) << sent.ToJson();
    }

    /// The inbox brings what waits there, and the team service takes the lives.
    void PollTheInbox() {
        std::optional<bool> fetched;
        Resolve<PlayerComEventsManager>().GetAllMessages([&](bool success) { fetched = success; });
        Await("the mailbox", [&] { return fetched.has_value(); });
        Frames(10);
    }

    /// The inbox brings Bob's pack, and the player opens it: the card shows unless the answer to its opening was lost.
    void OpenBobsPack() {
        std::optional<bool> fetched;
        Resolve<PlayerComEventsManager>().GetAllMessages([&](bool success) { fetched = success; });
        Await("the mailbox", [&] { return fetched.has_value(); });
        Frames(2);
        FriendsInbox inbox(App().Context());
        for (const InboxManager::Entry& entry : inbox.Pending()) {
            if (entry->UserAction() != UserActionType::AcceptGift) continue;
            std::optional<FriendsAnswer> answer;
            inbox.OpenGift(entry, [&](FriendsAnswer given) { answer = given; });
            Await("the gift's opening", [&] { return answer.has_value(); }, 2000);
        }
    }

    /// Takes what a card shows, as the player does, and lets the map credit what the saved game owes.
    void TakeTheCard() {
        Driver driver(*game);
        Pass(1);
        if (!driver.FindVisible("BuddyGiftCardModal/send").empty()) {
            driver.Tap("BuddyGiftCardModal/send");
            Pass(1);
            Await("the reward", [&] { return !driver.FindVisible("CurrenciesRewardModal/collect").empty(); });
            driver.Tap("CurrenciesRewardModal/collect");
            Pass(1);
        }
        Resolve<AdminGiftsManager>().ApplyPendingGifts();
    }

    /// The game asks for what the operator gave, and the map credits it.
    void FetchAndCredit() {
        Resolve<AdminGiftsManager>().FetchGifts();
        Frames(20);
        Resolve<AdminGiftsManager>().ApplyPendingGifts();
    }

    /// The player opens a gift link that names `gift`.
    void OpenLink(const std::string& gift) {
        AwardGiftCommand link;
        link.Deserialize(Data::Map{{"uid", gift}, {"immediate", "true"}});
        link.Execute(App().Context());
        Frames(20);
    }

    int Shirts() { return Resolve<IPlayerManager>().PlayerInventory().GetItemCount("tshirt"); }
    /// The player taps the exchange of a T-shirt for 50 VIP coins on its pop-up, and closes what shows then.
    void ExchangeTheShirt() {
        const auto modal =
            Resolve<IModalsBuilder>().CreateModalView<PhysicalRewardModalController>(ModalsType::PhysicalRewards);
        modal->Setup("tshirt", {});
        modal->ShowModal(ShowMode::Immediate);
        Driver driver(*game);
        Await("the exchange's button", [&] { return !driver.FindVisible("PhysicalRewardModal/exchange").empty(); });
        driver.Tap("PhysicalRewardModal/exchange");
        Frames(20);
    }
    void CloseTheExchange() {
        Driver driver(*game);
        Pass(1);
        for (int round = 0; round < 3 && driver.FindVisible("LandingScreen").empty(); ++round) {
            if (!driver.FindVisible("GenericModal/ok").empty()) driver.Tap("GenericModal/ok");
            if (!driver.FindVisible("PhysicalRewardModal").empty() || !driver.FindVisible("StoreModal").empty())
                driver.Back();
            Pass(1);
        }
    }

    /// Builds the first wonder of Paris, which is inaugurated at once and claims its VIP coins.
    void BuildTheFirstWonder() {
        LocationManager& cities = Resolve<ILocationManager>();
        cities.InitStateOfLocation("paris");
        WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 10);
        auto& wonders = Resolve<MapPlaceableManager>();
        const std::string uid = wonders.GetCurrentPlaceableOnLocation("paris")->Uid();
        for (int tap = 0; tap < 2; ++tap) wonders.ApplyActionForPlaceable(uid);
    }

    /// Opens the passport's page of Paris, whose every level is won, and taps its claim when it offers one; collects
    /// the reward that shows then, and closes what is open. False when the page offered no claim.
    bool ClaimParis() {
        LocationManager& cities = Resolve<ILocationManager>();
        cities.InitStateOfLocation("paris");
        WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 100, 3);
        Resolve<PassportManager>().ShowCityTab("paris");
        Driver driver(*game);
        Pass(2);
        const bool isOffered = !driver.FindVisible("claim/collect").empty();
        if (isOffered) driver.Tap("claim/collect");
        for (int round = 0; round < 4; ++round) {
            Pass(1);
            if (!driver.FindVisible("CurrenciesRewardModal/collect").empty()) {
                driver.Tap("CurrenciesRewardModal/collect");
            } else if (!driver.FindVisible("GenericModal/ok").empty()) {
                driver.Tap("GenericModal/ok");
            } else if (!driver.FindVisible("PassportModal").empty() || !driver.FindVisible("StoreModal").empty()) {
                driver.Back();
            } else {
                break;
            }
        }
        return isOffered;
    }

    /// Starts the game again at noon of that day of the week, so many weeks on, with its server's clock there.
    void StartOn(std::chrono::weekday day, int weeksOn = 0) {
        using namespace std::chrono;
        const sys_days today = floor<days>(system_clock::now());
        startDate =
            duration<double>((today + (day - weekday(today)) + weeks(weeksOn) + hours(12)).time_since_epoch()).count();
        proxy.Backend().SetTime(*startDate);
        KillGame();
    }

    /// The race of that uid, launched for a player far enough for every race, as two openings of the map leave it.
    RaceEvent* LaunchedRace(const std::string& uid) {
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris20");
        auto& races = Resolve<RaceEventManager>();
        for (int opening = 0; opening < 2; ++opening) {
            races.ProcessEventStates();
            races.FetchRemoteData();
            Await("the standings",
                  [&] { return std::ranges::none_of(races.GetAllEvents(), &RaceEvent::FetchingDataNow); });
        }
        // The pictures of a launched race come when a map opens.
        auto& resources = Resolve<GameEventResourceManager>();
        resources.TryReload("MapScreen", ScreenType::MapScreen);
        Await("the race's pictures", [&] { return !resources.IsLoading(); });
        return races.GetRaceEvent(uid);
    }

    /// The next request that carries `name` meets the fault, and the game starts again after a kill.
    void Strike(const std::string& name, Fault fault, const std::function<void()>& send) {
        if (fault == Fault::KillGame) return KillGameAfter(name, send);
        proxy.Arm(name, fault);
        send();
        AwaitFault(name);
    }
};

TEST_F(GrantsOnce, AnOperatorsGiftOutlivesALostReplyAndTheDeathOfEitherSide) {
    // The login's fetch brings what was given while the game was away.
    proxy.Backend().GrantGift(Uid(), "bomb", 1);
    Restart();
    Frames(40);
    Resolve<AdminGiftsManager>().ApplyPendingGifts();
    int expected = 1;
    ASSERT_EQ(Bombs(), expected);
    for (const Fault fault : {Fault::LoseReply, Fault::KillServer, Fault::KillGame}) {
        SCOPED_TRACE(fmt::format("fault {}", static_cast<int>(fault)));
        proxy.Backend().GrantGift(Uid(), "bomb", 1);
        ++expected;
        Strike("FetchGrantsCommand", fault, [this] { Resolve<AdminGiftsManager>().FetchGifts(); });
        for (int again = 0; again < 2; ++again) FetchAndCredit();
        EXPECT_EQ(Bombs(), expected);
        (void)TakeErrors();
    }
}

TEST_F(GrantsOnce, AFriendsPackOutlivesALostReplyAndTheDeathOfEitherSide) {
    BobSendsAPack();
    OpenBobsPack();
    TakeTheCard();
    int64_t expected = Coins();
    for (const Fault fault : {Fault::LoseReply, Fault::KillServer, Fault::KillGame}) {
        SCOPED_TRACE(fmt::format("fault {}", static_cast<int>(fault)));
        BobSendsAPack();
        expected += 1000;
        Strike("social.removeEvents", fault, [this] { OpenBobsPack(); });
        for (int again = 0; again < 2; ++again) {
            Resolve<AdminGiftsManager>().FetchGifts();
            OpenBobsPack();
            TakeTheCard();
        }
        EXPECT_EQ(Coins(), expected);
        (void)TakeErrors();
    }
}

TEST_F(GrantsOnce, AFriendsLifeOutlivesALostReplyAndTheDeathOfEitherSide) {
    SpendAllLives();
    BobSendsALife();
    PollTheInbox();
    int expected = 1;
    ASSERT_EQ(Lives(), expected);
    for (const Fault fault : {Fault::LoseReply, Fault::KillServer, Fault::KillGame}) {
        SCOPED_TRACE(fmt::format("fault {}", static_cast<int>(fault)));
        BobSendsALife();
        ++expected;
        Strike("social.removeEvents", fault, [this] { PollTheInbox(); });
        for (int again = 0; again < 2; ++again) {
            PollTheInbox();
            FetchAndCredit();
        }
        EXPECT_EQ(Lives(), expected);
        (void)TakeErrors();
    }
}

TEST_F(GrantsOnce, AHelpToATeamMateWhoseReplyIsLostSendsOneLifeAndPaysOnce) {
    Server::Backend& server = proxy.Backend();
    server.Query("INSERT OR IGNORE INTO players (uid, first_seen, profile) VALUES ('mate', 0, '{}')");
    server.Query("INSERT INTO teams VALUES ('owls', 'owls', '', 'logo1', 0, 0, 0)");
    for (const std::string& uid : {Uid(), std::string("mate")})
        server.Query("INSERT INTO team_members VALUES (?1, 'owls', 0, 0, 0)", {uid});
    Chat::Message asked;
    asked.Id = "asked-for-lives";
    asked.User.Id = "mate";
    const auto help = [&] {
        bool isAnswered = false;
        Resolve<ISocialManager>().SendHelp(asked, [&](bool, const std::string&) { isAnswered = true; });
        Await("the help's answer", [&] { return isAnswered; });
    };
    const auto livesSent = [&] {
        return server
            .Query("SELECT count(*) AS n FROM mail WHERE to_uid = 'mate' AND event_type = 'LifeReceived'")[0]["n"]
            .AsInt();
    };
    const int64_t before = Coins();
    proxy.Arm("SendHelpCommand", Fault::LoseReply);
    help();
    ASSERT_TRUE(proxy.HasStruck());
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(livesSent(), 1);
    help();
    EXPECT_EQ(Coins(), before + SocialManager::HelpReward);
    EXPECT_EQ(livesSent(), 1) << "the repeat is answered as the first";

    help();
    EXPECT_EQ(Coins(), before + 2 * SocialManager::HelpReward) << "a help after an answer is a new one";
    EXPECT_EQ(livesSent(), 2);
    (void)TakeErrors();
}

// A team mate's purchase that the player claims in the team chat is paid by the server's ledger, once: whether the
// claim's request never arrived and the player claims it again, its answer was lost, or the game died just after the
// server took it.
TEST_F(GrantsOnce, ATeamMatesPurchaseIsPaidOnceWhateverMeetsItsClaim) {
    const auto query = [&](const char* sql, std::initializer_list<Server::Database::Argument> arguments = {}) {
        return proxy.Backend().Query(sql, arguments);
    };
    query(
        "INSERT OR IGNORE INTO players (uid, first_seen, profile) VALUES ('mate', 0, '{\"display_name\": \"mate\"}')");
    query("INSERT INTO teams VALUES ('owls', 'owls', '', 'logo_2', 0, 0, 0)");
    query("INSERT INTO team_members VALUES ('mate', 'owls', 1, 1, 0)");
    query("INSERT INTO chat_channels VALUES ('owls', 'team_chat', 0)");
    query("INSERT INTO chat_members VALUES ('owls', 'mate', 0)");
    query("INSERT INTO chat_tokens VALUES ('mate', 'mate-token')");
    BindKeyOf(proxy.Backend(), "mate");
    std::optional<std::string> joined;
    Resolve<ISocialManager>().JoinTeam("owls", [&](bool, const std::string& error) { joined = error; });
    Await("the join", [&] { return joined.has_value(); });
    // The mate buys the pack of 1000 coins, which shares 25 coins, and the chat tells of it.
    const auto share = [&] {
        query(
            "INSERT INTO purchases (order_id, uid, product, price_cents, time) "
            "VALUES ('mates-' || (SELECT count(*) FROM purchases), 'mate', 'tamsprig.coins.1', 199, 0)");
        ChatAs(proxy.Backend(), "mate", "messages/send",
               {{"type", "team_chat"},
                {"id", "owls"},
                {"text", "mate"},
                {"custom", Data::Map{{"message_type", "IAPShared"}, {"user_id", "mate"}, {"product_id", "coins_1"}}}});
    };
    // Opens the team's chat and taps the claim of the purchase, when it offers one; closes the chat after.
    const auto claim = [&](const std::function<void(const std::function<void()>&)>& around = {}) {
        Driver driver(*game);
        Resolve<ISocialManager>().ShowSocialModal({});
        bool offered = false;
        for (int frame = 0; frame < 600 && !offered; ++frame) {
            Frames(1);
            offered = !driver.FindVisible("SocialModal/claim").empty();
        }
        Pass(0.5);
        const auto tap = [&] { driver.Tap("SocialModal/claim"); };
        if (offered) around ? around(tap) : tap();
        Pass(1);
        for (int round = 0; round < 3 && !driver.FindVisible("SocialModal").empty(); ++round) {
            driver.Back();
            Pass(0.5);
        }
        return offered;
    };
    const auto fetch = [&] {
        Resolve<GrantsLedger>().Fetch();
        Pass(1);
    };
    int64_t expected = Coins();
    for (const char* fault : {"the request lost", "the answer lost", "the game killed"}) {
        SCOPED_TRACE(fault);
        share();
        expected += 25;
        if (fault == std::string_view("the request lost")) {
            EXPECT_TRUE(claim([&](const auto& tap) {
                proxy.CutOffGame();
                tap();
                Pass(1);
                proxy.Revive();
            }));
        } else if (fault == std::string_view("the answer lost")) {
            EXPECT_TRUE(claim([&](const auto& tap) {
                proxy.Arm("chat/reactions/send", Fault::LoseReply);
                tap();
                AwaitFault("the claim");
            }));
        } else {
            EXPECT_TRUE(claim([&](const auto& tap) { KillGameAfter("chat/reactions/send", tap); }));
        }
        // The player comes back to the chat and claims what it offers.
        for (int again = 0; again < 2; ++again) {
            fetch();
            claim();
            fetch();
        }
        EXPECT_EQ(Coins(), expected);
        (void)TakeErrors();
    }
}

TEST_F(GrantsOnce, AGiftLinkOutlivesALostReplyAndTheDeathOfEitherSide) {
    int expected = Bombs();
    for (const Fault fault : {Fault::LoseReply, Fault::KillServer, Fault::KillGame}) {
        SCOPED_TRACE(fmt::format("fault {}", static_cast<int>(fault)));
        const std::string gift = proxy.Backend().IssueGiftLink("bomb=2");
        expected += 2;
        Strike("SocialUseLinkCommand", fault, [&] { OpenLink(gift); });
        FetchAndCredit();
        EXPECT_EQ(Bombs(), expected) << "the ledger's fetch brings what the link's lost answer held";
        OpenLink(gift);
        FetchAndCredit();
        EXPECT_EQ(Bombs(), expected) << "opened again";
        (void)TakeErrors();
    }
}

// An exchange of a souvenir for VIP coins goes under an id that the save keeps: asked again after a lost answer or the
// death of either side, it is answered as the first, and pays once.
TEST_F(GrantsOnce, AnExchangeForVIPCoinsOutlivesALostReplyAndTheDeathOfEitherSide) {
    int64_t vip = VIPCoins();
    for (const Fault fault : {Fault::LoseReply, Fault::KillServer, Fault::KillGame}) {
        SCOPED_TRACE(fmt::format("fault {}", static_cast<int>(fault)));
        // A shirt of the server's ledger, which the game has credited: the server gives back only what it granted.
        GrantLedgerItem(proxy.Backend(), Uid(), "tshirt", 1);
        Resolve<IPlayerManager>().PlayerInventory().AddItem("tshirt", 1);
        Strike("ExchangeItemForVIPCoinsCommand", fault, [this] { ExchangeTheShirt(); });
        CloseTheExchange();
        ExchangeTheShirt();
        CloseTheExchange();
        vip += 50;
        EXPECT_EQ(std::pair(VIPCoins(), Shirts()), std::pair(vip, 0)) << "asked again";
        Restart();
        Frames(60);
        EXPECT_EQ(VIPCoins(), vip) << "the login's count";
        (void)TakeErrors();
    }
}

// A wonder's VIP coins reach the wallet with the answer that names their entry, so that a save at any moment holds both
// or neither: a game that dies between its claim and the answer, on a server that lost its database since the game's
// count was last counted there, has them once, and so has the server's count that the save hands back.
TEST_F(GrantsOnce, AWondersCoinsArriveOnceWhenTheGameDiesBeforeItsClaimIsAnswered) {
    // The database is lost within the second in which the server counted the coins that the game holds: the lost
    // one's entries and the new one's are told apart all the same.
    const double second = std::ceil(Time::UnixNow()) + 1;
    proxy.Backend().SetTime(second + 0.25);
    proxy.Backend().GrantGift(Uid(), "vip", 100);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 100; });
    Resolve<IPlayerManager>().SaveSync();
    Frames(20);
    proxy.ResetDatabase();
    proxy.Backend().SetTime(second + 0.75);
    KillGameAfter("ClaimVIPCoinsForWonderCommand", [this] {
        BuildTheFirstWonder();
        Resolve<IPlayerManager>().SaveSync();
    });
    constexpr int perWonder = 10;  // As the content's VIP settings give.
    // The game keeps the count that the server lost, and its next save hands it back.
    for (int visit = 0; visit < 2; ++visit) {
        Resolve<MapPlaceableManager>().ValidateFailedWonders();
        Await("the claim's answer",
              [&] { return Resolve<IPlayerManager>().Player().NotValidatedVIPWonders().empty(); });
        Resolve<IPlayerManager>().Save(true);
        Frames(20);
        EXPECT_EQ(VIPCoins(), 100 + perWonder) << "visit " << visit;
        Restart();
        Frames(60);
        EXPECT_EQ(VIPCoins(), 100 + perWonder) << "the server's count, after visit " << visit;
    }
    (void)TakeErrors();
}

// The quest of a wonder pays its restoration as the wonder's opening ends on the map: a game that dies during the
// opening, just after the server answered the wonder's claim of VIP coins, has the restoration paid when it comes
// back, once.
TEST_F(GrantsOnce, AWondersRestorationIsPaidOnceWhenTheGameDiesDuringItsOpening) {
    LocationManager& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 10);
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Pass(2);
    auto& quests = Resolve<QuestManager>();
    quests.QuestsConditionsRefresh();
    const std::string wonder = Resolve<MapPlaceableManager>().GetCurrentPlaceableOnLocation("paris")->Uid();
    ASSERT_EQ(quests.GetQuest(wonder + "_restore")->GetState(), QuestState::InProgress);
    Resolve<IPlayerManager>().SaveSync();
    Frames(20);
    const int64_t coins = Coins();
    constexpr int restoration = 100, reward = 200;  // As the content's quest and wonder give.
    KillGameAfter("ClaimVIPCoinsForWonderCommand", [&] {
        for (int tap = 0; tap < 2; ++tap) Resolve<MapPlaceableManager>().ApplyActionForPlaceable(wonder);
        Resolve<IPlayerManager>().SaveSync();
    });
    for (int visit = 0; visit < 2; ++visit) {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Pass(10);
        Resolve<QuestManager>().QuestsConditionsRefresh();
        Resolve<IPlayerManager>().SaveSync();
        Frames(20);
        EXPECT_EQ(Coins(), coins + reward + restoration) << "visit " << visit;
        EXPECT_EQ(Resolve<QuestManager>().GetQuest(wonder + "_restore")->GetState(), QuestState::AllObjectivesClaimed);
        Restart();
        Frames(60);
    }
    (void)TakeErrors();
}

// A wonder's claim whose answer was lost is counted by the next login, with the server's coins, and the game then holds
// it by its name: a server that loses its database after that login does not pay it a second time, to the game or to
// its own count.
TEST_F(GrantsOnce, AWondersCoinsThatALoginCountedArriveOnceWhenTheServerLosesItsDatabaseAfter) {
    proxy.Backend().GrantGift(Uid(), "vip", 100);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 100; });
    constexpr int perWonder = 10;  // As the content's VIP settings give.
    Strike("ClaimVIPCoinsForWonderCommand", Fault::LoseReply, [this] {
        BuildTheFirstWonder();
        Resolve<IPlayerManager>().SaveSync();
    });
    ASSERT_EQ(VIPCoins(), 100) << "the coins come with the claim's answer";
    // The answer to the claim sent again from the map is lost too: the login alone counted the coins.
    proxy.Arm("ClaimVIPCoinsForWonderCommand", Fault::LoseReply);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 100 + perWonder; });
    Frames(60);
    Resolve<IPlayerManager>().SaveSync();
    Frames(20);
    proxy.ResetDatabase();
    for (int visit = 0; visit < 2; ++visit) {
        Restart();
        Frames(60);
        Resolve<MapPlaceableManager>().ValidateFailedWonders();
        Frames(60);
        Resolve<IPlayerManager>().Save(true);
        Frames(20);
        EXPECT_EQ(VIPCoins(), 100 + perWonder) << "visit " << visit;
        EXPECT_TRUE(Resolve<IPlayerManager>().Player().NotValidatedVIPWonders().empty()) << "visit " << visit;
    }
    Restart();
    Frames(60);
    EXPECT_EQ(VIPCoins(), 100 + perWonder) << "the server's count";
    (void)TakeErrors();
}

// A saved game of before the books of VIP coins knows only the mark of the login that last counted its coins, and holds
// no count that the server signed. Where the server kept its database, the game takes the server's count, with what it
// counted meanwhile. When the server has lost that database since, the game keeps its count until its save comes, but
// the save cannot prove it: the server keeps what the new database counted, and the game takes that.
TEST_F(GrantsOnce, AnOldSavesVIPCoinsAreCountedOnceWhetherOrNotTheServerLostItsDatabase) {
    proxy.Backend().GrantGift(Uid(), "vip", 100);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 100; });
    // As the game of before the books wrote its ledger.
    const auto writeAsBeforeTheBooks = [&] {
        PBGame::PBLedger& ledger = *Resolve<IPlayerManager>().Player().PlayerDO().Ledger;
        ASSERT_GT(ledger.VIPMark, 0);
        ledger.VIPBook = 0;
        ledger.VIPTaken.clear();
        ledger.VIPCount.clear();
        ledger.VIPCountSignature.clear();
        Resolve<IPlayerManager>().SaveSync();
        Frames(20);
        Quit();
    };
    writeAsBeforeTheBooks();
    // The operator gives the player 5 while the game is away.
    proxy.Backend().GrantGift(Uid(), "vip", 5);
    Start();
    Frames(60);
    EXPECT_EQ(VIPCoins(), 105) << "the server that kept its database";

    writeAsBeforeTheBooks();
    proxy.ResetDatabase();
    // The new database knows the player from another device's login, and the operator gives 5 there.
    proxy.Backend().Query("INSERT INTO players (uid, first_seen) VALUES (?1, 0)", {Uid()});
    proxy.Backend().GrantGift(Uid(), "vip", 5);
    Start();
    Frames(60);
    EXPECT_EQ(VIPCoins(), 105) << "the game's own count, until a login counts the new database's with it";
    Resolve<IPlayerManager>().Save(true);
    Frames(20);
    for (int login = 0; login < 2; ++login) {
        Restart();
        Frames(60);
        EXPECT_EQ(VIPCoins(), 5) << "login " << login;
    }
    (void)TakeErrors();
}

// A save that the player edited to 100,000 VIP coins, in the wallet and in the count that the server signed, and that
// the game sealed again as its own, proves nothing to a server that lost its database: its count stays the new
// database's, which the game takes at its next login, and no order is placed with the edited coins.
TEST_F(GrantsOnce, AnEditedSavesVIPCoinsNeverSetTheServersCount) {
    proxy.Backend().GrantGift(Uid(), "vip", 20);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 20; });
    Resolve<WalletManager>().TransactionController().MakeTransaction(Transaction().Earn("vip", 100000 - 20));
    ASSERT_EQ(VIPCoins(), 100000);
    {
        PBGame::PBLedger& ledger = *Resolve<IPlayerManager>().Player().PlayerDO().Ledger;
        ASSERT_FALSE(ledger.VIPCountSignature.empty());
        auto count = Codec::Decode<RPC::VIP::VIPCoinsValidation>(ledger.VIPCount);
        count.VIPCoins = 100000;
        ledger.VIPCount = Codec::Encode(count);
    }
    Resolve<IPlayerManager>().SaveSync();
    Frames(20);
    proxy.ResetDatabase();
    Restart();
    Frames(60);
    Resolve<IPlayerManager>().Save(true);
    Frames(20);
    EXPECT_EQ(proxy.Backend().Query("SELECT vip_coins FROM players WHERE uid = ?1", {Uid()}).at(0)["vip_coins"].AsInt(),
              0);
    Restart();
    Frames(60);
    EXPECT_EQ(VIPCoins(), 0) << "the server's count";
    OrderTheCap();
    CloseTheFlow();
    EXPECT_EQ(Orders("merch_orders"), 0u);
    EXPECT_EQ(VIPCoins(), 0);
    (void)TakeErrors();
}

// A city's completion reward is the game's to credit once the claim's answer names the entry of its VIP coins. Whatever
// meets the claim, and a login that counts the server's coins before the player claims again, the page offers the claim
// until the reward has arrived, and its VIP coins come once, on the game and on the server, through the loss of the
// server's database in between.
class GrantsOnceForACity : public GrantsOnce, public testing::WithParamInterface<Fault> {};

TEST_P(GrantsOnceForACity, ACitysRewardArrivesOnceWhateverMeetsItsClaim) {
    const RewardMap reward = Resolve<ILocationManager>().GetLocationByUid("paris")->CompletionReward();
    ASSERT_GT(reward.GetOr("regular"), 0);
    const int64_t coins = Coins() + reward.GetOr("regular"), vip = VIPCoins() + reward.GetOr("vip");
    Strike("ClaimVIPCoinsForLocationCommand", GetParam(), [this] { ClaimParis(); });
    Restart();
    Frames(60);
    Resolve<IPlayerManager>().SaveSync();
    Frames(20);
    EXPECT_EQ(VIPCoins(), vip) << "the login's count";
    proxy.ResetDatabase();
    Restart();
    Frames(60);
    EXPECT_TRUE(ClaimParis()) << "the reward has not arrived";
    EXPECT_EQ(std::pair(Coins(), VIPCoins()), std::pair(coins, vip));
    Resolve<IPlayerManager>().Save(true);
    Frames(20);
    for (int login = 0; login < 2; ++login) {
        Restart();
        Frames(60);
        EXPECT_FALSE(ClaimParis()) << "login " << login;
        EXPECT_EQ(std::pair(Coins(), VIPCoins()), std::pair(coins, vip)) << "login " << login;
    }
    (void)TakeErrors();
}

std::string FaultName(const testing::TestParamInfo<Fault>& info) {
    constexpr std::array names{"LostReply", "KilledServer", "KilledGame"};
    return names.at(static_cast<size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(, GrantsOnceForACity, testing::Values(Fault::LoseReply, Fault::KillServer, Fault::KillGame),
                         FaultName);

// A purchase and an order of merchandise for VIP coins are charged once and credited once, whatever meets the request
// that charges them.
TEST_F(GrantsOnce, APurchaseAndAVIPOrderOutliveALostReplyAndTheDeathOfEitherSide) {
    proxy.Backend().GrantGift(Uid(), "vip", 200);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 200; });
    int64_t coins = Coins(), vip = VIPCoins();
    size_t purchases = 0, merch = 0;
    for (const Fault fault : {Fault::LoseReply, Fault::KillServer, Fault::KillGame}) {
        SCOPED_TRACE(fmt::format("fault {}", static_cast<int>(fault)));
        Strike("PurchaseProductCommand", fault, [this] { Buy(); });
        coins += 2750;
        ++purchases;
        CloseTheFlow();
        FetchAndCredit();
        CloseTheFlow();
        EXPECT_EQ(Coins(), coins) << "the purchase";
        EXPECT_EQ(Orders("purchases"), purchases);

        Strike("merch.order", fault, [this] { OrderTheCap(); });
        vip -= 40;
        ++merch;
        CloseTheFlow();
        FetchAndCredit();
        EXPECT_EQ(VIPCoins(), vip) << "the order of merchandise";
        EXPECT_EQ(Orders("merch_orders"), merch);
        Restart();
        Frames(60);
        CloseTheFlow();
        EXPECT_EQ(std::pair(Coins(), VIPCoins()), std::pair(coins, vip)) << "started again";
        (void)TakeErrors();
    }
}

// An operator puts back an older copy of the server's database, from before a gift of 50 VIP coins, an order of the
// cap and a purchase: the game that holds them keeps them, and its saves hand them back, once, however often it
// comes back.
TEST_F(GrantsOnce, ADatabasePutBackFromAnOlderCopyLosesNothingThatTheGameHolds) {
    Restart();
    Frames(60);
    const TemporaryFolder backups;
    proxy.CopyDatabase(backups.path / "server.db");
    proxy.Backend().GrantGift(Uid(), "vip", 50);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 50; });
    OrderTheCap();
    CloseTheFlow();
    ASSERT_EQ(VIPCoins(), 10);
    const int64_t coins = Coins() + 2750;
    Buy();
    CloseTheFlow();
    ASSERT_EQ(Coins(), coins);
    Resolve<IPlayerManager>().Save(true);
    Frames(20);
    ASSERT_EQ(std::pair(Orders("purchases"), Orders("merch_orders")), std::pair(size_t{1}, size_t{1}));

    proxy.PutBack(backups.path / "server.db");
    ASSERT_EQ(std::pair(Orders("purchases"), Orders("merch_orders")), std::pair(size_t{0}, size_t{0}));
    for (int login = 0; login < 2; ++login) {
        Restart();
        Frames(60);
        FetchAndCredit();
        CloseTheFlow();
        Resolve<IPlayerManager>().Save(true);
        Frames(20);
        EXPECT_EQ(std::pair(Coins(), VIPCoins()), std::pair(coins, int64_t{10})) << "login " << login;
        EXPECT_EQ(std::pair(Orders("purchases"), Orders("merch_orders")), std::pair(size_t{1}, size_t{1}))
            << "login " << login;
    }
    Restart();
    Frames(60);
    EXPECT_EQ(VIPCoins(), 10) << "the server's count";
    (void)TakeErrors();
}

// One account on two devices: each gift, purchase, order of merchandise and friend's life reaches each device's game
// once, whichever of them takes it first, through a lost reply, the death of the server and of a game, and the loss of
// the server's database.
TEST_F(GrantsOnce, EveryGrantReachesBothDevicesOnceWhateverIsLostOnTheWay) {
    proxy.Backend().GrantGift(Uid(), "vip", 200);
    Restart();
    Await("the login's count of VIP coins", [&] { return VIPCoins() == 200; });
    SpendAllLives();
    struct Held {
        int bombs = 0, lives = 0;
        int64_t coins = 0, vip = 0;
        auto operator<=>(const Held&) const = default;
    };
    const auto held = [&] { return Held{Bombs(), Lives(), Coins(), VIPCoins()}; };
    const Held before = held();
    // What the server's tables hold of purchases and orders, until it loses them.
    bool isReset = false;
    const auto expect = [&](int gifts, int packs, int purchases, int orders, int lives, std::string_view where) {
        // Each device's game keeps its own lives, and the second one started with all of them.
        const int livesBefore = Device() == 0 ? before.lives : Resolve<LivesManager>().MaxLives();
        const Held expected{before.bombs + gifts, livesBefore + lives, before.coins + 1000 * packs + 2750 * purchases,
                            before.vip - 40 * orders};
        const Held now = held();
        EXPECT_EQ(now.bombs, expected.bombs) << where;
        EXPECT_EQ(now.coins, expected.coins) << where;
        EXPECT_EQ(now.vip, expected.vip) << where;
        EXPECT_EQ(now.lives, expected.lives) << where;
        // A server that lost its database has them back from the saves that hold them, which the loop below checks.
        if (!isReset)
            EXPECT_EQ(std::pair(Orders("purchases"), Orders("merch_orders")),
                      std::pair(static_cast<size_t>(purchases), static_cast<size_t>(orders)))
                << where;
    };

    proxy.Backend().GrantGift(Uid(), "bomb", 1);
    Strike("FetchGrantsCommand", Fault::LoseReply, [this] { Resolve<AdminGiftsManager>().FetchGifts(); });
    FetchAndCredit();
    BobSendsAPack();
    Strike("social.removeEvents", Fault::KillServer, [this] { OpenBobsPack(); });
    OpenBobsPack();
    TakeTheCard();
    Strike("PurchaseProductCommand", Fault::LoseReply, [this] { Buy(); });
    CloseTheFlow();
    Strike("merch.order", Fault::KillServer, [this] { OrderTheCap(); });
    CloseTheFlow();
    BobSendsALife();
    Strike("social.removeEvents", Fault::LoseReply, [this] { PollTheInbox(); });
    PollTheInbox();
    FetchAndCredit();
    expect(1, 1, 1, 1, 1, "the first device");
    Resolve<IPlayerManager>().Save(true);
    Frames(20);

    UseDevice(1);
    FetchAndCredit();
    expect(1, 1, 1, 1, 1, "the second device, which took the first one's game");
    proxy.Backend().GrantGift(Uid(), "bomb", 1);
    KillGameAfter("FetchGrantsCommand", [this] { Resolve<AdminGiftsManager>().FetchGifts(); });
    FetchAndCredit();
    BobSendsAPack();
    OpenBobsPack();
    TakeTheCard();
    KillGameAfter("PurchaseProductCommand", [this] { Buy(); });
    CloseTheFlow();
    Strike("merch.order", Fault::LoseReply, [this] { OrderTheCap(); });
    CloseTheFlow();
    BobSendsALife();
    KillGameAfter("social.removeEvents", [this] { PollTheInbox(); });
    PollTheInbox();
    FetchAndCredit();
    expect(2, 2, 2, 2, 2, "the second device");
    Resolve<IPlayerManager>().Save(true);
    Frames(20);

    UseDevice(0);
    FetchAndCredit();
    expect(2, 2, 2, 2, 2, "the first device again");
    proxy.ResetDatabase();
    isReset = true;
    for (const int device : {1, 0, 1}) {
        UseDevice(device);
        FetchAndCredit();
        CloseTheFlow();
        expect(2, 2, 2, 2, 2, fmt::format("device {} on a server that lost its database", device));
    }
    // Each device's game holds the signed records of its own orders of merchandise and of every purchase, which its
    // saves handed back.
    EXPECT_EQ(std::pair(Orders("purchases"), Orders("merch_orders")), std::pair(size_t{2}, size_t{2}));
    (void)TakeErrors();
}

// A race's prize is in the saved game before the server hears that the player left the race with it: a game that dies
// once the server has let it go still has the prize, and one that dies before the leave went has it once, and leaves
// the race when it comes back without paying it again.
TEST_F(GrantsOnce, ARacesPrizeIsKeptOnceWhenTheGameDiesAroundItsLeave) {
    StartOn(std::chrono::Tuesday);
    const auto standings = [&] { return LaunchedRace("worldrace"); };
    int64_t expected = Coins();
    for (const bool isLeaveHeard : {true, false}) {
        SCOPED_TRACE(isLeaveHeard ? "the server heard the leave" : "the leave never went");
        RaceEvent* race = standings();
        ASSERT_TRUE(race);
        bool answered = false;
        race->TryJoinRace([&](bool, ResultRaceStatus) { answered = true; });
        Await("the join", [&] { return answered; });
        race->DebugSetScore(race->GetCurrentRaceScoreGoal());
        answered = false;
        race->SubmitScore([&](bool, ResultRaceStatus) { answered = true; });
        Await("the submission", [&] { return answered; });
        ASSERT_TRUE(race->IsFinished() && race->ClaimReward());
        expected += race->ClaimReward()->at("regular");
        if (isLeaveHeard) {
            KillGameAfter("LeaveRaceCommand", [&] { Resolve<RaceEventManager>().ClaimRewardFor(*race); });
        } else {
            Resolve<RaceEventManager>().ClaimRewardFor(*race);
            KillGame();
        }
        EXPECT_EQ(Coins(), expected) << "started again";
        race = standings();
        ASSERT_TRUE(race);
        Frames(20);
        EXPECT_FALSE(race->Joined()) << "left";
        if (race->ClaimReward()) Resolve<RaceEventManager>().ClaimRewardFor(*race);
        EXPECT_EQ(Coins(), expected) << "claimed again";
        (void)TakeErrors();
    }
}

// A collection race's round runs from the join that the server made, and the join pays its reward once, with the first
// standings that show it: those of the join's answer, or of the next fetch or login when that answer was lost or the
// game died before it came.
TEST_F(GrantsOnce, ACollectionRacesJoinRewardIsPaidOnceWhateverBecomesOfTheJoinsAnswer) {
    int expected = Bombs();
    int week = 0;
    for (const std::optional<Fault> fault :
         {std::optional<Fault>(), std::optional(Fault::LoseReply), std::optional(Fault::KillGame)}) {
        SCOPED_TRACE(fmt::format("fault {}", fault ? static_cast<int>(*fault) : -1));
        // A weekend of its own for each join.
        StartOn(std::chrono::Saturday, week++);
        RaceEvent* race = LaunchedRace("discorush");
        ASSERT_TRUE(race);
        const auto join = [&] {
            // Held apart from this call, as an answer that a fault delays comes after the call has returned.
            const auto answered = std::make_shared<bool>(false);
            // As the race's pop-up joins, with the reward's pop-up after.
            race->TryJoinRace([&, answered](bool joined, ResultRaceStatus) {
                *answered = true;
                Resolve<RaceEventManager>().CollectEventInitialSetup(joined && race->Joined(), *race, {});
            });
            if (!fault) Await("the join", [&] { return *answered; });
        };
        if (fault)
            Strike("JoinRaceCommand", *fault, join);
        else
            join();
        ++expected;
        // The player comes back to the race, whose standings a level's start panel asks for.
        race = LaunchedRace("discorush");
        ASSERT_TRUE(race);
        bool fetched = false;
        race->TryFetchRaceRemoteData([&](bool, const RaceRemoteData*) { fetched = true; });
        Await("the standings", [&] { return fetched; });
        EXPECT_TRUE(race->Joined());
        EXPECT_GT(race->GetTimeLeft(), std::chrono::seconds(0)) << "the round runs";
        EXPECT_EQ(Bombs(), expected);
        KillGame();
        race = LaunchedRace("discorush");
        ASSERT_TRUE(race);
        EXPECT_EQ(Bombs(), expected) << "started again";
        bool left = false;
        race->LeaveRace([&](bool) { left = true; });
        Await("the leave", [&] { return left; });
        (void)TakeErrors();
    }
}

}  // namespace
}  // namespace QFN
