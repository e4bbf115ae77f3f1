#pragma once

#include <deque>

#include "assets/bundles/IBundleManager.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"

namespace QFN {

class EditorLocationBundleLoadingSimulator;
class IAccountManager;
class IBundleInfoProvider;
class IEventDispatcher;

/// Each follows on the next frame. A city's download that has started either ends or fails.
struct LocationLoadStarted : IEvent {
    std::string LocationUid;
};
struct LocationLoadEnded : IEvent {
    std::string LocationUid;
};
struct LocationLoadFailed : IEvent {
    std::string LocationUid;
};

/// Tells whether a city's bundles, "downloadable/<city>/…", are at hand, and fetches them one city at a time. A city
/// without any never counts as loaded. Owned by the global context.
class LocationBundleManager : public ContextService {
public:
    LocationBundleManager();
    ~LocationBundleManager() override;

    void InitializeByContext(IContext& context) override;

    [[nodiscard]] std::vector<std::string> GetBundleNamesListFor(const std::string& cityUid);
    [[nodiscard]] bool AreLocationBundlesLoaded(const std::string& cityUid);
    /// Hands out the player's current city; false when there is none.
    [[nodiscard]] bool AreCurrentLocationBundlesLoaded(std::string& currentLocationUid);
    [[nodiscard]] float GetLocationLoadingProgress(const std::string& cityUid);
    [[nodiscard]] float GetLoadingProgress(const std::string& bundleName) const;
    [[nodiscard]] bool IsBundleLoadedAnywhere(const std::string& bundleName) const;

    /// Queues the city, unless it is queued.
    void TryLoadSingleLocationBundles(const std::string& cityUid);
    [[nodiscard]] bool IsLocationBeingLoaded(std::string_view cityUid) const;
    [[nodiscard]] bool IsAnyBeingLoaded() const { return !_loadingTasks.empty(); }

private:
    struct LocationLoadingTask {
        std::string LocationUid;
        std::vector<std::string> BundleNames;
        bool HasFailedBundle = false;
        bool IsStarted = false;
    };

    void OnBundleLoaded(const BundleBgLoadedEvent& event);
    void OnBundleFailed(const BundleBgFailedEvent& event);
    Routine UpdateObservers();
    void Observe(LocationLoadingTask& task);
    /// In a developers' build whose setting asks for it, from the first download on.
    void TryStartSimulator();

    Service<IBundleManager> _bundleManager;
    Service<IBundleInfoProvider> _bundleInfoProvider;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IAccountManager> _accountManager;
    OrderedMap<std::string, std::vector<std::string>> _bundleNamesForCityMap;
    std::deque<LocationLoadingTask> _loadingTasks;
    OrderedSet<std::string> _loadedLocations{"paris"};
    RoutineHandle _observerUpdateRoutine;
    IContext* _context = nullptr;
    std::unique_ptr<EditorLocationBundleLoadingSimulator> _simulator;
};

}  // namespace QFN
