#include "account/level/LevelPlayEvents.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "economy/banners/BannerContainer.h"
#include "economy/lives/LivesManager.h"
#include "economy/wheel/GachaManager.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageSnap.h"
#include "engine/ui/ScrollView.h"
#include "level/LevelPopupFixture.h"
#include "level/popups/OutOfMovesController.h"
#include "level/popups/OutOfMovesViewPresenter.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "support/EveryLanguage.h"
#include "support/LevelFixture.h"
#include "support/RecordedAnalytics.h"

namespace QFN {
namespace {

/// The pop-up alone, as the level's controller opens it after a first attempt ran out of moves.
class OutOfMovesTest : public LevelPopupFixture {
protected:
    void SetUp() override {
        LevelPopupFixture::SetUp();
        Resolve<IEventDispatcher>().AddListener<MoreMovesAddedEvent>(
            &listener, [this](const MoreMovesAddedEvent& event) { added.push_back(event); });
    }

    void Open(int coins, int packsBought = 0, LevelOutcome outcome = LevelOutcome::OutOfMoves) {
        SetCoins(coins);
        Modal().Setup(outcome, 0, false, false, false, false, packsBought, 0, "", false);
        Modal().ShowModal();
        Settle();
    }
    [[nodiscard]] OutOfMovesController& Modal() { return Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves); }

    Object listener;
    std::vector<MoreMovesAddedEvent> added;
};

TEST_F(OutOfMovesTest, EachPackCostsMoreAndTheLastKnownOneRepeats) {
    const std::vector<std::pair<int, std::string>> packs = {
        {0, "turns_plus_5"}, {1, "turns_plus_5_2"}, {2, "turns_plus_5_3"}, {5, "turns_plus_5_3"}};
    for (const auto& [bought, uid] : packs) {
        Open(1000, bought);
        EXPECT_EQ(Modal().CurrentOffer()->Uid, uid) << bought;
        EXPECT_EQ(Sees("OutOfMovesPanel/extraIcon"), bought > 0) << bought;
        Modal().HideModal();
        Settle();
    }
}

TEST_F(OutOfMovesTest, BuyingSpendsThePriceAndHandsOnTheMovesAndBoosters) {
    Open(1000, 1);
    Tap("OutOfMovesPanel/buy");
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_EQ(Coins(), 650);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].DataA, 5);
    EXPECT_EQ(added[0].DataB, "linecrush");
    EXPECT_EQ(added[0].DataC->Currencies.GetOr(WalletCurrencies::REGULAR_CURRENCY), 350);
}

TEST_F(OutOfMovesTest, TooFewCoinsSpendNothingAndLeadBackToTheOffer) {
    Open(150);
    Tap("OutOfMovesPanel/buy");
    EXPECT_TRUE(IsOpen(ModalsType::Store)) << "the store opens at the coins";
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves));

    Tap("StoreModal/close");
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_EQ(Modal().CurrentContentMode(), OutOfMovesViewContentMode::Gains);
    EXPECT_EQ(Coins(), 150);
    EXPECT_TRUE(added.empty());
}

TEST_F(OutOfMovesTest, OwnedMovesAreUsedBeforeCoins) {
    Items().AddItem(OutOfMovesController::INVENTORY_MOVES_ITEM, 2);
    Open(1000);
    EXPECT_EQ(TextOf("OutOfMovesPanel/buy/owned/label"), "2");
    EXPECT_FALSE(Sees("OutOfMovesPanel/buy/purchaseTitle"));

    Tap("OutOfMovesPanel/buy");
    EXPECT_EQ(Items().GetItemCount(OutOfMovesController::INVENTORY_MOVES_ITEM), 1);
    EXPECT_EQ(Coins(), 1000);
    ASSERT_EQ(added.size(), 1);
    EXPECT_FALSE(added[0].DataC);
}

