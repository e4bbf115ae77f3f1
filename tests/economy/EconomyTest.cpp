#include <gmock/gmock.h>

#include "economy/store/StoreModal.h"

#include <random>

#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "account/save/LocalGameSave.h"
#include "codec/Codec.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/gifts/AwardGiftCommand.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/WalletManager.h"
#include "expr/LuaManager.h"
#include "expr/SessionPredicates.h"
#include "net/TimeManager.h"
#include "server/Backend.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/widgets/currency/Amounts.h"

namespace QFN {
namespace {

class EconomyTest : public GameFixture {
protected:
    EconomyTest() { Start(); }

    WalletTransactionController& Wallet() { return Resolve<IWalletManager>().TransactionController(); }
    LivesManager& Lives() { return Resolve<ILivesManager>(); }
    Inventory& Items() { return Resolve<IPlayerManager>().PlayerInventory(); }

    int64_t Owned(std::string_view uid) {
        return Resolve<IWalletManager>().Balance().GetValueFor(uid) + Items().GetBoosterAmount(uid) +
               Items().GetItemCount(uid);
    }

    /// One long frame, as after a stall, and the next to hear of it.
    void Skip(float seconds) {
        Runtime::Current().Step(seconds);
        Frames(2);
    }

    void SpendLives(int count) {
        while (count-- > 0) Lives().SpendLife(true);
    }
};

TEST_F(EconomyTest, EveryBalanceEqualsItsTransactionsThroughRestartsAndQuitting) {
    const std::array uids{"regular", "premium", "art", "bomb", "extra_moves_5"};
    CurrencyDictionary expected;
    for (const char* uid : uids) expected[uid] = Owned(uid);

    const char* seed = std::getenv("TAMSPRIG_SEED");
    std::mt19937 random(seed ? std::stoul(seed) : 7);
    for (int step = 1; step <= 3000; ++step) {
        const char* uid = uids[random() % uids.size()];
        const int64_t amount = random() % 500;
        Transaction change = Transaction().SetIsHidden(true);
        switch (random() % 3) {
            case 0: change.Earn(uid, amount); break;
            case 1: change.Buy(uid, amount); break;
            default: change.Spend(uid, std::min(amount * 2, expected[uid]));
        }
        Wallet().MakeTransaction(change);
        expected += change.Balance.GetCurrenciesDelta();

        if (step % 100 == 0) Skip(static_cast<float>(random() % 600));
        if (step == 1000) Restart();
        if (step == 2000) {
            Quit();
            Start();
        }
        ASSERT_EQ(Owned(uid), expected[uid]) << uid << " at step " << step;
    }
    for (const char* uid : uids) EXPECT_EQ(Owned(uid), expected[uid]) << uid;
}

TEST_F(EconomyTest, RefusesWhatIsNotAffordableAndNeverWrapsAround) {
    const Transaction tooDear = Transaction().Spend("regular", Owned("regular") + 100).SetIsHidden(true);
    EXPECT_EQ(Wallet().GetInsufficientForTransaction(tooDear), (CurrencyDictionary{{"regular", -100}}));
    EXPECT_FALSE(Wallet().TryToMakeTransaction(tooDear));
    EXPECT_EQ(Owned("regular"), 1000);

    for (int i = 0; i < 2; ++i) {
        Wallet().MakeTransaction(Transaction().Earn("regular", INT64_MAX).Earn("bomb", INT64_MAX).SetIsHidden(true));
    }
    EXPECT_EQ(Owned("regular"), INT64_MAX);
    EXPECT_EQ(Owned("bomb"), INT32_MAX);
}

TEST_F(EconomyTest, TheFirstNegativeCurrencyIsToldToTheServerOnceALogin) {
    const auto issues = [&] {
        Frames(40);
        std::vector<std::string> messages;
        for (const Data& row : game->BuiltInServer()->GetBackend().Query("SELECT message FROM client_issues"))
            messages.push_back(row["message"].AsString());
        return messages;
    };
    Wallet().MakeTransaction(Transaction().Spend("premium", Owned("premium") + 20).SetIsHidden(true));
    Wallet().MakeTransaction(Transaction().Spend("regular", Owned("regular") + 5).SetIsHidden(true));
    const std::vector<std::string> first = issues();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_THAT(first[0], testing::StartsWith("For wallet CurrencyWallet currency premium has negative value -20 "));
    EXPECT_THAT(first[0], testing::HasSubstr("\nCaught while making transaction: TransactionType: Spend"));
    // Each frame names its function, and its program or library by its file name alone.
    EXPECT_THAT(first[0], testing::ContainsRegex("\nStackTrace:   at QFN::WalletDoctor::AssessBalances\\(.*\\) "
                                                 "\\((test_economy|lib[a-z0-9_]+\\.so)\\+0x[0-9a-f]+\\)\n"));
    EXPECT_THAT(first[0], testing::Not(testing::HasSubstr("/"))) << "it names no folder of the player's";

    Restart();
    const std::vector<std::string> again = issues();
    ASSERT_EQ(again.size(), 2u) << "the wallets built at the next login look at what they loaded";
    EXPECT_THAT(again[1], testing::HasSubstr("currency regular has negative value -5")) << "coins come first";
    EXPECT_THAT(again[1], testing::HasSubstr("\nCaught while making transaction: initial wallet state\n"));
}

TEST_F(EconomyTest, EachAmountOfATransactionWithACategoryIsReportedOnce) {
    const auto analytics = RecordedAnalytics::Add();
    const auto flows = [&] {
        std::vector<std::string> seen;
        for (const std::string& event : std::exchange(analytics->events, {}))
            if (event.starts_with("currency_flow ")) seen.push_back(event);
        return seen;
    };
    const Transaction reward =
        Transaction().Earn("regular", 50).Earn("bomb", 1).Spend("premium", 2).SetAnalyticsData("quest", "q1", "step");
    Wallet().MakeTransaction(Transaction(reward).SetIsHidden(true));
    EXPECT_THAT(flows(),
                testing::ElementsAre(
                    testing::HasSubstr(R"("currency_movement":"Spend","currency_name":"premium","currency_amount":2)"),
                    testing::HasSubstr(R"("currency_movement":"Earn","currency_name":"regular","currency_amount":50)"),
                    testing::HasSubstr(R"("currency_movement":"Earn","currency_name":"bomb","currency_amount":1)")));

    Wallet().MakeTransaction(Transaction().Earn("regular", -5).SetAnalyticsData("fix", "", "").SetIsHidden(true));
    EXPECT_THAT(flows(), testing::ElementsAre(testing::HasSubstr(R"("currency_name":"regular","currency_amount":5)")));

    Wallet().MakeTransaction(Transaction(reward).SetDebug(true).SetIsHidden(true));
    Wallet().MakeTransaction(Transaction().Earn("regular", 5).SetIsHidden(true));
    Wallet().MakeOnlyVisualTransaction(Transaction(reward).AddTag(TransactionTag::Quest));
    EXPECT_THAT(flows(), testing::IsEmpty()) << "debug, uncategorised and visual-only changes are not reported";
    EXPECT_EQ(Resolve<IWalletManager>()
                  .TransactionsDeltaPool()
                  .GetAllDeltasWithTag(TransactionTag::Quest)
                  .CurrenciesDelta.GetOr("regular"),
              50)
        << "but the visual-only one is shown";
}

TEST_F(EconomyTest, PoolKeepsWhatIsStillToBeShownByTag) {
    Wallet().MakeTransaction(Transaction().Spend("regular", 50).AddTag(TransactionTag::Quest));
    Wallet().MakeOnlyVisualTransaction(Transaction().Earn("regular", 20).AddTag(TransactionTag::Quest));
    Wallet().MakeTransaction(Transaction().Earn("regular", 5).AddTag(TransactionTag::Quest).SetIsHidden(true));

    const TransactionDelta delta =
        Resolve<IWalletManager>().TransactionsDeltaPool().GetAllDeltasWithTag(TransactionTag::Quest);
    EXPECT_EQ(delta.CurrenciesDelta, (CurrencyDictionary{{"regular", -30}}));
    EXPECT_FALSE(delta.IsBlockingModalsDisplayDuringFlyAnimation);
    EXPECT_EQ(Owned("regular"), 955);
}

// A life that grows back is granted hidden, yet it shows the lives still waiting under the lives' tag: the counter
// never lags behind a refill.
TEST_F(EconomyTest, AHiddenLifeGrantShowsTheLivesWaitingUnderItsTag) {
    SpendLives(3);
    auto& pool = Resolve<IWalletManager>().TransactionsDeltaPool();
    Wallet().MakeTransaction(Transaction().Earn("life", 1).AddTag(TransactionTag::Lives));
    ASSERT_EQ(pool.GetAllDeltasWithTag(TransactionTag::Lives).CurrenciesDelta, (CurrencyDictionary{{"life", 1}}));

    Lives().AddLife({.Hidden = true});
    EXPECT_TRUE(pool.GetAllDeltasWithTag(TransactionTag::Lives).CurrenciesDelta.empty());
    EXPECT_EQ(Lives().GetNumberOfLives(), 4);
}

TEST_F(EconomyTest, LivesRefillOnTheirTimerEvenIfTheClockIsSetBack) {
    SpendLives(2);
    Skip(1790);
    EXPECT_EQ(Lives().GetNumberOfLives(), 3);
    Skip(15);
    EXPECT_EQ(Lives().GetNumberOfLives(), 4);

    Runtime::Current().ShiftDate(-60);
    Resolve<TimeManager>().SetLastServerTimeStamp(Resolve<TimeManager>().CurrentTimeStamp() - 60);
    Skip(1805);
    EXPECT_EQ(Lives().GetNumberOfLives(), 4);
    Skip(65);
    EXPECT_TRUE(Lives().HasMaxLives());
}

// Full lives keep the moment they filled, which a clock set back since leaves ahead of now (a saved game from a faster
// clock, the server's correction): the life spent next still grows back in one whole period, not at that moment.
TEST_F(EconomyTest, ALifeSpentFromFullTakesAWholePeriodAfterTheClockWasSetBack) {
    SpendLives(1);
    Lives().AddLife({.Hidden = true});
    ASSERT_TRUE(Lives().HasMaxLives());
    Runtime::Current().ShiftDate(-600);
    Resolve<TimeManager>().SetLastServerTimeStamp(Resolve<TimeManager>().CurrentTimeStamp() - 600);

    SpendLives(1);
    EXPECT_NEAR(Lives().RemainingTimeToReFill(), 1800, 2);
    Skip(1790);
    EXPECT_EQ(Lives().GetNumberOfLives(), Lives().MaxLives() - 1);
    Skip(15);
    EXPECT_TRUE(Lives().HasMaxLives());
}

TEST_F(EconomyTest, LivesRefillWhileTheGameIsClosed) {
    SpendLives(5);
    EXPECT_FALSE(Lives().CanPlayLevel());
    const double closedAt = Time::UnixNow();
    Quit();
    Launch();
    Runtime::Current().ShiftDate(closedAt + 4600 - Time::UnixNow());
    Start();

    EXPECT_EQ(Lives().GetNumberOfLives(), 2);
    EXPECT_NEAR(Lives().RemainingTimeToReFill(), 800, 20);
}

// A date set back while the game is closed, or set forward a week and back, gives no lives and stretches no infinite
// period, with the built-in server or with none.
TEST_F(EconomyTest, ADateSetBackOrForwardAndBackGivesNothing) {
    const auto reopen = [this](bool offline, double shift) {
        Quit();
        options.offline = offline;
        Launch();
        // The server's own clock, as a player's game has it.
        if (!offline) Backend().Clock().FollowDateBack(false);
        Runtime::Current().ShiftDate(shift);
        Start();
    };
    // The infinite time left after an hour more of it.
    const auto spendAllAndGetAnHour = [this] {
        SpendLives(Lives().GetNumberOfLives());
        Wallet().MakeTransaction(Transaction().Earn("life_inf", 60).SetIsHidden(true));
        return Lives().RemainingTimeForInfiniteLives();
    };
    for (const bool offline : {false, true}) {
        reopen(offline, 0);
        int64_t left = spendAllAndGetAnHour();
        reopen(offline, -86400);
        EXPECT_EQ(Lives().GetNumberOfLives(), 0) << offline;
        EXPECT_LE(Lives().RemainingTimeForInfiniteLives(), left) << offline;

        reopen(offline, 7 * 86400);
        left = spendAllAndGetAnHour();
        reopen(offline, -7 * 86400);
        EXPECT_EQ(Lives().GetNumberOfLives(), 0) << offline;
        EXPECT_LE(Lives().RemainingTimeForInfiniteLives(), left) << offline;
    }
}

// An hour of infinite lives bought offline with the date a week ahead, then the true time from a server: what is left
// is no more than the hour, where the cap of a day left 23 hours more.
TEST_F(EconomyTest, InfiniteLivesLastNoLongerThanWasGrantedWhenTheTrueTimeComesBack) {
    const auto reopen = [this](bool offline, double shift) {
        Quit();
        options.offline = offline;
        Launch();
        Runtime::Current().ShiftDate(shift);
        Start();
    };
    reopen(true, 7 * 86400);
    SpendLives(Lives().GetNumberOfLives());
    Wallet().MakeTransaction(Transaction().Earn("life_inf", 60).SetIsHidden(true));
    ASSERT_EQ(Lives().RemainingTimeForInfiniteLives(), 3600);
    reopen(false, -7 * 86400);
    Frames(60);
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("too large restore period")));
    EXPECT_LE(Lives().RemainingTimeForInfiniteLives(), 3600);
    EXPECT_GT(Lives().RemainingTimeForInfiniteLives(), 3000) << "the hour is still there";
    Lives().ValidateLives();
    EXPECT_LE(Lives().RemainingTimeForInfiniteLives(), 3600) << "and its end is planned within it";
}

