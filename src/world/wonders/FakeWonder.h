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
    static inline bool ShouldShow = true;
    /// A new record on every call.
    [[nodiscard]] static std::shared_ptr<FBConfig::MapPlaceableConfigT> Config();
    [[nodiscard]] static const std::shared_ptr<MapPlaceable>& Placeable();
    [[nodiscard]] static const std::shared_ptr<PBConfig::MapBackgroundMaskConfig>& MaskConfig();
};

}  // namespace QFN
