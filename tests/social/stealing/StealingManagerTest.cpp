#include <gmock/gmock.h>

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/system/Settings.h"
#include "engine/text/Text.h"
#include "hud/Notifiers.h"
#include "server/StandInServer.h"
#include "social/mascot/VaduHud.h"
#include "social/mascot/VaduSocial.h"
#include "social/stealing/PreparedStealData.h"
#include "social/stealing/StealEvents.h"
#include "social/stealing/StealingManager.h"
#include "support/EveryLanguage.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/localization/LocalizationManager.h"
#include "world/cities/LocationManager.h"
#include "world/globe/SafeMapOpener.h"

namespace QFN {
namespace {

using namespace testing;

/// The shipped content on its built-in server, with Paris's mascot unlocked.
class StealingManagerTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        SafeMapOpener(App().Context()).OpenMapScreen("paris");
        Await("the map", [this] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen; });
        Settle();
        ownUid = MultiDevice::GetUserId();
        auto& cities = Resolve<ILocationManager>();
        cities.InitStateOfLocation("paris");
        for (int number = 1; number <= 12; ++number) {
            int& stage = cities.GetLevelState(fmt::format("paris{}", number))->Stage;
            stage = std::max(stage, 1);
        }
        Use("{default: {Enabled: true, CurrencyToSteal: regular, CityStealRanges: [{City: default, Min: 5, Max: 6}]}}");
    }

    [[nodiscard]] StealingManager& Stealing() { return Resolve<StealingManager>(); }
    [[nodiscard]] StealStateProxy& State() { return Resolve<IPlayerManager>().Player().StealStateProxy(); }
    [[nodiscard]] int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    [[nodiscard]] Server::Backend& Server() { return game->BuiltInServer()->GetBackend(); }

    void Use(const std::string& records) {
        Stealing().SetupStealsConfig(*TestConfig::Of("StealsConfig: " + records), UpdatedConfigs::All());
        System<Settings>().DeleteKey("STEAL_TARGET_PARIS");
        Stealing().SetupForCity("paris");
    }

    /// Another player of the server, with a save that holds `coins`.
    void AddPlayer(const std::string& uid, const std::string& name) {
        Server().Query("INSERT OR IGNORE INTO players (uid, first_seen, profile) VALUES (?1, 0, ?2)",
                       {uid, fmt::format(R"({{"name":"{}","new_trophies":"42"}})", name)});
    }
    void StolenBy(const std::string& thief, int64_t time, int amount) {
        AddPlayer(thief, thief);
        Server().Query("INSERT INTO steals (thief, victim, time, amount) VALUES (?1, ?2, ?3, ?4)",
                       {thief, ownUid, time, amount});
    }
    [[nodiscard]] int64_t Now() const { return static_cast<int64_t>(Runtime::Current().UnixNow()); }

    bool Fetch() {
        std::optional<bool> answer;
        Stealing().FetchRecentSteals([&answer](bool success) { answer = success; });
        Await("the recent steals", [&] { return answer.has_value(); });
        return *answer;
    }
    std::shared_ptr<PreparedStealData> FetchData() {
        std::optional<std::shared_ptr<PreparedStealData>> answer;
        Stealing().FetchStealsData([&answer](bool, std::shared_ptr<PreparedStealData> data) { answer = data; });
        Await("the steal data", [&] { return answer.has_value(); });
        return *answer;
    }

    std::string ownUid;
    /// Owns the test's listeners, which end with it.
    Object listener;
};

TEST_F(StealingManagerTest, CountsHatsUpToTheCitysTargetOnly) {
    std::vector<std::pair<int, bool>> raised;
    Stealing().OnAddScore.Add(listener, [&raised](int score, bool animate) { raised.emplace_back(score, animate); });
    ASSERT_EQ(Stealing().ScoreTarget(), 5);

    State().SetScore(4);
    Stealing().AddScore(3, false);
    EXPECT_EQ(Stealing().ScoreCollected(), 5);
    Stealing().AddScore(2, false);
    EXPECT_EQ(Stealing().ScoreCollected(), 5);
    State().SetScore(7);
    Stealing().AddScore(-1, true);
    EXPECT_EQ(Stealing().ScoreCollected(), 6);
    EXPECT_THAT(raised, ElementsAre(Pair(1, true), Pair(-1, false)));
}

