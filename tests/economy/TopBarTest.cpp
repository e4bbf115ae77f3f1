/*
 * Plays earnings, spending and pop-ups against the running game and checks what the top bar's
 * pills show, when they show it and where they stand. A tagged transaction changes the balance at
 * once, but the shown number waits until that tag is visualized and its icons have landed and
 * counted up. A pill can be held in sight by a pop-up's request, sent as an event, and by a
 * count-up, and neither may end the other's hold. The later fixtures carry the same rules to the
 * city map, to two window shapes and to the stars, which the bar, the wallet's panel and the story
 * must count alike.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBarAnimators.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "support/GameFixture.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "util/NumberFormatExtension.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/map/screen/MapFlow.h"
#include "world/narrative/StoryModal.h"
#include "world/wonders/FakeWonder.h"

namespace QFN {
namespace {

class TopBarTest : public GameFixture {
protected:
    // The game starts in the constructor, so the services can already be resolved on the first
    // line of a test.
    TopBarTest() { Start(); }

    TopBarController& Bar() { return *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true); }
    // Pills are known by their position in the bar: 0 the lives, 1 the stars, 2 the coins together
    // with the wallet's panel.
    TopBarWidget& Lives() { return *Bar().Widget(0); }
    // The cast to a reference throws if another kind of widget stands at 2, so a changed order
    // ends the test and does not quietly check the wrong pill.
    WalletTopBarWidget& Coins() { return dynamic_cast<WalletTopBarWidget&>(*Bar().Widget(2)); }
    LivesManager& LivesService() { return Resolve<LivesManager>(); }
    std::string TextOf(TopBarWidget& widget, std::string_view name) {
        return widget.GetNode().Find(name)->Require<Text>().GetText();
    }
    // Goes through the dispatcher, as a pop-up's request does, so the delay and the replacing of
    // an earlier request are left to the bar's controller.
    void Request(TopBarWidgets widgets, bool visible, float delay) {
        Resolve<IEventDispatcher>().TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(widgets, visible, delay));
    }
    // Changes the wallet's balance only. The icons for it set off when the same tag is visualized,
    // so a test can look at the time between the two.
    void Earn(std::string_view tag, CurrencyDictionary amounts) {
        Resolve<IWalletManager>().TransactionController().MakeTransaction(
            Transaction().Earn(std::move(amounts)).AddTag(tag));
    }
};

TEST_F(TopBarTest, APopUpsRequestsReplaceEachOtherAndNeverStopWhatACountUpShows) {
    ASSERT_FALSE(Coins().IsShown()) << "the bar is hidden over the globe";
    // No time passes from here to the checks below, so neither delay can have run out. The coins
    // show because a request that is replaced takes effect at that moment and is not dropped.
    Request(TopBarWidgets::Coins, true, 2);
    Request(TopBarWidgets::Coins, true, 1);
    EXPECT_TRUE(Coins().TemporaryShown) << "the first request is applied when the second replaces it";
    EXPECT_TRUE(Coins().IsShown());
    EXPECT_TRUE(Coins().IsOnTop());
    // Longer than the second request's one second: when it comes due it finds the coins already
    // shown and must leave them so.
    Pass(1.2);
    EXPECT_TRUE(Coins().IsShown());

    Request(TopBarWidgets::Coins, false, 0);
    Frames(2);
    EXPECT_FALSE(Coins().IsShown());
    EXPECT_FALSE(Coins().IsOnTop());

    // This is the hold that a count-up takes, apart from the pop-ups' requests. The hide that
    // follows ends a request and must not touch it.
    Coins().TemporaryShow(true);
    Request(TopBarWidgets::Coins, false, 0);
    Frames(2);
    EXPECT_TRUE(Coins().IsShown()) << "a pop-up does not end what a count-up started";
    // The next line checks without a frame in between, so the hold has to end at once and not with
    // a motion.
    Coins().StopTemporaryShow(true);
    EXPECT_FALSE(Coins().IsShown());
}

TEST_F(TopBarTest, ACountUpsEndLeavesTheCoinsThatAPopUpStillAsksFor) {
    // A wheel's won coins fly in while the wheel shows the coins, or the wheel comes back and asks for them while the
    // coins still fly: either way the wheel still stands there when the count ends.
    for (const bool requestFirst : {true, false}) {
        SCOPED_TRACE(requestFirst ? "asked for, then counted" : "counted, then asked for");
        // Each order has to begin with hidden coins, or the second round could pass on what the
        // first left behind.
        ASSERT_FALSE(Coins().IsShown());
        if (requestFirst) Request(TopBarWidgets::Coins, true, 0);
        Coins().TemporaryShow(true);
        if (!requestFirst) Request(TopBarWidgets::Coins, true, 0);
        Frames(2);
        // The count's hold ends while the request still stands. A widget that kept a single flag
        // for both would hide the coins here.
        Coins().StopTemporaryShow(true);
        Frames(2);
        EXPECT_TRUE(Coins().IsShown()) << "the pop-up still asks for the coins";
        EXPECT_TRUE(Coins().TemporaryShown);
        EXPECT_TRUE(Coins().IsOnTop());

        // The request is now the last hold, so its end alone hides the coins and takes them down
        // from above the pop-ups.
        Request(TopBarWidgets::Coins, false, 0);
        Frames(2);
        EXPECT_FALSE(Coins().IsShown()) << "nothing holds the coins once the pop-up lets them go";
        EXPECT_FALSE(Coins().IsOnTop());
    }
}

TEST_F(TopBarTest, CoinsCountUpAsTheyLandAndNotBefore) {
    const int64_t before = Resolve<IWalletManager>().Balance().GetValueFor("regular");
    // The wallet holds the 120 from here on, while the pill has to go on showing the old number.
    Earn(TransactionTag::LevelReward, {{"regular", 120}});
    Frames(1);
    EXPECT_EQ(Coins().ShownCoins(), ToCurrency(before)) << "the number waits for the icons";

    auto& counting = *Coins().GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    Await("the coins to start counting", [&] { return counting.IsAnimating() && !counting.ShownText().empty(); });
    EXPECT_TRUE(Coins().IsOnTop()) << "the widget rises over the pop-ups while it counts";
    std::vector<int64_t> seen;
    // The condition also does the sampling. The number is noted before the end is tested, so the
    // last one shown is in the list too.
    Await("the count to end", [&] {
        if (std::string text = counting.ShownText(); !text.empty()) {
            // The digits are grouped with spaces, and the conversion would stop at the first one:
            // "1 120" would be read as 1.
            std::erase(text, ' ');
            seen.push_back(std::stoll(text));
        }
        return !counting.IsAnimating();
    });
    EXPECT_EQ(seen.front(), before);
    EXPECT_EQ(seen.back(), before + 120);
    // Equal neighbours count as sorted, which matters because a number may stand for several
    // frames; only a step back fails.
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_EQ(Coins().ShownCoins(), ToCurrency(before + 120));
    EXPECT_FALSE(Coins().IsShown()) << "and hides again, since the bar was hidden";
}

// The bar is hidden here, so the coins come in as it shows: they land on the coins' icon where it comes to rest, not
// where it stood, out of sight above, as they set off.
TEST_F(TopBarTest, CoinsFlyingToAHiddenBarLandOnItsIconAtRest) {
    Earn(TransactionTag::LevelReward, {{"regular", 120}});
    // The concrete manager is needed for its node, under which the icons fly, and for its
    // animator, which tells when they are done.
    auto& wallet = dynamic_cast<UIWalletManager&>(Resolve<IUIWalletManager>());
    wallet.VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    std::vector<Rect> last;
    Rect icon;
    Await("the coins to land", [&] {
        std::vector<Rect> flying;
        wallet.GetNode().ForEachInTree(
            [&](Node& node) {
                // A flying icon is known by the start of its name, the currency's key followed by
                // a comma.
                if (node.name.starts_with("regular, ")) flying.push_back(node.WorldRect());
            },
            /*includeInactive=*/false);
        // Only checks that find coins in the air overwrite the record, so it ends with the last
        // sight of them. The icon is measured at the same moment because the bar itself is moving.
        if (!flying.empty()) {
            last = std::move(flying);
            icon = Coins().GetNode().Find("icon")->WorldRect();
        }
        // The coins must have been seen first: before they set off the animator may be idle as
        // well, and the wait would end at once.
        return !last.empty() && !wallet.Animator().IsBusy();
    });
    ASSERT_FALSE(last.empty());
    // Centres may differ by less than the icon's width: for an icon 60 wide, a coin that ends 45
    // away passes and one that ends 75 away fails.
    for (const Rect& coin : last)
        EXPECT_LT(glm::distance(coin.Center(), icon.Center()), icon.width)
            << "a coin ended at " << coin.Center().x << "," << coin.Center().y << ", the icon rests at "
            << icon.Center().x << "," << icon.Center().y;
}

