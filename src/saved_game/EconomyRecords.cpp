/*
 * Ties the members of the wallet, inventory, purchase, grant and promotion records to the field
 * numbers under which the codec writes and reads them. In Protocol Buffers the number, not the
 * name, identifies a value in the bytes, so a changed number makes existing saved games lose or
 * misread it.
 */
#include "saved_game/EconomyRecords.h"

#include "codec/Table.h"

namespace PBGame {

QFN_FIELDS(PBWalletCurrency, (1, Bought), (2, Earned), (3, Spent));
QFN_FIELDS(PBWalletResource, (1, Exchanged), (2, Earned), (3, Spent));
QFN_FIELDS(PBWallet, (1, WalletCurrency, StrictMap), (2, WalletResource, StrictMap));
QFN_FIELDS(ResourceCurrency, (1, ResourceLocationUid), (2, Bought), (3, Earned), (4, Spent));
QFN_FIELDS(PBInventory, (1, Boosters, StrictMap), (2, EquippedAutoBoosters), (3, PlayerItems, StrictMap),
           (4, InfiniteBoostersTimeStamps, StrictMap));
QFN_FIELDS(PBIAPRecord, (1, Uid), (2, PriceUSD), (3, Timestamp), (4, OrderId));
// Reward and Expression stand one number lower here than in PBGrant, so the bytes of one cannot be
// decoded as the other.
QFN_FIELDS(PBOwedGift, (1, Id), (2, Reward), (3, Expression));
QFN_FIELDS(PBGrant, (1, Id), (2, Kind), (3, Reward), (4, Expression), (5, Item), (6, Detail), (7, Time),
           (8, Signature));
// VIPCount is carried as opaque bytes, not as a nested record: the signature in field 10 covers
// exactly those bytes, so they must be stored as they came and not encoded anew.
QFN_FIELDS(PBLedger, (1, Through), (2, Above), (3, VIPMark), (4, VIPBook), (5, VIPTaken), (6, VIPExchanges),
           (7, CityClaims), (8, Records), (9, VIPCount), (10, VIPCountSignature));
QFN_FIELDS(PBGacha, (1, FreeRollAvailableTimestamp, StrictMap), (2, PaidRollTimes));
QFN_FIELDS(PBPlayerAdData, (1, NumWatched), (2, CooldownEndTime));
QFN_FIELDS(PBTipJarData, (1, LastSelectedTipJar), (2, LastSelectedTipJarTimestamp));
QFN_FIELDS(PBAnnouncementShow, (1, ShowsNumber), (2, LastShowTimeStamp));
QFN_FIELDS(PBBasketData, (1, LastPurchaseTimestamp), (2, LastClaimTimestamp));
QFN_FIELDS(PBDailyLoginData, (1, Streak), (2, LastShownTrivia), (3, LastStreakValidationTimeStamp),
           (4, DailyTriviaSeed));
QFN_FIELDS(PBPromotionData, (1, ActivePromotionUid), (2, ActivePromotionEndTime), (3, PromotionsDisplayCount),
           (4, PromotionsLastShownSessionNumber), (5, PromotionsActivationTime), (6, RewardedPromotions),
           (7, PromotionRewardingsNumber), (8, InteractedPromotions));
QFN_FIELDS(PBPromotionActivationData, (1, PromotionEndTime));
QFN_FIELDS(BattlePassProgress, (1, TotalProgress), (2, PremiumActivated), (3, ClaimedFreeRewards),
           (4, ClaimedPremiumRewards));
QFN_FIELDS(PBTiersProgression, (1, Classic), (2, Medium), (3, Difficult));

}  // namespace PBGame