TEST_F(OutOfMovesTest, ALookAtTheBoardReturnsToThePageItLeft) {
    Open(1000);
    Tap("OutOfMovesPanel/peek");
    EXPECT_EQ(Modal().CurrentContentMode(), OutOfMovesViewContentMode::ShowMatch3Board);
    EXPECT_TRUE(Sees("OutOfMovesPanel/boardBar"));
    Tap("OutOfMovesPanel/boardBack");
    EXPECT_EQ(Modal().CurrentContentMode(), OutOfMovesViewContentMode::Gains);
    EXPECT_FALSE(Sees("OutOfMovesPanel/boardBar"));

    // The back key closes the board view, and not the pop-up.
    Tap("OutOfMovesPanel/peek");
    Back();
    EXPECT_EQ(Modal().CurrentContentMode(), OutOfMovesViewContentMode::Gains);
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));

    Tap("OutOfMovesPanel/peek");
    Tap("OutOfMovesPanel/boardBuy");
    EXPECT_EQ(added.size(), 1);
}

// Closing the offer while a level's loss would cost the player something turns the pop-up to a page that says what:
// each such page must come in, and not leave the pop-up an empty frame, whether the offer had finished its entrance
// or was closed during it.
TEST_F(OutOfMovesTest, EachPageOfWhatALossCostsComesInAfterTheOfferGoes) {
    for (const int wait : {0, 180})
        for (const OutOfMovesViewContentMode mode :
             {OutOfMovesViewContentMode::NonCompetitiveEventLoss, OutOfMovesViewContentMode::CompetitiveEventLost,
              OutOfMovesViewContentMode::DoubleScoreStreakLost}) {
            SCOPED_TRACE(fmt::format("page {} after {} frames", static_cast<int>(mode), wait));
            Open(1000);
            Frames(wait);
            Node* panel = System<Scene>().Top().Find("OutOfMovesPanel");
            ASSERT_NE(panel, nullptr);
            panel->Require<OutOfMovesViewPresenter>().UpdateContent(mode, {.LostGameEventScore = 12}, false);
            Settle();
            EXPECT_FALSE(Sees("OutOfMovesPanel/gains"));
            EXPECT_FALSE(Sees("OutOfMovesPanel/top/glow"));
            EXPECT_TRUE(Sees("OutOfMovesPanel/warning"));
            EXPECT_TRUE(Sees("OutOfMovesPanel/buy"));
            Modal().HideModal();
            Settle();
        }
}

// The page of what a loss costs comes in with the strip of banners at rest on a whole card, though the strip was
// turning when the offer went, and the strip waits its whole pause before it turns on.
TEST_F(OutOfMovesTest, ThePageOfWhatALossCostsComesInWithItsBannersAtRest) {
    Open(1000);
    Node* panel = System<Scene>().Top().Find("OutOfMovesPanel");
    ASSERT_NE(panel, nullptr);
    auto& strip = *panel->GetInChildren<BannerContainer>();
    auto& snap = *panel->GetInChildren<PageSnap>();
    ASSERT_GT(strip.BannerItemsCount(), 1);
    for (int frame = 0; frame < 900 && !snap.IsSettling(); ++frame) Frames(1);
    ASSERT_TRUE(snap.IsSettling()) << "the strip turns by itself";
    Frames(8);
    panel->Require<OutOfMovesViewPresenter>().UpdateContent(OutOfMovesViewContentMode::NonCompetitiveEventLoss,
                                                            {.LostGameEventScore = 3}, false);
    Pass(0.5);
    ASSERT_TRUE(Sees("OutOfMovesPanel/warning"));
    EXPECT_FALSE(snap.IsSettling());
    const std::vector<Node*> pages = Layout::Items(*snap.Scroll().content);
    ASSERT_LT(snap.CurrentPage(), std::ssize(pages));
    EXPECT_NEAR(snap.Scroll().content->Position().x,
                snap.Scroll().PositionShowing(*pages[static_cast<size_t>(snap.CurrentPage())]).x, 0.5f);
    EXPECT_GT(strip.Countdown(), 3.0f) << "a whole pause from when the page came in";
}

TEST_F(OutOfMovesTest, TheMovesOnOfferStandClearOfTheirWord) {
    Open(1000);
    const auto ink = [](Node& label) {
        const Rect bounds = label.Require<Text>().Bounds();
        return Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
    };
    Node& number = *driver->FindVisible("OutOfMovesPanel/gains/moves/number").at(0);
    Node& caption = *driver->FindVisible("OutOfMovesPanel/gains/moves/caption").at(0);
    EXPECT_GT(ink(number).y, ink(caption).Max().y) << number.Require<Text>().GetText();
}

