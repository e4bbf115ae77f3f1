/*
 * Loads a level's bytes and its decoded spawner settings asynchronously, giving `nullopt` when a
 * load yields nothing.
 */
#include "level/LevelAssets.h"

#include "assets/resources/GenericResourceProvider.h"

namespace QFN {

void LevelAssets::InitializeByContext(IContext& context) { context.Inject(_provider, _assetsManager); }

Promise<std::optional<Bytes>> LevelAssets::LoadLevelFile(const std::string& assetName) {
    return _provider->CacheAndLoadAsync<Bytes>(this, assetName).Then(this, [this, assetName](const auto& file) {
        // The cache entry is let go before the bytes are copied out, so `file` itself has to keep
        // them alive until the next line.
        _provider->ReleaseCached(assetName);
        return file ? std::optional(*file) : std::nullopt;
    });
}

Promise<std::optional<Data>> LevelAssets::LoadSpawnerSettings(const std::string& assetName) {
    return _assetsManager->LoadAsync<Bytes>(assetName).Then(this, [](const IAssetLoaded<Bytes>& settings) {
        return settings.Get() ? std::optional(Data::FromBinary(*settings.Get())) : std::nullopt;
    });
}

}  // namespace QFN
