/*
 * Cuts a full leaderboard down to the player and at most ten others. Setup hands over the rows and
 * the friends, then GetLeaderboardItems takes the player's row out through TakeOwnItem, trims the
 * rest and puts that row back in its own way.
 */
#include "liveops/leaderboards/LeaderboardResultFilters.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "util/LeaderboardOrder.h"

namespace QFN {
namespace {

constexpr auto PlayerNameLoc = "YOU_STANDART";
constexpr auto StrangersLockUid = "strangers";

void KeepFirst(LeaderboardItems& items, size_t count) { items.resize(std::min(items.size(), count)); }

}  // namespace

ILeaderboardResultFilter::ILeaderboardResultFilter(IContext& context)
    : _playerUid(context.Resolve<IAccountManager>().Profile().Uid()) {
    context.Inject(_localization);
}

void ILeaderboardResultFilter::Setup(LeaderboardItems leaderboard, OrderedSet<std::string> friends) {
    _leaderboard = std::move(leaderboard);
    _friends = std::move(friends);
}

std::optional<LeaderboardItem> ILeaderboardResultFilter::TakeOwnItem() {
    const auto row = std::ranges::find(_leaderboard, _playerUid, &LeaderboardItem::Uid);
    if (row == _leaderboard.end()) {
        BDebug::LogError(LogCat::Match3, "Local player index was not found");
        return std::nullopt;
    }
    // The row is moved out before the erase, which shifts later rows over its slot and invalidates
    // the iterator.
    LeaderboardItem own = std::move(*row);
    _leaderboard.erase(row);
    own.Name = _localization->getLocalizedText(PlayerNameLoc);
    return own;
}

AfterM3LeaderboardResultFilter::AfterM3LeaderboardResultFilter(IContext& context) : ILeaderboardResultFilter(context) {
    context.Inject(_lockManager);
}

LeaderboardItems AfterM3LeaderboardResultFilter::GetLeaderboardItems(int ownScore) {
    // This takes the row out of the stored list for good, so another call needs a fresh Setup.
    std::optional<LeaderboardItem> own = TakeOwnItem();
    if (!own) return {};

    LeaderboardItems items = _leaderboard;
    // With a new score of 500, a stranger at 600 is dropped, while a stranger at 500 and a friend
    // at 600 stay.
    if (_lockManager->IsLocked(StrangersLockUid, LockItemType::Social))
        std::erase_if(items,
                      [&](const LeaderboardItem& row) { return row.Score > ownScore && !_friends.contains(row.Uid); });
    std::stable_sort(items.begin(), items.end(), StandardItemComparer{});
    KeepFirst(items, FilteredCount);

    // Added only after the cut, so even a score below the ten best keeps its row, making eleven.
    own->Score = ownScore;
    items.push_back(*own);
    RankByScore(items);
    return items;
}

LeaderboardItems BeforeM3LeaderboardResultFilter::GetLeaderboardItems(int) {
    if (const std::optional<LeaderboardItem> own = TakeOwnItem()) {
        KeepFirst(_leaderboard, FilteredCount);
        _leaderboard.insert(_leaderboard.begin(), *own);
    }
    return _leaderboard;
}

}  // namespace QFN
