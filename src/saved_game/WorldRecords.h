// Progress through the cities: levels, trading cards, wonders, points of interest and pals.
#pragma once

#include "base/Enum.h"
#include "config_records/Geometry.h"
#include "config_records/Values.h"
#include "saved_game/EconomyRecords.h"

namespace QFN {

QFN_ENUM(LevelStateType, int, Invisible = 0, Lock = 1, AvailableToPlay = 3);
QFN_ENUM(TradingCardStateType, int, None, Visible, AvailableToPlay, AvailableToPay, Accepted);
QFN_ENUM(POIMarkerStateType, int, None, Lock, Unlock, Built);
/// How far the quest of a level's lead has gone.
QFN_ENUM(LeadStateType, int, None, QuestNotStarted, QuestStarted, QuestCompleted);
/// The titles that a level's stages give the player.
QFN_ENUM(LevelStage, int, Intern, Architect, Master);

/// The saved game keeps each of these as its number.
struct LevelStateTypeExtensions {
    [[nodiscard]] static constexpr int ToInt(LevelStateType type) { return static_cast<int>(type); }
};
struct LevelStageExtensions {
    [[nodiscard]] static constexpr int ToInt(LevelStage stage) { return static_cast<int>(stage); }
};
struct POIMarkerStateTypeExtensions {
    [[nodiscard]] static constexpr int ToInt(POIMarkerStateType type) { return static_cast<int>(type); }
};
struct TradingCardStateTypeExtensions {
    [[nodiscard]] static constexpr int ToInt(TradingCardStateType type) { return static_cast<int>(type); }
};
struct LeadStateTypeExtensions {
    [[nodiscard]] static constexpr int ToInt(LeadStateType type) { return static_cast<int>(type); }
};

}  // namespace QFN

namespace PBGame {

/// Something on a city's map. `SourceUid` names its config, and the meaning of `Type` is the subtype's.
struct StateBase {
    PBString SourceUid;
    int Type = 0;
    PBString LocationUid;

    StateBase() = default;
    StateBase(const StateBase&) = default;
    StateBase& operator=(const StateBase&) = default;
    virtual ~StateBase() = default;
};
QFN_RECORD(StateBase);

/// The goals that a lost attempt left unmet.
struct GoalResultState {
    OrderedMap<int, int> GoalCountsMap;  ///< By GoalType.
};
QFN_RECORD(GoalResultState);

struct LevelState : StateBase {
    int Stage = 0;  ///< Stages won so far, 0 to 3.
    std::vector<int> TriesCount;
    bool FinishAllStages = false;
    QFN::POIMarkerStateType POIMarkerState = QFN::POIMarkerStateType::None;
    int POIType = 0;
    int BuildingWaiting = 0;  ///< 2 while the marker waits to be revealed.
    int LeadState = 0;
    PBString RelatedTradingCardLevelUid;
    int LossStreak = 0;
    int LossStreakTargetForAssistChange = 0;
    std::vector<GoalResultState> LossResultTail;  ///< Oldest first.
    std::vector<int> NumTimesPlayed;              ///< One count a stage.
    int FixedAnimalIndex = 0;
    int GrindReplays = 0;

    /// `Stage`, kept within its range whatever a file said.
    [[nodiscard]] int StagesWon() const { return std::clamp(Stage, 0, 3); }
    [[nodiscard]] QFN::LevelStateType StateType() const { return static_cast<QFN::LevelStateType>(Type); }
    void SetStateType(QFN::LevelStateType type) { Type = QFN::LevelStateTypeExtensions::ToInt(type); }
};
QFN_RECORD(LevelState);

struct MysteryBoxState : StateBase {
    std::optional<PBConfig::Point> Position;
    PBString RewardUid;
};
QFN_RECORD(MysteryBoxState);

struct TradingCardState : StateBase {
    PBString LevelUid;
    int TapOverCard = 0;