// Spent with none left, a life would leave the player owing one, which the next check then forgives.
TEST_F(EconomyTest, ALifeIsNeverSpentBelowNought) {
    SpendLives(5);
    EXPECT_FALSE(Lives().SpendLife(true));
    EXPECT_EQ(Lives().GetNumberOfLives(), 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("none left")));
    Lives().ValidateLives();
    EXPECT_EQ(Lives().GetNumberOfLives(), 0);
    Skip(1805);
    EXPECT_EQ(Lives().GetNumberOfLives(), 1) << "the refill runs on";
}

TEST_F(EconomyTest, TheLivesSettingsComeFromTheFirstRecordAndNeverLowerTheCap) {
    int& cap = Resolve<IPlayerManager>().Player().MaxLives();
    ASSERT_EQ(cap, 5);
    Lives().SetLifeLifterApplied(true);
    // Each row is a refresh: the first record counts whatever its uid, and a lifter of 0 keeps the lifter's own.
    const std::tuple<const char*, int, int> refreshes[] = {
        {"{first: {MaxLives: 7}, default: {MaxLives: 9, LifeLifterPackExtraLives: 4}}", 7, 9},
        {"{default: {MaxLives: 3, LifeLifterPackExtraLives: 3}}", 7, 10},
        {"{default: {MaxLives: 8}}", 8, 11},
    };
    for (const auto& [records, saved, withLifter] : refreshes) {
        ServeConfig("LivesConfig", records, true);
        EXPECT_EQ(cap, saved) << records;
        EXPECT_EQ(Lives().MaxLives(), withLifter) << records;
    }
}