TEST_F(StealingManagerTest, KeepsACitysTargetUntilStealingActivates) {
    EXPECT_EQ(System<Settings>().GetInt("STEAL_TARGET_PARIS"), 5);
    Use("{default: {Enabled: true, CityStealRanges: [{City: PARIS, Min: 9, Max: 10}]}}");
    EXPECT_EQ(Stealing().ScoreTarget(), 9) << "the city's own range, whatever its case";

    Use("{default: {Enabled: true, CityStealRanges: [{City: rome, Min: 2, Max: 3}]}}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot find default StealRange")));
    EXPECT_EQ(Stealing().ScoreTarget(), 9);
}

TEST_F(StealingManagerTest, AWinHoldsTheLevelsCoinsOnceTheHatsAreThere) {
    Level level;
    level.RewardsDictionary = {{"regular", 70}};
    State().SetScore(4);
    EXPECT_FALSE(Stealing().ProcessOnLevelWin(level, 0));
    State().SetScore(5);
    EXPECT_FALSE(Stealing().ProcessOnLevelWin(level, 3)) << "a replay of a completed level";
    EXPECT_TRUE(Stealing().ProcessOnLevelWin(level, 2));
    EXPECT_TRUE(Stealing().IsStealingActiveAndHasNonZeroScore());
    EXPECT_EQ(State().GetLastWonAmount(), 70);
    EXPECT_FALSE(System<Settings>().HasKey("STEAL_TARGET_PARIS"));

    State().Deactivate();
    State().SetScore(0);
    Use("{default: {Enabled: true, ActivateOnEveryLevelWin: true, CityStealRanges: [{City: default, Min: 5, Max: "
        "6}]}}");
    EXPECT_TRUE(Stealing().ProcessOnLevelWin(level, 3));
    level.RewardsDictionary = {{"gem", 1}};
    State().Deactivate();
    EXPECT_FALSE(Stealing().ProcessOnLevelWin(level, 0));
    EXPECT_FALSE(State().IsActivated());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Regular coins not found")));
}

TEST_F(StealingManagerTest, ALostLevelGivesBackTheHatsItFound) {
    State().SetScore(2);
    Stealing().OnLevelStart();
    Stealing().AddScore(2, false);
    Stealing().ProcessOnLevelLose(true);
    Stealing().OnLevelFailed();
    EXPECT_EQ(Stealing().ScoreCollected(), 2);

    Use("{default: {Enabled: true, HatsResetOnLose: true, CityStealRanges: [{City: default, Min: 5, Max: 6}]}}");
    Stealing().OnLevelStart();
    Stealing().AddScore(2, false);
    Stealing().ProcessOnLevelLose(true);
    Stealing().OnLevelFailed();
    EXPECT_EQ(Stealing().ScoreCollected(), 0);
}

TEST_F(StealingManagerTest, PaysEachStealByOthersOnceAndTellsOfItUntilSeen) {
    const int64_t before = Coins();
    int stolenEvents = 0, pendingEvents = 0;
    auto& events = Resolve<IEventDispatcher>();
    events.AddListener<StolenFromMe>(listener, [&stolenEvents] { ++stolenEvents; });
    events.AddListener<PendingStealsIncreased>(listener, [&pendingEvents] { ++pendingEvents; });
    StolenBy("thief_a", Now() - 600, 30);
    StolenBy("thief_b", Now() - 60, 20);

    EXPECT_TRUE(Fetch());
    EXPECT_EQ(Coins(), before - 50);
    EXPECT_EQ(Stealing().GetRecentStealsPendingCount(), 2);
    EXPECT_EQ(Resolve<NotifierAggregator>().GetVaduNotifier().GetStatus(), 1);
    ASSERT_THAT(Stealing().GetRecentSteals().StealEvents, SizeIs(2));
    EXPECT_EQ(Stealing().GetRecentSteals().StealEvents[0].ThiefUid, "thief_b") << "newest first";

    EXPECT_TRUE(Fetch());
    EXPECT_EQ(Coins(), before - 50);
    EXPECT_EQ(stolenEvents, 1);

    Stealing().LockRecentStealsInbox();
    Stealing().ClearRecentSteals();
    EXPECT_EQ(Stealing().GetRecentStealsPendingCount(), 0);
    EXPECT_EQ(Resolve<NotifierAggregator>().GetVaduNotifier().GetStatus(), 0);
    EXPECT_THAT(Stealing().GetRecentSteals().StealEvents, SizeIs(2));

    StolenBy("thief_c", Now(), 5);
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(Coins(), before - 55) << "only the new steal";
    EXPECT_EQ(Stealing().GetRecentStealsPendingCount(), 1);
    EXPECT_EQ(pendingEvents, 3) << "news that the player has not seen is told again";
}

