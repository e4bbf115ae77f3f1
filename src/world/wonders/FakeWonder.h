#pragma once

#include <memory>

namespace FBConfig {
struct MapPlaceableConfigT;
}
namespace PBConfig {
struct MapBackgroundMaskConfig;
}

namespace QFN {

class MapPlaceable;

/// The placeholder wonder that the first city shows until its first win, when the lesson of the wonders reveals it.
struct FakeWonder {
    /// Whether the city map shows it; the wonder's reveal ends it.
    static inline bool ShouldShowFakeWonder = true;
    /// A new record on every call.
    [[nodiscard]] static std::shared_ptr<FBConfig::MapPlaceableConfigT> FakeWonderConfig();
    [[nodiscard]] static const std::shared_ptr<MapPlaceable>& FakePlaceable();
    /// Whether the wonder is the placeholder, whose restoration is the lesson's gift: the wonders' registry starts no
    /// construction of it and spends no star on it.
    [[nodiscard]] static bool IsFakePlaceable(const MapPlaceable& placeable) {
        return &placeable == FakePlaceable().get();
    }
    [[nodiscard]] static const std::shared_ptr<PBConfig::MapBackgroundMaskConfig>& FakeWonderMaskConfig();
};

}  // namespace QFN
