// Quests and their objectives.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// An action tied to an objective.
struct ObjectiveAction {
    PBString Uid;
    PBString Condition;
    PBString ActionName;
    OrderedMap<std::string, std::string> ActionParams;
    bool DontSkipIfFail = false;
};
QFN_RECORD(ObjectiveAction);

/// A thing on the map that an objective gives.
struct ObjectiveReward {
    PBString Asset;
    PBString Name;
};
QFN_RECORD(ObjectiveReward);

/// One objective of a quest.
struct QuestObjectiveConfig : PBConfig {
    PBString QuestId;
    PBString Title;
    PBString Desc;
    PBString CompleteDesc;
    PBString Thumbnail;
    PBString Message;
    PBString CompleteCondition;
    PBString Parent;
    PBString MessageFilter;
    PBString ProgressCondition;
    PBString TakeMeUid;
    PBString TakeMeParam;
    int StartProgress = 0;
    std::vector<ObjectiveAction> Actions;
    OrderedMap<std::string, std::string> TakeMeParams;
    std::vector<ObjectiveReward> CarRewards;
    std::vector<ObjectiveReward> PeopleRewards;
    std::vector<ObjectiveReward> DecorationRewards;
    PBString ObjectiveCategory;
    PBString ObjectiveCategoryParameter;
    PBString RelatedLevel;
    int Duration = 0;
    int ProgressiveObjective = 0;
    OrderedMap<std::string, std::int64_t> Reward;
};
QFN_RECORD(QuestObjectiveConfig);

/// The game loads the FlatBuffers table of this name instead.
struct QuestConfig : PBConfig {
    PBString Category;
    PBString CharacterIcon;
    int Priority = 0;
    PBString EnableCondition;
    std::vector<std::string> Requirements;
    std::vector<QuestObjectiveConfig> Objectives;
    std::vector<int> WonderGoalLevelRangeReward;
    PBString Location;
    OrderedMap<std::string, int> Reward;
    PBString CharacterText;
    PBString QuestSubtitle;
};
QFN_RECORD(QuestConfig);
using QuestConfigDict = ConfigDict<QuestConfig>;

/// A family of quests.
struct QuestCategoryConfig : PBConfig {
    PBString Name;
    PBString Thumbnail;
    int Priority = 0;
};
QFN_RECORD(QuestCategoryConfig);
using QuestCategoryConfigDict = ConfigDict<QuestCategoryConfig>;

}  // namespace PBConfig