TEST_F(EconomyTest, GrantsStopAtTheirCapAndInfiniteLivesAddUp) {
    SpendLives(1);
    const std::tuple<int, bool, int> grants[] = {{3, false, 5}, {3, true, 8}, {1, false, 8}, {30, true, 15}};
    for (const auto& [count, ignoreCap, lives] : grants) {
        Lives().AddLife({.Count = count, .Hidden = true, .IsIgnoreCap = ignoreCap});
        EXPECT_EQ(Lives().GetNumberOfLives(), lives);
    }
    for (const auto& [minutes, total] : {std::pair{20, 20}, {90, 110}, {2000, 1440}}) {
        Wallet().MakeTransaction(Transaction().Earn("life_inf", minutes).SetIsHidden(true));
        EXPECT_EQ(Lives().RemainingTimeForInfiniteLives(), total * 60);
        EXPECT_FALSE(Items().HasItem("life_inf"));
    }
}

TEST_F(EconomyTest, EachOfTheServersGiftsArrivesOnce) {
    auto& gifts = Resolve<AdminGiftsManager>();
    for (int fetch = 0; fetch < 3; ++fetch) {
        if (fetch < 2) game->BuiltInServer()->GetBackend().GrantGift(MultiDevice::GetUserId(), "bomb", 2);
        gifts.FetchGifts();
        Frames(40);
    }
    gifts.ApplyPendingGifts();
    gifts.ApplyPendingGifts();
    EXPECT_EQ(Owned("bomb"), 4);
}

