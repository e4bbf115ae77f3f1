#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace QFN {

class Node;
template <class T>
class TypeBuilder;

/// Behaviour attached to a node, which owns it. Everyone else holds a Ref. What a hook throws is logged.
///
/// A component wakes once, when its node is first active and all the fields of its tree are bound. From then on it is
/// enabled while its node is active and its own flag is set.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;

    static void Describe(TypeBuilder<Component>& type);

    /// Not yet available in the constructor.
    [[nodiscard]] Node& GetNode() const { return *_node; }

    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable.
    [[nodiscard]] bool IsActiveAndEnabled() const { return _running; }
    [[nodiscard]] bool IsAwake() const { return _awake; }

    /// Shows or hides the whole node.
    void SetActive(bool active);

    /// Removes this component from its node: Refs turn false at once, and the memory goes at the frame's end.
    void Destroy();

    /// Runs the routine until it ends or the node is deactivated. On an inactive node it is refused, with a warning.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutines();

    /// Called after a clip or a data binding wrote a described field, for components that cache what they derive.
    virtual void OnFieldsChanged() {}

protected:
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only if it woke. The other components of the tree being destroyed can still be reached.
    virtual void OnDestroy() {}

    /// These reach components that are awake: the node's size or pivot, its parent or an ancestor's, and its list of
    /// children or one of their own active flags.
    virtual void OnRectChanged() {}
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}
    /// What the node shows, such as its text, needs another size; and that, or a new size, happened to a child.
    virtual void OnContentChanged() {}
    virtual void OnChildResized() {}

private:
    friend class Node;
    friend class Scene;

    enum Tick : uint8_t { FixedTick = 1, UpdateTick = 2, LateTick = 4 };

    /// Called while enabled. Each of these three signs off, so that a component pays only for those it overrides.
    virtual void FixedUpdate() { _wantedTicks &= ~FixedTick; }
    virtual void Update() { _wantedTicks &= ~UpdateTick; }
    virtual void LateUpdate() { _wantedTicks &= ~LateTick; }

    void Call(void (Component::*hook)());
    void Wake();
    /// Brings `_running` into line with the flags.
    void Refresh();

    Node* _node = nullptr;
    /// Hosts the routines, apart from the component itself, whose delayed calls outlive deactivation.
    std::shared_ptr<char> _routineHost;
    bool _enabled = true, _awake = false, _running = false, _started = false, _dying = false;
    uint8_t _wantedTicks = FixedTick | UpdateTick | LateTick;
    uint8_t _listedTicks = 0;
};

}  // namespace QFN
