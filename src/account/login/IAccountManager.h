#pragma once

#include "account/signin/AccountType.h"
#include "core/events/IGameMessenger.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Signal.h"
#include "net/ServerMessages.h"

namespace RPC::Teams {
struct TeamData;
}

namespace QFN {

class PlatformManager;
class Player;
class TamSprigProfile;
using IPlayer = Player;

template <class T>
class TypeBuilder;

/// Who the player is: the profile, the saved game in use and the linked accounts. Resolved from the global context.
class IAccountManager : public ITriviaKeeper {
public:
    /// What conditions know as "account".
    static void Describe(TypeBuilder<IAccountManager>& type);

    using SignedIn = std::function<void(const std::string& userId, PlatformManager& provider)>;

    virtual ~IAccountManager() = default;

    /// The same object for the manager's whole life.
    [[nodiscard]] virtual TamSprigProfile& Profile() = 0;
    /// Null only until the start-up has read the saved game.
    [[nodiscard]] virtual IPlayer* LocalPlayer() const = 0;
    /// The server's progress has won, and waits for the next change of screen to take the local one's place.
    [[nodiscard]] virtual bool RemoteProgressSelected() const = 0;

    /// Logs in to the server, whose answer decides between its progress and the device's. The callback learns whether
    /// that went well; having no connection counts as going well.
    virtual void SendLoginCommand(bool applyChangesImmediately, std::function<void(bool)> callback = {}) = 0;
    /// Completes the login on the device, which builds the app context.
    virtual void LoginMarrick(const std::string& notificationId, const std::string& notificationType) = 0;
    virtual void Logout() = 0;

    virtual void StoreOfflineInfo() = 0;
    virtual Promise<> LoadOfflineInfo() = 0;
    /// Writes the player's document in the cloud store.
    virtual void SyncFirebaseData() = 0;
    virtual void SetTeamData(std::shared_ptr<RPC::Teams::TeamData> teamData) = 0;

    /// Null for a type without a provider, where the three below throw.
    [[nodiscard]] virtual PlatformManager* TryGetPlatformManager(AccountType accountType) const = 0;
    [[nodiscard]] PlatformManager& GetPlatformManager(AccountType accountType) const;
    [[nodiscard]] std::string GetPlatformUserId(AccountType accountType) const;
    [[nodiscard]] std::string GetPlatformAccessToken(AccountType accountType) const;
    /// The first active type whose provider is signed in.
    [[nodiscard]] AccountType GetCurrentAccountType() const;
    [[nodiscard]] bool IsAnyPlatformLoggedIn() const { return GetCurrentAccountType() != AccountType::None; }

    virtual void LoginPlatformAndRestart(AccountType accountType, SignedIn callback = {}) = 0;
    virtual void LogoutPlatform(AccountType accountType, std::function<void()> callback = {}) = 0;

    /// The server corrected the player, or another player took its place: whoever keeps a part of it reads it again.
    Signal<IPlayer&> ProfileUpdated;
};

}  // namespace QFN
