// The rows of the board's tables of looks, which `TilesResources` and `TileResourceSelector` hold.
#pragma once

#include "base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "match3/model/TileTypes.h"

namespace QFN {
// A declaration is enough here, because the Describe functions only take the builder by reference.
template <class T>
class TypeBuilder;
}

namespace QFN::Match3 {

/// A colour in one of its skins.
QFN_ENUM(TileViewType, int, None, Cyan, GreenDefault, YellowDefault, BlueDefault, RedDefault, PurpleDefault,
         OrangeDefault, WhiteDefault, GreenOne, YellowOne, BlueOne, RedOne, PurpleOne, OrangeOne, WhiteOne, GreenTwo,
         YellowTwo, BlueTwo, RedTwo, PurpleTwo, OrangeTwo, WhiteTwo, GreenThree, YellowThree, BlueThree, RedThree,
         PurpleThree, OrangeThree, WhiteThree, GreenFour, YellowFour, BlueFour, RedFour, PurpleFour, OrangeFour,
         WhiteFour, Undefined = 100);

// Being inline, its names can be used from QFN::Match3 without qualification.
inline namespace TileTypeExtensions {

// The distance between two skins of one colour in TileViewType: GreenDefault is 2 and GreenOne is
// 9. It must equal the number of colours listed per skin there, from Green to White, or ToTileType
// lands on the wrong name.
inline constexpr int TotalColors = 7;
using SkinSelector = std::function<int(TileKinds)>;
// The selector is called for coloured kinds only, and must not be empty then, since calling an
// empty std::function throws.
[[nodiscard]] TileViewType ToTileType(TileKinds kind, const SkinSelector& skinSelector);

}  // namespace TileTypeExtensions

/// What a cell shows. These are not the bits of `CellState`.
QFN_FLAGS(CellLayerState, std::uint32_t, None = 0, Spawner = 1, Despawner = 2, TeleportStart = 4, TeleportEnd = 8,
          BackOne = 16, BackDouble = 32, WallLeft = 64, WallTop = 128, WallRight = 256, WallBottom = 512,
          IsCracked = 1024, AssistMarker = 2048, Ivy = 4096, Tnt = 8192, Petal = 16384, Water = 32768, FlagEnd = 65536);

// Found by Type, so each skin of a colour needs its own row. An event's reskin replaces the sprite
// and keeps the row's colour.
struct TileViewData {
    static void Describe(TypeBuilder<TileViewData>& type);

    TileViewType Type = TileViewType::None;
    Asset<QFN::Sprite> Sprite;
    QFN::Color Color;
};

// Found by colour alone, whatever the skin. The row for White doubles as the fallback for colours
// without one.
struct TileKindViewData {
    static void Describe(TypeBuilder<TileKindViewData>& type);

    TileKinds Kind = TileKinds::None;
    /// Tints white shards to the colour.
    Material PieceMaterial;
};

// The default values matter: a colour missing from the table is answered with a row built from
// them, whose Kind is None rather than the colour asked for.
struct ColorCrateViewData {
    static void Describe(TypeBuilder<ColorCrateViewData>& type);

    TileKinds Kind = TileKinds::None;
    QFN::Color Color;
    QFN::Color ExplosionColor;
    Asset<Sprite> MainSprite;
    Asset<Sprite> SecondarySprite;
};

// As with the colour crates, a default row stands in for a missing colour, so the sprites may be
// unset.
struct TickingViewData {
    static void Describe(TypeBuilder<TickingViewData>& type);

    TileKinds Kind = TileKinds::None;
    QFN::Color Color;
    QFN::Color TextColor;
    Asset<Sprite> MainSprite;
    Asset<Sprite> SecondarySprite;
};

struct CellViewData {
    static void Describe(TypeBuilder<CellViewData>& type);

    // Compared as a whole value, not bit by bit. WallLeft with WallTop is 192, and only a row with
    // exactly 192 answers it, not the rows for 64 or 128.
    CellLayerState State = CellLayerState::None;
    Asset<QFN::Sprite> Sprite;
    QFN::Material Material;
    int DefaultOrder = 0;
};

struct LitterRenderVariant {
    static void Describe(TypeBuilder<LitterRenderVariant>& type);

    Match3::LitterSkin LitterSkin = Match3::LitterSkin::Green;
    Asset<Sprite> FullSprite;
    std::vector<Asset<Sprite>> PartsSprites;
};

/// One look of the crates. Each list has a sprite for every sub-variant; a short list repeats its last.
struct StickerRenderVariant {
    static void Describe(TypeBuilder<StickerRenderVariant>& type);

    [[nodiscard]] Asset<Sprite> CurrentGoalSprite() const;
    /// Of layer 0, 1 or 2; none for another index.
    [[nodiscard]] Asset<Sprite> GetTileSpriteAtIndex(int index) const;
    // The length of the longest list, thus the number of indices worth passing to
    // SetCurrentSubVariant.
    [[nodiscard]] int TotalSubVariants() const;
    // Stores the index unchecked; it is clamped on each read, separately for each list.
    void SetCurrentSubVariant(int index) { _currentSelectedSubVariant = index; }

    StickerSkin Skin = StickerSkin::Crate;
    std::vector<Asset<Sprite>> GoalSpritesSubVariants;
    std::vector<Asset<Sprite>> TileSpriteSubVariantsLayer0;
    std::vector<Asset<Sprite>> TileSpriteSubVariantsLayer1;
    std::vector<Asset<Sprite>> TileSpriteSubVariantsLayer2;

private:
    [[nodiscard]] Asset<Sprite> CurrentOf(const std::vector<Asset<Sprite>>& sprites) const;

    // Not among the described fields, so it is state set at run time and starts at the first
    // sub-variant.
    int _currentSelectedSubVariant = 0;
};

}  // namespace QFN::Match3
