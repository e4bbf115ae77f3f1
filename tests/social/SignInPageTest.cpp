// The sign-in page of the services of our own: the account's password, chosen at its first sign-in, or a code that a
// device signed in to the account shows.
#include "account/login/IAccountManager.h"
#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/input/UiEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Digest.h"
#include "engine/system/Settings.h"
#include "engine/ui/InputField.h"
#include "server/Backend.h"
#include "social/settings/SettingsModalController.h"
#include "social/signin/SignInModal.h"
#include "support/PopupFixture.h"

namespace QFN::SignInPageTests {
namespace {

using namespace testing;
using enum SignInPageMode;

class SignInPageTest : public PopupFixture {
protected:
    void SetUp() override {
        if (const char* before = std::getenv("TAMSPRIG_SIGNIN_ACCOUNT")) _accountBefore = before;
        setenv("TAMSPRIG_SIGNIN_ACCOUNT", "ada", 1);
        SignInClients::SetAccountChooser({});
        Launch();
        // The page speaks the player's language.
        System<Settings>().SetInt("CurrentLanguage", ToUnderlying(SystemLanguage::German));
        PopupFixture::SetUp();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        if (_accountBefore)
            setenv("TAMSPRIG_SIGNIN_ACCOUNT", _accountBefore->c_str(), 1);
        else
            unsetenv("TAMSPRIG_SIGNIN_ACCOUNT");
        SignInClients::SetAccountChooser({});
    }

    PlatformManager& Facebook() { return Resolve<IAccountManager>().GetPlatformManager(AccountType::Facebook); }
    /// Starts the interactive sign-in, as the save-progress pop-up's row does, without its restart.
    void StartSignIn() {
        answered.reset();
        Facebook().Login([this](std::optional<std::string> userId) { answered = std::move(userId); });
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::SignIn));
    }
    SignInViewPresenter& Page() { return *driver->FindVisible("SignInModal").at(0)->Get<SignInViewPresenter>(); }
    void Enter(std::string_view field, std::string_view text) {
        driver->Type(fmt::format("SignInModal/{}", field), text);
    }
    /// Taps the button and waits for the service's answer.
    void Go() {
        Tap("SignInModal/go");
        AwaitServer("the service's answer", [this] { return !IsOpen(ModalsType::SignIn) || !Page().IsWaiting(); });
        Settle();
    }
    [[nodiscard]] std::string Error() { return Sees("SignInModal/error") ? TextOf("SignInModal/error") : ""; }
    [[nodiscard]] std::string Text(std::string_view id) { return Resolve<ILocalizationManager>().getLocalizedText(id); }
    /// What the service keeps of accounts and of this device's sign-ins.
    [[nodiscard]] std::string Kept() {
        std::string all;
        for (const char* table : {"identities", "identity_sessions", "identity_passwords", "identity_codes"})
            for (const Data& row : Backend().Query(fmt::format("SELECT * FROM {} ORDER BY rowid", table).c_str()))
                all += row.ToJson();
        return all;
    }

    /// What the sign-in called back: a user id, an empty one for none, or nothing yet.
    std::optional<std::optional<std::string>> answered;

private:
    std::optional<std::string> _accountBefore;
};

