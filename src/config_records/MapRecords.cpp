/*
 * Numbers the members of the map's scenery, walker and mask records for the codec. Scenery is
 * split over two levels: DecorationConfigBase holds the shared members and names its four kinds as
 * subtypes, and each kind's table adds its own. Walker records build on each other through
 * embedded paths, animations and steps.
 */
#include "config_records/MapRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(PathVertexData, (1, Owner), (2, Neigbours), (3, Tags));
QFN_FIELDS(WalkerPathData, (1, Points), (2, Vertices), (3, IntermediateStep));
// The subtype numbers 100 to 103 stay clear of the base's own 1 to 6. Uid is listed here, so the
// four derived tables leave it out.
QFN_FIELDS(DecorationConfigBase, Extends<PBConfig>(), Abstract, Subtype<PatchDecorationConfig>(100),
           Subtype<AnimatedDecorationConfig>(101), Subtype<MiscObjectDecorationConfig>(102),
           Subtype<SpawnDecorationConfig>(103), (1, Uid), (2, LocationUid), (3, Position), (4, Size),
           (5, VisualBoxSize), (6, EditorItemName));
// Each level has its own numbering: 6 is EditorItemName in the base and Prefab here.
QFN_FIELDS(PatchDecorationConfig, Extends<DecorationConfigBase>(), (6, Prefab));
QFN_FIELDS(AnimatedDecorationConfig, Extends<DecorationConfigBase>(), (6, Prefab), (7, AnimationData), (8, Flipped),
           (9, RelatedPlaceable));
QFN_FIELDS(MiscObjectDecorationConfig, Extends<DecorationConfigBase>(), (6, Prefab));
QFN_FIELDS(SpawnDecorationConfig, Extends<DecorationConfigBase>(), (6, Path), (7, Spawns), (8, Behaviors), (9, Min),
           (10, Max), (11, Frequency), (12, FrequencyRange));
QFN_FIELDS(CitySpawnDecorationConfig, Extends<PBConfig>(), (1, Uid), (2, StepForUnit), (3, SpawnCountRange),
           (4, Frequency), (5, FrequencyRange), (6, Speed), (7, ClosedBehavior), (8, UnclosedBehavior));
QFN_FIELDS(AnimationPairData, (1, Forward), (2, Backward), (3, Velocity), (4, AnimationType));
// Animations is field 4 here and in BehaviorConfig, but holds AnimationPairData here and
// AnimationTypeData there.
QFN_FIELDS(SpawnConfig, Extends<PBConfig>(), (1, Uid), (2, Prefab), (3, Skins), (4, Animations), (5, DistrictUid),
           (6, Type), (7, UnlockExpansion), (8, UniqueByExpansion), (9, IntroText), (10, Icon));
QFN_FIELDS(AnimationTypeData, (1, AnimationType), (2, Weight));
QFN_FIELDS(WalkTargetData, (1, Type), (2, Tag), (3, RepeatCount), (4, JumpOffset), (5, JumpCount), (6, Duration));
QFN_FIELDS(FinishConditionData, (1, Type), (2, AnimationRepeatCount), (3, Time));
// Type starts as 0, which is Nothing. The string NextBehavior here sits inside BehaviorConfig's
// member of the same name.
QFN_FIELDS(NextBehaviorData, (1, Type), (2, NextBehavior), (3, NextGroup));
QFN_FIELDS(BehaviorConfig, Extends<PBConfig>(), (1, Uid), (2, Group), (3, Weight), (4, Animations), (5, WalkTargets),
           (6, FinishCondition), (7, NextBehavior));
QFN_FIELDS(PBAnimationArea, (1, Point1), (2, Point2));
QFN_FIELDS(AnimationsConfig, Extends<PBConfig>(), (1, Uid), (2, Prefab), (3, AnimationAreas), (4, SpawnPeriod),
           (5, Count));
// Numbers 7 and 8 are skipped.
QFN_FIELDS(MaskData, (1, FragmentUid), (2, X), (3, Y), (4, Z), (5, W), (6, TextureIndex), (9, Offset), (10, Scale));
// Fields 9 and 10 have the same element type, so only the number tells them apart.
QFN_FIELDS(MapBackgroundMaskConfig, Extends<PBConfig>(), (1, Uid), (2, FragmentUid), (3, MaskUid), (4, X), (5, Y),
           (6, Z), (7, W), (8, PlaceableUid), (9, MaskData_corrupted), (10, MaskData));
QFN_FIELDS(WorldCityGlobalSettingsConfig, (1, Uid), (2, MaxAnimationsShown), (3, ChanceOfAnimationShown));

}  // namespace PBConfig
