/*
 * Runs the sign-in pop-up: the view collects and checks an entry, the controller passes it to the
 * visit, and the page service opens the two. An entry goes from the go button or Enter through
 * Submit to OnSubmitted. A refusal comes back through ShowAnswer, which picks the next mode or an
 * error text, while an acceptance hides the modal. SetMode arranges the form for each mode, so the
 * flags it reads must be set before it is called. The controller holds the visit until EndVisit
 * empties it and, unless an entry was accepted, calls Closed.
 */
#include "social/signin/SignInModal.h"

#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "log/BDebug.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {
namespace {

// Counts UTF-8 characters, not bytes, by leaving out continuation bytes, whose top two bits are
// 10. An "é" is 0xC3 0xA9: the first byte masks to 0xC0 and counts, the second masks to 0x80 and
// does not.
int CharactersOf(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(text, [](char byte) { return (byte & 0xc0) != 0x80; }));
}

/// "4:59".
std::string Clock(int seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

}  // namespace

void SignInViewPresenter::Describe(TypeBuilder<SignInViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_bgCloseButton, _goButton, _switchButton, _doneButton, _title, _lead, _goLabel, _switchLabel,
                _secretPlaceholder, _error, _validText, _accountField, _secretField, _confirmField, _form, _shown,
                _errorHolder, _codeText);
    type.NeedsSounds({"GenericButtonTap"});
}

void SignInViewPresenter::OnWake() {
    if (_goButton) ReplaceOnClick(_goButton.Get(), this, [this] { Submit(); });
    if (_switchButton) ReplaceOnClick(_switchButton.Get(), this, [this] { SwitchProof(); });
    if (_bgCloseButton) ReplaceOnClick(_bgCloseButton.Get(), this, [this] { OnVeilTapped(); });
    if (_doneButton) ReplaceOnClick(_doneButton.Get(), this, [this] { Dismissed(); });
    for (const Ref<InputField>& field : {_accountField, _secretField, _confirmField}) {
        if (!field) continue;
        // Removed before it is added, here and for onSubmit, so that a second wake does not leave
        // two handlers on a field.
        field->onDeselect.RemoveAll(this);
        // The press that takes the focus away comes before what it presses.
        field->onDeselect.Add(this, [this](const std::string&) {
            if (System<Input>().IsPointerDown()) _isEndingEdit = true;
        });
        if (field == _accountField) continue;
        // Enter in the last field signs in, as on a page of the web.
        field->onSubmit.RemoveAll(this);
        field->onSubmit.Add(this, [this, field = field.Get()](const std::string&) {
            // Enter submits from the last visible field: the confirmation while a password is
            // being chosen, otherwise the password or code field.
            if (field == (_mode == SignInPageMode::Choose ? _confirmField.Get() : _secretField.Get())) Submit();
        });
    }
}

void SignInViewPresenter::OnVeilTapped() {
    // Reading the flag also clears it, so the tap that ended an edit is swallowed and the next one
    // closes the page. The click has to come before Update sees the pointer released, because
    // Update clears the flag too.
    if (!std::exchange(_isEndingEdit, false)) Dismissed();
}

void SignInViewPresenter::OnCloseButton() {
    Dismissed();
    PlayCloseFX();
}

void SignInViewPresenter::ShowForm(const std::string& service, const std::string& account) {
    _service = service;
    // Reset before SetMode, which reads it to choose the lead text and to decide whether the
    // secret field is emptied.
    _isSignedIn = false;
    if (_accountField) _accountField->SetTextSilently(account);
    for (const Ref<InputField>& field : {_secretField, _confirmField})
        if (field) field->SetTextSilently("");
    SetMode(SignInPageMode::Password);
}

