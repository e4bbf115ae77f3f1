/*
 * Counts the progress of objectives and moves them to done or expired. The records live in the
 * progress store, the rules in configs, and a cache by message leads from an event to the configs
 * that listen for it. An event passes from the listener through TrackProgress to the record's
 * accumulator and changes no state; ForceCheckObjectives later weighs the records against their
 * time limits and Lua conditions. Init has to come first, then RegisterConfigProvider, which fills
 * the cache from the stored records.
 */
#include "liveops/quests/PlayerObjectivesManager.h"

#include <cmath>

#include "core/events/IEventDispatcher.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"

namespace QFN {
namespace {

constexpr auto Blueprint = "Blueprint";

// Guards the cast, since C++ leaves it undefined for a float outside the range of int. 7.9 gives 7
// and -7.9 gives -7, while infinity and NaN give the smallest int.
int TruncateToInt(float value) {
    // As a cast of the platform does: what has no int32 value reads as the smallest one.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

std::string ObjectiveCompleteConditionLuaParams::GetExpressionKey(std::string_view expression) const {
    // The key holds the expression and none of the parameter values, so one condition keeps one
    // key however far its count has gone.
    return "OCC_" + std::string(expression);
}

void PlayerObjectivesManager::Init(IObjectivesProgress& objectivesInProgress, LuaManager& luaManager,
                                   ITimeController& timeManager) {
    _objectivesInProgress = &objectivesInProgress;
    _luaManager = &luaManager;
    _timeManager = &timeManager;
    // The cached configs belong to the earlier store. Until the provider is registered or an
    // objective is started, messages find no listener.
    _objectivesByMessage.clear();
}

void PlayerObjectivesManager::RegisterConfigProvider(IObjectiveConfigProvider& configProvider) {
    _configProvider = &configProvider;
    // Objectives restored from the store never pass through StartObjective, so their messages are
    // cached here. The lists are added to, not rebuilt: registering twice after one Init would
    // count an event twice.
    for (const ObjectiveProgressPtr& record : _objectivesInProgress->GetAllObjectives()) {
        if (const auto config = GetObjectiveConfig(record)) AddObjectiveMessageCache(config);
    }
}

double PlayerObjectivesManager::Now() const { return _timeManager ? _timeManager->CurrentTimeStamp() : 0; }

// Answers an empty config, which tests as false, for a null record or while no provider is
// registered; callers test it before use.
FBConfig::QuestObjectiveConfig PlayerObjectivesManager::GetObjectiveConfig(const ObjectiveProgressPtr& record) const {
    if (!record) {
        BDebug::LogError(LogCat::General, "Asking objective config of null object");
        return {};
    }
    return _configProvider ? _configProvider->GetObjectiveConfig(record->ParentUid, record->Uid)
                           : FBConfig::QuestObjectiveConfig{};
}

void PlayerObjectivesManager::AddObjectiveMessageCache(const FBConfig::QuestObjectiveConfig& objectiveConfig) {
    const std::string message = objectiveConfig.Message();
    // An objective without a message is not counted by events, but its completion condition is
    // still checked.
    if (message.empty()) return;
    _objectivesByMessage[message].push_back(objectiveConfig);
}

std::vector<ObjectiveProgressPtr> PlayerObjectivesManager::GetAllObjectivesInProgress() const {
    return _objectivesInProgress->GetAllObjectives();
}

ObjectiveProgressPtr PlayerObjectivesManager::StartObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                                             std::string_view parentUid, float initialAccum) {
    ObjectiveProgressPtr record = _objectivesInProgress->StartObjective(
        parentUid, objectiveConfig.Uid(), ObjectiveState::InProgress, objectiveConfig.Duration(), initialAccum, Now());
    // From here on the objective hears its message; without this line it would wait for the next
    // registration to be counted.
    AddObjectiveMessageCache(objectiveConfig);
    return record;
}

bool PlayerObjectivesManager::HasObjectiveStarted(std::string_view parentUid, std::string_view uid) const {
    return _objectivesInProgress->HasObjectiveStarted(parentUid, uid);
}

// Does not answer a fresh objective with null: one that has not started gets a blank record with
// its two ids. That record is not in the store, so changes made to it are lost.
ObjectiveProgressPtr PlayerObjectivesManager::GetObjectiveProgress(std::string_view parentUid,
                                                                   std::string_view uid) const {
    if (HasObjectiveStarted(parentUid, uid)) return _objectivesInProgress->GetObjectiveProgress(parentUid, uid);
    auto unstored = std::make_shared<PBGame::PBObjectiveProgress>();
    unstored->Uid = std::string(uid);
    unstored->ParentUid = std::string(parentUid);
    return unstored;
}

ObjectiveState PlayerObjectivesManager::GetObjectiveStatus(std::string_view parentUid, std::string_view uid) const {
    const int state = GetObjectiveProgress(parentUid, uid)->State;
    // A negative stored state has no place in the enum and reads as inactive.
    return state < 0 ? ObjectiveState::Inactive : static_cast<ObjectiveState>(state);
}

bool PlayerObjectivesManager::IsObjectiveInProgress(std::string_view parentUid, std::string_view uid) const {
    return GetObjectiveStatus(parentUid, uid) == ObjectiveState::InProgress;
}

void PlayerObjectivesManager::SetObjectiveStatus(std::string_view parentUid, std::string_view uid,
                                                 ObjectiveState state) {
    _objectivesInProgress->SetObjectiveStatus(parentUid, uid, state, Now());
}

void PlayerObjectivesManager::RemoveObjective(std::string_view parentUid, std::string_view uid) {
    // The config stays in the message cache; TrackProgress tests the status before it counts.
    _objectivesInProgress->RemoveObjective(parentUid, uid);
}

void PlayerObjectivesManager::TrackProgress(std::string_view message, float progress,
                                            const std::map<std::string, std::any>& extraParams) {
    const auto* listening = _objectivesByMessage.Find(message);
    if (!listening) return;
    // Counting may start objectives, which grows the list.
    const std::vector<FBConfig::QuestObjectiveConfig> objectives = *listening;
    for (const auto& config : objectives) {
        // The record is looked up by the config's quest id, so an objective started under a
        // different parent uid would not be found here.
        if (GetObjectiveStatus(config.QuestId(), config.Uid()) == ObjectiveState::InProgress)
            IncreaseObjectiveProgress(config, progress, extraParams);
    }
}

void PlayerObjectivesManager::IncreaseObjectiveProgress(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                                        float progress, const std::map<std::string, std::any>&) {
    const ObjectiveProgressPtr record =
        _objectivesInProgress->GetObjectiveProgress(objectiveConfig.QuestId(), objectiveConfig.Uid());
    // These two lines trace the ordinary counting of a goal, not a fault, so they are not errors.
    if (!record || record->State != static_cast<int>(ObjectiveState::InProgress)) {
        BDebug::Log(LogCat::General, "WE ARE IN FALSE WITH - {}", objectiveConfig.Uid());
        return;
    }
    // The message's parameters reach no condition: the filter sees only the bound objects.
    const std::string filter = objectiveConfig.MessageFilter();
    // An empty filter lets the event through. The filter is evaluated at the moment of the event,
    // so it judges the game as it stands then.
    const bool filterPassed = filter.empty() || _luaManager->EvaluateExpression(filter);
    // With 3 counted and a progress of 2 the accumulator becomes 5, and the objective stays in
    // progress until the next check, even if 5 is its goal.
    if (filterPassed) record->Accumulator += progress;
    BDebug::Log(LogCat::General, "objProgress.Accumulator - {}l filterPassed = {}", record->Accumulator,
                filterPassed ? "True" : "False");
}

bool PlayerObjectivesManager::ForceCheckObjectives() {
    bool changed = false;
    for (const ObjectiveProgressPtr& record : _objectivesInProgress->GetAllObjectives()) {
        // The check runs for each record whatever the earlier ones answered; stopping at the first
        // change would leave the rest for a later call.
        if (CheckObjective(record)) changed = true;
    }
    return changed;
}

bool PlayerObjectivesManager::CheckObjective(const ObjectiveProgressPtr& record) {
    const auto config = GetObjectiveConfig(record);
    if (!config || record->State != static_cast<int>(ObjectiveState::InProgress)) return false;
    if (config.ObjectiveCategory() == Blueprint) {
        _objectivesInProgress->SetObjectiveStatus(*record, ObjectiveState::Claimed, 0);
        OnObjectiveCompleted.Emit(record);
    }
    // Time is judged before the condition, so an objective that has run out expires even if its
    // condition is met by the time of this check.
    if (CheckObjectiveExpiration(*record)) {
        ExpireObjective(record);
        return true;
    }
    if (!IsObjectiveCompleted(config, *record)) return false;
    CompleteObjective(record);
    return true;
}

void PlayerObjectivesManager::ExpireObjective(const ObjectiveProgressPtr& record) {
    // The state is stored before the signal, so that listeners who ask for the status already see
    // the objective as expired. CompleteObjective keeps the same order.
    _objectivesInProgress->SetObjectiveStatus(*record, ObjectiveState::Expired, 0);
    OnObjectiveExpired.Emit(record);
}

void PlayerObjectivesManager::CompleteObjective(const ObjectiveProgressPtr& record) {
    _objectivesInProgress->SetObjectiveStatus(*record, ObjectiveState::Done, 0);
    OnObjectiveCompleted.Emit(record);
}

int PlayerObjectivesManager::GetObjectiveActiveTime(const PBGame::PBObjectiveProgress& record) const {
    // -1 stands for an objective without a clock: it has no start time or no duration.
    if (record.CreatedAt <= 0 || record.Duration < 1) return -1;
    // To the nearest second, a half to the even one.
    return static_cast<int>(std::nearbyint(Now() - record.CreatedAt));
}

// An inactive objective has its whole duration left, and one without a clock answers -1. With a
// duration of 120 and 90 seconds gone, 30 remain.
int PlayerObjectivesManager::GetObjectiveRemainingTime(const PBGame::PBObjectiveProgress& record) const {
    if (record.State == static_cast<int>(ObjectiveState::Inactive)) return record.Duration;
    const int active = GetObjectiveActiveTime(record);
    return active == -1 ? -1 : record.Duration - active;
}

bool PlayerObjectivesManager::CheckObjectiveExpiration(const PBGame::PBObjectiveProgress& record) const {
    const int active = GetObjectiveActiveTime(record);
    // The first test keeps out the -1 of an objective without a clock. Because the time is
    // rounded, a duration of 60 runs out once slightly more than 59.5 seconds have passed.
    return active >= 1 && active >= record.Duration;
}

bool PlayerObjectivesManager::IsObjectiveCompleted(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                                   const PBGame::PBObjectiveProgress& record) {
    const std::string condition = objectiveConfig.CompleteCondition();
    // Without a condition the objective cannot complete by this path, and the error is logged at
    // each check.
    if (condition.empty()) {
        BDebug::LogError(LogCat::General, "Objective :{} doesn't have a completion condition", objectiveConfig.Uid());
        return false;
    }
    // The condition is given the count so far and the seconds since the start, so for an objective
    // without a clock it sees -1 as the time.
    const ObjectiveCompleteConditionLuaParams params(record.Accumulator, 0, GetObjectiveActiveTime(record));
    return _luaManager->CachedEvaluateExpression(condition, params);
}

int PlayerObjectivesManager::GetObjectiveProgressNumber(const FBConfig::QuestObjectiveConfig& objectiveConfig) {
    const std::string condition = objectiveConfig.ProgressCondition();
    // This answer is 0 even if the config's start value is higher, as the limits below are not
    // applied.
    if (condition.empty()) return 0;
    const int value = TruncateToInt(_luaManager->EvaluateFloat(condition));
    const int start = objectiveConfig.StartProgress();
    if (value < start) return start;
    // Keeps the number between the start and the goal: with 2 and 10, a value of 1 shows as 2, 7
    // as 7 and 15 as 10. The inner max covers a goal below the start, where the start is shown.
    return std::min(value, std::max(start, objectiveConfig.ProgressiveObjective()));
}

void ObjectiveProgressionTrackerListener::Init(IEventDispatcher& eventDispatcher,
                                               PlayerObjectivesManager& playerObjectivesManager) {
    _playerObjectivesManager = &playerObjectivesManager;
    // Removed before it is added, so that a second Init does not leave two listeners and count
    // events twice.
    eventDispatcher.RemoveListener(this, &ObjectiveProgressionTrackerListener::OnObjectiveProgressEvent);
    eventDispatcher.AddListener(this, &ObjectiveProgressionTrackerListener::OnObjectiveProgressEvent);
}

void ObjectiveProgressionTrackerListener::OnObjectiveProgressEvent(const TrackObjectiveProgressEvent& event) {
    if (_playerObjectivesManager)
        _playerObjectivesManager->TrackProgress(event.Data.EventName, event.Data.Progress, event.Data.Params);
}

}  // namespace QFN