// The operator's tool gives at least one; a gift of nothing or less that reaches the game all the same, from a database
// written by hand or by a server of before, takes nothing away, whether boosters or stars.
TEST_F(EconomyTest, AServersGiftOfNoPositiveAmountChangesNothing) {
    auto& stars = Resolve<IPlayerManager>().Player().TiersProgression();
    stars.Difficult = 4;
    const int64_t bombs = Owned("bomb"), shovels = Owned("shovel");
    Server::Backend& backend = game->BuiltInServer()->GetBackend();
    const std::pair<const char*, int> gifts[] = {{"bomb", -2}, {"stars_gold", -3}, {"shovel", 0}};
    for (const auto& [item, amount] : gifts) {
        EXPECT_THROW(backend.GrantGift(MultiDevice::GetUserId(), item, amount), std::exception) << item;
        backend.GrantGift(MultiDevice::GetUserId(), item, 1);
    }
    for (const Data& row : backend.Query("SELECT id, record FROM grants WHERE kind = 'gift'")) {
        auto grant = Codec::Decode<PBGame::PBGrant>(AsBytes(row["record"].AsString()));
        for (const auto& [item, amount] : gifts)
            if (grant.Reward.Find(item)) grant.Reward[item] = amount;
        backend.Query("UPDATE grants SET record = ?1 WHERE id = ?2", {Codec::Encode(grant), row["id"].AsInt()});
    }
    Resolve<AdminGiftsManager>().FetchGifts();
    Frames(40);
    Resolve<AdminGiftsManager>().ApplyPendingGifts();
    EXPECT_EQ(Owned("bomb"), bombs);
    EXPECT_EQ(Owned("shovel"), shovels);
    EXPECT_EQ(Resolve<IPlayerManager>().Player().TiersProgression().Difficult, 4);
}

