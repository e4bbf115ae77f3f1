#include "liveops/events/GameEventMilestones.h"

namespace QFN {

std::string IGameEventMilestone::RewardSpriteName() const {
    if (RewardUid == "regular" || RewardUid == "premium" || RewardUid == "life_inf") return "heap_" + RewardUid;
    if (IsGiftBoxReward()) return std::string(GiftBoxKey);
    return RewardUid;
}

void IGameEventMilestone::SetReward(std::string_view rewardText) {
    const std::optional<RewardMap> items = RewardsUtility::RewardStringToDict(rewardText);
    if (!items || items->empty()) return;
    if (items->size() > 1) {
        RewardUid = GiftBoxKey;
        RewardNumber = 1;
        GiftBoxContent = *items;
    } else {
        RewardUid = items->begin()->first;
        RewardNumber = items->begin()->second;
    }
}

std::string MilestoneAnalyticsItem(int index, int lastIndex) {
    return index == lastIndex ? "milestone_final" : "milestone_" + std::to_string(index);
}

}  // namespace QFN
