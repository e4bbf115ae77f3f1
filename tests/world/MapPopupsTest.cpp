/*
 * Drives the map's pop-ups in a running game, from a level's start to the refill of lives, the
 * loading of a city, the story, the pals and the trading cards. A test puts the saved state, stock
 * or wallet into a known condition, opens a pop-up through its controller or its manager, taps it
 * by node path and reads back what is visible and what the managers now hold. State set by a test
 * is read when a pop-up opens, so it has to be in place before that. LocalsModalTest adds a card
 * with a config of its own, and MapPopupsInAWindowTest repeats a layout test in two window shapes.
 */
#include <gmock/gmock.h>

#include "account/level/LastLevelPlayedData.h"
#include "account/level/LevelConfigExtension.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/bundles/LocationBundleManager.h"
#include "config/IConfig.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/IapPurchaseModal.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/system/Device.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "hud/GenericHudManager.h"
#include "level/start/BoosterView.h"
#include "level/start/LevelStarter.h"
#include "level/start/StartLevelAdReward.h"
#include "level/start/StartLevelModal.h"
#include "net/TimeManager.h"
#include "platform/ads/AdsMediation.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "util/RewardsUtility.h"
#include "world/cities/LocationManager.h"
#include "world/globe/SafeMapOpener.h"
#include "world/map/popups/CityLoadingModal.h"
#include "world/map/popups/LocalsModal.h"
#include "world/map/popups/NoMoreLivesModal.h"
#include "world/map/screen/MapFlow.h"
#include "world/narrative/StoryModal.h"
#include "world/pals/FurryPalsManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

/// Paris entered, with no pop-up open.
class MapPopupsTest : public PopupFixture {
protected:
    // State() looks levels up in the current location, so Paris has to be current before a test
    // body runs.
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
    }

    /// The fifth level's start, the first four won, with none of the three boosters that a start's video may give.
    void OpenTheFifthLevelWithNoBooster() {
        for (int number = 1; number <= 4; ++number) State(fmt::format("paris{}", number)).Stage = 1;
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris4");
        // Adding the negative of the present amount brings the stock to exactly zero, whatever the
        // profile began with.
        for (const std::string uid : {"linecrush", "bomb", "lightningstrike"})
            Inventory().AddBooster(uid, -Inventory().GetBoosterAmount(uid));
        // The video loads in its own time, so the start opens once one is ready and the test does
        // not hang on how fast that was.
        Await("a loaded video", [&] { return Resolve<VideoAdsPresenter>().IsReady(); });
        OpenStart("paris5");
    }
    /// Plays the start's video to its end and closes it, which brings its gift.
    void WatchTheStartsVideo() {
        Tap("StartLevelModal/video");
        // The overlay can show while the film still loads, so the wait also asks that the loading
        // mark is gone.
        Await("the video", [&] { return Sees("RewardedAdOverlay/film") && !Sees("RewardedAdOverlay/loading"); });
        auto& video = driver->FindVisible("RewardedAdOverlay").at(0)->Require<RewardedAdView>();
        // The film has to run to its end before it is closed, hence a limit of its own for this
        // wait.
        Await("the end of the video", [&] { return video.IsCompleted(); }, 900);
        Tap("RewardedAdOverlay/close");
        Await("the gift", [&] { return IsOpen(ModalsType::StartLevelAdReward); });
    }

    // Returns the live state, so writing to it changes the game's own progress. The uid must have
    // a state in the current city, since the pointer is used unchecked.
    PBGame::LevelState& State(std::string_view levelUid) {
        return *Resolve<IPlayerManager>().CurrentLocation()->GetLevelState(levelUid);
    }
    IInventory& Inventory() { return Resolve<IPlayerManager>().PlayerInventory(); }
    int64_t Coins() { return Resolve<IWalletManager>().Balance().GetValueFor("regular"); }
    // The amount may be negative: Give("regular", 1000 - Coins()) sets the balance to exactly 1000
    // from either side. The tag lets a test pick these transactions out later.
    void Give(std::string_view currency, int64_t amount) {
        Resolve<IWalletManager>().TransactionController().MakeTransaction(
            Transaction().Earn(currency, amount).AddTag("AdminGift"));
    }
    // Takes lives one by one until the manager reports none, so a test does not depend on how many
    // the profile starts with.
    void SpendAllLives() {
        auto& lives = Resolve<ILivesManager>();
        while (lives.GetNumberOfLives() > 0) lives.SpendLife(true);
    }

    // Setup comes before showing, and Settle lets the pop-up finish opening before a test taps it
    // or reads it. The controller is returned for tests that question it directly.
    StartLevelController& OpenStart(const std::string& levelUid) {
        auto& popup = Popup<StartLevelController>(ModalsType::LevelStart);
        popup.SetupAsStartLevel(levelUid, false);
        popup.ShowModal();
        Settle();
        return popup;
    }
    bool Shows(std::string_view path) { return Sees(fmt::format("StartLevelModal/{}", path)); }
    // Reads the group's own alpha, not one blended with its parents. The tier must be visible, or
    // at(0) throws.
    float AlphaOf(std::string_view tier) {
        return driver->FindVisible(fmt::format("StartLevelModal/{}", tier)).at(0)->Require<AlphaGroup>().alpha;
    }
};

