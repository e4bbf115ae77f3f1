#pragma once

#include "base/Enum.h"

namespace QFN {

/// The strength of a haptic impulse.
QFN_ENUM(ImpactPreset, int, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6);

}  // namespace QFN
