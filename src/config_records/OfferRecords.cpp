/*
 * Ties the wire numbers of the offer and promotion records to their members for the codec.
 * Protobuf data identifies a field by its number, not by its name or its place in the list, so a
 * number has to stay once data uses it. Records that extend PBConfig list the inherited Uid as
 * their own field 1, while the parts nested in them have plain tables.
 */
#include "config_records/OfferRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(OfferConfig, Extends<PBConfig>(), (1, Uid), (2, Category), (3, Thumbnail), (4, Order), (5, Price),
           (6, Amount), (7, IsCurrency), (8, ExtraReward));
// Looks like OfferConfig but differs on the wire: field 8 is a number here and a string there, so
// one table cannot read the other's data.
QFN_FIELDS(BoosterOfferConfig, Extends<PBConfig>(), (1, Uid), (2, BoosterUid), (3, Thumbnail), (4, Order), (5, Price),
           (6, Amount), (7, AutoBooster), (8, Discount));
QFN_FIELDS(WeightPropReward, (1, Weight), (2, Reward));
QFN_FIELDS(TipJarConfig, Extends<PBConfig>(), (1, Uid), (2, HoursDuration), (3, Title), (4, ExtraRewardTitle),
           (5, Thumbnail), (6, MainRewardCurrency), (7, MainRewardRange), (8, AdditionalRewardChance),
           (9, AdditionalRewardIcons), (10, AdditionalRewards), (11, Order), (12, LockLevelUid));
QFN_FIELDS(EndlessTreasureConfigItem, (1, Uid), (2, SortOrder), (3, Reward), (4, StoreItemUid), (5, Visual),
           (6, Discount));
// TreasuresList is field 6, not 2; closing the gap would lose the steps in data written with 6.
QFN_FIELDS(EndlessTreasureConfig, Extends<PBConfig>(), (1, Uid), (6, TreasuresList));
QFN_FIELDS(CategoryParams, (1, Category), (2, Priority), (3, AllowMultiple));
QFN_FIELDS(ActionTuple, (1, Action), (2, Params), (3, ExecuteViaHud));
// The local images put background (8) before foreground (9), the reverse of the URLs (1 and 3).
// All four are strings, so a swap would still compile.
QFN_FIELDS(HudSettings, (1, ForegroundImageURL), (2, ForegroundAnchors), (3, BackgroundImageURL),
           (4, BackgroundAnchors), (5, SubtitleLocalizationUid), (6, HideTimer), (7, Screens),
           (8, BackgroundLocalImage), (9, ForegroundLocalImage), (10, HideButton), (11, TimerAnchoring),
           (12, TimerColor), (13, OverridenHeight));
QFN_FIELDS(GenericPromoSettings, (1, HeaderLeftImageURL), (2, HeaderLeftImageAnchors), (3, HeaderRightImageURL),
           (4, HeaderRightImageAnchors), (5, MainImageURL), (6, TitleLocalizationUid), (7, SubtitleLocalizationUid),
           (8, ButtonLocalizationUid), (9, ShowViaHud), (10, MainLocalImage), (11, HeaderLeftLocalImage),
           (12, HeaderRightLocalImage));
QFN_FIELDS(RewardSettings, (1, Reward), (2, RewardingNumberLimit), (3, ShowSeparateRewardModal), (4, RewardModalTitle),
           (5, RewardModalSubtitle));
// Number 11 is skipped. Reward (13) is separate from the Reward inside RewardSettings (14). The
// nested parts are optionals that start empty, so a reader must check them first.
QFN_FIELDS(UnifiedPromotionConfig, Extends<PBConfig>(), (1, Uid), (2, Duration), (3, StartDate), (4, EndDate),
           (5, CategoryParams), (6, StartCondition), (7, EndCondition), (8, AutoshowCondition), (9, ActionsSequence),
           (10, HudSettings), (12, GenericPromoSettings), (13, Reward), (14, RewardSettings));
QFN_FIELDS(PackModalVisualOverrideConfig, Extends<PBConfig>(), (1, Uid), (2, HeaderLeftImageURL),
           (3, HeaderLeftLocalImage), (4, HeaderLeftImageAnchors), (5, HeaderRightImageURL), (6, HeaderRightLocalImage),
           (7, HeaderRightImageAnchors), (8, BaseColor), (9, RewardBGColor), (10, HeaderGradientStart),
           (11, HeaderGradientEnd), (12, RewardItemsColor), (13, CharacterSpeechbubble), (14, ContentIcon),
           (15, ContentIconPrefab), (16, RewardBGGradientStart), (17, RewardBGGradientEnd));
// The five colours follow the same order as in PackModalVisualOverrideConfig, five numbers lower:
// BaseColor is 3 here and 8 there.
QFN_FIELDS(SpecialPackVisualOverride, (1, HeaderImageURL), (2, Anchors), (3, BaseColor), (4, RewardBGColor),
           (5, HeaderGradientStart), (6, HeaderGradientEnd), (7, RewardItemsColor));
QFN_FIELDS(PromotionConfig, Extends<PBConfig>(), (1, Uid), (2, DurationHours), (3, IapUid), (4, Condition),
           (5, ViewPrefab), (6, HudIconBackgroundUrl), (7, HudIconForegroundUrl), (8, StartDate), (9, EndDate),
           (10, OverrideAlreadyActivePromotion), (11, Priority), (12, Duration), (14, SpecialPackVisualOverride));

}  // namespace PBConfig
