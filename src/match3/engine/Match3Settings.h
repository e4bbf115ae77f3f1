// The fixed timings and thresholds of the rules. Busy times count sub-steps; the floats are seconds or shares.
#pragma once

#include <array>

#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

namespace Match3Settings {
// PopSystem also passes this radius to PopSquareClearer for a hit with the SquareClearer effect,
// so a change here reaches those hits too.
inline constexpr int DefaultBombRadius = 2;
inline constexpr int ExtendedBombRadius = 4;
inline constexpr int TeleportationsAllowedInOneTurn = 8;
inline constexpr int MinMatchLength = 3;
inline constexpr int LoopDetectorValue = 1000;
// A share between 0 and 1: 0.2 is one time in five.
inline constexpr float ChanceToSpawnBombInBonusTime = 0.2f;

// The floats convert implicitly to and from the whole sub-steps of the busy times, so the compiler
// need not stop a mix-up of the two.
inline constexpr float BoltBoltPause = 2.1f;
inline constexpr float IvyDestroyDelay = 0.2f;
inline constexpr float TntDestroyCollectDelay = 0.1f;
inline constexpr float TukTukCollectionDelay = 0.1f;
inline constexpr float TukTukDestroyDelay = 0.5f;
inline constexpr float SpawnAnticipationDelay = 0.4f;
inline constexpr float SpawnAnticipationWaitTime = 0.025f;
// Equal to the general pair above but set apart from it: changing one pair leaves the other as it
// is.
inline constexpr float SpawnAnticipationPinataDelay = 0.4f;
inline constexpr float SpawnAnticipationPinataWaitTime = 0.025f;
// A float, so in seconds, unlike the integer busy times below.
inline constexpr float SpawnBusyTimeForPinata = 1.0f;
inline constexpr float CollectEventTileDelay = 0.4f;
inline constexpr float ThirdPropellerDelay = 0.2f;

inline constexpr int DiscoRushSimpleTileMatch = 1;
inline constexpr int DiscoRushSpecialTileMatch = 1;
inline constexpr int DiscoRushEndGameSpawn = 5;

// PopSystem keeps a cell busy this long when a queued job clears it and puts a new tile there.
inline constexpr int BusyTime = 1;
// This and the following busy times repeat the 1 instead of referring to BusyTime, so changing
// BusyTime alone does not move them.
inline constexpr int BusyTimeSimple = 1;
inline constexpr int BusyTimeLineBreaker = 1;
inline constexpr int BusyTimeBomb = 1;
inline constexpr int BusyTimeCross = 1;
inline constexpr int BusyTimeSmallCross = 1;
inline constexpr int BusyTimeWhirlpool = 1;
inline constexpr int BusyTimeRemoveAllColorTiles = 1;
inline constexpr int BusyTimeChangeAllColorTilesInto = 1;
inline constexpr int BusyTimeOnStickerRemoval = 1;
inline constexpr int BusyTimeTripleCross = 1;
}  // namespace Match3Settings

namespace Match3AssistSettings {
inline constexpr int AlmostEmptyRemoveAllTilesCooldownMax = 10;
// A share, not a count: of 30 tiles it comes to 3.
inline constexpr float AlmostEmptyRemoveAllTilesLeft = 0.1f;
inline constexpr int AlmostEmptyMinimalStartingTilesCount = 30;
}  // namespace Match3AssistSettings

namespace EndGameSettings {
inline constexpr float FinalTextPause = 1.5f;
inline constexpr float BonusTimeTitlePause = 2.0f;
inline constexpr float StarWaveEffectTotalTime = 0.3f;
inline constexpr float DelayBetweenCircleAndStars = 0.03f;
inline constexpr float DelayAfterStars = 0.01f;
// The element type and the length come from the initialiser, so another TileSpeciality can be
// added without changing a size here.
inline constexpr std::array EndGameConvertionTypes = {TileSpeciality::ColumnBreaker, TileSpeciality::RowBreaker};
}  // namespace EndGameSettings

}  // namespace QFN::Match3
