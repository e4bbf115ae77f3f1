/*
 * Checks that the trivia question and the animal pals each bring a button to the map's left side,
 * and that a tap opens the right popup and logs the right analytics event. The fixture wins enough
 * levels for both features and records analytics, and each test readies its feature, opens the
 * map, shows the button and taps it. Both also check that the other feature's tap was not logged.
 */
#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "hud/GenericHudManager.h"
#include "liveops/trivia/DailyTriviaHud.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "net/TimeManager.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/pals/FurryPalsHud.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {
namespace {

/// Paris won up to its twelfth level, which brings the day's trivia question and the animal pals.
class FeatureHudButtonsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<LocationManager>().InitStateOfLocation("paris");
        WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 1, 12);
        Resolve<TimeManager>().SetLastServerTimeStamp(std::floor(Time::UnixNow()));
        Trivia().SetTriviaDay(0);
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test's body, so
        // the unset recorder below is never used.
        ASSERT_FALSE(Trivia().IsLocked());
        _analytics = RecordedAnalytics::Add();
    }
    DailyTriviaManager& Trivia() { return Resolve<DailyTriviaManager>(); }
    // The node must already exist under the left column, as the result of Find is dereferenced
    // unchecked; call it after OpenMap.
    template <class T>
    [[nodiscard]] T& Hud(std::string_view name) {
        return Resolve<GenericHudManager>().GetNode().Find(fmt::format("safe/left/{}", name))->Require<T>();
    }
    // Both strings must stand in the same event. The family is sought with its quotation marks, so
    // "pals" would not match an event that holds "furry_pals".
    [[nodiscard]] bool Logged(std::string_view family) const {
        return std::ranges::any_of(_analytics->events, [family](const std::string& event) {
            return event.find("tap_on_hud") != std::string::npos &&
                   event.find(fmt::format("\"{}\"", family)) != std::string::npos;
        });
    }

    std::shared_ptr<RecordedAnalytics> _analytics;
};

TEST_F(FeatureHudButtonsTest, AnUnansweredQuestionHasItsButtonOnTheMapAndATapOpensIt) {
    OpenMap();
    ASSERT_TRUE(Trivia().ShouldShowHud(ScreenType::MapScreen));
    auto& hud = Hud<DailyTriviaHud>("DailyTriviaHud");
    // Asks the button to show itself now, so the test does not depend on when the HUD would next
    // do so.
    hud.TryToShow();
    EXPECT_TRUE(hud.IsShown());
    Tap("DailyTriviaHud/button");
    Await("the trivia", [this] { return IsOpen(ModalsType::DailyTrivia); });
    EXPECT_TRUE(Logged("daily_trivia"));
    EXPECT_FALSE(Logged("furry_pals"));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(FeatureHudButtonsTest, PalsWaitingToBeSeenHaveTheirButtonOnTheMapAndATapShowsThem) {
    auto& pals = Resolve<FurryPalsManager>();
    // A day later for the server too, whose next answer sets the game's clock.
    Runtime::Current().ShiftDate(86400);
    // Device and server clocks move by the same 86400 seconds, one day, before the pals are
    // processed; only then are they expected to be ready.
    Resolve<TimeManager>().Update(86400);
    pals.ProcessFurryPals();
    ASSERT_TRUE(pals.ReadyForManualCheck());
    OpenMap();
    auto& hud = Hud<FurryPalsHud>("FurryPalsHud");
    hud.TryToShow();
    EXPECT_TRUE(hud.IsShown());
    Tap("FurryPalsHud/button");
    // Either popup counts, since a reward may be shown in place of the list of pals.
    Await("the pals", [this] { return IsOpen(ModalsType::AnimalRewardModal) || IsOpen(ModalsType::FurryPals); });
    EXPECT_TRUE(Logged("furry_pals"));
    EXPECT_FALSE(Logged("daily_trivia"));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

}  // namespace
}  // namespace QFN