// The server hands a gift over once, at its fetch at a level's start or at the login, and the map credits it later:
// a game killed in between, or quit, still has it.
TEST_F(EconomyTest, AServersGiftThatTheMapHasNotCreditedYetOutlivesTheGame) {
    const int64_t before = Owned("bomb");
    game->BuiltInServer()->GetBackend().GrantGift(MultiDevice::GetUserId(), "bomb", 2);
    Resolve<AdminGiftsManager>().FetchGifts();
    Frames(40);
    ASSERT_EQ(Owned("bomb"), before);
    // What a kill would leave on the disk.
    const auto owed = LocalGameSave::Load().player.OwedAdminGifts;
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0].Reward.GetOr("bomb"), 2);
    Quit();
    Start();
    // As the city map does when it comes in.
    Resolve<AdminGiftsManager>().ApplyPendingGifts();
    EXPECT_EQ(Owned("bomb"), before + 2);
    Restart();
    Frames(40);
    Resolve<AdminGiftsManager>().ApplyPendingGifts();
    EXPECT_EQ(Owned("bomb"), before + 2);
}

// The server's count of VIP coins replaces the game's at each login; the wallet, built before the answer came, takes it
// up and its next save keeps it, while a coin earned meanwhile in another currency is kept too.
TEST_F(EconomyTest, TheVIPCoinsThatTheServerValidatesAtLoginReachTheWallet) {
    game->BuiltInServer()->GetBackend().GrantGift(MultiDevice::GetUserId(), "vip", 60);
    Restart();
    Frames(40);
    Restart();
    Frames(40);
    EXPECT_EQ(Resolve<IWalletManager>().Balance().GetValueFor("vip"), 60);
    const int64_t coins = Owned("regular");
    Wallet().MakeTransaction(Transaction().Earn("regular", 7).SetIsHidden(true));
    Restart();
    Frames(40);
    EXPECT_EQ(Resolve<IWalletManager>().Balance().GetValueFor("vip"), 60);
    EXPECT_EQ(Owned("regular"), coins + 7);
}