TEST_F(MapPopupsTest, TheStagesShowWhatIsWonWhatIsPlayedAndWhatIsToCome) {
    // Two stages won: good and better show their ticks, best is the one to play now, and complete
    // lies ahead and is dimmed.
    State("paris1").Stage = 2;
    OpenStart("paris1");

    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Level 1");
    EXPECT_EQ(TextOf("StartLevelModal/difficulty/label"), "Hard");
    EXPECT_TRUE(Shows("warning"));
    for (const auto* won : {"good", "better"}) {
        EXPECT_TRUE(Shows(fmt::format("{}/tick", won))) << won;
        EXPECT_FALSE(Shows(fmt::format("{}/reward", won))) << won;
    }
    EXPECT_TRUE(Shows("best/stars"));
    EXPECT_EQ(TextOf("StartLevelModal/best/reward/number"), "30");
    EXPECT_EQ(TextOf("StartLevelModal/best/bonus"), "+50%");
    EXPECT_FALSE(Shows("good/bonus"));
    EXPECT_FLOAT_EQ(AlphaOf("best"), 1);
    EXPECT_LT(AlphaOf("complete"), 1);
    EXPECT_FALSE(Shows("complete/stars"));
    EXPECT_EQ(TextOf("StartLevelModal/play/label"), "Play");
}

