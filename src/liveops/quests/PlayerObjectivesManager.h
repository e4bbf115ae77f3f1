#pragma once

#include "account/player/ObjectivesProgress.h"
#include "engine/runtime/Signal.h"
#include "expr/ILuaExpressionParams.h"
#include "liveops/quests/QuestEvents.h"

namespace QFN {

class IEventDispatcher;
class ITimeController;
class LuaManager;

/// Finds an objective's config by its quest and its own uid: the quest manager.
class IObjectiveConfigProvider {
public:
    virtual ~IObjectiveConfigProvider() = default;
    [[nodiscard]] virtual FBConfig::QuestObjectiveConfig GetObjectiveConfig(std::string_view questUid,
                                                                            std::string_view objectiveUid) = 0;
};

/// What a completion condition is evaluated with; the evaluator does not read it.
class ObjectiveCompleteConditionLuaParams final : public ILuaExpressionParams {
public:
    ObjectiveCompleteConditionLuaParams(float accumulator, int duration, int activeTime)
        : accumulator(accumulator), duration(duration), activeTime(activeTime) {}

    [[nodiscard]] std::string GetExpressionKey(std::string_view expression) const override;
    [[nodiscard]] std::string GetFuncArguments() const override { return "(accumulator, duration, activeTime)"; }

    float accumulator;
    int duration;
    int activeTime;
};

/// The progress of the started objectives: counts the progress messages that each listens to, and at every check
/// expires an objective whose time has run out or completes one whose condition holds, telling its owner. Which
/// objective starts, and claims, are the quest manager's. Made by the app object at login; lives as long as the app.
class PlayerObjectivesManager : public Object {
public:
    void Init(IObjectivesProgress& objectivesInProgress, LuaManager& luaManager, ITimeController& timeManager);
    /// Indexes the saved records by message.
    void RegisterConfigProvider(IObjectiveConfigProvider& configProvider);

    [[nodiscard]] FBConfig::QuestObjectiveConfig GetObjectiveConfig(const ObjectiveProgressPtr& record) const;
    void AddObjectiveMessageCache(const FBConfig::QuestObjectiveConfig& objectiveConfig);

    /// Records in every state.
    [[nodiscard]] std::vector<ObjectiveProgressPtr> GetAllObjectivesInProgress() const;
    ObjectiveProgressPtr StartObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                        std::string_view parentUid, float initialAccum);
    [[nodiscard]] bool HasObjectiveStarted(std::string_view parentUid, std::string_view uid) const;
    /// An inactive record that is not stored, when there is none.
    [[nodiscard]] ObjectiveProgressPtr GetObjectiveProgress(std::string_view parentUid, std::string_view uid) const;
    [[nodiscard]] ObjectiveState GetObjectiveStatus(std::string_view parentUid, std::string_view uid) const;
    [[nodiscard]] bool IsObjectiveInProgress(std::string_view parentUid, std::string_view uid) const;
    void SetObjectiveStatus(std::string_view parentUid, std::string_view uid, ObjectiveState state);
    void RemoveObjective(std::string_view parentUid, std::string_view uid);

    /// Counts one message into each objective in progress that listens to it.
    void TrackProgress(std::string_view message, float progress, const std::map<std::string, std::any>& extraParams);
    void IncreaseObjectiveProgress(const FBConfig::QuestObjectiveConfig& objectiveConfig, float progress,
                                   const std::map<std::string, std::any>& extraParams);

    /// Checks every record; whether any check changed something.
    bool ForceCheckObjectives();
    bool CheckObjective(const ObjectiveProgressPtr& record);
    void ExpireObjective(const ObjectiveProgressPtr& record);
    void CompleteObjective(const ObjectiveProgressPtr& record);

    /// Whole seconds since the start, or -1 without a start time or a time limit.
    [[nodiscard]] int GetObjectiveActiveTime(const PBGame::PBObjectiveProgress& record) const;
    /// Negative once overdue; -1 without a time limit.
    [[nodiscard]] int GetObjectiveRemainingTime(const PBGame::PBObjectiveProgress& record) const;
    [[nodiscard]] bool CheckObjectiveExpiration(const PBGame::PBObjectiveProgress& record) const;
    [[nodiscard]] bool IsObjectiveCompleted(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                            const PBGame::PBObjectiveProgress& record);
    /// The figure shown for an objective: its progress condition, between its start and its target.
    [[nodiscard]] int GetObjectiveProgressNumber(const FBConfig::QuestObjectiveConfig& objectiveConfig);

    using ObjectiveCompleted = Signal<const ObjectiveProgressPtr&>;
    using ObjectiveExpired = Signal<const ObjectiveProgressPtr&>;
    ObjectiveCompleted OnObjectiveCompleted;
    ObjectiveExpired OnObjectiveExpired;

private:
    [[nodiscard]] double Now() const;

    IObjectivesProgress* _objectivesInProgress = nullptr;
    LuaManager* _luaManager = nullptr;
    ITimeController* _timeManager = nullptr;
    OrderedMap<std::string, std::vector<FBConfig::QuestObjectiveConfig>> _objectivesByMessage;
    IObjectiveConfigProvider* _configProvider = nullptr;
};

/// Hands every progress message of the event bus to the objectives. Made by the app object at login.
class ObjectiveProgressionTrackerListener : public Object {
public:
    void Init(IEventDispatcher& eventDispatcher, PlayerObjectivesManager& playerObjectivesManager);
    void OnObjectiveProgressEvent(const TrackObjectiveProgressEvent& event);

private:
    PlayerObjectivesManager* _playerObjectivesManager = nullptr;
};

}  // namespace QFN
