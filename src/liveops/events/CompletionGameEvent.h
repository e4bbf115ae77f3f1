// An event that asks for a score within its window, won as labels collected in levels.
#pragma once

#include "liveops/events/GameEventBase.h"
#include "liveops/events/GameEventMilestones.h"

namespace QFN {

/// A tenth of the way to a completion event's goal.
class CompletionMilestone : public IGameEventMilestone {
public:
    CompletionMilestone(int startScore, int goal, std::string_view rewardText);

    [[nodiscard]] int GetGoal() const override { return _goal; }
    [[nodiscard]] int GetRelativeScore(int totalScore) const override { return totalScore - _startScore; }
    [[nodiscard]] std::string ScoreSpriteName() const override { return {}; }

private:
    int _startScore = 0;
    int _goal = 0;
};

/// Ten milestones to a goal; each may reveal jigsaw pieces and open a dialog. Reaching the goal and viewing the photo
/// feed unlocks the victory reward, missing it gives the failure reward.
class CompletionGameEvent : public GameEventBase, public GameEventMilestoneTiers<CompletionGameEvent> {
public:
    static constexpr std::string_view NotificationTitleLoc = "GAME_EVENT_START_NOTIFICATION_TITLE";
    static constexpr std::string_view NotificationMessageLoc = "GAME_EVENT_START_NOTIFICATION_MESSAGE";
    static constexpr std::string_view LossRewardTitleLocKey = "LOC_GE_REWARD_F_TITLE";
    static constexpr std::string_view LossRewardHeaderLocKey = "LOC_GE_REWARD_F_HEADER";
    static constexpr std::string_view VictoryRewardTitleLocKey = "LOC_GE_REWARD_V_TITLE";
    static constexpr int MilestonesCountConst = 10;

    CompletionGameEvent(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                        IGlobalGameEventChangesNotifier& changeNotifier);

    [[nodiscard]] GameEventGameplayType GameplayType() const override { return GameEventGameplayType::Completion; }
    [[nodiscard]] float ProgressRatio() const override;
    [[nodiscard]] float ProgressRatioLastDelta() const override;
    [[nodiscard]] std::pair<std::string, std::string> CurrentNarrativeIds() const override;
    [[nodiscard]] bool WaitingToShowResult() const override;
    [[nodiscard]] bool IsReadyToCollect() const override;
    [[nodiscard]] std::string GetCurrentRewardFollowingNarrativeId() const override;
    [[nodiscard]] GameEventRewardLocParams GetCurrentRewardLocalizationParams() const override;
    void AddScore(int delta) override;
    /// A missed goal with a failure reward to take has news for the player: its pop-up opens by itself.
    void HandleExpiration() override;
    void DebugSetScore(int score) override;
    [[nodiscard]] OrderedMap<std::string, std::string> GetDialogueSpecialParams() override;
    [[nodiscard]] std::string GetStartNotificationTitle() const override;
    [[nodiscard]] std::string GetStartNotificationMessage() const override;
    [[nodiscard]] GameEventCurrencyFlowData GetCurrencyFlowAnalyticsData() const override;
    [[nodiscard]] std::optional<GameEventReward> GetWinReward() const override { return _victoryReward; }

    [[nodiscard]] int GetLastMilestoneIndex() const override { return MilestonesCountConst - 1; }
    [[nodiscard]] const IGameEventMilestone& GetMilestoneByIndex(int index) const override;
    [[nodiscard]] GameEventCurrencyFlowData GetCurrencyFlowAnalyticsData(int milestoneIndex) const override;

    [[nodiscard]] int GetMilestoneIndexForScore(int score) const;
    /// Opened from the event's pop-up: an accomplished event may now be claimed.
    void MarkWanderfeedViewed();

    /// The jigsaw pieces shown at once, and those revealed now.
    struct JigsawCoordState {
        std::vector<PBConfig::Point> Previous;
        std::vector<PBConfig::Point> Current;
    };
    [[nodiscard]] JigsawCoordState GetJigsawCoordState() const;
    /// The pieces of all its milestones: the picture whole.
    [[nodiscard]] int JigsawPiecesCount() const;

private:
    [[nodiscard]] int MilestoneLength() const { return ScoreGoal() / MilestonesCountConst; }
    [[nodiscard]] bool HasFailureReward() const;
    /// Null, and logged, when the score falls outside the configured milestones.
    [[nodiscard]] const PBConfig::MilestoneConfig* CurrentMilestoneConfig() const;

    std::optional<GameEventReward> _victoryReward;
    std::optional<GameEventReward> _failureReward;
    std::vector<CompletionMilestone> _milestones;
    std::optional<OrderedMap<std::string, std::string>> _dialogueSpecialParams;
};

}  // namespace QFN
