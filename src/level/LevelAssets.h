#pragma once

#include "level/M3LLoader.h"

namespace QFN {

class GenericResourceProvider;
class IAssetsManager;

/// The level loader's files, from the game's bundles. Owned by the global context.
class LevelAssets final : public ILevelAssets, public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    Promise<std::optional<Bytes>> LoadLevelFile(const std::string& assetName) override;
    Promise<std::optional<Data>> LoadSpawnerSettings(const std::string& assetName) override;

private:
    Service<GenericResourceProvider> _provider;
    Service<IAssetsManager> _assetsManager;
};

}  // namespace QFN
