/*
 * Runs the game in a fixture and checks how wallet transactions become visible. Currency earned
 * under a tag changes the balance at once, while its delta waits in a pool until the view is asked
 * to visualize that tag. That call takes the delta, sends icons flying and calls back when they
 * have landed. So the tests subscribe first, then earn, visualize and wait for the callback. A
 * long random run compares the balance with a separate tally after each step, and the top bar with
 * the wallet at the end.
 */
#include <gmock/gmock.h>

#include <random>

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/DroppableFlights.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Renderer.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "hud/GenericHudManager.h"
#include "server/Backend.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/NumberFormatExtension.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

// Starts the game in its constructor, so test bodies can resolve services from their first line.
// The accessors look their service up at each call, so nothing held here outlives a Restart().
class WalletViewTest : public GameFixture {
protected:
    WalletViewTest() { Start(); }

    // A cast to a reference: if another implementation were bound, it would throw std::bad_cast
    // rather than give null.
    UIWalletManager& View() { return dynamic_cast<UIWalletManager&>(Resolve<IUIWalletManager>()); }
    WalletTransactionController& Wallet() { return Resolve<IWalletManager>().TransactionController(); }
    TransactionsDeltaPool& Pool() { return Resolve<IWalletManager>().TransactionsDeltaPool(); }

    // Amounts earned under one tag add up until they are visualized: 250 and then 50 regular
    // become one delta of 300.
    void Earn(std::string_view tag, CurrencyDictionary amounts) {
        Wallet().MakeTransaction(Transaction().Earn(std::move(amounts)).AddTag(tag));
    }

    /// Pictures of the flight, when a folder for them is named.
    void Film(std::string_view name, int shots, int framesApart) {
        const char* folder = std::getenv("TAMSPRIG_FILM_DIR");
        // The frames run whether or not a folder is named, so a test keeps the same timing with
        // and without pictures: 12 shots 5 frames apart advance it by 60 frames.
        for (int shot = 0; shot < shots; ++shot) {
            Frames(framesApart);
            if (!folder) continue;
            System<FileSystem>().Write(Path(folder) / fmt::format("{}-{:02}.png", name, shot),
                                       System<Renderer>().Screenshot().EncodePng());
        }
    }
};

TEST_F(WalletViewTest, FliesATagOnceAndTellsTheHudWhenEachCurrencyStartsAndAllHaveLanded) {
    Earn(TransactionTag::LevelReward, {{"regular", 250}, {"life", 1}});
    Earn(TransactionTag::LevelReward, {{"regular", 50}});

    std::vector<CurrencyCounts> scheduled;
    std::vector<std::pair<CurrencyDictionary, float>> started;
    int ended = 0, done = 0;
    // The subscriptions come before the call because the scheduled event is raised inside it, not
    // on a later frame.
    View().CurrenciesScheduledToVisualizeEvent.Add(Owner::Forever(),
                                                   [&](const CurrencyCounts& c) { scheduled.push_back(c); });
    View().CurrenciesVisualizationStartedEvent.Add(
        Owner::Forever(), [&](const CurrencyDictionary& d, float time) { started.emplace_back(d, time); });
    View().CurrenciesVisualizationEndedEvent.Add(Owner::Forever(), [&] { ++ended; });

    View().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward, [&] { ++done; });
    // No frame has run since the call: the emptied delta, the scrim and the scheduled event are
    // all its immediate effects.
    EXPECT_TRUE(Pool().GetAllDeltasWithTag(TransactionTag::LevelReward).CurrenciesDelta.empty());
    EXPECT_TRUE(View().IsScrimShown());
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0], (CurrencyCounts{{"life", 1}, {"regular", 300}})) << "lives fly first";

    Film("coins", 12, 5);
    Await("the flights to land", [&] { return done > 0; }, 600);
    // Extra time after the first callback, so that a second one would show in the counts below.
    Pass(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ended, 1);
    // One start for each currency, not for each transaction: the two regular earnings fly together
    // as 300.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].first, (CurrencyDictionary{{"life", 1}}));
    EXPECT_EQ(started[1].first, (CurrencyDictionary{{"regular", 300}}));
    EXPECT_GT(started[1].second, 0.5f);
    EXPECT_FALSE(View().IsScrimShown());

    // The first call emptied the tag, so nothing can fly, yet the callback must still run or its
    // caller would wait for ever.
    View().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward, [&] { ++done; });
    Await("an empty tag to end", [&] { return done == 2; }, 120);
    EXPECT_EQ(started.size(), 2u) << "nothing more flew";
}

