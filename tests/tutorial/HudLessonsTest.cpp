// The captain's words on the HUD's buttons as the first city opens them: each comes once, on the map, and its tap does
// what the button would.
#include "core/events/INetworkStatus.h"
#include "core/screens/IScreensManager.h"
#include "tutorial/LessonFixture.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

struct HudLesson {
    const char* name;
    int lastWon;
    /// A level taken to its third star besides, or 0.
    int atBest;
    const char* bubble;
};

void PrintTo(const HudLesson& lesson, std::ostream* out) { *out << lesson.name; }

class HudLessonsTest : public LessonFixture, public testing::WithParamInterface<HudLesson> {
protected:
    /// Starts the game again on Paris's map and closes what opens by itself until the lesson's bubble asks for a tap.
    void AwaitTheBubble(std::string_view tap) {
        Restart();
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        ShowMap();
        for (int frame = 0; frame < 3600 && !Sees(tap); ++frame, Frames()) {
            if (Resolve<IModalsManager>().IsShowingAModal(false)) Back();
        }
        Await(tap, [this, tap] { return Sees(tap); });
        // The bubble hears a tap once it has come in.
        Pass(1);
    }
};

TEST_P(HudLessonsTest, TheBubblesTapDoesWhatTheButtonDoesAndTheLessonIsDoneWith) {
    const HudLesson& lesson = GetParam();
    Win(1, lesson.lastWon);
    if (lesson.atBest) WinParis(Resolve<LocationManager>(), Me(), lesson.atBest, lesson.atBest, 2);
    const std::string tap = fmt::format("{}/tutorialTap", lesson.bubble);
    AwaitTheBubble(tap);
    Tap(tap);
    Await("the lesson's end", [this, &lesson] { return Me().HasCompletedTutorialStep(lesson.name); });
    EXPECT_FALSE(Sees(lesson.bubble));

    const std::string_view name = lesson.name;
    if (name == "MenuIntro") {
        EXPECT_TRUE(Resolve<IModalsManager>().IsShowingModal(ModalsType::Menu))
            << "the menu opened as its button opens it";
    } else if (name == "POIHudButtonIntro") {
        EXPECT_TRUE(Me().IsVisited("TUTORIAL_POI_INTRO"));
        Await("the points of interest's screen",
              [this] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::POIScreen; });
    }

    // Once spoken, the words are not heard again on the next visit of the map.
    Resolve<IModalsManager>().HideAllModals();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Pass(10);
    EXPECT_FALSE(Sees(lesson.bubble));
}

INSTANTIATE_TEST_SUITE_P(Lessons, HudLessonsTest,
                         testing::Values(HudLesson{"POIHudButtonIntro", 8, 0, "TutorialPOIHud/bubble"},
                                         HudLesson{"MenuIntro", 26, 0, "TutorialMenu/bubble"},
                                         HudLesson{"TrophiesIntro", 9, 5, "TutorialTrophies/bubble"}),
                         [](const testing::TestParamInfo<HudLesson>& info) { return std::string(info.param.name); });

TEST_F(HudLessonsTest, TheTrophiesAreSpokenOfOnlyWhileASingleLevelHasItsThirdStar) {
    // A completed level is past its third star and does not count.
    Win(1, 9);
    WinParis(Resolve<LocationManager>(), Me(), 4, 4, 2);
    WinParis(Resolve<LocationManager>(), Me(), 6, 6, 3);
    AwaitTheBubble("TutorialTrophies/bubble/tutorialTap");

    WinParis(Resolve<LocationManager>(), Me(), 5, 5, 2);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Pass(10);
    EXPECT_FALSE(Sees("TutorialTrophies/bubble"));
    EXPECT_TRUE(Me().HasCompletedTutorialStep("TrophiesIntro")) << "two levels at their third star pass it over";
}

// The teams need the server: a player offline when the lesson's turn comes is never taught them, online again or not.
TEST_F(HudLessonsTest, TheTeamsAreNotTaughtToAPlayerWhoIsOfflineWhenTheirTurnComes) {
    Win(1, 14);
    Restart();
    Resolve<INetworkStatusSwitch>().SwitchTo(false);
    ASSERT_FALSE(Resolve<INetworkStatusObserver>().IsNetworkReachable());
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Await("the lesson passed over", [this] { return Me().HasCompletedTutorialStep("SocialHudButtonIntro"); });
    EXPECT_FALSE(Sees("TutorialSocialIntro/dialog"));

    Resolve<INetworkStatusSwitch>().SwitchTo(true);
    ShowMap();
    for (int frame = 0; frame < 600; ++frame, Frames()) {
        ASSERT_FALSE(Sees("TutorialSocialIntro/dialog")) << "at frame " << frame;
        if (Resolve<IModalsManager>().IsShowingAModal(false)) Back();
    }
}

}  // namespace
}  // namespace QFN
