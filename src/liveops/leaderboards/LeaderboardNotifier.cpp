/*
 * Turns rank-increase events into counts on one category's badge, and maps a category to its badge
 * kind and its analytics name. Init links both services before it subscribes, because
 * OnRankIncreased asks the social service until social features are unlocked.
 */
#include "liveops/leaderboards/LeaderboardNotifier.h"

#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "social/teams/ISocialManager.h"

namespace QFN {

LeaderboardNotifierType LeaderboardFilterExtensions::ToLeaderboardNotifierType(LeaderboardFilter category) {
    const int value = ToUnderlying(category);
    // The cast below needs both enums to give a category the same number, with PlayersWeekly as
    // the highest.
    if (value < 0 || value > ToUnderlying(LeaderboardFilter::PlayersWeekly))
        throw std::out_of_range(fmt::format("category: {} is no leaderboard", value));
    return static_cast<LeaderboardNotifierType>(value);
}

std::string LeaderboardFilterExtensions::ToAnalyticsItem(LeaderboardFilter category, int position) {
    switch (category) {
        case LeaderboardFilter::TeamsWorld:
        case LeaderboardFilter::PlayersWorld:
        // Position 3 gives "world_top_03" and 100 gives "world_top_100", since the width is a
        // minimum.
        case LeaderboardFilter::PlayersWeekly: return fmt::format("world_top_{:02}", position);
        case LeaderboardFilter::TeamsCountry:
        case LeaderboardFilter::PlayersCountry: return fmt::format("country_top_{:02}", position);
    }
    return "";
}

void LeaderboardNotifier::Init(IContext& context) {
    _eventDispatcher = context.Link<IEventDispatcher>();
    _socialManager = context.Link<ISocialManager>();
    // Removing first keeps a second Init from subscribing twice and running the handler twice for
    // one event.
    _eventDispatcher->RemoveListener(this, &LeaderboardNotifier::OnRankIncreased);
    _eventDispatcher->AddListener(this, &LeaderboardNotifier::OnRankIncreased);
}

void LeaderboardNotifier::DeInit() {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &LeaderboardNotifier::OnRankIncreased);
}

bool LeaderboardNotifier::IsSocialLocked() {
    // Once unlocked, social features stay so.
    if (_socialLocked) _socialLocked = !_socialManager->IsSocialUnlocked();
    return _socialLocked;
}

void LeaderboardNotifier::OnRankIncreased(const LeaderboardRankIncreasedEvent& event) {
    // Increases that arrive while social features are locked are dropped, not saved for later.
    if (IsSocialLocked() || event.LeaderboardType != _kind) return;
    if (GetStatus() >= 1) return;
    IncrementNotifier();
}

}  // namespace QFN
