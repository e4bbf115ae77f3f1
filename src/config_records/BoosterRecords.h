// Boosters, hints and the super-boost meter.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// One booster, under its inventory uid.
struct BoosterConfig : PBConfig {
    PBString Name;
    PBString Thumbnail;
    PBString Description;
    PBString EnumName;  ///< a BoosterItem name
};
QFN_RECORD(BoosterConfig);
using BoosterConfigList = ConfigDict<BoosterConfig>;

/// When hints appear, in seconds. A booster is hinted only if both maps name it.
struct HintSystemConfig : PBConfig {
    float InitialHintTime = 0;
    float HintTime = 0;
    OrderedMap<std::string, float> PowerUpHintTimes;
    OrderedMap<std::string, int> PowerUpHintMovesLeft;
};
QFN_RECORD(HintSystemConfig);
using HintSystemConfigList = ConfigDict<HintSystemConfig>;

/// The strength of the super boost.
struct SuperBoostConfig : PBConfig {
    float RainPercent = 0;  ///< a share of the cells, 0 to 1
    float FillSpeed = 0;
};
QFN_RECORD(SuperBoostConfig);
using SuperBoostConfigDict = ConfigDict<SuperBoostConfig>;

/// How far a pair of TileSpeciality names, in either order, fills the meter, which is full at 1.
struct SuperBoostProgressConfig : PBConfig {
    float ProgressAmount = 0;
    PBString FirstSpeciality;
    PBString SecondSpeciality;
};
QFN_RECORD(SuperBoostProgressConfig);
using SuperBoostProgressConfigDict = ConfigDict<SuperBoostProgressConfig>;

/// Part of the schema; no config of this type is loaded.
struct SuperBoostPowerupsConfig : PBConfig {
    PBString Data;
};
QFN_RECORD(SuperBoostPowerupsConfig);
using SuperBoostPowerupsConfigDict = ConfigDict<SuperBoostPowerupsConfig>;

}  // namespace PBConfig
