#pragma once

#include <map>
#include <memory>

#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "social/teams/ISocialManager.h"

namespace QFN {

class InboxManager;

class GenericModalFactory;
class IAccountManager;
class IEventDispatcher;
class IModalsBuilder;
class IModalsManager;
class INetworkStatusObserver;
class IPlayerManager;
class GrantsLedger;
class IRPCService;
struct RPCResponse;
class IScreensManager;
class IUIWalletManager;
class IUpdateDispatcher;
class LivesManager;
class LockManager;
class NotifierAggregator;
class SocialModalController;
class TimeManager;
class WalletManager;
using ILivesManager = LivesManager;
using ILockManager = LockManager;
using IWalletManager = WalletManager;

/// The team service. The player's team lives in the account profile, which only this service writes after the login;
/// it fetches it again every minute, and owns the team chat's client, which it connects with the token that the game
/// server hands out on a create or a join. Made when the app context is built and lives as long as it.
class SocialManager : public ContextService, public ISocialManager {
public:
    static constexpr auto SOCIAL_UNLOCK_UID = "social";
    static constexpr float MinTypingTime = 5.0f;
    /// Between two requests for lives, in seconds.
    static inline int AskForLivesCooldownPeriod = 21600;
    /// What a life given earns the helper.
    static constexpr int HelpReward = 5;
    static constexpr int CreateTeamPriceCoins = 100;

    SocialManager();
    ~SocialManager() override;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] const std::vector<Chat::TypingEvent>& CurrentTypingEvent() const override { return _typingEvents; }
    [[nodiscard]] std::vector<RPC::Teams::TeamMemberData> TeamMates() const override;
    [[nodiscard]] class StreamChatClientManager& StreamChatClientManager() override {
        return *_streamChatClientManager;
    }
    [[nodiscard]] std::shared_ptr<RPC::Teams::TeamData> CurrentTeam() const override;
    [[nodiscard]] bool IsInTeam() const override { return CurrentTeam() != nullptr; }
    [[nodiscard]] RewardMap CreateTeamPrice() const override;
    void InitConnection() override;
    void ShowSocialModal(std::function<void()> onHide) override;
    void HideSocialModal() override;
    [[nodiscard]] bool IsSocialModalOpen() const override;
    [[nodiscard]] bool IsSocialUnlocked() const override;
    [[nodiscard]] bool IsAllowedUpdateInboxFromServer() const override;
    [[nodiscard]] bool IsTeamMate(const std::string& uid) const override;
    void SendHelp(const Chat::Message& message, TeamCallback sendHelpCallback) override;
    void AdminPlayer(const std::string& teamUid, const TeamMemberInfo& teamMemberInfo,
                     TeamCallback adminPlayerCallback) override;
    void KickPlayer(const std::string& teamUid, const TeamMemberInfo& teamMemberInfo,
                    TeamCallback kickPlayerCallback) override;
    void BrowseTeams(TeamsCallback callback) override;
    void SearchTeams(const std::string& searchQuery, TeamsCallback searchTeamsCallback) override;
    void CreateTeam(const TeamCreationData& teamCreationData, TeamCallback teamCreationCallback) override;
    void EditTeam(const TeamCreationData& teamCreationData, TeamCallback teamEditingCallback) override;
    void JoinTeam(const std::string& teamUid, TeamCallback joinTeamCallback) override;
    void LeaveTeam(const std::string& teamUid, TeamCallback leaveTeamCallback) override;
    [[nodiscard]] bool CanAskForLives() const override;
    [[nodiscard]] double GeRemainingTimeToAskLives() const override;
    void AskForLives(TeamCallback askForLivesCallback) override;
    void MarkAllAsRead() override;
    void FetchTeamData() override;
    void SetTypingAnimation(bool typingAnimation) override;
    void SendLoginChallenge(const std::string& qrCode) override;

    /// Seconds between two fetches of the team.
    float TeamDataFetchPeriod = 60;

private:
    void SetTeamData(std::shared_ptr<RPC::Teams::TeamData> teamData);
    [[nodiscard]] std::string AuthToken() const;
    void SetAuthToken(const std::string& token);
    void OnUpdate();
    /// Accepts the lives that reached the inbox.
    void OnInboxRefreshed();
    /// Takes the lives of a removal's answer: a server's that granted them on its ledger, or an older one's `count`.
    void TakeLives(const RPCResponse& response, int count);
    void TryToLoginToStream();
    void TryToLogoutFromStream();
    void UpdateProperties();
    /// Refreshes the team channel and reports whether the chat has one.
    void RefreshChannelThen(const std::string& teamUid, TeamCallback callback, std::string missingChannelError);
    void CompleteJoin(const std::string& authToken, std::shared_ptr<RPC::Teams::TeamData> teamData, bool fetch,
                      TeamCallback callback, std::string missingChannelError);

    // The chat's signals (Part of the lives and typing).
    void OnMemberRemoved(const std::string& memberUid);
    void OnUnreadMessagesUpdated(int count);
    void OnTeamChannelMessageAdded(const Chat::Message& message);
    void OnChannelsRefreshed();
    void OnTypingStarted(const Chat::TypingEvent& event);
    void OnTypingStopped(const Chat::TypingEvent& event);
    [[nodiscard]] std::string OwnUid() const;

    std::vector<Chat::TypingEvent> _typingEvents;
    std::shared_ptr<class StreamChatClientManager> _streamChatClientManager;
    bool _isLoggedIn = false;

    Service<IAccountManager> _accountManager;
    Service<IModalsBuilder> _modalsBuilder;
    Ref<SocialModalController> _socialModalController;
    Service<ILockManager> _lockManager;
    Service<IScreensManager> _screensManager;
    Service<IModalsManager> _modalsManager;
    Service<IPlayerManager> _playerManager;
    Service<IUpdateDispatcher> _updateDispatcher;
    Service<TimeManager> _timeManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<ILivesManager> _livesManager;
    /// The id of each help that heard no answer yet, by the chat message that asked for it.
    std::map<std::string, std::string> _unansweredHelps;
    Service<IRPCService> _rpcService;
    Service<InboxManager> _inboxManager;
    Service<NotifierAggregator> _notifierAggregator;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<GenericModalFactory> _genericModalFactory;
    Service<IWalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<GrantsLedger> _ledger;

    double _lastTeamDataFetchTime = 0;
    bool _typingAnimation = false;
    double _lastEnableTime = 0;
    Tween _delayedStopTween;
    bool _teamLeavingInProgress = false;
};

}  // namespace QFN
