// The steps of the events that pay out on the way to their goal.
#pragma once

#include <optional>

#include "account/player/GameEventTypes.h"

namespace QFN {

class ILocalizationManager;

/// One step of an event's way to its goal, with its reward.
class IGameEventMilestone {
public:
    static constexpr std::string_view GiftBoxKey = "giftbox";

    virtual ~IGameEventMilestone() = default;
    [[nodiscard]] virtual int GetGoal() const = 0;
    /// How far the total has come into this step.
    [[nodiscard]] virtual int GetRelativeScore(int totalScore) const = 0;
    [[nodiscard]] bool IsGiftBoxReward() const { return RewardUid == GiftBoxKey; }
    [[nodiscard]] virtual std::string ScoreSpriteName() const = 0;
    [[nodiscard]] std::string RewardSpriteName() const;
    /// The reward's amount as its badge shows it: a timed item's minutes as the language writes a time, else the count.
    [[nodiscard]] std::string RewardAmountText(const ILocalizationManager* texts) const;

    std::string RewardUid;
    int RewardNumber = 0;
    /// The items of a gift box.
    std::optional<GameEventReward> GiftBoxContent;

protected:
    /// A reward text of more than one item makes a gift box.
    void SetReward(std::string_view rewardText);
};

/// An event whose way to the goal is cut into milestones.
class IGameEventWithMilestones {
public:
    virtual ~IGameEventWithMilestones() = default;
    [[nodiscard]] virtual int GetCurrentMilestoneIndex() const = 0;
    [[nodiscard]] virtual int GetPreviousMilestoneIndex() const = 0;
    [[nodiscard]] virtual int GetLastMilestoneIndex() const = 0;
    /// Clamped to the milestones there are.
    [[nodiscard]] virtual const IGameEventMilestone& GetMilestoneByIndex(int index) const = 0;
    [[nodiscard]] virtual GameEventCurrencyFlowData GetCurrencyFlowAnalyticsData(int milestoneIndex) const = 0;
};

/// The analytics item of a milestone's reward; the last one's is "milestone_final".
[[nodiscard]] std::string MilestoneAnalyticsItem(int index, int lastIndex);

/// The milestones that an event's score has reached, now and before its last increment, for an `Event` that tells the
/// milestone of a score.
template <class Event>
class GameEventMilestoneTiers : public IGameEventWithMilestones {
public:
    [[nodiscard]] int GetCurrentMilestoneIndex() const override {
        return Self().State ? Self().GetMilestoneIndexForScore(Self().CurrentScore()) : 0;
    }
    [[nodiscard]] int GetPreviousMilestoneIndex() const override {
        return Self().GetMilestoneIndexForScore(Self().CurrentScore() - Self().LastAddedScoreDelta());
    }

private:
    [[nodiscard]] const Event& Self() const { return static_cast<const Event&>(*this); }
};

}  // namespace QFN
