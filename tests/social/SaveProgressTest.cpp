// The save-progress pop-up: a row for each offered sign-in service, which signs in with a restart or signs out.
#include "account/login/IAccountManager.h"
#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "social/settings/SaveProgressModal.h"
#include "social/settings/SettingsModalController.h"
#include "support/PopupFixture.h"

namespace QFN::SaveProgressTests {
namespace {

using enum SaveProgressButtonState;

// Runs the game with a scripted sign-in. A test steers it by two fields: the account that the
// chooser hands over, and the country that the device reports.
class SaveProgressTest : public PopupFixture {
protected:
    void SetUp() override {
        // The chooser reads the account at each call, so a test can change it while the game runs.
        // An empty account stands for a player who cancels.
        SignInClients::SetAccountChooser([this](std::string_view) -> std::optional<SignInClients::Entry> {
            if (!account) return std::nullopt;
            return SignInClients::Entry{*account, *account + "'s password"};
        });
        // The country is set between Launch and the base's SetUp, so that it is in place before
        // the base's set-up goes on.
        Launch();
        System<PlatformPlugin>().countryCode = country;
        PopupFixture::SetUp();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        // The chooser holds a pointer to this fixture, so it must be gone before the fixture is.
        SignInClients::SetAccountChooser({});
    }

    // Looks the view up afresh at each call, since a restart replaces the game's nodes; don't keep
    // the reference across one. When the pop-up isn't visible, at(0) throws.
    SaveProgressViewPresenter& View() {
        Node* root = driver->FindVisible("SaveProgressModal").at(0);
        return *root->Get<SaveProgressViewPresenter>();
    }
    SaveProgressButtonState StateOf(AccountType type) { return View().ButtonOf(type)->State(); }
    PlatformManager& Facebook() { return Provider(AccountType::Facebook); }
    PlatformManager& Provider(AccountType type) { return Resolve<IAccountManager>().GetPlatformManager(type); }

    /// Signs in as a tap on the row does, through the restart that brings the account's progress.
    void SignInFromTheRow(AccountType type) {
        // The reference turns empty once the old controller is destroyed, which is how the wait
        // below notices the restart.
        const Ref<AppController> before = &App();
        driver->Tap(fmt::format("SaveProgressModal/{}", ToString(type)));
        Await("the restart", [&] { return !before; });
        Start();
        // The driver is built anew on the game just started, as the old one was made for the game
        // before.
        driver.emplace(*game);
        Settle();
        // Clears whatever pop-ups the start brought up, so the test goes on from a bare screen.
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }

    void OpenFromTheSettings() {
        Popup<SettingsModalController>(ModalsType::SettingsModal).ShowModal();
        Tap("SettingsModal/saveProgress");
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(IsOpen(ModalsType::SaveProgress));
    }

