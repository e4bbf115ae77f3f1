// The settings asset "game_event_settings" that each event brings with its downloadable content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Asset.h"
#include "match3/model/TileTypes.h"
#include "ui/widgets/theme/Palettes.h"
#include "ui/widgets/theme/ThemeDefinition.h"

namespace QFN {

struct Sprite;
template <class T>
class TypeBuilder;

/// How an event dresses the levels that play for it.
struct GameEventSettings {
    static void Describe(TypeBuilder<GameEventSettings>& type);
    virtual ~GameEventSettings() = default;

    struct TileReskin {
        static void Describe(TypeBuilder<TileReskin>& type);

        Match3::TileKinds Kind = Match3::TileKinds::None;
        std::string SpriteName;
    };

    /// The plain colours that the event may redraw, each with its sprite.
    std::vector<TileReskin> normalTileReskin;
    /// The cells' floors on the event's levels, in place of the board's own.
    std::vector<Asset<Sprite>> CellBgs;
    /// None when the event keeps the game's colours.
    Asset<StagePalette> Palette;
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
