/*
 * Keeps the player's team in step with the server and the team chat in step with the team. The
 * team itself lives in the account profile and the chat token in the player's data; both are read
 * afresh on each use. An operation sends a command, turns its answer into a result or an error
 * text, updates the stored team and then refreshes the chat channel. Create and join share one
 * finishing path, in which the token has to be stored before the chat login. A periodic fetch
 * picks up changes made elsewhere.
 */
#include "social/teams/SocialManager.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/Engagement.h"
#include "core/context/AppInterfaces.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcCommands.h"
#include "net/TimeManager.h"
#include "net/commands/CoreCommands.h"
#include "net/commands/TeamCommands.h"
#include "net/json/IRPCService.h"
#include "platform/chat/ChatClient.h"
#include "social/inbox/InboxManager.h"
#include "social/teams/SocialModalController.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/TeamInfo.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

/// The screens of a level, where the inbox waits for a pop-up.
constexpr ScreenType LevelScreens =
    ScreenType::LevelScreen | ScreenType::HelpingHands | ScreenType::SideMapLevelScreen | ScreenType::MayorLevelScreen;

void Report(const ISocialManager::TeamCallback& callback, bool success, const std::string& error = {}) {
    if (callback) callback(success, error);
}

void ReportTeams(const ISocialManager::TeamsCallback& callback, const std::vector<TeamPublicInfo>& teams, bool success,
                 const std::string& error = {}) {
    if (callback) callback(teams, success, error);
}

/// No answer of the server's to go by: no connection, an answer that could not be used, or a failure that names no
/// error, which would otherwise read as success.
template <class Command>
bool NoAnswer(const Command& command) {
    // A failure with a nonzero error still counts as an answer, so callers go on to look at the
    // error itself. That is how a full team is told apart from a lost connection.
    if (command.IsConfirmed()) return false;
    return !command.IsFailure() || ToUnderlying(command.Dto.Error) == 0;
}

/// Throws std::out_of_range for a value outside its enum, as an answer that the client cannot read.
template <class E>
E Checked(E value) {
    // Because this throws, call it where the exception is caught: inside a `Guarded` handler or a
    // try block of the caller's own.
    const auto& members = EnumInfoOf<E>().members;
    if (std::ranges::none_of(members, [&](const auto& member) { return member.value == ToUnderlying(value); }))
        throw std::out_of_range(fmt::format("{} is no {}", ToUnderlying(value), EnumInfoOf<E>().name));
    return value;
}

// The copy has its own lifetime, so the stored team does not depend on the command that brought
// it.
std::shared_ptr<RPC::Teams::TeamData> Copy(const std::optional<RPC::Teams::TeamData>& team) {
    return team ? std::make_shared<RPC::Teams::TeamData>(*team) : nullptr;
}

/// Runs the answer's handling; what it throws reaches the callback as the operation's exception.
template <class Command, class Handle>
auto Guarded(const char* operation, ISocialManager::TeamCallback callback, Handle handle) {
    // The handler gets the callback by reference and the lambda is mutable, so a handler may move
    // the callback on into a later step, as create and join do.
    return [operation, callback = std::move(callback),
            handle = std::move(handle)](const std::shared_ptr<Command>& command) mutable {
        try {
            handle(*command, callback);
        } catch (const std::exception& error) {
            // The callback gets the formatted message here in place of a text id.
            Report(callback, false, fmt::format("Exception on {}: {}", operation, error.what()));
        }
    };
}

}  // namespace

SocialManager::SocialManager() = default;

SocialManager::~SocialManager() = default;

