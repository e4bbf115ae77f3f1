/*
 * Sets the wire numbers for buildings, expansions, roads and shop shelves, in tables that build on
 * one another. BuildingConfig extends PBConfig and gives seven kinds a subtype number, and those
 * kinds extend it in turn, so both ends of each link must be kept in step. Levels, animations and
 * collect steps are plain messages without a base, held in lists by the records that own them.
 */
#include "config_records/BuildingRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(PlaceableLevelConfig, (1, Prefab), (2, Price), (3, ConstructionTime), (4, InstantFinishPrice));
QFN_FIELDS(BuildingAnimationsConfig, (1, AnimationsPrefab), (2, AnimationsClip), (3, HiddenParts));
QFN_FIELDS(CollectConfig, (1, Amount), (2, Time));
// Subtype numbers 101 to 107 share this table with the fields, which end at 16, so the two ranges
// must stay apart.
QFN_FIELDS(BuildingConfig, Extends<PBConfig>(), Subtype<DecorationConfig>(101), Subtype<WonderConfig>(102),
           Subtype<LandmarkConfig>(103), Subtype<HouseConfig>(104), Subtype<ShopConfig>(105),
           Subtype<CommunityConfig>(106), Subtype<PrebuildingConfig>(107), (1, Uid), (2, Name), (3, Type), (4, Levels),
           (5, Footprint), (6, Position), (7, Animations), (8, Description), (9, Thumbnail), (10, IdleAnimationTime),
           (11, IsTall), (12, FinalImage), (13, BuildingHeight), (14, SortOrder), (15, LocationUid), (16, IsUnique));
QFN_FIELDS(DecorationConfig, Extends<BuildingConfig>());
// Numbers count per table: CollectType is 1 here although Uid is 1 in BuildingConfig.
QFN_FIELDS(WonderConfig, Extends<BuildingConfig>(), (1, CollectType), (2, Collect), (4, FlagImage), (5, CollectImage));
// Collect is 3 and FlagImage 2 here, against 2 and 4 for a wonder, so the two tables cannot be
// merged or swapped.
QFN_FIELDS(LandmarkConfig, Extends<BuildingConfig>(), (1, CollectType), (2, FlagImage), (3, Collect),
           (4, CollectImage));
QFN_FIELDS(HouseConfig, Extends<BuildingConfig>());
QFN_FIELDS(ShopConfig, Extends<BuildingConfig>());
QFN_FIELDS(CommunityConfig, Extends<BuildingConfig>());
QFN_FIELDS(PrebuildingConfig, Extends<BuildingConfig>());
// With neither base nor fields in its table, this type is outside PBConfig's family, and
// ConfigSerializer::KnownTypes adds it by hand.
QFN_FIELDS(FeaturedConfig);
QFN_FIELDS(PBFixedBuilding, (1, Uid), (2, Position));
QFN_FIELDS(ExpansionConfig, Extends<PBConfig>(), (1, Uid), (2, FocusPoint), (3, Areas), (4, Name), (5, Price),
           (6, ConstructionTime), (7, FastFinishPrice), (8, Description), (9, Order), (11, RelatedLocation),
           (12, DistrictUid), (13, RelatedBuildings), (14, ConnectedExpansions));
QFN_FIELDS(DistrictConfig, Extends<PBConfig>(), (1, Uid), (6, Order));
// The struct derives from PBConfig but its table does not extend it, so KnownTypes has to name
// this type too.
QFN_FIELDS(RoadConfig, (1, Uid), (2, Name), (3, Type), (4, Footprint), (5, Position), (6, Description), (7, Thumbnail),
           (8, Brush));
QFN_FIELDS(BuildingsShopCategoryConfig, Extends<PBConfig>(), (1, Uid), (2, ParentUid), (3, Name), (4, FilterPredicate),
           (5, Buildings), (6, SortOrder), (7, Thumbnail), (8, Locations), (9, BigItems), (10, Special), (11, Default));
QFN_FIELDS(MapPlaceableConfig, Extends<PBConfig>(), (1, Uid), (2, Thumbnail), (3, LocationUid), (4, LevelUid),
           (5, BlueprintUid), (6, Position), (7, Size), (8, Price), (9, ConstructionTime), (10, InstantFinishPrice),
           (11, QuestUid), (12, BlueprintObjectiveUid), (13, UnlockAtLevelUid), (14, PopupThumbnail),
           (15, ProgressBarOffset), (16, Fake), (17, LevelProgressionRequirements), (18, Reward));
QFN_FIELDS(LockItemConfig, Extends<PBConfig>(), (1, Uid), (2, ItemType), (3, ConditionType), (4, Args));

}  // namespace PBConfig
