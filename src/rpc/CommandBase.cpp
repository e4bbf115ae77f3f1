/*
 * Holds the field tables of the command base and of its verdict, and the list that gives each
 * command class its number. A message held as a plain CommandBase, as in a batch's map, is told
 * apart by that number. The headers of the message groups are included because the list names
 * their classes.
 */
#include "rpc/CommandBase.h"

#include "codec/Table.h"
#include "rpc/CommandBatch.h"
#include "rpc/CoreMessages.h"
#include "rpc/LedgerMessages.h"
#include "rpc/SocialMessages.h"
#include "rpc/StoreMessages.h"

namespace RPC::Command {

// These numbers identify the fields between game and server, so a changed or reused one makes the
// two sides disagree about the data.
QFN_FIELDS(Response, (1, Status), (2, Message), (3, ErrorCode), (4, ServerTime));
// Class numbers run from 100 to 152 without a gap or a repeat, clear of the base's own fields 1 to
// 3. A SaveGame, for example, is marked 103, while its Id, TimeCreated and ResponseStatus come
// from the fields at the end of this table. A new command needs a number of its own here, the next
// free one being 153, besides the table of its own fields; existing numbers must stay with their
// classes. The batch is itself a command, so it carries an Id and a ResponseStatus like the
// messages inside it.
QFN_FIELDS(CommandBase, Subtype<Batch::CommandBatch>(100), Subtype<Core::Login>(101), Subtype<Core::Configs>(102),
           Subtype<Core::SaveGame>(103), Subtype<Core::Resume>(104), Subtype<Core::Logout>(105),
           Subtype<Core::SyncRemote>(106), Subtype<Core::SyncSaveGame>(107), Subtype<Social::SocialUseLink>(108),
           Subtype<Social::GetLeaderboards>(109), Subtype<Social::GameEventGetLeaderboard>(110),
           Subtype<Social::GameEventSubmitScore>(111), Subtype<Social::GameEventLeagueUp>(112),
           Subtype<Core::ScheduleNotifications>(113), Subtype<Social::ParticipateInLottery>(114),
           Subtype<Social::GetLotteryParticipation>(115), Subtype<Levels::CompleteGameLevel>(116),
           Subtype<Levels::GetFriendLevelResults>(117), Subtype<Core::LoadAppleData>(118),
           Subtype<Core::SaveAppleData>(119), Subtype<Stealing::Steal>(120), Subtype<Stealing::FetchRecentSteals>(121),
           Subtype<Stealing::FetchStealData>(122), Subtype<Stealing::ClientIssue>(123),
           Subtype<VIP::ExchangeItemForVIPCoins>(124), Subtype<VIP::ClaimVIPCoinsForLocation>(125),
           Subtype<VIP::ClaimVIPCoinsForWonder>(126), Subtype<Core::CheckForRestart>(127),
           Subtype<Core::FetchAdminGifts>(128), Subtype<Social::JoinRace>(129), Subtype<Social::SubmitRaceScore>(130),
           Subtype<Social::FetchRaceState>(131), Subtype<Social::LeaveRace>(132), Subtype<Teams::CreateTeam>(133),
           Subtype<Teams::FetchTeamInfo>(134), Subtype<Teams::JoinTeam>(135), Subtype<Teams::KickTeamMember>(136),
           Subtype<Teams::LeaveTeam>(137), Subtype<Teams::TopTeams>(138), Subtype<Teams::SearchTeams>(139),
           Subtype<Teams::SendHelp>(140), Subtype<Teams::EditTeam>(141), Subtype<Teams::ToggleTeamAdminPrivileges>(142),
           Subtype<Teams::RequestJoinTeam>(143), Subtype<Teams::CancelRequestJoinTeam>(144),
           Subtype<Teams::AcceptRequestJoinTeam>(145), Subtype<Chat::ChatLoginChallenge>(146),
           Subtype<Core::LeavingApp>(147), Subtype<Social::GetLastLeaderboard>(148),
           Subtype<Store::PurchaseProduct>(149), Subtype<Store::ConsumePurchase>(150),
           Subtype<Store::FetchPendingPurchases>(151), Subtype<Ledger::FetchGrants>(152), (1, Id), (2, TimeCreated),
           (3, ResponseStatus));

}  // namespace RPC::Command