// Written so that it can run more than once: the subscriptions to the inbox and to the update loop
// are removed before they are added, so a handler does not run twice for one event.
void SocialManager::InitializeByContext(IContext& context) {
    context.Inject(_lockManager, _screensManager, _playerManager, _modalsManager, _accountManager, _modalsBuilder,
                   _updateDispatcher, _timeManager, _eventDispatcher, _livesManager, _rpcService, _notifierAggregator,
                   _networkStatusObserver, _genericModalFactory, _walletManager);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _ledger = context.Link<GrantsLedger>();
    // The old inbox has to be left before the link below is replaced; afterwards there would be no
    // way to reach it from here.
    if (_inboxManager) _inboxManager->InboxRefreshed.Remove(this, &SocialManager::OnInboxRefreshed);
    _inboxManager = context.Link<InboxManager>();
    _inboxManager->InboxRefreshed.Add(this, &SocialManager::OnInboxRefreshed);
    // Starts the clock at now, so the first periodic fetch waits a full period.
    _lastTeamDataFetchTime = Time::Real();
    _updateDispatcher->OnUpdate.Remove(this, &SocialManager::OnUpdate);
    _updateDispatcher->OnUpdate.Add(this, &SocialManager::OnUpdate);

    _streamChatClientManager = std::make_shared<class StreamChatClientManager>();
    // The handlers are attached before `InitConnection`, which may log in to the chat straight
    // away, so that events raised during the login are not missed.
    _streamChatClientManager->UnreadMessagesUpdated.Add(this, &SocialManager::OnUnreadMessagesUpdated);
    _streamChatClientManager->TeamChannelMessageAdded.Add(this, &SocialManager::OnTeamChannelMessageAdded);
    _streamChatClientManager->ChannelsRefreshed.Add(this, &SocialManager::OnChannelsRefreshed);
    _streamChatClientManager->MemberRemoved.Add(this, &SocialManager::OnMemberRemoved);
    InitConnection();
}

void SocialManager::ReleaseByContext(IContext&) {
    _delayedStopTween.Kill();
    if (_streamChatClientManager) _streamChatClientManager->Dispose();
}

// The team.

std::shared_ptr<RPC::Teams::TeamData> SocialManager::CurrentTeam() const {
    // Before the services are injected this reads as having no team, so callers need a single null
    // test for both cases.
    return _accountManager ? _accountManager->Profile().CurrentTeam : nullptr;
}

std::string SocialManager::OwnUid() const { return _accountManager ? _accountManager->Profile().Uid() : ""; }

std::vector<RPC::Teams::TeamMemberData> SocialManager::TeamMates() const {
    std::vector<RPC::Teams::TeamMemberData> mates;
    const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam();
    if (!team) return mates;
    const std::string own = OwnUid();
    for (const RPC::Teams::TeamMemberData& member : team->Members) {
        if (member.Uid != own) mates.push_back(member);
    }
    return mates;
}

bool SocialManager::IsTeamMate(const std::string& uid) const {
    const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam();
    // The player's own uid is no team mate, in line with `TeamMates`, which leaves the player out
    // of the list.
    if (!team || uid == OwnUid()) return false;
    return std::ranges::any_of(team->Members,
                               [&](const RPC::Teams::TeamMemberData& member) { return member.Uid == uid; });
}

RewardMap SocialManager::CreateTeamPrice() const {
    return RewardMap{{std::string(WalletCurrencies::REGULAR_CURRENCY), CreateTeamPriceCoins}};
}

void SocialManager::SetTeamData(std::shared_ptr<RPC::Teams::TeamData> teamData) {
    const std::shared_ptr<RPC::Teams::TeamData> current = CurrentTeam();
    // Compared before the profile is overwritten, and by uid alone: new members or a new name in
    // the same team do not count as a change, while going from a team to none does.
    const bool changed =
        (current == nullptr) != (teamData == nullptr) || (current && teamData && current->TeamUid != teamData->TeamUid);
    _accountManager->SetTeamData(std::move(teamData));
    // Raised once the profile holds the new team, so a listener that asks for `CurrentTeam` gets
    // the new one.
    if (changed) TeamChanged();
}

std::string SocialManager::AuthToken() const {
    return _playerManager->HasPlayer() ? std::string(_playerManager->Player().PlayerDO().GetStreamAuthToken) : "";
}

void SocialManager::SetAuthToken(const std::string& token) {
    // Needs a player, unlike the getter, which answers with an empty text when there is none.
    _playerManager->Player().PlayerDO().GetStreamAuthToken = token;
    // Saved along with the change because `InitConnection` leaves the team of a player whose token
    // is missing.
    _playerManager->Save(true);
}

void SocialManager::OnUpdate() {
    if (IsInTeam() && Time::Real() > _lastTeamDataFetchTime + TeamDataFetchPeriod) FetchTeamData();
}

