#pragma once

#include "config/IConfig.h"

namespace QFN {

class IContext;

/// Hands the server's bundle and atlas indexes to the asset system, at start-up and whenever one of them is replaced.
/// Owned by the global context.
class BundlesConfigUpdater : public Object {
public:
    // TODO(AssetsManager): add SetAssetManager(assetsManager), which keeps it for the restart after each merge

    /// Merges at once. It may be called again.
    void Initialize(IContext& context);

private:
    void Init(IConfig& config, const UpdatedConfigs& updatedConfigs);
};

}  // namespace QFN
