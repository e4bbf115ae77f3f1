// The commands of teams. Trust `Error` only in a command that `IsConfirmed`.
#pragma once

#include "net/RpcCommands.h"
#include "rpc/TeamMessages.h"

namespace QFN {

// Here the caller names the team's uid first and gives no icon, while the command of the same name
// in TeamService has no uid and ends with the icon. Both fill the same message type, so the
// namespace decides which fields are set.
class CreateTeamCommand
    : public RpcCommand<RPC::Teams::CreateTeam, &RPC::Teams::CreateTeam::TeamUid, &RPC::Teams::CreateTeam::Name,
                        &RPC::Teams::CreateTeam::Desc, &RPC::Teams::CreateTeam::TeamType,
                        &RPC::Teams::CreateTeam::MinTrophyCount> {};

namespace TeamService {

/// The same command as the team form sends it: the server chooses the uid.
class CreateTeamCommand : public RpcCommand<RPC::Teams::CreateTeam, &RPC::Teams::CreateTeam::Name,
                                            &RPC::Teams::CreateTeam::Desc, &RPC::Teams::CreateTeam::TeamType,
                                            &RPC::Teams::CreateTeam::MinTrophyCount, &RPC::Teams::CreateTeam::Icon> {};

}  // namespace TeamService

class FetchTeamInfoCommand : public RpcCommand<RPC::Teams::FetchTeamInfo, &RPC::Teams::FetchTeamInfo::TeamUid> {};

class JoinTeamCommand : public RpcCommand<RPC::Teams::JoinTeam, &RPC::Teams::JoinTeam::TeamUid> {};

// The team comes before the member, as in the other commands that name both.
class KickTeamMemberCommand : public RpcCommand<RPC::Teams::KickTeamMember, &RPC::Teams::KickTeamMember::TeamUid,
                                                &RPC::Teams::KickTeamMember::UserId> {};

class LeaveTeamCommand : public RpcCommand<RPC::Teams::LeaveTeam, &RPC::Teams::LeaveTeam::TeamUid> {};

class TopTeamsCommand : public RpcCommand<RPC::Teams::TopTeams> {};

class SearchTeamsCommand : public RpcCommand<RPC::Teams::SearchTeams, &RPC::Teams::SearchTeams::Query> {};

// Names no team, unlike the membership commands around it: the user and the help id say whom and
// what it is for.
class SendHelpCommand
    : public RpcCommand<RPC::Teams::SendHelp, &RPC::Teams::SendHelp::UserId, &RPC::Teams::SendHelp::Type,
                        &RPC::Teams::SendHelp::Count, &RPC::Teams::SendHelp::HelpId> {};

// Takes the fields of TeamService::CreateTeamCommand in the same order, with the team's uid put
// before them. It lists them all, not only those that an edit changed.
class EditTeamCommand
    : public RpcCommand<RPC::Teams::EditTeam, &RPC::Teams::EditTeam::TeamUid, &RPC::Teams::EditTeam::Name,
                        &RPC::Teams::EditTeam::Desc, &RPC::Teams::EditTeam::TeamType,
                        &RPC::Teams::EditTeam::MinTrophyCount, &RPC::Teams::EditTeam::Icon> {};

// Carries no wanted state, only the team and the user, so the caller cannot say here whether the
// privileges are to be given or taken.
class ToggleTeamAdminPrivilegesCommand
    : public RpcCommand<RPC::Teams::ToggleTeamAdminPrivileges, &RPC::Teams::ToggleTeamAdminPrivileges::TeamUid,
                        &RPC::Teams::ToggleTeamAdminPrivileges::UserId> {};

class RequestJoinTeamCommand : public RpcCommand<RPC::Teams::RequestJoinTeam, &RPC::Teams::RequestJoinTeam::TeamUid> {};

// Needs the MessageId besides the team, which the request itself did not carry.
class CancelRequestJoinTeamCommand
    : public RpcCommand<RPC::Teams::CancelRequestJoinTeam, &RPC::Teams::CancelRequestJoinTeam::TeamUid,
                        &RPC::Teams::CancelRequestJoinTeam::MessageId> {};

// The user stands between the two ids that cancelling takes, so the message id is third here and
// second there.
class AcceptRequestJoinTeamCommand
    : public RpcCommand<RPC::Teams::AcceptRequestJoinTeam, &RPC::Teams::AcceptRequestJoinTeam::TeamUid,
                        &RPC::Teams::AcceptRequestJoinTeam::UserId, &RPC::Teams::AcceptRequestJoinTeam::MessageId> {};

}  // namespace QFN
