/*
 * Builds the asset stack and offers its parts to a context. CreateStandardAssetsManager makes the
 * parts in the order in which they need each other: the info providers first, then the bundle
 * manager over them, then the Init that ties the assets manager to both. AddTo registers the
 * finished parts under the types by which they are looked up.
 */
#include "assets/AssetsManagerFactory.h"

#include "config/ConfigReader.h"
#include "core/context/ScopedContext.h"

namespace QFN {

void AssetBundleConfig::AddTo(ScopedContext& context) const {
    context.AddServiceToRegister<IBundleInfoProvider>(BundleInfoProvider);
    context.AddServiceToRegister<ISpriteAtlasInfoProvider>(SpriteAtlasInfoProvider);
    context.AddServiceToRegister<PersistentBundleManifestProvider>(PersistentManifest);
    context.AddServiceToRegister<IPriorityLoader>(PriorityLoader);
    // The bundle manager and the assets manager are each added twice, by interface and by class,
    // with the same object behind both.
    context.AddServiceToRegister<IBundleManager>(BundleManager);
    context.AddServiceToRegister<AssetBundleManager>(BundleManager);
    context.AddServiceToRegister<IAssetsManager>(AssetsManager);
    context.AddServiceToRegister<QFN::AssetsManager>(AssetsManager);
}

AssetBundleConfig AssetsManagerFactory::CreateStandardAssetsManager(
    const ConfigReader& config, ICoroutineExecutor& coroutineExecutor, Service<IEventDispatcher> eventDispatcher,
    Service<INetworkStatusObserver> networkStatusObserver) {
    // BundleManager is left out here and stays null for now, since its constructor takes other
    // parts of this stack.
    AssetBundleConfig stack{.BundleInfoProvider = std::make_shared<CachedBundleInfoProvider>(
                                config.Get<FBConfig::BundleIndexConfigT>(ConfigUtils::LocalBundleIndexKey),
                                config.Get<FBConfig::BundleInfoConfigT>(ConfigUtils::LocalBundleInfoKey)),
                            .SpriteAtlasInfoProvider = std::make_shared<DefaultSpriteAtlasInfoProvider>(
                                config.Get<FBConfig::SpriteAtlasIndexConfigT>(ConfigUtils::LocalSpriteAtlasIndexKey)),
                            .PersistentManifest = std::make_shared<PersistentBundleManifestProvider>(),
                            .PriorityLoader = std::make_shared<PriorityLoader>(),
                            .AssetsManager = std::make_shared<AssetsManager>()};
    stack.SpriteAtlasInfoProvider->Initialize();
    stack.BundleManager = std::make_shared<AssetBundleManager>(
        stack.BundleInfoProvider, coroutineExecutor, std::move(eventDispatcher), stack.PriorityLoader,
        stack.PersistentManifest, std::move(networkStatusObserver));
    // This comes last because the loaders that Init makes are handed the bundle manager, which
    // must exist by then.
    stack.AssetsManager->Init(stack.BundleManager, stack.BundleInfoProvider, stack.SpriteAtlasInfoProvider);
    return stack;
}

}  // namespace QFN