TEST_F(StealingManagerTest, OffersRevengeAndStealsTheHeldCoinsThroughTheServer) {
    StolenBy("thief_a", Now() - 60, 30);
    auto data = FetchData();
    ASSERT_TRUE(data);
    const auto target = data->SelectDefaultTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Uid, "thief_a");
    EXPECT_EQ(target->Trophies, 42);
    EXPECT_TRUE(data->StolenFromMe(std::string("thief_a")));
    EXPECT_EQ(data->GetStolenFromMeAmount("thief_a"), "Stole 30 coins");

    EXPECT_EQ(Stealing().Steal(std::string("thief_a"), true, [] {}), nullptr) << "nothing is held";
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Last won amount is not found")));

    State().ActivateAndSetCoins(40);
    State().SetScore(5);
    std::optional<StealSuccess> success;
    Resolve<IEventDispatcher>().AddListener<StealSuccess>(listener,
                                                          [&success](const StealSuccess& event) { success = event; });
    bool calledBack = false;
    const auto* reward = Stealing().Steal(std::string("thief_a"), true, [&calledBack] { calledBack = true; });
    ASSERT_TRUE(reward);
    EXPECT_THAT(*reward, ElementsAre(Pair("regular", 40)));
    EXPECT_TRUE(State().IsActivated()) << "the coins stay held until they are paid";
    Await("the mascot's return", [&] { return calledBack; });
    EXPECT_FALSE(State().IsActivated());
    EXPECT_EQ(Stealing().ScoreCollected(), 0);
    ASSERT_TRUE(success);
    EXPECT_EQ(success->Amount, 40);
    EXPECT_EQ(success->FactualAmount, 0) << "the thief has no saved coins on this server";

    data = FetchData();
    EXPECT_TRUE(data->IsLastAttacked("thief_a"));
    EXPECT_THAT(data->GetRevengeInfos(), IsEmpty()) << "robbed back already";
}

// A phone closes a game that it sent to the background, and the game saved as it went: the mascot's answer never comes.
TEST_F(StealingManagerTest, TheHeldCoinsOutliveAGameClosedBeforeTheMascotIsBack) {
    StolenBy("thief_a", Now() - 60, 30);
    State().ActivateAndSetCoins(40);
    bool calledBack = false;
    ASSERT_TRUE(Stealing().Steal(std::string("thief_a"), true, [&calledBack] { calledBack = true; }));
    ASSERT_FALSE(calledBack);
    Resolve<IPlayerManager>().SaveSync();
    Quit();

    Start();
    EXPECT_TRUE(State().IsActivated());
    EXPECT_EQ(State().GetLastWonAmount(), 40);
}

}  // namespace
}  // namespace QFN