TEST_F(TopBarTest, TheBarAndItsPanelWriteCoinsAlike) {
    const int64_t before = Resolve<IWalletManager>().Balance().GetValueFor("regular");
    // Earning the difference brings the balance to exactly 12480 whatever it was before; from 1000
    // that is 11480.
    Earn(TransactionTag::LevelReward, {{"regular", 12480 - before}});
    auto& counting = *Coins().GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    Await("the coins to start counting", [&] { return counting.IsAnimating() && !counting.ShownText().empty(); });
    std::vector<std::string> counted;
    Await("the count to end", [&] {
        // A number that stands for several frames is listed once.
        if (std::string text = counting.ShownText(); !text.empty() && (counted.empty() || counted.back() != text))
            counted.push_back(std::move(text));
        // The text must be gone as well as the animation, so the number that is held at the end is
        // still caught.
        return !counting.IsAnimating() && counting.ShownText().empty();
    });
    // More than a start and an end, so that the grouping is also checked on a number in motion.
    ASSERT_GT(counted.size(), 2U);
    for (const std::string& text : counted) {
        std::string digits = text;
        std::erase(digits, ' ');
        // Takes the grouping away and puts it back with the formatter that writes the number at
        // rest: "12 480" becomes 12480 and must come back the same.
        EXPECT_EQ(text, ToCurrency(std::stoll(digits))) << "the count groups its digits as the number at rest";
    }
    EXPECT_EQ(counted.back(), "12 480");
    // The pill and the panel have texts of their own, and after this call both must write the
    // balance the same way.
    Coins().ShowBalance();
    EXPECT_EQ(Coins().ShownCoins(), "12 480");
    EXPECT_EQ(Coins().GetNode().Find("panel/regular")->GetInChildren<Text>(true)->GetText(), "12 480");
}

// A wallet below nought is a fault, which the server hears of: the bar shows none, never a minus.
TEST_F(TopBarTest, ABalanceBelowNoughtShowsAsNone) {
    const int64_t coins = Resolve<IWalletManager>().Balance().GetValueFor("regular");
    // Spends 50 more than there is: with 1000 coins that is 1050.
    Resolve<IWalletManager>().TransactionController().MakeTransaction(
        Transaction().Spend("regular", coins + 50).SetIsHidden(true));
    // The wallet itself keeps the -50, so the nought below is made by the display and not by the
    // balance.
    ASSERT_EQ(Resolve<IWalletManager>().Balance().GetValueFor("regular"), -50);
    Coins().ShowBalance();
    Frames(2);
    EXPECT_EQ(Coins().ShownCoins(), "0");
    EXPECT_EQ(Coins().GetNode().Find("panel/regular")->GetInChildren<Text>(true)->GetText(), "0");
}

