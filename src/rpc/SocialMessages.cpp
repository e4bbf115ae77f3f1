/*
 * Gives the messages about other players, and the records nested in them, the field numbers that
 * the codec works by. In the commands the numbers from 1 are what the game sends and those from
 * 100 what the server answers, so both directions share one struct without a clash. Nested records
 * have no such split and count from 1. A member that is missing from its table does not travel.
 */
#include "rpc/SocialMessages.h"

#include "codec/Table.h"

namespace RPC::Social {

// An entry of `PublicUserProfiles` or `RandomTargets` is held by a pointer to this base. `Subtype`
// lets such an entry be a `SocialUserInfo`, whose own part goes under 100, clear of the base's 1
// to 8.
QFN_FIELDS(PublicUserInfo, Subtype<SocialUserInfo>(100), (1, Uid), (2, Name), (3, FbFirstName), (4, FbLastName),
           (5, Avatar), (6, Country), (7, LastUnlockedLocation), (8, HighestPassedLevel));
// `Trophies` can be 1 although the base has `Uid` there, since each type in the chain numbers its
// own fields.
QFN_FIELDS(SocialUserInfo, Extends<PublicUserInfo>(), (1, Trophies));
QFN_FIELDS(SocialTeamInfo, (1, Uid), (2, Name), (3, Avatar), (4, Country), (5, Trophies));
QFN_FIELDS(LeaderboardData, (1, Indexes), (2, UserPosition), (3, UserTrophies));
QFN_FIELDS(GetLeaderboards, Extends<Command::CommandBase>(), (1, Types), (2, Categories), (3, LastSubmittedWeeklyScore),
           (4, LocalEndDateOfLastWeeklyStarted), (100, Users), (101, LeaderboardWorldData),
           (102, LeaderboardCountryData), (103, LeaderboardFriendsData), (104, Score),
           (105, LeaderboardWeeklyWorldData), (106, LeaderboardWeeklyCountryData), (107, LeaderboardWeeklyFriendsData),
           (108, WeeklyScore), (109, WeeklyUsers), (110, LeaderboardTeamWorldData), (111, LeaderboardTeamCountryData),
           (112, TeamScore), (113, Teams));
QFN_FIELDS(PlayerEventLeaderboardDto, (1, Uid), (2, Name), (3, AvatarUrl), (4, Country), (5, Score), (6, League));
// One list for the three event messages, so a number changed here changes in all of them. It stops
// at 105: the two tables that carry `FireLeagueTotalCount` add it as 106, which a new shared field
// must therefore not take.
#define EVENT_LEADERBOARD_FIELDS                                                                                   \
    (1, UnsubmittedScore), (2, WatchedIds), (3, EventId), (4, LastSubmittedScore), (5, LocalEndDateOfLastStarted), \
        (6, CurrentLeague), (100, Dtos), (101, OwnDto), (102, League), (103, CutIndex), (104, CutSize),            \
        (105, ErrorMsg)
QFN_FIELDS(GameEventGetLeaderboard, Extends<Command::CommandBase>(), EVENT_LEADERBOARD_FIELDS,
           (106, FireLeagueTotalCount));
QFN_FIELDS(GameEventSubmitScore, Extends<Command::CommandBase>(), EVENT_LEADERBOARD_FIELDS,
           (106, FireLeagueTotalCount));
QFN_FIELDS(GameEventLeagueUp, Extends<Command::CommandBase>(), EVENT_LEADERBOARD_FIELDS);
QFN_FIELDS(GetLastLeaderboard, Extends<Command::CommandBase>(), (1, EventUid), (2, League), (100, Users));
QFN_FIELDS(GetLotteryParticipation, Extends<Command::CommandBase>(), (1, EventId), (100, HasParticipated));
QFN_FIELDS(ParticipateInLottery, Extends<Command::CommandBase>(), (1, EventId));
QFN_FIELDS(SocialUseLink, Extends<Command::CommandBase>(), (1, LinkUrl), (100, Status), (101, Grant));

}  // namespace RPC::Social

namespace RPC {

QFN_FIELDS(UserScorePair, (1, UserId), (2, Score), (3, LevelUid));

}  // namespace RPC

namespace RPC::Levels {

QFN_FIELDS(CompleteGameLevel, Extends<Command::CommandBase>(), (1, LevelUid), (2, Score));
QFN_FIELDS(GetFriendLevelResults, Extends<Command::CommandBase>(), (1, LevelIds), (100, UserScorePairs),
           (101, PublicUserProfiles));

}  // namespace RPC::Levels

namespace RPC::Stealing {

QFN_FIELDS(StealDto, (1, ThiefUid), (2, ThiefName), (3, ThiefAvatar), (4, ThiefCountry), (5, StealTimeUtc),
           (6, AmountStolen));
QFN_FIELDS(Steal, Extends<Command::CommandBase>(), (1, TargetUid), (2, Amount), (100, FactualStolenAmount));
QFN_FIELDS(FetchRecentSteals, Extends<Command::CommandBase>(), (100, StealEvents));
// The request has no fields of its own, so the numbers start with the answer's 100.
QFN_FIELDS(FetchStealData, Extends<Command::CommandBase>(), (100, RevengeCandidates), (101, RevengeCandidateTrophies),
           (102, LastAttackedUid), (103, LockedFriends), (104, RandomTargets));

}  // namespace RPC::Stealing