// Each stage says what it is when it is tapped, true to the level's own progress: a won stage says it is won, and the
// replay stage speaks of every star won only once they are.
TEST_F(MapPopupsTest, EachStageTellsWhatItIsForTheLevelsProgressWhenTapped) {
    const std::string good = "Reach the goals to travel on.", better = "A trickier board, and a bigger reward.",
                      best = "The toughest board, and the biggest reward.",
                      bronzeWon = "You have won the bronze star here.",
                      silverWon = "You have won the silver star here.", goldWon = "You have won the gold star here.",
                      allFirst = "Win every star here first. Then play again for more rewards!",
                      replay = "You have won every star here. Play again for more rewards!";
    // A row holds the expected text for good, better, best and complete, in the order in which
    // they are tapped below. Moving down one row turns one more "reach" text into a "won" text,
    // and the last row also changes the replay's.
    const std::vector<std::pair<int, std::vector<std::string>>> byStagesWon{
        {0, {good, better, best, allFirst}},
        {1, {bronzeWon, better, best, allFirst}},
        {2, {bronzeWon, silverWon, best, allFirst}},
        {3, {bronzeWon, silverWon, goldWon, replay}}};
    for (const auto& [stagesWon, texts] : byStagesWon) {
        State("paris1").Stage = stagesWon;
        OpenStart("paris1");
        // A bubble from the round before must not carry over into a start that opens anew.
        EXPECT_FALSE(Shows("tierHelp/bubble"));
        // The index runs beside the tier, so texts[i++] is the text of the stage just tapped.
        for (size_t i = 0; const auto* tier : {"good", "better", "best", "complete"}) {
            Tap(fmt::format("StartLevelModal/{}", tier));
            ASSERT_TRUE(Shows("tierHelp/bubble")) << tier << " with " << stagesWon << " won";
            EXPECT_EQ(TextOf("StartLevelModal/tierHelp/label"), texts[i++]) << tier << " with " << stagesWon << " won";
            // The bubble stays over the row, inside the pop-up; its tail shows which stage it speaks of.
            Pass(0.4);
            // Comparing world rectangles shows that the tail lies within the width of the tapped
            // stage, so a bubble that is shifted to stay inside the pop-up still points at the
            // right one.
            const Rect stage = driver->FindVisible(fmt::format("StartLevelModal/{}", tier)).at(0)->WorldRect();
            const Rect tail = driver->FindVisible("StartLevelModal/tierHelp/tail").at(0)->WorldRect();
            EXPECT_GE(tail.Min().x, stage.Min().x) << "the tail points at " << tier;
            EXPECT_LE(tail.Max().x, stage.Max().x) << "the tail points at " << tier;
        }
        // No tap closes the bubble here; the time alone has to do it, and the start must stay open
        // behind it.
        Pass(6);
        EXPECT_FALSE(Shows("tierHelp/bubble")) << "it goes by itself";
        EXPECT_TRUE(IsOpen(ModalsType::LevelStart));
        // The next round needs a fresh start, because the stages won are changed between rounds.
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

TEST_F(MapPopupsTest, EveryLevelsStagesPayTheBonusThatTheirBadgesPromise) {
    // A reward that cannot be parsed, or that holds no coins, counts as zero.
    const auto coins = [](std::string_view reward) {
        return RewardsUtility::RewardStringToDict(reward).value_or(RewardMap()).GetOr("regular");
    };
    int levels = 0;
    for (const auto& [uid, level] : Resolve<IConfig>().Get<FBConfig::LevelConfig>()) {
        // The inherited reward is used, so a level that names none is measured by the one it
        // really pays.
        const double good = coins(LevelConfigExtension::TrueGoodReward(level));
        if (good <= 0) continue;
        ++levels;
        // A level of a single stage, as the first level of all, has no better stages to pay for.
        const auto stages = std::ssize(LevelConfigExtension::TrueFileNames(level));
        // A stage is compared if the level has a board file for it: with one file neither Better
        // (1) nor Best (2) is below the count. The expected pay is rounded: 20 coins at 50 percent
        // more are lround(20 * 150 / 100) = 30.
        for (const auto& [stage, percent] : {std::pair{Stage::Better, StartLevelViewPresenter::BetterBonusPercent},
                                             std::pair{Stage::Best, StartLevelViewPresenter::BestBonusPercent}})
            if (static_cast<int>(stage) < stages)
                EXPECT_EQ(coins(LevelConfigExtension::GetTrueReward(level, stage)),
                          std::lround(good * (100 + percent) / 100))
                    << uid << " at stage " << static_cast<int>(stage);
    }
    // Levels without coins are skipped, so this guards against a loop that passes because it
    // compared nothing.
    EXPECT_GT(levels, 30);
}

TEST_F(MapPopupsTest, ABoosterInStockGoesInAndOutWithEachTap) {
    Inventory().AddBooster("bomb", 2);
    OpenStart("paris1");
    ASSERT_TRUE(Shows("bomb"));

    Tap("StartLevelModal/bomb");
    EXPECT_TRUE(Inventory().IsEquippedAutoBooster("bomb"));
    EXPECT_TRUE(Shows("bomb/tick"));
    EXPECT_FALSE(Shows("bomb/count"));

    // The second tap takes the booster out, and the count reads 2 again: equipping had not used up
    // any stock.
    Tap("StartLevelModal/bomb");
    EXPECT_FALSE(Inventory().IsEquippedAutoBooster("bomb"));
    EXPECT_EQ(TextOf("StartLevelModal/bomb/count"), "2");
}

// Each state of a booster's slot shows its own marks; a taken booster glows with a tick, except a free one, which
// shows its time instead, and only a booster in stock or used up answers the slot's button. The advice's word is to
// buy a used-up booster and to use another; a booster taken into the level loses it.
TEST_F(MapPopupsTest, ABoosterSlotShowsEachStateAndTheAdvicesWordForIt) {
    using State = BoosterView::State;
    // What a slot must look like in one state: the marks that are on, whether its button answers,
    // and which word of advice remains once the state is set again. An empty advice means that
    // neither word shows.
    struct Case {
        State state;
        bool equipped;
        std::vector<std::string> shown;
        bool answers;
        const char* advice;
    };
    const Case cases[] = {
        {State::Locked, false, {"lock"}, false, "use"},       {State::Empty, false, {"plus"}, true, "buy"},
        {State::Empty, true, {"lit", "tick"}, true, ""},      {State::Infinite, true, {"lit", "infinite"}, false, ""},
        {State::Infinite, false, {"infinite"}, false, "use"}, {State::NonEmpty, false, {"count"}, true, "use"},
        {State::NonEmpty, true, {"lit", "tick"}, true, ""},
    };
    // Tops the stock up or down to exactly 2, the number the count label is compared with.
    Inventory().AddBooster("bomb", 2 - Inventory().GetBoosterAmount("bomb"));
    // The slot is built straight from its template, outside the start pop-up, so that it can be
    // put into states which the player's stock would not produce by itself.
    auto& slot = FindAsset<Template>("BoosterSlot")->Instantiate<BoosterView>(&System<Scene>().Top());
    std::vector<std::string> clicked;
    slot.Setup("bomb", [&](const std::string& uid) { clicked.push_back(uid); });
    for (const Case& c : cases) {
        const std::string what = fmt::format("{} {}", ToString(c.state), c.equipped ? "taken" : "not taken");
        slot.SetState(c.state, c.equipped);
        // All six marks are looked at in each case, so one left over from the case before fails as
        // surely as one that is absent.
        for (const char* mark : {"lock", "plus", "lit", "tick", "infinite", "count"})
            EXPECT_EQ(slot.GetNode().Find(mark)->IsActive(), (std::ranges::find(c.shown, mark) != c.shown.end()))
                << what << ": " << mark;
        // The label is kept up to date even in states where its mark is hidden; Find reaches it
        // there, as a search for visible nodes would not.
        EXPECT_EQ(slot.GetNode().Find("count/label")->Require<Text>().GetText(), "2") << what;
        Button& button = slot.GetNode().Find("face")->Require<Button>();
        EXPECT_EQ(button.IsInteractable(), c.answers) << what;
        // Highlighting by itself goes by the state alone: "buy" for Empty and "use" for the rest,
        // even if the booster is taken. Setting the state again while highlighted is what removes
        // the word from a taken booster.
        slot.SetHighlighted(true);
        const bool buy = c.state == State::Empty;
        EXPECT_EQ(slot.GetNode().Find("buy")->IsActive(), buy) << what;
        EXPECT_EQ(slot.GetNode().Find("use")->IsActive(), !buy) << what;
        slot.SetState(c.state, c.equipped);
        EXPECT_EQ(slot.GetNode().Find("buy")->IsActive(), std::string_view(c.advice) == "buy") << what;
        EXPECT_EQ(slot.GetNode().Find("use")->IsActive(), std::string_view(c.advice) == "use") << what;
        slot.SetHighlighted(false);
        EXPECT_FALSE(slot.GetNode().Find("buy")->IsActive() || slot.GetNode().Find("use")->IsActive()) << what;
    }
    // Invokes the handler directly. A single entry in the list also proves that none of the state
    // changes above reported a click.
    slot.GetNode().Find("face")->Require<Button>().onClick();
    EXPECT_THAT(clicked, testing::ElementsAre("bomb"));
    // The slot hangs from the scene and belongs to no pop-up, so the test has to remove it.
    slot.GetNode().Destroy();
}

TEST_F(MapPopupsTest, ASlotShowsItsLockOnlyForABoosterNotReachedYetThatThePlayerDoesNotOwn) {
    struct Case {
        int won;  // levels won before the one that opens
        int owned;
        bool lock, plus, count;
    };
    // The boosters that make a power-up are reached once the thirteenth level is won.
    const Case cases[] = {
        {11, 0, true, false, false},  // not reached, none
        {11, 1, false, false, true},  // a prize of a booster not reached yet
        {13, 0, false, true, false},  // open, none: a way to buy
        {13, 2, false, false, true},  // open, some
    };
    for (const Case& c : cases) {
        // The comparison yields 1 or 0, so the loop also clears levels that an earlier case had
        // marked as won.
        for (int number = 1; number <= 13; ++number) State(fmt::format("paris{}", number)).Stage = number <= c.won;
        Inventory().AddBooster("bomb", c.owned - Inventory().GetBoosterAmount("bomb"));
        // Opens the first level not yet won: paris12 after 11 wins and paris14 after 13.
        OpenStart(fmt::format("paris{}", c.won + 1));
        const std::string what = fmt::format("after {} won, {} owned", c.won, c.owned);
        EXPECT_EQ(Shows("bomb/lock"), c.lock) << what;
        EXPECT_EQ(Shows("bomb/plus"), c.plus) << what;
        EXPECT_EQ(Shows("bomb/count"), c.count) << what;
        if (c.count) EXPECT_EQ(TextOf("StartLevelModal/bomb/count"), std::to_string(c.owned)) << what;
        // One tap has three outcomes, told apart by the next lines: an owned booster is equipped,
        // a locked one explains its lock, and an open one with no stock brings up the offer.
        Tap("StartLevelModal/bomb");
        EXPECT_EQ(Inventory().IsEquippedAutoBooster("bomb"), c.owned > 0) << what << ": what is owned goes in";
        if (c.lock) EXPECT_EQ(TextOf("StartLevelModal/bomb/lockTip/label"), "Win level 13 to unlock") << what;
        EXPECT_EQ(IsOpen(ModalsType::OutOfMovesBoosterOfferModal), c.plus) << what;
        if (c.plus) Tap("OutOfMovesBoosterOfferModal/close");
        // Takes the booster out again, since the equipped state would otherwise reach into the
        // next case.
        if (c.owned > 0) Tap("StartLevelModal/bomb");
        Tap("StartLevelModal/close");
    }
}

// The start's video gives a booster of the shipped draw, all three padlocked on the fifth level: the gift over the
// start grants it, and once the gift closes the start's slot shows it owned, as the start shows it when opened anew.
TEST_F(MapPopupsTest, TheBoosterThatTheStartsVideoGivesShowsOwnedOnItsSlotAsTheGiftOpens) {
    OpenTheFifthLevelWithNoBooster();
    ASSERT_TRUE(Shows("bomb/lock"));
    WatchTheStartsVideo();
    Settle();
    // The draw may give any of the three boosters, so the gift itself is asked which one it was,
    // and the rest of the test follows that uid.
    const std::string uid = Popup<StartLevelAdRewardController>(ModalsType::StartLevelAdReward).BoosterUid();
    // The booster is in stock while the gift is still open; closing the gift is not what grants
    // it.
    ASSERT_EQ(Inventory().GetBoosterAmount(uid), 1) << uid;
    Tap("StartLevelAdReward/close");
    Settle();
    // The start stayed open beneath the gift, so the slot read below has to have refreshed itself
    // without being opened again.
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_FALSE(Shows(uid + "/lock")) << uid;
    ASSERT_TRUE(Shows(uid + "/count")) << uid;
    EXPECT_EQ(TextOf(fmt::format("StartLevelModal/{}/count", uid)), "1");
    Tap("StartLevelModal/close");
}

// The gift is the player's as soon as it shows: a window closed over it at once keeps it for the next start.
TEST_F(MapPopupsTest, TheBoosterThatTheStartsVideoGivesIsKeptWhenTheWindowClosesOverTheGift) {
    OpenTheFifthLevelWithNoBooster();
    WatchTheStartsVideo();
    const std::string uid = Popup<StartLevelAdRewardController>(ModalsType::StartLevelAdReward).BoosterUid();
    ASSERT_EQ(Inventory().GetBoosterAmount(uid), 1) << uid;

    // The driver refers to the running game, so it goes before Quit and is made again for the new
    // game after Start.
    driver.reset();
    Quit();
    Start();
    driver.emplace(*game);
    Settle();
    // The stock now comes from what was saved, as the first game is gone.
    EXPECT_EQ(Inventory().GetBoosterAmount(uid), 1) << uid;
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(MapPopupsTest, TheMascotSuggestsABoosterEverySecondLossInARowOnce) {
    // With thirteen levels won the boosters are reached, so a lock cannot be the reason that no
    // advice shows.
    for (int number = 1; number <= 13; ++number) State(fmt::format("paris{}", number)).Stage = 1;
    // The record must name the level that is opened and a loss on it, which makes the streak below
    // the present one.
    LastLevelPlayedData& last = PlayerProfileLocal::GetLastLevelPlayedData();
    last.LevelUid = "paris14";
    last.LevelOutcome = LevelOutcome::Lose;
    // Opens the start at the given streak, notes whether the advice is there and closes it again.
    // Each call therefore counts as one more showing, and the order of the calls matters.
    const auto suggestsAt = [&](int lossStreak) {
        State("paris14").LossStreak = lossStreak;
        OpenStart("paris14");
        const bool shown = Sees("StartLevelModal/advice");
        Tap("StartLevelModal/close");
        return shown;
    };

    EXPECT_FALSE(suggestsAt(2)) << "never on the first showing";
    // The sequence walks through the rule: 1 is odd, 2 is due, a second 2 was already answered, 3
    // is odd, and 4 is due again.
    for (const auto& [streak, expected] :
         std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {2, false}, {3, false}, {4, true}})
        EXPECT_EQ(suggestsAt(streak), expected) << streak;

    Inventory().AddBooster("bomb", 1);
    Inventory().EquipAutoBooster("bomb");
    // A streak of 6 would be due by the same rule, so the equipped booster alone holds the advice
    // back.
    EXPECT_FALSE(suggestsAt(6)) << "a booster is equipped already";
}

TEST_F(MapPopupsTest, AnEmptySlotOffersTheBoosterForCoins) {
    // Thirteen wins unlock the boosters, so an empty slot shows its plus and opens the offer.
    for (int number = 1; number <= 13; ++number) State(fmt::format("paris{}", number)).Stage = 1;
    OpenStart("paris14");
    EXPECT_TRUE(Shows("linecrush/plus"));
    Tap("StartLevelModal/linecrush");
    ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));

    Give("regular", 1000 - Coins());
    Tap("OutOfMovesBoosterOfferModal/buy");
    // One booster costs 150: 1000 - 150 = 850, and the second purchase below leaves 850 - 150 =
    // 700.
    EXPECT_EQ(Coins(), 850);
    EXPECT_TRUE(Inventory().IsEquippedAutoBooster("linecrush"));
    EXPECT_TRUE(Shows("linecrush/tick"));

    // Spent by a level's start, which leaves it equipped: a second purchase keeps it equipped, once.
    Inventory().SpendEquippedAutoBooster("linecrush");
    Tap("StartLevelModal/close");
    OpenStart("paris14");
    Tap("StartLevelModal/linecrush");
    ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));
    // Both taps go straight through the driver, with one Settle after them, so the second lands
    // while the offer is still closing. Had it bought again, the balance would read 550.
    driver->Tap("OutOfMovesBoosterOfferModal/buy");
    driver->Tap("OutOfMovesBoosterOfferModal/buy");
    Settle();
    EXPECT_EQ(Coins(), 700) << "a tap as the offer closes buys nothing more";
    EXPECT_EQ(Inventory().GetBoosterAmount("linecrush"), 1);
    // The booster was still listed as equipped when it was bought again, so the list must not name
    // it twice.
    EXPECT_EQ(Inventory().EquippedAutoBoosters(), std::vector<std::string>{"linecrush"});
    EXPECT_TRUE(Shows("linecrush/tick"));
}

