// The messages about other players: leaderboards, lotteries, shared links, level results and coin stealing.
#pragma once

#include "rpc/CommandBase.h"
#include "saved_game/EconomyRecords.h"

namespace RPC::Social {

QFN_FLAGS(LeaderboardType, int, LeaderboardTypeNone = 0, LeaderboardTypeWorld = 1, LeaderboardTypeCountry = 2,
          LeaderboardTypeFriends = 4, LeaderboardTypeTeamWorld = 8, LeaderboardTypeTeamCountry = 16,
          LeaderboardTypeAll = 31);
QFN_FLAGS(LeaderboardCategory, int, LeaderboardCategoryNone = 0, LeaderboardCategoryGlobal = 1,
          LeaderboardCategoryWeekly = 2, LeaderboardCategoryAll = 3);
QFN_ENUM(SocialUseLinkStatus, int, SocialUseLinkStatusSuccess, SocialUseLinkStatusAlreadyUsed);

struct PublicUserInfo {
    virtual ~PublicUserInfo() = default;

    QFN::PBString Uid;
    QFN::PBString Name;
    QFN::PBString FbFirstName;
    QFN::PBString FbLastName;
    QFN::PBString Avatar;
    QFN::PBString Country;
    QFN::PBString LastUnlockedLocation;
    QFN::PBString HighestPassedLevel;
};
QFN_RECORD(PublicUserInfo);

struct SocialUserInfo : PublicUserInfo {
    int Trophies = 0;
};
QFN_RECORD(SocialUserInfo);

struct SocialTeamInfo {
    QFN::PBString Uid;
    QFN::PBString Name;
    QFN::PBString Avatar;
    QFN::PBString Country;
    int Trophies = 0;
};
QFN_RECORD(SocialTeamInfo);

/// One board. `Indexes` point, in no order, into the list of players or teams that the board draws from.
struct LeaderboardData {
    std::vector<int> Indexes;
    int UserPosition = 0;
    int UserTrophies = 0;
};
QFN_RECORD(LeaderboardData);

struct GetLeaderboards : Command::CommandBase {
    LeaderboardType Types{};
    LeaderboardCategory Categories{};
    int LastSubmittedWeeklyScore = 0;
    QFN::PBString LocalEndDateOfLastWeeklyStarted;
    std::vector<SocialUserInfo> Users;
    std::optional<LeaderboardData> LeaderboardWorldData;
    std::optional<LeaderboardData> LeaderboardCountryData;
    std::optional<LeaderboardData> LeaderboardFriendsData;
    int Score = 0;
    std::optional<LeaderboardData> LeaderboardWeeklyWorldData;
    std::optional<LeaderboardData> LeaderboardWeeklyCountryData;
    std::optional<LeaderboardData> LeaderboardWeeklyFriendsData;
    int WeeklyScore = 0;
    std::vector<SocialUserInfo> WeeklyUsers;
    std::optional<LeaderboardData> LeaderboardTeamWorldData;
    std::optional<LeaderboardData> LeaderboardTeamCountryData;
    int TeamScore = 0;
    std::vector<SocialTeamInfo> Teams;
};
QFN_RECORD(GetLeaderboards);

/// Here and below, a league travels as its name.
struct PlayerEventLeaderboardDto {
    QFN::PBString Uid;
    QFN::PBString Name;
    QFN::PBString AvatarUrl;
    QFN::PBString Country;
    int Score = 0;
    QFN::PBString League;
};
QFN_RECORD(PlayerEventLeaderboardDto);

/// What the messages of an event's leaderboard share. From the place `CutIndex` on, unless it is -1, `CutSize` players
/// are left out of `Dtos`.
struct EventLeaderboardFields {
    int UnsubmittedScore = 0;
    std::vector<std::string> WatchedIds;
    QFN::PBString EventId;
    int LastSubmittedScore = 0;
    QFN::PBString LocalEndDateOfLastStarted;
    QFN::PBString CurrentLeague;
    std::vector<PlayerEventLeaderboardDto> Dtos;
    std::optional<PlayerEventLeaderboardDto> OwnDto;
    QFN::PBString League;
    int CutIndex = 0;
    int CutSize = 0;
    QFN::PBString ErrorMsg;
    int FireLeagueTotalCount = 0;
};

struct GameEventGetLeaderboard : Command::CommandBase, EventLeaderboardFields {};
QFN_RECORD(GameEventGetLeaderboard);

struct GameEventSubmitScore : Command::CommandBase, EventLeaderboardFields {};
QFN_RECORD(GameEventSubmitScore);

/// No command sends it, and it does not carry `FireLeagueTotalCount`.
struct GameEventLeagueUp : Command::CommandBase, EventLeaderboardFields {};
QFN_RECORD(GameEventLeagueUp);

/// The board of an event's last finished run.
struct GetLastLeaderboard : Command::CommandBase {
    QFN::PBString EventUid;
    QFN::PBString League;
    std::vector<PlayerEventLeaderboardDto> Users;
};
QFN_RECORD(GetLastLeaderboard);

struct GetLotteryParticipation : Command::CommandBase {
    QFN::PBString EventId;
    bool HasParticipated = false;
};
QFN_RECORD(GetLotteryParticipation);

struct ParticipateInLottery : Command::CommandBase {
    QFN::PBString EventId;
};
QFN_RECORD(ParticipateInLottery);

struct SocialUseLink : Command::CommandBase {
    QFN::PBString LinkUrl;
    SocialUseLinkStatus Status{};
    /// The player's grant of the gift that the server issued for the link, until a save holds it: a gift link pays
    /// this, never what it says itself.
    std::optional<PBGame::PBGrant> Grant;
};
QFN_RECORD(SocialUseLink);

}  // namespace RPC::Social

