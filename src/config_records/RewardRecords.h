// Mystery boxes and gift packs.
#pragma once

#include "config_records/Geometry.h"
#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// A range of amounts with its weight in a draw.
struct Quantity {
    std::optional<IntRange> Range;
    float Weight = 0;
};
QFN_RECORD(Quantity);

/// The base of the reward kinds, and a reward in its own right.
struct Reward {
    virtual ~Reward() = default;

    int Type = 0;
    PBString Name;
};
QFN_RECORD(Reward);

/// A reward of a trade.
struct TradingCardReward : Reward {
    float Quantity = 0;
};
QFN_RECORD(TradingCardReward);

/// A reward that a mystery box may hold.
struct MysteryBoxReward : Reward {
    std::optional<struct Quantity> Quantity;
};
QFN_RECORD(MysteryBoxReward);

/// A kind of box: its contents and its look.
struct MysteryBoxConfig : PBConfig {
    std::vector<MysteryBoxReward> Rewards;
    PBString LockedThumbnail;
    PBString Prefab;
    PBString AnimationPrefab;
    std::optional<AnimationData> ClosedAnimation;
    std::optional<AnimationData> OpeningAnimation;
    std::optional<AnimationData> OpenedAnimation;
};
QFN_RECORD(MysteryBoxConfig);
using MysteryBoxConfigDict = ConfigDict<MysteryBoxConfig>;

/// A kind of box with its weight at one place.
struct MysteryBoxMapReward {
    PBString MysteryBoxUid;
    float Weight = 0;
};
QFN_RECORD(MysteryBoxMapReward);

/// A place on a city's map where boxes turn up.
struct MysteryBoxMapConfig : PBConfig {
    PBString LocationUid;
    std::optional<Point> Position;
    std::optional<Point> Size;
    std::vector<MysteryBoxMapReward> Rewards;
};
QFN_RECORD(MysteryBoxMapConfig);
using MysteryBoxMapConfigDict = ConfigDict<MysteryBoxMapConfig>;

/// One currency of a gift pack.
struct GiftReward {
    PBString Currency;
    int Amount = 0;
};
QFN_RECORD(GiftReward);

/// A gift pack.
struct GiftPacksConfig : PBConfig {
    std::vector<GiftReward> Reward;
    PBString TakeMeUid;
    PBString StringParam;
    OrderedMap<std::string, std::string> ObjectParams;
    float Weight = 0;
};
QFN_RECORD(GiftPacksConfig);
using GiftPacksConfigDict = ConfigDict<GiftPacksConfig>;

}  // namespace PBConfig
