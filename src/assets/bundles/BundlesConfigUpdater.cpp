/*
 * Passes replaced bundle and atlas tables from the config to their two providers, then restarts
 * the asset manager.
 */
#include "assets/bundles/BundlesConfigUpdater.h"

#include "assets/AssetsManager.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "config_tables/BundleTables.h"
#include "core/context/IContext.h"

namespace QFN {

using namespace FBConfig;

void BundlesConfigUpdater::Initialize(IContext& context) {
    // The providers must be in place first, because following the config runs Init at once.
    context.Inject(_bundleInfoProvider, _spriteAtlasInfoProvider);
    FollowConfig(context.Resolve<IConfig>(), this, &BundlesConfigUpdater::Init);
}

void BundlesConfigUpdater::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<BundleIndexConfigT, BundleInfoConfigT, SpriteAtlasIndexConfigT>()) return;
    _bundleInfoProvider->MergeConfigs(config.Get<BundleIndexConfigT>(), config.Get<BundleInfoConfigT>());
    _spriteAtlasInfoProvider->MergeConfig(config.Get<SpriteAtlasIndexConfigT>());
    // Comes last, so that the restarted manager meets the merged indexes. Until SetAssetManager is
    // called, a merge restarts nothing.
    if (_assetsManager) _assetsManager->Restart();
}

}  // namespace QFN
