// The rows of the global leaderboards, as the leaderboard manager keeps them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "rpc/SocialMessages.h"
#include "rpc/TeamMessages.h"

namespace QFN {

/// One row: a player, or a team in the team categories.
struct LeaderboardScore {
    std::string Uid;
    std::string Name;
    /// Empty for the player's own team row made from the team.
    std::string Country;
    /// Trophies of a player, weekly trophies on the weekly board, the score of a team.
    int Trophies = 0;
    /// A player's avatar address, or a team's logo id.
    std::string Avatar;
    /// From 1.
    int Position = 0;
    /// The last unlocked city and the highest passed level; empty for teams.
    std::string LastLocation;
    std::string LastLevel;
    /// The player himself, or his team.
    bool IsOwnPlayer = false;
};

/// The rows of one category, in order, with the player's place in it. Owned by the leaderboard manager and shared with
/// the leaderboard pop-up.
class FilteredScoresData {
public:
    using Comparison = std::function<bool(const LeaderboardScore&, const LeaderboardScore&)>;

    [[nodiscard]] int ScoresCount() const { return static_cast<int>(_scores.size()); }
    [[nodiscard]] const LeaderboardScore& At(int index) const { return _scores.at(index); }
    /// Ignored when the uid has a row already.
    void Add(LeaderboardScore score);
    void Replace(LeaderboardScore score, int index);
    void Clear();
    /// A stable sort.
    void SortScores(const Comparison& comparison);
    [[nodiscard]] const std::vector<LeaderboardScore>& GetScores() const { return _scores; }
    /// The uid's row, or an empty one.
    [[nodiscard]] LeaderboardScore GetTrophies(const std::string& uid) const;
    /// The row and its index, or null and -1.
    [[nodiscard]] const LeaderboardScore* FindPlayerInScoresWithIndex(const std::string& uid, int& index) const;
    /// Removes the row at `fromIndex` and puts it at `toIndex`, or last when that is beyond the rest.
    void MoveFromTo(int fromIndex, int toIndex);
    /// Exactly one row, the player's own.
    [[nodiscard]] bool IsOnlyOwn() const { return _scores.size() == 1 && _scores[0].IsOwnPlayer; }
    /// Rows and places, not loading.
    [[nodiscard]] FilteredScoresData Clone() const;
    /// The row the player owns, and its index; -1 when there is none.
    [[nodiscard]] int OwnIndex() const;
    [[nodiscard]] std::string ToString() const;

    /// -1 until a reply filled the category.
    int UserPosition = -1;
    int UserTrophies = -1;
    /// A request that will fill this category is out.
    bool Loading = false;

private:
    void RebuildIndexes();

    std::vector<LeaderboardScore> _scores;
    OrderedMap<std::string, int> _scoreIndexes;
};

}  // namespace QFN

namespace QFN::inline UserInfoExtensions {

/// A leaderboard row at the place given; a team's logo is its avatar.
[[nodiscard]] LeaderboardScore ToScoreData(const RPC::Social::SocialTeamInfo& team, int position, bool isOwn);
[[nodiscard]] LeaderboardScore ToScoreData(const RPC::Teams::TeamData& team, int position, bool isOwn);
/// With the player's last city and highest level.
[[nodiscard]] LeaderboardScore ToScoreData(const RPC::Social::SocialUserInfo& user, int position, bool isOwn);

}  // namespace QFN::inline UserInfoExtensions
