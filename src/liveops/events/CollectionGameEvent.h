// An event that asks the player to collect board pieces, one target after the other.
#pragma once

#include "liveops/events/GameEventBase.h"
#include "liveops/events/GameEventMilestones.h"
#include "match3/model/TileTypes.h"

namespace QFN {

/// One target of a collection event, with its count and reward.
class CollectionMilestone : public IGameEventMilestone {
public:
    CollectionMilestone() = default;
    /// `goalText` is "name=count", or a bare count that keeps the inherited name.
    CollectionMilestone(int startScore, std::string_view goalText, std::string_view inheritedName,
                        std::string_view rewardText);

    [[nodiscard]] MilestoneTarget GetMilestoneTarget() const;
    [[nodiscard]] int GetGoal() const override { return Goal; }
    [[nodiscard]] int GetRelativeScore(int totalScore) const override { return totalScore - StartScore; }
    [[nodiscard]] std::string ScoreSpriteName() const override { return "dailycollect_target_" + GoalName; }

    int StartScore = 0;
    int Goal = 0;
    /// In lower case.
    std::string GoalName;

    /// Stands in for an event without milestones.
    [[nodiscard]] static const CollectionMilestone& Default();
};

/// Each milestone's reward is paid by the milestone flow as the player passes it; the event is accomplished when the
/// last is complete.
class CollectionGameEvent : public GameEventBase, public GameEventMilestoneTiers<CollectionGameEvent> {
public:
    static constexpr std::string_view NotificationTitleLoc = "GE_DAILYCOLLECT_START_NOTIFICATION_TITLE";
    static constexpr std::string_view NotificationMessageLoc = "GE_DAILYCOLLECT_START_NOTIFICATION_MESSAGE";

    CollectionGameEvent(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                        IGlobalGameEventChangesNotifier& changeNotifier);

    [[nodiscard]] GameEventGameplayType GameplayType() const override { return GameEventGameplayType::Collection; }
    [[nodiscard]] bool HasNoResources() const override { return true; }
    void AddScore(int delta) override;
    [[nodiscard]] std::string GetStartNotificationTitle() const override;
    [[nodiscard]] std::string GetStartNotificationMessage() const override;
    [[nodiscard]] int GetGoalToNextMilestone() const override;
    [[nodiscard]] std::string GetScoreIconSpriteNameForCurrentMilestone() const override;
    [[nodiscard]] std::string GetScoreIconSpriteNameForLastAddedScore() const override;

    [[nodiscard]] int GetLastMilestoneIndex() const override;
    [[nodiscard]] const IGameEventMilestone& GetMilestoneByIndex(int index) const override { return Milestone(index); }
    [[nodiscard]] const CollectionMilestone& Milestone(int index) const;
    [[nodiscard]] GameEventCurrencyFlowData GetCurrencyFlowAnalyticsData(int milestoneIndex) const override;
    using GameEventBase::GetCurrencyFlowAnalyticsData;

    /// The sum of all milestone counts: the event's goal.
    [[nodiscard]] int TotalMilestoneScores() const { return _totalMilestoneScores; }
    [[nodiscard]] MilestoneTarget GetCurrentMilestoneTarget() const;
    /// Null without milestones.
    [[nodiscard]] const CollectionMilestone* GetLastMilestone() const;
    [[nodiscard]] int GetMilestoneIndexForScore(int score) const;
    /// How much more the current milestone's target can count: up to the end of the milestones that follow it with the
    /// same target. Pieces of one target never complete a milestone of another.
    [[nodiscard]] int RoomForCurrentTarget() const;
    /// The milestones whose goal the score has met.
    [[nodiscard]] int ReachedMilestones() const;
    /// The milestones whose prize is paid, counted from the first.
    [[nodiscard]] int PaidMilestones() const;
    /// Notes the milestone's prize as paid; the event is claimed once every milestone is paid.
    void MarkMilestonePaid(int index);
    /// Moves an accomplished event on once every milestone is paid.
    void ClaimIfAllPaid();
    /// What a destroyed power-up counts as.
    [[nodiscard]] static MilestoneTarget FromTileSpeciality(Match3::TileSpeciality tileSpeciality);

private:
    std::vector<CollectionMilestone> _milestones;
    int _totalMilestoneScores = 0;
};

namespace CollectionGameEventExtensions {
[[nodiscard]] bool IsGoalColorTile(MilestoneTarget target);
[[nodiscard]] bool IsGoalPowerup(MilestoneTarget target);
/// The plain colour of that name; `None` for the others.
[[nodiscard]] Match3::TileKinds ToTileKind(MilestoneTarget target);
[[nodiscard]] std::string ToFamilyName(MilestoneTarget target);
}  // namespace CollectionGameEventExtensions

}  // namespace QFN