TEST_F(WalletViewTest, CoinsLandOnTheTopBarOfTheMapWithAFlashWhereEachHits) {
    // Waits out the transition, leaves time for modals that open on arrival, hides them, and
    // leaves time for them to close.
    const auto settle = [&] {
        Await("the end of a change of screen", [&] { return !Resolve<IScreensManager>().IsTransitionInProgress(); });
        Pass(0.7);
        Resolve<IModalsManager>().HideAllModals();
        Pass(0.7);
    };
    settle();
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    settle();
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    (void)TakeErrors();  // The map logs faults of its own as it opens.
    Earn(TransactionTag::LevelReward, {{"regular", 250}, {"life", 1}});
    int done = 0, mostEffects = 0;
    View().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward, [&] { ++done; });
    auto& effects = Resolve<OverlayEffectRenderer>();
    Film("map", 24, 6);
    // The effects are sampled each time the condition is tried and the peak is kept, since a flash
    // may be over by the time the last coin has landed. Sampling starts only after the 144 frames
    // that Film runs.
    Await("the coins to land", [&] {
        mostEffects = std::max(mostEffects, effects.ActiveEffectsCount());
        return done == 1;
    });
    EXPECT_GT(mostEffects, 0) << "the icons reached the widgets that they fly to";
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::HasSubstr("AudioSettings duplicate key"));
}

TEST_F(WalletViewTest, AnInterruptionLandsEverythingAtOnceAndThenRunsItsAction) {
    Earn(TransactionTag::LevelReward, {{"regular", 500}, {"premium", 5}, {"life", 2}});
    std::vector<std::string> order;
    View().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward, [&] { order.push_back("flights"); });
    // Lets the flights get under way, so that the event has something to interrupt.
    Frames(3);
    Resolve<IEventDispatcher>().TriggerEvent(
        LevelRewardInterruptionEvent{.InterruptAction = [&] { order.push_back("interrupt"); }});
    // The limit is 90, against 600 for flights left to finish in the first test: the interruption
    // has to cut them short.
    Await("the interrupted flights to end", [&] { return order.size() == 2; }, 90);
    EXPECT_EQ(order, (std::vector<std::string>{"flights", "interrupt"}));

    Resolve<IEventDispatcher>().TriggerEvent(
        LevelRewardInterruptionEvent{.InterruptAction = [&] { order.push_back("idle"); }});
    Frames(2);
    EXPECT_EQ(order.back(), "idle") << "with nothing in the air it runs on the next frame";
}

TEST_F(WalletViewTest, OlderTagsDropTheirIconsAndCountUpAfterTheFloatingAmounts) {
    Earn(TransactionTag::Gift, {{"regular", 40}});
    int done = 0;
    // Starts below zero, so the last check fails both when no start is announced and when the
    // flight takes no time.
    float flightTime = -1;
    View().CurrenciesVisualizationStartedEvent.Add(Owner::Forever(),
                                                   [&](const CurrencyDictionary&, float time) { flightTime = time; });
    View().VisualizeAllTransactionsWithTag(TransactionTag::Gift, [&] { ++done; });
    Film("gift", 8, 15);
    Await("the dropped coins to land", [&] { return done == 1; }, 600);
    EXPECT_GT(flightTime, 0);
}

