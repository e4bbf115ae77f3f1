#include "liveops/events/GameEventSettings.h"

#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void GameEventSettings::Describe(TypeBuilder<GameEventSettings>& type) {
    QFN_MEMBERS(normalTileReskin, CellBgs, Palette);
    type.Optional({"Palette"});
}

void GameEventSettings::TileReskin::Describe(TypeBuilder<TileReskin>& type) { QFN_MEMBERS(Kind, SpriteName); }

void SideMapLevelConfig::Describe(TypeBuilder<SideMapLevelConfig>& type) { QFN_MEMBERS(LevelUid); }

void SideMapLevelsConfig::Describe(TypeBuilder<SideMapLevelsConfig>& type) { QFN_MEMBERS(Name, Levels); }

void EndGameEventSettings::Describe(TypeBuilder<EndGameEventSettings>& type) {
    type.Extends<GameEventSettings>();
    QFN_MEMBERS(LevelsConfigs, Theme);
    type.Optional({"Theme"});
}

}  // namespace QFN
