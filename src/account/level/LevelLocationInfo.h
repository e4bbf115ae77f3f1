#pragma once

#include "config_tables/LevelTables.h"
#include "util/StringExtensions.h"

namespace QFN {

/// Names a level within its city. A value and a key; the level's name takes no part in comparisons.
struct LevelLocationInfo {
    LevelLocationInfo() = default;
    LevelLocationInfo(std::string_view levelUid, std::string_view levelName, std::string_view locationUid)
        : LevelUid(levelUid), LocationUid(locationUid), LevelName(levelName) {}
    explicit LevelLocationInfo(const FBConfig::LevelConfig& config)
        : LevelLocationInfo(config.Uid(), config.Name(), config.LocationUid()) {}

    bool operator==(const LevelLocationInfo& other) const {
        return LevelUid == other.LevelUid && LocationUid == other.LocationUid;
    }

    /// Saved with the daily tour, so it must never change.
    [[nodiscard]] int GetHashCode() const {
        const auto hash = [](std::string_view text) -> uint32_t { return text.empty() ? 0 : GetStableHashCode(text); };
        return static_cast<int>((hash(LevelUid) * 397) ^ hash(LocationUid));
    }

    std::string LevelUid;
    std::string LocationUid;
    std::string LevelName;
};

}  // namespace QFN

template <>
struct std::hash<QFN::LevelLocationInfo> {
    size_t operator()(const QFN::LevelLocationInfo& level) const { return level.GetHashCode(); }
};