TEST_F(MapPopupsTest, PlayStartsTheLevelOnce) {
    auto& popup = OpenStart("paris1");
    driver->Tap("StartLevelModal/play");
    // The second tap comes before the pop-up is gone and must not start the level again.
    driver->Tap("StartLevelModal/play");
    // Two frames are enough for the request to go through, and few enough that the transition is
    // still under way and its target can be read.
    Frames(2);

    EXPECT_TRUE(popup.IsStartLevelRequested());
    EXPECT_EQ(Resolve<ILocationManager>().LastStartedLevelUidThisSession, "paris1");
    EXPECT_EQ(Resolve<IScreensManager>().GetTransitionTargetScreenType(), ScreenType::LevelScreen);
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart));
}

TEST_F(MapPopupsTest, WithoutLivesPlayOffersARefillThatLeadsBackToTheLevel) {
    OpenStart("paris1");
    // The lives run out after the start has opened, so it is the tap on play that has to notice,
    // not the opening.
    SpendAllLives();
    Tap("StartLevelModal/play");
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart));
    ASSERT_TRUE(IsOpen(ModalsType::MapNoMoreLives));
    EXPECT_EQ(TextOf("OutOfLivesModal/price/number"), "900");
    EXPECT_EQ(TextOf("OutOfLivesModal/lives/label"), "+5");

    // Sets the balance to 1000, of which the refill's 900 leaves 100.
    Give("regular", 1000 - Coins());
    Tap("OutOfLivesModal/refill");
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Resolve<ILivesManager>().HasMaxLives());
    EXPECT_FALSE(IsOpen(ModalsType::MapNoMoreLives));
}