// The dearest offer's word and its price stay on the button's face, a long word shrinking to the room the price leaves.
TEST_F(OutOfMovesTest, TheOfferAndItsPriceStayOnTheButtonInEveryLanguage) {
    Open(100000, 10);
    Node& content = *driver->FindVisible("OutOfMovesPanel/buy/content").at(0);
    Node& title = *content.Find("purchaseTitle");
    Node& price = *content.Find("price");
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        title.Require<Text>().SetText(texts.getLocalizedText("OOM_PLAY_ON"));
        Layout::Flush();
        const Rect face = content.WorldRect();
        for (const Node* part : {&title, &price}) {
            const Rect rect = part->WorldRect();
            EXPECT_GE(rect.x, face.x - 0.5f) << code << ' ' << part->name;
            EXPECT_LE(rect.Max().x, face.Max().x + 0.5f) << code << ' ' << part->name;
        }
        EXPECT_FALSE(title.Require<Text>().CheckFit().overflows) << code;
        EXPECT_GE(title.Require<Text>().ShownFontSize(), title.Require<Text>().fontSize * 0.6f) << code;
    });
}

TEST_F(OutOfMovesTest, OnlyMovesWonOnTheWheelGoOnWithTheAttemptAndAnythingElseBringsTheOfferBack) {
    struct Case {
        std::optional<Prize> prize;
        int ownedMoves;
        bool goesOn;
    };
    for (const auto& [prize, ownedMoves, goesOn] :
         std::vector<Case>{{Prize{.Type = GachaPrizeType::Moves, .Value = 5}, 1, true},
                           {Prize{.Type = GachaPrizeType::Moves, .Value = 5}, 0, false},
                           {Prize{.Type = GachaPrizeType::Regular, .Value = 50}, 1, false},
                           {std::nullopt, 1, false}}) {
        const std::string what =
            fmt::format("{} with {} owned", prize ? fmt::format("{}", prize->Type) : "nothing", ownedMoves);
        Items().AddItem(OutOfMovesController::INVENTORY_MOVES_ITEM,
                        ownedMoves - Items().GetItemCount(OutOfMovesController::INVENTORY_MOVES_ITEM));
        Open(1000);
        Modal().HideModal();
        Settle();
        added.clear();
        Modal().CheckForPrizeType(prize);
        Settle();
        EXPECT_EQ(added.size(), goesOn ? 1u : 0u) << what;
        EXPECT_EQ(IsOpen(ModalsType::LevelOutOfMoves), !goesOn) << what;
        EXPECT_EQ(Items().GetItemCount(OutOfMovesController::INVENTORY_MOVES_ITEM), goesOn ? 0 : ownedMoves) << what;
        if (IsOpen(ModalsType::LevelOutOfMoves)) Modal().HideModal();
        Settle();
    }
}

// The bubble that urges the player on comes a while after the moves run out, stays until the next touch, wherever it
// lands, and comes once for each time they run out: not back from a look at the board, nor from a detour to the wheel
// or the shop, which shows the same pop-up again. A detour taken before it came still brings it.
TEST_F(OutOfMovesTest, TheHintComesOnceEachTimeTheMovesRunOutAndTheNextTouchAnywhereClosesIt) {
    constexpr std::string_view Hint = "OutOfMovesPanel/hint/bubble";
    Open(1000);
    Await("the hint", [this, Hint] { return Sees(Hint); });
    Pass(5);
    EXPECT_TRUE(Sees(Hint)) << "until a touch";
    driver->Tap("OutOfMovesPanel/window");
    Frames(30);
    EXPECT_FALSE(Sees(Hint)) << "a touch on the pop-up closes it";
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));

    Tap("OutOfMovesPanel/peek");
    Tap("OutOfMovesPanel/boardBack");
    Pass(3);
    EXPECT_FALSE(Sees(Hint)) << "back from the board";

    Modal().HideModal();
    Settle();
    Modal().ShowModal();
    Pass(4);
    EXPECT_FALSE(Sees(Hint)) << "back from a detour";

    Modal().HideModal();
    Settle();
    Open(1000);
    Modal().HideModal();
    Settle();
    EXPECT_FALSE(Sees(Hint));
    Modal().ShowModal();
    Await("the hint of the moves that ran out again", [this, Hint] { return Sees(Hint); });
}

