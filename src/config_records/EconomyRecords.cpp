/*
 * Sets the wire numbers for resources, lives, wheels, battle passes and ads. Records that extend
 * PBConfig hold plain messages in lists: a wheel has prize tables, these have slots, and a slot
 * has PrizeProb entries, so a change to an inner table reaches each config that nests it.
 */
#include "config_records/EconomyRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(ResourcesConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Icon), (4, SortOrder), (5, Type),
           (6, Visible));
QFN_FIELDS(ResourceExchangeConfig, Extends<PBConfig>(), (1, Uid), (2, ByPremium), (3, ByPremiumFloat));
QFN_FIELDS(ResourcesLocationConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Icon), (4, LocationUid));
QFN_FIELDS(LivesConfig, Extends<PBConfig>(), (1, Uid), (2, MaxLives), (3, LifeRefillDurationInSeconds),
           (4, LifeLifterPackExtraLives));
QFN_FIELDS(DailyLoginConfig, Extends<PBConfig>(), (1, Uid), (2, Day), (3, Reward), (4, OverridenDoubleReward));
QFN_FIELDS(MoonAccessConfig, Extends<PBConfig>(), (1, Uid), (2, FirstCrewMemberIapId), (3, SecondCrewMemberIapId),
           (4, RemindInDays));
QFN_FIELDS(PrizeProb, (1, Range), (2, Weight), (3, WinWeight));
// Booster and Other, the two maps from a name to a list of numbers, carry the StrictMap option;
// the lists beside them do not.
QFN_FIELDS(GachaSlotPrizesConfig, (1, Regular), (2, Premium), (3, Booster, StrictMap), (4, Life), (5, Moves),
           (6, NoPrize), (7, Other, StrictMap));
// Unlike the slots it holds, a prize table extends PBConfig and has a Uid, even where it is nested
// in a GachaConfig. Numbers 4 and 5 are skipped.
QFN_FIELDS(GachaPrizeConfig, Extends<PBConfig>(), (1, Uid), (2, PlayerLevel), (3, Slots), (6, Predicate));
QFN_FIELDS(GachaConfig, Extends<PBConfig>(), (1, Uid), (2, PrizesConfig), (3, FreeRollTimer), (4, SpinPrice));
QFN_FIELDS(BattlePassReward, (1, SortOrder), (2, CurrencyCost), (3, FreeReward), (4, FreeRewardVisual),
           (5, PremiumReward), (6, PremiumRewardVisual));
QFN_FIELDS(BattlePassConfig, Extends<PBConfig>(), (1, Uid), (2, Title), (3, Rewards), (4, PremiumUnlockStoreItemUid),
           (5, Currency));
QFN_FIELDS(AdsConfig, Extends<PBConfig>(), (1, Uid), (2, NumAdsToWatch), (3, CooldownTime), (6, BuildingSavedPercent),
           (7, BuildingMinSavedTime), (8, IconSuccess), (9, IconFailure), (10, BuildingMinTotalDuration));
// Range and Weight are 2 and 3 here but 1 and 2 in PrizeProb, as CurrencyUid comes first, so the
// two messages are not interchangeable.
QFN_FIELDS(AdGacha, (1, CurrencyUid), (2, Range), (3, Weight));
QFN_FIELDS(LevelAdsConfig, Extends<PBConfig>(), (1, Uid), (2, MinLevelToShow), (3, ShowEachNumberOfMatches),
           (4, BoostersGacha), (5, CurrenciesGacha), (6, MinLevelToShowBoosterAd));

}  // namespace PBConfig