TEST_F(SignInPageTest, ChoosesThePasswordAtTheFirstSignInAndRefusesAWrongOneInThePlayersLanguage) {
    StartSignIn();
    EXPECT_EQ(Page().Mode(), Password);
    EXPECT_EQ(driver->FindVisible("SignInModal/account").at(0)->Get<InputField>()->GetText(), "ada")
        << "the account that the environment names";
    Tap("SignInModal/close");
    ASSERT_TRUE(answered);
    EXPECT_FALSE(*answered) << "a closed page cancels the sign-in";
    EXPECT_FALSE(Facebook().IsLoggedIn());

    StartSignIn();
    Enter("secret", "kurz");
    Go();
    ASSERT_EQ(Page().Mode(), Choose) << "an account that is not there yet asks for its password";
    EXPECT_TRUE(Sees("SignInModal/confirm"));
    const struct {
        const char *secret, *confirm, *error;
    } refused[] = {{"kurz", "kurz", "SIGN_IN_ERROR_SHORT"},
                   {"correct horse", "correct hose", "SIGN_IN_ERROR_MISMATCH"}};
    for (const auto& [secret, confirm, error] : refused) {
        Enter("secret", secret);
        Enter("confirm", confirm);
        Go();
        EXPECT_EQ(Error(), Resolve<ILocalizationManager>().getLocalizedTextWithArgs(error, {8})) << error;
        EXPECT_EQ(Kept(), "") << error;
    }
    Enter("confirm", "correct horse");
    Go();
    EXPECT_FALSE(IsOpen(ModalsType::SignIn));
    ASSERT_TRUE(answered && *answered);
    const std::string id = **answered;
    EXPECT_TRUE(Facebook().IsLoggedIn());
    EXPECT_THAT(Kept(), Not(HasSubstr("correct horse")));

    Facebook().Logout({});
    Settle();
    const std::string kept = Kept();
    StartSignIn();
    Enter("secret", "wrong horse");
    Go();
    EXPECT_EQ(Error(), "Dieses Passwort ist falsch. Versuch es noch einmal.");
    EXPECT_EQ(Page().Mode(), Password);
    EXPECT_FALSE(Facebook().IsLoggedIn());
    EXPECT_FALSE(answered) << "the page waits for another try";
    EXPECT_EQ(Kept(), kept) << "a wrong password signs nothing in";
    Enter("secret", "correct horse");
    Go();
    EXPECT_FALSE(IsOpen(ModalsType::SignIn));
    EXPECT_EQ(answered, std::optional(std::optional(id)));
}

TEST_F(SignInPageTest, ShowsACodeForAnotherDeviceWhichLetsOneSignInIn) {
    SignInClients::SetAccountChooser([](std::string_view) { return SignInClients::Entry{"ada", "correct horse"}; });
    Facebook().Login([](std::optional<std::string>) {});
    AwaitServer("the sign-in", [this] { return Facebook().IsLoggedIn(); });
    SignInClients::SetAccountChooser({});

    Popup<SettingsModalController>(ModalsType::SettingsModal).ShowModal();
    Tap("SettingsModal/saveProgress");
    Tap("SaveProgressModal/code");
    AwaitServer("the code", [this] { return IsOpen(ModalsType::SignIn); });
    Settle();
    EXPECT_EQ(Page().Mode(), Shown);
    const std::string code = TextOf("SignInModal/code");
    EXPECT_THAT(code, MatchesRegex("[A-Z2-9]{4}-[A-Z2-9]{4}"));
    EXPECT_THAT(TextOf("SignInModal/valid"), HasSubstr("4:59"));
    EXPECT_THAT(Kept(), Not(HasSubstr(code.substr(0, 4))));
    Tap("SignInModal/done");
    EXPECT_FALSE(IsOpen(ModalsType::SignIn));
    Resolve<IModalsManager>().HideAllModals();

    for (const bool isFirst : {true, false}) {
        Facebook().Logout({});
        Settle();
        StartSignIn();
        Tap("SignInModal/switch");
        EXPECT_EQ(Page().Mode(), Code);
        Enter("secret", code);
        Go();
        EXPECT_EQ(Facebook().IsLoggedIn(), isFirst);
        EXPECT_EQ(IsOpen(ModalsType::SignIn), !isFirst);
        if (!isFirst) EXPECT_EQ(Error(), Text("SIGN_IN_ERROR_WRONG_CODE")) << "a code lets one sign-in in";
    }
    Tap("SignInModal/close");
}

