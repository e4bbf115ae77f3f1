// Each player's best score of each level. A board shows the player's friends and team mates first, and then the other
// players of the server.
#include "rpc/SocialMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

// Results go one at a time into `level_scores`, and a board request reads many levels back from
// it. The reply keeps scores and profiles apart, joined by uid.
constexpr size_t MostLevels = 100;
// Counts the caller's own row too, so a reply holds at most 100 * 50 = 5000 scores.
constexpr int ScoresPerLevel = 50;

std::shared_ptr<RPC::Social::PublicUserInfo> PublicInfoOf(Database& db, const std::string& uid) {
    auto info = std::make_shared<RPC::Social::PublicUserInfo>();
    FillPublicInfo(*info, uid, ProfileOf(db, uid));
    return info;
}

void HandleResult(Call& call, RPC::Levels::CompleteGameLevel& result) {
    if (result.LevelUid.empty() || result.Score <= 0) throw Refusal("A result needs a level and a score");
    // A worse replay changes nothing: with 900 stored, a result of 700 leaves 900.
    call.db.Run("INSERT INTO level_scores VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET score = max(score, ?3)",
                {result.LevelUid, call.uid, result.Score});
}

void HandleFriendResults(Call& call, RPC::Levels::GetFriendLevelResults& results) {
    if (results.LevelIds.size() > MostLevels) throw Refusal("Too many levels were asked for");
    // The caller's profile is sent even when no level has a score.
    OrderedSet<std::string> users{call.uid};
    for (const std::string& level : results.LevelIds) {
        // Each comparison yields 1 or 0, so DESC puts matches first: the caller's row survives the
        // limit however low its score, and strangers are cut before friends.
        const auto rows = call.db.Run(
            "SELECT uid, score FROM level_scores WHERE level = ?1 ORDER BY uid = ?2 DESC, uid IN (SELECT friend_uid "
            "FROM friends WHERE uid = ?2 UNION SELECT m.uid FROM team_members m JOIN team_members t ON m.team = t.team "
            "WHERE t.uid = ?2) DESC, score DESC, uid LIMIT ?3",
            {level, call.uid, ScoresPerLevel});
        for (const Data& row : rows) {
            results.UserScorePairs.push_back({row["uid"].AsString(), static_cast<int>(row["score"].AsInt()), level});
            users.insert(row["uid"].AsString());
        }
    }
    // Read after the loop, so a player on several boards costs one profile lookup.
    for (const std::string& uid : users) results.PublicUserProfiles.push_back(PublicInfoOf(call.db, uid));
}

}  // namespace

void AddLevelHandlers(Handlers& handlers) {
    handlers.Add(HandleResult);
    handlers.Add(HandleFriendResults);
}

}  // namespace QFN::Server