    std::optional<std::string> account = "ada";
    std::string country = "US";
};

class SaveProgressInJapanTest : public SaveProgressTest {
protected:
    // Set in the constructor because SetUp already reads the country; a change in the test's body
    // would come too late.
    SaveProgressInJapanTest() { country = "JP"; }
};

TEST_F(SaveProgressTest, SignsInWithARestartAndOutAfterAskingAndShowsEachState) {
    OpenFromTheSettings();
    EXPECT_EQ(StateOf(AccountType::Facebook), NotLoggedIn);
    EXPECT_TRUE(Sees("SaveProgressModal/Facebook/signedOut"));
    EXPECT_FALSE(Sees("SaveProgressModal/Apple")) << "offered on Apple's phones only";

    EXPECT_TRUE(Sees("SaveProgressModal/Google/signedOut")) << "the game's build offers it";
    EXPECT_FALSE(Sees("SaveProgressModal/Line")) << "offered in the countries of its list only";

    SignInFromTheRow(AccountType::Facebook);
    ASSERT_TRUE(Facebook().IsLoggedIn());

    // The restart took the pop-up with it, so it is opened again to see the new state.
    OpenFromTheSettings();
    EXPECT_EQ(StateOf(AccountType::Facebook), LoggedIn);
    EXPECT_TRUE(Sees("SaveProgressModal/Facebook/signedIn"));
    Tap("SaveProgressModal/Facebook");
    EXPECT_EQ(TextOf("GenericModal/heading"), Resolve<ILocalizationManager>().getLocalizedText("FB_LOGOUT_TITLE"));
    // The tap on the row has only asked so far; this confirmation is what signs out.
    Tap("GenericModal/ok");
    Settle();
    EXPECT_FALSE(Facebook().IsLoggedIn());
    EXPECT_EQ(StateOf(AccountType::Facebook), LoggedInByOther)
        << "the look that was worked out when the pop-up opened, while an account was signed in";
    Tap("SaveProgressModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::SaveProgress));

    // Opening the pop-up again works the states out anew, now with no account signed in.
    OpenFromTheSettings();
    EXPECT_EQ(StateOf(AccountType::Facebook), NotLoggedIn);
}

TEST_F(SaveProgressInJapanTest, OffersGoogleAndLineWhichSignInOrCancelAndOutAgainstTheirServices) {
    using enum AccountType;
    for (const AccountType type : {Google, Line}) {
        SCOPED_TRACE(ToString(type));
        const std::string row = fmt::format("SaveProgressModal/{}", ToString(type));
        OpenFromTheSettings();
        // Each round starts with all three signed out, so the second relies on the sign-out that
        // ends the first.
        for (const AccountType offered : {Facebook, Google, Line})
            EXPECT_EQ(StateOf(offered), NotLoggedIn) << ToString(offered);
        EXPECT_TRUE(Sees(row + "/signedOut"));
        EXPECT_FALSE(Sees("SaveProgressModal/Apple"));

        // With no account the chooser returns nothing, which the game must take as a cancelled
        // sign-in: no restart, no error logged, and the pop-up still open.
        account.reset();
        const Ref<AppController> before = &App();
        Tap(row);
        Pass(1);
        EXPECT_TRUE(before) << "a cancelled sign-in keeps the game as it is";
        EXPECT_FALSE(Provider(type).IsLoggedIn());
        EXPECT_TRUE(TakeErrors().empty());
        EXPECT_TRUE(IsOpen(ModalsType::SaveProgress));
        EXPECT_EQ(StateOf(type), NotLoggedIn);

        account = "ada";
        SignInFromTheRow(type);
        ASSERT_TRUE(Provider(type).IsLoggedIn());
        EXPECT_EQ(Resolve<IAccountManager>().GetCurrentAccountType(), type);
        OpenFromTheSettings();
        EXPECT_EQ(StateOf(type), LoggedIn);
        EXPECT_TRUE(Sees(row + "/signedIn"));
        // One account marks the other rows too: with Google signed in, Facebook and Line show the
        // look for another account.
        for (const AccountType other : {Facebook, Google, Line})
            if (other != type) EXPECT_TRUE(Sees(fmt::format("SaveProgressModal/{}/otherAccount", ToString(other))));

        Tap(row);
        Tap("GenericModal/ok");
        Settle();
        EXPECT_FALSE(Provider(type).IsLoggedIn());
        EXPECT_EQ(Resolve<IAccountManager>().GetCurrentAccountType(), None);
        // Closed so that the next round can open it from the settings again.
        Tap("SaveProgressModal/close");
    }
}

TEST_F(SaveProgressTest, AButtonRunsTheActionOfItsState) {
    OpenFromTheSettings();
    SaveProgressButton& button = *View().ButtonOf(AccountType::Facebook);
    std::vector<std::string> ran;
    // Replaces the pop-up's own actions with recorders, sign-in first and sign-out second, so the
    // clicks below start no real login.
    button.Setup([&] { ran.push_back("in"); }, [&] { ran.push_back("out"); });
    // Only LoggedIn runs the sign-out. LoggedInByOther and NotLoggedIn both sign in, which gives
    // out, in, in.
    for (const SaveProgressButtonState state : {LoggedIn, LoggedInByOther, NotLoggedIn}) {
        button.SetState(state);
        button.ButtonClickedHandler();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"out", "in", "in"}));
    // With both actions empty, a click must pass without an exception.
    button.Setup({}, {});
    button.ButtonClickedHandler();
    Tap("SaveProgressModal/veil");
    EXPECT_FALSE(IsOpen(ModalsType::SaveProgress));
}

}  // namespace
}  // namespace QFN::SaveProgressTests
