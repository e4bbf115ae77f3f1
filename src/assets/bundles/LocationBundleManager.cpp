/*
 * Keeps a queue of cities to download and tells whether a city's bundles are present.
 * TryLoadSingleLocationBundles adds a task and sees to it that a routine runs, which looks at the
 * front task about once a second until the queue is empty. The bundle events only update the
 * tasks; Observe starts the downloads, removes tasks and announces the end or the failure. Once a
 * simulator exists, presence, progress and downloads go to it in place of the bundle manager.
 */
#include "assets/bundles/LocationBundleManager.h"

#include "account/login/IAccountManager.h"
#include "account/player/Player.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/EditorLocationBundleLoadingSimulator.h"
#include "core/AppDefinesConverter.h"
#include "core/events/IEventDispatcher.h"
#include "log/BDebug.h"

namespace QFN {

// Both are defined here because the unique_ptr member needs the simulator's complete type to
// delete it, and the header only declares that type.
LocationBundleManager::LocationBundleManager() = default;
LocationBundleManager::~LocationBundleManager() = default;

void LocationBundleManager::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_bundleManager, _bundleInfoProvider, _eventDispatcher);
    // May be null, in which case AreCurrentLocationBundlesLoaded reports no city.
    _accountManager = context.TryResolve<IAccountManager>();
    _eventDispatcher->AddListener(this, &LocationBundleManager::OnBundleLoaded);
    _eventDispatcher->AddListener(this, &LocationBundleManager::OnBundleFailed);
}

std::vector<std::string> LocationBundleManager::GetBundleNamesListFor(const std::string& cityUid) {
    if (const auto* names = _bundleNamesForCityMap.Find(cityUid)) return *names;
    // The closing slash keeps apart cities whose names begin alike: "rome" does not match
    // "downloadable/romeo/…".
    const std::string prefix = fmt::format("{}{}/", BundleInfo::DownloadablePrefix, cityUid);
    auto names = _bundleInfoProvider->GetBundleNamesFor([&](const auto& name) { return name.starts_with(prefix); });
    // With none, the server's index may just not have arrived yet.
    if (!names.empty()) _bundleNamesForCityMap[cityUid] = names;
    return names;
}

float LocationBundleManager::GetLoadingProgress(const std::string& bundleName) const {
    if (_simulator) return _simulator->IsBundleLoaded(bundleName) ? 1 : 0;
    return _bundleManager->GetBundleLoadingProgress(bundleName);
}

bool LocationBundleManager::IsBundleLoadedAnywhere(const std::string& bundleName) const {
    if (_simulator) return _simulator->IsBundleLoaded(bundleName);
    return _bundleManager->IsBundleLoadedAnywhere(bundleName);
}

float LocationBundleManager::GetLocationLoadingProgress(const std::string& cityUid) {
    const auto names = GetBundleNamesListFor(cityUid);
    if (names.empty()) {
        BDebug::LogError(LogCat::General, "Not bundles found for {}", cityUid);
        return 1;
    }
    // Bundles weigh the same whatever their size: progress of 1, 0.5 and 0 gives 1.5 / 3 = 0.5.
    float sum = 0;
    for (const std::string& name : names) sum += GetLoadingProgress(name);
    return sum / static_cast<float>(names.size());
}

bool LocationBundleManager::AreLocationBundlesLoaded(const std::string& cityUid) {
    if (_loadedLocations.contains(cityUid)) return true;
    const auto names = GetBundleNamesListFor(cityUid);
    const auto isPresent = [this](const std::string& name) { return IsBundleLoadedAnywhere(name); };
    // The check for no names is needed because all_of accepts an empty list. A yes is remembered
    // and not checked again, while a no is worked out anew on the next call.
    if (names.empty() || !std::ranges::all_of(names, isPresent)) return false;
    _loadedLocations.insert(cityUid);
    return true;
}

