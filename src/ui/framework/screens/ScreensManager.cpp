/*
 * Accepts or refuses a change of screen and decides what happens to the screens that are not on
 * show. ShowScreen starts the routine that does the change over many frames, and
 * _showingInProgress keeps a second one out until it ends. Pairs of controller and view live in
 * ControllerViewMap, where a hidden screen may stay for reuse. They leave it through Dispose,
 * which is reached when a screen is left, when memory runs low, on a restart or after a failed
 * load.
 */
#include "ui/framework/screens/ScreensManager.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "account/login/AccountManager.h"
#include "assets/IAssetsManager.h"
#include "assets/bundles/LocationBundleManager.h"
#include "base/TypeName.h"
#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "core/analytics/FunnelTracker.h"
#include "core/commands/CommandQueues.h"
#include "core/context/AppInterfaces.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/diagnostics/ErrorMonitor.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/widgets/behaviours/AnimatorShowable.h"

namespace QFN {

void ScreensManager::Describe(TypeBuilder<ScreensManager>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_transitionManager, Curtain);
}

void ScreensManager::InitializeByContext(IContext& context) {
    BaseViewsManager::InitializeByContext(context);
    context.Inject(_screenCommandManager, _screensBuilder, _restarter, _errorMonitor, _config);
    IConfig::OnConfigUpdated.Add(this, &ScreensManager::SetConfig);
    AppWideState::OnLowMemory.Add(this, &ScreensManager::OnLowMemoryHandler);
}

void ScreensManager::OnDestroy() {
    // A change that a restart or quitting cuts short is not one that got stuck.
    if (_showingInProgress && FunnelTracker::IsRunning(Funnel::LoadingScreens))
        FunnelTracker::EndFunnel(Funnel::LoadingScreens);
    _currentControllerView = _leavingControllerView = nullptr;
    BaseViewsManager::OnDestroy();
}

void ScreensManager::SetConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::SystemConfig>()) return;
    const auto system = config.TryGetDefaultFromDictionary<FBConfig::SystemConfig>();
    if (!system || system.EnableCachingForScreens().empty()) {
        return BDebug::LogError(LogCat::Config, "EnableCachingForScreens is not found: {} is null ",
                                system ? "EnableCachingForScreens" : "systemConfig");
    }
    // Cleared only after the checks, so an update without the list leaves the former one in force.
    _enableCachingForScreens.clear();
    for (const auto& name : system.EnableCachingForScreens()) _enableCachingForScreens.emplace_back(name);
}

// True means that the change was accepted and has been started, not that the screen is there.
// False leaves the current and next types untouched.
bool ScreensManager::ShowScreen(ScreenType screenType, CommandPtr transitionCommands, const CreatorLookup& creatorOf) {
    // A pending restart uses up this call: the game restarts and the requested screen is not
    // shown.
    if (std::exchange(_restartRequested, false)) {
        _restarter->Restart();
        return false;
    }
    if (_showingInProgress) {
        CrashLoggerService::Log(
            "Screen '{}' loading failed. ShowScreenRoutine is still in progress (or not finished correctly).",
            screenType);
        return false;
    }
    FunnelTracker::StartFunnel(Funnel::LoadingScreens, fmt::format("{}->{}", _currentScreenType, screenType));
    _config->TriggerOnConfigUpdated();
    AccountManager::UpdateUserProfile();

    // From here _currentScreenType names the target while the old screen is still on show;
    // ShownScreenType tells what is really there. A failed change sets it back.
    _currentScreenType = _nextScreen = ReachableScreen(screenType);
    _showingInProgress = true;
    // The creator is looked up for _nextScreen, as ReachableScreen may have put the main screen in
    // place of the map.
    StartRoutine(ShowScreenRoutine({std::move(transitionCommands), creatorOf(_nextScreen)}));
    return true;
}

// Only the map depends on the bundles of the current location. If they are not loaded, the first
// call fills in the city, their loading is started, and the player goes to the main screen instead
// of waiting.
ScreenType ScreensManager::ReachableScreen(ScreenType screenType) {
    if (screenType != ScreenType::MapScreen) return screenType;
    auto& cities = _context->Resolve<LocationBundleManager>();
    std::string city;
    if (cities.AreCurrentLocationBundlesLoaded(city)) return screenType;
    cities.TryLoadSingleLocationBundles(city);
    FunnelTracker::UpdateFunnel(Funnel::LoadingScreens, fmt::format("{}->MainScreen", _currentScreenType));
    return ScreenType::MainScreen;
}

