/*
 * Opens the warning shown before a level is given up, and checks which panels it shows and which
 * of its two callbacks runs. Each test opens the pop-up with a score and a daily flag, then clears
 * the errors logged because no event is running. The two counters show that leaving and going back
 * each run their own callback once and never the other's.
 */
#include <gmock/gmock.h>

#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "level/LevelPopupFixture.h"
#include "level/popups/GameEventLoseLevelWarning.h"

namespace QFN {
namespace {

using testing::HasSubstr;

/// The pop-up alone, over no level, with no running event to give its icon.
class GameEventLoseLevelWarningTest : public LevelPopupFixture {
protected:
    void Open(int score, bool isDailyLevel) {
        auto& popup = Popup<GameEventLoseLevelWarningController>(ModalsType::GameEventLoseLevelWarning);
        popup.Setup(score, true, true, isDailyLevel, [this] { ++exits; }, [this] { ++backs; });
        popup.ShowModal();
        Settle();
    }
    /// What the pop-up says of the events it finds, with none running.
    void TakeLookupErrors() {
        // Every logged error has to match one of these four texts, so an unrelated error still
        // fails the test.
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error,
                        testing::AnyOf(HasSubstr("No active game event found"), HasSubstr("No closed game event found"),
                                       HasSubstr("No any game event"), HasSubstr("sprite")));
    }

    int exits = 0, backs = 0;
};

TEST_F(GameEventLoseLevelWarningTest, NoScoreOnAPlainLevelShowsAQuestionMarkAndTheDailyPanelAlone) {
    Open(0, false);
    TakeLookupErrors();
    // The event panel is hidden at a score of 0, so its count is read through the modal's node and
    // not by a visible path.
    const Node& modal = *driver->FindVisible("GameEventLoseLevelWarningModal").front();
    EXPECT_EQ(modal.Find("eventPanel")->Find("count")->Require<Text>().GetText(), "?");
    EXPECT_FALSE(Sees("GameEventLoseLevelWarningModal/eventPanel"));
    EXPECT_TRUE(Sees("GameEventLoseLevelWarningModal/dailyPanel"));
}

TEST_F(GameEventLoseLevelWarningTest, GivingUpCountsDownThenEndsOnceAndCloses) {
    Open(24, true);
    TakeLookupErrors();
    EXPECT_TRUE(Sees("GameEventLoseLevelWarningModal/eventPanel"));
    EXPECT_TRUE(Sees("GameEventLoseLevelWarningModal/dailyPanel"));
    EXPECT_TRUE(Sees("GameEventLoseLevelWarningModal/competitionWarning"));
    EXPECT_EQ(TextOf("GameEventLoseLevelWarningModal/eventPanel/count"), "24");

    driver->Tap("GameEventLoseLevelWarningModal/exit");
    // Passing a fixed half second, without settling, catches the count between 24 and 0. The exit
    // callback must wait for the count to end, so it has not run yet; after another second it has
    // run once.
    Pass(0.5);
    const int halfway = std::stoi(TextOf("GameEventLoseLevelWarningModal/eventPanel/count"));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 24) << "the points count down";
    EXPECT_EQ(exits, 0);
    Pass(1);
    Settle();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(backs, 0);
    EXPECT_FALSE(IsOpen(ModalsType::GameEventLoseLevelWarning));
}

TEST_F(GameEventLoseLevelWarningTest, GoingBackRunsOnlyTheWayBack) {
    Open(10, false);
    TakeLookupErrors();
    Tap("GameEventLoseLevelWarningModal/back");
    Settle();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(IsOpen(ModalsType::GameEventLoseLevelWarning));
}

}  // namespace
}  // namespace QFN
