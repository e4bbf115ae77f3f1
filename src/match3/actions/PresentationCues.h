// The names by which actions ask the board's views for an animation.
#pragma once

#include "match3/model/TileTypes.h"

#include <array>
#include <vector>

namespace QFN::Match3 {

QFN_ENUM(Match3CharacterAnim, int, Idle = 0, Intro = 1, Celebration = 2, Celebration_BonusTime = 3, RainIntro = 4,
         RainIdle = 5, RainOutro = 6, Celebration_02 = 7, Celebration_03 = 8, Celebration_04 = 9, Celebration_05 = 10,
         Celebration_06 = 11, Celebration_07 = 12, Celebration_08 = 13);

QFN_ENUM(ShakeSettingsType, int, ClearBoard = 0, BoltBomb = 1, BombBomb = 2, Bomb = 3, BoltBolt = 4, TukTuk = 5);

QFN_ENUM(TileLayerViewAnims, int, Destroy = 0, Unapply = 1, CustomAppear = 3, TapFeedback = 4, Preview = 5,
         Preactivated = 6, FormationIntro = 7, FormationByBoltIntro = 8, BoltCombo = 9, Swap = 10);

QFN_FLAGS(TileLayerViewAnimParams, int, None = 0, EndGame = 1, ByWhirlpool = 2, ByRemoveColorTiles = 4,
          SkipDestroy = 8);

/// The keys, (time, value), of a curve that an action hands to the board's views: the rules only carry it.
using CurveKeys = std::vector<std::array<float, 2>>;

/// How a tile that dies of this damage is shown going.
[[nodiscard]] constexpr TileLayerViewAnimParams ToAnimParams(DamageSource source) {
    if (source == DamageSource::Whirlpool) return TileLayerViewAnimParams::ByWhirlpool;
    return source == DamageSource::RemoveColorTiles ? TileLayerViewAnimParams::ByRemoveColorTiles
                                                    : TileLayerViewAnimParams::None;
}

}  // namespace QFN::Match3
