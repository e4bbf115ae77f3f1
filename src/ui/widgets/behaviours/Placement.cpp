/*
 * Moves nodes to positions taken from other nodes or from the pointer, working in world
 * coordinates so that the nodes may have different parents. Aligning and copying run once on
 * waking and again only when called, so they do not follow a moving target. Dragging keeps its
 * starting values between OnBeginDrag and OnDrag, while the click catcher polls the input on each
 * update.
 */
#include "ui/widgets/behaviours/Placement.h"

#include "base/Log.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/SmallComponents.h"
#include "engine/input/Input.h"
#include "engine/input/UiEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace QFN {

void AlignRectTransformByTargetOnAwake::Describe(TypeBuilder<AlignRectTransformByTargetOnAwake>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Target, Align);
}

void AlignRectTransformByTargetOnAwake::Align() {
    if (!Target) return Log::Error("Alignment target doesn't exist");
    GetNode().SetWorldPosition(GetWorldCenterPos(*Target));
    GetNode().SetSize(Target->Size());
}

void CopyCoordsComponent::Describe(TypeBuilder<CopyCoordsComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_target, _copyX, _copyY, Refresh);
}

void CopyCoordsComponent::Refresh() {
    if (!_target) return;
    const Vec2 own = GetNode().WorldPosition(), other = _target->WorldPosition();
    // An axis that is not copied keeps its own value: with only _copyX set, own (1, 2) and target
    // (5, 7) give (5, 2).
    GetNode().SetWorldPosition(Vec2(_copyX ? other.x : own.x, _copyY ? other.y : own.y));
}

void SetGlobalPosition::Describe(TypeBuilder<SetGlobalPosition>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_localTarget, _globalTarget, SetGlobalWaypoint);
    type.Optional({"_localTarget", "_globalTarget"});
}

void SetGlobalPosition::SetGlobalWaypoint() {
    if (_localTarget && _globalTarget) _globalTarget->SetWorldPosition(_localTarget->WorldPosition());
}

void SetTouchableAnchors::Describe(TypeBuilder<SetTouchableAnchors>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_touchableExtension);
}

void SetTouchableAnchors::SetAnchors(float top, float bottom) { _touchableExtension->SetAnchors(top, bottom); }

void DraggablePanelComponent::Describe(TypeBuilder<DraggablePanelComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_draggedObject);
}

Vec2 DraggablePanelComponent::PointerInWorld(const PointerEvent& event) const {
    // An event without a position in the dragged node counts as the node's local origin.
    return _draggedObject->ToWorld(event.PositionIn(*_draggedObject).value_or(Vec2(0)));
}

void DraggablePanelComponent::OnBeginDrag(const PointerEvent& event) {
    _startPosition = _draggedObject->WorldPosition();
    _startDragPoint = PointerInWorld(event);
}

void DraggablePanelComponent::OnDrag(const PointerEvent& event) {
    // The offset is measured from the start of the drag, not from the last event, so errors don't
    // add up. A node at x 10, pressed at 12 and dragged to 15, lands at 13.
    _draggedObject->SetWorldPosition(_startPosition + PointerInWorld(event) - _startDragPoint);
}

void MouseClickCatcher::Describe(TypeBuilder<MouseClickCatcher>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(OnClick);
}

void MouseClickCatcher::Update() {
    const Input& input = System<Input>();
    // A press that hits the interface is dropped before the node's bounds are looked at.
    if (!input.WasPointerPressed() || UiEvents::HitTest(input.PointerPosition())) return;
    if (Screen::BoundsOf(GetNode()).Contains(input.PointerPosition())) OnClick();
}

}  // namespace QFN
