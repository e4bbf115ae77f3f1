// Offers outside the shop's tabs, and promotions.
#pragma once

#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// Extra moves or a refill of lives, under a uid that the pop-up knows.
struct OfferConfig : PBConfig {
    PBString Category;
    PBString Thumbnail;
    int Order = 0;
    std::optional<struct Price> Price;
    int Amount = 0;
    bool IsCurrency = false;
    PBString ExtraReward;  ///< booster names, split at any of , ; +
};
QFN_RECORD(OfferConfig);
using OfferConfigList = ConfigDict<OfferConfig>;

/// One row of the pop-up that sells a booster.
struct BoosterOfferConfig : PBConfig {
    PBString BoosterUid;
    PBString Thumbnail;
    int Order = 0;
    std::optional<struct Price> Price;
    int Amount = 0;
    bool AutoBooster = false;
    int Discount = 0;
};
QFN_RECORD(BoosterOfferConfig);
using BoosterOfferConfigList = ConfigDict<BoosterOfferConfig>;

/// A candidate for a tip jar's extra reward.
struct WeightPropReward {
    float Weight = 0;
    OrderedMap<std::string, int> Reward;
};
QFN_RECORD(WeightPropReward);

/// A jar that fills over hours and pays a random amount.
struct TipJarConfig : PBConfig {
    float HoursDuration = 0;
    PBString Title;
    PBString ExtraRewardTitle;
    PBString Thumbnail;
    PBString MainRewardCurrency;
    std::vector<int> MainRewardRange;  ///< least and most
    float AdditionalRewardChance = 0;
    PBString AdditionalRewardIcons;
    std::vector<WeightPropReward> AdditionalRewards;
    int Order = 0;
    PBString LockLevelUid;
};
QFN_RECORD(TipJarConfig);
using TipJarConfigDict = ConfigDict<TipJarConfig>;

/// One step of a chain: free if it has a `Reward`, otherwise the product `StoreItemUid`.
struct EndlessTreasureConfigItem {
    PBString Uid;  ///< saved as progress, so it must not change
    int SortOrder = 0;
    PBString Reward;
    PBString StoreItemUid;
    PBString Visual;
    int Discount = 0;
};
QFN_RECORD(EndlessTreasureConfigItem);

/// A chain of steps that are claimed one after another.
struct EndlessTreasureConfig : PBConfig {
    std::vector<EndlessTreasureConfigItem> TreasuresList;
};
QFN_RECORD(EndlessTreasureConfig);
using EndlessTreasureConfigDict = ConfigDict<EndlessTreasureConfig>;

/// How a promotion competes with the others of its category.
struct CategoryParams {
    PBString Category;
    int Priority = 0;
    bool AllowMultiple = false;
};
QFN_RECORD(CategoryParams);

/// A named UI action with its parameters.
struct ActionTuple {
    PBString Action;
    OrderedMap<std::string, std::string> Params;
    bool ExecuteViaHud = false;
};
QFN_RECORD(ActionTuple);

/// The look of a promotion's HUD button.
struct HudSettings {
    PBString ForegroundImageURL;
    std::vector<float> ForegroundAnchors;
    PBString BackgroundImageURL;
    std::vector<float> BackgroundAnchors;
    PBString SubtitleLocalizationUid;
    bool HideTimer = false;
    std::vector<std::string> Screens;
    PBString BackgroundLocalImage;
    PBString ForegroundLocalImage;
    bool HideButton = false;
    std::vector<float> TimerAnchoring;
    PBString TimerColor;
    float OverridenHeight = 0;
};
QFN_RECORD(HudSettings);

/// The look of a promotion's pop-up.
struct GenericPromoSettings {
    PBString HeaderLeftImageURL;
    std::vector<float> HeaderLeftImageAnchors;
    PBString HeaderRightImageURL;
    std::vector<float> HeaderRightImageAnchors;
    PBString MainImageURL;
    PBString TitleLocalizationUid;
    PBString SubtitleLocalizationUid;
    PBString ButtonLocalizationUid;
    bool ShowViaHud = false;
    PBString MainLocalImage;
    PBString HeaderLeftLocalImage;
    PBString HeaderRightLocalImage;
};
QFN_RECORD(GenericPromoSettings);

/// What a promotion pays.
struct RewardSettings {
    PBString Reward;
    int RewardingNumberLimit = 0;
    bool ShowSeparateRewardModal = false;
    PBString RewardModalTitle;
    PBString RewardModalSubtitle;
};
QFN_RECORD(RewardSettings);

/// The game loads the FlatBuffers table of this name instead.
struct UnifiedPromotionConfig : PBConfig {
    float Duration = 0;
    PBString StartDate;
    PBString EndDate;
    std::optional<struct CategoryParams> CategoryParams;
    PBString StartCondition;
    PBString EndCondition;
    PBString AutoshowCondition;
    std::vector<ActionTuple> ActionsSequence;
    std::optional<struct HudSettings> HudSettings;
    std::optional<struct GenericPromoSettings> GenericPromoSettings;
    PBString Reward;
    std::optional<struct RewardSettings> RewardSettings;
};
QFN_RECORD(UnifiedPromotionConfig);
using UnifiedPromotionConfigDict = ConfigDict<UnifiedPromotionConfig>;

/// Another look for the pack pop-up.
struct PackModalVisualOverrideConfig : PBConfig {
    PBString HeaderLeftImageURL;
    PBString HeaderLeftLocalImage;
    std::vector<float> HeaderLeftImageAnchors;
    PBString HeaderRightImageURL;
    PBString HeaderRightLocalImage;
    std::vector<float> HeaderRightImageAnchors;
    PBString BaseColor;
    PBString RewardBGColor;
    PBString HeaderGradientStart;
    PBString HeaderGradientEnd;
    PBString RewardItemsColor;
    PBString CharacterSpeechbubble;
    PBString ContentIcon;
    PBString ContentIconPrefab;
    PBString RewardBGGradientStart;
    PBString RewardBGGradientEnd;
};
QFN_RECORD(PackModalVisualOverrideConfig);
using PackModalVisualOverrideConfigDict = ConfigDict<PackModalVisualOverrideConfig>;

/// The look of an older promotion's pop-up.
struct SpecialPackVisualOverride {
    PBString HeaderImageURL;
    std::vector<float> Anchors;
    PBString BaseColor;
    PBString RewardBGColor;
    PBString HeaderGradientStart;
    PBString HeaderGradientEnd;
    PBString RewardItemsColor;
};
QFN_RECORD(SpecialPackVisualOverride);

/// Part of the schema; no config of this type is loaded.
struct PromotionConfig : PBConfig {
    int DurationHours = 0;
    PBString IapUid;
    PBString Condition;
    PBString ViewPrefab;
    PBString HudIconBackgroundUrl;
    PBString HudIconForegroundUrl;
    PBString StartDate;
    PBString EndDate;
    int OverrideAlreadyActivePromotion = 0;
    int Priority = 0;
    float Duration = 0;
    std::optional<struct SpecialPackVisualOverride> SpecialPackVisualOverride;
};
QFN_RECORD(PromotionConfig);
using PromotionConfigDict = ConfigDict<PromotionConfig>;

}  // namespace PBConfig
