/*
 * Checks that the daily trivia's button appears on the map while its question is unanswered, and
 * that a tap on it opens the trivia. The fixture first brings the player to where the trivia is
 * unlocked, then the test opens the map and shows the button itself.
 */
#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "engine/scene/Node.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "net/TimeManager.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/hud/FeatureHudButtons.h"
#include "ui/hud/GenericHudManager.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class DailyTriviaHudTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<LocationManager>().InitStateOfLocation("paris");
        // The city's state has to exist before levels can be won in it.
        WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 1, 12);
        // The server's time is set to the present in whole seconds.
        Resolve<TimeManager>().SetLastServerTimeStamp(std::floor(Time::UnixNow()));
        Trivia().SetTriviaDay(0);
        // A fatal failure here skips the test's body, so a locked trivia is not mistaken for a
        // missing button.
        ASSERT_FALSE(Trivia().IsLocked());
    }
    DailyTriviaManager& Trivia() { return Resolve<DailyTriviaManager>(); }
    [[nodiscard]] DailyTriviaHud& Hud() {
        return Resolve<GenericHudManager>().GetNode().Find("safe/items/DailyTriviaHud")->Require<DailyTriviaHud>();
    }
    void OpenMap() {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
        // Pop-ups that come up with the map would stand in the way of the button and its tap.
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
};

TEST_F(DailyTriviaHudTest, AnUnansweredQuestionHasItsButtonOnTheMapAndATapOpensIt) {
    OpenMap();
    ASSERT_TRUE(Trivia().ShouldShowHud(ScreenType::MapScreen));
    Hud().TryToShow();
    EXPECT_TRUE(Hud().IsShown());
    Tap("DailyTriviaHud/button");
    Await("the trivia", [this] { return IsOpen(ModalsType::DailyTrivia); });
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

}  // namespace
}  // namespace QFN