bool LocationBundleManager::AreCurrentLocationBundlesLoaded(std::string& currentLocationUid) {
    IPlayer* player = _accountManager ? _accountManager->LocalPlayer() : nullptr;
    // Written before the result is known, so without a player the caller gets an empty string and
    // not its old value.
    currentLocationUid = player ? std::string(player->CurrentLocationUid()) : "";
    return !Trim(currentLocationUid).empty() && AreLocationBundlesLoaded(currentLocationUid);
}

void LocationBundleManager::TryLoadSingleLocationBundles(const std::string& cityUid) {
    if (Trim(cityUid).empty()) return;
    TryStartSimulator();
    if (!IsLocationBeingLoaded(cityUid)) {
        // The task gets its own copy of the names, from which bundles are struck off as they
        // arrive. The event marks the queueing; the download itself waits until the task is at the
        // front.
        _loadingTasks.push_back({cityUid, GetBundleNamesListFor(cityUid)});
        _eventDispatcher->TriggerEventNextFrame(LocationLoadStarted{.LocationUid = cityUid});
    }
    if (!_observerUpdateRoutine) _observerUpdateRoutine = StartRoutine(this, UpdateObservers());
}

bool LocationBundleManager::IsLocationBeingLoaded(std::string_view cityUid) const {
    return std::ranges::count(_loadingTasks, cityUid, &LocationLoadingTask::LocationUid) > 0;
}

void LocationBundleManager::OnBundleLoaded(const BundleBgLoadedEvent& event) {
    // Waiting cities are searched too, not just the front one. An emptied task stays queued until
    // Observe reaches it and announces the end.
    for (LocationLoadingTask& task : _loadingTasks) std::erase(task.BundleNames, event.BundleName);
}

void LocationBundleManager::OnBundleFailed(const BundleBgFailedEvent& event) {
    for (LocationLoadingTask& task : _loadingTasks) {
        if (std::ranges::count(task.BundleNames, event.BundleName) > 0) task.HasFailedBundle = true;
    }
}

// One task is handled per pass, so three queued cities whose bundles are all present end after
// about 0, 1 and 2 seconds.
Routine LocationBundleManager::UpdateObservers() {
    while (IsAnyBeingLoaded()) {
        Observe(_loadingTasks.front());
        co_await Seconds(1);
    }
}

void LocationBundleManager::Observe(LocationLoadingTask& task) {
    // No event announces a bundle that turns out to be on the disk.
    std::erase_if(task.BundleNames, [this](const std::string& name) { return IsBundleLoadedAnywhere(name); });
    // Tested before the failure flag, so a city whose bundles are all present by now ends normally
    // even if one had failed. The event takes the uid before pop_front destroys the task, and
    // nothing may touch task afterwards.
    if (task.BundleNames.empty()) {
        _eventDispatcher->TriggerEventNextFrame(LocationLoadEnded{.LocationUid = task.LocationUid});
        return _loadingTasks.pop_front();
    }
    // The request goes out on the task's first pass only; later passes just check on it.
    if (!std::exchange(task.IsStarted, true)) {
        if (_simulator)
            _simulator->DownloadBundleInBackground(task.BundleNames);
        else
            _bundleManager->DownloadBundleInBackground(task.BundleNames);
    }
    // The bundle manager only logs a bundle that the index does not know, and no event would ever end the wait for it.
    const auto isUnknown = [this](const std::string& name) { return !_bundleInfoProvider->GetBundleInfo(name); };
    if (task.HasFailedBundle || std::ranges::any_of(task.BundleNames, isUnknown)) {
        _eventDispatcher->TriggerEventNextFrame(LocationLoadFailed{.LocationUid = task.LocationUid});
        // Makes room for the next city, and lets a later call queue this one again with a fresh
        // task.
        _loadingTasks.pop_front();
    }
}

void LocationBundleManager::TryStartSimulator() {
    // Runs on each load request, so the setting is read again until a simulator exists, which is
    // then kept.
    if (_simulator || !_context || !AppDefinesConverter::QfnDebug ||
        !EditorLocationBundleLoadingSimulator::EditorSimulationModeEnabled())
        return;
    _simulator = std::make_unique<EditorLocationBundleLoadingSimulator>(*_context);
}

}  // namespace QFN
