#pragma once

#include "engine/system/FileSystem.h"

/// Where the remote asset loader finds and keeps its files. A path throws FileError if the name would leave its folder.
namespace QFN::RemoteAddresses {

[[nodiscard]] bool IsUrl(std::string_view filename);
/// The MD5 digest, in upper-case hexadecimal digits or Base64.
[[nodiscard]] std::string GenerateChecksumForContent(std::string_view content, bool base64 = false);

[[nodiscard]] std::string GetCacheKey(std::string_view bundlename, int version);
[[nodiscard]] std::string GetBundleNameForPlatform(std::string_view bundlename);
[[nodiscard]] std::string GetBundleUrl(std::string_view bundlename);
[[nodiscard]] std::string GetFileUrl(std::string_view filename);

[[nodiscard]] Path GetBinaryPath(std::string_view filename);
[[nodiscard]] Path GetPersistentPath(std::string_view filename);
/// A whole address is kept under its checksum.
[[nodiscard]] Path GetCachePath(std::string_view filename);

}  // namespace QFN::RemoteAddresses
