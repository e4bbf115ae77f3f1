// What turns a level's whole leaderboard into the few rows that a screen shows. Owned by that screen.
#pragma once

#include <optional>

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "social/ranks/LeaderboardItem.h"

namespace QFN {

class ILocalizationManager;
class LockManager;

class ILeaderboardResultFilter {
public:
    /// The most rows besides the player's own.
    static constexpr int FilteredCount = 10;

    explicit ILeaderboardResultFilter(IContext& context);
    virtual ~ILeaderboardResultFilter() = default;

    void Setup(LeaderboardItems leaderboard, OrderedSet<std::string> friends);
    [[nodiscard]] virtual LeaderboardItems GetLeaderboardItems(int ownScore) = 0;

protected:
    /// Takes the player's row out of the list and renames it. Its absence is logged.
    [[nodiscard]] std::optional<LeaderboardItem> TakeOwnItem();

    LeaderboardItems _leaderboard;
    OrderedSet<std::string> _friends;

private:
    std::string _playerUid;
    Service<ILocalizationManager> _localization;
};

/// The player with the new score among the best of the others, ranked; empty without the player's row. While strangers
/// are locked, none of them beats the player.
class AfterM3LeaderboardResultFilter : public ILeaderboardResultFilter {
public:
    explicit AfterM3LeaderboardResultFilter(IContext& context);
    LeaderboardItems GetLeaderboardItems(int ownScore) override;

private:
    Service<LockManager> _lockManager;
};

/// The player, and then the first of the others as they come.
class BeforeM3LeaderboardResultFilter : public ILeaderboardResultFilter {
public:
    using ILeaderboardResultFilter::ILeaderboardResultFilter;
    LeaderboardItems GetLeaderboardItems(int ownScore) override;
};

}  // namespace QFN
