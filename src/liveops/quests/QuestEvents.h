// The events that the quest system raises on the event bus.
#pragma once

#include <any>
#include <map>

#include "account/player/QuestStates.h"
#include "config_tables/QuestTables.h"
#include "core/events/Events.h"

namespace QFN {

struct QuestData {
    FBConfig::QuestConfig QuestConfig;
};

struct ObjectiveData {
    FBConfig::QuestObjectiveConfig ObjectiveConfig;
    FBConfig::QuestConfig QuestConfig;
    ObjectiveProgressPtr Progress;
};

struct ObjectiveActionsData {
    FBConfig::QuestObjectiveConfig ObjectiveConfig;
    ObjectiveProgressPtr ObjectiveProgress;
};

/// A progress message: its name, its parameters and its amount.
struct ObjectiveProgressData {
    std::string EventName;
    std::map<std::string, std::any> Params;
    float Progress = 0;
};

QFN_EVENT(QuestStartedEvent, QuestData);
QFN_EVENT(QuestCompletedEvent, QuestData);
/// On the frame after the objective was done.
QFN_EVENT(ObjectiveCompletedEvent, ObjectiveData);
/// The objective's uid.
QFN_EVENT(ObjectiveClaimedEvent, std::string);
/// For whoever runs an objective's actions.
QFN_EVENT(ExecuteObjectiveActions, ObjectiveActionsData);
QFN_EVENT(ObjectiveActionExecutedEvent, std::string);
/// Any feature may raise one; the objectives that listen to its name count it.
QFN_EVENT(TrackObjectiveProgressEvent, ObjectiveProgressData);

}  // namespace QFN