namespace RPC {

struct UserScorePair {
    QFN::PBString UserId;
    int Score = 0;
    QFN::PBString LevelUid;
};
QFN_RECORD(UserScorePair);

}  // namespace RPC

namespace RPC::Levels {

struct CompleteGameLevel : Command::CommandBase {
    QFN::PBString LevelUid;
    int Score = 0;
};
QFN_RECORD(CompleteGameLevel);

struct GetFriendLevelResults : Command::CommandBase {
    std::vector<std::string> LevelIds;
    std::vector<UserScorePair> UserScorePairs;
    std::vector<std::shared_ptr<Social::PublicUserInfo>> PublicUserProfiles;
};
QFN_RECORD(GetFriendLevelResults);

}  // namespace RPC::Levels

namespace RPC::Stealing {

struct StealDto {
    QFN::PBString ThiefUid;
    QFN::PBString ThiefName;
    QFN::PBString ThiefAvatar;
    QFN::PBString ThiefCountry;
    int StealTimeUtc = 0;
    int AmountStolen = 0;
};
QFN_RECORD(StealDto);

struct Steal : Command::CommandBase {
    QFN::PBString TargetUid;
    int Amount = 0;
    int FactualStolenAmount = 0;
};
QFN_RECORD(Steal);

struct FetchRecentSteals : Command::CommandBase {
    std::vector<StealDto> StealEvents;
};
QFN_RECORD(FetchRecentSteals);

/// `RevengeCandidateTrophies` runs parallel to `RevengeCandidates`. A random target is a SocialUserInfo, unless the
/// server left out its trophies.
struct FetchStealData : Command::CommandBase {
    std::vector<StealDto> RevengeCandidates;
    std::vector<int> RevengeCandidateTrophies;
    QFN::PBString LastAttackedUid;
    std::vector<std::string> LockedFriends;
    std::vector<std::shared_ptr<Social::PublicUserInfo>> RandomTargets;
};
QFN_RECORD(FetchStealData);

}  // namespace RPC::Stealing
