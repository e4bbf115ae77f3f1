/*
 * Turns the reward texts of a competition config into tables by league at construction, then
 * answers lookups from them without changing them. Rewards and the order of their item ids sit in
 * two parallel tables, so one league and one place index serve both. Lookups of a place go through
 * one bounds-checked helper that yields a pointer into the table or null, and the public methods
 * copy the reward out or return nothing.
 */
#include "liveops/events/competition/CompetitionRewardsContainer.h"

#include "base/Strings.h"
#include "log/BDebug.h"

namespace QFN {

CompetitionRewardsContainer::CompetitionRewardsContainer(const PBConfig::CompetitionGameEventConfig& config,
                                                         bool weeklyLeaderboard) {
    // The position in this array becomes the League value, so the order must follow the enum:
    // index 2 is the silver list and is stored under static_cast<League>(2).
    const std::vector<std::string>* lists[] = {&config.StoneLeagueRewards, &config.BronzeLeagueRewards,
                                               &config.SilverLeagueRewards, &config.GoldenLeagueRewards,
                                               &config.FireLeagueRewards};
    for (int i = 0; i < std::ssize(lists); ++i) {
        const auto league = static_cast<League>(i);
        auto& places = _rewards[league];
        auto& orders = _rewardsOrdering[league];
        for (const std::string& text : *lists[i]) {
            // Text that cannot be parsed becomes an empty reward instead of being skipped, so
            // later places keep their index: if the second of three fails, the third is still at
            // index 2.
            GameEventReward reward = RewardsUtility::RewardStringToDict(text).value_or(GameEventReward());
            std::vector<std::string> order;
            // The ids must be gathered before the reward is moved into the table, as the move may
            // leave it empty.
            for (const auto& [uid, amount] : reward) order.push_back(uid);
            places.push_back(std::move(reward));
            orders.push_back(std::move(order));
        }
    }
    // Text made only of blanks counts as missing. A weekly leaderboard may go without this reward,
    // so only the other kinds log an error.
    if (!Trim(config.QualificationReward).empty())
        _qualificationRewards = RewardsUtility::RewardStringToDict(config.QualificationReward);
    else if (!weeklyLeaderboard)
        BDebug::LogError(LogCat::General, "Qualification reward not found for {}", config.Uid);
    // A blank FailureReward leaves the failure table empty whatever the list below holds. The
    // return also ends the constructor, so steps added after it would not run for such a config.
    if (Trim(config.FailureReward).empty()) {
        BDebug::LogError(LogCat::General, "Failure reward not found {}", config.Uid);
        return;
    }
    // Entries beyond Fire are ignored, and a short list leaves the higher leagues without an
    // entry: three texts fill Stone, Bronze and Silver.
    for (int i = 0; i < std::ssize(config.FailureRewards) && i <= static_cast<int>(League::Fire); ++i)
        _failureRewards[static_cast<League>(i)] =
            RewardsUtility::RewardStringToDict(config.FailureRewards[i]).value_or(GameEventReward());
}

std::optional<GameEventReward> CompetitionRewardsContainer::GetFailureReward(League league) const {
    // An entry whose text could not be parsed comes back as an empty reward, not as none;
    // HasFailureReward treats both as no reward.
    if (const GameEventReward* reward = _failureRewards.Find(league)) return *reward;
    BDebug::LogError(LogCat::General, "Failure reward for {} league are not found", league);
    return std::nullopt;
}

// The pointer leads into _rewards, so it must not outlive the container. HasRewardForPlace passes
// false for log because a missing place is a normal answer there.
const GameEventReward* CompetitionRewardsContainer::Place(League league, int placeIndex, bool log) const {
    const auto* places = _rewards.Find(league);
    if (!places) {
        if (log) BDebug::LogError(LogCat::General, "Rewards for {} league are not found", league);
        return nullptr;
    }
    if (placeIndex < 0 || placeIndex >= std::ssize(*places)) {
        if (log)
            BDebug::LogError(LogCat::General, "Rewards for place {} of {} league are not found", placeIndex, league);
        return nullptr;
    }
    return &(*places)[placeIndex];
}

std::optional<GameEventReward> CompetitionRewardsContainer::GetRewardForPlace(League league, int placeIndex) const {
    if (const GameEventReward* reward = Place(league, placeIndex, true)) return *reward;
    return std::nullopt;
}

std::optional<GameEventReward> CompetitionRewardsContainer::GetOrderedRewardForPlace(
    League league, int placeIndex, std::vector<std::string>& ordering) const {
    const GameEventReward* reward = Place(league, placeIndex, true);
    if (!reward) return std::nullopt;
    // Place has already checked the league and index, and the constructor fills both tables in
    // step, so this lookup cannot miss. When there is no reward, the caller's ordering stays as it
    // was.
    ordering = _rewardsOrdering.at(league)[placeIndex];
    return *reward;
}

bool CompetitionRewardsContainer::HasFailureReward(League league) const {
    const GameEventReward* reward = _failureRewards.Find(league);
    return reward && !reward->empty();
}

bool CompetitionRewardsContainer::HasRewardForPlace(League league, int placeIndex) const {
    const GameEventReward* reward = Place(league, placeIndex, false);
    return reward && RewardsUtility::IsRewardValid(*reward);
}

int CompetitionRewardsContainer::GetPlaceCountForLeague(League league) const {
    // Counts places whose reward is empty too, so this is the limit for place indexes, not the
    // number of places that pay.
    const auto* places = _rewards.Find(league);
    return places ? static_cast<int>(places->size()) : 0;
}

}  // namespace QFN
