// Buildings, and the ground they stand on.
#pragma once

#include "config_records/Geometry.h"
#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// One level of a building.
struct PlaceableLevelConfig {
    PBString Prefab;
    std::optional<struct Price> Price;
    float ConstructionTime = 0;
    std::optional<struct Price> InstantFinishPrice;
};
QFN_RECORD(PlaceableLevelConfig);

/// One set of a building's animations.
struct BuildingAnimationsConfig {
    PBString AnimationsPrefab;
    std::vector<std::string> AnimationsClip;
    std::vector<std::string> HiddenParts;
};
QFN_RECORD(BuildingAnimationsConfig);

/// One step of collecting from a building.
struct CollectConfig {
    int Amount = 0;
    float Time = 0;
};
QFN_RECORD(CollectConfig);

/// What all buildings share, and a building in its own right. Each kind is a config of its own.
struct BuildingConfig : PBConfig {
    PBString Name;
    int Type = 0;
    std::vector<PlaceableLevelConfig> Levels;
    std::vector<int> Footprint;
    std::optional<Point> Position;
    std::vector<BuildingAnimationsConfig> Animations;
    PBString Description;
    PBString Thumbnail;
    int IdleAnimationTime = 0;
    int IsTall = 0;
    PBString FinalImage;
    int BuildingHeight = 0;
    int SortOrder = 0;
    PBString LocationUid;
    int IsUnique = 0;
};
QFN_RECORD(BuildingConfig);
using BuildingConfigList = ConfigDict<BuildingConfig>;

/// An ornamental building; scenery is a DecorationConfigBase instead.
struct DecorationConfig : BuildingConfig {};
QFN_RECORD(DecorationConfig);
using DecorationConfigList = ConfigDict<DecorationConfig>;

/// A wonder of a city.
struct WonderConfig : BuildingConfig {
    PBString CollectType;
    std::vector<CollectConfig> Collect;
    PBString FlagImage;
    PBString CollectImage;
};
QFN_RECORD(WonderConfig);
using WonderConfigList = ConfigDict<WonderConfig>;

/// A landmark. It has a wonder's members under other numbers.
struct LandmarkConfig : BuildingConfig {
    PBString CollectType;
    PBString FlagImage;
    std::vector<CollectConfig> Collect;
    PBString CollectImage;
};
QFN_RECORD(LandmarkConfig);
using LandmarkConfigList = ConfigDict<LandmarkConfig>;

struct HouseConfig : BuildingConfig {};
QFN_RECORD(HouseConfig);
using HouseConfigList = ConfigDict<HouseConfig>;

struct ShopConfig : BuildingConfig {};
QFN_RECORD(ShopConfig);
using ShopConfigList = ConfigDict<ShopConfig>;

struct CommunityConfig : BuildingConfig {};
QFN_RECORD(CommunityConfig);
using CommunityConfigList = ConfigDict<CommunityConfig>;

struct PrebuildingConfig : BuildingConfig {};
QFN_RECORD(PrebuildingConfig);
using PrebuildingConfigList = ConfigDict<PrebuildingConfig>;

/// No kind on the wire: none of its members travels.
struct FeaturedConfig : BuildingConfig {};
QFN_RECORD(FeaturedConfig);
using FeaturedConfigList = ConfigDict<FeaturedConfig>;

/// A building at a set place.
struct PBFixedBuilding {
    PBString Uid;
    std::optional<Point> Position;
};
QFN_RECORD(PBFixedBuilding);

/// An area of a city's map that can be opened.
struct ExpansionConfig : PBConfig {
    std::vector<int> FocusPoint;
    std::vector<int> Areas;
    PBString Name;
    std::optional<struct Price> Price;
    float ConstructionTime = 0;
    std::optional<struct Price> FastFinishPrice;
    PBString Description;
    int Order = 0;
    PBString RelatedLocation;
    PBString DistrictUid;
    std::vector<PBFixedBuilding> RelatedBuildings;
    std::vector<std::string> ConnectedExpansions;
};
QFN_RECORD(ExpansionConfig);
using ExpansionConfigDict = ConfigDict<ExpansionConfig>;

/// A group of expansions.
struct DistrictConfig : PBConfig {
    int Order = 0;
};
QFN_RECORD(DistrictConfig);
using DistrictConfigDict = ConfigDict<DistrictConfig>;

/// A piece of road.
struct RoadConfig : PBConfig {
    PBString Name;
    int Type = 0;
    std::vector<int> Footprint;
    std::optional<Point> Position;
    PBString Description;
    PBString Thumbnail;
    PBString Brush;
};
QFN_RECORD(RoadConfig);
using RoadConfigList = ConfigDict<RoadConfig>;

/// A shelf of the building shop.
struct BuildingsShopCategoryConfig : PBConfig {
    PBString ParentUid;
    PBString Name;
    PBString FilterPredicate;
    std::vector<std::string> Buildings;
    int SortOrder = 0;
    PBString Thumbnail;
    std::vector<std::string> Locations;
    bool BigItems = false;
    bool Special = false;
    bool Default = false;
};
QFN_RECORD(BuildingsShopCategoryConfig);
using BuildingsShopCategoryConfigDict = ConfigDict<BuildingsShopCategoryConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct MapPlaceableConfig : PBConfig {
    PBString Thumbnail;
    PBString LocationUid;
    PBString LevelUid;
    PBString BlueprintUid;
    std::optional<Point> Position;
    std::optional<Point> Size;
    std::optional<struct Price> Price;
    float ConstructionTime = 0;
    std::optional<struct Price> InstantFinishPrice;
    PBString QuestUid;
    PBString BlueprintObjectiveUid;
    PBString UnlockAtLevelUid;
    PBString PopupThumbnail;
    float ProgressBarOffset = 0;
    bool Fake = false;
    std::vector<int> LevelProgressionRequirements;
    PBString Reward;
};
QFN_RECORD(MapPlaceableConfig);
using MapPlaceableConfigDict = ConfigDict<MapPlaceableConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct LockItemConfig : PBConfig {
    PBString ItemType;
    PBString ConditionType;
    std::vector<std::string> Args;
};
QFN_RECORD(LockItemConfig);
using LockItemConfigDict = ConfigDict<LockItemConfig>;

}  // namespace PBConfig
