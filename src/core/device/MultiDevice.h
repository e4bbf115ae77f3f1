#pragma once

#include <string>
#include <string_view>

/// Who the player is, as kept in the stored settings. Main thread only.
namespace QFN::MultiDevice {

/// The device's id until the account sets another.
[[nodiscard]] std::string GetUserId();
/// Whether a user id was ever set.
[[nodiscard]] bool CachedUserId();
void SetUserId(std::string_view userId);

/// Made on first use, and the same from then on.
[[nodiscard]] std::string GetDeviceId();

/// The ids as stored; empty where none is.
struct Identity {
    std::string userId, deviceId;
};
[[nodiscard]] Identity GetStoredIdentity();
/// Puts back the ids that settings which were lost held, before any new one is made.
void RestoreIdentity(const Identity& identity);

/// Empty when none was set.
[[nodiscard]] std::string GetCountryCode();
void SetCountryCode(std::string_view country);

}  // namespace QFN::MultiDevice
