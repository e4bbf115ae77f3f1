#pragma once
// The configs that the loader and resolver tests hand over: bytes made from YAML, and a file as the server sends it.
#include "config_catalog/ConfigKeys.h"
#include "config_catalog/ConfigList.h"
#include "config_catalog/ConfigVersionInfo.h"
#include "content/Yaml.h"

namespace QFN::ConfigTests {

/// The config of that record type, written from YAML; a name that no config lists is a text config.
inline Bytes Encode(std::string_view config, std::string_view yaml) {
    return ConfigListing::Find(config).value_or(TextConfigListing).Write(Content::ParseYaml(yaml, "test"));
}

/// The file of that key, under the hash of its bytes unless another is given.
inline RPC::Core::ConfigVersionInfo Version(std::string_view key, Bytes bytes, std::string hash = "") {
    if (hash.empty()) hash = ConfigUtils::ContentHash(bytes);
    return {ConfigUtils::FileName(key, hash), hash, std::string(key), std::move(bytes)};
}

}  // namespace QFN::ConfigTests