TEST_F(TopBarTest, AnInterruptionEndsTheCountAtOnce) {
    Earn(TransactionTag::LevelReward, {{"regular", 5000}});
    auto& counting = *Coins().GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    Await("the coins to start counting", [&] { return !counting.ShownText().empty(); });
    // The event carries an action of its own, left empty here, since only the widget's answer to
    // the interruption is checked.
    Resolve<IEventDispatcher>().TriggerEvent(LevelRewardInterruptionEvent{.InterruptAction = [] {}});
    Frames(3);
    // Within three frames the pill has to stand on the whole balance: from 1000 it goes straight
    // to 6000 and does not count on.
    EXPECT_FALSE(counting.IsAnimating());
    EXPECT_EQ(Coins().ShownCoins(), ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular")));
}

// The bar hides on a change of screen while coins still count; the coins come back with their balance, and count up
// again at the next reward.
TEST_F(TopBarTest, ACountThatTheBarsHidingCutsShortEndsOnTheBalance) {
    auto& counting = *Coins().GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    // Reads the wallet at each call, because the second reward moves the balance that the pill is
    // compared with.
    const auto balance = [&] { return ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular")); };
    // The booster travels under the same tag as the coins, so its count may be due in this widget
    // too when the widget goes away.
    Earn(TransactionTag::LevelReward, {{"regular", 300}, {"bomb", 1}});
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    Await("the coins to start counting", [&] { return !counting.ShownText().empty(); });
    // The node is switched off directly, without a hide request, so the running count gets no
    // chance to end in order.
    Coins().GetNode().SetActive(false);
    Frames(2);
    Coins().GetNode().SetActive(true);
    Frames(2);
    EXPECT_FALSE(counting.IsAnimating());
    EXPECT_EQ(counting.ShownText(), "") << "no booster is left in the coins' place";
    EXPECT_TRUE(Coins().GetNode().Find("body")->IsActive());
    EXPECT_EQ(Coins().ShownCoins(), balance());

    // A second reward shows that the cut count left nothing blocked: the animation has to start
    // and end once more.
    Earn(TransactionTag::LevelReward, {{"regular", 40}});
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    Await("the next count to start", [&] { return counting.IsAnimating(); });
    Await("and to end", [&] { return !counting.IsAnimating(); });
    EXPECT_EQ(Coins().ShownCoins(), balance());
}

TEST_F(TopBarTest, TheNoMoreLivesPopUpLiftsTheLivesAndCoinsOverItself) {
    // A new game has five lives, so this leaves none.
    for (int i = 0; i < 5; ++i) LivesService().SpendLife(true);
    Resolve<IModalsBuilder>()
        .CreateModalView<IModalsController>(ModalsType::MapNoMoreLives)
        ->ShowModal(ShowMode::Immediate);
    // The test sends no request of its own: the pop-up has to ask for both pills by itself as it
    // opens.
    Pass(1.5);
    EXPECT_TRUE(Lives().IsOnTop());
    EXPECT_TRUE(Coins().IsOnTop());
    // A picture is written only where TAMSPRIG_FILM_DIR names a folder; the checks are the same
    // without it.
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "no-lives.png", System<Renderer>().Screenshot().EncodePng());
    Resolve<IModalsManager>().HideAllModals();
    Pass(1.5);
    // The bar was hidden before the pop-up, so the pills have to leave the screen again and not
    // stay in a row of their own.
    EXPECT_FALSE(Lives().IsShown());
    EXPECT_FALSE(Coins().IsOnTop());
}

TEST_F(TopBarTest, TheLivesShowTheirCapTheSurplusAndTheCountdown) {
    auto& lives = Lives();
    const auto heart = [&] { return lives.GetNode().Find("icon")->Require<Image>().sprite->name; };
    EXPECT_EQ(TextOf(lives, "heartNumber"), "5");
    EXPECT_EQ(heart(), "icon_life");
    EXPECT_TRUE(lives.GetNode().Find("full")->IsActive());
    EXPECT_FALSE(lives.GetNode().Find("timer")->IsActive());

    // Ignoring the cap, two lives go on top of five. The pill writes the seven as 5 with +2 beside
    // it.
    LivesService().AddLife({.Count = 2, .Hidden = true, .IsIgnoreCap = true});
    EXPECT_EQ(TextOf(lives, "heartNumber"), "5");
    EXPECT_TRUE(lives.GetNode().Find("surplus")->IsActive());
    EXPECT_EQ(TextOf(lives, "surplus/label"), "+2");

    // Seven less four is three: the first two come off the surplus, the other two go below the
    // cap, which brings the countdown.
    for (int i = 0; i < 4; ++i) LivesService().SpendLife(true);
    EXPECT_EQ(TextOf(lives, "heartNumber"), "3");
    EXPECT_FALSE(lives.GetNode().Find("surplus")->IsActive());
    EXPECT_TRUE(lives.GetNode().Find("timer")->IsActive());
    EXPECT_FALSE(lives.GetNode().Find("full")->IsActive());

    LivesService().SetInfiniteTimePeriod(30);
    // The change event is raised by hand after the period is set, and the checks follow without a
    // frame in between, so the pill has to redraw within the call.
    LivesService().LifeCountChangeEvent();
    EXPECT_EQ(TextOf(lives, "heartNumber"), "") << "infinite lives have no number";
    EXPECT_EQ(heart(), "icon_life_inf") << "but the heart of endless lives";
    EXPECT_TRUE(lives.GetNode().Find("timer")->IsActive());
}

TEST_F(TopBarTest, TheLivesWaitForTheirHearts) {
    auto& lives = Lives();
    for (int i = 0; i < 5; ++i) LivesService().SpendLife(true);
    // Nothing visualizes this tag until far below, so these two hearts stay owed to the display
    // all that time.
    Earn(TransactionTag::Quest, {{"life", 2}});
    EXPECT_EQ(TextOf(lives, "heartNumber"), "0") << "lives still to be flown are not shown";

    // This grant is not hidden and flies its hearts by itself. The service has 2 + 3 = 5 at once,
    // while the pill still stands at 0.
    LivesService().AddLife({.Count = 3});
    EXPECT_EQ(LivesService().GetNumberOfLives(), 5);
    EXPECT_EQ(TextOf(lives, "heartNumber"), "0") << "nor those in the air";
    EXPECT_TRUE(lives.GetNode().Find("timer")->IsActive());
    auto& counting = *lives.GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    Await("the hearts to count up", [&] { return counting.IsAnimating(); });
    Await("the count to end", [&] { return !counting.IsAnimating(); });
    // Only the three that landed are added. A pill that read the service when the count ended
    // would jump to 5 and swallow the quest's two.
    EXPECT_EQ(TextOf(lives, "heartNumber"), "3");

    // The pill must hold its 3 until this count is over and only then take on the last two, 3 + 2
    // = 5, which also ends the countdown.
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::Quest);
    Await("the quest's hearts to count up", [&] { return counting.IsAnimating(); });
    EXPECT_EQ(TextOf(lives, "heartNumber"), "3");
    Await("the count to end", [&] { return !counting.IsAnimating(); });
    EXPECT_EQ(TextOf(lives, "heartNumber"), "5");
    EXPECT_TRUE(lives.GetNode().Find("full")->IsActive());
    EXPECT_FALSE(lives.GetNode().Find("timer")->IsActive());

    LivesService().SpendLife(true);
    // One life is spent and one given without a flight, so the pill goes by way of 4 back to 5
    // with no frame in between.
    LivesService().AddLife({.Count = 1, .Hidden = true});
    EXPECT_EQ(TextOf(lives, "heartNumber"), "5") << "a hidden grant shows at once";

    // A heart that fills the lives turns the countdown to "Full" in the frame that its count reaches the cap, not
    // once the count has held and ended.
    LivesService().SpendLife(true);
    EXPECT_TRUE(lives.GetNode().Find("timer")->IsActive());
    LivesService().AddLife({.Count = 1});
    // Stops at the moment the number arrives, with the count still running. Waiting for the end of
    // the count could not tell the two moments apart.
    Await("the heart to count up to the cap", [&] { return counting.ShownText() == "5"; });
    EXPECT_TRUE(counting.IsAnimating());
    EXPECT_TRUE(lives.GetNode().Find("full")->IsActive());
    EXPECT_FALSE(lives.GetNode().Find("timer")->IsActive());
    Await("the count to end", [&] { return !counting.IsAnimating(); });
    EXPECT_TRUE(lives.GetNode().Find("full")->IsActive());
}