TEST_F(MapPopupsTest, ARefillThatCostsTooMuchSpendsNothing) {
    SpendAllLives();
    Give("regular", 10 - Coins());
    // Set up directly, without a level's start in front of it, so the last callback can count how
    // often the pop-up is really dismissed.
    auto& popup = Popup<NoMoreLivesController>(ModalsType::MapNoMoreLives);
    int hidden = 0;
    popup.Setup("paris1", &State("paris1"), {}, [&] { ++hidden; });
    popup.ShowModal();
    Settle();
    EXPECT_TRUE(Sees("OutOfLivesModal/price/short"));

    Tap("OutOfLivesModal/refill");
    EXPECT_EQ(Coins(), 10);
    EXPECT_FALSE(Resolve<ILivesManager>().CanPlayLevel());
    ASSERT_TRUE(IsOpen(ModalsType::Store)) << "the refill button opens the store at the coins";
    // Opening the store over the pop-up only covers it. The callback must wait for the player to
    // close it, which the last tap does.
    EXPECT_EQ(hidden, 0) << "the pop-up waits behind the store";
    Tap("StoreModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::Store));
    ASSERT_TRUE(IsOpen(ModalsType::MapNoMoreLives));

    Tap("OutOfLivesModal/close");
    EXPECT_EQ(hidden, 1);
}

TEST_F(MapPopupsTest, ALevelOfAnotherCityIsOnlyLogged) {
    // The two calls fail at different steps: newyork1 is a known level without a state in the
    // current city, while nowhere has no config at all. Both end in a logged error and neither
    // starts a screen transition.
    Resolve<LevelStarter>().StartLevel("newyork1", false);
    Resolve<LevelStarter>().StartLevel("nowhere", false);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Level state newyork1 not found"),
                                                   testing::HasSubstr("Level config nowhere not found")));
    EXPECT_FALSE(Resolve<IScreensManager>().IsTransitionInProgress());
}

TEST_F(MapPopupsTest, ACityOnTheDeviceIsReadyAndItsButtonEntersIt) {
    int entered = 0;
    auto& popup = Popup<CityLoadingModalController>(ModalsType::CityLoading);
    // Paris is on the device already, so the bar is full as soon as the pop-up has settled, and
    // "later" has nothing to offer.
    popup.Setup("paris", [&] { ++entered; });
    popup.ShowModal();
    Settle();
    EXPECT_EQ(TextOf("CityLoadingModal/bar/label"), "100%");
    EXPECT_EQ(TextOf("CityLoadingModal/header"), "Ready to go!");
    EXPECT_EQ(TextOf("CityLoadingModal/go/label"), "Let's go!");
    EXPECT_FALSE(Sees("CityLoadingModal/later"));

    Tap("CityLoadingModal/go");
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(IsOpen(ModalsType::CityLoading));
}

