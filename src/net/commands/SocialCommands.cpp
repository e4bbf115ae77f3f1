/*
 * Formats a leaderboard reply as text for a log: the command's own text, the response status, then
 * a line for each weekly board.
 */
#include "net/commands/SocialCommands.h"

namespace QFN {

std::string GetLeaderboardsCommand::ToSpecialString() const {
    const std::string& message = ResponseStatus().Message;
    return fmt::format(
        "{}ResponseStatus.Status : {}\nResponseStatus.Message : {}\nResponseStatus.ErrorCode : {}\n"
        "LeaderboardWeeklyWorldData : {}\nLeaderboardWeeklyCountryData : {}\nLeaderboardWeeklyFriendsData : {}\n",
        ToString(), Status(), message, ResponseStatus().ErrorCode,
        LeaderboardDataToString(Dto.LeaderboardWeeklyWorldData),
        LeaderboardDataToString(Dto.LeaderboardWeeklyCountryData),
        LeaderboardDataToString(Dto.LeaderboardWeeklyFriendsData));
}

// A board that the reply left out gives an empty text, so its label stands alone; a board without
// indexes still shows IndexCount=0.
std::string GetLeaderboardsCommand::LeaderboardDataToString(const std::optional<RPC::Social::LeaderboardData>& data) {
    if (!data) return {};
    return fmt::format("UserTrophies={} UserPosition={} IndexCount={}", data->UserTrophies, data->UserPosition,
                       data->Indexes.size());
}

}  // namespace QFN
