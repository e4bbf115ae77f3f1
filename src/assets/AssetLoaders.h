#pragma once

#include "assets/IAssetsManager.h"
#include "core/context/Service.h"

namespace QFN {

class IBundleInfoProvider;
class IBundleManager;
class ISpriteAtlasInfoProvider;

/// Takes one sort of asset out of its bundle. Owned by the assets manager, which uses the first that accepts.
class IAssetLoader : public Object {
public:
    [[nodiscard]] virtual bool CanLoad(const std::type_info& type, const std::string& assetName) const = 0;
    /// Resolves with no record when no bundle is known to hold the asset.
    virtual IAssetsManager::RecordPromise Load(const std::type_info& type, const std::string& assetName) = 0;
};

/// Any asset that the index lists under its own name, atlases among them.
class DefaultAssetLoader : public IAssetLoader {
public:
    DefaultAssetLoader(Service<IBundleManager> bundleManager, Service<IBundleInfoProvider> bundleInfoProvider)
        : _bundleManager(std::move(bundleManager)), _bundleInfoProvider(std::move(bundleInfoProvider)) {}

    bool CanLoad(const std::type_info& type, const std::string& assetName) const override { return true; }
    IAssetsManager::RecordPromise Load(const std::type_info& type, const std::string& assetName) override;

protected:
    /// What the index knows the asset's bundle by.
    [[nodiscard]] virtual std::string BundleKey(const std::string& assetName) const { return assetName; }
    virtual Promise<std::shared_ptr<const void>> Extract(LoadedBundle& bundle, const std::type_info& type,
                                                         const std::string& assetName);

private:
    Service<IBundleManager> _bundleManager;
    Service<IBundleInfoProvider> _bundleInfoProvider;
};

class SpriteInAtlasLoader : public DefaultAssetLoader {
public:
    SpriteInAtlasLoader(Service<IBundleManager> bundleManager, Service<IBundleInfoProvider> bundleInfoProvider,
                        Service<ISpriteAtlasInfoProvider> atlases)
        : DefaultAssetLoader(std::move(bundleManager), std::move(bundleInfoProvider)), _atlases(std::move(atlases)) {}

    bool CanLoad(const std::type_info& type, const std::string& assetName) const override;

private:
    std::string BundleKey(const std::string& assetName) const override;
    Promise<std::shared_ptr<const void>> Extract(LoadedBundle& bundle, const std::type_info& type,
                                                 const std::string& assetName) override;

    Service<ISpriteAtlasInfoProvider> _atlases;
};

/// Level files, loaded as Bytes. An index may list all those of a city under one key.
class Match3LevelsLoader : public DefaultAssetLoader {
public:
    using DefaultAssetLoader::DefaultAssetLoader;

    [[nodiscard]] static bool IsLevelAsset(std::string_view assetName);
    /// "levels_paris" for "Levels/paris/…".
    [[nodiscard]] static std::string GetLevelAssetName(std::string_view assetName);

    bool CanLoad(const std::type_info& type, const std::string& assetName) const override;

private:
    static constexpr std::string_view LevelSubstring = "levels/";

    std::string BundleKey(const std::string& assetName) const override { return GetLevelAssetName(assetName); }
};

}  // namespace QFN
