/*
 * Binds the world records to numbers for the codec, one table per record, without logic of its
 * own. Two families are polymorphic: StateBase with its level, card and box states, and
 * PBPlaceable with PBBuilding. Such a link is written twice, as Subtype in the base's table and as
 * Extends in the derived one, and both ends have to be kept in step.
 */
#include "saved_game/WorldRecords.h"

#include "codec/Table.h"

namespace PBGame {

// The subtypes' numbers begin at 100, clear of the base's own 1 to 3. Another kind of state needs
// a free number here as well as a table of its own.
QFN_FIELDS(StateBase, Subtype<MysteryBoxState>(100), Subtype<TradingCardState>(101), Subtype<LevelState>(102),
           (1, SourceUid), (2, Type), (3, LocationUid));
QFN_FIELDS(GoalResultState, (1, GoalCountsMap));
QFN_FIELDS(LevelState, Extends<StateBase>(), (4, Stage), (5, TriesCount), (6, FinishAllStages), (7, POIMarkerState),
           (8, POIType), (9, BuildingWaiting), (10, LeadState), (11, RelatedTradingCardLevelUid), (12, LossStreak),
           (13, LossStreakTargetForAssistChange), (14, LossResultTail), (15, NumTimesPlayed), (16, FixedAnimalIndex),
           (17, GrindReplays));
QFN_FIELDS(MysteryBoxState, Extends<StateBase>(), (4, Position), (5, RewardUid));
// Starts again at 1 although StateBase uses 1 to 3, whereas LevelState goes on from 4: a number is
// to be read together with its table.
QFN_FIELDS(TradingCardState, Extends<StateBase>(), (1, LevelUid), (2, TapOverCard));
QFN_FIELDS(PBLevelRewards, (1, Rewards));
QFN_FIELDS(PBPlaceable, Subtype<PBBuilding>(100), (1, Uid), (2, UniqueId), (3, Type), (4, Position), (5, Rotation),
           (6, LocationUid));
QFN_FIELDS(PBBuildingStatusInfo, (1, StartTime), (2, Duration), (3, ToLevel), (4, EndTime));
QFN_FIELDS(PBBuilding, Extends<PBPlaceable>(), (1, CurrentLevel), (2, Status), (3, StatusInfo), (4, LastUpgrade),
           (5, Data, StrictMap), (6, CollectState), (7, CollectStartTime), (8, CollectEndTime));
QFN_FIELDS(PBExpansion, (1, Uid), (2, State), (3, StartTime), (4, EndTime));
// Placeables holds pointers to the base type, and an element may be a PBBuilding, which is what
// the Subtype entry of PBPlaceable provides for.
QFN_FIELDS(PBWorldCity, (1, Placeables), (2, Expansions, StrictMap));
QFN_FIELDS(PBLocation, (1, UId), (2, LevelStageUnlocked, StrictMap), (3, Decorations), (4, Resources),
           (5, MysteryBoxStates), (6, TradingCardStates), (7, LevelStates), (8, LastLevelPlayed),
           (9, PendingRewards, StrictMap), (10, CurrentProgress), (11, TotalWins), (12, TotalLoses));
QFN_FIELDS(PBMapPlaceable, (1, Uid), (2, ConstructionEndTime), (3, Inaugurated));
QFN_FIELDS(POIEntityState, (1, Uid), (2, Unlocked), (3, Visited));
QFN_FIELDS(PBPOIRewardsData, (1, LikesTotalCount), (2, LikesLimitCounter), (3, SharesTotalCount),
           (4, SharesLimitCounter), (5, LikesRewardsReceivedCount), (6, SharesRewardsReceivedCount),
           (7, LikesCooldownEndTimestamp), (8, SharesCooldownEndTimestamp));
QFN_FIELDS(FurryPalsState, (1, Uid), (2, Opened), (3, Dirty));
QFN_FIELDS(PBFurryPalsPersistentData, (1, FurryPalsStates), (2, AnimalDeliveryStartTimeUtc), (3, WaitingAnimalUid),
           (4, LastReminderUtcTime));
QFN_FIELDS(CrewMember, (1, Type), (2, Uid));
QFN_FIELDS(PBMoonAccessState, (1, HiredCrewMembers), (2, LastRemindedAtUtcTime), (3, MoonOpened));

}  // namespace PBGame
