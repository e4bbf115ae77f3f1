#pragma once

#include <map>
#include <span>

#include "account/profile/UserPublicProfile.h"
#include "core/context/IContext.h"
#include "engine/runtime/Promise.h"
#include "match3/model/Stage.h"
#include "social/ranks/LeaderboardItem.h"

namespace RPC::Levels {
struct GetFriendLevelResults;
}

namespace QFN {

class FakeUsersManager;
class IRPCService;
class INetworkStatusObserver;
class LevelsOrderingManager;
class LocationManager;
class RpcCommandManager;

class ILevelLeaderboardGetter {
public:
    virtual ~ILevelLeaderboardGetter() = default;
    /// Ranked, and with the player's own row. Never rejected.
    virtual Promise<GetLeaderboardData> GetLevelLeaderboard(const std::string& locationUid, const std::string& levelUid,
                                                            Stage stage) = 0;
};

class ILevelScoreAcceptor {
public:
    virtual ~ILevelScoreAcceptor() = default;
    /// Raises the player's row on those of the level's boards that are known.
    virtual void TryUpdateOwnScore(const std::string& levelUid, int score) = 0;
};

/// Keeps a board for each level and stage: the server's scores, filled up with generated players. One request brings
/// the boards of the next levels too. Made by the app object at login, and resolved from the app context.
class LevelLeaderboardManager : public ContextService, public ILevelLeaderboardGetter, public ILevelScoreAcceptor {
public:
    /// A board with fewer rows gets as many generated players.
    static constexpr size_t AddFakeThreshold = 10;

    void InitializeByContext(IContext& context) override;

    Promise<GetLeaderboardData> GetLevelLeaderboard(const std::string& locationUid, const std::string& levelUid,
                                                    Stage stage) override;
    void TryUpdateOwnScore(const std::string& levelUid, int score) override;
    [[nodiscard]] bool IsOwnScoreFirstInCache(const std::string& levelUid, Stage stage) const;
    void ClearAllCache() { _cache.clear(); }

    /// Marked as friends, they take the place of all earlier ones.
    void AddPublicProfiles(std::span<const UserPublicProfile> profiles, bool markAsFriends);
    [[nodiscard]] std::vector<std::string> GetLevelIdsToFetch(const std::string& levelUid) const;
    /// The generated players that pad the level's boards, chosen once for it. Levels with the same choice share it.
    [[nodiscard]] const std::vector<UserPublicProfile>& GeneratedPlayersOf(const std::string& levelUid);

    /// Under the player's first name.
    [[nodiscard]] static LeaderboardItem CreateLeaderboardItem(const UserPublicProfile& profile, int score);
    [[nodiscard]] LeaderboardItem CreateOwnItem(int score) const;
    [[nodiscard]] LeaderboardItems GetListWithOwnItem(int score) const { return {CreateOwnItem(score)}; }

    OrderedSet<std::string> FriendSet;

private:
    struct Key {
        std::string LocationUid, LevelUid;
        QFN::Stage Stage;
        auto operator<=>(const Key&) const = default;
    };

    /// Resolves when the cache holds whatever could be had.
    Promise<> CreateLeaderboard(const Key& key);
    /// Marks the player's friends on the server, once they are known; never rejected.
    Promise<> FetchFriends();
    void CacheAnswer(const Key& key, const RPC::Levels::GetFriendLevelResults& answer);
    void CacheBoards(const std::string& locationUid, const std::string& levelUid, const LeaderboardItems& realRows);
    [[nodiscard]] LeaderboardItem& OwnRowOf(LeaderboardItems& board) const;

    std::map<Key, LeaderboardItems> _cache;
    std::map<std::string, UserPublicProfile> _userPublicProfilesDict;
    using GeneratedPlayers = std::shared_ptr<const std::vector<UserPublicProfile>>;
    std::map<std::string, GeneratedPlayers> _fakeUserPublicProfilesCacheMap;
    /// The choice made last, which the next level takes if it chose the same.
    GeneratedPlayers _lastGeneratedPlayers;

    Service<LocationManager> _locationManager;
    Service<LevelsOrderingManager> _levelOrderingManager;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<RpcCommandManager> _rpcCommandManager;
    Service<IAccountManager> _accountManager;
    Service<FakeUsersManager> _fakeUsersManager;
    Service<IRPCService> _rpcService;
};

}  // namespace QFN
