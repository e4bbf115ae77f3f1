// What the settings and the save-progress pop-ups share: the rows of the sign-in providers.
#pragma once

#include <string>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "account/signin/PlatformManager.h"
#include "core/context/Service.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "social/settings/PlatformSignInActions.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class GenericModalFactory;
class ILocalizationManager;
class INetworkStatusObserver;

/// A pop-up with a row for each sign-in provider, whose view shows whether the player is signed in to it. A sign-in
/// restarts the game with that account's progress; a sign-out asks first.
template <class TView>
class PlatformSignInModalController : public BaseModalsController<TView> {
public:
    void LoginThirdPartyPlatform(AccountType accountType) {
        PlatformSignInActions::Login(accountType, *_accountManager, *_networkObserver, *_genericModalFactory,
                                     Bind(this, &PlatformSignInModalController::OnPlatformLoggedIn));
    }
    void HandleLogoutClicked(AccountType accountType) {
        PlatformSignInActions::ConfirmLogout(
            accountType, *_accountManager, *_localizationManager, *_genericModalFactory, this, [this, accountType] {
                if (this->View) this->View->UpdatePlatformInfo(accountType, false, _accountManager->Profile());
            });
    }

protected:
    void OnPlatformLoggedIn(const std::string& uid, PlatformManager& provider) {
        using enum AccountType;
        const AccountType type = provider.AccountType();
        if (uid.empty() || (type != Google && type != Facebook && type != Line && type != Apple)) return;
        if (this->View) this->View->UpdatePlatformInfo(type, true, _accountManager->Profile());
    }
    /// Keeps the stored settings, and closes.
    void SaveAndClose() {
        System<Settings>().Save();
        this->HideModal();
    }

    Service<IAccountManager> _accountManager;
    Service<ILocalizationManager> _localizationManager;
    Service<GenericModalFactory> _genericModalFactory;
    Service<INetworkStatusObserver> _networkObserver;
};

}  // namespace QFN
