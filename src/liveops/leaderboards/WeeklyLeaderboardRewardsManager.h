// What each final place of the weekly tournament wins.
#pragma once

#include <optional>

#include "account/player/GameEventTypes.h"
#include "account/player/LeaderboardFilter.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"

namespace QFN {

class IGameEventManager;
class ILeaderboardManager;

/// The rewards are the weekly event's table of the Fire league, by place. A plain service of the app context.
class WeeklyLeaderboardRewardsManager : public ContextService {
public:
    static constexpr LeaderboardFilter WeeklyCategory = LeaderboardFilter::PlayersWeekly;

    void InitializeByContext(IContext& context) override;

    /// None below place 1, for a weekly board without others, or without the event.
    [[nodiscard]] std::optional<GameEventReward> GetRewardFor(int position) const {
        return GetRewardFor_Internal(position);
    }
    [[nodiscard]] std::optional<GameEventReward> GetBestOwnReward() const;
    [[nodiscard]] std::optional<GameEventReward> GetBestRewardFor(const std::string& userId) const;
    [[nodiscard]] GameEventCurrencyFlowData GetWeeklyEventCurFlowData() const;

private:
    [[nodiscard]] std::optional<GameEventReward> GetRewardFor_Internal(int position) const;

    Service<IGameEventManager> _gameEventManager;
    Service<ILeaderboardManager> _leaderboardManager;
};

}  // namespace QFN
