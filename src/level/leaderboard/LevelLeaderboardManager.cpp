/*
 * Builds and caches leaderboards per location, level and stage, filling up those with few real
 * rows with generated players. GetLevelLeaderboard reads a board from _cache, or first requests
 * the friends and the results of a run of levels and waits for both. The results are grouped by
 * level and stored once per stage. Cached rows are in no guaranteed order: ranking happens when a
 * board is read, and TryUpdateOwnScore changes scores in place afterwards.
 */
#include "level/leaderboard/LevelLeaderboardManager.h"

#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "account/profile/UserInfoExtensions.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcCommandManager.h"
#include "net/RpcCommands.h"
#include "net/commands/SocialCommands.h"
#include "net/json/RPCFactory.h"
#include "social/generated/FakeUsersManager.h"
#include "util/StringExtensions.h"
#include "util/SystemRandom.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

constexpr int LevelsFetchedAhead = 20;

}  // namespace

void LevelLeaderboardManager::InitializeByContext(IContext& context) {
    context.Inject(_accountManager, _fakeUsersManager, _locationManager, _levelOrderingManager, _networkStatusObserver,
                   _rpcCommandManager, _rpcService);
    ClearAllCache();
}

// The name is cut at its first space, so "Old Oak" becomes "Old"; without a space, find gives npos
// and substr keeps it whole.
LeaderboardItem LevelLeaderboardManager::CreateLeaderboardItem(const UserPublicProfile& profile, int score) {
    return {profile.Uid(), profile.Avatar(), profile.Name().substr(0, profile.Name().find(' ')), score};
}

LeaderboardItem LevelLeaderboardManager::CreateOwnItem(int score) const {
    return CreateLeaderboardItem(_accountManager->Profile(), score);
}

// Adds a row with score 0 when the player has none, so the call can change the board. The
// reference holds only until the board next grows or is reordered.
LeaderboardItem& LevelLeaderboardManager::OwnRowOf(LeaderboardItems& board) const {
    const auto row = std::ranges::find(board, _accountManager->Profile().Uid(), &LeaderboardItem::Uid);
    return row != board.end() ? *row : board.emplace_back(CreateOwnItem(0));
}

Promise<GetLeaderboardData> LevelLeaderboardManager::GetLevelLeaderboard(const std::string& locationUid,
                                                                         const std::string& levelUid, Stage stage) {
    const Key key{locationUid, levelUid, stage};
    return (_cache.contains(key) ? Promise<>::Resolved() : CreateLeaderboard(key)).Then(this, [this, key] {
        // After an unconfirmed results command the key is still not cached. The player then gets a
        // board of their own row alone, and because it is not stored, the next call asks again.
        LeaderboardItems uncached;
        LeaderboardItems& board = _cache.contains(key) ? _cache[key] : uncached;
        OwnRowOf(board).Avatar = _accountManager->Profile().Avatar();
        RankByScore(board);
        return GetLeaderboardData{board};
    });
}

std::vector<std::string> LevelLeaderboardManager::GetLevelIdsToFetch(const std::string& levelUid) const {
    std::vector<std::string> uids = _levelOrderingManager->GetLevelUidsAfterLevel(levelUid, LevelsFetchedAhead);
    uids.insert(uids.begin(), levelUid);
    return uids;
}

Promise<> LevelLeaderboardManager::CreateLeaderboard(const Key& key) {
    if (!_networkStatusObserver->IsNetworkReachable()) {
        CacheBoards(key.LocationUid, key.LevelUid, {});
        return Promise<>::Resolved();
    }

    const auto request = RpcCommands::Send<GetFriendLevelResultsCommand>(GetLevelIdsToFetch(key.LevelUid));
    _rpcCommandManager->SendAll();
    const std::array<PromiseBase, 2> both{FetchFriends(), request.Then(this, [this, key](const auto& command) {
                                              if (command->IsConfirmed()) CacheAnswer(key, command->Dto);
                                          })};
    return WhenAll(both);
}

Promise<> LevelLeaderboardManager::FetchFriends() {
    Promise<> fetched;
    _rpcService->AddRequest(RPCFactory::GetFriends(Bind(this, [this, fetched](const RPCResponse& response) {
        if (response.IsDelivered() && response.Result.IsList()) {
            std::vector<UserPublicProfile> friends;
            for (const Data& row : response.Result.AsList()) {
                if (row.IsMap() && row["uid"].IsString()) friends.emplace_back(row.AsMap());
            }
            AddPublicProfiles(friends, true);
        }
        // Resolved after a failed answer too, since CreateLeaderboard waits for this promise and
        // the read would otherwise never complete.
        fetched.Resolve();
    })));
    _rpcService->ExecuteRequests();
    return fetched;
}