void SignInViewPresenter::ShowCode(const std::string& service, const std::string& code, int seconds) {
    _service = service;
    if (_codeText) _codeText->SetText(code);
    _codeExpiresAt = Time::Real() + seconds;
    // Update clamps its count to 0 or more, so -1 matches no count and the first Update writes the
    // text, even for a code that has already expired.
    _shownSeconds = -1;
    SetMode(SignInPageMode::Shown);
}

void SignInViewPresenter::SetMode(SignInPageMode mode) {
    using enum SignInPageMode;
    _mode = mode;
    SetBusy(false);
    if (_errorHolder) _errorHolder->SetActive(false);
    if (_form) _form->SetActive(mode != Shown);
    if (_shown) _shown->SetActive(mode == Shown);
    if (_title) _title->SetTextId(mode == Shown ? "SIGN_IN_CODE_TITLE" : "SIGN_IN_TITLE", {_service});
    static const std::map<SignInPageMode, std::string_view> leads{{Password, "SIGN_IN_TEXT"},
                                                                  {Code, "SIGN_IN_CODE_TEXT"},
                                                                  {Choose, "SIGN_IN_CHOOSE_TEXT"},
                                                                  {Shown, "SIGN_IN_CODE_SHOWN"}};
    if (_lead) _lead->SetTextId(mode == Choose && _isSignedIn ? "SIGN_IN_MISSING_TEXT" : leads.at(mode), {_service});
    // The lines below arrange the form, which is hidden while a code is shown.
    if (mode == Shown) return;
    // Whose password is chosen stays as it was entered.
    if (_accountField) _accountField->SetInteractable(mode != Choose);
    if (_confirmField) {
        _confirmField->GetNode().SetActive(mode == Choose);
        _confirmField->SetTextSilently("");
    }
    if (_secretField) {
        _secretField->masked = mode != Code;
        _secretField->characterLimit = mode == Code ? 9 : 0;
        // For an account already signed in, the field holds the proof just used, which must not
        // pass for the new password. After NewAccount the text stays, so the player has only to
        // repeat it in the confirmation field.
        if (mode == Choose && _isSignedIn) _secretField->SetTextSilently("");
        // Sets the same text again once the mask and the limit have changed, so it has to stay
        // below both assignments.
        _secretField->SetTextSilently(_secretField->GetText());
    }
    if (_secretPlaceholder) _secretPlaceholder->SetTextId(mode == Code ? "SIGN_IN_CODE" : "SIGN_IN_PASSWORD");
    if (_goLabel) _goLabel->SetTextId(mode == Choose ? "SIGN_IN_CREATE" : "SIGN_IN_GO");
    if (_switchButton) _switchButton->GetNode().SetActive(mode != Choose);
    if (_switchLabel) _switchLabel->SetTextId(mode == Code ? "SIGN_IN_USE_PASSWORD" : "SIGN_IN_USE_CODE");
}

void SignInViewPresenter::SwitchProof() {
    if (_mode != SignInPageMode::Password && _mode != SignInPageMode::Code) return;
    AudioProxy::PlaySound("GenericButtonTap");
    // A password is no use as a code, nor a code as a password, so the field is emptied before the
    // mode changes.
    if (_secretField) _secretField->SetTextSilently("");
    SetMode(_mode == SignInPageMode::Code ? SignInPageMode::Password : SignInPageMode::Code);
}

