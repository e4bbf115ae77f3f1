// The settings asset "game_event_settings" that each event brings with its downloadable content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/runtime/Asset.h"
#include "match3/model/TileTypes.h"
#include "ui/widgets/effects/MeshEffects.h"
#include "ui/widgets/theme/Palettes.h"
#include "ui/widgets/theme/ThemeDefinition.h"

namespace QFN {

struct Sprite;
class Template;
template <class T>
class TypeBuilder;

/// How an event recolours the generic competition pop-up. A title colour without alpha keeps the pop-up's own.
struct EventGenericModalPaletteSettings {
    static void Describe(TypeBuilder<EventGenericModalPaletteSettings>& type);

    Color TitleColor = Color::Clear();
    Color FrameOutlineColor;
    Color FrameBackgroundBaseColor;
    Gradient FrameBackgroundGradient;
};

/// How an event dresses its levels, pop-ups and screens. A data asset of the event's pack.
struct GameEventSettings {
    static void Describe(TypeBuilder<GameEventSettings>& type);
    virtual ~GameEventSettings() = default;

    /// A plain colour and the sprite that redraws it.
    struct TileKindSpritePair {
        static void Describe(TypeBuilder<TileKindSpritePair>& type);

        Match3::TileKinds tileKind = Match3::TileKinds::None;
        std::string sprite;
    };

    /// The text id of the event character's name; empty when it has none.
    std::string MainCharacterNameLocalizationUid;
    /// The character's animations after a promotion or restart, and after a demotion.
    std::string PromotionAnimationName;
    std::string DemotionAnimationName;
    /// The plain colours that the event may redraw, each with its sprite.
    std::vector<TileKindSpritePair> normalTileReskin;
    EventGenericModalPaletteSettings EventGenericModalPaletteSettings;
    /// The cells' floors on the event's levels, in place of the board's own.
    std::vector<Asset<Sprite>> CellBgs;
    /// None when the event keeps the game's colours.
    Asset<StagePalette> Palette;
    Asset<Template> TransitionPrefab;
};

/// The event's sprites that its rich texts show inline, as <sprite=0> and on. The data asset "sprite_asset".
struct TextSpriteAsset {
    static void Describe(TypeBuilder<TextSpriteAsset>& type);

    std::vector<Asset<Sprite>> sprites;
};

/// One level of a side map.
struct SideMapLevelConfig {
    static void Describe(TypeBuilder<SideMapLevelConfig>& type);

    std::string LevelUid;
};

/// A list of side-map levels, named by its asset.
struct SideMapLevelsConfig {
    static void Describe(TypeBuilder<SideMapLevelsConfig>& type);

    std::string Name;
    std::vector<SideMapLevelConfig> Levels;
};

/// The settings of a side-map or mayor event.
struct EndGameEventSettings : GameEventSettings {
    static void Describe(TypeBuilder<EndGameEventSettings>& type);

    std::vector<SideMapLevelsConfig> LevelsConfigs;
    /// What the event's theme puts in the places of its screens; none for the game's own.
    Asset<ThemeDefinition> Theme;

    /// Null for an empty name or one that no list has.
    [[nodiscard]] const SideMapLevelsConfig* GetLevelConfig(std::string_view name) const {
        if (name.empty()) return nullptr;
        for (const SideMapLevelsConfig& config : LevelsConfigs)
            if (config.Name == name) return &config;
        return nullptr;
    }
};

}  // namespace QFN
