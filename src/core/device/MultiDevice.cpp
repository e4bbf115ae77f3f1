/*
 * Reads and writes the player's ids as strings in the stored settings. Each id falls back on the
 * next when it is missing: the user id on a developer's file and then the device id, the device id
 * on the platform's answer. Ids that are made here are stored at once, so that the next run finds
 * the same ones.
 */
#include "core/device/MultiDevice.h"

#include "core/AppDefinesConverter.h"
#include "core/device/PlatformUtil.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Digest.h"
#include "engine/system/Settings.h"

namespace QFN::MultiDevice {
namespace {

constexpr auto UserIdKey = "user/userid";
constexpr auto DeviceIdKey = "user/udid";
constexpr auto CountryKey = "user/country";
constexpr auto DeviceKeyKey = "user/key";
constexpr auto ProvenUserIdKey = "user/proven";
/// Many phones report this same id.
constexpr auto PlaceholderDeviceId = "cd9e459ea708a948d5c2f5a6ca8838cf";

/// On a failing disk the value still holds for this run, and is written with the next change.
void StoreNow(std::string_view key, std::string_view value) {
    System<Settings>().SetString(key, value);
    Guard("Storing the player's identity", [] { System<Settings>().Save(); });
}

// Empty unless this is a debug build on a desktop with a uid.txt among the shipped files. The text
// is taken whole, so a line break in the file becomes part of the id.
std::string DeveloperUserId() {
    const bool onDesktop = AppDefinesConverter::EditorBuild || AppDefinesConverter::StandaloneBuild;
    if (!AppDefinesConverter::QfnDebug || !onDesktop) return "";
    const FileSystem& files = System<FileSystem>();
    return std::string(AsText(files.TryRead(files.ShippedFolder() / "uid.txt").value_or(Bytes())));
}

}  // namespace

std::string GetUserId() {
    if (std::string stored = System<Settings>().GetString(UserIdKey); !stored.empty()) return stored;
    // The fallback is returned but not stored as the user id, so CachedUserId stays false until
    // SetUserId or RestoreIdentity. Asking for the device id here also makes and stores it on
    // first use, even when the developer's id wins.
    const std::string deviceId = GetDeviceId(), developerId = DeveloperUserId();
    return developerId.empty() ? deviceId : developerId;
}

bool CachedUserId() { return System<Settings>().HasKey(UserIdKey); }

void SetUserId(std::string_view userId) { StoreNow(UserIdKey, userId); }

std::string GetDeviceId() {
    // The editor's id is neither read from the settings nor stored there.
    if (AppDefinesConverter::EditorBuild) return ToLower(System<Device>().uniqueId);
    if (std::string stored = System<Settings>().GetString(DeviceIdKey); !stored.empty()) return stored;

    std::string id = PlatformUtil::GetDeviceId();
    if (id.empty()) id = System<Device>().uniqueId;
    // The placeholder would give many players one id, so a new UUID takes its place. The
    // comparison comes before ToLower and matches the lower-case form only.
    id = ToLower(id == PlaceholderDeviceId ? Digest::NewUuid() : id);
    StoreNow(DeviceIdKey, id);
    return id;
}

std::string GetDeviceKey() {
    if (std::string stored = System<Settings>().GetString(DeviceKeyKey); !stored.empty()) return stored;
    // 32 random bytes become 64 hex digits.
    std::string key = ToHex(Digest::RandomBytes(32));
    StoreNow(DeviceKeyKey, key);
    return key;
}

std::string GetProvenUserId() { return System<Settings>().GetString(ProvenUserIdKey); }

void SetProvenUserId(std::string_view userId) {
    // An unchanged id costs no write to the disk.
    if (GetProvenUserId() != userId) StoreNow(ProvenUserIdKey, userId);
}

Identity GetStoredIdentity() {
    const Settings& settings = System<Settings>();
    return {settings.GetString(UserIdKey), settings.GetString(DeviceIdKey), settings.GetString(DeviceKeyKey),
            settings.GetString(ProvenUserIdKey)};
}

void RestoreIdentity(const Identity& identity) {
    Settings& settings = System<Settings>();
    // Empty fields are skipped, so an id that the settings hold already is not blanked. All four
    // share the single save at the end.
    if (!identity.userId.empty()) settings.SetString(UserIdKey, identity.userId);
    if (!identity.deviceId.empty()) settings.SetString(DeviceIdKey, identity.deviceId);
    if (!identity.deviceKey.empty()) settings.SetString(DeviceKeyKey, identity.deviceKey);
    if (!identity.provenUserId.empty()) settings.SetString(ProvenUserIdKey, identity.provenUserId);
    Guard("Storing the player's identity", [&] { settings.Save(); });
}

std::string GetCountryCode() { return System<Settings>().GetString(CountryKey); }

// Unlike the ids, the country is set without a save here.
void SetCountryCode(std::string_view country) { System<Settings>().SetString(CountryKey, country); }

}  // namespace QFN::MultiDevice