TEST_F(MapPopupsTest, ACityOnItsWayIsEnteredNeitherEarlyNorAfterAFailure) {
    int entered = 0;
    std::vector<std::string> failed;
    Resolve<IEventDispatcher>().AddListener<FailedToLoadLocationBecauseOfNoConnection>(
        Owner::Forever(), [&](const auto& event) { failed.push_back(event.LocationUid); });
    auto& popup = Popup<CityLoadingModalController>(ModalsType::CityLoading);
    // Setting up again before each showing lets the same pop-up be used twice, once left by its
    // button and once ended by the failure.
    const auto open = [&] {
        popup.Setup("newyork", [&] { ++entered; });
        popup.ShowModal();
        Settle();
    };

    open();
    EXPECT_EQ(TextOf("CityLoadingModal/header"), "Packing the bags...");
    // The button leaves while the city comes down, and says so: it enters nothing until the city is all here.
    EXPECT_EQ(TextOf("CityLoadingModal/later/label"), "Later");
    EXPECT_FALSE(Sees("CityLoadingModal/go"));
    Tap("CityLoadingModal/later");
    EXPECT_FALSE(IsOpen(ModalsType::CityLoading));

    open();
    // A failure of another city must leave this pop-up alone; the event's LocationUid decides.
    Resolve<IEventDispatcher>().TriggerEvent(LocationLoadFailed{.LocationUid = "paris"});
    EXPECT_TRUE(IsOpen(ModalsType::CityLoading));
    // Now it is the awaited city: the loading pop-up gives way to the one for a lost connection,
    // the failure is announced once and the entry callback never runs.
    Resolve<IEventDispatcher>().TriggerEvent(LocationLoadFailed{.LocationUid = "newyork"});
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::CityLoading));
    EXPECT_TRUE(IsOpen(ModalsType::NoConnectionModal));
    EXPECT_THAT(failed, testing::ElementsAre("newyork"));
    EXPECT_EQ(entered, 0);
}

TEST_F(MapPopupsTest, TheMapOpenerEntersACityOnTheDeviceAtOnceAndWaitsForOneOnItsWay) {
    int opened = 0;
    std::vector<std::string> failed;
    Resolve<IEventDispatcher>().AddListener<FailedToLoadLocationBecauseOfNoConnection>(
        Owner::Forever(), [&](const auto& event) { failed.push_back(event.LocationUid); });
    const SafeMapOpener opener(App().Context());
    auto& player = Resolve<IPlayerManager>();

    // With the network off a city can be opened only if it is on the device, which separates Paris
    // from New York.
    System<Device>().isNetworkReachable = false;
    opener.OpenMapScreen("special", [&] { ++opened; });
    Settle();
    EXPECT_EQ(opened, 1) << "Paris ships with the game";
    EXPECT_FALSE(IsOpen(ModalsType::NoConnectionModal));

    opener.OpenMapScreen("newyork", [&] { ++opened; });
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::NoConnectionModal));
    EXPECT_THAT(failed, testing::ElementsAre("newyork"));
    // The failed opening has already moved the player to the new city, although its map was not
    // opened.
    EXPECT_EQ(player.CurrentLocationUid(), "newyork");
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    // The same call with the network back leads to the loading pop-up instead, and the count stays
    // at the 1 from Paris.
    System<Device>().isNetworkReachable = true;
    opener.OpenMapScreen("newyork", [&] { ++opened; });
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::CityLoading));
    EXPECT_EQ(opened, 1) << "entered before the city arrived";
}

TEST_F(MapPopupsTest, TheStoryAsksForStarsAndThenRestoresTheWonderWithThem) {
    auto& wonders = Resolve<MapPlaceableManager>();
    const auto open = [&] {
        Popup<StoryModalController>(ModalsType::Story).ShowModal();
        Settle();
    };
    bool collect = false;
    Resolve<IEventDispatcher>().AddListener<StoryFlowRequestedEvent>(Owner::Forever(), [&] { collect = true; });

    // A level that can be played but has no star yet gives the story something to send the player
    // to.
    State("paris1").SetStateType(LevelStateType::AvailableToPlay);
    open();
    EXPECT_TRUE(Sees("StoryModal/collectFooter"));
    EXPECT_EQ(TextOf("StoryModal/progress/label"), "0/6");
    EXPECT_EQ(TextOf("StoryModal/StoryWonderCard/title"), "Notre-Dame") << "the wonder's card is named";
    EXPECT_TRUE(Sees("StoryModal/StoryWonderCard/number"));
    EXPECT_EQ(TextOf("StoryModal/StoryWonderCard/number/label"), "1") << "and numbered";
    Tap("StoryModal/collect");
    EXPECT_TRUE(collect);
    EXPECT_FALSE(IsOpen(ModalsType::Story));

    // Wins a range of levels as play would: the saved state first, then the manager's notice of
    // the pass. The tiers are recounted once after the range, and the story's progress is read
    // after that.
    const auto pass = [&](int from, int to) {
        for (int number = from; number <= to; ++number) {
            PBGame::LevelState& state = State(fmt::format("paris{}", number));
            state.Stage = 1;
            state.SetStateType(LevelStateType::AvailableToPlay);
            Resolve<ILocationManager>().OnLevelPassed(state.SourceUid, true, 0, true);
        }
        Resolve<IPlayerManager>().Player().RefreshTiersProgression();
    };
    // Half the stars it asks for: the card does not call the wonder ready while the footer asks for more.
    pass(1, 2);
    open();
    // The wonder's own state already says ready with half of the stars, so the card cannot go by
    // that state alone.
    ASSERT_EQ(wonders.GetPlaceablesByLocation("paris").front()->State, MapPlaceableState::ReadyForConstruction);
    EXPECT_TRUE(Sees("StoryModal/collectFooter"));
    EXPECT_FALSE(Sees("StoryModal/StoryWonderCard/ready")) << "ready with stars still lacking";
    Tap("StoryModal/close");
    Settle();

    // Together with the first two, ten levels are now won, which covers the six stars asked for.
    pass(3, 10);
    open();
    EXPECT_TRUE(Sees("StoryModal/StoryWonderCard/ready")) << "the stars reach the price";
    {
        // The line stands inside the card, clear of the tiers and as far above its lower edge as they are.
        const Node& ready = *driver->FindVisible("StoryModal/StoryWonderCard/ready").at(0);
        // Bounds are in the text's own space, so both corners are taken to world space before they
        // are compared with the tiers' rectangle.
        const Rect bounds = ready.Require<Text>().Bounds();
        const Rect ink = Rect::FromMinMax(Vec2(ready.ToWorld(bounds.Min())), Vec2(ready.ToWorld(bounds.Max())));
        const Rect tiers = driver->FindVisible("StoryModal/StoryWonderCard/tiers").at(0)->WorldRect();
        EXPECT_FALSE(ink.Overlaps(tiers));
        // The lower edge of the words must not hang below that of the tiers.
        EXPECT_GE(ink.y, tiers.y);
    }
    ASSERT_TRUE(Sees("StoryModal/restore"));
    Tap("StoryModal/restore");
    // Restoring plays out over time, so the story is given a while to close and the wonder to
    // leave its ready state.
    Pass(2);
    EXPECT_FALSE(IsOpen(ModalsType::Story));
    EXPECT_NE(wonders.GetPlaceablesByLocation("paris").front()->State, MapPlaceableState::ReadyForConstruction);

    // The crown's balance leads to its page of the store, and the story comes back when the store closes.
    Give("vip", 5);
    // A gift alone changes the balance but not what the HUD shows; the crowns have to be sent
    // flying to it by their tag first.
    Resolve<IUIWalletManager>().VisualizeAllTransactionsWithTag("AdminGift");
    Settle();
    Pass(2);
    open();
    // It reads what the HUD's wallet reads: the crowns that have flown to it.
    const Node* crowns = Resolve<GenericHudManager>().GetNode().Find("panel/vip/number");
    ASSERT_TRUE(crowns);
    EXPECT_EQ(TextOf("StoryModal/vipBalance/label"), crowns->Require<Text>().GetText());
    // Two labels that both stayed at zero would agree as well, so this proves that the crowns
    // arrived.
    EXPECT_NE(TextOf("StoryModal/vipBalance/label"), "0");
    Tap("StoryModal/vipBalance");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    // The story gives way to the store, unlike the refill pop-up, and has to be brought back when
    // the store closes.
    EXPECT_FALSE(IsOpen(ModalsType::Story));
    Tap("StoreModal/close");
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::Story));
}

