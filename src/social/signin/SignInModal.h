// The sign-in page of the services of our own, on which the player proves an account by its password, chosen at the
// account's first sign-in, or by a code that a device signed in to it shows; and the same pop-up showing such a code.
#pragma once

#include <optional>

#include "account/signin/SignInClients.h"
#include "core/context/Service.h"
#include "core/localization/TextFormat.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Button;
class IModalsBuilder;
class InputField;
class LocalizedTextPro;
class Node;
class Text;

/// The page's forms: the account with its password or with a code, the choice of a password, and a code shown.
QFN_ENUM(SignInPageMode, int, Password, Code, Choose, Shown);

class SignInViewPresenter : public ModalsViewPresenter {
public:
    /// The shortest password that the services take.
    static constexpr int ShortestPassword = 8;

    static void Describe(TypeBuilder<SignInViewPresenter>& type);

    /// The page of `service`, whose account field holds `account`, asking for its password.
    void ShowForm(const std::string& service, const std::string& account);
    /// A code of `service`'s account for another device, good for `seconds`.
    void ShowCode(const std::string& service, const std::string& code, int seconds);
    /// What the service said of the last entry; the form takes the player's next.
    void ShowAnswer(SignInAnswer answer);
    [[nodiscard]] SignInPageMode Mode() const { return _mode; }
    /// Between an entry and the service's answer, which takes no other entry.
    [[nodiscard]] bool IsWaiting() const { return _isWaiting; }

    /// Checks the entry as far as the page can and hands it on: with `create` once a password was chosen, twice.
    void Submit();
    /// Between the password and a code.
    void SwitchProof();

    Signal<SignInClients::Entry, bool> Submitted;
    /// The close button, the back key, the veil or, under a code, the done button.
    Signal<> Dismissed;

protected:
    void OnWake() override;
    void OnCloseButton() override;
    void Update() override;

private:
    void SetMode(SignInPageMode mode);
    void ShowError(std::string_view textId, TextArgs args = {});
    void SetBusy(bool busy);
    /// A tap outside the panel closes the page, unless it only took the keyboard's focus from a field, as a player
    /// does to put the keyboard away: what they typed stays.
    void OnVeilTapped();

    Ref<Button> _bgCloseButton, _goButton, _switchButton, _doneButton;
    Ref<LocalizedTextPro> _title, _lead, _goLabel, _switchLabel, _secretPlaceholder, _error, _validText;
    Ref<InputField> _accountField, _secretField, _confirmField;
    Ref<Node> _form, _shown, _errorHolder;
    Ref<Text> _codeText;

    SignInPageMode _mode = SignInPageMode::Password;
    std::string _service;
    /// An account that the service has already signed in, and that chooses its missing password.
    bool _isSignedIn = false;
    bool _isWaiting = false;
    /// The touch under way took the focus from a field.
    bool _isEndingEdit = false;
    double _codeExpiresAt = 0;
    int _shownSeconds = -1;
};

/// The page over whatever is shown: the form until the service takes an entry or the player closes it, or a code.
class SignInModalController : public BaseModalsController<SignInViewPresenter> {
public:
    using BaseModalsController::Setup;
    void Setup(ISignInPage::Visit visit);
    void SetupCode(std::string service, std::string code, int seconds);

    /// Tells the visit that the page closed without a sign-in, once: when it hides, or at a restart that takes it
    /// away while it waits.
    void EndVisit();

    /// Opens a code for another device of the account that this device is signed in to at `provider`, once the
    /// service gave one; `failed` hears that it gave none.
    static void ShowCodeOf(IContext& context, std::string_view provider, std::string service,
                           std::function<void()> failed);

private:
    void OnShow() override;
    void OnHide() override;
    void OnSubmitted(SignInClients::Entry entry, bool create);
    void OnDismissed();

    std::optional<ISignInPage::Visit> _visit;
    std::string _service, _code;
    int _seconds = 0;
    bool _isAnswered = false;
};

/// The game's `ISignInPage`: opens the pop-up for each sign-in. Lives in the global context.
class SignInPage : public ContextService, public ISignInPage {
public:
    void InitializeByContext(IContext& context) override;
    void Open(Visit visit) override;
    /// A restart frees the page without hiding it: its sign-in hears that it closed while those who wait still live.
    void ReleaseByContext(IContext& context) override;

private:
    Service<IModalsBuilder> _modals;
    Ref<SignInModalController> _page;
};

}  // namespace QFN
