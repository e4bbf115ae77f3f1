#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/PlayerProfileLocal.h"
#include "economy/lives/LivesManager.h"
#include "level/LifeAtStake.h"
#include "level/views/LevelExitMenuController.h"
#include "support/LevelFixture.h"
#include "ui/widgets/behaviours/Notice.h"

namespace QFN {
namespace {

/// The pause menu of a level, by touch.
class LevelExitMenuTest : public LevelFixture {
protected:
    void OpenMenu() {
        Tap("LevelCanvas/menu");
        ASSERT_TRUE(Sees("pauseMenu/exitMenu/panel"));
    }
    /// Taps, and stops as the level hands over to the map, which is not this test's concern.
    void TapToLeave(std::string_view button) {
        driver->Tap(button);
        Frames(2);
        EXPECT_TRUE(Attempt().IsLevelEnded());
    }
    [[nodiscard]] LivesManager& Lives() { return Resolve<LivesManager>(); }
    [[nodiscard]] LevelOutcome LastOutcome() { return PlayerProfileLocal::GetLastLevelPlayedData().LevelOutcome; }
};

TEST_F(LevelExitMenuTest, BeforeTheFirstMoveTheGameEndsAtOnceAndFree) {
    Open("paris3");
    const int lives = Lives().GetNumberOfLives();
    OpenMenu();
    Tap("pauseMenu/exitMenu/close");
    EXPECT_FALSE(Sees("pauseMenu/exitMenu/panel"));
    EXPECT_FALSE(Attempt().IsLevelEnded());

    OpenMenu();
    TapToLeave("pauseMenu/endGame");
    EXPECT_FALSE(Sees("pauseMenu/losePanel"));
    EXPECT_EQ(LastOutcome(), LevelOutcome::ExitWithoutPlaying);
    EXPECT_EQ(Lives().GetNumberOfLives(), lives);
}

TEST_F(LevelExitMenuTest, AfterAMoveLeavingCostsTheLifeAlreadySpent) {
    Open("paris3");
    const int lives = Lives().GetNumberOfLives();
    Move();
    OpenMenu();
    Tap("pauseMenu/endGame");
    ASSERT_TRUE(Sees("pauseMenu/losePanel"));
    EXPECT_EQ(TextOf("pauseMenu/lives"), std::to_string(lives));

    // Changing one's mind plays on.
    Tap("pauseMenu/loseLife/close");
    EXPECT_FALSE(Sees("pauseMenu/losePanel"));
    EXPECT_FALSE(Attempt().GameEnded());

    OpenMenu();
    Tap("pauseMenu/endGame");
    driver->Tap("pauseMenu/leave");
    Frames(2);
    EXPECT_TRUE(Attempt().GameEnded());
    EXPECT_FALSE(Attempt().IsLevelEnded());
    // The heart breaks first.
    Pass(2.1);
    EXPECT_TRUE(Attempt().IsLevelEnded());
    EXPECT_EQ(LastOutcome(), LevelOutcome::Exit);
    EXPECT_EQ(Lives().GetNumberOfLives(), lives - 1);
}

// A double score streak that leaving would end shows among what is lost with what it is worth, as the event's points
// above it show theirs.
TEST_F(LevelExitMenuTest, TheDoubleScoreStreakThatLeavingEndsSaysWhatItIsWorth) {
    Open("paris3");
    Move();
    OpenMenu();
    auto& menu = driver->FindVisible("pauseMenu").at(0)->Require<LevelExitMenuController>();
    menu.Init(Controller().Context(), true, false, false, false, true, 0, Stage::Good, [] {});
    menu.ShowExitMenu();
    Tap("pauseMenu/endGame");
    ASSERT_TRUE(Sees("pauseMenu/doubleScore"));
    EXPECT_EQ(TextOf("pauseMenu/doubleScore/number"), "x2");
    Tap("pauseMenu/loseLife/close");
}

// The panel comes down from above the screen and goes back up as it closes.
TEST_F(LevelExitMenuTest, TheLoseLifePanelSlidesDownIntoViewAndBackUpAsItCloses) {
    Open("paris3");
    Move();
    OpenMenu();
    const auto panelY = [this] {
        const std::vector<Node*> panels = driver->FindVisible("pauseMenu/losePanel");
        return panels.empty() ? std::optional<float>() : panels.front()->Position().y;
    };
    driver->Tap("pauseMenu/endGame");
    Frames(1);
    ASSERT_TRUE(panelY());
    EXPECT_GT(*panelY(), 300) << "on its way down";
    Pass(0.5);
    EXPECT_NEAR(panelY().value_or(-1), 0, 1);

    driver->Tap("pauseMenu/loseLife/close");
    Frames(2);
    ASSERT_TRUE(panelY());
    EXPECT_GT(*panelY(), 0) << "on its way up";
    Pass(0.5);
    EXPECT_FALSE(panelY());

    EXPECT_FALSE(Attempt().GameEnded());
}

TEST_F(LevelExitMenuTest, APreLevelBoosterComesBackOnlyWhenNoMoveWasMade) {
    Inventory& items = Resolve<IPlayerManager>().PlayerInventory();
    PassLevels(30);
    const auto equip = [&] {
        items.AddBooster("bomb", 1 - items.GetBoosterAmount("bomb"));
        items.EquipAutoBooster("bomb");
    };
    const auto leave = [&] {
        OpenMenu();
        driver->Tap("pauseMenu/endGame");
        Frames(2);
        if (Sees("pauseMenu/losePanel")) {
            driver->Tap("pauseMenu/leave");
            Pass(2.1);
        }
    };

    equip();
    Open("paris3", Stage::Better);
    EXPECT_EQ(items.GetBoosterAmount("bomb"), 0) << "placed on the board";
    leave();
    EXPECT_EQ(LastOutcome(), LevelOutcome::ExitWithoutPlaying);
    EXPECT_EQ(items.GetBoosterAmount("bomb"), 1);

    Settle();
    if (std::ranges::count(items.EquippedAutoBoosters(), "bomb") == 0) items.EquipAutoBooster("bomb");
    Open("paris3", Stage::Better);
    EXPECT_EQ(items.GetBoosterAmount("bomb"), 0);
    Move();
    leave();
    EXPECT_EQ(LastOutcome(), LevelOutcome::Exit);
    EXPECT_EQ(items.GetBoosterAmount("bomb"), 0);
    EXPECT_EQ(std::ranges::count(items.EquippedAutoBoosters(), "bomb"), 0) << "none left to equip";
}

TEST_F(LevelExitMenuTest, WithInfiniteLivesTheTimerShowsAndLeavingIsAtOnce) {
    Lives().SetInfiniteTimePeriod(30);
    Open("paris3");
    Move();
    OpenMenu();
    Tap("pauseMenu/endGame");
    EXPECT_TRUE(Sees("pauseMenu/infiniteState"));
    EXPECT_FALSE(Sees("pauseMenu/heartState"));
    EXPECT_THAT(TextOf("pauseMenu/infiniteTimer"), testing::StartsWith("00:"));

    TapToLeave("pauseMenu/leave");
    EXPECT_EQ(LastOutcome(), LevelOutcome::Exit);
}

TEST_F(LevelExitMenuTest, InfiniteLivesThatRunOutWhileThePanelIsOpenBringBackTheHeart) {
    Lives().SetInfiniteTimePeriod(1);
    Open("paris3");
    const int lives = Lives().GetNumberOfLives();
    Move();
    OpenMenu();
    Tap("pauseMenu/endGame");
    ASSERT_TRUE(Sees("pauseMenu/infiniteState"));
    Pass(61);
    EXPECT_FALSE(Sees("pauseMenu/infiniteState"));
    EXPECT_TRUE(Sees("pauseMenu/heartState"));

    driver->Tap("pauseMenu/leave");
    Pass(2.1);
    EXPECT_TRUE(Attempt().IsLevelEnded());
    EXPECT_EQ(Lives().GetNumberOfLives(), lives) << "the first move, made while they lasted, took none";
}

// The window closed in a level keeps the life that its first move spent, as the menu's Leave would: the next start says
// why it is gone. A level left through the menu, or not played, leaves nothing to say.
TEST_F(LevelExitMenuTest, AGameClosedDuringALevelSaysAtItsNextStartWhyALifeIsGone) {
    struct Case {
        const char* what;
        bool moved;
        bool leftByMenu;
        bool told;
    };
    for (const Case& c : {Case{"left by the menu", true, true, false}, Case{"closed after a move", true, false, true},
                          Case{"closed before a move", false, false, false}}) {
        SCOPED_TRACE(c.what);
        Open("paris3");
        const int lives = Lives().GetNumberOfLives();
        if (c.moved) Move();
        if (c.leftByMenu) {
            OpenMenu();
            Tap("pauseMenu/endGame");
            ASSERT_TRUE(Sees("pauseMenu/losePanel"));
            driver->Tap("pauseMenu/leave");
            Pass(2.5);  // the heart breaks first
            ASSERT_TRUE(Attempt().IsLevelEnded());
        }
        EXPECT_EQ(LifeAtStake::IsStaked(), c.told);
        Quit();
        Start();
        // The next game's clock starts a few seconds behind this one's, which the lives take for a clock set back.
        if (c.moved) EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("too large restore period")));
        const auto told = [&] { return Resolve<Notice>().ShownTextId() == "LEVEL_LEFT_LIFE_SPENT"; };
        if (c.told) {
            Await("the notice", told);
        } else {
            Pass(3);
            EXPECT_FALSE(told());
        }
        EXPECT_EQ(Lives().GetNumberOfLives(), c.moved ? lives - 1 : lives);
        EXPECT_FALSE(LifeAtStake::IsStaked()) << "told once";
        Lives().AddLife({.Hidden = true});
    }
}

}  // namespace
}  // namespace QFN
