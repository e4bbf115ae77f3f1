#pragma once

#include "engine/animation/Curve.h"

namespace QFN {

template <class T>
class TypeBuilder;

/// How the board slides when the helping-hands picture makes room for itself. A settings asset that the level screen's
/// template names.
struct HelpingHandsAnimationSettings {
    static void Describe(TypeBuilder<HelpingHandsAnimationSettings>& type);

    float GridMoveDuration = 5;
    Vec3 GridMoveOffset{0, 100, 0};
    Curve GridEaseType = Curve(Ease::InOutSine);
};

}  // namespace QFN