/// Where the hint stands on the screen, with the button that buys the moves.
struct HintPlace {
    Node& label;
    Rect bubble, tail, buy;
};

/// Gives the shown hint the words of each language in turn, and the check where it then stands.
void ForTheHintInEveryLanguage(const Driver& driver,
                               const std::function<void(const HintPlace& hint, std::string_view code)>& check) {
    Node& label = *driver.FindVisible("OutOfMovesPanel/hint/bubble/label").at(0);
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        label.Require<Text>().SetText(texts.getLocalizedText("OOM_HINT"));
        Layout::Flush();
        const auto bubble = driver.Bounds("OutOfMovesPanel/hint/bubble");
        const auto tail = driver.Bounds("OutOfMovesPanel/hint/bubble/tail");
        const auto buy = driver.Bounds("OutOfMovesPanel/buy");
        ASSERT_TRUE(bubble && tail && buy) << code;
        check({label, *bubble, *tail, *buy}, code);
    });
}

/// In a phone's window and in a laptop's.
class OutOfMovesInAWindowTest : public OutOfMovesTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        OutOfMovesTest::SetUp();
    }
};

// The bubble that urges the player on shows whole in every language: above the pop-up in a tall window, where four
// lines once ran over the screen's top, and beside it in a wide one, which has no room above it and drew it wholly
// off the screen; there its tail points at the button that buys the moves.
TEST_P(OutOfMovesInAWindowTest, TheHintIsWholeOnTheScreenAndClearOfThePopUpInEveryLanguage) {
    Open(1000);
    Await("the hint", [this] { return Sees("OutOfMovesPanel/hint/bubble"); });
    Pass(1);
    const bool wide = Screen::Size().x > Screen::Size().y;
    ForTheHintInEveryLanguage(*driver, [&](const HintPlace& hint, std::string_view code) {
        const auto content = driver->Bounds("OutOfMovesPanel/window/content");
        ASSERT_TRUE(content);
        EXPECT_TRUE(IsWholeOnScreen(hint.bubble)) << code << " the bubble is whole on the screen";
        EXPECT_FALSE(hint.label.Require<Text>().CheckFit().overflows) << code;
        if (!wide) return;
        EXPECT_FALSE(hint.bubble.Overlaps(*content)) << code << " beside the pop-up";
        EXPECT_LE(hint.tail.Max().x, hint.buy.x) << code << " the tail points at the button from its left";
        EXPECT_NEAR(hint.tail.Center().y, hint.buy.Center().y, hint.buy.height / 2) << code;
    });
}
INSTANTIATE_TEST_SUITE_P(Windows, OutOfMovesInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

TEST_F(OutOfMovesTest, AFailedShuffleSaysSoAndClosesAtOnce) {
    Open(1000, 0, LevelOutcome::ShuffleFailed);
    EXPECT_EQ(Modal().CurrentContentMode(), OutOfMovesViewContentMode::ShuffleLost);
    EXPECT_TRUE(Sees("OutOfMovesPanel/shuffle"));
    EXPECT_FALSE(Sees("OutOfMovesPanel/buy"));
    Tap("OutOfMovesPanel/close");
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_TRUE(added.empty());
}

}  // namespace
}  // namespace QFN

