/*
 * Numbers the members of mystery boxes and gift packs for the codec, and ties two derived reward
 * kinds to their base.
 */
#include "config_records/RewardRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(Quantity, (1, Range), (2, Weight));
// Number 100 or 101 tells which derived kind a Reward carries; with neither it is a plain Reward.
// Type and Name are numbered here and not repeated in the derived tables.
QFN_FIELDS(Reward, Subtype<TradingCardReward>(100), Subtype<MysteryBoxReward>(101), (1, Type), (2, Name));
QFN_FIELDS(TradingCardReward, Extends<Reward>(), (3, Quantity));
QFN_FIELDS(MysteryBoxReward, Extends<Reward>(), (3, Quantity));
QFN_FIELDS(MysteryBoxConfig, Extends<PBConfig>(), (1, Uid), (2, Rewards), (3, LockedThumbnail), (4, Prefab),
           (5, AnimationPrefab), (6, ClosedAnimation), (7, OpeningAnimation), (8, OpenedAnimation));
QFN_FIELDS(MysteryBoxMapReward, (1, MysteryBoxUid), (2, Weight));
QFN_FIELDS(MysteryBoxMapConfig, Extends<PBConfig>(), (1, Uid), (2, LocationUid), (3, Position), (4, Size),
           (5, Rewards));
QFN_FIELDS(GiftReward, (1, Currency), (2, Amount));
QFN_FIELDS(GiftPacksConfig, Extends<PBConfig>(), (1, Uid), (2, Reward), (3, TakeMeUid), (4, StringParam),
           (5, ObjectParams), (6, Weight));

}  // namespace PBConfig
