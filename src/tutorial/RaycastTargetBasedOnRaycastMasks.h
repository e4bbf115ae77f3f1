// A lesson's overlay that holds every tap but those on the holes it leaves, which go through to what lies under them.
#pragma once

#include <vector>

#include "engine/input/Pointer.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

/// On the root of an overlay: the overlay and all below it let a touch through wherever one of the masks lies, so the
/// control under a hole is pressed as if the overlay were not there, and a tap that such a control takes is also
/// reported to the lesson, which hears it through `onClick`. A tap in a hole that falls beside every control does
/// nothing, as it would without the overlay, and the lesson goes on waiting. Elsewhere the overlay blocks as it draws.
class RaycastTargetBasedOnRaycastMasks : public Component, public IHitFilter {
public:
    static void Describe(TypeBuilder<RaycastTargetBasedOnRaycastMasks>& type);

    [[nodiscard]] bool AcceptsHit(Vec2 screen) const override { return !IsInHole(screen); }
    [[nodiscard]] bool IsInHole(Vec2 screen) const;

    /// A press on a control and its release both inside a hole.
    Signal<> onClick;

private:
    void Update() override;

    /// The holes, each as large as its node's rectangle; inactive ones are closed.
    std::vector<Ref<Node>> _masks;
    bool _pressedOnControlInHole = false;
};

}  // namespace QFN
