#pragma once

#include "config/local/ILocalConfig.h"
#include "core/context/IContext.h"
#include "core/screens/ISpecializedResourceManager.h"
#include "engine/runtime/Promise.h"

namespace QFN {
class IAssetsManager;
class IBundleInfoProvider;
class IBundleManager;
}  // namespace QFN

namespace QFN::LocalConfigs {

class ILocalConfigObjectRuntime;

/// The store of the configs that ship as data assets: a generic set, and a set for each city that is swapped when the
/// player travels. Owned by the global context. The game names no config for either set.
class LocalConfig : public ContextService, public ILocalConfig, public ISpecializedResourceManager {
public:
    explicit LocalConfig(std::vector<std::string> genericConfigs = {}, std::vector<std::string> locationConfigs = {});

    /// Until then it finds only the assets that are in memory.
    void InitializeByContext(IContext& context) override;

    /// Loads the assets "generic/<name>". Their entries stay for good.
    Promise<> LoadGeneric();
    /// Loads the assets "<city>/<name>" in place of the last city's, unless the city is blank or already loaded.
    void Reload(const std::string& locationUid);

    void TryReload(const std::string& screenBeingLoaded, ScreenType screenType) override;
    [[nodiscard]] bool IsLoading() const override { return _isLoadingForLocation; }
    [[nodiscard]] bool HasFailed() const override { return _failedToLoadForLocation; }
    void ResetFailure() override { _failedToLoadForLocation = false; }
    [[nodiscard]] float Progress() const override { return _progress; }
    [[nodiscard]] bool IsRequired() const override { return true; }
    /// Whether the city's configs can be had without the network.
    [[nodiscard]] bool AreBundlesLoaded(const std::string& locationUid) const;

private:
    using ConfigObject = std::shared_ptr<const ILocalConfigObjectRuntime>;

    [[nodiscard]] const Entries* FindEntries(const std::type_info& type) const override;
    [[nodiscard]] std::shared_ptr<const LocalConfigEntryBase> FindEntry(const std::type_info& type,
                                                                        std::string_view key) const override;

    /// One promise for each name that has an entry type.
    [[nodiscard]] std::vector<PromiseBase> Load(std::string_view folder, std::span<const std::string> names,
                                                bool isForLocation);
    void CacheEntries(std::type_index entryType, const ConfigObject& object, bool isForLocation);
    void DisposeLastLocationEntries();

    Ref<IContext> _context;
    Service<IAssetsManager> _assetsManager;
    Service<IBundleManager> _bundleManager;
    Service<IBundleInfoProvider> _bundleInfoProvider;
    std::vector<std::string> _localGenericConfigsToLoad;
    std::vector<std::string> _localLocationConfigsToLoad;
    std::map<std::type_index, Entries> _dictOfConfigs;
    std::vector<std::pair<std::type_index, std::string>> _loadedForCurrentLocation;
    std::string _loadedLocationUid;
    bool _isLoadingForLocation = false;
    bool _failedToLoadForLocation = false;
    float _progress = 0;
};

}  // namespace QFN::LocalConfigs
