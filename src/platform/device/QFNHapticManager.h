#pragma once

#include "base/ImpactPreset.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

/// Where a device's motor is attached: a system of the runtime. A desktop has none, so nobody listens.
struct HapticEngine {
    Signal<ImpactPreset> played;
    bool started = true;
};

/// The bridge to the motor.
namespace QFNHapticManager {

[[nodiscard]] inline bool IsEngineRunning() {
    return System<HapticEngine>().started && System<HapticEngine>().played.HasListeners();
}
inline void StartEngine() { System<HapticEngine>().started = true; }
inline void TryStartHapticEngine() { StartEngine(); }
inline void StopHapticEngine() { System<HapticEngine>().started = false; }
inline void ReleaseFeedbackGenerators() { System<HapticEngine>().played.Clear(); }

inline void PlayPreset(ImpactPreset preset) {
    if (IsEngineRunning()) System<HapticEngine>().played(preset);
}
inline void LightImpactHaptic() { PlayPreset(ImpactPreset::LightImpact); }
inline void MediumImpactHaptic() { PlayPreset(ImpactPreset::MediumImpact); }
inline void HeavyImpactHaptic() { PlayPreset(ImpactPreset::HeavyImpact); }

}  // namespace QFNHapticManager
}  // namespace QFN