void SocialManager::FetchTeamData() {
    const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam();
    if (!team) return;
    // Stamped when the request goes out, not when it is answered; otherwise `OnUpdate` would send
    // another on each update while the first is under way.
    _lastTeamDataFetchTime = Time::Real();
    RpcCommands::Send<FetchTeamInfoCommand>(team->TeamUid)
        .Then(this, [this](const std::shared_ptr<FetchTeamInfoCommand>& command) {
            try {
                // The stored team stays as it is. Without this return a lost connection would go
                // on to the code below, which can clear the team.
                if (NoAnswer(*command)) {
                    BDebug::LogWarning(LogCat::Social, "Failed to do period team data fetch. No internet");
                    return;
                }
                std::shared_ptr<RPC::Teams::TeamData> fetched;
                switch (Checked(command->Dto.Error)) {
                    case RPC::Teams::FetchTeamError::FetchTeamErrorNoError:
                        fetched = Copy(command->Dto.TeamData);
                        break;
                    case RPC::Teams::FetchTeamError::FetchTeamErrorTeamNoExists:
                    // The team is gone or the player is no longer in it: `fetched` stays null, so
                    // the call below clears the stored team and raises `TeamChanged`.
                    case RPC::Teams::FetchTeamError::FetchTeamErrorNotMember: break;
                }
                SetTeamData(std::move(fetched));
                CurrentTeamFetched();
            } catch (const std::exception& error) {
                BDebug::LogError(LogCat::Social, "Failed to do period team data fetch {}", error.what());
            }
        });
}

void SocialManager::OnMemberRemoved(const std::string& memberUid) {
    // When the player is removed by someone else, the fetch learns it from the server and clears
    // the team. During the player's own leave the answer to that command does the clearing, so a
    // fetch here would be a second, competing update.
    if (memberUid == OwnUid() && !_teamLeavingInProgress) FetchTeamData();
}

// The chat's connection.

void SocialManager::InitConnection() {
    const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam();
    if (!team) return;
    _streamChatClientManager->SetTeamChannelId(team->TeamUid);
    // The chat login needs the stored token, which `CompleteJoin` writes after a create or a join.
    // Leaving the team lets the player get a new one by joining again.
    if (!AuthToken().empty()) return TryToLoginToStream();
    BDebug::LogError(LogCat::Social, "Player is in team but doesn't have saved AuthToken so force leaving the team");
    LeaveTeam(team->TeamUid, {});
}

void SocialManager::TryToLoginToStream() {
    // Repeated calls do nothing until a logout resets the flag, so `CompleteJoin` can call this
    // without asking first.
    if (_isLoggedIn) return;
    const std::string token = AuthToken();
    if (token.empty()) {
        BDebug::LogError(LogCat::Social, "Auth token is empty, can't connect to get stream");
        return;
    }
    _streamChatClientManager->Init(OwnUid(), token);
    if (Chat::Client* client = _streamChatClientManager->Client()) {
        // Removed before being added, so that a client met again after a logout does not report
        // each typing event twice.
        client->TypingStarted.Remove(this, &SocialManager::OnTypingStarted);
        client->TypingStopped.Remove(this, &SocialManager::OnTypingStopped);
        client->TypingStarted.Add(this, &SocialManager::OnTypingStarted);
        client->TypingStopped.Add(this, &SocialManager::OnTypingStopped);
    }
    UpdateProperties();
    _isLoggedIn = true;
}

void SocialManager::TryToLogoutFromStream() {
    // Without a login nothing is touched, not even the stored token. After a login the token is
    // cleared too, so the next login needs a new one from a create or a join.
    if (!_isLoggedIn) return;
    _streamChatClientManager->Dispose();
    _isLoggedIn = false;
    SetAuthToken("");
}

void SocialManager::UpdateProperties() {
    // The help count comes from the player's data, so nothing is sent until a player is loaded.
    if (!_playerManager->HasPlayer()) return;
    const TamSprigProfile& profile = _accountManager->Profile();
    _streamChatClientManager->UpdateUserProperties(Data::Map{
        {StreamProperties::UserName, profile.Name()},
        {StreamProperties::UserAvatar, profile.Avatar()},
        {StreamProperties::UserTrophies, profile.Trophies},
        {StreamProperties::UserCountry, profile.Country()},
        {StreamProperties::UserHelps, _playerManager->Player().PlayerDO().HelpCount},
        {StreamProperties::Language, StreamProperties::GetLanguage()},
    });
}

