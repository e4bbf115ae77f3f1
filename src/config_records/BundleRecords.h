// Indexes of assets and bundles, and the manifest of the configs.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// The game loads the FlatBuffers table of this name instead.
struct BundleIndexConfig : PBConfig {
    PBString Bundlename;
};
QFN_RECORD(BundleIndexConfig);
using BundleIndexConfigDict = ConfigDict<BundleIndexConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct SpriteAtlasIndexConfig : PBConfig {
    std::vector<std::string> Sprites;
};
QFN_RECORD(SpriteAtlasIndexConfig);
using SpriteAtlasIndexConfigDict = ConfigDict<SpriteAtlasIndexConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct BundleInfoConfig : PBConfig {
    int Version = 0;
    std::vector<std::string> Dependencies;
    PBString Hash;
    PBString BundleType;
};
QFN_RECORD(BundleInfoConfig);
using BundleInfoConfigDict = ConfigDict<BundleInfoConfig>;

/// Bundles to fetch once the level with this uid is passed.
struct LevelBundleConfig : PBConfig {
    std::vector<std::string> AssetBundles;
    std::vector<std::string> AssetBundles_Regex;
};
QFN_RECORD(LevelBundleConfig);
using LevelBundleConfigDict = ConfigDict<LevelBundleConfig>;

/// Part of the schema; no config of this type is loaded.
struct Asset2BundleConfig : PBConfig {
    PBString Bundlename;
};
QFN_RECORD(Asset2BundleConfig);
using Asset2BundleConfigDict = ConfigDict<Asset2BundleConfig>;

/// What the manifest knows of one config.
struct ConfigMetadata {
    PBString Hash;
    int ConfigType = 0;
};
QFN_RECORD(ConfigMetadata);

/// The manifest as the legacy registry keeps it. A message without entries reads as no map at all, and an entry
/// without its metadata as a name with none, so that a file read and written again says what it said.
struct ConfigsManifest {
    PBString Version;
    std::optional<OrderedMap<std::string, std::optional<ConfigMetadata>>> Metadata;
    int VersionCode = 0;
};
QFN_RECORD(ConfigsManifest);

/// The names of the files that the server asks the game to have. It travels as a bare list.
using RequiredFilesConfig = std::vector<std::string>;

}  // namespace PBConfig
