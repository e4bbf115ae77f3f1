/*
 * Spreads haptics that arrive close together over time. EnqueueHaptic plays the first at once and
 * queues the rest with a launch time, and Tick plays what is due and regularly forgets the ids
 * seen.
 */
#include "platform/device/MMVibrationsWrapper.h"

#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "log/BDebug.h"
#include "platform/device/QFNHapticManager.h"

namespace QFN {

void MMVibrationsWrapper::InitializeByContext(IContext& context) {
    FollowConfig(context.Resolve<IConfig>(), this, &MMVibrationsWrapper::SetupSystemConfig);
}

void MMVibrationsWrapper::EnqueueHaptic(ImpactPreset preset, int id) {
    // An id already taken since the last clearing is dropped.
    if (!_enabled || std::ranges::count(_hapticsThisTick, id) > 0) return;
    if (_hapticsThisTick.empty())
        QFNHapticManager::PlayPreset(preset);
    else
        _hapticQueue.push_back({preset, Time::Now() + _hapticQueuePause * _hapticsThisTick.size()});
    _hapticsThisTick.push_back(id);
}

void MMVibrationsWrapper::PlayHaptic(ImpactPreset preset) {
    if (_enabled) QFNHapticManager::PlayPreset(preset);
}

void MMVibrationsWrapper::Tick(double currentTime) {
    for (; !_hapticQueue.empty() && _hapticQueue.front().LaunchTime <= currentTime; _hapticQueue.pop_front())
        QFNHapticManager::PlayPreset(_hapticQueue.front().Type);
    // The ids are kept until more than one pause has passed since the last clearing.
    if (_lastClearTime + _hapticQueuePause >= currentTime) return;
    _lastClearTime = currentTime;
    _hapticsThisTick.clear();
}

void MMVibrationsWrapper::SetupSystemConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::SystemConfig>()) return;
    const FBConfig::SystemConfig system = config.TryGetDefaultFromDictionary<FBConfig::SystemConfig>();
    if (!system) return BDebug::LogError(LogCat::General, "SystemConfig is null");
    _hapticQueuePause = system.HapticQueuePause();
}

}  // namespace QFN
