#pragma once

#include <optional>
#include <span>

#include "base/Enum.h"
#include "config_catalog/ConfigKeys.h"

namespace FBConfig {
struct TableSchema;
}

namespace QFN {

class Data;

/// Of a manifest's entry. A Fixed config goes back to the shipped copy at every start.
QFN_ENUM(ConfigTypes, int, Normal, Fixed);

/// How a config is stored and served. The last two are FlatBuffers, read as views or as object forms.
enum class ConfigKind { Protobuf, InPlace, Unpacked };

/// One config, by the name of its record type.
struct ConfigListing {
    std::string_view recordName;
    ConfigKind kind = ConfigKind::Protobuf;

    /// The configs that the app loads, in load order. The loader adds the texts and the local asset indexes.
    [[nodiscard]] static std::span<const ConfigListing> AppList();
    [[nodiscard]] static std::optional<ConfigListing> Find(std::string_view recordName);

    [[nodiscard]] std::string Key() const;
    /// Of a FlatBuffers config.
    [[nodiscard]] const FBConfig::TableSchema& RootTable() const;

    /// The config's file, from a map of uid to fields. Tables are sorted by uid, and protobuf records keep their order.
    /// Throws a DataError that points at the fault.
    [[nodiscard]] Bytes Write(const Data& records) const;
};

inline constexpr ConfigListing TextConfigListing{"TextConfig", ConfigKind::InPlace};

/// The indexes of the shipped bundles: their keys, and the names of their record types.
inline constexpr std::pair<std::string_view, std::string_view> LocalAssetIndexes[] = {
    {ConfigUtils::LocalBundleIndexKey, "BundleIndexConfig"},
    {ConfigUtils::LocalBundleInfoKey, "BundleInfoConfig"},
    {ConfigUtils::LocalSpriteAtlasIndexKey, "SpriteAtlasIndexConfig"},
};

}  // namespace QFN
