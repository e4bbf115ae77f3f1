/*
 * Gives the small shared records the numbered field lists that the codec works from.
 */
#include "config_records/Values.h"

#include "codec/Table.h"

namespace PBConfig {

// Both ranges are instances of one template, and each instance needs a list of its own.
QFN_FIELDS(IntRange, (1, Min), (2, Max));
QFN_FIELDS(FloatRange, (1, Min), (2, Max));
QFN_FIELDS(Price, (1, Currencies));
QFN_FIELDS(CurrencyPair, (1, Uid), (2, Count));
QFN_FIELDS(RewardResource, (1, Type), (2, Name), (3, Count));
QFN_FIELDS(UnlockResources, (1, BuyNowCost), (2, Resources));
QFN_FIELDS(ItemWithWeight, (1, Uid), (2, Weight));
QFN_FIELDS(AnimationData, (1, Skin), (2, StartAnimation), (3, StartingLoop));
QFN_FIELDS(DayMonthYear, (1, Day), (2, Month), (3, Year));

}  // namespace PBConfig