// An account made before the services asked for passwords gets in by a code, and then chooses its password; a page
// closed before it chose one leaves the device signed in without it.
TEST_F(SignInPageTest, LetsAnAccountWithoutAPasswordInByACodeAndThenChooseOne) {
    Backend().Query("INSERT INTO identities VALUES ('facebook', 'bea', '4001', 'bea', 'bea@example.com')");
    const auto issueCode = [this] {
        Backend().Query("INSERT OR REPLACE INTO identity_codes VALUES ('facebook', '4001', ?1, ?2)",
                        {ToHex(Digest::Sha256(AsBytes("ABCDEFGH"))), static_cast<int64_t>(std::time(nullptr)) + 300});
    };
    const auto signInByCode = [this] {
        StartSignIn();
        Enter("account", "bea");
        Tap("SignInModal/switch");
        Enter("secret", "abcd-efgh");
        Go();
    };
    for (const bool choosesOne : {false, true}) {
        SCOPED_TRACE(choosesOne ? "chooses one" : "closes the page");
        issueCode();
        signInByCode();
        ASSERT_EQ(Page().Mode(), Choose);
        EXPECT_FALSE(Facebook().IsLoggedIn()) << "the provider hears of the sign-in once the page is done";
        if (choosesOne) {
            Enter("secret", "bea's own horse");
            Enter("confirm", "bea's own horse");
            Go();
        } else {
            Tap("SignInModal/close");
        }
        EXPECT_FALSE(IsOpen(ModalsType::SignIn));
        EXPECT_EQ(answered, std::optional(std::optional<std::string>("4001")));
        EXPECT_EQ(Backend().Query("SELECT * FROM identity_passwords").size(), choosesOne ? 1u : 0u);
        Facebook().Logout({});
        Settle();
    }
    StartSignIn();
    Enter("account", "bea");
    Enter("secret", "bea's own horse");
    Go();
    EXPECT_EQ(answered, std::optional(std::optional<std::string>("4001")));
}

// A tap outside the fields, as a player makes to put the keyboard away, keeps what they typed; only a tap outside the
// panel while no field is being edited closes the page.
TEST_F(SignInPageTest, KeepsWhatWasTypedWhenATapOutsideTheFieldsEndsTheEditing) {
    StartSignIn();
    const Vec2 outside{8, 8};
    ASSERT_TRUE(UiEvents::HitTest(outside)->IsInside(*driver->FindVisible("SignInModal/veil").at(0)));
    const auto typed = [this](std::string_view field) {
        return driver->FindVisible(fmt::format("SignInModal/{}", field)).at(0)->Get<InputField>()->GetText();
    };
    Enter("account", "bea");
    for (const Vec2 where : {driver->Bounds("SignInModal/lead")->Center(), outside}) {
        Enter("secret", "horse");
        driver->Tap(where);
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::SignIn)) << where.x;
        EXPECT_FALSE(System<UiEvents>().Focus());
        EXPECT_EQ(typed("account"), "bea");
        EXPECT_EQ(typed("secret"), "horse");
    }
    EXPECT_FALSE(answered);
    driver->Tap(outside);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::SignIn)) << "with no field being edited";
    ASSERT_TRUE(answered);
    EXPECT_FALSE(*answered) << "a closed page cancels the sign-in";
}

// A restart takes the page away while it waits for the player or the service: the sign-in hears once that it was
// cancelled, before the restart frees those who wait for it, and not again when the service's answer comes late.
TEST_F(SignInPageTest, TellsTheSignInOnceThatARestartClosedThePage) {
    for (const bool hasSubmitted : {false, true}) {
        SCOPED_TRACE(hasSubmitted ? "waits for the service" : "waits for the player");
        int answers = 0;
        Facebook().Login([&answers](std::optional<std::string> userId) {
            ++answers;
            EXPECT_FALSE(userId);
        });
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::SignIn));
        if (hasSubmitted) {
            Enter("secret", "correct horse");
            // As the go button does, with the restart in the same frame, before the service can answer.
            Page().Submit();
            ASSERT_TRUE(Page().IsWaiting());
        }
        Restart();
        EXPECT_EQ(answers, 1);
        driver->Frames(60);
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(IsOpen(ModalsType::SignIn));
        EXPECT_FALSE(Facebook().IsLoggedIn());
    }
}

}  // namespace
}  // namespace QFN::SignInPageTests
