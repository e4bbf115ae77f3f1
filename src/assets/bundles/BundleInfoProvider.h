#pragma once

#include <functional>
#include <optional>

#include "assets/bundles/BundleInfo.h"
#include "config/ConfigDictionary.h"
#include "config_tables/BundleTables.h"
#include "engine/runtime/Object.h"

namespace QFN {

using BundleIndex = ConfigDictionary<FBConfig::BundleIndexConfigT>;
using BundleInfoConfigs = ConfigDictionary<FBConfig::BundleInfoConfigT>;
using SpriteAtlasIndex = ConfigDictionary<FBConfig::SpriteAtlasIndexConfigT>;

/// The bundle index: which bundle holds an asset, and which version of a bundle is current. In the global context.
class IBundleInfoProvider : public Object {
public:
    [[nodiscard]] virtual std::vector<std::string> GetBundleNamesFor(
        const std::function<bool(const std::string&)>& predicate) const = 0;
    /// Nothing, and an error line, for an unknown name.
    [[nodiscard]] virtual std::optional<BundleInfo> GetBundleInfo(const std::string& bundleName) = 0;
    /// The asset's name may have any case.
    [[nodiscard]] virtual std::optional<BundleInfo> GetBundleFromAsset(std::string_view assetName) = 0;
    [[nodiscard]] virtual std::vector<std::string> GetAllAssetNames() const = 0;
    [[nodiscard]] virtual bool ContainsAssetName(std::string_view assetName) const = 0;
    /// The file name of every bundle.
    [[nodiscard]] virtual std::vector<std::string> GetAllBundles() const = 0;
    /// Takes the server's pair of configs.
    virtual void MergeConfigs(BundleIndex bundleIndex, BundleInfoConfigs bundleInfoConfigs) = 0;
};

/// Lays the server's index over the shipped one: a shipped bundle serves until the server has other content for it.
class CachedBundleInfoProvider : public IBundleInfoProvider {
public:
    CachedBundleInfoProvider(BundleIndex localBundleIndex, BundleInfoConfigs localBundleInfoConfigs);

    std::vector<std::string> GetBundleNamesFor(const std::function<bool(const std::string&)>& predicate) const override;
    std::optional<BundleInfo> GetBundleInfo(const std::string& bundleName) override;
    std::optional<BundleInfo> GetBundleFromAsset(std::string_view assetName) override;
    std::vector<std::string> GetAllAssetNames() const override;
    bool ContainsAssetName(std::string_view assetName) const override;
    std::vector<std::string> GetAllBundles() const override;
    void MergeConfigs(BundleIndex bundleIndex, BundleInfoConfigs bundleInfoConfigs) override;

private:
    void AddNames(const BundleIndex& bundleIndex, const BundleInfoConfigs& bundleInfoConfigs);
    [[nodiscard]] std::shared_ptr<const FBConfig::BundleInfoConfigT> ChooseEntry(const std::string& bundleName) const;

    BundleIndex _localBundleIndexConfig, _remoteBundleIndexConfig;
    BundleInfoConfigs _localBundleInfoConfig, _remoteBundleInfoConfig;
    OrderedMap<std::string, BundleInfo> _configByBundle;
    OrderedSet<std::string> _allAssetNames, _allBundleNames;
};

/// Which atlas holds a sprite. In the global context.
class ISpriteAtlasInfoProvider : public Object {
public:
    virtual void Initialize() = 0;
    /// Empty for a sprite that stands alone.
    [[nodiscard]] virtual std::string GetAtlasForSprite(std::string_view spriteName) const = 0;
    virtual void MergeConfig(const SpriteAtlasIndex& spriteAtlasConfig) = 0;
};

/// The first atlas that lists a sprite keeps it.
class DefaultSpriteAtlasInfoProvider : public ISpriteAtlasInfoProvider {
public:
    explicit DefaultSpriteAtlasInfoProvider(SpriteAtlasIndex config) : _spriteAtlasConfig(std::move(config)) {}

    void Initialize() override;
    std::string GetAtlasForSprite(std::string_view spriteName) const override {
        return SpritesByAtlas.GetOr(spriteName);
    }
    void MergeConfig(const SpriteAtlasIndex& spriteAtlasConfig) override;

private:
    SpriteAtlasIndex _spriteAtlasConfig;
    OrderedMap<std::string, std::string> SpritesByAtlas;
};

}  // namespace QFN