TEST_F(MapPopupsTest, NewPalsGlowUntilThePopupClosesAndTheNextOneIsDated) {
    auto& pals = Resolve<FurryPalsManager>();
    // Pals arrive by levels passed, so twelve wins are recorded, each with the manager's notice of
    // the pass.
    for (int number = 1; number <= 12; ++number) {
        PBGame::LevelState& state = State(fmt::format("paris{}", number));
        state.Stage = 1;
        state.SetStateType(LevelStateType::AvailableToPlay);
        Resolve<ILocationManager>().OnLevelPassed(state.SourceUid, true, 0, true);
    }
    // A day later for the server too, whose next answer sets the game's clock.
    Runtime::Current().ShiftDate(86400);
    // 86400 seconds make one day. The game's clock is moved by the same step as the date, so the
    // two agree when the pals are processed next.
    Resolve<TimeManager>().Update(86400);
    pals.ProcessFurryPals();
    // Two pals are new and marked dirty; the mark is what makes them glow, and closing the list
    // clears it.
    ASSERT_EQ(std::ranges::count_if(pals.Pals(), &FurryPal::IsDirty), 2);

    pals.ShowFurryPals();
    Settle();
    // The last pal to arrive comes out first, and the whole list follows.
    ASSERT_TRUE(IsOpen(ModalsType::AnimalRewardModal));
    // With two new pals, index 1 is the later of them.
    EXPECT_EQ(TextOf("AnimalRewardModal/name"), pals.Pals()[1]->LocalizedName());
    const auto holders = driver->FindVisible("AnimalRewardModal/holder");
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0]->ChildCount(), 1) << "the pal stands in its frame";
    Tap("AnimalRewardModal/okay");
    ASSERT_TRUE(IsOpen(ModalsType::FurryPals));
    EXPECT_EQ(TextOf("FurryPalsModal/bottom"), "Biscuit is here!");
    EXPECT_FALSE(Sees("FurryPalsModal/date"));
    EXPECT_TRUE(Sees("FurryPalsModal/pal1/name"));
    EXPECT_TRUE(Sees("FurryPalsModal/pal3/question"));
    EXPECT_TRUE(Sees("FurryPalsModal/pal2/glow"));
    EXPECT_FALSE(Sees("FurryPalsModal/pal3/glow"));
    // Closing the list is the step that marks the pals as seen, which the count of zero confirms.
    Tap("FurryPalsModal/go");
    EXPECT_EQ(std::ranges::count_if(pals.Pals(), &FurryPal::IsDirty), 0);

    pals.ShowFurryPals();
    Settle();
    EXPECT_EQ(TextOf("FurryPalsModal/date/label"), "Tomorrow");
    // The pal to come next beckons; the others keep still.
    float next = 1, after = 1;
    // The beckoning is an animation, so the largest scale over 90 frames is kept; a single frame
    // might catch the face at rest. The fourth pal is measured over the same frames and must stay
    // at exactly 1.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        next = std::max(next, driver->FindVisible("FurryPalsModal/pal3/face").at(0)->Scale().x);
        after = std::max(after, driver->FindVisible("FurryPalsModal/pal4/face").at(0)->Scale().x);
    }
    EXPECT_GT(next, 1.03f);
    EXPECT_FLOAT_EQ(after, 1);
}

/// The pop-up of a trading card of Paris, opened from the map's side.
class LocalsModalTest : public MapPopupsTest {
protected:
    // One state object serves all openings, so what the pop-up counts on it adds up over a test.
    // The card's config comes from the fixture's own document, not from the game's.
    LocalsModalController& OpenCard(TradingCardStateType type) {
        _state->SetStateType(type);
        auto& popup = Popup<LocalsModalController>(ModalsType::TradingCardStart);
        popup.Setup(_state, _cards->Get<FBConfig::TradingCardConfig>().Find("paris_pepper"));
        popup.ShowModal();
        Settle();
        return popup;
    }

