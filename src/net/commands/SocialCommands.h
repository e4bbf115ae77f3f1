// The commands about other players: leaderboards, lotteries, shared links, level results and coin stealing.
#pragma once

#include "net/RpcCommands.h"
#include "rpc/SocialMessages.h"

namespace QFN {

class GetLeaderboardsCommand : public RpcCommand<RPC::Social::GetLeaderboards, &RPC::Social::GetLeaderboards::Types,
                                                 &RPC::Social::GetLeaderboards::Categories,
                                                 &RPC::Social::GetLeaderboards::LastSubmittedWeeklyScore,
                                                 &RPC::Social::GetLeaderboards::LocalEndDateOfLastWeeklyStarted> {
public:
    /// The status and the weekly boards, for a log.
    [[nodiscard]] std::string ToSpecialString() const;
    [[nodiscard]] static std::string LeaderboardDataToString(const std::optional<RPC::Social::LeaderboardData>& data);
};

template <class T>
using EventLeaderboardCommand = RpcCommand<T, &T::UnsubmittedScore, &T::CurrentLeague, &T::WatchedIds, &T::EventId,
                                           &T::LastSubmittedScore, &T::LocalEndDateOfLastStarted>;

class GetEventLeaderboardCommand : public EventLeaderboardCommand<RPC::Social::GameEventGetLeaderboard> {};

class SubmitEventScoreCommand : public EventLeaderboardCommand<RPC::Social::GameEventSubmitScore> {};

class GetLastLeaderboardCommand
    : public RpcCommand<RPC::Social::GetLastLeaderboard, &RPC::Social::GetLastLeaderboard::EventUid,
                        &RPC::Social::GetLastLeaderboard::League> {};

class GetLotteryParticipationCommand
    : public RpcCommand<RPC::Social::GetLotteryParticipation, &RPC::Social::GetLotteryParticipation::EventId> {};

/// The player has entered only if it `IsConfirmed`.
class ParticipateInLotteryCommand
    : public RpcCommand<RPC::Social::ParticipateInLottery, &RPC::Social::ParticipateInLottery::EventId> {};

class SocialUseLinkCommand : public RpcCommand<RPC::Social::SocialUseLink, &RPC::Social::SocialUseLink::LinkUrl> {
public:
    /// Whether the link's gift may be granted. `Status` alone reads as a first use when there was no answer.
    [[nodiscard]] bool IsFirstUse() const {
        return IsConfirmed() && Dto.Status == RPC::Social::SocialUseLinkStatus::SocialUseLinkStatusSuccess;
    }
};

class CompleteGameLevelCommand
    : public RpcCommand<RPC::Levels::CompleteGameLevel, &RPC::Levels::CompleteGameLevel::LevelUid,
                        &RPC::Levels::CompleteGameLevel::Score> {};

class GetFriendLevelResultsCommand
    : public RpcCommand<RPC::Levels::GetFriendLevelResults, &RPC::Levels::GetFriendLevelResults::LevelIds> {};

class StealCommand
    : public RpcCommand<RPC::Stealing::Steal, &RPC::Stealing::Steal::TargetUid, &RPC::Stealing::Steal::Amount> {};

class FetchRecentStealsCommand : public RpcCommand<RPC::Stealing::FetchRecentSteals> {};

class FetchStealDataCommand : public RpcCommand<RPC::Stealing::FetchStealData> {};

}  // namespace QFN
