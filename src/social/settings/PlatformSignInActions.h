// What the settings and the save-progress pop-ups do when the player signs in to or out of a provider.
#pragma once

#include <functional>

#include "account/login/IAccountManager.h"
#include "engine/runtime/Object.h"

namespace QFN {

class GenericModalFactory;
class ILocalizationManager;
class INetworkStatusObserver;

namespace PlatformSignInActions {

/// With the network the sign-in that restarts the game with the account's progress, and otherwise the no-connection
/// pop-up. Plays the tap.
void Login(AccountType accountType, IAccountManager& account, INetworkStatusObserver& network,
           GenericModalFactory& modals, IAccountManager::SignedIn signedIn);
/// Asks first, and signs out on OK; `signedOut` then runs as long as `owner` lives. Throws for a type without a
/// provider.
void ConfirmLogout(AccountType accountType, IAccountManager& account, ILocalizationManager& texts,
                   GenericModalFactory& modals, Owner owner, std::function<void()> signedOut);

}  // namespace PlatformSignInActions
}  // namespace QFN