// Success is judged by the result and not by the refresh itself: once it is done, the operation
// has worked if a team channel is there. Otherwise the caller's own error text is reported.
void SocialManager::RefreshChannelThen(const std::string& teamUid, TeamCallback callback,
                                       std::string missingChannelError) {
    _streamChatClientManager->RefreshCurrentTeamChannel(
        Bind(this,
             [this, callback = std::move(callback), error = std::move(missingChannelError)] {
                 if (_streamChatClientManager->TeamChannel())
                     Report(callback, true);
                 else
                     Report(callback, false, error);
             }),
        teamUid);
}

// Team operations.

void SocialManager::CreateTeam(const TeamCreationData& data, TeamCallback callback) {
    // No second team is requested. This also serves a retry: if the team was created but its
    // channel was missing, the next attempt comes here and repeats just the chat part.
    if (const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam())
        return RefreshChannelThen(team->TeamUid, std::move(callback), "CREATE_TEAM_NO_CHANNEL_ERROR");
    RpcCommands::Send<TeamService::CreateTeamCommand>(
        data.Name, data.Description, static_cast<RPC::Teams::TeamType>(data.TeamType), data.RequiredLevel, data.Icon)
        .Then(this, Guarded<TeamService::CreateTeamCommand>(
                        "CreateTeam", std::move(callback), [this](const auto& command, TeamCallback& callback) {
                            if (NoAnswer(command)) return Report(callback, false, "CREATE_TEAM_ERROR");
                            const RPC::Teams::CreateTeamError error = Checked(command.Dto.Error);
                            // Being in a team already is not treated as a failure: the answer's
                            // token and team are taken over below, which brings the client back in
                            // line with the server.
                            if (error == RPC::Teams::CreateTeamError::CreateTeamErrorAlreadyInTeam)
                                BDebug::LogError(LogCat::Social,
                                                 "CreateTeamCommand: Looks like server desync but it is fine, {}",
                                                 error);
                            CompleteJoin(command.Dto.AuthToken, Copy(command.Dto.TeamData), false, std::move(callback),
                                         "CREATE_TEAM_NO_CHANNEL_ERROR");
                        }));
}

void SocialManager::JoinTeam(const std::string& teamUid, TeamCallback callback) {
    // As in `CreateTeam`, a player who has a team sends no command; the current team's channel is
    // refreshed and reported on.
    if (const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam())
        return RefreshChannelThen(team->TeamUid, std::move(callback),
                                  "Couldn't find any stream channel you are connected to");
    RpcCommands::Send<JoinTeamCommand>(teamUid).Then(
        this,
        Guarded<JoinTeamCommand>("JoinTeam", std::move(callback), [this](const auto& command, TeamCallback& callback) {
            if (NoAnswer(command)) return Report(callback, false, "JOIN_TEAM_ERROR");
            // Each refusal returns with its own text id before anything is stored, so the player
            // stays without a team and can try another one.
            switch (const RPC::Teams::JoinTeamError error = Checked(command.Dto.Error)) {
                case RPC::Teams::JoinTeamError::JoinTeamErrorTeamNoExists:
                    return Report(callback, false, "JOIN_TEAM_ERROR_TEAM_NO_EXISTS");
                case RPC::Teams::JoinTeamError::JoinTeamErrorPrivateTeam:
                    return Report(callback, false, "JOIN_TEAM_ERROR_PRIVATE_TEAM");
                case RPC::Teams::JoinTeamError::JoinTeamErrorClosedTeam:
                    return Report(callback, false, "JOIN_TEAM_ERROR_CLOSED_TEAM");
                case RPC::Teams::JoinTeamError::JoinTeamErrorFullTeam:
                    return Report(callback, false, "JOIN_TEAM_ERROR_FULL_TEAM");
                case RPC::Teams::JoinTeamError::JoinTeamErrorKickedFromTeam:
                    return Report(callback, false, "JOIN_TEAM_ERROR_KICKED_OUT");
                case RPC::Teams::JoinTeamError::JoinTeamErrorAlreadyInTeam:
                // Both cases mean that the server already counts the player as a member, so they
                // are logged and then finished like a fresh join.
                case RPC::Teams::JoinTeamError::JoinTeamErrorAlreadyMember:
                    BDebug::LogError(LogCat::Social, "JoinTeamCommand: Looks like server desync but it is fine, {}",
                                     error);
                    [[fallthrough]];
                case RPC::Teams::JoinTeamError::JoinTeamErrorNoError:
                    CompleteJoin(command.Dto.AuthToken, Copy(command.Dto.TeamData), true, std::move(callback),
                                 "JOIN_TEAM_NO_CHANNEL_ERROR");
            }
        }));
}

