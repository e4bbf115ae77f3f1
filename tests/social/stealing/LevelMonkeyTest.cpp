/*
 * Plays a level that holds the mascot and checks its hat counter, its speech bubble and its
 * reaction to level events. The shared opening step stores a target of 8 hats and a starting score
 * before the level opens. The tests then change the score through StealingManager or the level's
 * goal display and read the result from the scene.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "board/render/LevelLinks.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "engine/ui/Button.h"
#include "level/helpinghands/HelpingHandsEvents.h"
#include "level/views/LevelMonkeyUI.h"
#include "social/stealing/StealingManager.h"
#include "support/HeardSounds.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

class LevelMonkeyTest : public LevelFixture {
protected:
    void OpenWithTheMascot(int hats) {
        PassLevels(12);
        System<Settings>().SetInt("STEAL_TARGET_PARIS", 8);
        Resolve<IPlayerManager>().Player().StealStateProxy().SetScore(hats);
        Open("paris3");
        Pass(4);
    }
};

TEST_F(LevelMonkeyTest, ShowsTheHatsAndTellsHowManyAreMissing) {
    HeardSounds sounds;
    // The proxy keeps a plain pointer to this local object, so it is cleared at the end of the
    // test, before the object goes.
    AudioProxy::SetInstances(nullptr, nullptr, &sounds);
    OpenWithTheMascot(3);
    ASSERT_TRUE(Sees("monkey/bar"));
    EXPECT_EQ(TextOf("monkey/bar/label"), "3/8");
    EXPECT_FALSE(Sees("monkey/tick"));
    Tap("monkey/tap");
    // The bubble tells the difference: 8 wanted less 3 found leaves 5.
    EXPECT_EQ(TextOf("monkey/bubble/label"), "Find 5 more hats and I'll go stealing!");

    // 3 and 9 make 12, past the target of 8, so the tick replaces the number and the sound plays
    // once, not for each hat beyond it.
    Resolve<StealingManager>().AddScore(9, true);
    Pass(1);
    EXPECT_TRUE(Sees("monkey/tick"));
    EXPECT_FALSE(Sees("monkey/bar/label"));
    EXPECT_EQ(std::ranges::count(sounds.ids, "ScoreTargetReached"), 1);
    AudioProxy::SetInstances(nullptr, nullptr, nullptr);
}

TEST_F(LevelMonkeyTest, APictureLevelsRevealTakesTheBubbleOnlyWhileTheLevelHoldsTheMascot) {
    OpenWithTheMascot(3);
    Node& tap = *driver->FindVisible("monkey/tap").front();
    auto& mascot = driver->FindVisible("monkey").front()->Require<LevelMonkeyUI>();
    mascot.ReleaseByContext(Controller().Context());
    Resolve<IEventDispatcher>().TriggerEvent(HelpingHandsAnimateGridEvent{});
    EXPECT_TRUE(tap.Require<Button>().IsInteractable()) << "a released mascot hears no more of the level";

    // Listening again brings the reaction back, which shows that the release above was what
    // silenced it.
    mascot.InitializeByContext(Controller().Context());
    Resolve<IEventDispatcher>().TriggerEvent(HelpingHandsAnimateGridEvent{});
    EXPECT_FALSE(tap.Require<Button>().IsInteractable());
}

TEST_F(LevelMonkeyTest, APlainMoveFindsNoHatAndAPowerUpsTurnFindsOne) {
    OpenWithTheMascot(3);
    auto& stealing = Resolve<StealingManager>();
    Move();
    Pass(2);
    EXPECT_EQ(stealing.ScoreCollected(), 3) << "the points of a match are the level's score, not hats";
    EXPECT_EQ(TextOf("monkey/bar/label"), "3/8");
    EXPECT_FALSE(Sees("monkey/tick"));

    auto& panel = InLevel<Match3::IGoalDisplay>();
    // The two changes carry 300 points but together bring one hat, from 3 to 4.
    panel.OnVaduScoreChanged(240, true);
    panel.OnVaduScoreChanged(60, false);
    Pass(2);
    EXPECT_EQ(stealing.ScoreCollected(), 4);
    EXPECT_EQ(TextOf("monkey/bar/label"), "4/8") << "the number follows the count";
    EXPECT_FALSE(Sees("monkey/tick"));
}

TEST_F(LevelMonkeyTest, StaysAwayWhileTheMascotIsLocked) {
    // Opens the same level without the shared step, so no levels are passed and no target is set.
    Open("paris3");
    Pass(4);
    EXPECT_FALSE(Sees("monkey/bar"));
}

}  // namespace
}  // namespace QFN
