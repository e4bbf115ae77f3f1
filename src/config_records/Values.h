// Small records that several configs share.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

template <class T>
struct Range {
    T Min = 0;
    T Max = 0;
};
using IntRange = Range<int>;
using FloatRange = Range<float>;
QFN_RECORD(IntRange);
QFN_RECORD(FloatRange);

/// What something costs; it is free when no amount reaches 1.
struct Price {
    OrderedMap<std::string, std::int64_t> Currencies;  ///< by currency uid; a view with room for one shows the first
};
QFN_RECORD(Price);

/// An amount of one currency or item.
struct CurrencyPair {
    PBString Uid;
    std::int64_t Count = 0;
};
QFN_RECORD(CurrencyPair);

/// One part of a level's reward. The saved game holds these too.
struct RewardResource {
    int Type = 0;
    PBString Name;
    std::int64_t Count = 0;

    bool operator==(const RewardResource&) const = default;
};
QFN_RECORD(RewardResource);

/// Resources that open something, and the price of skipping them.
struct UnlockResources {
    int BuyNowCost = 0;
    OrderedMap<std::string, int> Resources;
};
QFN_RECORD(UnlockResources);

/// A candidate in a weighted draw among other records.
struct ItemWithWeight {
    PBString Uid;
    float Weight = 0;
};
QFN_RECORD(ItemWithWeight);

/// How a rig starts.
struct AnimationData {
    PBString Skin;
    PBString StartAnimation;
    bool StartingLoop = false;
};
QFN_RECORD(AnimationData);

/// A calendar date; days and months count from 1.
struct DayMonthYear {
    int Day = 0;
    int Month = 0;
    int Year = 0;

    bool operator==(const DayMonthYear&) const = default;
};
QFN_RECORD(DayMonthYear);

}  // namespace PBConfig
