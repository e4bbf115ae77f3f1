#include "config/BundlesConfigUpdater.h"

#include "config/fb/BundleTables.h"
#include "core/context/IContext.h"

namespace QFN {

using namespace FBConfig;

void BundlesConfigUpdater::Initialize(IContext& context) {
    // TODO(IBundleInfoProvider): resolve it into _bundleInfoProvider
    // TODO(ISpriteAtlasInfoProvider): resolve it into _spriteAtlasInfoProvider
    Init(context.Resolve<IConfig>(), UpdatedConfigs::All());
    IConfig::OnConfigUpdated.Remove(this, &BundlesConfigUpdater::Init);
    IConfig::OnConfigUpdated.Add(this, &BundlesConfigUpdater::Init);
}

void BundlesConfigUpdater::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<BundleIndexConfigT, BundleInfoConfigT, SpriteAtlasIndexConfigT>()) return;
    // TODO(IBundleInfoProvider): MergeConfigs(config.Get<BundleIndexConfigT>(), config.Get<BundleInfoConfigT>())
    // TODO(ISpriteAtlasInfoProvider): MergeConfig(config.Get<SpriteAtlasIndexConfigT>())
    // TODO(AssetsManager): Restart() it, if one was set
}

}  // namespace QFN