    [[nodiscard]] QFN::TradingCardStateType StateType() const { return static_cast<QFN::TradingCardStateType>(Type); }
    void SetStateType(QFN::TradingCardStateType type) { Type = QFN::TradingCardStateTypeExtensions::ToInt(type); }
};
QFN_RECORD(TradingCardState);

struct PBLevelRewards {
    std::vector<PBConfig::RewardResource> Rewards;
};
QFN_RECORD(PBLevelRewards);

/// Placed objects, buildings and expansions belong to no feature any more, and are only carried along.
struct PBPlaceable {
    PBString Uid;
    PBString UniqueId;
    int Type = 0;
    std::optional<PBConfig::Point> Position;
    int Rotation = 0;
    PBString LocationUid;

    PBPlaceable() = default;
    PBPlaceable(const PBPlaceable&) = default;
    PBPlaceable& operator=(const PBPlaceable&) = default;
    virtual ~PBPlaceable() = default;
};
QFN_RECORD(PBPlaceable);

struct PBBuildingStatusInfo {
    int StartTime = 0;
    float Duration = 0;
    int ToLevel = 0;
    int EndTime = 0;
};
QFN_RECORD(PBBuildingStatusInfo);

struct PBBuilding : PBPlaceable {
    int CurrentLevel = 0;
    int Status = 0;
    std::optional<PBBuildingStatusInfo> StatusInfo;
    double LastUpgrade = 0;
    OrderedMap<std::string, std::string> Data;
    int CollectState = 0;
    int CollectStartTime = 0;
    int CollectEndTime = 0;
};
QFN_RECORD(PBBuilding);

struct PBExpansion {
    PBString Uid;
    int State = 0;
    int StartTime = 0;
    int EndTime = 0;
};
QFN_RECORD(PBExpansion);

struct PBWorldCity {
    std::vector<std::shared_ptr<PBPlaceable>> Placeables;
    OrderedMap<std::string, PBExpansion> Expansions;
};
QFN_RECORD(PBWorldCity);

/// One city.
struct PBLocation {
    PBString UId;
    OrderedMap<std::string, int> LevelStageUnlocked;
    OrderedMap<std::string, std::shared_ptr<PBBuilding>> Decorations;
    OrderedMap<std::string, ResourceCurrency> Resources;
    std::vector<std::shared_ptr<MysteryBoxState>> MysteryBoxStates;
    std::vector<std::shared_ptr<TradingCardState>> TradingCardStates;
    std::vector<std::shared_ptr<LevelState>> LevelStates;
    PBString LastLevelPlayed;
    OrderedMap<std::string, std::vector<PBLevelRewards>> PendingRewards;
    int CurrentProgress = 0;
    int TotalWins = 0;
    int TotalLoses = 0;
};
QFN_RECORD(PBLocation);

/// A wonder whose construction has begun.
struct PBMapPlaceable {
    PBString Uid;
    int ConstructionEndTime = 0;
    bool Inaugurated = false;
};
QFN_RECORD(PBMapPlaceable);

struct POIEntityState {
    PBString Uid;
    bool Unlocked = false;
    bool Visited = false;
};
QFN_RECORD(POIEntityState);

/// What the photo feed pays its rewards by.
struct PBPOIRewardsData {
    int LikesTotalCount = 0;
    int LikesLimitCounter = 0;
    int SharesTotalCount = 0;
    int SharesLimitCounter = 0;
    int LikesRewardsReceivedCount = 0;
    int SharesRewardsReceivedCount = 0;
    int LikesCooldownEndTimestamp = 0;
    int SharesCooldownEndTimestamp = 0;
};
QFN_RECORD(PBPOIRewardsData);

struct FurryPalsState {
    PBString Uid;
    bool Opened = false;
    bool Dirty = false;
};
QFN_RECORD(FurryPalsState);

struct PBFurryPalsPersistentData {
    OrderedMap<std::string, std::shared_ptr<FurryPalsState>> FurryPalsStates;
    int AnimalDeliveryStartTimeUtc = -1;  ///< -1 until the pals start.
    PBString WaitingAnimalUid;
    int LastReminderUtcTime = 0;
};
QFN_RECORD(PBFurryPalsPersistentData);

struct CrewMember {
    int Type = 0;
    PBString Uid;
};
QFN_RECORD(CrewMember);

/// Only carried along.
struct PBMoonAccessState {
    std::vector<CrewMember> HiredCrewMembers;
    int LastRemindedAtUtcTime = 0;
    bool MoonOpened = false;
};
QFN_RECORD(PBMoonAccessState);

}  // namespace PBGame
