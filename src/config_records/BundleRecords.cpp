/*
 * Ties the asset and bundle indexes and the config manifest to their wire numbers. The index
 * records extend PBConfig, while ConfigsManifest and the ConfigMetadata entries in its map are
 * plain messages without a base.
 */
#include "config_records/BundleRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(BundleIndexConfig, Extends<PBConfig>(), (1, Uid), (2, Bundlename));
QFN_FIELDS(SpriteAtlasIndexConfig, Extends<PBConfig>(), (1, Uid), (2, Sprites));
QFN_FIELDS(BundleInfoConfig, Extends<PBConfig>(), (1, Uid), (2, Version), (3, Dependencies), (4, Hash),
           (5, BundleType));
QFN_FIELDS(LevelBundleConfig, Extends<PBConfig>(), (1, Uid), (2, AssetBundles), (3, AssetBundles_Regex));
QFN_FIELDS(Asset2BundleConfig, Extends<PBConfig>(), (1, Uid), (2, Bundlename));
QFN_FIELDS(ConfigMetadata, (1, Hash), (2, ConfigType));
QFN_FIELDS(ConfigsManifest, (1, Version), (2, Metadata), (3, VersionCode));

}  // namespace PBConfig