namespace QFN {
namespace {

/// The whole road: a level that runs out of moves, and is won with moves bought for coins.
class OutOfMovesLevelTest : public LevelFixture {
protected:
    /// Plays the one move of a level that asks for ten reds, and waits for what follows.
    void RunOutOfMoves() {
        OpenBoard({.Picture = "G Y B G Y / Y B G Y B / B G Y B G / G Y B R G / Y R R B Y",
                   .Goals = {{Match3::GoalType::Red, 10}},
                   .Moves = 1});
        Move();
        Settle();
    }
};

TEST_F(OutOfMovesLevelTest, ALossTurnsIntoAWinWithBoughtMoves) {
    auto& wallet = Resolve<WalletManager>();
    wallet.TransactionController().MakeTransaction(
        Transaction().Earn(WalletCurrencies::REGULAR_CURRENCY, 2000).AddTag(TransactionTag::Debug).SetIsHidden(true));
    const int64_t coins = wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    RunOutOfMoves();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Shot("out-of-moves");
    Tap("OutOfMovesPanel/peek");
    Shot("out-of-moves-board");
    Tap("OutOfMovesPanel/boardBack");

    Tap("OutOfMovesPanel/buy");
    EXPECT_EQ(wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY), coins - 200);
    EXPECT_EQ(Attempt().RemainingMoves(), 5);
    PlayOut();
    Settle();
    // Each pack is dearer, and the last comes with boosters that finish the level.
    for (int pack = 2; pack <= 3 && IsOpen(ModalsType::LevelOutOfMoves); ++pack) {
        Tap("OutOfMovesPanel/buy");
        PlayOut();
        Settle();
    }
    EXPECT_TRUE(Attempt().HasWon());
    EXPECT_TRUE(IsOpen(ModalsType::LevelSuccess));
    Shot("won-with-bought-moves");
}

TEST_F(OutOfMovesLevelTest, ALossAndThenAWinBookLivesStreaksCoinsAndTheReport) {
    const auto analytics = RecordedAnalytics::Add();
    auto& lives = Resolve<LivesManager>();
    auto& player = Resolve<IPlayerManager>().Player();
    auto& wallet = Resolve<WalletManager>();
    const auto coins = [&] { return wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY); };
    const auto stats = [&] { return *player.PlayerDO().Stats; };
    player.IncCurrentWinStreak();
    const int livesBefore = lives.GetNumberOfLives(), lossStreak = lives.LossStreak();
    const int64_t coinsBefore = coins();

    RunOutOfMoves();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Tap("OutOfMovesPanel/close");
    Settle();
    // The life went with the first move; a loss adds to the loss streak and ends the run of wins.
    EXPECT_EQ(lives.GetNumberOfLives(), livesBefore - 1);
    EXPECT_EQ(lives.LossStreak(), lossStreak + 1);
    EXPECT_EQ(stats().CurrentWinStreak, 0);
    EXPECT_EQ(coins(), coinsBefore);
    const auto reported = [&](std::string_view name) {
        std::vector<std::string> found;
        for (const std::string& event : std::exchange(analytics->events, {}))
            if (event.starts_with(fmt::format("{} {{", name))) found.push_back(event);
        return found;
    };
    const std::vector<std::string> loss = reported("level");
    ASSERT_EQ(loss.size(), 1u);
    EXPECT_THAT(loss[0], testing::HasSubstr(R"("level_outcome":0)"));
    EXPECT_THAT(loss[0], testing::HasSubstr(R"("loss_reason":"Red")"));
    EXPECT_THAT(loss[0], testing::HasSubstr(R"("moves_left":0)"));

    Settle();
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y", .Goals = {{Match3::GoalType::Red, 3}}, .Moves = 5});
    analytics->events.clear();
    PlayOut();
    Settle();
    ASSERT_TRUE(Attempt().HasWon());
    // The win gives the life back, ends the loss streak, starts a run of wins and pays the stage's reward once.
    EXPECT_EQ(lives.GetNumberOfLives(), livesBefore - 1);
    EXPECT_EQ(lives.LossStreak(), 0);
    EXPECT_EQ(stats().CurrentWinStreak, 1);
    const int64_t reward = Controller().Level().RewardsDictionary.at(WalletCurrencies::REGULAR_CURRENCY);
    EXPECT_EQ(coins(), coinsBefore + reward);
    EXPECT_EQ(StateOf("paris3").Stage, 1) << "the next stage";
    const std::vector<std::string> win = reported("level");
    ASSERT_EQ(win.size(), 1u);
    EXPECT_THAT(win[0], testing::HasSubstr(R"("level_outcome":1)"));
    // The replay holds every move of the attempt.
    const std::string text = InLevel<LevelAnalyticsReporter>().GetReplayData();
    ReplayLevelSystem replay;
    replay.SetFromBinaryData(text);
    ASSERT_GT(Attempt().MovesMade(), 0);
    EXPECT_EQ(static_cast<int>(replay.Records.size()), Attempt().MovesMade());
    EXPECT_EQ(replay.LevelUId, "paris3");
}

