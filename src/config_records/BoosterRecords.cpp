/*
 * Gives each member of the booster, hint and super-boost records the number that stands for it on
 * the wire. Numbers may have gaps: BoosterConfig goes from 2 straight to 4.
 */
#include "config_records/BoosterRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(BoosterConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (4, Thumbnail), (5, Description), (6, EnumName));
QFN_FIELDS(HintSystemConfig, Extends<PBConfig>(), (1, Uid), (2, InitialHintTime), (3, HintTime), (4, PowerUpHintTimes),
           (5, PowerUpHintMovesLeft));
QFN_FIELDS(SuperBoostConfig, Extends<PBConfig>(), (1, Uid), (2, RainPercent), (3, FillSpeed));
QFN_FIELDS(SuperBoostProgressConfig, Extends<PBConfig>(), (1, Uid), (2, ProgressAmount), (3, FirstSpeciality),
           (4, SecondSpeciality));
QFN_FIELDS(SuperBoostPowerupsConfig, Extends<PBConfig>(), (1, Uid), (2, Data));

}  // namespace PBConfig
