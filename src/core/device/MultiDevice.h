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

/// The secret by which the game server knows this device's players: made on first use, and the same from then on. It
/// travels with every request to the game's own server and nowhere else, and is never written to a log.
[[nodiscard]] std::string GetDeviceKey();
/// The user id that the server last took this device's key for, which a user id written into the settings by hand
/// cannot be; empty before the first login that the server answered.
[[nodiscard]] std::string GetProvenUserId();
void SetProvenUserId(std::string_view userId);

/// The ids as stored; empty where none is.
struct Identity {
    std::string userId, deviceId, deviceKey, provenUserId;
};
[[nodiscard]] Identity GetStoredIdentity();
/// Puts back the ids that settings which were lost held, before any new one is made.
void RestoreIdentity(const Identity& identity);

/// Empty when none was set.
[[nodiscard]] std::string GetCountryCode();
void SetCountryCode(std::string_view country);

}  // namespace QFN::MultiDevice