// A link pays what the server issued for the gift that it names, once, and nothing for a reward that it writes itself.
TEST_F(EconomyTest, AGiftLinkPaysOnlyAGiftThatTheServerIssuedAndOnce) {
    const auto open = [&](Data::Map link) {
        link["immediate"] = "true";
        AwardGiftCommand command;
        command.Deserialize(link);
        command.Execute(App().Context());
        EXPECT_EQ(command.CurrentStatus, CommandStatus::Success) << "the command never waits for the award";
        Frames(40);
    };
    const std::string issued = Backend().IssueGiftLink("bomb=3,game_event_score=50");
    const std::string scores = Backend().IssueGiftLink("mayor_event_score=5");
    const std::pair<Data::Map, std::string> refused[] = {
        {{{"reward", "bomb=100"}}, "Gift link names no gift that was issued: bomb=100"},
        {{{"reward", "bomb=100"}, {"uid", "made-up"}}, "Gift link names no gift that was issued: made-up"},
        {{{"reward", "bomb=100"}, {"uid", "made-up-too"}}, "Gift link names no gift that was issued: made-up-too"},
        {{{"uid", "bgift.from.anna.senttime.1"}},
         "Gift link names no gift that was issued: bgift.from.anna.senttime.1"},
        // No mayor's week runs to take its score.
        {{{"uid", scores}}, "Gift reward failed to deserialize: " + scores},
    };
    for (const auto& [link, error] : refused) {
        open(link);
        EXPECT_EQ(Owned("bomb"), 0) << error;
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::EndsWith(error)));
    }
    EXPECT_FALSE(Resolve<IModalsManager>().IsShowingAModal(true));

    // The first use gives the gift and its pop-up, the next one nothing, whatever the link says it is worth.
    open({{"uid", issued}, {"reward", "bomb=100"}});
    EXPECT_EQ(Owned("bomb"), 3);
    EXPECT_EQ(LocalGameSave::Load().player.Inventory->Boosters.GetOr("bomb"), 3) << "what a kill would leave";
    EXPECT_TRUE(Resolve<IModalsManager>().IsShowingAModal(true));
    open({{"uid", issued}});
    EXPECT_EQ(Owned("bomb"), 3);
}

TEST_F(EconomyTest, ConditionsReachTheManagersAndFailSoftly) {
    auto& conditions = Resolve<LuaManager>();
    conditions.Evaluate("lives:applyLifeLifter(9)");
    EXPECT_EQ(Lives().GetNumberOfLives(), 7);
    for (const char* condition :
         {"lives:alreadyAppliedLifeLifter() && player.MaxLives == 5", "locs:IsLocationUnlocked('paris')",
          "utils:IsCurrentVersionBiggerThan('1.0.8') && time.DaysSinceInstall == 0",
          "!builder:HasBuilding('paris_notredame') && !account.IsAnyPlatformLoggedIn"}) {
        EXPECT_TRUE(conditions.CachedEvaluateExpression(condition)) << condition;
    }
    EXPECT_FALSE(conditions.CachedEvaluateExpression("player.TotalSpendOnIAP > 0"));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::StartsWith("#EVAL0#Cached: Exception: Unexpected retType")));

    const float shown = conditions.EvaluateFloat("un_promo:PromotionShowedCountThisSession('a')");
    conditions.Evaluate("promotion:MarkPromotionAsShown('a')");
    EXPECT_EQ(conditions.EvaluateFloat("un_promo:PromotionShowedCountThisSession('a')"), shown + 1);
    EXPECT_EQ(conditions.EvaluateFloat("promotion:PromotionShowedCountTotal('a')"), 1);
    EXPECT_TRUE(conditions.EvaluateExpression(
        "daily_trivia.AnswerIndex == 0 && daily_trivia.IsDebugEnabled == false && !endless_treasure:IsCompleted('x')"));
    EXPECT_FALSE(conditions.EvaluateExpression("facebook:GetPlatformToken() == ''"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith(
                                  "#EVAL0#NonCached: Exception: Not implemented for platform FacebookManager")));
}

