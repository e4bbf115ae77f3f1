/*
 * Numbers the members of quests, objectives and quest categories for the codec; the gaps in the
 * numbers belong to the wire layout and must not be closed.
 */
#include "config_records/QuestRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(ObjectiveAction, (1, Uid), (2, Condition), (3, ActionName), (4, ActionParams), (5, DontSkipIfFail));
QFN_FIELDS(ObjectiveReward, (1, Asset), (2, Name));
// Cars, people and decorations share the type ObjectiveReward, so only the numbers 23, 24 and 25
// tell the lists apart. TakeMeParam (15) is one string, TakeMeParams (19) a map.
QFN_FIELDS(QuestObjectiveConfig, Extends<PBConfig>(), (1, Uid), (2, QuestId), (3, Title), (4, Desc), (5, CompleteDesc),
           (6, Thumbnail), (8, Message), (9, CompleteCondition), (10, Parent), (11, MessageFilter),
           (13, ProgressCondition), (14, TakeMeUid), (15, TakeMeParam), (16, StartProgress), (18, Actions),
           (19, TakeMeParams), (23, CarRewards), (24, PeopleRewards), (25, DecorationRewards), (26, ObjectiveCategory),
           (27, ObjectiveCategoryParameter), (28, RelatedLevel), (30, Duration), (32, ProgressiveObjective),
           (35, Reward));
// Objectives (8) holds whole QuestObjectiveConfig records, so renumbering that table changes quest
// data too.
QFN_FIELDS(QuestConfig, Extends<PBConfig>(), (1, Uid), (2, Category), (3, CharacterIcon), (4, Priority),
           (6, EnableCondition), (7, Requirements), (8, Objectives), (17, WonderGoalLevelRangeReward), (30, Location),
           (45, Reward), (46, CharacterText), (47, QuestSubtitle));
QFN_FIELDS(QuestCategoryConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Thumbnail), (4, Priority));

}  // namespace PBConfig
