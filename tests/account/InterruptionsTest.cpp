// What the account does to a running game: its pop-ups, restarts and the choice of the first screen.
#include "account/profile/ProfileManager.h"
#include "core/device/PlatformUtil.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/screens/LoginManager.h"
#include "ui/framework/update/GameUpdateEvaluator.h"

namespace QFN {
namespace {

using Interruptions = PopupFixture;

// The restart is asked for by tapping ok, so the callback and the frozen time scale are checked on
// both sides of it. `app` points at the controller of the first game and turns false once that
// controller is gone, which is how the wait sees the restart.
TEST_F(Interruptions, TheEndOfTheSessionFreezesTheGameUntilOkRestartsIt) {
    bool acknowledged = false;
    const Ref<AppController> app = &App();
    Resolve<IEventDispatcher>().TriggerEvent(ServerSyncRequiredEvent{.Callback = [&] { acknowledged = true; }});
    Settle();
    EXPECT_EQ(Time::Scale(), 0);
    driver->Tap("GenericModal/ok");
    Await("the restart", [&] { return !app; });
    Start();
    EXPECT_TRUE(acknowledged);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Interruptions, OnlyAnOptionalUpdateLetsTheStartUpGoOn) {
    // With 1.0.1 the ok tap finishes the command and closes the modal; with 0.9 the command stays
    // unfinished and the modal stays open.
    for (const auto& [version, goesOn] : {std::pair("1.0.1", true), {"0.9", false}}) {
        System<PlatformPlugin>().appVersion = version;
        GameUpdateValidatorCommand check;
        check.Execute(App().GlobalContext());
        Settle();
        EXPECT_FALSE(check.IsFinished());
        Tap("GenericModal/ok");
        EXPECT_EQ(check.IsFinished(), goesOn);
        EXPECT_EQ(IsOpen(ModalsType::GenericModal), !goesOn);
        // The shipped config names no store.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no config was selected for update")));
    }
}

TEST(FirstScreen, IsTheMapForAWhileAfterTheGlobeWasSeen) {
    Runtime runtime;
    IncrementalContext context;
    context.AddServiceToRegister<IConfig>(
        TestConfig::Of("ScreenConfig: {LandingScreen: {SkipGlobeScreenOnStartMinutes: 30}}"));
    LoginManager& login = context.Add<LoginManager>();
    context.RegisterContext();

    // The minutes add up, so the checks fall at 0, 20, 40, 50 and 75. An answer of false starts
    // the 30 minutes anew and an answer of true does not: 40 is too long after 0, while 75 is 25
    // after 50. At 50 only 10 minutes have passed, and level 1.5 alone refuses the skip.
    const std::tuple<int, float, bool> starts[] = {
        {0, 2, false}, {20, 2, true}, {20, 2, false}, {10, 1.5f, false}, {25, 2, true}};
    for (const auto& [minutesLater, highestLevel, skipsGlobe] : starts) {
        runtime.ShiftDate(minutesLater * 60);
        ProfileManager::SetHighestPassedLevelSortOrder(highestLevel);
        EXPECT_EQ(login.CheckIfAllowedToSkipGlobeScreen(), skipsGlobe) << minutesLater << " minutes later";
    }
}

}  // namespace
}  // namespace QFN
