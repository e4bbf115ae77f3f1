#pragma once

#include <string>
#include <vector>

namespace QFN {

class IAccountManager;

/// One row of a level's leaderboard.
struct LeaderboardItem {
    [[nodiscard]] bool IsLocalPlayer(IAccountManager& accountManager) const;

    std::string Uid;
    std::string Avatar;
    std::string Name;
    int Score = 0;
    /// From 1; 0 until it is ranked.
    int Rank = 0;
};

using LeaderboardItems = std::vector<LeaderboardItem>;

struct GetLeaderboardData {
    LeaderboardItems Items;
};

/// Sorts the best first, and numbers the places. Equal scores keep the order of their earlier ranks.
void RankByScore(LeaderboardItems& items);

}  // namespace QFN