namespace QFN {
namespace {

class StealModalTest : public StealingManagerTest {
protected:
    void OfferTheMascot() {
        StolenBy("thief_a", Now() - 60, 30);
        EXPECT_TRUE(Fetch()) << "the thief's steal is paid before the mascot goes";
        State().ActivateAndSetCoins(40);
        State().SetNarrativeDialogShown();
        Stealing().TryShowSendVaduModal();
        Await("the steal pop-up", [this] { return Sees("StealModal/target/name"); });
    }
};

TEST_F(StealModalTest, SendsTheMascotAndCreditsTheHeldCoinsOnceItIsBack) {
    OfferTheMascot();
    const int64_t before = Coins();
    EXPECT_EQ(TextOf("StealModal/target/name"), "thief_a") << "a revenge comes first";
    Tap("StealModal/send");
    Await("the mascot's return", [this] { return Sees("StealModal/claim"); });
    EXPECT_EQ(TextOf("StealModal/got"), "You got 40 coins!");
    EXPECT_EQ(TextOf("StealModal/stolen"), "Vadu took 0 coins from them");
    EXPECT_EQ(Coins(), before + 40);
    EXPECT_FALSE(State().IsActivated());

    Tap("StealModal/claim");
    Await("the reward", [this] { return Sees("StealModal/reward/amount"); });
    EXPECT_FALSE(Sees("StealModal/window")) << "no empty frame under the reward";
    Pass(2);
    // "Tap to collect": low on the screen, far from where the pop-up's frame stood.
    const auto dim = driver->Bounds("StealModal/reward/catcher");
    const auto screen = driver->Bounds("StealModal/veil");
    ASSERT_TRUE(dim && screen);
    EXPECT_EQ(*dim, *screen) << "the reward's dim covers the whole screen";
    driver->Tap(Vec2(screen->Center().x, screen->y + screen->height * 0.9f));
    Await("the way back to the map", [this] { return !IsOpen(ModalsType::Steal); });
    EXPECT_EQ(Coins(), before + 40);
}

TEST_F(StealModalTest, ClosingItForfeitsTheHeldCoins) {
    State().SetScore(5);
    OfferTheMascot();
    const int64_t before = Coins();
    Tap("StealModal/close");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Steal));
    EXPECT_FALSE(State().IsActivated());
    EXPECT_EQ(Stealing().ScoreCollected(), 0);
    EXPECT_EQ(Coins(), before);
}

TEST_F(StealModalTest, AnotherVictimChosenInTheMascotsListReopensThePopUpForIt) {
    StolenBy("thief_b", Now() - 30, 10);
    OfferTheMascot();
    EXPECT_EQ(TextOf("StealModal/target/name"), "thief_b") << "the latest revenge";
    Tap("StealModal/change");
    Await("the mascot's list", [this] { return Sees("VaduSocial/rob"); });
    EXPECT_FALSE(IsOpen(ModalsType::Steal));
    EXPECT_TRUE(State().IsActivated()) << "the coins are still held";
    const auto rows = driver->FindVisible("rob");
    ASSERT_GE(rows.size(), 2u);
    const auto name = driver->Bounds("VaduSocial/card/name"), trophies = driver->Bounds("VaduSocial/card/trophies");
    ASSERT_TRUE(name && trophies);
    EXPECT_LT(Intersection(*name, *trophies).height, 2) << "a victim's name stands clear of their trophies";
    Tap("VaduSocial/rob");
    Await("the steal pop-up again", [this] { return Sees("StealModal/target/name"); });
    EXPECT_FALSE(IsOpen(ModalsType::VaduSocial));

    Tap("StealModal/close");
    Settle();
    EXPECT_FALSE(State().IsActivated()) << "its callback still waited for the end";
}

// The mascot's list stands inside its window, and each of its subtitles, in every language, keeps to its two lines
// over the tabs.
TEST_F(StealModalTest, TheMascotsListKeepsToItsWindowAndItsSubtitlesToTheirLines) {
    OfferTheMascot();
    Tap("StealModal/change");
    Await("the mascot's list", [this] { return Sees("VaduSocial/rob"); });
    Pass(1);
    const auto window = driver->Bounds("VaduSocial/window"), list = driver->Bounds("VaduSocial/list");
    ASSERT_TRUE(window && list);
    EXPECT_NEAR(Intersection(*window, *list).height, list->height, 1) << "the list runs past the window's foot";

    Text& subtitle = *driver->FindVisible("VaduSocial/subtitle").at(0)->Get<Text>();
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (const char* id :
             {"STEAL_SOCIAL_REVENGE_SUBTITLE", "STEAL_SOCIAL_FRIENDS_SUBTITLE", "STEAL_MODAL_NEWS_SUBTITLE"}) {
            subtitle.SetText(texts.getLocalizedText(id));
            const Text::Fit fit = subtitle.CheckFit();
            EXPECT_FALSE(fit.isCut || fit.overflows || fit.splitsWord) << code << " " << id;
            EXPECT_LE(subtitle.Bounds().height, subtitle.GetNode().LocalRect().height) << code << " " << id;
        }
    });
    (void)TakeErrors();
}

