#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace QFN {

/// Owns every node, calls the components' per-frame hooks and frees what was destroyed. A system of the runtime.
class Scene : public Object {
public:
    Scene();

    [[nodiscard]] const std::vector<Node*>& Roots() const { return _top->Children(); }
    /// The nameless node above the roots, for searches through the whole scene.
    [[nodiscard]] Node& Top() const { return *_top; }

    /// Destroys every node, the newest root first.
    void Clear();

private:
    friend class Component;
    friend class Node;

    struct TickList {
        Component::Tick tick;
        void (Component::*hook)();
        std::vector<Component*> components;
    };

    void OnRunningChanged(Component& component);
    void Discard(Node& node) { _deadNodes.push_back(&node); }
    void Discard(Component& component) { _deadComponents.push_back(&component); }

    void StartPending();
    void Tick(TickList& list);
    void Sweep();

    std::unique_ptr<Node> _top;
    std::array<TickList, 3> _ticks;
    std::vector<Component*> _unstarted;
    std::vector<Node*> _deadNodes;
    std::vector<Component*> _deadComponents;
};

}  // namespace QFN
