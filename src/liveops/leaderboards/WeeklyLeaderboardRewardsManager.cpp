/*
 * Tells what a place on the weekly board wins, by joining the board's scores with the event's
 * reward table. The public lookups differ only in where the place comes from: given by the caller,
 * the own player's rank or another user's. They all end in GetRewardFor_Internal, which holds the
 * conditions for a prize.
 */
#include "liveops/leaderboards/WeeklyLeaderboardRewardsManager.h"

#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/leaderboards/LeaderboardNotifier.h"

namespace QFN {

void WeeklyLeaderboardRewardsManager::InitializeByContext(IContext& context) {
    _gameEventManager = context.Link<IGameEventManager>();
    context.Inject(_leaderboardManager);
}

std::optional<GameEventReward> WeeklyLeaderboardRewardsManager::GetBestOwnReward() const {
    return GetRewardFor_Internal(_leaderboardManager->GetOwnPlayerRankPosition(WeeklyCategory));
}

std::optional<GameEventReward> WeeklyLeaderboardRewardsManager::GetBestRewardFor(const std::string& userId) const {
    return GetRewardFor_Internal(_leaderboardManager->GetOtherPlayerRankPosition(WeeklyCategory, userId));
}

GameEventCurrencyFlowData WeeklyLeaderboardRewardsManager::GetWeeklyEventCurFlowData() const {
    const int place = _leaderboardManager->GetOwnPlayerRankPosition(WeeklyCategory);
    // The same rule as for the prizes decides the item's name, so a place that wins nothing is
    // reported as "consolation_prize".
    const bool rewarded = GetRewardFor_Internal(place).has_value();
    return {
        .Category = "game_events",
        .Family = "weekly_leaderboard",
        .Item = rewarded ? LeaderboardFilterExtensions::ToAnalyticsItem(WeeklyCategory, place) : "consolation_prize"};
}

std::optional<GameEventReward> WeeklyLeaderboardRewardsManager::GetRewardFor_Internal(int position) const {
    if (position < 1) return std::nullopt;
    const FilteredScoresData* weekly = _leaderboardManager->GetFilteredScoresData(WeeklyCategory);
    // A board that is empty or holds only the own player gives no prize, whatever the place.
    if (!weekly || weekly->ScoresCount() == 0 || weekly->IsOnlyOwn()) return std::nullopt;
    const CompetitionGameEvent* event = _leaderboardManager->GetEventLeaderBoard();
    // Places count from 1 and the event's table from 0: place 1 reads entry 0. The check on
    // position above keeps the index from going negative.
    if (!event || !event->HasRewardForPlace(League::Fire, position - 1)) return std::nullopt;
    // The call needs a list to fill with the order; it is not used here.
    std::vector<std::string> ordering;
    return event->GetOrderedRewardForPlace(League::Fire, position - 1, ordering);
}

}  // namespace QFN
