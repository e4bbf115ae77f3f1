/*
 * Answers account questions on top of TryGetPlatformManager, the one lookup these methods need
 * from the implementing class. The user id and access token go through GetPlatformManager, so they
 * throw std::invalid_argument for a type without a provider. GetCurrentAccountType asks the lookup
 * directly and passes over such a type instead.
 */
#include "account/login/IAccountManager.h"

#include "account/signin/PlatformManager.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

PlatformManager& IAccountManager::GetPlatformManager(AccountType accountType) const {
    if (PlatformManager* provider = TryGetPlatformManager(accountType)) return *provider;
    throw std::invalid_argument(fmt::format("Unhandled social paltform {}", accountType));
}

std::string IAccountManager::GetPlatformUserId(AccountType accountType) const {
    return GetPlatformManager(accountType).UserId();
}

std::string IAccountManager::GetPlatformAccessToken(AccountType accountType) const {
    return GetPlatformManager(accountType).GetPlatformToken();
}

AccountType IAccountManager::GetCurrentAccountType() const {
    // The order of GetAllActiveTypes decides: with two providers signed in, the type listed
    // earlier is returned.
    for (const AccountType type : AccountTypeExtensions::GetAllActiveTypes()) {
        const PlatformManager* provider = TryGetPlatformManager(type);
        if (provider && provider->IsLoggedIn()) return type;
    }
    return AccountType::None;
}

void IAccountManager::Describe(TypeBuilder<IAccountManager>& type) {
    QFN_MEMBERS(LoginMarrick, Logout, StoreOfflineInfo, SyncFirebaseData, SetTrivia);
    type.Property("RemoteProgressSelected", &IAccountManager::RemoteProgressSelected)
        .Property("IsAnyPlatformLoggedIn", &IAccountManager::IsAnyPlatformLoggedIn);
}

}  // namespace QFN
