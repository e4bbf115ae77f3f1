#pragma once

#include "engine/runtime/Object.h"

namespace QFN {

/// Holds pop-ups back while any named source blocks.
class IGenericModalsBlocker {
public:
    virtual ~IGenericModalsBlocker() = default;
    [[nodiscard]] virtual bool IsBlocked() const = 0;
    [[nodiscard]] virtual bool IsBlockedBy(std::string_view source) const = 0;
    /// Until StopBlocking, or for `fallbackTime` seconds of game time. A source that blocks already is an error.
    virtual void StartBlocking(std::string_view source, float fallbackTime) = 0;
    virtual void StopBlocking(std::string_view source) = 0;
};

namespace BlockingReason {
inline constexpr std::string_view Transaction = "Transaction";
inline constexpr std::string_view LevelFX = "LevelFX";
inline constexpr std::string_view WonderConstructionStart = "WonderConstructionStart";
inline constexpr std::string_view PassportAchievement = "PassportAchievement";
/// The top bar counts a reward that has landed, its counter lifted over the screen. This holds back only the pop-ups
/// that wait in the queue to open by themselves, and is no part of `IsBlocked`: one that the player asked for opens.
inline constexpr std::string_view CurrencyCount = "CurrencyCount";
}  // namespace BlockingReason

/// Owned by the global context.
class GenericModalsBlocker : public Object, public IGenericModalsBlocker {
public:
    [[nodiscard]] bool IsBlocked() const override;
    [[nodiscard]] bool IsBlockedBy(std::string_view source) const override;
    void StartBlocking(std::string_view source, float fallbackTime) override;
    void StopBlocking(std::string_view source) override { _blockedUntil.erase(std::string(source)); }

private:
    std::map<std::string, double, std::less<>> _blockedUntil;
};

}  // namespace QFN
