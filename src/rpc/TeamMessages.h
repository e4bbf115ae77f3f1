// The messages of teams. Without an answer `Error` reads as no error, so test the result type first.
#pragma once

#include "rpc/CommandBase.h"

namespace RPC::Teams {

// The public type comes first, so it is what a value-initialized `TeamType` holds.
QFN_ENUM(TeamType, int, TeamTypePublic, TeamTypePrivate);
QFN_ENUM(HelpType, int, HelpTypeLife);
// In this and the error enums below, the no-error value must stay first: `Error{}` yields 0. Put
// new values at the end, since one inserted earlier would shift the numbers of those after it.
QFN_ENUM(CreateTeamError, int, CreateTeamErrorNoError, CreateTeamErrorAlreadyInTeam);
QFN_ENUM(FetchTeamError, int, FetchTeamErrorNoError, FetchTeamErrorTeamNoExists, FetchTeamErrorNotMember);
QFN_ENUM(JoinTeamError, int, JoinTeamErrorNoError, JoinTeamErrorTeamNoExists, JoinTeamErrorAlreadyInTeam,
         JoinTeamErrorAlreadyMember, JoinTeamErrorPrivateTeam, JoinTeamErrorClosedTeam, JoinTeamErrorFullTeam,
         JoinTeamErrorKickedFromTeam);
QFN_ENUM(KickTeamError, int, KickTeamErrorNoError, KickTeamErrorTeamNoExists, KickTeamErrorNotMember,
         KickTeamErrorNoAdmin, KickTeamErrorKickUserNotMember, KickTeamErrorKickUserIsOwner);
QFN_ENUM(LeaveTeamError, int, LeaveTeamErrorNoError, LeaveTeamErrorTeamNoExists, LeaveTeamErrorNotMember);
QFN_ENUM(TopTeamsError, int, TopTeamsErrorNoError);
QFN_ENUM(SearchTeamsError, int, SearchTeamsErrorNoError);
QFN_ENUM(SendHelpError, int, SendHelpErrorNoError, SendHelpErrorNotInTeam, SendHelpErrorMemberDoesntExists);
// Like-named errors differ in number between the enums, so do not cast one to another: counted
// from 0, the value for no admin is 2 here but 3 in `KickTeamError`.
QFN_ENUM(EditTeamError, int, EditTeamErrorNoError, EditTeamErrorNotMember, EditTeamErrorNoAdmin,
         EditTeamErrorTeamNoExists);
QFN_ENUM(TeamAdminPrivilegesError, int, TeamAdminPrivilegesErrorNoError, TeamAdminPrivilegesErrorNotMember,
         TeamAdminPrivilegesErrorNoAdmin, TeamAdminPrivilegesErrorUserIsOwner, TeamAdminPrivilegesErrorTeamNoExists);
QFN_ENUM(RequestJoinTeamError, int, RequestJoinTeamErrorNoError, RequestJoinTeamErrorInTeam,
         RequestJoinTeamErrorTeamNoExists, RequestJoinTeamErrorCouldNotSend, RequestJoinTeamErrorTeamMembersLimit,
         RequestJoinTeamErrorTeamType);
QFN_ENUM(CancelRequestJoinTeamError, int, CancelRequestJoinTeamErrorNoError, CancelRequestJoinTeamErrorInTeam,
         CancelRequestJoinTeamErrorTeamNoExists, CancelRequestJoinTeamErrorCouldNotCancel,
         CancelRequestJoinTeamErrorTeamType);
// The three request enums end differently: the team type error is 5 for sending a request, 4 for
// cancelling and 3 for accepting.
QFN_ENUM(AcceptRequestJoinTeamError, int, AcceptRequestJoinTeamErrorNoError, AcceptRequestJoinTeamErrorInTeam,
         AcceptRequestJoinTeamErrorTeamNoExists, AcceptRequestJoinTeamErrorTeamType,
         AcceptRequestJoinTeamErrorCouldNotAccept);

struct TeamMemberData {
    QFN::PBString Uid;
    QFN::PBString Name;
    QFN::PBString Avatar;
    int Trophies = 0;
    std::int64_t LastActivityTimestamp = 0;
    QFN::PBString Country;
    // Two separate flags: nothing here derives `IsAdmin` from `IsOwner`, or the other way round.
    bool IsAdmin = false;
    bool IsOwner = false;
};
QFN_RECORD(TeamMemberData);

// The team as the answers bring it. It has no minimum trophy count, although creating and editing
// a team both send one.
struct TeamData {
    QFN::PBString TeamUid;
    QFN::PBString Name;
    QFN::PBString Description;
    QFN::PBString Icon;
    std::vector<TeamMemberData> Members;
    // The member has the name of its type and hides it within the struct, so the type is written
    // with `enum` in front.
    enum TeamType TeamType {};
    int Score = 0;
    int Activity = 0;
};
QFN_RECORD(TeamData);

/// `AuthToken` signs the player in to the team's chat.
struct CreateTeam : Command::CommandBase {
    QFN::PBString TeamUid;
    QFN::PBString Name;
    // The same text comes back as `Description` in `TeamData`.
    QFN::PBString Desc;
    enum TeamType TeamType {};
    int MinTrophyCount = 0;
    QFN::PBString Icon;
    CreateTeamError Error{};
    // Empty until an answer fills it, so test it before use. `struct` is needed because the member
    // takes over the name of its type.
    std::optional<struct TeamData> TeamData;
    bool IsAdmin = false;
    QFN::PBString AuthToken;
};
QFN_RECORD(CreateTeam);

// Looks up one team by its id; a refusal comes in `Error`, the team itself in `TeamData`.
struct FetchTeamInfo : Command::CommandBase {
    QFN::PBString TeamUid;
    FetchTeamError Error{};
    std::optional<struct TeamData> TeamData;
};
QFN_RECORD(FetchTeamInfo);

struct JoinTeam : Command::CommandBase {
    QFN::PBString TeamUid;
    JoinTeamError Error{};
    std::optional<struct TeamData> TeamData;
    // The same kind of chat token as in `CreateTeam`, as a player enters a team by either message.
    QFN::PBString AuthToken;
};
QFN_RECORD(JoinTeam);

// The answer holds nothing but `Error`, so a member list that the game already has is not renewed
// by it.
struct KickTeamMember : Command::CommandBase {
    QFN::PBString TeamUid;
    QFN::PBString UserId;
    KickTeamError Error{};
};
QFN_RECORD(KickTeamMember);

struct LeaveTeam : Command::CommandBase {
    QFN::PBString TeamUid;
    LeaveTeamError Error{};
};
QFN_RECORD(LeaveTeam);

struct TopTeams : Command::CommandBase {
    // The enum has just the no-error value, so a failure cannot show here, and an empty `Teams`
    // does not tell of one either.
    TopTeamsError Error{};
    std::vector<TeamData> Teams;
};
QFN_RECORD(TopTeams);

struct SearchTeams : Command::CommandBase {
    QFN::PBString Query;
    // As in `TopTeams`, this has a single value and cannot tell a failed search from one without
    // matches.
    SearchTeamsError Error{};
    std::vector<TeamData> Teams;
};
QFN_RECORD(SearchTeams);

struct SendHelp : Command::CommandBase {
    QFN::PBString UserId;
    // Value-initialized to `HelpTypeLife`, the one kind there is.
    HelpType Type{};
    int Count = 0;
    /// The game's own id of one help: a repeat after a lost reply is answered as the first and sends no more lives.
    QFN::PBString HelpId;
    SendHelpError Error{};
};
QFN_RECORD(SendHelp);

// Sends the team's settings as a whole, with the same request fields as `CreateTeam`. `TeamType`
// and `MinTrophyCount` have no state for "unchanged": left alone, they read as public and 0.
struct EditTeam : Command::CommandBase {
    QFN::PBString TeamUid;
    QFN::PBString Name;
    QFN::PBString Desc;
    enum TeamType TeamType {};
    int MinTrophyCount = 0;
    QFN::PBString Icon;
    EditTeamError Error{};
    std::optional<struct TeamData> TeamData;
};
QFN_RECORD(EditTeam);

// The request names the member but not the wanted state. What came of it can be read from that
// member's `IsAdmin` in the `TeamData` of the answer.
struct ToggleTeamAdminPrivileges : Command::CommandBase {
    QFN::PBString TeamUid;
    QFN::PBString UserId;
    TeamAdminPrivilegesError Error{};
    std::optional<struct TeamData> TeamData;
};
QFN_RECORD(ToggleTeamAdminPrivileges);

/// `MessageId` names the request to whoever cancels or accepts it.
struct RequestJoinTeam : Command::CommandBase {
    QFN::PBString TeamUid;
    RequestJoinTeamError Error{};
    // Filled by the answer. Keep it, for `CancelRequestJoinTeam` has to send it back.
    QFN::PBString MessageId;
};
QFN_RECORD(RequestJoinTeam);

struct CancelRequestJoinTeam : Command::CommandBase {
    QFN::PBString TeamUid;
    QFN::PBString MessageId;
    CancelRequestJoinTeamError Error{};
};
QFN_RECORD(CancelRequestJoinTeam);

// Names both the player to let in and the request. The answer brings no `TeamData`, so the new
// member is not seen from it.
struct AcceptRequestJoinTeam : Command::CommandBase {
    QFN::PBString TeamUid;
    QFN::PBString UserId;
    QFN::PBString MessageId;
    AcceptRequestJoinTeamError Error{};
};
QFN_RECORD(AcceptRequestJoinTeam);

}  // namespace RPC::Teams
