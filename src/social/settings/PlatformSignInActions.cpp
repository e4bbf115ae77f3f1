/*
 * Carries out a tap on a provider's sign-in or sign-out for whichever pop-up shows the row,
 * keeping no state beyond a fixed table of text keys. The account manager does the work, and the
 * caller's callback is handed on to it to report the result.
 */
#include "social/settings/PlatformSignInActions.h"

#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/GenericModal.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN::PlatformSignInActions {

void Login(AccountType accountType, IAccountManager& account, INetworkStatusObserver& network,
           GenericModalFactory& modals, IAccountManager::SignedIn signedIn) {
    if (network.IsNetworkReachable()) {
        account.LoginPlatformAndRestart(accountType, std::move(signedIn));
    } else {
        modals.ShowNoConnectionModal();
    }
    AudioProxy::PlaySound("GenericButtonTap");
}

void ConfirmLogout(AccountType accountType, IAccountManager& account, ILocalizationManager& texts,
                   GenericModalFactory& modals, Owner owner, std::function<void()> signedOut) {
    // A new provider needs an entry here, or its sign-out throws before the pop-up is shown or the
    // tap is played.
    static const std::map<AccountType, std::string_view> descriptions = {
        {AccountType::Google, "GOOGLE_LOGOUT_CONFIRMATION"},
        {AccountType::Facebook, "FB_LOGOUT_CONFIRMATION"},
        {AccountType::Line, "LINE_LOGOUT_CONFIRMATION"},
        {AccountType::Apple, "APPLE_LOGOUT_CONFIRMATION"}};
    const auto description = descriptions.find(accountType);
    if (description == descriptions.end())
        throw std::logic_error(fmt::format("Account type {} is not handled", ToString(accountType)));

    // The account manager is global, and outlives any pop-up that asks.
    const auto onButton = [&account, accountType, signedOut = Bind(owner, std::move(signedOut))](int button) {
        // Any other button leaves the player signed in. The callback is bound to the owner
        // separately, because the sign-out may end after the owner has gone.
        if (button == GenericModalViewPresenter::OkIndex) account.LogoutPlatform(accountType, signedOut);
    };
    // The title is shared by the four providers; the description alone tells them apart.
    modals.ShowWithOkCloseButton(texts.getLocalizedText("FB_LOGOUT_TITLE"), texts.getLocalizedText(description->second),
                                 Bind(owner, onButton), true);
    AudioProxy::PlaySound("GenericButtonTap");
}

}  // namespace QFN::PlatformSignInActions
