// The save-progress pop-up: one button a sign-in provider, to link the game to its account or to unlink it.
#pragma once

#include <map>

#include "account/signin/AccountType.h"
#include "core/context/Service.h"
#include "social/settings/PlatformSignInModalController.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Button;
class GenericModalFactory;
class IAccountManager;
class ILocalizationManager;
class INetworkStatusObserver;
class Node;
class PlatformManager;
class Profile;

QFN_ENUM(SaveProgressButtonState, int, LoggedIn, LoggedInByOther, NotLoggedIn);

/// One provider's button, in one of three looks.
class SaveProgressButton : public Component {
public:
    static void Describe(TypeBuilder<SaveProgressButton>& type);

    void Setup(std::function<void()> loginCallback, std::function<void()> logoutCallback);
    /// Signs out when signed in, and signs in otherwise.
    void ButtonClickedHandler();
    void SetState(SaveProgressButtonState state);
    [[nodiscard]] SaveProgressButtonState State() const { return _loggedInState; }
    void Enable(bool enable);

protected:
    void OnWake() override;

private:
    std::function<void()> _loginCallback, _logoutCallback;
    Ref<Node> _rootHolder;
    Ref<Button> _button;
    Ref<Node> _loggedInHolder, _loggedInByOtherHolder, _loggedOutHolder;
    SaveProgressButtonState _loggedInState = SaveProgressButtonState::NotLoggedIn;
};

class ISaveProgressViewPresenter : public ModalsViewPresenter {
public:
    using LoggedIns = std::map<AccountType, bool>;

    virtual void Setup(const Profile& profile, const LoggedIns& isLogged) = 0;
    virtual void UpdatePlatformInfo(AccountType accountType, bool logged, const Profile& profile) = 0;

    Signal<AccountType> OnPlatformLoginClicked;
    Signal<AccountType> OnPlatformLogoutClicked;
    Signal<> OnCustomExitButton;
    /// The player asks for a code, to sign in to the account on another device.
    Signal<> OnShowCodeClicked;
};

class SaveProgressViewPresenter : public ISaveProgressViewPresenter {
public:
    static void Describe(TypeBuilder<SaveProgressViewPresenter>& type);

    void Setup(const Profile& profile, const LoggedIns& isLogged) override;
    void UpdatePlatformInfo(AccountType accountType, bool logged, const Profile& profile) override;
    /// The look of a provider that is not signed in, for the next fill.
    void RefreshStatesOfSaveProgress(bool anyLoggedIn);
    [[nodiscard]] SaveProgressButton* ButtonOf(AccountType accountType) const;

protected:
    void OnWake() override;
    void OnContextInitialized(IContext& context) override;
    void OnCloseButton() override;

private:
    void InitViews(const LoggedIns& isLogged);
    /// The code for another device is offered while a provider is signed in.
    void RefreshCodeButton();

    Ref<Button> _bgCloseButton, _codeButton;
    Ref<SaveProgressButton> _appleSaveProgress, _facebookSaveProgress, _googleSaveProgress, _lineSaveProgress;
    std::map<AccountType, Ref<SaveProgressButton>> _loginButtons;
    SaveProgressButtonState _defaultButtonState = SaveProgressButtonState::NotLoggedIn;
    Service<IAccountManager> _accountManager;
    const Profile* _cachedProfile = nullptr;
};

/// Links the game to the providers' accounts; a sign-in restarts the game with that account's progress.
class SaveProgressModalController : public PlatformSignInModalController<ISaveProgressViewPresenter> {
private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    void Subscribe();
    void Unsubscribe();
    using IModalsController::Setup;
    void Setup();
    void ShowCode();

    Ref<IContext> _context;
};

}  // namespace QFN
