// Resources, lives, prizes and rewarded videos.
#pragma once

#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// A currency or item, under its lower-case uid.
struct ResourcesConfig : PBConfig {
    PBString Name;
    PBString Icon;
    int SortOrder = 0;
    int Type = 0;
    bool Visible = false;
};
QFN_RECORD(ResourcesConfig);
using ResourcesConfigDict = ConfigDict<ResourcesConfig>;

/// What a resource is worth in the premium currency.
struct ResourceExchangeConfig : PBConfig {
    int ByPremium = 0;
    float ByPremiumFloat = 0;
};
QFN_RECORD(ResourceExchangeConfig);
using ResourceExchangeConfigDict = ConfigDict<ResourceExchangeConfig>;

/// A resource that belongs to one city.
struct ResourcesLocationConfig : PBConfig {
    PBString Name;
    PBString Icon;
    PBString LocationUid;
};
QFN_RECORD(ResourcesLocationConfig);
using ResourcesLocationConfigDict = ConfigDict<ResourcesLocationConfig>;

/// The cap and the refill of lives. The first record counts, whatever its uid.
struct LivesConfig : PBConfig {
    int MaxLives = 0;
    int LifeRefillDurationInSeconds = 0;
    int LifeLifterPackExtraLives = 0;
};
QFN_RECORD(LivesConfig);
using LivesConfigDict = ConfigDict<LivesConfig>;

/// Part of the schema; no config of this type is loaded.
struct DailyLoginConfig : PBConfig {
    int Day = 0;
    PBString Reward;
    PBString OverridenDoubleReward;
};
QFN_RECORD(DailyLoginConfig);
using DailyLoginConfigDict = ConfigDict<DailyLoginConfig>;

/// Part of the schema; no config of this type is loaded.
struct MoonAccessConfig : PBConfig {
    PBString FirstCrewMemberIapId;
    PBString SecondCrewMemberIapId;
    int RemindInDays = 0;
};
QFN_RECORD(MoonAccessConfig);
using MoonAccessConfigDict = ConfigDict<MoonAccessConfig>;

/// A currency prize that a wheel's slot may hold.
struct PrizeProb {
    std::vector<int> Range;
    int Weight = 0;
    int WinWeight = 0;
};
QFN_RECORD(PrizeProb);

/// The candidates for one slot. A list of numbers is weight, win weight, and perhaps least and most.
struct GachaSlotPrizesConfig {
    std::vector<PrizeProb> Regular;
    std::vector<PrizeProb> Premium;
    OrderedMap<std::string, std::vector<int>> Booster;
    std::vector<int> Life;
    std::vector<int> Moves;
    std::vector<int> NoPrize;
    OrderedMap<std::string, std::vector<int>> Other;
};
QFN_RECORD(GachaSlotPrizesConfig);

/// One prize table of a wheel.
struct GachaPrizeConfig : PBConfig {
    int PlayerLevel = 0;
    std::vector<GachaSlotPrizesConfig> Slots;
    PBString Predicate;
};
QFN_RECORD(GachaPrizeConfig);

/// The game loads the FlatBuffers table of this name instead.
struct GachaConfig : PBConfig {
    std::vector<GachaPrizeConfig> PrizesConfig;
    int FreeRollTimer = 0;
    std::optional<Price> SpinPrice;
};
QFN_RECORD(GachaConfig);
using GachaConfigDict = ConfigDict<GachaConfig>;

/// One step of a battle pass, on both tracks.
struct BattlePassReward {
    int SortOrder = 0;
    int CurrencyCost = 0;
    PBString FreeReward;
    PBString FreeRewardVisual;
    PBString PremiumReward;
    PBString PremiumRewardVisual;
};
QFN_RECORD(BattlePassReward);

/// A battle pass.
struct BattlePassConfig : PBConfig {
    PBString Title;
    std::vector<BattlePassReward> Rewards;
    PBString PremiumUnlockStoreItemUid;
    PBString Currency;
};
QFN_RECORD(BattlePassConfig);
using BattlePassConfigDict = ConfigDict<BattlePassConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct AdsConfig : PBConfig {
    int NumAdsToWatch = 0;
    int CooldownTime = 0;
    int BuildingSavedPercent = 0;
    int BuildingMinSavedTime = 0;
    PBString IconSuccess;
    PBString IconFailure;
    int BuildingMinTotalDuration = 0;
};
QFN_RECORD(AdsConfig);
using AdsConfigDict = ConfigDict<AdsConfig>;

/// A prize of the ad loot box.
struct AdGacha {
    PBString CurrencyUid;
    std::vector<int> Range;  ///< from the first to the last element
    int Weight = 0;
};
QFN_RECORD(AdGacha);

/// The videos offered around levels: the loot box and the free booster.
struct LevelAdsConfig : PBConfig {
    PBString MinLevelToShow;
    int ShowEachNumberOfMatches = 0;
    OrderedMap<std::string, int> BoostersGacha;  ///< booster uid to weight
    std::vector<AdGacha> CurrenciesGacha;
    PBString MinLevelToShowBoosterAd;
};
QFN_RECORD(LevelAdsConfig);
using LevelAdsConfigDict = ConfigDict<LevelAdsConfig>;

}  // namespace PBConfig
