// The two folders that config files live in. The keys and file names are in config_catalog/ConfigKeys.h.
#pragma once

#include "config_catalog/ConfigKeys.h"
#include "engine/system/FileSystem.h"

namespace QFN::ConfigUtils {

/// Downloaded configs, and copies of the shipped ones.
[[nodiscard]] Path PersistentDataPath(const FileSystem& files);
[[nodiscard]] Path BundleDataPath(const FileSystem& files);

/// Whether either folder has the config's file; its content is not looked at.
[[nodiscard]] bool VerifyFile(const FileSystem& files, std::string_view key, std::string_view hash);

/// These replace a file of the persistent folder atomically, and throw FileError. Only the last part of the name
/// counts. Empty bytes write nothing, and the Base64 text is written as it is.
void SaveConfigBytes(FileSystem& files, std::string_view filename, ByteSpan bytes);
void SaveConfigBase64(FileSystem& files, std::string_view filename, std::string_view configBase64);
/// Returns at once, and only warns of a failure.
void SaveConfigBytesAsync(std::string filename, Bytes bytes);

}  // namespace QFN::ConfigUtils
