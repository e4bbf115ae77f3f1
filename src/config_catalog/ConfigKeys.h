// The names under which configs are registered, listed, sent and stored.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "base/Strings.h"

namespace QFN::ConfigUtils {

inline constexpr std::string_view FolderName = "Configs";
inline constexpr std::string_view ManifestFileName = "FBConfigManifest.bin";

/// Followed by a language's code.
inline constexpr std::string_view TextKeyPrefix = "FBTextConfig";
inline constexpr std::string_view LocalBundleIndexKey = "FBLocalBundleIndexConfig";
inline constexpr std::string_view LocalBundleInfoKey = "FBLocalBundleInfoConfig";
inline constexpr std::string_view LocalSpriteAtlasIndexKey = "FBLocalSpriteAtlasIndexConfig";
/// Asked for only over the JSON channel.
inline constexpr std::string_view RequiredFilesKey = "RequiredFilesConfig";

/// The class's name for a protobuf record; "FB" and the table's name for a table or its object form.
[[nodiscard]] std::string GetKey(const std::type_info& type);

template <class T>
[[nodiscard]] const std::string& GetKey() {
    static const std::string key = GetKey(typeid(T));
    return key;
}

/// "key-hash.bin".
[[nodiscard]] std::string FileName(std::string_view key, std::string_view hash);
/// Whether that name stays inside its folder and can belong to no other key.
[[nodiscard]] bool IsSafeFileName(std::string_view key, std::string_view hash);

/// The hash of the configs that we compile or serve: 32 digits of content and 8 that mark the hash as one of these.
[[nodiscard]] std::string ContentHash(ByteSpan bytes);
/// False if the hash is a ContentHash of other bytes. Any other hash is opaque, and passes whatever is not empty.
[[nodiscard]] bool FitsHash(ByteSpan bytes, std::string_view hash);

}  // namespace QFN::ConfigUtils