void SocialManager::CompleteJoin(const std::string& authToken, std::shared_ptr<RPC::Teams::TeamData> teamData,
                                 bool fetch, TeamCallback callback, std::string missingChannelError) {
    // The token comes first because the login further down reads it back from the player's data.
    // With the old or an empty token stored, the chat would be opened wrongly or not at all.
    SetAuthToken(authToken);
    SetTeamData(teamData);
    // A join asks the server for the team again. A create relies on the team in the answer and
    // just restarts the clock, so the next periodic fetch is a full period away.
    if (fetch)
        FetchTeamData();
    else
        _lastTeamDataFetchTime = Time::Real();
    TryToLoginToStream();
    // Runs after the login, since the refresh goes through the chat connection. The callback is
    // reported from there, so the operation ends when the channel is known to exist or not.
    RefreshChannelThen(teamData ? std::string(teamData->TeamUid) : "", std::move(callback),
                       std::move(missingChannelError));
}

void SocialManager::EditTeam(const TeamCreationData& data, TeamCallback callback) {
    const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam();
    if (!team) return Report(callback, false, "EDIT_TEAM_ERROR");
    RpcCommands::Send<EditTeamCommand>(team->TeamUid, data.Name, data.Description,
                                       static_cast<RPC::Teams::TeamType>(data.TeamType), data.RequiredLevel, data.Icon)
        .Then(this, Guarded<EditTeamCommand>(
                        "EditTeam", std::move(callback), [this](const auto& command, TeamCallback& callback) {
                            // The order of the two tests matters: the error value is worth reading
                            // only after `NoAnswer` has ruled out a missing answer.
                            if (NoAnswer(command) ||
                                Checked(command.Dto.Error) != RPC::Teams::EditTeamError::EditTeamErrorNoError)
                                return Report(callback, false, "EDIT_TEAM_ERROR");
                            SetTeamData(Copy(command.Dto.TeamData));
                            // Reported as soon as the stored team is replaced. The chat refresh
                            // that follows gets an empty callback, so its outcome does not affect
                            // the edit's result.
                            Report(callback, true);
                            const std::shared_ptr<RPC::Teams::TeamData> current = CurrentTeam();
                            _streamChatClientManager->RefreshCurrentTeamChannel(
                                {}, current ? std::string(current->TeamUid) : "");
                        }));
}

