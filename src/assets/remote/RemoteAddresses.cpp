/*
 * Turns asset and bundle names into server addresses, cache keys and paths on disk. Addresses are
 * built from GameSettings::RPCServerURL at each call, while the three path functions go through
 * Below, which checks a name before joining it to a folder.
 */
#include "assets/remote/RemoteAddresses.h"

#include "core/GameSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Digest.h"

namespace QFN::RemoteAddresses {
namespace {

std::string BaseUrl() { return GameSettings::RPCServerURL() + "images/"; }
std::string BundleUrl() { return GameSettings::RPCServerURL() + "bundles/v0//"; }

Path Below(const Path& folder, std::string_view filename) {
    if (!FileSystem::IsSafeRelative(filename)) throw FileError(fmt::format("{} is not a safe file name", filename));
    return folder / filename;
}

}  // namespace

bool IsUrl(std::string_view filename) { return filename.starts_with("http://") || filename.starts_with("https://"); }

std::string GenerateChecksumForContent(std::string_view content, bool base64) {
    const Bytes digest = Digest::Md5(AsBytes(content));
    return base64 ? ToBase64(digest) : ToUpper(ToHex(digest));
}

// The version is part of the key, so two versions of a bundle stay apart: "maps" at version 3 ends
// in "maps-3".
std::string GetCacheKey(std::string_view bundlename, int version) {
    return fmt::format("{}{}-{}", BundleUrl(), bundlename, version);
}

std::string GetBundleNameForPlatform(std::string_view bundlename) { return ReplaceAll(bundlename, "_i", "_A"); }

std::string GetBundleUrl(std::string_view bundlename) { return BundleUrl() + GetBundleNameForPlatform(bundlename); }

std::string GetFileUrl(std::string_view filename) { return BaseUrl().append(filename); }

Path GetBinaryPath(std::string_view filename) { return Below(System<FileSystem>().ShippedFolder(), filename); }

Path GetPersistentPath(std::string_view filename) { return Below(System<FileSystem>().PersistentFolder(), filename); }

Path GetCachePath(std::string_view filename) {
    // The checksum is a temporary that lives until Below returns; a local view of it would dangle.
    // Hexadecimal digits fit a file name, while Base64 can contain a slash.
    return Below(System<FileSystem>().CacheFolder() / "Cache",
                 IsUrl(filename) ? GenerateChecksumForContent(filename) : filename);
}

}  // namespace QFN::RemoteAddresses
