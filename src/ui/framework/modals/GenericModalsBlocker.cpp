/*
 * Keeps for each source the game time at which its block runs out, so a block that nobody stops
 * ends by itself.
 */
#include "ui/framework/modals/GenericModalsBlocker.h"

#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"

namespace QFN {

bool GenericModalsBlocker::IsBlocked() const {
    return std::ranges::any_of(_blockedUntil, [](const auto& source) {
        return source.first != BlockingReason::CurrencyCount && Time::Now() < source.second;
    });
}

bool GenericModalsBlocker::IsBlockedBy(std::string_view source) const {
    const auto found = _blockedUntil.find(source);
    return found != _blockedUntil.end() && Time::Now() < found->second;
}

void GenericModalsBlocker::StartBlocking(std::string_view source, float fallbackTime) {
    if (IsBlockedBy(source)) return BDebug::LogError(LogCat::General, "{} is already blocked", source);
    // At time 100 with a fallback of 5, the source blocks until the clock reaches 105; an expired
    // entry is overwritten.
    _blockedUntil[std::string(source)] = Time::Now() + fallbackTime;
}

}  // namespace QFN