TEST_F(TopBarTest, TheLivesCountAndTheirFullAgreeInEveryFrameOfAChainOfHearts) {
    auto& lives = Lives();
    auto& counting = *lives.GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    // The pill says "Full" exactly when it shows the cap, and counts down otherwise.
    const auto agree = [&] {
        const std::string shown = TextOf(lives, "heartNumber");
        const bool full = lives.GetNode().Find("full")->IsActive(), timer = lives.GetNode().Find("timer")->IsActive();
        // Both directions count: "Full" beside a 3 fails, and so does a countdown beside a 5. The
        // second half rules out that both show, or neither.
        return full == (shown == "5") && timer == !full;
    };
    // Two lives below the cap, which the two hearts of the quest fill exactly.
    for (int i = 0; i < 2; ++i) LivesService().SpendLife(true);
    ASSERT_TRUE(agree());

    // Hearts that a reward pop-up will fly later fill the lives at once, but the pill waits for them.
    Earn(TransactionTag::Quest, {{"life", 2}});
    EXPECT_EQ(LivesService().GetNumberOfLives(), 5);
    EXPECT_EQ(TextOf(lives, "heartNumber"), "3");
    EXPECT_TRUE(agree()) << "3 beside Full";
    // Half a minute's worth is not needed: thirty frames without any flight are enough to catch a
    // pill that slips to 5 by itself. Each check comes before its frame, so the starting state is
    // covered too.
    for (int frame = 0; frame < 30; ++frame, Frames()) ASSERT_TRUE(agree()) << frame;

    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::Quest);
    Await("the hearts to count up", [&] { return counting.IsAnimating(); });
    // The limit of 600 frames ends the loop even if the count never does, and the check for 5 then
    // speaks.
    for (int frame = 0; counting.IsAnimating() && frame < 600; ++frame, Frames())
        ASSERT_TRUE(agree()) << frame << ": " << TextOf(lives, "heartNumber");
    EXPECT_EQ(TextOf(lives, "heartNumber"), "5");
    EXPECT_TRUE(agree());
}

TEST_F(TopBarTest, TheLivesPanelStandsAlone) {
    Node& host = Node::Create("host");
    // The panel is made outside the bar and gets only the app's context, so it has to follow the
    // lives without the bar's controller.
    auto& panel = FindAsset<Template>("LivesPanelWidget")->Instantiate<LivesPanel>(&host);
    panel.Init(App().Context());
    const auto text = [&](std::string_view name) { return panel.GetNode().Find(name)->Require<Text>().GetText(); };
    // The panel writes "Full" in the place of the number, where the bar's pill keeps its 5 and
    // shows a separate node.
    EXPECT_EQ(text("heartNumber"), "Full");
    EXPECT_FALSE(panel.GetNode().Find("timer")->IsActive());

    LivesService().AddLife({.Count = 2, .Hidden = true, .IsIgnoreCap = true});
    EXPECT_EQ(text("heartNumber"), "Full") << "extra lives still read as full";
    EXPECT_EQ(text("surplus/label"), "+2");

    // Five and two less four is three, below the cap, so the number and the countdown take the
    // place of the word.
    for (int i = 0; i < 4; ++i) LivesService().SpendLife(true);
    EXPECT_EQ(text("heartNumber"), "3");
    EXPECT_TRUE(panel.GetNode().Find("timer")->IsActive());

    LivesService().SetInfiniteTimePeriod(30);
    LivesService().LifeCountChangeEvent();
    EXPECT_EQ(text("heartNumber"), "∞");
    host.Destroy();
}

