/*
 * Shows one button for each sign-in provider and turns taps into sign-ins, sign-outs or a request
 * for a code. A tap travels from the button's callback to a signal of the view, and from there to
 * the controller, which subscribes while the pop-up is shown. State travels the other way: the
 * controller gathers who is signed in, the view chooses each button's state, and the button
 * switches on the matching holder. The view must have woken before it is filled, since waking
 * builds the map of buttons that the filling walks.
 */
#include "social/settings/SaveProgressModal.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "account/signin/PlatformManager.h"
#include "core/AppDefinesConverter.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Settings.h"
#include "engine/ui/Button.h"
#include "net/NetworkStatusManager.h"
#include "social/settings/PlatformSignInActions.h"
#include "social/signin/SignInModal.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {

// The button.

void SaveProgressButton::Describe(TypeBuilder<SaveProgressButton>& type) {
    QFN_MEMBERS(_rootHolder, _button, _loggedInHolder, _loggedInByOtherHolder, _loggedOutHolder);
}

void SaveProgressButton::OnWake() {
    if (_button) ReplaceOnClick(_button.Get(), this, &SaveProgressButton::ButtonClickedHandler);
}

void SaveProgressButton::Setup(std::function<void()> loginCallback, std::function<void()> logoutCallback) {
    _loginCallback = std::move(loginCallback);
    _logoutCallback = std::move(logoutCallback);
}

// LoggedInByOther counts as not signed in here: the tap runs the login callback, as it does for
// NotLoggedIn. A callback that was not set is skipped.
void SaveProgressButton::ButtonClickedHandler() {
    const auto& action = _loggedInState == SaveProgressButtonState::LoggedIn ? _logoutCallback : _loginCallback;
    if (action) action();
}

void SaveProgressButton::SetState(SaveProgressButtonState state) {
    _loggedInState = state;
    using enum SaveProgressButtonState;
    // At most one holder stays on, the one paired with the new state; the others are switched off
    // in the same pass, so no earlier look lingers.
    for (const auto& [holder, shownIn] : {std::pair{_loggedInHolder, LoggedIn},
                                          {_loggedOutHolder, NotLoggedIn},
                                          {_loggedInByOtherHolder, LoggedInByOther}})
        if (holder) holder->SetActive(state == shownIn);
}

void SaveProgressButton::Enable(bool enable) {
    if (_rootHolder) _rootHolder->SetActive(enable);
}

// The view.

void SaveProgressViewPresenter::Describe(TypeBuilder<SaveProgressViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_bgCloseButton, _codeButton, _appleSaveProgress, _facebookSaveProgress, _googleSaveProgress,
                _lineSaveProgress);
    type.Optional({"_bgCloseButton", "_codeButton"});
    type.NeedsSounds({"GenericButtonTap"});
}

void SaveProgressViewPresenter::OnWake() {
    if (_bgCloseButton)
        ReplaceOnClick(_bgCloseButton.Get(), this, [this] {
            OnCustomExitButton();
            AudioProxy::PlaySound("GenericButtonTap");
        });
    if (_codeButton) ReplaceOnClick(_codeButton.Get(), this, [this] { OnShowCodeClicked(); });
    using enum AccountType;
    // Registers the buttons that the template has. A provider without one gets no entry in
    // _loginButtons, and later lookups pass over it.
    for (const auto& [type, button] : {std::pair{Facebook, _facebookSaveProgress},
                                       {Apple, _appleSaveProgress},
                                       {Google, _googleSaveProgress},
                                       {Line, _lineSaveProgress}}) {
        if (!button) continue;
        // The type is captured by value, as the loop variable is gone by the time of a tap.
        button->Setup(Bind(this, [this, type] { OnPlatformLoginClicked(type); }),
                      Bind(this, [this, type] { OnPlatformLogoutClicked(type); }));
        _loginButtons[type] = button;
    }
    // Sign in with Apple is offered on Apple's phones only.
    if (_appleSaveProgress && !AppDefinesConverter::IosBuild) _appleSaveProgress->Enable(false);
}

void SaveProgressViewPresenter::OnContextInitialized(IContext& context) { context.Inject(_accountManager); }

// Raises the custom exit signal, which the controller answers with SaveAndClose just as it does
// the background button's.
void SaveProgressViewPresenter::OnCloseButton() {
    OnCustomExitButton();
    PlayCloseFX();
}

void SaveProgressViewPresenter::Setup(const Profile& profile, const LoggedIns& isLogged) {
    _cachedProfile = &profile;
    InitViews(isLogged);
}

