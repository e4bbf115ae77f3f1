/*
 * Maps a tile kind and its skin to a row key, names the fields of each table row for the type
 * builder, and picks crate sprites for the current sub-variant. The sprite getters all go through
 * CurrentOf, which fits the shared sub-variant index to the length of each list.
 */
#include "board/render/ViewData.h"

#include "engine/runtime/TypeBuilder.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {

inline namespace TileTypeExtensions {

TileViewType ToTileType(TileKinds kind, const SkinSelector& skinSelector) {
    // Undefined has its own value of 100 in TileViewType, outside the arithmetic below.
    if (kind == TileKinds::Undefined) return TileViewType::Undefined;
    // Skins follow each other in blocks of TotalColors. A coloured kind of value 1 in skin 2 gives
    // 2 * 7 + 1 + 1 = 16, which is GreenTwo. A kind without colour skips the selector and stays in
    // the first block.
    return TileViewType((IsColored(kind) ? skinSelector(kind) * TotalColors : 0) + int(kind) + 1);
}

}  // namespace TileTypeExtensions

void TileViewData::Describe(TypeBuilder<TileViewData>& type) {
    QFN_MEMBERS(Type, Sprite, Color);
    type.Optional({"Sprite"});
}

void TileKindViewData::Describe(TypeBuilder<TileKindViewData>& type) { QFN_MEMBERS(Kind, PieceMaterial); }

void ColorCrateViewData::Describe(TypeBuilder<ColorCrateViewData>& type) {
    QFN_MEMBERS(Kind, Color, ExplosionColor, MainSprite, SecondarySprite);
    type.Optional({"MainSprite", "SecondarySprite"});
}

void TickingViewData::Describe(TypeBuilder<TickingViewData>& type) {
    QFN_MEMBERS(Kind, Color, TextColor, MainSprite, SecondarySprite);
    type.Optional({"MainSprite", "SecondarySprite"});
}

void CellViewData::Describe(TypeBuilder<CellViewData>& type) {
    QFN_MEMBERS(State, Sprite, Material, DefaultOrder);
    type.Optional({"Sprite"});
}

void LitterRenderVariant::Describe(TypeBuilder<LitterRenderVariant>& type) {
    QFN_MEMBERS(LitterSkin, FullSprite, PartsSprites);
}

void StickerRenderVariant::Describe(TypeBuilder<StickerRenderVariant>& type) {
    QFN_MEMBERS(Skin, GoalSpritesSubVariants, TileSpriteSubVariantsLayer0, TileSpriteSubVariantsLayer1,
                TileSpriteSubVariantsLayer2);
}

Asset<Sprite> StickerRenderVariant::CurrentGoalSprite() const { return CurrentOf(GoalSpritesSubVariants); }

Asset<Sprite> StickerRenderVariant::GetTileSpriteAtIndex(int index) const {
    switch (index) {
        case 0: return CurrentOf(TileSpriteSubVariantsLayer0);
        case 1: return CurrentOf(TileSpriteSubVariantsLayer1);
        case 2: return CurrentOf(TileSpriteSubVariantsLayer2);
        default: return {};
    }
}

int StickerRenderVariant::TotalSubVariants() const {
    // The longest list decides, so no sprite is left out: sizes 3, 2, 2 and 1 give 3. The result
    // is 0 when all are empty.
    return int(std::max({GoalSpritesSubVariants.size(), TileSpriteSubVariantsLayer0.size(),
                         TileSpriteSubVariantsLayer1.size(), TileSpriteSubVariantsLayer2.size()}));
}

Asset<Sprite> StickerRenderVariant::CurrentOf(const std::vector<Asset<Sprite>>& sprites) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound.
    if (sprites.empty()) return {};
    // With three sprites, index 5 gives the last one and index -1 the first.
    return sprites[std::clamp(_currentSelectedSubVariant, 0, int(sprites.size()) - 1)];
}

}  // namespace QFN::Match3
