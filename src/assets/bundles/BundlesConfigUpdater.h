#pragma once

#include "config/IConfig.h"
#include "core/context/Service.h"

namespace QFN {

class AssetsManager;
class IBundleInfoProvider;
class IContext;
class ISpriteAtlasInfoProvider;

/// Hands the server's bundle and atlas indexes to the asset system, at start-up and whenever one of them is replaced.
/// Owned by the global context.
class BundlesConfigUpdater : public Object {
public:
    /// It is restarted after each merge.
    void SetAssetManager(Service<AssetsManager> assetsManager) { _assetsManager = std::move(assetsManager); }

    /// Merges at once. It may be called again.
    void Initialize(IContext& context);

private:
    void Init(IConfig& config, const UpdatedConfigs& updatedConfigs);

    Service<IBundleInfoProvider> _bundleInfoProvider;
    Service<ISpriteAtlasInfoProvider> _spriteAtlasInfoProvider;
    Service<AssetsManager> _assetsManager;
};

}  // namespace QFN
