#pragma once

#include <cstdint>
#include <string_view>

namespace QFN {

/// Whether each rewarded-video offer of the game may be offered now. The per-source limits themselves are the ad limits
/// validator's.
class IVideoAdConditionValidator {
public:
    virtual ~IVideoAdConditionValidator() = default;

    [[nodiscard]] virtual bool IsPlaceableConstructionBoostAvailable(std::string_view uid) = 0;
    /// Seconds until the wonder's source may show again; below 1 when it may now.
    [[nodiscard]] virtual int64_t GetConstructionBoostCooldown(std::string_view uid) = 0;
    [[nodiscard]] virtual bool IsLootboxAdReady() = 0;
    [[nodiscard]] virtual bool IsLootboxAdUnlocked() = 0;
    [[nodiscard]] virtual bool IsStartLevelBoosterAdReady() = 0;
    [[nodiscard]] virtual bool IsStartLevelBoosterAdUnlocked() = 0;
};

}  // namespace QFN
