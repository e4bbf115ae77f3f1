#pragma once

#include <deque>
#include <unordered_map>

#include "assets/AssetLoaders.h"
#include "core/routines/ITickSystem.h"

namespace QFN {

/// `Speed` starts every load, and takes every asset out of its bundle, inside the call.
QFN_ENUM(LoadMode, int, Speed, Smooth);

/// Runs one load for a name at a time, and keeps what it loaded until memory runs low. Owned by the global context.
class AssetsManager : public IAssetsManager, public ITickable {
public:
    static inline QFN::LoadMode LoadMode = QFN::LoadMode::Smooth;

    void Init(const Service<IBundleManager>& bundleManager, const Service<IBundleInfoProvider>& bundleInfoProvider,
              const Service<ISpriteAtlasInfoProvider>& spriteAtlasInfoProvider);

    using IAssetsManager::LoadAsync;
    RecordPromise LoadAsync(const std::type_info& type, const std::string& assetName,
                            AssetLoadPriority priority) override;
    void ReleaseAssets() override;
    void ReleaseAsset(const std::string& assetName) override;

    /// Starts the queued loads, and tells those under way how far their bundles have come.
    void Tick() override;
    /// Forgets the loaded assets and the loads under way, which still answer their callers.
    void Restart();

private:
    struct Request {
        const std::type_info* type;
        std::string name;
        RecordPromise promise;
    };

    void LoadAsset(const Request& request);
    [[nodiscard]] static RecordPromise FromCache(const std::shared_ptr<AssetInBundle>& record,
                                                 const std::type_info& type);

    void ReportProgress();

    Service<IBundleManager> _bundleManager;
    Service<IBundleInfoProvider> _bundleInfoProvider;
    std::vector<std::unique_ptr<IAssetLoader>> _assetTypeLoaders;
    std::unordered_map<std::string, RecordPromise> PromiseByAssetPath;
    std::unordered_map<std::string, std::shared_ptr<AssetInBundle>> AssetLoadedCache;
    std::deque<Request> _assetsInQueue;
};

}  // namespace QFN
