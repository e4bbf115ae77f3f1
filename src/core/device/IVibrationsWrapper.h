#pragma once

#include "base/ImpactPreset.h"

namespace QFN {

/// Short vibrations for the game's moments. Resolved from the global context; silent until the player's settings
/// enable it.
class IVibrationsWrapper {
public:
    virtual ~IVibrationsWrapper() = default;

    [[nodiscard]] virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    /// For bursts: an id plays once in a short window, and different ids are spaced out into pulses.
    virtual void EnqueueHaptic(ImpactPreset preset, int id) = 0;
    virtual void PlayHaptic(ImpactPreset preset) = 0;
};

}  // namespace QFN