void ScreensManager::HideScreen(IController& controller) {
    CrashLoggerService::Log("HideScreen {}", TypeName(typeid(controller)));
}

// Null when nothing is shown, and also when the controller is not a screen's, so callers have to
// test it.
IScreensController* ScreensManager::GetCurrentController() const {
    return _currentControllerView ? dynamic_cast<IScreensController*>(_currentControllerView->Controller.get())
                                  : nullptr;
}

ScreenType ScreensManager::ShownScreenType() const {
    return static_cast<ScreenType>(_currentControllerView ? _currentControllerView->ViewType : 0);
}

bool ScreensManager::IsScreenCached(ScreenType screenType) const {
    return std::ranges::count(ControllerViewMap, ToUnderlying(screenType), &ControllerView::ViewType) > 0;
}

// Disposes of hidden screens, but spares the current and the leaving pair and whatever is in the
// current screen's group. During a change _currentScreenType is already the target, so a screen
// being made is spared; the previous type then covers the one still on show.
void ScreensManager::OnLowMemoryHandler() {
    const auto belongsTo = [](const ControllerView& pair, ScreenType type) {
        const auto* controller = dynamic_cast<const IScreensController*>(pair.Controller.get());
        return pair.ViewType == ToUnderlying(type) || (controller && controller->IsInSameGroup(type));
    };
    // Walks over a copy, as Dispose takes pairs out while the loop is running.
    for (const std::vector pairs = ControllerViewMap; const ControllerViewPtr& pair : pairs) {
        const bool isInUse =
            pair == _currentControllerView || pair == _leavingControllerView || belongsTo(*pair, _currentScreenType);
        if (!isInUse && !(_showingInProgress && belongsTo(*pair, _previousScreenType))) Dispose(pair);
    }
    _assetsManager->ReleaseAssets();
}

void ScreensManager::Restart() {
    // Has to come first, or a running change would go on with pairs that are disposed of below.
    StopRoutines();
    for (const ControllerViewPtr& shown : {_leavingControllerView, _currentControllerView})
        if (shown) HideAndDispose(shown, true);
    _currentControllerView = _leavingControllerView = nullptr;
    // The pairs left by now are not on show, so they are disposed of without Hide.
    for (const std::vector pairs = ControllerViewMap; const ControllerViewPtr& pair : pairs) Dispose(pair);
}

void ScreensManager::HideAndDispose(const ControllerViewPtr& pair, bool force) {
    Guard("Hiding a screen", [&] { pair->Controller->Hide(); });
    const std::string name = ToString(static_cast<ScreenType>(pair->ViewType));
    // A screen named in EnableCachingForScreens stays hidden in ControllerViewMap for its next
    // visit, unless force is set. The name has to match ToString of its type exactly.
    if (force || std::ranges::count(_enableCachingForScreens, name) == 0) Dispose(pair);
#ifdef __GLIBC__
    // A screen that goes frees its board, pools and pictures at once; hand the heap's free pages back to the system
    // rather than let them count against the game until they are reused.
    malloc_trim(0);
#endif
}

void ScreensManager::Dispose(const ControllerViewPtr& pair) {
    try {
        // A view that another pair also uses is left alone, and only this pair's controller is
        // disposed of. Otherwise the view frees its resources first, while both contexts still
        // exist.
        ViewPresenter* view = IsViewShared(*pair) ? nullptr : pair->View.Get();
        if (view) view->DisposeResources();
        pair->Controller->DisposeContext();
        if (view) view->DisposeContext();
    } catch (const std::exception& error) {
        const std::string line = fmt::format("DISPOSE SCREEN EXCEPTION : {}\n{} on {}", error.what(),
                                             TypeName(typeid(error)), pair->PrefabName);
        BDebug::LogError(LogCat::Resources, line);
        CrashLoggerService::Log(line);
    }
    // Outside the try, so a pair whose disposal threw is removed as well and is not used again.
    RemovePair(pair);
}

}  // namespace QFN
