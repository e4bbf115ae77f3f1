#pragma once

#include "base/OrderedMap.h"
#include "core/context/IContext.h"

namespace QFN {

class IEventDispatcher;

/// Stands in for the downloads of the cities' bundles in a developers' build whose stored setting asks for it, so that
/// a city's loading can be watched without a slow network: each bundle arrives ten seconds after it was first asked
/// for. Owned by the city bundle manager, which then asks it in place of the bundle manager.
class EditorLocationBundleLoadingSimulator : public Object {
public:
    static constexpr std::string_view SettingKey = "ENABLE_CITY_BUNDLE_SIMULATOR";
    static constexpr float DownloadSeconds = 10;

    [[nodiscard]] static bool EditorSimulationModeEnabled();
    static void SetEditorSimulationModeEnabled(bool enabled);

    explicit EditorLocationBundleLoadingSimulator(IContext& context);

    [[nodiscard]] bool IsBundleLoaded(const std::string& bundleName) const {
        return _loadedBundles.contains(bundleName);
    }
    /// A bundle that has arrived or is on its way is not asked for again.
    void DownloadBundleInBackground(const std::vector<std::string>& bundles);

private:
    OrderedSet<std::string> _loadedBundles, _bundlesBeingLoadedNow;
    Service<IEventDispatcher> _eventDispatcher;
};

}  // namespace QFN
