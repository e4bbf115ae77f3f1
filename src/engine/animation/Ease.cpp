/*
 * Computes the curved eases from the In curve of their family. Evaluate settles the ends, Step and
 * Linear first, then splits the place in the enum into family and direction, and gets Out and
 * InOut by mirroring what EaseIn returns.
 */
#include "engine/animation/Ease.h"

#include "base/Math.h"

namespace QFN {
namespace {

/// The eases come in threes (In, Out, InOut), in this order.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

/// Parabolas of one gravity, each a quarter as high as the one before, read backwards from the drop.
float BounceIn(float t) {
    const float x = (1 - t) * 2.75f;
    const auto arc = [x](float middle, float halfWidth) { return halfWidth * halfWidth - (x - middle) * (x - middle); };
    // The arcs meet at 0 where x is 1, 2 and 2.5, so the highest is the one that x lies under.
    return std::max({arc(0, 1), arc(1.5f, 0.5f), arc(2.25f, 0.25f), arc(2.625f, 0.125f)});
}

float EaseIn(Family family, float t, float overshoot) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * Pi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        // 2^10 - 1 is 1023, so this runs from 0 to 1.
        case Family::Expo: return (std::exp2(10 * t) - 1) / 1023;
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / 0.3f);
        case Family::Back: return t * t * ((overshoot + 1) * t - overshoot);
        case Family::Bounce: return BounceIn(t);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float time, float overshoot) {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    if (ease == Ease::Step) return 0;
    if (ease <= Ease::Linear) return time;
    // OutBack is 25 places after InSine: 25 / 3 is 8, Back, and 25 % 3 is 1, Out.
    const int index = ToUnderlying(ease) - ToUnderlying(Ease::InSine);
    const auto in = [&](float t) { return EaseIn(static_cast<Family>(index / 3), t, overshoot); };
    if (index % 3 == 0) return in(time);
    if (index % 3 == 1) return 1 - in(1 - time);
    return time < 0.5f ? in(2 * time) / 2 : 1 - in(2 - 2 * time) / 2;
}

}  // namespace QFN
