// The records that the team views show: a team as a row or a card, one member row, and what the team form hands over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "rpc/TeamMessages.h"

namespace QFN {

namespace Chat {
struct User;
}

namespace TeamInfo {
/// The same values as the protocol's team type.
QFN_ENUM(TeamType, int, Public = 0, Private = 1);
}  // namespace TeamInfo

QFN_ENUM(TeamActivity, int, Low = 0, Medium = 1, High = 2);

/// One team, as a row of a list or as the team card. Owned by whoever built it.
class TeamPublicInfo {
public:
    static constexpr int TeamMembersLimit = 50;

    /// Every team shows as public, open to every level and very active, whatever the record says. A record without
    /// a member list gets an empty one.
    void SetupTeamData(const std::shared_ptr<RPC::Teams::TeamData>& teamData);
    /// Throws std::out_of_range outside the enum.
    [[nodiscard]] std::string GetActivityTextId() const;
    [[nodiscard]] std::string GetTeamTypeTextId() const;

    std::string Id;
    std::string Name;
    std::string Description;
    /// The logo's uid.
    std::string Thumbnail;
    int MembersNumber = 0;
    int MembersLimit = TeamMembersLimit;
    /// The members' trophies added up.
    int Scores = 0;
    int RequiredLevel = 0;
    TeamActivity Activity = TeamActivity::High;
    TeamInfo::TeamType TeamType = TeamInfo::TeamType::Public;
    /// The source record's own list.
    std::vector<RPC::Teams::TeamMemberData>* Members = nullptr;
    std::shared_ptr<RPC::Teams::TeamData> TeamData;
};

/// One member row of the team card: the server's record, completed from the member's chat profile.
class TeamMemberInfo {
public:
    void SetupTeamMemberData(const RPC::Teams::TeamMemberData& teamMemberData);
    /// Fills what the server's record left empty, and always the lives sent. Logs a missing user.
    void Enrich(const Chat::User* user);

    std::string Uid;
    std::string Name;
    std::string Avatar;
    /// The member's trophies.
    int Scores = 0;
    /// Lives this member has sent to team mates.
    int Helps = 0;
    std::string Country;
    /// The member has admin rights.
    bool IsLeader = false;
    bool IsOwner = false;
};

/// What the create and edit forms hand to the team service.
struct TeamCreationData {
    std::string Name;
    std::string Description;
    TeamInfo::TeamType TeamType = TeamInfo::TeamType::Public;
    int RequiredLevel = 0;
    /// The logo's uid.
    std::string Icon;
};

}  // namespace QFN
