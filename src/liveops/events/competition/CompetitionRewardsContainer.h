// What a competition pays: a reward for each rewarded place of each league, a consolation for each league and the
// reward for qualifying.
#pragma once

#include "account/player/GameEventTypes.h"

namespace QFN {

/// Built once from the competition's config. Place indexes start at 0 for the first place.
class CompetitionRewardsContainer {
public:
    CompetitionRewardsContainer() = default;
    CompetitionRewardsContainer(const PBConfig::CompetitionGameEventConfig& config, bool weeklyLeaderboard);

    [[nodiscard]] std::optional<GameEventReward> GetQualificationReward() const { return _qualificationRewards; }
    /// None, and logged, when the league has none.
    [[nodiscard]] std::optional<GameEventReward> GetFailureReward(League league) const;
    [[nodiscard]] std::optional<GameEventReward> GetRewardForPlace(League league, int placeIndex) const;
    /// The reward, and the order in which its text named the items.
    [[nodiscard]] std::optional<GameEventReward> GetOrderedRewardForPlace(League league, int placeIndex,
                                                                          std::vector<std::string>& ordering) const;
    [[nodiscard]] bool HasFailureReward(League league) const;
    [[nodiscard]] bool HasRewardForPlace(League league, int placeIndex) const;
    [[nodiscard]] int GetPlaceCountForLeague(League league) const;

private:
    [[nodiscard]] const GameEventReward* Place(League league, int placeIndex, bool log) const;

    OrderedMap<League, std::vector<GameEventReward>> _rewards;
    OrderedMap<League, std::vector<std::vector<std::string>>> _rewardsOrdering;
    OrderedMap<League, GameEventReward> _failureRewards;
    std::optional<GameEventReward> _qualificationRewards;
};

}  // namespace QFN