TEST_F(TopBarTest, APopUpsBalanceWaitsForTheIconsAsTheBarDoesAndADroppedCoinEndsWhereItFell) {
    Node& host = Node::Create("host");
    auto& label = FindAsset<Template>("LightweightWallet")->Instantiate<LightweightWalletWidget>(&host);
    label.Init(App().Context());
    const auto shown = [&] { return label.GetNode().Find("label")->Require<Text>().GetText(); };
    EXPECT_EQ(shown(), "1 000");
    Earn(TransactionTag::LevelReward, {{"regular", 70}});
    // The transaction has already gone through, so a label that read the balance directly would
    // say 1 070 here.
    EXPECT_EQ(shown(), "1 000") << "like the top bar, it waits for the icons";
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    Frames(1);
    EXPECT_EQ(shown(), "1 000") << "and for their count-up";
    auto& counting = *Coins().GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    // Waits on the label and reads the bar's counter in the same moment, so a label that ran ahead
    // or lagged behind would not match it.
    Await("the count to end", [&] { return shown() == "1 070"; });
    EXPECT_EQ(counting.ShownText(), "1 070") << "the two end together";

    auto& coin = FindAsset<Template>("CurrencyDropable")->Instantiate<GenericCurrencyDropable>(&host);
    std::optional<Vec3> endedAt;
    // No executor is given, and the drop still has to run to its end. The callback keeps a copy of
    // the position and not the node.
    coin.StartDrop(nullptr, [&](Node& icon) { endedAt = icon.WorldPosition(); }, 1, true);
    // The drop tells its own length; the extra 0.2 s leaves room for the last frame and the
    // callback.
    Pass(coin.DurationSeconds() + 0.2);
    ASSERT_TRUE(endedAt.has_value());
    EXPECT_NE(endedAt->x, 0) << "it bounced sideways";
    host.Destroy();
}

// Asked to play again, a drop starts its next motion in the next frame on the executor that it was started on.
TEST_F(TopBarTest, ADropAskedToPlayAgainStartsItsNextMotionOnItsExecutor) {
    // Counts the starts and then hands them to the real executor, so the motion truly runs and the
    // coin behaves as it does elsewhere.
    struct CountingExecutor : CoroutineExecutor {
        RoutineHandle StartCoroutine(Owner host, Routine routine) override {
            ++started;
            return CoroutineExecutor::StartCoroutine(std::move(host), std::move(routine));
        }
        int started = 0;
    } executor;
    Node& host = Node::Create("host");
    auto& coin = FindAsset<Template>("CurrencyDropable")->Instantiate<GenericCurrencyDropable>(&host);
    coin.StartDrop(&executor, {}, 1, false);
    EXPECT_EQ(executor.started, 1);
    Pass(0.3);
    // The flag is a request and not a state: the coin takes it back as it starts the motion, or it
    // would start another in every frame.
    coin.PlayAnimation = true;
    Frames(1);
    EXPECT_EQ(executor.started, 2);
    EXPECT_FALSE(coin.PlayAnimation);
    // Two more frames with the flag down must add no start.
    Frames(2);
    EXPECT_EQ(executor.started, 2) << "one motion for each time it is asked";
    // The host is destroyed while the local executor, whose address the coin was given, still
    // exists.
    host.Destroy();
}

/// The bar on the city map, with a finger.
class TopBarOnTheMapTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // On the map the bar stands in its row, so these tests begin with shown pills, unlike
        // those over the globe.
        OpenMap();
    }

    WalletTopBarWidget& Coins() {
        auto* bar = Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
        return dynamic_cast<WalletTopBarWidget&>(*bar->Widget(2));
    }
};

TEST_F(TopBarOnTheMapTest, ThePlusOpensTheWalletAndATapElsewhereClosesIt) {
    ASSERT_TRUE(Coins().IsShown());
    driver->Tap("plus");
    Pass(0.5);
    // The tap that opens the panel is over by now, so a panel that took it for a tap elsewhere
    // would be closed again here.
    EXPECT_TRUE(Coins().IsPanelOpen()) << "the tap that opens the panel does not close it";
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "wallet-open.png", System<Renderer>().Screenshot().EncodePng());
    EXPECT_TRUE(Sees("premium"));
    driver->Tap(Vec2{270, 500});
    Frames(3);
    EXPECT_FALSE(Coins().IsPanelOpen());
    // The map logs faults of its own as it opens.
    for (const std::string& error : TakeErrors()) {
        // Just these two kinds of message are let through; any other error gathered during the
        // test fails it.
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key"),
                                          testing::HasSubstr("is the first level in LevelConfig")));
    }
}

// Rewards fly to the lives and coins while a pop-up is open, and the pills rise over it: they keep off its title, also
// on the Teams pop-up, whose ribbon stands in the top bar's band.
TEST_F(TopBarOnTheMapTest, ThePillsLiftedOverAPopUpKeepOffItsTitle) {
    auto* bar = Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    for (const ModalsType type : {ModalsType::Social, ModalsType::MapNoMoreLives, ModalsType::LevelStart}) {
        SCOPED_TRACE(std::string(ToString(type)));
        Resolve<IModalsBuilder>().CreateModalView<IModalsController>(type)->ShowModal(ShowMode::Immediate);
        Pass(1.5);
        // One event asks for both pills, with their flags joined, and without a delay.
        Resolve<IEventDispatcher>().TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Lives | TopBarWidgets::Coins, true, 0));
        Pass(1);
        if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
            System<FileSystem>().Write(Path(folder) / fmt::format("lifted-{}.png", ToString(type)),
                                       System<Renderer>().Screenshot().EncodePng());
        const std::vector<Node*> titles = driver->FindVisible("ribbon/title");
        // Exactly one title may be in sight, so that the ribbon measured belongs to the pop-up of
        // this round and not to one still closing.
        ASSERT_EQ(titles.size(), 1u);
        const Rect title = titles.front()->WorldRect();
        for (TopBarWidget* pill : {bar->Widget(0), bar->Widget(2)}) {
            // A pill that was not lifted could keep off the title merely by being somewhere else,
            // so this has to hold before the rectangles are compared.
            ASSERT_TRUE(pill->IsOnTop());
            const Rect rect = pill->GetNode().WorldRect();
            EXPECT_FALSE(rect.Overlaps(title))
                << pill->GetNode().name << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                << ", the title at " << title.x << "," << title.y << " " << title.width << "x" << title.height;
        }
        // The request is taken back before the pop-up closes, so the next round begins with pills
        // that nothing holds up.
        Resolve<IEventDispatcher>().TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Lives | TopBarWidgets::Coins, false, 0));
        Resolve<IModalsManager>().HideAllModals();
        Pass(1.5);
    }
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key"),
                                          testing::HasSubstr("is the first level in LevelConfig")));
    }
}

