/*
 * Holds a category's rows in a vector that gives their order, beside a map from uid to index that
 * finds a row without a scan. The ToScoreData overloads build such rows from team and user
 * messages.
 */
#include "liveops/leaderboards/LeaderboardScores.h"

#include "account/profile/UserInfoExtensions.h"

namespace QFN {

void FilteredScoresData::Add(LeaderboardScore score) {
    // The first row of a uid wins; use Replace to change a row that is already there.
    if (_scoreIndexes.contains(score.Uid)) return;
    // The size before the push is the new row's index: with three rows it is 3. The uid is also
    // read here because the move below may empty it.
    _scoreIndexes[score.Uid] = static_cast<int>(_scores.size());
    _scores.push_back(std::move(score));
}

void FilteredScoresData::Replace(LeaderboardScore score, int index) {
    _scoreIndexes[score.Uid] = index;
    _scores.at(index) = std::move(score);
}

void FilteredScoresData::Clear() {
    _scores.clear();
    _scoreIndexes.clear();
}

void FilteredScoresData::SortScores(const Comparison& comparison) {
    std::ranges::stable_sort(_scores, comparison);
    // Sorting changes the indexes of rows, so the map is built anew before a lookup can use it.
    RebuildIndexes();
}

LeaderboardScore FilteredScoresData::GetTrophies(const std::string& uid) const {
    const auto found = _scoreIndexes.find(uid);
    // An unknown uid gives a row with an empty Uid and Position 0, whereas real places start at 1.
    return found == _scoreIndexes.end() ? LeaderboardScore{} : _scores[found->second];
}

const LeaderboardScore* FilteredScoresData::FindPlayerInScoresWithIndex(const std::string& uid, int& index) const {
    const auto found = _scoreIndexes.find(uid);
    index = found == _scoreIndexes.end() ? -1 : found->second;
    // The pointer leads into the vector, so adding, sorting, moving or clearing rows can make it
    // stale.
    return index < 0 ? nullptr : &_scores[index];
}

void FilteredScoresData::MoveFromTo(int fromIndex, int toIndex) {
    LeaderboardScore moved = _scores.at(fromIndex);
    _scores.erase(_scores.begin() + fromIndex);
    const int count = static_cast<int>(_scores.size());
    // The target counts the rows left after the removal. With five rows, moving index 4 to 1
    // inserts at 1; a target of 7 becomes 4, the end, and a negative one becomes 0.
    const int at = toIndex >= count ? count : std::max(toIndex, 0);
    _scoreIndexes[moved.Uid] = at;
    _scores.insert(_scores.begin() + at, std::move(moved));
}

FilteredScoresData FilteredScoresData::Clone() const {
    // Rows and index map are copied by value, so reordering the clone leaves the source as it was.
    FilteredScoresData copy = *this;
    copy.Loading = false;
    return copy;
}

int FilteredScoresData::OwnIndex() const {
    const auto own = std::ranges::find_if(_scores, &LeaderboardScore::IsOwnPlayer);
    return own == _scores.end() ? -1 : static_cast<int>(own - _scores.begin());
}

std::string FilteredScoresData::ToString() const {
    return fmt::format("Score count {0} UserPosition: {1} UserTrophies: {2} Loading {3}", ScoresCount(), UserPosition,
                       UserTrophies, Loading);
}

void FilteredScoresData::RebuildIndexes() {
    _scoreIndexes.clear();
    for (int index = 0; index < ScoresCount(); ++index) _scoreIndexes[_scores[index].Uid] = index;
}

}  // namespace QFN

namespace QFN::inline UserInfoExtensions {

LeaderboardScore ToScoreData(const RPC::Social::SocialTeamInfo& team, int position, bool isOwn) {
    return {.Uid = team.Uid,
            .Name = team.Name,
            .Country = team.Country,
            .Trophies = team.Trophies,
            .Avatar = team.Avatar,
            .Position = position,
            .IsOwnPlayer = isOwn};
}

LeaderboardScore ToScoreData(const RPC::Teams::TeamData& team, int position, bool isOwn) {
    // Going through SocialTeamInfo gives both team messages the same row layout, with no location
    // or level.
    return ToScoreData(ToSocialTeamInfo(team), position, isOwn);
}

LeaderboardScore ToScoreData(const RPC::Social::SocialUserInfo& user, int position, bool isOwn) {
    return {.Uid = user.Uid,
            .Name = user.Name,
            .Country = user.Country,
            .Trophies = user.Trophies,
            .Avatar = user.Avatar,
            .Position = position,
            .LastLocation = user.LastUnlockedLocation,
            .LastLevel = user.HighestPassedLevel,
            .IsOwnPlayer = isOwn};
}

}  // namespace QFN::inline UserInfoExtensions
