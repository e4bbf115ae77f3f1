// The lessons that speak over the city's map, and a pop-up that stands over the map as it opens.
#include "account/player/IPlayerManager.h"
#include "core/screens/IScreensManager.h"
#include "tutorial/LessonFixture.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportManager.h"

namespace QFN {
namespace {

struct MapLesson {
    /// Paris's levels won, from the first, and the stage of the last of them.
    int won;
    int stage;
    /// What the lesson shows first.
    std::string_view shows;
};

void PrintTo(const MapLesson& lesson, std::ostream* out) { *out << lesson.shows; }

class LessonsOverPopupsTest : public LessonFixture, public testing::WithParamInterface<MapLesson> {
protected:
    [[nodiscard]] bool IsAnyOpen() { return Resolve<IModalsManager>().IsShowingAModal(false); }
};

// The passport opens as the map arrives, before any lesson could start on it. The lesson waits for as long as the
// player keeps it open, and neither closes it nor speaks over it; once the pop-ups over the map are closed, it shows.
TEST_P(LessonsOverPopupsTest, WaitUntilNoPopupStandsOverTheMap) {
    const MapLesson& lesson = GetParam();
    Win(1, lesson.won);
    WinParis(Resolve<ILocationManager>(), Me(), lesson.won, lesson.won, lesson.stage);
    // The levels that the wins opened are in sight, as the map showed them after the win that opened them.
    const ILocation& paris = *Resolve<ILocationManager>().GetLocationByUid("paris");
    for (int number = 1; number <= (lesson.won / 10 + 1) * 10; ++number) {
        const LevelStatePtr state = paris.GetLevelState(fmt::format("paris{}", number));
        if (state && state->StateType() == LevelStateType::Invisible) state->SetStateType(LevelStateType::Lock);
    }
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Frames();
    Settle();
    const auto listener = std::make_shared<int>();
    Resolve<IScreensManager>().OnScreenChanged.Add(listener, [this](ScreenType screen, auto*, auto*) {
        if (screen == ScreenType::MapScreen)
            Resolve<PassportManager>().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
    });
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Await("the passport over the map", [this] { return IsOpen(ModalsType::Passport); });
    Resolve<IScreensManager>().OnScreenChanged.RemoveAll(listener);
    for (int frame = 0; frame < 900; ++frame, Frames()) {
        ASSERT_TRUE(IsOpen(ModalsType::Passport)) << "closed by the lesson at frame " << frame;
        ASSERT_FALSE(Sees(lesson.shows)) << "over the passport at frame " << frame;
    }
    Back();
    // The pop-ups that the visit brought meanwhile go first, and the lesson after them.
    for (int frame = 0; frame < DefaultPatience && !Sees(lesson.shows); ++frame, Frames()) {
        if (!IsAnyOpen()) continue;
        ASSERT_FALSE(Sees(lesson.shows)) << "over a pop-up at frame " << frame;
        Back();
    }
    ASSERT_TRUE(Sees(lesson.shows));
    Settle();
    EXPECT_FALSE(IsAnyOpen()) << "a pop-up under the lesson";
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonsOverPopupsTest,
                         testing::Values(MapLesson{1, 1, "TutorialFirstLevelIntro/intro1/bubble"},
                                         MapLesson{2, 1, "TutorialThirdLevelIntro/intro1/bubble"},
                                         // Its captain has waited for a clear map from the first.
                                         MapLesson{4, 1, "TutorialTradingCards1/intro1/bubble"},
                                         MapLesson{5, 1, "TutorialTradingCards2/intro1/bubble"},
                                         MapLesson{6, 1, "TutorialQuests/bubble/bubble"},
                                         MapLesson{8, 1, "TutorialPOIHud/bubble/bubble"},
                                         // The trophies' lesson is looked for again and again, not in turn.
                                         MapLesson{3, 2, "TutorialTrophies/bubble/bubble"},
                                         MapLesson{14, 1, "TutorialSocialIntro/dialog/sb2"},
                                         MapLesson{26, 1, "TutorialMenu/bubble/bubble"},
                                         MapLesson{62, 1, "TutorialDailyTour/bubble/bubble"},
                                         MapLesson{91, 1, "TutorialSelfieModalIntro/dialog/sb1"}));

}  // namespace
}  // namespace QFN
