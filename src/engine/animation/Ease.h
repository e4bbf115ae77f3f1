#pragma once

#include "base/Enum.h"

namespace QFN {

/// How progress is spread over time. `Step` stays at the start and jumps at the end.
QFN_ENUM(Ease, int, Linear = 1, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
         InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
         InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce,
         Step);

/// Swings a tenth past the end.
inline constexpr float DefaultOvershoot = 1.70158f;

/// Exactly 0 at time 0 and 1 at time 1. Only the Back eases use `overshoot`.
[[nodiscard]] float Evaluate(Ease ease, float time, float overshoot = DefaultOvershoot);

}  // namespace QFN
