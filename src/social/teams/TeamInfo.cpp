/*
 * Turns the server's team and member records into the values that the team views show. A team is
 * filled in one call, which also keeps the record alive for its member list. A member row is
 * filled in two steps: the server's record first, then Enrich, which completes the gaps from the
 * chat profile.
 */
#include "social/teams/TeamInfo.h"

#include "account/login/TeamTexts.h"
#include "log/BDebug.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/StreamChatClientManager.h"

namespace QFN {

void TeamPublicInfo::SetupTeamData(const std::shared_ptr<RPC::Teams::TeamData>& teamData) {
    // Comes before the copies, so whatever it changes in the shared record reaches them too. The
    // record must not be null.
    BoundTeamTexts(*teamData);
    TeamData = teamData;
    Id = teamData->TeamUid;
    Name = teamData->Name;
    Description = teamData->Description;
    Thumbnail = teamData->Icon;
    // Points into the record instead of copying the list; the shared pointer in TeamData keeps it
    // valid.
    Members = &teamData->Members;
    MembersNumber = static_cast<int>(Members->size());
    MembersLimit = TeamMembersLimit;
    // Starts again from 0, so a repeated setup doesn't add to the old sum. Trophies of 10, 20 and
    // 5 give 35.
    Scores = 0;
    for (const RPC::Teams::TeamMemberData& member : *Members) Scores += member.Trophies;
    // The record's own type, level and activity are not shown.
    TeamType = TeamInfo::TeamType::Public;
    RequiredLevel = 0;
    Activity = TeamActivity::High;
}

std::string TeamPublicInfo::GetActivityTextId() const {
    switch (Activity) {
        case TeamActivity::Low: return "TEAM_ACTIVITY_LOW";
        case TeamActivity::Medium: return "TEAM_ACTIVITY_MEDIUM";
        case TeamActivity::High: return "TEAM_ACTIVITY_HIGH";
    }
    // Reached only with a value outside the enum, such as one cast from a number.
    throw std::out_of_range(fmt::format("Activity {} is no team activity", ToUnderlying(Activity)));
}

std::string TeamPublicInfo::GetTeamTypeTextId() const {
    switch (TeamType) {
        case TeamInfo::TeamType::Public: return "CREATE_TEAM_TEAM_TYPE_PUBLIC";
        case TeamInfo::TeamType::Private: return "CREATE_TEAM_TEAM_TYPE_PRIVATE";
    }
    throw std::out_of_range(fmt::format("Team type {} is no team type", ToUnderlying(TeamType)));
}

void TeamMemberInfo::SetupTeamMemberData(const RPC::Teams::TeamMemberData& teamMemberData) {
    Uid = teamMemberData.Uid;
    Name = teamMemberData.Name;
    Avatar = teamMemberData.Avatar;
    Country = teamMemberData.Country;
    Scores = teamMemberData.Trophies;
    IsLeader = teamMemberData.IsAdmin;
    IsOwner = teamMemberData.IsOwner;
    Helps = 0;
}

void TeamMemberInfo::Enrich(const Chat::User* user) {
    if (!user) {
        BDebug::LogError(LogCat::Social, "Null user data on attempt to enrich TeamMemberInfo: {}", Name);
        return;
    }
    // The server's value wins; the profile only fills a gap.
    if (Name.empty()) Name = user->Name;
    if (Avatar.empty()) Avatar = user->Image;
    // A score of 0 counts as a gap: 0 is replaced by the profile's trophies, 120 stays.
    if (Scores < 1) Scores = StreamChatClientManager::GetIntProperty(user->CustomData, StreamProperties::UserTrophies);
    if (Country.empty())
        Country = StreamChatClientManager::GetStringProperty(user->CustomData, StreamProperties::UserCountry);
    Helps = StreamChatClientManager::GetIntProperty(user->CustomData, StreamProperties::UserHelps);
}

}  // namespace QFN
