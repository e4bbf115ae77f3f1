// The settings asset "game_event_settings" that each event brings with its downloadable content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match3/model/TileTypes.h"

namespace QFN {

struct Sprite;
struct ThemeDefinition;
class IPalette;

/// How an event dresses the levels that play for it.
struct GameEventSettings {
    virtual ~GameEventSettings() = default;

    struct TileReskin {
        Match3::TileKinds Kind = Match3::TileKinds::None;
        std::string SpriteName;
    };

    /// The plain colours that the event may redraw, each with its sprite.
    std::vector<TileReskin> normalTileReskin;
    std::vector<std::shared_ptr<const Sprite>> CellBgs;
    /// Null when the event keeps the game's colours.
    std::shared_ptr<const IPalette> Palette;
};

/// One level of a side map.
struct SideMapLevelConfig {
    std::string LevelUid;
};

/// A list of side-map levels, named by its asset.
struct SideMapLevelsConfig {
    std::string Name;
    std::vector<SideMapLevelConfig> Levels;
};

/// The settings of a side-map or mayor event.
struct EndGameEventSettings : GameEventSettings {
    std::vector<SideMapLevelsConfig> LevelsConfigs;
    std::shared_ptr<const ThemeDefinition> Theme;

    /// Null for an empty name or one that no list has.
    [[nodiscard]] const SideMapLevelsConfig* GetLevelConfig(std::string_view name) const {
        if (name.empty()) return nullptr;
        for (const SideMapLevelsConfig& config : LevelsConfigs)
            if (config.Name == name) return &config;
        return nullptr;
    }
};

}  // namespace QFN