TEST_F(StealModalTest, TheNewsListsTheStealsByOthersWithoutAskingTheServer) {
    StolenBy("thief_a", Now() - 60, 30);
    EXPECT_TRUE(Fetch());
    auto& social = Popup<VaduSocialController>(ModalsType::VaduSocial);
    std::optional<std::optional<std::string>> closedWith;
    social.Setup(VaduSocialMode::MischiefNews, [&closedWith](std::optional<std::string> uid) { closedWith = uid; });
    social.ShowModal();
    Settle();
    EXPECT_FALSE(Sees("VaduSocial/tabs"));
    EXPECT_TRUE(Sees("VaduSocial/bottom"));
    EXPECT_EQ(TextOf("VaduSocial/details"), "stole 30 coins");
    EXPECT_FALSE(Sees("VaduSocial/empty"));
    Tap("VaduSocial/close");
    ASSERT_TRUE(closedWith);
    EXPECT_FALSE(*closedWith);
}

TEST_F(StealModalTest, TheHudTellsOfNewStealsOnTheMapAndItsNewsClearsThem) {
    EXPECT_FALSE(Sees("MischiefNewsHudButton/news"));
    StolenBy("thief_a", Now() - 60, 30);
    EXPECT_TRUE(Fetch());
    Await("the news button", [this] { return Sees("MischiefNewsHudButton/news"); });
    EXPECT_TRUE(Sees("MischiefNewsHudButton/alert")) << "the mascot's badge";
    Tap("MischiefNewsHudButton/news");
    Await("the news", [this] { return Sees("VaduSocial/details"); });
    EXPECT_EQ(TextOf("VaduSocial/details"), "stole 30 coins");
    Tap("VaduSocial/close");
    Settle();
    EXPECT_EQ(Stealing().GetRecentStealsPendingCount(), 0);
    EXPECT_FALSE(Sees("MischiefNewsHudButton/news"));
}

}  // namespace
}  // namespace QFN

namespace QFN {
namespace {

// The news locks the inbox until it closes; a change of screen may drop it while it waits, and then it never closes.
TEST_F(StealModalTest, NewsDroppedFromTheQueueLeavesTheInboxOpenToTheNextSteals) {
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Menu));
    // The HUD's news button, as it opens the news while the menu is still up.
    VaduHud* hud = nullptr;
    System<Scene>().Top().ForEachInTree([&hud](Node& node) {
        if (!hud) hud = node.Get<VaduHud>();
    });
    ASSERT_TRUE(hud);
    hud->OpenNews();
    ASSERT_TRUE(Resolve<IModalsManager>().IsShowingModal(typeid(VaduSocialController), true));
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    StolenBy("thief_a", Now() - 60, 30);
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(Stealing().GetRecentStealsPendingCount(), 1);
}

}  // namespace
}  // namespace QFN

namespace QFN {
namespace {

// The menu opens the news whether or not anything new came; it lists what the server last told, without an error.
TEST_F(StealingManagerTest, TheNewsListsTheLastRepliesStealsWhenNothingIsNew) {
    (void)TakeErrors();
    EXPECT_TRUE(Fetch()) << "no steals on the server yet";
    EXPECT_THAT(Stealing().GetRecentSteals().StealEvents, IsEmpty());
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // Steals that an earlier run of the game already showed and paid.
    const int64_t time = Now() - 600;
    StolenBy("thief_a", time, 30);
    const std::vector<int> seen{
        StealDtoExtensions::StealHash({.ThiefUid = "thief_a", .StealTimeUtc = static_cast<int>(time)})};
    State().ReplaceStealHashesForShowing(seen);
    State().ReplaceStealHashesForApplying(seen);
    const int64_t before = Coins();
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(Stealing().GetRecentStealsPendingCount(), 0);
    EXPECT_EQ(Coins(), before);
    ASSERT_THAT(Stealing().GetRecentSteals().StealEvents, SizeIs(1));
    EXPECT_EQ(Stealing().GetRecentSteals().StealEvents[0].ThiefUid, "thief_a");
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace QFN