void SignInViewPresenter::Submit() {
    using enum SignInPageMode;
    // SetBusy disables the buttons, but Enter in a field also leads here, so _isWaiting has to be
    // tested to keep a second entry from going out before the answer.
    if (_mode == Shown || _isWaiting || !_secretField || !_accountField) return;
    // The account is trimmed but the secret is not: spaces around a password are part of it.
    const std::string account(Trim(_accountField->GetText()));
    const std::string& secret = _secretField->GetText();
    if (account.empty()) return ShowError("SIGN_IN_ERROR_ACCOUNT");
    if (secret.empty()) return ShowError(_mode == Code ? "SIGN_IN_ERROR_NO_CODE" : "SIGN_IN_ERROR_NO_PASSWORD");
    if (_mode == Choose) {
        // Checked for a new password only, and in characters: six Cyrillic letters take 12 bytes
        // but count as 6, below the 8 required, and are refused.
        if (CharactersOf(secret) < ShortestPassword) return ShowError("SIGN_IN_ERROR_SHORT", {ShortestPassword});
        if (!_confirmField || _confirmField->GetText() != secret) return ShowError("SIGN_IN_ERROR_MISMATCH");
    }
    // Just one of code and password is filled in below, according to the mode.
    SignInClients::Entry entry{.account = account};
    (_mode == Code ? entry.code : entry.password) = secret;
    if (_errorHolder) _errorHolder->SetActive(false);
    // Must come before Submitted: a listener that answers at once ends the wait through
    // ShowAnswer, and setting it afterwards would leave the form waiting for good.
    SetBusy(true);
    Submitted(entry, _mode == Choose);
}

void SignInViewPresenter::ShowAnswer(SignInAnswer answer) {
    using enum SignInVerdict;
    SetBusy(false);
    switch (answer.Verdict) {
        case Accepted: return;
        case NewAccount: return SetMode(SignInPageMode::Choose);
        // The flag is set first because SetMode reads it, both for the lead text and to empty the
        // secret field.
        case ChoosePassword: _isSignedIn = true; return SetMode(SignInPageMode::Choose);
        case WrongProof:
            if (_secretField) _secretField->SetTextSilently("");
            return ShowError(_mode == SignInPageMode::Code ? "SIGN_IN_ERROR_WRONG_CODE" : "SIGN_IN_ERROR_WRONG");
        case ShortPassword: return ShowError("SIGN_IN_ERROR_SHORT", {ShortestPassword});
        case Waiting: return ShowError("SIGN_IN_ERROR_WAIT", {answer.Seconds});
        case NoPassword: return ShowError("SIGN_IN_ERROR_UNSET");
        case Unreachable: return ShowError("SIGN_IN_ERROR_UNREACHABLE");
    }
}

void SignInViewPresenter::ShowError(std::string_view textId, TextArgs args) {
    if (_error) _error->SetTextId(textId, std::move(args));
    // Off and on again, so that its shake plays for each refusal.
    if (_errorHolder) {
        _errorHolder->SetActive(false);
        _errorHolder->SetActive(true);
    }
}

void SignInViewPresenter::SetBusy(bool busy) {
    _isWaiting = busy;
    for (const Ref<Button>& button : {_goButton, _switchButton})
        if (button) button->SetInteractable(!busy);
}

void SignInViewPresenter::Update() {
    if (!System<Input>().IsPointerDown()) _isEndingEdit = false;
    if (_mode != SignInPageMode::Shown || !_validText) return;
    // Rounded up, so 59.2 seconds left show as 1:00 and 0.3 as 0:01; zero appears only once the
    // time has run out. Past the deadline the negative remainder is held at 0.
    const int left = std::max(0, static_cast<int>(std::ceil(_codeExpiresAt - Time::Real())));
    // The exchange stores the new count and returns the old one, so the texts are touched once a
    // second and not on each frame.
    if (std::exchange(_shownSeconds, left) == left) return;
    if (left == 0) {
        _validText->SetTextId("SIGN_IN_CODE_EXPIRED");
        if (_codeText) _codeText->GetNode().SetActive(false);
        return;
    }
    // Undoes the hiding done at expiry, for a view that is given a fresh code after an old one ran
    // out.
    if (_codeText) _codeText->GetNode().SetActive(true);
    _validText->SetTextId("SIGN_IN_CODE_VALID", {Clock(left)});
}

// The controller.