void LevelLeaderboardManager::CacheAnswer(const Key& key, const RPC::Levels::GetFriendLevelResults& answer) {
    // Profiles go in first: a score pair carries only a user id, and an id without a known profile
    // gets no row.
    for (const auto& user : answer.PublicUserProfiles) {
        if (user) AddPublicProfiles(std::array{ToPublicProfile(*user)}, false);
    }

    // The requested level is entered up front, so its boards are cached even when the answer has
    // no score for it; otherwise the next read would send the requests again.
    OrderedMap<std::string, LeaderboardItems> rowsByLevel{{key.LevelUid, {}}};
    for (const RPC::UserScorePair& pair : answer.UserScorePairs) {
        LeaderboardItems& rows = rowsByLevel[pair.LevelUid];
        if (const auto user = _userPublicProfilesDict.find(pair.UserId); user != _userPublicProfilesDict.end())
            rows.push_back(CreateLeaderboardItem(user->second, pair.Score));
    }
    for (const auto& [levelUid, rows] : rowsByLevel) CacheBoards(key.LocationUid, levelUid, rows);
}

void LevelLeaderboardManager::CacheBoards(const std::string& locationUid, const std::string& levelUid,
                                          const LeaderboardItems& realRows) {
    for (const Stage stage : EnumValues<Stage>()) {
        LeaderboardItems& board = _cache[{locationUid, levelUid, stage}] = realRows;
        // Only real rows count towards the threshold, and then the whole generated list is added.
        // If it were 5, a board of 4 real rows could grow to 9, while one of 5 would stay as it
        // is.
        if (board.size() >= AddFakeThreshold) continue;
        for (const UserPublicProfile& player : GeneratedPlayersOf(levelUid)) {
            board.push_back(CreateLeaderboardItem(
                player, _fakeUsersManager->GetFakeUserScore(player.Uid(), locationUid, levelUid, stage)));
        }
    }
}

const std::vector<UserPublicProfile>& LevelLeaderboardManager::GeneratedPlayersOf(const std::string& levelUid) {
    GeneratedPlayers& chosen = _fakeUserPublicProfilesCacheMap[levelUid];
    if (chosen) return *chosen;

    std::vector<UserPublicProfile> players = _fakeUsersManager->GetFakeUsersPublicProfiles();
    const std::string& ownUid = _accountManager->Profile().Uid();
    SystemRandom random(GetStableHashCode(ownUid.empty() ? levelUid : ownUid));
    for (int count = static_cast<int>(players.size()); count > 1; --count)
        std::swap(players[count - 1], players[random.Next(count)]);
    // Keeps the tail of the shuffled list: with a threshold of 5, 12 players would lose the first
    // 7. The min keeps the iterator in range when there are fewer players than that.
    players.erase(players.begin(), players.end() - std::min(players.size(), AddFakeThreshold));

    // Shuffled by the player's own uid, every level comes to the same choice; they keep one copy of it.
    const auto shown = [](const UserPublicProfile& player) {
        return std::tie(player.Uid(), player.Avatar(), player.Name());
    };
    if (!_lastGeneratedPlayers || !std::ranges::equal(*_lastGeneratedPlayers, players, {}, shown, shown))
        _lastGeneratedPlayers = std::make_shared<const std::vector<UserPublicProfile>>(std::move(players));
    // Ownership is shared, so levels that took an earlier list keep it alive when
    // _lastGeneratedPlayers is replaced.
    chosen = _lastGeneratedPlayers;
    return *chosen;
}

void LevelLeaderboardManager::AddPublicProfiles(std::span<const UserPublicProfile> profiles, bool markAsFriends) {
    // A friends answer replaces the whole set, while the profiles of people no longer in it stay
    // in the dictionary.
    if (markAsFriends) FriendSet.clear();
    for (const UserPublicProfile& profile : profiles) {
        _userPublicProfilesDict[profile.Uid()] = profile;
        if (markAsFriends) FriendSet.insert(profile.Uid());
    }
}

void LevelLeaderboardManager::TryUpdateOwnScore(const std::string& levelUid, int score) {
    const std::string city = _locationManager->GetLocationUidByLevelUid(levelUid);
    for (const Stage stage : EnumValues<Stage>()) {
        const auto board = _cache.find({city, levelUid, stage});
        if (board == _cache.end()) continue;
        int& best = OwnRowOf(board->second).Score;
        // With 300 cached, a score of 250 changes nothing and 320 replaces it.
        best = std::max(best, score);
    }
}

bool LevelLeaderboardManager::IsOwnScoreFirstInCache(const std::string& levelUid, Stage stage) const {
    const auto board = _cache.find({_locationManager->GetLocationUidByLevelUid(levelUid), levelUid, stage});
    // The first row need not be the best one here, so the highest score is searched for. Among
    // equal scores max_element takes the earliest row, so a tie counts for the player only if
    // their row comes first.
    return board != _cache.end() && !board->second.empty() &&
           std::ranges::max_element(board->second, {}, &LeaderboardItem::Score)->IsLocalPlayer(*_accountManager);
}

}  // namespace QFN
