#pragma once

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/analytics/SessionEvents.h"
#include "core/context/IContext.h"
#include "engine/system/FileSystem.h"
#include "rpc/RaceMessages.h"

namespace RPC::Core {
struct Login;
}

namespace QFN {

class FirebaseAuthenticateWrapper;
class ICoroutineExecutor;
class IEventDispatcher;
class IProfileManager;
class LoginCommand;
class ProfileUpdater;

/// Owns the profile, the local player and the sign-in providers, and settles at each login whose progress the game goes
/// on with. Owned by the global context, as IAccountManager and, for the app object, as itself.
class AccountManager : public Object, public IAccountManager, public IGameMessageListener {
public:
    AccountManager();
    ~AccountManager() override;

    [[nodiscard]] static Path OfflineProfilePath();
    /// Puts the server's progress in the local one's place, if it is waiting to. For the start of a change of screen.
    static void UpdateUserProfile();

    /// Reads the saved game and the offline profile.
    Routine Init(IContext& context);
    void AddProvider(std::shared_ptr<PlatformManager> provider);
    /// Hands the races that the player has joined, as each login answer lists them, on to the race events; the app
    /// passes it in when it registers this manager.
    using JoinedRacesHandler =
        std::function<void(ICoroutineExecutor&, const std::vector<RPC::Social::RaceRemoteDataDto>&)>;
    void SetJoinedRacesHandler(JoinedRacesHandler handler) { _joinedRaces = std::move(handler); }
    void Update();
    void OnMessage(const IGameMessage& message) override;
    [[nodiscard]] bool IsLoggedIn() const { return _loggedIn; }

    TamSprigProfile& Profile() override { return _profile; }
    IPlayer* LocalPlayer() const override { return _localPlayer.get(); }
    bool RemoteProgressSelected() const override { return _onScreenChange.has_value(); }

    void SendLoginCommand(bool applyChangesImmediately, std::function<void(bool)> callback = {}) override;
    void LoginMarrick(const std::string& notificationId, const std::string& notificationType) override;
    void Logout() override;

    void StoreOfflineInfo() override;
    Promise<> LoadOfflineInfo() override;
    void SyncFirebaseData() override;
    void SetTrivia(const std::string& currentTrivia, bool resetTrivia) override;
    void SetTeamData(std::shared_ptr<RPC::Teams::TeamData> teamData) override;

    PlatformManager* TryGetPlatformManager(AccountType accountType) const override;
    void LoginPlatformAndRestart(AccountType accountType, SignedIn callback = {}) override;
    void LogoutPlatform(AccountType accountType, std::function<void()> callback = {}) override;

private:
    /// The server's progress, chosen and not yet applied.
    struct RemoteProgress {
        std::shared_ptr<LoginCommand> login;
        std::shared_ptr<Player> player;
        SaveGameChoiceReport report;
        /// A forced game, or another player's, is taken as it is; any other takes the better progress of the device's
        /// on top of it.
        bool isTakenWhole = false;
        /// The device's own game stays, and takes the better progress of the server's on top of it.
        bool keepsLocal = false;
    };

    void OnLoginAnswered(const std::string& localUid, const std::shared_ptr<LoginCommand>& login,
                         bool applyChangesImmediately);
    void ParsePlayerLoginDataOnSuccess(const std::string& localUid, const std::shared_ptr<LoginCommand>& login,
                                       bool applyChangesImmediately);
    void ApplyRemoteProgress();
    [[nodiscard]] std::shared_ptr<Player> WithBetterProgress(const RemoteProgress& chosen) const;
    void SelectRemoteStorage(std::shared_ptr<Player> player);
    void UpdateLocalUser(const std::string& newUserId);
    void AfterRemoteSync(const RPC::Core::Login& answer);
    void TakeProfile(const RPC::Core::Login& answer);
    void PublishProfile();
    void HandleForceSyncEvent();
    /// Once, unless the server gave back the game that the device lost.
    /// The server did not take the device's key for the user id that the login named: the game goes on as a player
    /// whom the key proves.
    void OnLoginRefused(const std::string& refusedUid);
    void TellIfProgressLost();
    void ShowProgressLost();

    static inline Ref<AccountManager> _current;

    Ref<IContext> _context;
    Service<IProfileManager> _profileManager;
    Service<IEventDispatcher> _events;
    JoinedRacesHandler _joinedRaces;

    TamSprigProfile _profile;
    std::shared_ptr<Player> _localPlayer;
    /// Kept, so that a feature which has yet to hear of the change holds a stale record rather than a freed one.
    std::vector<std::shared_ptr<Player>> _replacedPlayers;
    std::string _localPlayerLoadError;
    bool _lostLocalProgress = false;
    bool _progressLostUntold = false;
    std::optional<RemoteProgress> _onScreenChange;
    bool _loggedIn = false;

    OrderedMap<AccountType, std::shared_ptr<PlatformManager>> _providers;
    std::unique_ptr<ProfileUpdater> _profileUpdater;
    std::unique_ptr<FirebaseAuthenticateWrapper> _cloud;
};

}  // namespace QFN
