// The HUD badge counter of one global leaderboard, and the event that lights it.
#pragma once

#include "account/player/LeaderboardFilter.h"
#include "core/context/Service.h"
#include "core/events/Events.h"
#include "hud/Notifiers.h"

namespace QFN {

class IEventDispatcher;
class ISocialManager;

/// A global leaderboard's place improved.
struct LeaderboardRankIncreasedEvent : IEvent {
    LeaderboardNotifierType LeaderboardType{};
};

namespace LeaderboardFilterExtensions {

/// The badge kind of the same value; any other value throws std::out_of_range.
[[nodiscard]] LeaderboardNotifierType ToLeaderboardNotifierType(LeaderboardFilter category);
/// "world_top_" or "country_top_" and the place in at least two digits; empty outside the five categories.
[[nodiscard]] std::string ToAnalyticsItem(LeaderboardFilter category, int position);

}  // namespace LeaderboardFilterExtensions

/// Counts the rank increases of one category. A shown badge never climbs above 1 this way; a hidden one keeps counting.
/// Made and initialised by the HUD's badge registry.
class LeaderboardNotifier : public BaseNotifier {
public:
    explicit LeaderboardNotifier(LeaderboardNotifierType kind) : _kind(kind) {}

    void Init(IContext& context) override;
    void DeInit() override;
    void OnRankIncreased(const LeaderboardRankIncreasedEvent& event);

    [[nodiscard]] LeaderboardNotifierType Kind() const { return _kind; }

private:
    [[nodiscard]] bool IsSocialLocked();

    LeaderboardNotifierType _kind;
    Service<IEventDispatcher> _eventDispatcher;
    Service<ISocialManager> _socialManager;
    bool _socialLocked = true;
};

}  // namespace QFN