/// The bar on the city map in a phone's window and in a laptop's.
class TopBarInAWindowTest : public TopBarOnTheMapTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        // Set ahead of the base's set-up, which also opens the map, so that the bar is laid out
        // for this window from the start.
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        TopBarOnTheMapTest::SetUp();
    }
    TopBarController& Bar() { return *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true); }
    void Request(TopBarWidgets widgets, bool visible, float delay = 0) {
        Resolve<IEventDispatcher>().TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(widgets, visible, delay));
    }
    /// Coins flying in, as a prize's do.
    void Reward() {
        // Earns and visualizes in one go, so the coins set off without waiting for a pop-up to
        // release them.
        Resolve<IWalletManager>().TransactionController().MakeTransaction(
            Transaction().Earn({{"regular", 40}}).AddTag(TransactionTag::LevelReward));
        Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    }
    void Open(ModalsType type) {
        Resolve<IModalsBuilder>().CreateModalView<IModalsController>(type)->ShowModal(ShowMode::Immediate);
    }
};

// Pop-ups lift the lives and coins over themselves, rewards fly to them, and the bar comes and goes under the pop-ups,
// in any order and often in the middle of a widget's motion: once the pop-ups are gone every pill is back in its row.
TEST_P(TopBarInAWindowTest, EveryLiftEndsWithThePillsBackInTheirRow) {
    const TopBarWidgets both = TopBarWidgets::Lives | TopBarWidgets::Coins;
    // Each order returns with whatever it left open or moving. The loop below does the closing and
    // waiting, so it is the same for all of them.
    const std::vector<std::pair<std::string_view, std::function<void()>>> orders{
        {"a loss's page: a show now and again after a second, a reward, a hide, the close",
         [&] {
             Open(ModalsType::MapNoMoreLives);
             Pass(0.1);
             Request(TopBarWidgets::Coins, true);
             Request(TopBarWidgets::Coins, true, 1);
             Pass(0.15);
             Reward();
             // The 0.15 s and these 1.1 s make 1.25 s, so the show that was asked for with a delay
             // of one second has come due before the hide.
             Pass(1.1);
             Request(TopBarWidgets::Coins, false);
             Pass(0.1);
         }},
        {"hidden in the middle of its way in, and closed in the middle of its way out",
         [&] {
             Open(ModalsType::Social);
             Pass(1);
             Request(both, true);
             Pass(0.12);
             Request(both, false);
             Pass(0.1);
         }},
        {"closed while the reward still flies",
         [&] {
             Open(ModalsType::Social);
             Pass(1);
             Reward();
             Pass(0.3);
         }},
        {"a second lift over the first, a hide after a delay, a second pop-up and the closes",
         [&] {
             Open(ModalsType::LevelStart);
             Pass(0.2);
             Request(TopBarWidgets::Lives, true);
             Pass(0.1);
             Request(both, true);
             Reward();
             Pass(0.2);
             Request(both, false, 0.25);
             Open(ModalsType::Social);
             // The hide was asked for with a delay of 0.25 s, so it comes due within these 0.3 s,
             // while the second pop-up is already open.
             Pass(0.3);
             Request(TopBarWidgets::Coins, true);
             Pass(0.05);
             Resolve<IModalsManager>().HideAllModals();
             Pass(0.05);
             // This hide arrives after the pop-ups have been told to close, so it must not depend
             // on one of them still standing.
             Request(TopBarWidgets::Coins, false);
         }},
    };
    TopBarController& bar = Bar();
    const std::array<TopBarWidget*, 3> pills{bar.Widget(0), bar.Widget(1), bar.Widget(2)};
    std::array<Rect, 3> rows;
    // The rows are measured once, at rest and before the first order. Comparing with them needs no
    // fixed coordinates, so it works in both windows, and a small shift left by each order would
    // add up.
    for (size_t i = 0; i < pills.size(); ++i) {
        ASSERT_TRUE(pills[i]->IsShown());
        rows[i] = pills[i]->GetNode().WorldRect();
    }
    for (const auto& [order, play] : orders) {
        SCOPED_TRACE(std::string(order));
        play();
        Resolve<IModalsManager>().HideAllModals();  // what the order left open
        Pass(3);
        Settle();
        // A pop-up that is still open could rightly hold a pill up, so the positions mean
        // something only once none is left.
        ASSERT_FALSE(Resolve<IModalsManager>().IsShowingAModal(true));
        for (size_t i = 0; i < pills.size(); ++i) {
            const Rect rect = pills[i]->GetNode().WorldRect();
            EXPECT_TRUE(pills[i]->IsShown()) << pills[i]->GetNode().name;
            // Checked beside the position: a pill could stand in its row and yet still be drawn
            // over the next pop-up.
            EXPECT_FALSE(pills[i]->IsOnTop()) << pills[i]->GetNode().name;
            EXPECT_NEAR(rect.x, rows[i].x, 0.5f) << pills[i]->GetNode().name;
            EXPECT_NEAR(rect.y, rows[i].y, 0.5f)
                << pills[i]->GetNode().name << " rests at " << rect.y << ", its row at " << rows[i].y;
        }
    }
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key"),
                                          testing::HasSubstr("is the first level in LevelConfig")));
    }
}

