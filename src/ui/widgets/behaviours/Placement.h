#pragma once

// Small components that place a node by another, or by the finger.

#include "engine/input/Pointer.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class TouchableExtention;

/// Covers its target's rectangle.
class AlignRectTransformByTargetOnAwake : public Component {
public:
    static void Describe(TypeBuilder<AlignRectTransformByTargetOnAwake>& type);

    void Align();

    Ref<Node> Target;

private:
    void OnWake() override { Align(); }
};

class CopyCoordsComponent : public Component {
public:
    static void Describe(TypeBuilder<CopyCoordsComponent>& type);

    void Refresh();

private:
    void OnWake() override { Refresh(); }

    Ref<Node> _target;
    bool _copyX = false, _copyY = false;
};

/// For clips to call: brings the global target to where the local one is.
class SetGlobalPosition : public Component {
public:
    static void Describe(TypeBuilder<SetGlobalPosition>& type);

    void SetGlobalWaypoint();

private:
    Ref<Node> _localTarget, _globalTarget;
};

class SetTouchableAnchors : public Component {
public:
    static void Describe(TypeBuilder<SetTouchableAnchors>& type);

    /// Heights in the world, between which the row answers touches.
    void SetAnchors(float top, float bottom);

private:
    Ref<TouchableExtention> _touchableExtension;
};

/// A handle by which another node is dragged about.
class DraggablePanelComponent : public Component, public IDragHandler {
public:
    static void Describe(TypeBuilder<DraggablePanelComponent>& type);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    [[nodiscard]] Vec2 PointerInWorld(const PointerEvent& event) const;

    Ref<Node> _draggedObject;
    Vec2 _startDragPoint{0}, _startPosition{0};
};

/// Hears the presses on its node's rectangle that no part of the interface takes.
class MouseClickCatcher : public Component {
public:
    static void Describe(TypeBuilder<MouseClickCatcher>& type);

    void OnClick() { Clicked(); }

    Signal<> Clicked;

private:
    void Update() override;
};

}  // namespace QFN
