// The team service, as the rest of the game sees it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/wheel/ITeamEntry.h"
#include "engine/runtime/Signal.h"
#include "platform/chat/ChatRecords.h"
#include "platform/qr/ILoginChallengeSender.h"
#include "rpc/TeamMessages.h"
#include "util/RewardsUtility.h"

namespace QFN {

class StreamChatClientManager;
class TeamMemberInfo;
class TeamPublicInfo;
struct TeamCreationData;

/// Whether the player is in a team, who the team mates are, and every team operation. Registered untagged in the app
/// context; main thread only. Each operation's callback is called once, and may be empty: with success and an empty
/// text, or with failure and a text id that the social screen shows.
class ISocialManager : public ILoginChallengeSender, public ITeamEntry {
public:
    using TeamCallback = std::function<void(bool success, const std::string& error)>;
    using TeamsCallback =
        std::function<void(const std::vector<TeamPublicInfo>& teams, bool success, const std::string& error)>;

    /// The failure of a browse whose answer holds no team at all: a plain text, which the social screen shows as a
    /// notice rather than as an error.
    static constexpr auto NoTeamsFound = "No Teams Found";

    virtual ~ISocialManager() = default;

    /// The team mates who are typing, at most one event each, in the order they began.
    [[nodiscard]] virtual const std::vector<Chat::TypingEvent>& CurrentTypingEvent() const = 0;
    Signal<> CurrentTypingEventChanged;
    /// A fetch of the team was answered, changed or not.
    Signal<> CurrentTeamFetched;
    /// The player's team uid changed: none to one, one to none, or one to another.
    Signal<> TeamChanged;

    /// A new list of the current team's members other than the player; empty without a team.
    [[nodiscard]] virtual std::vector<RPC::Teams::TeamMemberData> TeamMates() const = 0;
    [[nodiscard]] virtual class StreamChatClientManager& StreamChatClientManager() = 0;
    /// The profile's team, or none.
    [[nodiscard]] virtual std::shared_ptr<RPC::Teams::TeamData> CurrentTeam() const = 0;
    [[nodiscard]] virtual RewardMap CreateTeamPrice() const = 0;
    /// Connects the chat when the player has a team; leaves a team that has no chat token.
    virtual void InitConnection() = 0;
    /// False on a level screen while no pop-up is shown or queued.
    [[nodiscard]] virtual bool IsAllowedUpdateInboxFromServer() const = 0;
    [[nodiscard]] virtual bool IsTeamMate(const std::string& uid) const = 0;
    /// Gives one life to whoever sent this ask-for-lives message, and earns the player a few coins.
    virtual void SendHelp(const Chat::Message& message, TeamCallback sendHelpCallback) = 0;
    /// Grants or removes the member's admin rights.
    virtual void AdminPlayer(const std::string& teamUid, const TeamMemberInfo& teamMemberInfo,
                             TeamCallback adminPlayerCallback) = 0;
    virtual void KickPlayer(const std::string& teamUid, const TeamMemberInfo& teamMemberInfo,
                            TeamCallback kickPlayerCallback) = 0;
    /// The teams offered to join: only those with room.
    virtual void BrowseTeams(TeamsCallback callback) = 0;
    virtual void SearchTeams(const std::string& searchQuery, TeamsCallback searchTeamsCallback) = 0;
    virtual void CreateTeam(const TeamCreationData& teamCreationData, TeamCallback teamCreationCallback) = 0;
    virtual void EditTeam(const TeamCreationData& teamCreationData, TeamCallback teamEditingCallback) = 0;
    virtual void JoinTeam(const std::string& teamUid, TeamCallback joinTeamCallback) = 0;
    virtual void LeaveTeam(const std::string& teamUid, TeamCallback leaveTeamCallback) = 0;
    /// Below the lives cap and past the cooldown.
    [[nodiscard]] virtual bool CanAskForLives() const = 0;
    /// Seconds until the player may ask again; 0 or less when the cooldown is over.
    [[nodiscard]] virtual double GeRemainingTimeToAskLives() const = 0;
    virtual void AskForLives(TeamCallback askForLivesCallback) = 0;
    /// Clears the chat badge and marks the team's channels read.
    virtual void MarkAllAsRead() = 0;
    virtual void FetchTeamData() = 0;
    /// The player starts or stops typing in the team chat; each start shows for at least five seconds.
    virtual void SetTypingAnimation(bool typingAnimation) = 0;
};

}  // namespace QFN
