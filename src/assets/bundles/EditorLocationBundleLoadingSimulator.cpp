/*
 * Imitates background downloads with timers: a name moves from the set under way to the loaded
 * set, and an event then tells listeners. Both sets live in memory only, so a new object starts
 * with nothing loaded.
 */
#include "assets/bundles/EditorLocationBundleLoadingSimulator.h"

#include "assets/bundles/IBundleManager.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN {

bool EditorLocationBundleLoadingSimulator::EditorSimulationModeEnabled() {
    return System<Settings>().GetInt(SettingKey) == 1;
}

void EditorLocationBundleLoadingSimulator::SetEditorSimulationModeEnabled(bool enabled) {
    System<Settings>().SetInt(SettingKey, enabled ? 1 : 0);
}

EditorLocationBundleLoadingSimulator::EditorLocationBundleLoadingSimulator(IContext& context)
    : _eventDispatcher(context.TryResolve<IEventDispatcher>()) {}

void EditorLocationBundleLoadingSimulator::DownloadBundleInBackground(const std::vector<std::string>& bundles) {
    for (const std::string& bundle : bundles) {
        // The insert fails for a name already under way, which also drops duplicates within one
        // list.
        if (_loadedBundles.contains(bundle) || !_bundlesBeingLoadedNow.insert(bundle)) continue;
        // The timers run side by side: three bundles asked for together all arrive after ten
        // seconds, not thirty.
        Rx::Invoke(this, DownloadSeconds, [this, bundle] {
            _bundlesBeingLoadedNow.erase(bundle);
            _loadedBundles.insert(bundle);
            if (_eventDispatcher) _eventDispatcher->TriggerEventNextFrame(BundleBgLoadedEvent{.BundleName = bundle});
        });
    }
}

}  // namespace QFN