// A pop-up's close button in its top corner stays in sight and takes its tap while the lives and coins are lifted over
// the pop-up for a reward.
TEST_P(TopBarInAWindowTest, TheLiftedPillsLeaveAPopUpsCloseButtonInSight) {
    TopBarController& bar = Bar();
    // Each type is paired with the path of its button because the view's name does not follow from
    // it: MapNoMoreLives shows OutOfLivesModal.
    for (const auto& [type, close] : std::initializer_list<std::pair<ModalsType, std::string_view>>{
             {ModalsType::Social, "SocialModal/close"},
             {ModalsType::MapNoMoreLives, "OutOfLivesModal/close"},
             {ModalsType::LevelStart, "StartLevelModal/close"},
             {ModalsType::Store, "StoreModal/close"}}) {
        SCOPED_TRACE(std::string(ToString(type)));
        Open(type);
        Pass(1.5);
        Request(TopBarWidgets::Lives | TopBarWidgets::Coins, true);
        Pass(1);
        if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
            System<FileSystem>().Write(
                Path(folder) / fmt::format("close-{}-{}x{}.png", ToString(type), GetParam()[0], GetParam()[1]),
                System<Renderer>().Screenshot().EncodePng());
        const std::vector<Node*> buttons = driver->FindVisible(close);
        ASSERT_EQ(buttons.size(), 1u);
        const Rect button = buttons.front()->WorldRect();
        for (TopBarWidget* pill : {bar.Widget(0), bar.Widget(2)}) {
            // The buttons and pills are compared only when both pills are up, since a pill left in
            // its row would prove nothing.
            ASSERT_TRUE(pill->IsOnTop());
            const Rect rect = pill->GetNode().WorldRect();
            EXPECT_FALSE(rect.Overlaps(button))
                << pill->GetNode().name << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                << ", the close button at " << button.x << "," << button.y << " " << button.width << "x"
                << button.height;
        }
        // Goes beyond the rectangles: something that reached past a pill's own rectangle could
        // still catch the tap, and then the pop-up would stay open.
        Tap(close);
        EXPECT_FALSE(IsOpen(type)) << "the close button took the tap";
        Request(TopBarWidgets::Lives | TopBarWidgets::Coins, false);
        // Closes whatever the tap may have brought up or left behind, so the next type opens over
        // an empty map.
        Resolve<IModalsManager>().HideAllModals();
        Pass(1.5);
        Settle();
    }
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key"),
                                          testing::HasSubstr("is the first level in LevelConfig")));
    }
}

// Coins that the shop pays, as a purchase's claim does, fly to the shop's own count of coins on its rim and rise
// there: none climbs over the shop's ribbon on its way, and the risen pill stands on that count, clear of the ribbon,
// the tabs and the category's title.
TEST_P(TopBarInAWindowTest, OverTheShopTheCoinsFlyToItsOwnCountUnderItsTitles) {
    Open(ModalsType::Store);
    Pass(1.5);
    const Rect ribbon = driver->FindVisible("StoreModal/ribbon").at(0)->WorldRect();
    // Measured before the reward, since the risen pill is going to stand on this spot. If nothing
    // is in sight, at throws and the test ends there.
    const Rect count = driver->FindVisible("StoreModal/wallet/coins").at(0)->WorldRect();
    std::vector<std::pair<std::string, Rect>> titles{{"the ribbon", ribbon}};
    // A name may match several nodes in sight, and each of them has to stay clear of the pill.
    for (const std::string_view name : {"StoreModal/tabs", "StoreModal/heading"})
        for (const Node* node : driver->FindVisible(name)) titles.emplace_back(name, node->WorldRect());
    auto& wallet = dynamic_cast<UIWalletManager&>(Resolve<IUIWalletManager>());
    TopBarWidget& coins = *Bar().Widget(2);
    Reward();
    // Starts far below the shop, so the first coin seen sets the value.
    float highest = -1e9f;
    std::optional<Rect> risen, landed;
    Await("the coins to land", [&] {
        wallet.GetNode().ForEachInTree(
            [&](Node& node) {
                if (!node.name.starts_with("regular, ")) return;
                // Height grows upwards here, so the maximum is the coin's top edge. The highest
                // point of the whole flight is kept, not just the last.
                highest = std::max(highest, node.WorldRect().Max().y);
                landed = node.WorldRect();
            },
            /*includeInactive=*/false);
        // Overwritten as long as the pill is up, so it holds the latest place and not one from the
        // way there.
        if (coins.IsOnTop()) risen = coins.GetNode().WorldRect();
        return landed && !wallet.Animator().IsBusy();
    });
    EXPECT_LT(highest, ribbon.Min().y) << "a coin climbed over the ribbon, which stands from " << ribbon.Min().y;
    ASSERT_TRUE(risen.has_value()) << "the coins rose over the shop";
    EXPECT_TRUE(count.Contains(risen->Center())) << "the risen coins stand on the shop's own count";
    // The distance is measured between centres: on a pill 200 wide, a coin may end less than 100
    // from the middle.
    EXPECT_LT(glm::distance(landed->Center(), risen->Center()), risen->width / 2) << "and the coins land on them";
    for (const auto& [name, rect] : titles) EXPECT_FALSE(risen->Overlaps(rect)) << "the risen coins over " << name;
    Resolve<IModalsManager>().HideAllModals();
    Pass(1.5);
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key"),
                                          testing::HasSubstr("is the first level in LevelConfig")));
    }
}