/// The whole road in a laptop's window.
class OutOfMovesLevelInAWideWindowTest : public OutOfMovesLevelTest {
protected:
    void SetUp() override {
        options.engine.window.size = {960, 540};
        OutOfMovesLevelTest::SetUp();
    }
};

// Beside the pop-up, the bubble that urges the player on keeps clear of the level's column on the left, where it once
// hid the super boost and the mascot's hats under the goals, however many lines its words take.
TEST_F(OutOfMovesLevelInAWideWindowTest, TheHintKeepsClearOfTheLevelsColumnInEveryLanguage) {
    RunOutOfMoves();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Node* monkey = Controller().GetNode().Find("top/monkey");
    ASSERT_TRUE(monkey);
    monkey->SetActive(true);
    Await("the hint", [this] { return Sees("OutOfMovesPanel/hint/bubble"); });
    Pass(1);
    ForTheHintInEveryLanguage(*driver, [&](const HintPlace& hint, std::string_view code) {
        for (const char* part : {"hud/top/superBoost", "hud/top/monkey", "hud/top/goals", "hud/top/moves"}) {
            const auto rect = driver->Bounds(part);
            ASSERT_TRUE(rect) << part;
            EXPECT_FALSE(hint.bubble.Overlaps(*rect)) << code << " the bubble on " << part;
        }
        EXPECT_TRUE(IsWholeOnScreen(hint.bubble)) << code;
        EXPECT_NEAR(hint.tail.Center().y, hint.buy.Center().y, hint.buy.height / 2)
            << code << " the tail at the button";
    });
}

/// The road in a phone's window.
class OutOfMovesLevelInATallWindowTest : public OutOfMovesLevelTest {
protected:
    void SetUp() override {
        options.engine.window.size = {540, 960};
        OutOfMovesLevelTest::SetUp();
    }
};

// Under the pop-up, the bubble that urges the player on leaves the level's moves and goals in sight, which the player
// weighs the offer by, where above the pop-up it stood over them, however many lines its words take.
TEST_F(OutOfMovesLevelInATallWindowTest, TheHintLeavesTheMovesAndGoalsInSightInEveryLanguage) {
    RunOutOfMoves();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Await("the hint", [this] { return Sees("OutOfMovesPanel/hint/bubble"); });
    Pass(1);
    ForTheHintInEveryLanguage(*driver, [&](const HintPlace& hint, std::string_view code) {
        for (const char* part : {"hud/top/goals", "hud/top/moves", "OutOfMovesPanel/window/content"}) {
            const auto rect = driver->Bounds(part);
            ASSERT_TRUE(rect) << part;
            EXPECT_FALSE(hint.bubble.Overlaps(*rect)) << code << " the bubble on " << part;
        }
        EXPECT_TRUE(IsWholeOnScreen(hint.bubble)) << code;
        EXPECT_GE(hint.tail.y, hint.bubble.Max().y - hint.tail.height) << code << " the tail up at the pop-up";
    });
}

}  // namespace
// A loss of a live event's score shows that event's own score icon, the one the competitive page shows for it, also
// when the outcome names no event and the pop-up takes the event that runs.
TEST_F(OutOfMovesTest, TheLostEventScoreShowsTheRunningEventsIcon) {
    Open(1000);
    Node* panel = System<Scene>().Top().Find("OutOfMovesPanel");
    ASSERT_NE(panel, nullptr);
    auto& view = panel->Require<OutOfMovesViewPresenter>();
    const auto icon = [&](std::string_view path) {
        const std::vector<Node*> found = driver->FindVisible(path);
        return found.empty() ? nullptr : found.front()->Require<Image>().sprite.Get();
    };
    view.UpdateContent(OutOfMovesViewContentMode::CompetitiveEventLost, {.LostGameEventScore = 4}, true);
    Settle();
    const Sprite* competitive = icon("OutOfMovesPanel/competitionScore/icon");
    ASSERT_NE(competitive, nullptr) << "an event runs and has a score icon";
    view.UpdateContent(OutOfMovesViewContentMode::NonCompetitiveEventLoss, {.LostGameEventScore = 4}, true);
    Settle();
    EXPECT_EQ(icon("OutOfMovesPanel/eventScore/icon"), competitive);
}

}  // namespace QFN