TEST_F(EconomyTest, ConditionsCountTheSessionsLevelsAndCompareVersions) {
    auto& conditions = Resolve<LuaManager>();
    auto& events = Resolve<IEventDispatcher>();
    const LevelOutcome outcomes[] = {LevelOutcome::Win, LevelOutcome::Lose, LevelOutcome::Win, LevelOutcome::OutOfMoves,
                                     LevelOutcome::Win};
    for (const LevelOutcome outcome : outcomes) {
        EXPECT_FALSE(conditions.EvaluateExpression("levels:GetNumberOfPlayedLevelsInSession() >= 5"));
        events.TriggerEvent(LevelFinishedEvent("paris1", outcome));
    }
    EXPECT_TRUE(conditions.EvaluateExpression("levels:GetNumberOfPlayedLevelsInSession() >= 5"));
    EXPECT_EQ(conditions.EvaluateFloat("levels:GetNumberOfLostLevelsInSession()"), 2);
    EXPECT_EQ(conditions.EvaluateFloat("levels:GetNumberOfPassedLevelsInSession() * 2"), 6);

    for (const char* condition :
         {"utils:IsCurrentVersionEqualTo('1.0.9')", "utils:IsCurrentVersionLowerThan('1.0.9.1')",
          "utils:IsCurrentVersionLowerThan('v2.0 beta')", "utils:IsCurrentVersionBiggerThan('x')",
          "!utils:ShouldShowStoreExtendedVersion()"}) {
        EXPECT_TRUE(conditions.EvaluateExpressionTest(condition)) << condition;
    }
    (void)TakeErrors();
    events.TriggerEvent(ShowExtendedStoreIapEvent(true));
    EXPECT_TRUE(conditions.EvaluateExpression("utils:ShouldShowStoreExtendedVersion()")) << "the store said so";

    EXPECT_EQ(conditions.EvaluateFloat("levels:NoSuchCount()"), 0);
    conditions.Evaluate("levels:NoSuchCount(");
    // Each line ends in the stack that caught the failure, after the expression.
    EXPECT_THAT(
        TakeErrors(),
        testing::ElementsAre(
            testing::AllOf(testing::StartsWith("#EVAL0#Float: Exception: "),
                           testing::HasSubstr("\nexpr=levels:NoSuchCount()\n  at ")),
            testing::AllOf(testing::StartsWith("#EVAL0#Void: exception on eval expression 'levels:NoSuchCount(': "),
                           testing::HasSubstr("\n\n  at "))));

    Restart();
    EXPECT_EQ(Resolve<LuaManager>().EvaluateFloat("levels:GetNumberOfPlayedLevelsInSession()"), 0)
        << "a new binding counts afresh";
}

// A saved game from before the booster bar's shuffle, balloon and wind counted as boosters kept those it was given as
// items, which no slot shows; they become boosters when it is read, once, and other items stay as they were.
TEST(InventoryTest, TheBarsBoostersKeptAsItemsBecomeBoosters) {
    PBGame::PBInventory record;
    record.Boosters["shuffle"] = 1;
    for (const auto& [uid, count] : {std::pair{"shuffle", 2}, {"balloon", 0}, {"wind", 1}, {"plusone", 3}})
        record.PlayerItems[uid] = count;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        const Inventory items(record);
        EXPECT_EQ(items.GetBoosterAmount("shuffle"), 3);
        EXPECT_EQ(items.GetBoosterAmount("balloon"), 0);
        EXPECT_EQ(items.GetBoosterAmount("wind"), 1);
        EXPECT_EQ(items.GetItemCount("plusone"), 3);
        EXPECT_EQ(record.PlayerItems.size(), 1u) << "only the other item is left";
    }
}

TEST_F(EconomyTest, AmountsReadAsCountsOrDurations) {
    const std::tuple<const char*, const char*, const char*> cases[] = {{"bomb", "3", "x3"},
                                                                       {"regular", "3", "3"},
                                                                       {"bomb_inf", "45", "45m"},
                                                                       {"life_inf", "90", "1h 30m"},
                                                                       {"mug", "1", "Mug"}};
    for (const auto& [uid, count, text] : cases) {
        EXPECT_EQ(RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
                      uid, count, &Resolve<ILocalizationManager>(), true, true),
                  text);
    }
}

}  // namespace
}  // namespace QFN
