/*
 * Registers the members of the event settings types with the type builder by name, one Describe
 * per struct. A member renamed or added in the header has to be changed here as well.
 */
#include "liveops/events/GameEventSettings.h"

#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"

namespace QFN {

void EventGenericModalPaletteSettings::Describe(TypeBuilder<EventGenericModalPaletteSettings>& type) {
    QFN_MEMBERS(TitleColor, FrameOutlineColor, FrameBackgroundBaseColor, FrameBackgroundGradient);
}

void GameEventSettings::Describe(TypeBuilder<GameEventSettings>& type) {
    QFN_MEMBERS(MainCharacterNameLocalizationUid, PromotionAnimationName, DemotionAnimationName, normalTileReskin,
                EventGenericModalPaletteSettings, CellBgs, Palette, TransitionPrefab);
    // An event may leave these two out: without a palette it keeps the game's own colours.
    type.Optional({"Palette", "TransitionPrefab"});
}

void TextSpriteAsset::Describe(TypeBuilder<TextSpriteAsset>& type) { QFN_MEMBERS(sprites); }

void GameEventSettings::TileKindSpritePair::Describe(TypeBuilder<TileKindSpritePair>& type) {
    QFN_MEMBERS(tileKind, sprite);
}

void SideMapLevelConfig::Describe(TypeBuilder<SideMapLevelConfig>& type) { QFN_MEMBERS(LevelUid); }

void SideMapLevelsConfig::Describe(TypeBuilder<SideMapLevelsConfig>& type) { QFN_MEMBERS(Name, Levels); }

void EndGameEventSettings::Describe(TypeBuilder<EndGameEventSettings>& type) {
    // The members of GameEventSettings come in through the base, so the list below names just the
    // two that this type adds.
    type.Extends<GameEventSettings>();
    QFN_MEMBERS(LevelsConfigs, Theme);
    type.Optional({"Theme"});
}

}  // namespace QFN
