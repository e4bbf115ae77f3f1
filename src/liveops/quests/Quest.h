#pragma once

#include "base/OrderedMap.h"
#include "liveops/quests/QuestEvents.h"

namespace QFN {

class PlayerObjectivesManager;
class QuestManager;

/// One configured quest, as a view: every answer comes from its config and from the two managers, which own all
/// its state. Made by the quest manager, one per config record, and replaced when the configs change.
class Quest {
public:
    Quest(FBConfig::QuestConfig questConfig, QuestManager& questManager,
          PlayerObjectivesManager& playerObjectivesManager);

    [[nodiscard]] std::string QuestUid() const { return _questConfig.Uid(); }
    [[nodiscard]] const FBConfig::QuestConfig& QuestConfig() const { return _questConfig; }
    [[nodiscard]] std::string GetLocation() const { return _questConfig.Location(); }
    [[nodiscard]] std::string GetCharacterIcon() const { return _questConfig.CharacterIcon(); }
    [[nodiscard]] QuestType GetQuestType() const;
    [[nodiscard]] bool IsVipQuest();
    /// These three read the first objective.
    [[nodiscard]] std::string GetRelatedLevel();
    [[nodiscard]] std::string GetContextParameter();
    [[nodiscard]] std::string GetObjectiveThumbnail(int index);

    [[nodiscard]] const std::vector<FBConfig::QuestObjectiveConfig>& GetObjectives();
    /// The empty config for an unknown uid.
    [[nodiscard]] FBConfig::QuestObjectiveConfig GetObjectiveConfig(std::string_view objectiveUid);
    bool ValidateObjectiveUid(std::string_view objectiveUid);

    [[nodiscard]] QuestState GetState() const;
    /// Every objective of an ended quest reads Claimed.
    [[nodiscard]] ObjectiveState GetObjectiveState(std::string_view objectiveUid);
    [[nodiscard]] bool IsFinished(bool countExpiredAsFinished);
    [[nodiscard]] int GetNumberOfPassedObjectives(bool countExpiredAsFinished);
    /// Passed objectives, counting the expired ones, and all of them.
    [[nodiscard]] std::pair<int, int> GetQuestProgressData();
    [[nodiscard]] bool IsAnyObjectiveWaitingForClaiming() { return IsAnyObjectiveInState(ObjectiveState::Done); }
    [[nodiscard]] bool IsAnyObjectiveInState(ObjectiveState state);
    [[nodiscard]] bool IsAnyObjectiveInState(ObjectiveState state, bool shouldBeVisited);
    [[nodiscard]] FBConfig::QuestObjectiveConfig GetObjectiveInProgress();
    /// The first objective in progress or done.
    [[nodiscard]] FBConfig::QuestObjectiveConfig GetActualObjective();
    /// The wonder that a quest of two objectives restores with its second, or an empty text.
    [[nodiscard]] std::string GetPlaceable();
    [[nodiscard]] Quest* GetRequiredQuest() const;
    [[nodiscard]] bool IsQuestRequired(std::string_view requiredQuestUid) const;

    [[nodiscard]] bool IsObjectiveExpirable(std::string_view objectiveUid);
    /// -1 for an unknown uid, 0 for one not started.
    [[nodiscard]] int GetObjectiveRemainingTime(std::string_view objectiveUid);
    [[nodiscard]] double GetObjectiveCreationTime(std::string_view objectiveUid);
    void ForceSetObjectiveCreationTime(std::string_view objectiveUid, double creationTime);

    /// Pays and claims an objective that is done, and moves the quest on; its reward flies to the top bar.
    void ClaimObjective(std::string_view objectiveUid);
    /// The same, under that transaction tag, flown only with `fly`. Answers what it paid: nothing for an objective that
    /// was not done.
    OrderedMap<std::string, int> ClaimObjective(std::string_view objectiveUid, std::string_view tag, bool fly);
    /// For the tools: no reward, event or action.
    void ForceFinish();
    void ForceReset();
    void ForceUpdate();

private:
    void InternalDataValidation();

    QuestManager* _questManager;
    PlayerObjectivesManager* _playerObjectivesManager;
    FBConfig::QuestConfig _questConfig;
    std::vector<FBConfig::QuestObjectiveConfig> _questObjectiveConfigs;
};

using QuestPtr = std::shared_ptr<Quest>;

}  // namespace QFN
