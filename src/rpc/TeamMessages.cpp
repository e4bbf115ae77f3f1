/*
 * Ties the team messages to their field numbers, which the game and the server must read alike. In
 * the commands the request's fields count from 1, `Error` is 101 throughout, and whatever else the
 * answer brings follows from 102. The same member can have different numbers in two messages:
 * `AuthToken` is 104 after creating a team but 103 after joining one.
 */
#include "rpc/TeamMessages.h"

#include "codec/Table.h"

namespace RPC::Teams {

// The numbers go from 4 to 6, so a field's number cannot be had by counting its place in the list.
QFN_FIELDS(TeamMemberData, (1, Uid), (2, Name), (3, Avatar), (4, Trophies), (6, LastActivityTimestamp), (7, Country),
           (8, IsAdmin), (9, IsOwner));
QFN_FIELDS(TeamData, (1, TeamUid), (2, Name), (3, Description), (4, Icon), (5, Members), (6, TeamType), (7, Score),
           (8, Activity));
QFN_FIELDS(CreateTeam, Extends<Command::CommandBase>(), (1, TeamUid), (2, Name), (3, Desc), (4, TeamType),
           (5, MinTrophyCount), (6, Icon), (101, Error), (102, TeamData), (103, IsAdmin), (104, AuthToken));
QFN_FIELDS(FetchTeamInfo, Extends<Command::CommandBase>(), (1, TeamUid), (101, Error), (102, TeamData));
QFN_FIELDS(JoinTeam, Extends<Command::CommandBase>(), (1, TeamUid), (101, Error), (102, TeamData), (103, AuthToken));
QFN_FIELDS(KickTeamMember, Extends<Command::CommandBase>(), (1, TeamUid), (2, UserId), (101, Error));
QFN_FIELDS(LeaveTeam, Extends<Command::CommandBase>(), (1, TeamUid), (101, Error));
QFN_FIELDS(TopTeams, Extends<Command::CommandBase>(), (101, Error), (102, Teams));
QFN_FIELDS(SearchTeams, Extends<Command::CommandBase>(), (1, Query), (101, Error), (102, Teams));
QFN_FIELDS(SendHelp, Extends<Command::CommandBase>(), (1, UserId), (2, Type), (3, Count), (4, HelpId), (101, Error));
QFN_FIELDS(EditTeam, Extends<Command::CommandBase>(), (1, TeamUid), (2, Name), (3, Desc), (4, TeamType),
           (5, MinTrophyCount), (6, Icon), (101, Error), (102, TeamData));
QFN_FIELDS(ToggleTeamAdminPrivileges, Extends<Command::CommandBase>(), (1, TeamUid), (2, UserId), (101, Error),
           (102, TeamData));
// `MessageId` is part of the answer here, hence 102; the two messages below send it back among the
// request's numbers.
QFN_FIELDS(RequestJoinTeam, Extends<Command::CommandBase>(), (1, TeamUid), (101, Error), (102, MessageId));
QFN_FIELDS(CancelRequestJoinTeam, Extends<Command::CommandBase>(), (1, TeamUid), (2, MessageId), (101, Error));
QFN_FIELDS(AcceptRequestJoinTeam, Extends<Command::CommandBase>(), (1, TeamUid), (2, UserId), (3, MessageId),
           (101, Error));

}  // namespace RPC::Teams