// Takes 600 random steps over five tags, with the expected coins and bombs tallied apart from the
// game. Most steps wait for nothing, so earnings, flights, screen changes and restarts overlap.
TEST_F(WalletViewTest, TheTopBarEndsOnTheWalletThroughEarningSpendingGiftsRefillsClockChangesAndRestarts) {
    const std::array tags{TransactionTag::LevelReward, TransactionTag::Gift, TransactionTag::IAP,
                          TransactionTag::AdminGift, TransactionTag::WonderReward};
    // Looked up at each use because the run restarts the game twice.
    const auto wallet = [&]() -> WalletTopBarWidget& {
        auto* bar = Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
        return dynamic_cast<WalletTopBarWidget&>(*bar->Widget(2));
    };
    const auto coins = [&] { return Resolve<IWalletManager>().Balance().GetValueFor("regular"); };
    // Visualizes each tag, so that no delta stays behind, then waits for the icons and also for
    // the count-ups of widgets 0 and 2, which can outlast the landing.
    const auto settle = [&] {
        for (const char* tag : tags) View().VisualizeAllTransactionsWithTag(tag);
        Await("the flights and count-ups to end", [&] {
            auto* bar = Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
            const auto counting = [&](int widget) {
                return bar->Widget(widget)->GetNode().Require<BalanceIncrementAnimation>().IsAnimating();
            };
            return !View().Animator().IsBusy() && !counting(0) && !counting(2);
        });
    };

    const auto bombs = [&] { return Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount("bomb"); };
    const char* seed = std::getenv("TAMSPRIG_SEED");
    // A fixed default seed makes a run repeatable; the environment can name another, which must be
    // a number or std::stoul throws.
    std::mt19937 random(seed ? std::stoul(seed) : 11);
    int64_t expected = coins();
    int64_t expectedBombs = bombs();
    for (int step = 1; step <= 600; ++step) {
        const char* tag = tags[random() % tags.size()];
        switch (random() % 8) {
            case 0:
            case 1: {
                // About one earning in four is a power of two from 2^20 to 2^49, the rest are 1 to
                // 300. Even 600 of the largest sum to about 3.4e17, well within int64_t.
                const int64_t amount = random() % 4 == 0 ? int64_t{1} << (20 + random() % 30) : random() % 300 + 1;
                // Premium and life may be 0, so entries of zero go through as well. A braced list
                // is evaluated left to right, which keeps the order of the draws fixed for a seed.
                Earn(tag, {{"regular", amount}, {"premium", int64_t(random() % 3)}, {"life", int64_t(random() % 2)}});
                expected += amount;
                break;
            }
            case 2: {
                // Capped at the balance: a draw of 350 with 120 coins spends 120. It may also be
                // 0.
                const int64_t amount = std::min<int64_t>(random() % 400, coins());
                Wallet().MakeTransaction(Transaction().Spend("regular", amount).AddTag(tag));
                expected -= amount;
                break;
            }
            case 3: View().VisualizeAllTransactionsWithTag(tag); break;
            case 4:
                if (step % 5 == 0) {
                    // Coins are not given this way, so the gift is a booster, and it must arrive once.
                    game->BuiltInServer()->GetBackend().GrantGift(MultiDevice::GetUserId(), "bomb", 2);
                    expectedBombs += 2;
                    auto& gifts = Resolve<AdminGiftsManager>();
                    gifts.FetchGifts();
                    // Applying is tried again at each check because the fetched gift may arrive
                    // later. The condition accepts more than expected, so a gift granted twice is
                    // caught by the exact comparison below.
                    Await("the gift", [&] {
                        gifts.ApplyPendingGifts();
                        return bombs() >= expectedBombs;
                    });
                    // Fetches and applies once more after the gift has arrived: it must not be
                    // granted again.
                    gifts.FetchGifts();
                    Frames(30);
                    gifts.ApplyPendingGifts();
                    gifts.VisualizeTransactions();
                    ASSERT_EQ(bombs(), expectedBombs) << "at step " << step;
                }
                break;
            case 5:
                if (Resolve<LivesManager>().GetNumberOfLives() > 0) Resolve<LivesManager>().SpendLife(true);
                // Shifts the clock by -500 to 3499, so it can also go back. The subtraction is
                // done in double: a draw of 120 gives -380 rather than wrapping round as unsigned.
                Runtime::Current().ShiftDate(static_cast<double>(random() % 4000) - 500);
                Frames(3);
                break;
            case 6:
                // The player leaves while icons fly: a change of screen, or the map's cut of the reward sequence.
                if (random() % 2) {
                    Resolve<IScreensBuilder>().ShowScreen(random() % 2 ? ScreenType::MapScreen
                                                                       : ScreenType::MainScreen);
                } else {
                    Resolve<IEventDispatcher>().TriggerEvent(LevelRewardInterruptionEvent{.InterruptAction = [] {}});
                }
                break;
            // Only the draw of 7 comes here, for 0 to 39 frames. Earning, spending and visualizing
            // run no frames themselves, so several can pile up within one.
            default: Frames(static_cast<int>(random() % 40));
        }
        // This restart comes with nothing in the air, unlike the one at step 400.
        if (step == 200) {
            settle();
            Restart();
        }
        // In the middle of whatever is in the air.
        if (step == 400) Restart();
        // Holds even in mid-flight, because the balance follows the transaction and not the
        // landing of its icons.
        ASSERT_EQ(coins(), expected) << "at step " << step;
    }
    EXPECT_EQ(bombs(), expectedBombs);
    settle();
    EXPECT_EQ(wallet().ShownCoins(), ToCurrency(coins()));
    EXPECT_EQ(ShownBalance(Resolve<IWalletManager>()).GetOr("regular"), coins()) << "nothing is left to fly";
    auto& lives = Resolve<LivesManager>();
    const Node& heart =
        *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true)->Widget(0)->GetNode().Find(
            "heartNumber");
    // The heart shows no number while lives are infinite, and otherwise at most the maximum: 7
    // lives with a maximum of 5 read as 5.
    EXPECT_EQ(
        heart.Require<Text>().GetText(),
        lives.IsInfiniteLivesActive() ? "" : std::to_string(std::min(lives.GetNumberOfLives(), lives.MaxLives())));
    // Going to and fro between the globe and the map logs two faults that are not the wallet's.
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key"),
                                          testing::HasSubstr("is the first level in LevelConfig")));
    }
}

