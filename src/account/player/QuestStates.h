// The states of quests and objectives, and their categories as configs name them.
#pragma once

#include <memory>

#include "base/Enum.h"
#include "saved_game/EventRecords.h"

namespace QFN {

QFN_ENUM(QuestState, int, InProgress = 0, AllObjectivesClaimed = 1, WaitingForCondition = 2);
QFN_ENUM(QuestType, int, Special = 0, Other = 1);
QFN_ENUM(ObjectiveConfigCategory, int, Building = 0, Upgrade = 1, Expansion = 2, Blueprint = 3, Level = 4, Vip = 5,
         Special = 6);
/// Stored in the objective's record.
QFN_ENUM(ObjectiveState, int, Inactive = 0, InProgress = 1, Done = 2, Claimed = 3, Expired = 4);
QFN_ENUM(QuestCategory, int, WL = 2, WC = 4, LP = 8);

using ObjectiveProgressPtr = std::shared_ptr<PBGame::PBObjectiveProgress>;

}  // namespace QFN
