#pragma once

#include "assets/AssetsManager.h"
#include "assets/bundles/AssetBundleManager.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/PriorityLoader.h"

namespace QFN {

class ConfigReader;
class ScopedContext;

/// The whole asset stack. Its parts only point at each other, so keep them all, or let a context do so.
struct AssetBundleConfig {
    /// Adds each part to the context's waiting batch.
    void AddTo(ScopedContext& context) const;

    std::shared_ptr<IBundleInfoProvider> BundleInfoProvider;
    std::shared_ptr<ISpriteAtlasInfoProvider> SpriteAtlasInfoProvider;
    std::shared_ptr<PersistentBundleManifestProvider> PersistentManifest;
    std::shared_ptr<QFN::PriorityLoader> PriorityLoader;
    std::shared_ptr<AssetBundleManager> BundleManager;
    std::shared_ptr<QFN::AssetsManager> AssetsManager;
};

namespace AssetsManagerFactory {

/// Over the indexes that shipped with the game. The event bus and the network status may be null.
[[nodiscard]] AssetBundleConfig CreateStandardAssetsManager(const ConfigReader& config,
                                                            ICoroutineExecutor& coroutineExecutor,
                                                            Service<IEventDispatcher> eventDispatcher,
                                                            Service<INetworkStatusObserver> networkStatusObserver);

}  // namespace AssetsManagerFactory
}  // namespace QFN