TEST(FloatingAmountsTest, LendsTheLastRowAnItemRatherThanLeaveOneAlone) {
    // Turns the grid positions into row sizes by starting a new row whenever y changes. This
    // relies on the items of a row being consecutive and sharing exactly the same y.
    const auto rows = [](int count, int perLine) {
        std::vector<float> ys;
        for (int i = 0; i < count; ++i)
            ys.push_back(CurrenciesAmountFloatingTexts::GridPosition(i, count, perLine, {100, 100}).y);
        std::vector<int> sizes;
        for (size_t i = 0; i < ys.size(); ++i) {
            // The test for the first item must come first, as ys[i - 1] would be out of range
            // there.
            if (i == 0 || ys[i] != ys[i - 1]) sizes.push_back(0);
            ++sizes.back();
        }
        return sizes;
    };
    // Filling each row in turn would give 3, 3, 1; the last row borrows one from the row before
    // it.
    EXPECT_EQ(rows(7, 3), (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(rows(4, 3), (std::vector<int>{2, 2}));
    // With two to a line the borrowing leaves the single item in the first row instead of the
    // last.
    EXPECT_EQ(rows(3, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(rows(6, 3), (std::vector<int>{3, 3}));
    // Item 0 is alone in its row here, as the 1, 2 split above shows, so centring puts it at
    // exactly 0.
    EXPECT_EQ(CurrenciesAmountFloatingTexts::GridPosition(0, 3, 2, {100, 100}).x, 0) << "a row is centred";
}

}  // namespace
}  // namespace QFN
