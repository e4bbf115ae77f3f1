// The welcome of a player who leaves the landing screen signed in with Facebook.
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "social/signin/FacebookConnectedModal.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

class FacebookConnectedTest : public PopupFixture {
protected:
    // The chooser is set on the class, not on the fixture, so it would carry over into later
    // tests. It is cleared after the base has taken the game down.
    void TearDown() override {
        PopupFixture::TearDown();
        SignInClients::SetAccountChooser({});
    }

    void SignIn() {
        // Answers for whichever service asks, with the same account each time.
        SignInClients::SetAccountChooser(
            [](std::string_view) { return SignInClients::Entry{"ada", "ada's password"}; });
        // The login reports through a callback that writes to this local, so the method waits for
        // the id before it returns.
        std::optional<std::string> id;
        Resolve<IAccountManager>().GetPlatformManager(AccountType::Facebook).Login([&](auto userId) { id = userId; });
        Await("the sign-in", [&] { return id.has_value(); });
        // The profile's name is set by hand, as the welcome's "Hello, Ada!" reads it.
        Resolve<IAccountManager>().Profile().SetFacebookName("Ada");
    }
    // Returns a reference to the player's own flag, so each call sees its present value.
    bool& Received() { return Resolve<IPlayerManager>().Player().IsFBConnectRewardReceived(); }
    FacebookConnectedController& Controller() {
        return Popup<FacebookConnectedController>(ModalsType::FacebookConnected);
    }
};

TEST_F(FacebookConnectedTest, WelcomesOncePerPlayerOnTheWayFromTheLandingScreenToTheGlobe) {
    Controller().TryShowFacebookRewardDialog(ScreenType::LandingScreen, ScreenType::MainScreen);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::FacebookConnected)) << "not signed in";

    SignIn();
    // Signed in, but on the way to the map instead of the globe. Neither this attempt nor the one
    // before signing in may use up the welcome, or the next call would show nothing.
    Controller().TryShowFacebookRewardDialog(ScreenType::LandingScreen, ScreenType::MapScreen);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::FacebookConnected));
    Controller().TryShowFacebookRewardDialog(ScreenType::LandingScreen, ScreenType::MainScreen);
    // Checked before Settle: the flag is set by the call that decides to show the welcome, without
    // waiting for the player to close it.
    EXPECT_TRUE(Received()) << "set at once";
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::FacebookConnected));
    EXPECT_EQ(TextOf("FbConnectedModal/name"), "Hello, Ada!");
    Tap("FbConnectedModal/go");
    EXPECT_FALSE(IsOpen(ModalsType::FacebookConnected));

    // The same call as the one that succeeded, with the player still signed in, so the flag is
    // what holds the pop-up back.
    Controller().TryShowFacebookRewardDialog(ScreenType::LandingScreen, ScreenType::MainScreen);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::FacebookConnected)) << "once per player";
}

TEST_F(FacebookConnectedTest, TheCloseButtonRunsTheCallbackOnceAndCloses) {
    int calls = 0;
    auto& controller = Controller();
    // Setup and ShowModal are called directly, past the conditions of TryShowFacebookRewardDialog,
    // so this test needs no sign-in.
    controller.Setup(Resolve<IAccountManager>().Profile(), [&] { ++calls; });
    controller.ShowModal();
    Tap("FbConnectedModal/close");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(IsOpen(ModalsType::FacebookConnected));
}

}  // namespace
}  // namespace QFN
