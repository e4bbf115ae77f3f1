#include "tutorial/RaycastTargetBasedOnRaycastMasks.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace QFN {

void RaycastTargetBasedOnRaycastMasks::Describe(TypeBuilder<RaycastTargetBasedOnRaycastMasks>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_masks);
}

bool RaycastTargetBasedOnRaycastMasks::IsInHole(Vec2 screen) const {
    return std::ranges::any_of(_masks, [screen](const Ref<Node>& mask) {
        return mask && mask->IsActiveInTree() && Screen::BoundsOf(*mask).Contains(screen);
    });
}

// The touch itself goes to what lies under the hole, so the overlay only watches where it begins and ends. Whether
// a control takes it is what the press found as it came: a quick tap's release comes in the same frame, before this
// update, and its click has closed or moved the control by then.
void RaycastTargetBasedOnRaycastMasks::Update() {
    const Input& input = System<Input>();
    if (input.WasPointerPressed()) {
        _pressedOnControlInHole = IsInHole(input.PressPosition()) && input.PressTarget() != nullptr;
    }
    if (!input.WasPointerReleased() || !std::exchange(_pressedOnControlInHole, false)) return;
    if (IsInHole(input.PointerPosition())) onClick.Emit();
}

}  // namespace QFN