/// Paris's map after ten wins: ten bronze stars, and Notre-Dame's restoring asks for five of them.
class StarsOnTheMapTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        options.offline = true;
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        // The last two numbers are the first and the last win to enter. The location is set up
        // before them, and the map opens after them, so it finds the ten stars in place.
        WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 10);
        OpenMap();
        // Closing one pop-up can let a waiting one open, so the map is cleared in three rounds of
        // waiting and closing.
        for (int round = 0; round < 3; ++round) {
            Pass(3);
            Resolve<IModalsManager>().HideAllModals();
            Pass(1);
        }
    }

    TopBarController& Bar() { return *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true); }
    /// What the bar's stars show, and the bronze stars of the wallet's panel.
    std::string Counter() { return Bar().Widget(1)->GetNode().Find("number")->Require<Text>().GetText(); }
    std::string Panel() {
        // The wallet's panel hangs under the coins' pill. Its row for the bronze stars is called
        // "classic", the key under which a win's star is earned too.
        return Bar().Widget(2)->GetNode().Find("classic")->Find("number")->Require<Text>().GetText();
    }
    /// Taps the story's restore and watches the stars that fly, as many as fly at once at most; they show no count.
    size_t RestoreAndCountTheFlyingStars() {
        driver->Tap("StoryModal/restore");
        size_t most = 0;
        // Runs its 120 frames in full and does not stop at the first landing, so a result of 0
        // means that no star flew in all that time.
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            std::vector<std::string> counts;
            size_t now = 0;
            for (Node* flights : driver->FindVisible("StoryModal/flights")) {
                for (Node* icon : flights->Children()) {
                    // Only icons that are active count as flying, so one that has landed and been
                    // switched off no longer adds to the number.
                    if (!icon->IsActiveInTree()) continue;
                    ++now;
                    icon->ForEachInTree([&](Node& part) {
                        if (const Text* text = part.Get<Text>(); text && part.IsActiveInTree())
                            counts.push_back(text->GetText());
                    });
                }
            }
            // Keeps the peak: frames with 3, 5 and 2 icons in the air give 5.
            most = std::max(most, now);
            EXPECT_THAT(counts, testing::IsEmpty());
        }
        Settle();
        return most;
    }
    std::string StoryBronze() {
        // Opens the story and leaves it open. The restoring taps a button in it, and a caller that
        // wants the map back has to close it.
        Popup<StoryModalController>(ModalsType::Story).ShowModal(ShowMode::Immediate, ModalsTags::Quest);
        Await("the story", [&] { return IsOpen(ModalsType::Story); });
        Settle();
        return TextOf("StoryModal/bronzeBalance/label");
    }
};

// The bar counts the stars that a wonder spends, as the wallet's panel and the story do: all three take the price
// off together, and a level's star then steps the bar up from what is left.
TEST_F(StarsOnTheMapTest, AWondersPriceLeavesTheBarThePanelAndTheStoryAtOneCount) {
    // The wins were given behind the bar's back; it reads the balance as it hides for the story.
    EXPECT_EQ(StoryBronze(), "10");
    ASSERT_EQ(Counter(), "10");
    EXPECT_EQ(Panel(), "10");

    // The five stars fly from the story's balance to the wonder, one icon a star, with no "+" count: they are spent.
    EXPECT_EQ(RestoreAndCountTheFlyingStars(), 5u);
    // Ten less the price of five, read while the story is still open.
    EXPECT_EQ(Counter(), "5") << "the price leaves the bar as the restoring starts";
    EXPECT_EQ(Panel(), "5");
    // Closing one pop-up may bring up the next, so this goes on until none is shown, ten rounds at
    // most.
    for (int round = 0; round < 10 && Resolve<IModalsManager>().IsShowingAModal(true); ++round) {
        Resolve<IModalsManager>().HideAllModals();
        Pass(2);
    }
    // Read once more with the pop-ups gone: none of the closings may take the price a second time
    // or give it back.
    EXPECT_EQ(Counter(), "5");
    EXPECT_EQ(StoryBronze(), "5");
    Resolve<IModalsManager>().HideAllModals();
    Pass(2);

    // The next win's star, flown to the bar as the map flies it.
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 11, 11);
    // The win above has already put the star into the balance. Only the flight is asked for here,
    // as a full transaction would count the star twice and show 7 for 6.
    Resolve<IWalletManager>().TransactionController().MakeOnlyVisualTransaction(
        Transaction().Earn("classic", 1).AddTag(TransactionTag::LevelReward));
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    Frames(2);
    EXPECT_EQ(Counter(), "5") << "not ahead of its star";
    // Leaves time for the star to land; only then may the bar step from 5 to 6, and the panel with
    // it.
    Pass(4);
    EXPECT_EQ(Counter(), "6");
    EXPECT_EQ(Panel(), "6");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A new player's first restoring is the lesson's stand-in wonder, whose star is asked for but never spent: none flies
// from the story, and the bar, the panel and the story keep it.
TEST_F(StarsOnTheMapTest, TheLessonsStandInWonderKeepsTheStarThatItAsksFor) {
    PlayerProfileLocal::SetTutorialEnabled(true);
    FakeWonder::ShouldShowFakeWonder = true;
    EXPECT_EQ(StoryBronze(), "10");
    ASSERT_EQ(TextOf("StoryWonderCard/title"), "Le Marais");
    EXPECT_EQ(RestoreAndCountTheFlyingStars(), 0u);
    Resolve<IModalsManager>().HideAllModals();
    Pass(2);
    // The story is opened anew, so its number is written afresh and not left over from before the
    // restoring.
    EXPECT_EQ(StoryBronze(), "10");
    EXPECT_EQ(Counter(), "10");
    EXPECT_EQ(Panel(), "10");
    Resolve<IModalsManager>().HideAllModals();
    Pass(1);
    // The setting is static and outlives the fixture, so it is switched off again before the test
    // ends.
    PlayerProfileLocal::SetTutorialEnabled(false);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The same two window shapes for each test of the fixture, upright and wide.
INSTANTIATE_TEST_SUITE_P(Windows, TopBarInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