    std::shared_ptr<TestConfig> _cards = TestConfig::Of(R"(
TradingCardConfig:
  paris_pepper: {LevelUid: paris_tc1, RelatedLevel: paris5, Name: TC_PARIS_PEPPER_NAME, AnimationPrefab: TradingCardFigure,
                 PoiLine: LOCALS_POI, Reward: [{Resources: [{Name: Gems, Count: 3}]}]}
)");
    // Names the card of the config above and its level, so that the pop-up finds the two to belong
    // together.
    std::shared_ptr<PBGame::TradingCardState> _state = [] {
        auto state = std::make_shared<PBGame::TradingCardState>();
        state->SourceUid = std::string("paris_pepper");
        state->LevelUid = std::string("paris_tc1");
        return state;
    }();
};

TEST_F(LocalsModalTest, EachStateOfTheCardShowsItsOwnPart) {
    struct Case {
        TradingCardStateType type;
        const char* part;
        bool go;
    };
    // The trade part is expected in none of these three states, and the inner loop confirms that
    // it stays hidden in all of them.
    for (const Case& c : {Case{TradingCardStateType::Visible, "locked", false},
                          Case{TradingCardStateType::AvailableToPlay, "normal", true},
                          Case{TradingCardStateType::Accepted, "poiPart", false}}) {
        OpenCard(c.type);
        EXPECT_TRUE(Sees(c.part)) << ToString(c.type);
        for (const char* other : {"locked", "normal", "tradePart", "poiPart"}) {
            if (std::string_view(other) != c.part) EXPECT_FALSE(Sees(other)) << ToString(c.type) << " " << other;
        }
        EXPECT_EQ(Sees("go"), c.go) << ToString(c.type);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
    OpenCard(TradingCardStateType::AvailableToPlay);
    EXPECT_EQ(TextOf("playRewards"), "10") << "a card to play pays 10 of the premium currency";
    // Three openings in the loop and this one make four, counted on the shared state.
    EXPECT_EQ(_state->TapOverCard, 4) << "every opening counts";
    EXPECT_THAT(MissedSounds(), testing::IsEmpty()) << "the card's pop-up sounds as it opens";
    // The card's level has no saved state in this test's Paris.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("LevelState is null while trying to get paris_tc1")));
}

TEST_F(LocalsModalTest, TheCardWaitsBehindAPopUpOfALowerPriority) {
    // The open store holds the two delayed pop-ups back, so both are waiting when it closes and
    // their priorities decide.
    ASSERT_TRUE(Resolve<IModalsBuilder>().ShowModal(ModalsType::Store));
    Settle();
    auto& card = Popup<LocalsModalController>(ModalsType::TradingCardStart);
    card.Setup(_state, _cards->Get<FBConfig::TradingCardConfig>().Find("paris_pepper"));
    card.ShowModal(ShowMode::Delayed);
    auto& claim = Popup<IAPClaimModalController>(ModalsType::IAPClaimModal);
    claim.Setup("coins_1", "Coins", 500);
    // Queued after the card and still shown first: the lower number goes ahead, and the order of
    // the calls does not count.
    claim.ShowModal(ShowMode::Delayed);
    Settle();
    Tap("StoreModal/close");
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::IAPClaimModal))
        << "the purchase's claim, of priority 900, goes before the card's 1650";
    EXPECT_FALSE(IsOpen(ModalsType::TradingCardStart));
    (void)TakeErrors();
}

TEST_F(LocalsModalTest, GoWithoutALifeOffersLivesInstead) {
    // The lives are gone before the card opens, yet its go button is still offered; the tap is
    // what leads to the refill.
    SpendAllLives();
    OpenCard(TradingCardStateType::AvailableToPlay);
    Tap("go");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::TradingCardStart));
    EXPECT_TRUE(IsOpen(ModalsType::MapNoMoreLives));
    // The card's level has no saved state in this test's Paris.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("LevelState is null while trying to get paris_tc1")));
}

}  // namespace
}  // namespace QFN
namespace QFN {
namespace {

/// In a phone's window and in a laptop's.
class MapPopupsInAWindowTest : public MapPopupsTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        // The size has to be in the options before the base set-up runs, because a window that
        // already exists would not take it from there.
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        MapPopupsTest::SetUp();
    }
};

// The out-of-lives pop-up stands up the screen beside its banners: a wide window, which draws it for its height, keeps
// room above it for the ribbon, which ran off the screen's top.
TEST_P(MapPopupsInAWindowTest, TheOutOfLivesPopUpIsWholeOnTheScreen) {
    SpendAllLives();
    auto& popup = Popup<NoMoreLivesController>(ModalsType::MapNoMoreLives);
    popup.Setup("paris1", &State("paris1"), {}, [] {});
    popup.ShowModal();
    Settle();
    // A further moment lets late movement of the layout end before the parts are measured.
    Pass(1);
    for (const char* part : {"OutOfLivesModal/window", "OutOfLivesModal/ribbon", "OutOfLivesModal/close"}) {
        const auto drawn = driver->Bounds(part);
        // A part that is not drawn has no bounds, and stopping here keeps the next line from
        // reading an empty value.
        ASSERT_TRUE(drawn) << part;
        EXPECT_TRUE(IsWholeOnScreen(*drawn)) << part << " is whole on the screen";
    }
    // Fitting the pop-up into a small window must not shrink its words below 13 pixels.
    EXPECT_GE(FontPixels("OutOfLivesModal/story"), 13) << "the pop-up's words";
}
// The same two lengths, once upright and once lying, so that the height is the tight side in the
// second.
INSTANTIATE_TEST_SUITE_P(Windows, MapPopupsInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
