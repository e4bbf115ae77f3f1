#include "config/BundlesConfigUpdater.h"

#include "assets/AssetsManager.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "config/fb/BundleTables.h"
#include "core/context/IContext.h"

namespace QFN {

using namespace FBConfig;

void BundlesConfigUpdater::Initialize(IContext& context) {
    context.Inject(_bundleInfoProvider, _spriteAtlasInfoProvider);
    Init(context.Resolve<IConfig>(), UpdatedConfigs::All());
    IConfig::OnConfigUpdated.Remove(this, &BundlesConfigUpdater::Init);
    IConfig::OnConfigUpdated.Add(this, &BundlesConfigUpdater::Init);
}

void BundlesConfigUpdater::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<BundleIndexConfigT, BundleInfoConfigT, SpriteAtlasIndexConfigT>()) return;
    _bundleInfoProvider->MergeConfigs(config.Get<BundleIndexConfigT>(), config.Get<BundleInfoConfigT>());
    _spriteAtlasInfoProvider->MergeConfig(config.Get<SpriteAtlasIndexConfigT>());
    if (_assetsManager) _assetsManager->Restart();
}

}  // namespace QFN