void SignInModalController::Setup(ISignInPage::Visit visit) {
    // A visit still held hears that it closed before the new one replaces it. This has to precede
    // the reset of _isAnswered, which EndVisit reads to tell whether the old visit had succeeded.
    EndVisit();
    _visit = std::move(visit);
    _isAnswered = false;
    _code.clear();
    _service = _visit->Service;
    // Service and account are captured as copies, so the call does not depend on _visit still
    // being there when the view is ready.
    DoWhenReady([this, service = _visit->Service, account = _visit->Account] { View->ShowForm(service, account); });
}

void SignInModalController::SetupCode(std::string service, std::string code, int seconds) {
    // Ends any sign-in under way and sets no new visit: under a code, OnSubmitted has nothing to
    // submit to and hiding the page notifies nobody.
    EndVisit();
    _service = std::move(service);
    _code = std::move(code);
    _seconds = seconds;
    DoWhenReady([this, service = _service, code = _code, seconds] { View->ShowCode(service, code, seconds); });
}

void SignInModalController::ShowCodeOf(IContext& context, std::string_view provider, std::string service,
                                       std::function<void()> failed) {
    SignInClients::AskForCode(
        context, provider, [context = Ref<IContext>(&context), service, failed](const SignInClients::Code& code) {
            // The context is held by a Ref and tested here, in case it is gone when the code
            // arrives; the builder is then looked up without it.
            const auto modals = context ? context->TryResolve<IModalsBuilder>() : Service<IModalsBuilder>();
            if (!modals) return;
            if (!code.Error.empty()) {
                BDebug::LogWarning(LogCat::Social, "No code for another device: {}", code.Error);
                if (failed) failed();
                return;
            }
            const Ref<SignInModalController> page = modals->CreateModalView<SignInModalController>(ModalsType::SignIn);
            if (!page) return;
            page->SetupCode(service, code.Text, code.Seconds);
            page->ShowModal(ShowMode::Immediate);
        });
}

void SignInModalController::OnShow() {
    View->Submitted.RemoveAll(this);
    View->Dismissed.RemoveAll(this);
    View->Submitted.Add(this, &SignInModalController::OnSubmitted);
    View->Dismissed.Add(this, &SignInModalController::OnDismissed);
}

void SignInModalController::OnHide() {
    if (View) {
        View->Submitted.RemoveAll(this);
        View->Dismissed.RemoveAll(this);
    }
    EndVisit();
}

void SignInModalController::OnSubmitted(SignInClients::Entry entry, bool create) {
    if (!_visit || _isAnswered || !_visit->Submit) return;
    _visit->Submit(entry, create, Bind(this, [this](SignInAnswer answer) {
                       if (answer.Verdict != SignInVerdict::Accepted) {
                           if (View) View->ShowAnswer(answer);
                           return;
                       }
                       // Set before HideModal, because hiding leads to OnHide and EndVisit, which
                       // would otherwise tell an accepted visit that it was closed.
                       _isAnswered = true;
                       HideModal();
                   }));
}

void SignInModalController::OnDismissed() { HideModal(); }

void SignInModalController::EndVisit() {
    // The visit is moved out before Closed is called, so a second call, even one made from within
    // Closed, finds nothing and the visit is told once.
    auto visit = std::exchange(_visit, std::nullopt);
    if (visit && !_isAnswered && visit->Closed) visit->Closed();
}

// The page.

void SignInPage::InitializeByContext(IContext& context) { context.Inject(_modals); }

void SignInPage::ReleaseByContext(IContext&) {
    if (const Ref<SignInModalController> page = std::exchange(_page, nullptr)) page->EndVisit();
}

void SignInPage::Open(Visit visit) {
    _page = _modals->CreateModalView<SignInModalController>(ModalsType::SignIn);
    if (!_page) {
        // With no page there will be no OnHide to end the visit, so it is closed here and its
        // caller is not left waiting.
        if (visit.Closed) visit.Closed();
        return;
    }
    _page->Setup(std::move(visit));
    _page->ShowModal(ShowMode::Immediate);
}

}  // namespace QFN
