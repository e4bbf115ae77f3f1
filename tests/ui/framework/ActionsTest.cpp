/*
 * Runs named actions with string parameters and checks when the returned promise resolves and what
 * has changed by then on the screen, in the player's data or in the error log. Actions that take
 * time have their promise kept while Await, Pass or Settle run the application on; the others are
 * checked straight after the call. The services are mostly the application's own, but the reward
 * test builds a scoped context with its own wallet and controller.
 */
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/Wallets.h"
#include "support/PopupFixture.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/map/screen/MapScreenController.h"

namespace QFN {
namespace {

class ActionsTest : public PopupFixture {
protected:
    Promise<> Run(std::string_view name, const ActionParams& params = {}) {
        return Resolve<SimpleActionController>().ExecuteAction(name, params);
    }
};

TEST_F(ActionsTest, WhatNamesNothingIsOverAtOnce) {
    // No frame runs between the call and the check, so the promise must already be resolved when
    // it is returned.
    EXPECT_TRUE(Run("showscreen", {{"screen", "globe"}}).IsResolved());
    EXPECT_TRUE(Run("ShowScreen", {{"screen", "nowhere"}, {"force", ""}}).IsResolved());
    EXPECT_TRUE(Run("FocusOnLevel").IsResolved());
    EXPECT_FALSE(Resolve<IScreensManager>().IsTransitionInProgress());
}

TEST_F(ActionsTest, AnActionThatCannotBeMadeIsLoggedWithTheNamesThatCanAndEndsAtOnce) {
    // The factory throws one exception nested in another. throw_with_nested picks up the exception
    // being handled, so it has to be called inside the catch block for the inner message to reach
    // the log.
    SimpleActionController::Register("broken_for_test", []() -> std::unique_ptr<ISimpleAction> {
        try {
            throw std::logic_error("its config is missing");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("no such pop-up"));
        }
    });
    EXPECT_TRUE(Run("broken_for_test").IsResolved());
    // Exactly one error must be logged. Its parts are matched independently, so their order in the
    // text is not checked.
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::AllOf(
                    testing::HasSubstr("while executing action broken_for_test with handlers:\n"),
                    testing::HasSubstr(". ShowScreen\n"), testing::HasSubstr("\nexception:\n"),
                    testing::HasSubstr("no such pop-up\n"), testing::HasSubstr("its config is missing"))));
}

TEST_F(ActionsTest, ShowScreenWaitsItsTurnAndEndsEvenIfTheChangeFails) {
    // This change is started and not awaited, so the action below is asked for while it may still
    // be under way.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::PassportScreen);
    const Promise<> done = Run("ShowScreen", {{"screen", "CITY"}});
    Await("the action", [&] { return done.IsResolved(); });
    EXPECT_EQ(Resolve<IScreensManager>().GetVisitsCountPerSession(ScreenType::WorldCityScreen), 1);
    EXPECT_FALSE(Resolve<IScreensManager>().IsTransitionInProgress());
}

TEST_F(ActionsTest, FocusingOnALevelBringsUpItsMapAndOpensItWhenAsked) {
    const Promise<> focused = Run("FocusOnLevel", {{"level", "paris2"}, {"shouldOpen", "true"}, {"speed", "fast"}});
    Await("the camera at the level", [&] { return focused.IsResolved(); });
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    // The promise covers the camera's move; the level's pop-up is looked for only after things
    // settle.
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::LevelStart));
}

TEST_F(ActionsTest, AMapNotYetInSightIsAwaitedFrameByFrameBeforeTheCameraMoves) {
    OpenMap();
    auto& screens = Resolve<IScreensManager>();
    auto* map = dynamic_cast<MapScreenController*>(screens.GetCurrentController());
    ASSERT_TRUE(map && map->MapView());
    for (const std::string_view name : {"FocusOnLevel", "ScrollToLevel"}) {
        // Hiding the node holds the action back: its promise stays open and no move starts until
        // the node is active again.
        map->MapView()->GetNode().SetActive(false);
        const Promise<> moved = Run(name, {{"level", "paris3"}, {"shouldOpen", "true"}});
        Pass(2);
        EXPECT_FALSE(moved.IsResolved()) << name << " moved a map out of sight";
        EXPECT_FALSE(map->MapView()->GetLocationController().IsMoveToLevelInProgress()) << name;
        map->MapView()->GetNode().SetActive(true);
        Await("the camera at the level", [&] { return moved.IsResolved(); });
        Settle();
        EXPECT_EQ(IsOpen(ModalsType::LevelStart), name == "FocusOnLevel") << name;
        // Without this, the pop-up opened by FocusOnLevel would still be there when ScrollToLevel
        // is expected to open none.
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

TEST_F(ActionsTest, AnyOtherNameInALinkIsAPopups) {
    SimpleActionController::TryGetAction("noconnectionmodal")->Execute(App().Context(), {});
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::NoConnectionModal));
    SimpleActionController::TryGetAction("Nonsense")->Execute(App().Context(), {});
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Can't find modal type for Nonsense")));
    // A pop-up's name that no view is registered for.
    SimpleActionController::TryGetAction("SyncServerModal")->Execute(App().Context(), {});
    // The list holds one error only because the previous TakeErrors removed the one for Nonsense.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Can't find modal view for SyncServerModal")));
}

TEST_F(ActionsTest, ARewardIsCreditedWholeOrNotAtAll) {
    ScopedContext context;
    auto& wallet = context.Add<WalletManager>();
    auto& actions = context.Add<SimpleActionController>();
    wallet.Init(Resolve<IPlayerManager>().Player());
    context.RegisterContext(&App().Context());
    const auto coins = [&] { return wallet.Balance().GetValueFor("regular"); };
    // Read once, before the refused calls, so the last check covers them too: had the first
    // credited its 5 coins, the balance would end at before + 155.
    const int64_t before = coins();

    EXPECT_THROW(actions.ExecuteAction("give_reward", {{"regular", "5"}, {"bomb", "many"}}), std::invalid_argument);
    // 3000000000 is above the 32-bit signed maximum of 2147483647, so it is refused although the
    // balance itself is read as 64 bits.
    EXPECT_THROW(actions.ExecuteAction("give_reward_via_popup", {{"regular", "3000000000"}}), std::invalid_argument);
    actions.ExecuteAction("give_reward", {{"regular", "150"}, {"Premium", "x"}});
    EXPECT_EQ(coins(), before + 150);
}

TEST_F(ActionsTest, AnOutsideLinkLeavesItsMarker) {
    // The promise is dropped and no frame is run, so the marker must be set before the call
    // returns.
    Run("OpenExternal", {{"visiting_marker", "Blog"}});
    EXPECT_TRUE(Resolve<IPlayerManager>().Player().IsVisited("Blog"));
}

}  // namespace
}  // namespace QFN
