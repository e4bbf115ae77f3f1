// What stands and walks on a city's map. Positions are in map units.
#pragma once

#include "base/Enum.h"
#include "config_records/Geometry.h"
#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// The tags of one way point, and its one-way links.
struct PathVertexData {
    int Owner = 0;
    std::vector<int> Neigbours;
    std::vector<std::string> Tags;
};
QFN_RECORD(PathVertexData);

/// A graph of way points.
struct WalkerPathData {
    PointDict Points;
    std::vector<PathVertexData> Vertices;
    float IntermediateStep = 0;
};
QFN_RECORD(WalkerPathData);

/// What all scenery shares. Each kind is a config of its own.
struct DecorationConfigBase : PBConfig {
    PBString LocationUid;
    std::optional<Point> Position;
    std::optional<Point> Size;
    std::optional<Point> VisualBoxSize;
    PBString EditorItemName;
};
QFN_RECORD(DecorationConfigBase);

/// Part of the schema; no config of this type is loaded.
struct PatchDecorationConfig : DecorationConfigBase {
    PBString Prefab;
};
QFN_RECORD(PatchDecorationConfig);
using PatchDecorationConfigDict = ConfigDict<PatchDecorationConfig>;

/// Scenery that moves.
struct AnimatedDecorationConfig : DecorationConfigBase {
    PBString Prefab;
    std::optional<struct AnimationData> AnimationData;
    bool Flipped = false;
    PBString RelatedPlaceable;  ///< grey until this wonder is inaugurated
};
QFN_RECORD(AnimatedDecorationConfig);
using AnimatedDecorationConfigDict = ConfigDict<AnimatedDecorationConfig>;

/// Scenery that stands still.
struct MiscObjectDecorationConfig : DecorationConfigBase {
    PBString Prefab;
};
QFN_RECORD(MiscObjectDecorationConfig);
using MiscObjectDecorationConfigDict = ConfigDict<MiscObjectDecorationConfig>;

/// An area where walkers come and go.
struct SpawnDecorationConfig : DecorationConfigBase {
    std::optional<WalkerPathData> Path;
    std::vector<ItemWithWeight> Spawns;     ///< SpawnConfig uids
    std::vector<ItemWithWeight> Behaviors;  ///< BehaviorConfig uids
    int Min = 0;
    int Max = 0;
    float Frequency = 0;  ///< walkers a second
    float FrequencyRange = 0;
};
QFN_RECORD(SpawnDecorationConfig);
using SpawnDecorationConfigDict = ConfigDict<SpawnDecorationConfig>;

/// City-wide walker rates.
struct CitySpawnDecorationConfig : PBConfig {
    float StepForUnit = 0;
    float SpawnCountRange = 0;
    float Frequency = 0;
    float FrequencyRange = 0;
    float Speed = 0;
    PBString ClosedBehavior;
    PBString UnclosedBehavior;
};
QFN_RECORD(CitySpawnDecorationConfig);
using CitySpawnDecorationConfigDict = ConfigDict<CitySpawnDecorationConfig>;

/// A walker's animations down and up the map for one type of movement.
struct AnimationPairData {
    PBString Forward;
    PBString Backward;
    float Velocity = 0;  ///< 0 for an idle
    PBString AnimationType;
};
QFN_RECORD(AnimationPairData);

/// A kind of walker.
struct SpawnConfig : PBConfig {
    PBString Prefab;
    std::vector<std::string> Skins;
    std::vector<AnimationPairData> Animations;
    PBString DistrictUid;
    PBString Type;
    PBString UnlockExpansion;
    PBString UniqueByExpansion;
    PBString IntroText;
    PBString Icon;
};
QFN_RECORD(SpawnConfig);
using SpawnConfigDict = ConfigDict<SpawnConfig>;

/// A type of movement with its weight in a draw.
struct AnimationTypeData {
    PBString AnimationType;
    float Weight = 0;
};
QFN_RECORD(AnimationTypeData);

QFN_ENUM(WalkTargetType, int, ToNearestFinish, ToRandomFinish, MoveToTag, MoveByTag, IdleByAnimation, IdleByTime,
         LogicJumpTo, MoveByTagAndDirection);

/// One step of a behaviour.
struct WalkTargetData {
    WalkTargetType Type{};
    PBString Tag;
    float RepeatCount = 0;
    int JumpOffset = 0;
    int JumpCount = 0;
    float Duration = 0;
};
QFN_RECORD(WalkTargetData);

QFN_ENUM(FinishConditionType, int, Animation, Time, Walking);

/// When a behaviour ends, as the editing tools record it.
struct FinishConditionData {
    FinishConditionType Type{};
    int AnimationRepeatCount = 0;
    float Time = 0;
};
QFN_RECORD(FinishConditionData);

QFN_ENUM(NextBehaviorType, int, Nothing, Behavior, Group);

/// What a walker does after its last step.
struct NextBehaviorData {
    NextBehaviorType Type{};
    PBString NextBehavior;
    PBString NextGroup;
};
QFN_RECORD(NextBehaviorData);

/// A walker's steps.
struct BehaviorConfig : PBConfig {
    PBString Group;
    float Weight = 0;
    std::vector<AnimationTypeData> Animations;
    std::vector<WalkTargetData> WalkTargets;
    std::optional<FinishConditionData> FinishCondition;
    std::optional<NextBehaviorData> NextBehavior;
};
QFN_RECORD(BehaviorConfig);
using BehaviorConfigDict = ConfigDict<BehaviorConfig>;

/// A rectangle between two corners.
struct PBAnimationArea {
    std::optional<Point> Point1;
    std::optional<Point> Point2;
};
QFN_RECORD(PBAnimationArea);

/// Ambient animations and where they appear.
struct AnimationsConfig : PBConfig {
    PBString Prefab;
    std::vector<PBAnimationArea> AnimationAreas;
    float SpawnPeriod = 0;
    int Count = 0;
};
QFN_RECORD(AnimationsConfig);
using AnimationsConfigDict = ConfigDict<AnimationsConfig>;

/// Where a mask lies on one piece of the map.
struct MaskData {
    PBString FragmentUid;
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;
    int TextureIndex = 0;
    std::vector<float> Offset;
    std::vector<float> Scale;
};
QFN_RECORD(MaskData);

/// Covers the site of a wonder that is not built yet.
struct MapBackgroundMaskConfig : PBConfig {
    PBString FragmentUid;
    PBString MaskUid;
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;
    PBString PlaceableUid;
    std::vector<struct MaskData> MaskData_corrupted;
    std::vector<struct MaskData> MaskData;
};
QFN_RECORD(MapBackgroundMaskConfig);
using MapBackgroundMaskConfigDict = ConfigDict<MapBackgroundMaskConfig>;

/// Limits on the map's ambient animations.
struct WorldCityGlobalSettingsConfig : PBConfig {
    int MaxAnimationsShown = 0;
    float ChanceOfAnimationShown = 0;
};
QFN_RECORD(WorldCityGlobalSettingsConfig);
using WorldCityGlobalSettingsConfigDict = ConfigDict<WorldCityGlobalSettingsConfig>;

}  // namespace PBConfig
