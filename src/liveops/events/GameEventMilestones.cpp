/*
 * Turns a reward text into a milestone's uid, number and gift box content, and derives the sprite
 * name, badge text and analytics item shown for it.
 */
#include "liveops/events/GameEventMilestones.h"

#include "ui/widgets/currency/Amounts.h"

namespace QFN {

std::string IGameEventMilestone::RewardSpriteName() const {
    if (RewardUid == "regular" || RewardUid == "premium" || RewardUid == "life_inf") return "heap_" + RewardUid;
    if (IsGiftBoxReward()) return std::string(GiftBoxKey);
    return RewardUid;
}

std::string IGameEventMilestone::RewardAmountText(const ILocalizationManager* texts) const {
    // The marker may stand anywhere in the uid: "life_inf" with 30 and no texts gives "30 min".
    const bool timed = RewardUid.find("_inf") != std::string::npos;
    if (!timed) return std::to_string(RewardNumber);
    return texts ? RewardsAmountStringFormatDefinitions::DurationText(RewardNumber, *texts)
                 : std::to_string(RewardNumber) + " min";
}

void IGameEventMilestone::SetReward(std::string_view rewardText) {
    const std::optional<RewardMap> items = RewardsUtility::RewardStringToDict(rewardText);
    // A text that can't be read or holds no items leaves the earlier reward as it was.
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