void SocialManager::LeaveTeam(const std::string& teamUid, TeamCallback callback) {
    // Clears what an earlier attempt may have left set, so that the early returns below do not
    // leave `OnMemberRemoved` ignoring a real removal.
    _teamLeavingInProgress = false;
    const std::shared_ptr<RPC::Teams::TeamData> team = CurrentTeam();
    if (!team) return Report(callback, false, "LEAVE_TEAM_NOT_IN_TEAM_ERROR");
    // Guards against a request made for a team that has since been replaced: asking to leave A
    // while the player is in B is refused, and B is kept.
    if (team->TeamUid != teamUid) {
        BDebug::LogError(LogCat::Social, "Attempt to leave different team from current: {}, {}", team->TeamUid,
                         teamUid);
        return Report(callback, false, "LEAVE_TEAM_DIFFERENT_TEAM_ERROR");
    }
    // Set before the command is sent, because the chat may announce the player's removal before
    // the answer arrives.
    _teamLeavingInProgress = true;
    RpcCommands::Send<LeaveTeamCommand>(teamUid).Then(
        this, Guarded<LeaveTeamCommand>(
                  "LeaveTeam", std::move(callback), [this](const auto& command, TeamCallback& callback) {
                      // Comes before anything that can return or throw, so the flag is down again
                      // whichever way the answer is handled.
                      _teamLeavingInProgress = false;
                      if (NoAnswer(command)) return Report(callback, false, "LEAVE_TEAM_ERROR");
                      const RPC::Teams::LeaveTeamError error = Checked(command.Dto.Error);
                      // A named error does not stop the leave: it is logged and the local team is
                      // dropped all the same. No answer at all, handled above, keeps the team.
                      if (error != RPC::Teams::LeaveTeamError::LeaveTeamErrorNoError)
                          BDebug::LogError(LogCat::Social,
                                           "LeaveTeamCommand: Looks like server desync but it is fine, {}", error);
                      // The count starts again from zero for the next team. It is pushed to the
                      // chat here, while the connection is still open, since the logout comes
                      // last.
                      _playerManager->Player().PlayerDO().HelpCount = 0;
                      UpdateProperties();
                      SetTeamData(nullptr);
                      _streamChatClientManager->RefreshCurrentTeamChannel(
                          Bind(this,
                               [this, callback] {
                                   // The test is the reverse of the one in `RefreshChannelThen`:
                                   // after a leave, a channel that is still there is the failure.
                                   if (_streamChatClientManager->TeamChannel())
                                       Report(callback, false,
                                              "LEAVE_TEAM_STILL_IN_CHANNEL_"
                                              "ERROR");
                                   else
                                       Report(callback, true);
                                   // The logout disposes the chat manager and clears the token, so
                                   // it waits until the refresh is done and the channel has been
                                   // looked at. It happens on both outcomes, as the team is
                                   // already cleared.
                                   TryToLogoutFromStream();
                               }),
                          "");
                  }));
}

void SocialManager::KickPlayer(const std::string& teamUid, const TeamMemberInfo& member, TeamCallback callback) {
    RpcCommands::Send<KickTeamMemberCommand>(teamUid, member.Uid)
        .Then(this, Guarded<KickTeamMemberCommand>(
                        "KickPlayer", std::move(callback), [this](const auto& command, TeamCallback& callback) {
                            if (NoAnswer(command) ||
                                Checked(command.Dto.Error) != RPC::Teams::KickTeamError::KickTeamErrorNoError)
                                return Report(callback, false, "KICK_PLAYER_ERROR");
                            const std::shared_ptr<RPC::Teams::TeamData> current = CurrentTeam();
                            // The callback waits for the chat refresh, unlike in `EditTeam`, but
                            // does not depend on finding a channel: the kick itself has already
                            // succeeded on the server.
                            _streamChatClientManager->RefreshCurrentTeamChannel(
                                Bind(this, [callback] { Report(callback, true); }),
                                current ? std::string(current->TeamUid) : "");
                        }));
}

void SocialManager::AdminPlayer(const std::string& teamUid, const TeamMemberInfo& member, TeamCallback callback) {
    // One command both grants and removes the rights, so the error text has to be chosen from the
    // member's state before it is sent: for a leader the request is a removal.
    const std::string failure = member.IsLeader ? "REMOVE_PLAYER_ADMIN_ERROR" : "MAKE_PLAYER_ADMIN_ERROR";
    RpcCommands::Send<ToggleTeamAdminPrivilegesCommand>(teamUid, member.Uid)
        .Then(
            this,
            Guarded<ToggleTeamAdminPrivilegesCommand>(
                "AdminPlayer", std::move(callback), [this, failure](const auto& command, TeamCallback& callback) {
                    if (NoAnswer(command) || Checked(command.Dto.Error) !=
                                                 RPC::Teams::TeamAdminPrivilegesError::TeamAdminPrivilegesErrorNoError)
                        return Report(callback, false, failure);
                    const std::shared_ptr<RPC::Teams::TeamData> current = CurrentTeam();
                    _streamChatClientManager->RefreshCurrentTeamChannel(
                        Bind(this, [callback] { Report(callback, true); }),
                        current ? std::string(current->TeamUid) : "");
                }));
}