// The default state must be settled first, because UpdatePlatformInfo gives it to each provider
// that is not signed in. With Google signed in and Facebook not, Facebook shows LoggedInByOther;
// with neither signed in, both show NotLoggedIn.
void SaveProgressViewPresenter::InitViews(const LoggedIns& isLogged) {
    RefreshStatesOfSaveProgress(std::ranges::any_of(isLogged, [](const auto& entry) { return entry.second; }));
    // All buttons go off before the active types are switched on again, so a provider that is no
    // longer active does not stay visible from an earlier fill.
    for (const auto& [type, button] : _loginButtons)
        if (button) button->Enable(false);
    for (const AccountType type : AccountTypeExtensions::GetAllActiveTypes()) {
        const auto button = _loginButtons.find(type);
        if (button == _loginButtons.end() || !button->second) continue;
        button->second->Enable(true);
        // A type missing from isLogged keeps its button enabled, in the state it already had.
        if (const auto logged = isLogged.find(type); logged != isLogged.end() && _accountManager)
            UpdatePlatformInfo(type, logged->second, _accountManager->Profile());
    }
    // Needed even though UpdatePlatformInfo refreshes the code button too: the loop may never
    // reach that call, and its earlier calls run before the later buttons are enabled.
    RefreshCodeButton();
}

void SaveProgressViewPresenter::RefreshCodeButton() {
    if (_codeButton)
        _codeButton->GetNode().SetActive(std::ranges::any_of(_loginButtons, [](const auto& entry) {
            return entry.second && entry.second->GetNode().IsActive() &&
                   entry.second->State() == SaveProgressButtonState::LoggedIn;
        }));
}

// Serves both the filling and the controller's later news of a sign-in or sign-out, so the code
// button is brought up to date here, whether or not the type has a button.
void SaveProgressViewPresenter::UpdatePlatformInfo(AccountType accountType, bool logged, const Profile& profile) {
    _cachedProfile = &profile;
    if (SaveProgressButton* button = ButtonOf(accountType))
        button->SetState(logged ? SaveProgressButtonState::LoggedIn : _defaultButtonState);
    RefreshCodeButton();
}

void SaveProgressViewPresenter::RefreshStatesOfSaveProgress(bool anyLoggedIn) {
    _defaultButtonState = anyLoggedIn ? SaveProgressButtonState::LoggedInByOther : SaveProgressButtonState::NotLoggedIn;
}

SaveProgressButton* SaveProgressViewPresenter::ButtonOf(AccountType accountType) const {
    const auto found = _loginButtons.find(accountType);
    return found == _loginButtons.end() ? nullptr : found->second.Get();
}

// The controller.

void SaveProgressModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_accountManager, _localizationManager, _genericModalFactory, _networkObserver);
    // Kept for ShowCode, which needs a context to open the sign-in pop-up long after this call.
    _context = &context;
}

void SaveProgressModalController::OnShow() {
    // Showing twice without a hide between would otherwise add the handlers again, and one tap
    // would then act twice.
    Unsubscribe();
    Subscribe();
    Setup();
}

void SaveProgressModalController::OnHide() { Unsubscribe(); }

void SaveProgressModalController::Subscribe() {
    View->OnCloseClicked.Add(this, &SaveProgressModalController::SaveAndClose);
    View->OnCustomExitButton.Add(this, &SaveProgressModalController::SaveAndClose);
    View->OnPlatformLoginClicked.Add(this, &SaveProgressModalController::LoginThirdPartyPlatform);
    View->OnPlatformLogoutClicked.Add(this, &SaveProgressModalController::HandleLogoutClicked);
    View->OnShowCodeClicked.Add(this, &SaveProgressModalController::ShowCode);
}

void SaveProgressModalController::Unsubscribe() {
    if (!View) return;
    // The signals carry different arguments, so they are handled through their common base. Only
    // this controller's handlers are removed, and other listeners stay.
    for (SignalBase* event : std::initializer_list<SignalBase*>{
             &View->OnCloseClicked, &View->OnCustomExitButton, &View->OnPlatformLoginClicked,
             &View->OnPlatformLogoutClicked, &View->OnShowCodeClicked})
        event->RemoveAll(this);
}

void SaveProgressModalController::Setup() {
    ISaveProgressViewPresenter::LoggedIns isLogged;
    // An active type without a platform manager is left out of the map instead of being entered as
    // signed out.
    for (const AccountType type : AccountTypeExtensions::GetAllActiveTypes())
        if (const PlatformManager* provider = _accountManager->TryGetPlatformManager(type))
            isLogged[type] = provider->IsLoggedIn();
    // The map is copied into the callback, because the view may become ready after this method has
    // returned. The profile is fetched only when the callback runs.
    DoWhenReady([this, isLogged] { View->Setup(_accountManager->Profile(), isLogged); });
}

void SaveProgressModalController::ShowCode() {
    // Played before the checks, so the tap is heard offline as well.
    AudioProxy::PlaySound("GenericButtonTap");
    if (!_networkObserver->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    static const std::map<AccountType, std::pair<std::string_view, std::string_view>> services{
        {AccountType::Facebook, {"facebook", "Facebook"}},
        {AccountType::Apple, {"apple", "Apple"}},
        {AccountType::Google, {"google", "Google"}},
        {AccountType::Line, {"line", "LINE"}}};
    const auto service = services.find(_accountManager->GetCurrentAccountType());
    // An account type outside the table, such as one without a provider, ends the request
    // silently.
    if (service == services.end() || !_context) return;
    SignInModalController::ShowCodeOf(*_context, service->second.first, std::string(service->second.second),
                                      Bind(this, [this] { _genericModalFactory->ShowNoConnectionModal(); }));
}

}  // namespace QFN
