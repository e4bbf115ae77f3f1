// The save-progress pop-up: a row for each offered sign-in service, which signs in with a restart or signs out.
#include "account/login/IAccountManager.h"
#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "social/settings/SaveProgressModal.h"
#include "social/settings/SettingsModalController.h"
#include "support/PopupFixture.h"
#include "ui/localization/ILocalizationManager.h"

namespace QFN {
namespace {

using enum SaveProgressButtonState;

class SaveProgressTest : public PopupFixture {
protected:
    void SetUp() override {
        SignInClients::SetAccountChooser([](std::string_view) { return "ada"; });
        PopupFixture::SetUp();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        SignInClients::SetAccountChooser({});
    }

    SaveProgressViewPresenter& View() {
        Node* root = driver->FindVisible("SaveProgressModal").at(0);
        return *root->Get<SaveProgressViewPresenter>();
    }
    SaveProgressButtonState StateOf(AccountType type) { return View().ButtonOf(type)->State(); }
    PlatformManager& Facebook() { return Resolve<IAccountManager>().GetPlatformManager(AccountType::Facebook); }

    void OpenFromTheSettings() {
        Popup<SettingsModalController>(ModalsType::SettingsModal).ShowModal();
        Tap("SettingsModal/saveProgress");
        ASSERT_TRUE(IsOpen(ModalsType::SaveProgress));
    }
};

TEST_F(SaveProgressTest, SignsInWithARestartAndOutAfterAskingAndShowsEachState) {
    OpenFromTheSettings();
    EXPECT_EQ(StateOf(AccountType::Facebook), NotLoggedIn);
    EXPECT_TRUE(Sees("SaveProgressModal/Facebook/signedOut"));
    EXPECT_FALSE(Sees("SaveProgressModal/Apple")) << "offered on Apple's phones only";

    const Ref<AppController> before = &App();
    driver->Tap("SaveProgressModal/Facebook");
    Await("the restart", [&] { return !before; });
    Start();
    driver.emplace(*game);
    Settle();
    Resolve<IModalsManager>().HideAllModals();
    ASSERT_TRUE(Facebook().IsLoggedIn());

    OpenFromTheSettings();
    EXPECT_EQ(StateOf(AccountType::Facebook), LoggedIn);
    EXPECT_TRUE(Sees("SaveProgressModal/Facebook/signedIn"));
    Tap("SaveProgressModal/Facebook");
    EXPECT_EQ(TextOf("GenericModal/heading"), Resolve<ILocalizationManager>().getLocalizedText("FB_LOGOUT_TITLE"));
    Tap("GenericModal/ok");
    Settle();
    EXPECT_FALSE(Facebook().IsLoggedIn());
    EXPECT_EQ(StateOf(AccountType::Facebook), LoggedInByOther)
        << "the look that was worked out when the pop-up opened, while an account was signed in";
    Tap("SaveProgressModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::SaveProgress));

    OpenFromTheSettings();
    EXPECT_EQ(StateOf(AccountType::Facebook), NotLoggedIn);
}

TEST_F(SaveProgressTest, AButtonRunsTheActionOfItsState) {
    OpenFromTheSettings();
    SaveProgressButton& button = *View().ButtonOf(AccountType::Facebook);
    std::vector<std::string> ran;
    button.Setup([&] { ran.push_back("in"); }, [&] { ran.push_back("out"); });
    for (const SaveProgressButtonState state : {LoggedIn, LoggedInByOther, NotLoggedIn}) {
        button.SetState(state);
        button.ButtonClickedHandler();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"out", "in", "in"}));
    button.Setup({}, {});
    button.ButtonClickedHandler();
    Tap("SaveProgressModal/veil");
    EXPECT_FALSE(IsOpen(ModalsType::SaveProgress));
}

}  // namespace
}  // namespace QFN