void SocialManager::BrowseTeams(TeamsCallback callback) {
    RpcCommands::Send<TopTeamsCommand>().Then(this, [callback](const std::shared_ptr<TopTeamsCommand>& command) {
        std::vector<TeamPublicInfo> teams;
        try {
            // Without a connection the list is empty too, which is no reason to say that there are no teams.
            if (NoAnswer(*command)) return ReportTeams(callback, teams, false, "BROWSE_TEAMS_ERROR");
            if (command->Dto.Teams.empty()) return ReportTeams(callback, teams, false, NoTeamsFound);
            for (const RPC::Teams::TeamData& team : command->Dto.Teams) {
                // A team is offered when it has at least one member and fewer than the limit; one
                // at exactly the limit is full. If this drops every team, the result is an empty
                // list with success, which differs from `NoTeamsFound`.
                if (team.Members.empty() || team.Members.size() >= TeamPublicInfo::TeamMembersLimit) continue;
                teams.emplace_back().SetupTeamData(std::make_shared<RPC::Teams::TeamData>(team));
            }
            ReportTeams(callback, teams, true);
        } catch (const std::exception& error) {
            ReportTeams(callback, teams, false, fmt::format("Exception on BrowseTeams: {}", error.what()));
        }
    });
}

void SocialManager::SearchTeams(const std::string& searchQuery, TeamsCallback callback) {
    RpcCommands::Send<SearchTeamsCommand>(searchQuery)
        .Then(this, [callback](const std::shared_ptr<SearchTeamsCommand>& command) {
            std::vector<TeamPublicInfo> teams;
            try {
                if (NoAnswer(*command)) return ReportTeams(callback, teams, false, "SEARCH_TEAMS_ERROR");
                // Unlike browsing, a search keeps full teams, and finding nothing is a success
                // with an empty list.
                for (const RPC::Teams::TeamData& team : command->Dto.Teams)
                    teams.emplace_back().SetupTeamData(std::make_shared<RPC::Teams::TeamData>(team));
                ReportTeams(callback, teams, true);
            } catch (const std::exception& error) {
                ReportTeams(callback, teams, false, fmt::format("Exception on SearchTeams: {}", error.what()));
            }
        });
}

void SocialManager::SendLoginChallenge(const std::string& qrCode) {
    // There is no callback to report to, so a failure ends in the log.
    RpcCommands::Send<ChatLoginChallengeCommand>(qrCode).Catch(this, [](const std::exception& error) {
        BDebug::LogError(LogCat::Social, "Chat login challenge failed: {}", error.what());
    });
}

// The pop-up, the lock and the inbox's gate.

void SocialManager::ShowSocialModal(std::function<void()> onHide) {
    if (!_networkStatusObserver->IsNetworkReachable()) {
        // The caller's `onHide` is handed to the notice instead, so a caller waiting for the
        // pop-up to end is still told when there is no connection.
        _genericModalFactory->ShowNoConnectionModal([onHide](int) {
            if (onHide) onHide();
        });
        return;
    }
    _socialModalController = _modalsBuilder->CreateModalView<SocialModalController>(ModalsType::Social);
    if (!_socialModalController) return;
    // Set up before it is shown, so that `onHide` is in place by the time the pop-up can be
    // closed.
    _socialModalController->Setup(std::move(onHide));
    _socialModalController->ShowModal(ShowMode::Immediate, ModalsTags::Social);
}

void SocialManager::HideSocialModal() {
    // Null until the pop-up has been created for the first time, in which case there is nothing to
    // hide.
    if (_socialModalController) _socialModalController->HideModal();
}

bool SocialManager::IsSocialUnlocked() const {
    return !_lockManager->IsLocked(SOCIAL_UNLOCK_UID, LockItemType::Social);
}

bool SocialManager::IsSocialModalOpen() const {
    return _modalsManager->IsShowingModal(typeid(SocialModalController), true);
}

bool SocialManager::IsAllowedUpdateInboxFromServer() const {
    // The screen types are bit flags, so one mask covers all four level screens, and on any other
    // screen the pop-ups need not be asked.
    if (!HasAny(_screensManager->GetCurrentScreenType(), LevelScreens)) return true;
    return _modalsManager->IsShowingAModal(true);
}

}  // namespace QFN
