/*
 * Duplicates a node with its living descendants in two passes. The first creates nodes and
 * components, copies their fields and records which copy stands for which original. The second
 * visits the links of the copied components and looks each target up in that record, so a link may
 * point to something that was copied after it.
 */
#include "base/TypeName.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

/// Copies a tree, and then points the copy's links at the copies of their targets.
class Cloner : public ValueVisitor {
public:
    void CopyInto(Node& copy, const Node& original) {
        _copies[&original] = &copy;
        TypeOf<Node>().Copy(&copy, &original);
        for (const auto& component : original.Components()) {
            if (component->IsAlive()) CopyComponent(copy, *component);
        }
        // If the clone's parent is the original or lies inside it, the clone itself turns up among
        // these children; skipping `root` stops it from being copied into itself without end.
        for (const Node* child : std::vector(original.Children())) {
            if (child->IsAlive() && child != root)
                CopyInto(Node::Create(child->name, &copy, child->IsActive()), *child);
        }
    }

    void Relink() {
        for (const Instance& component : _components) component.type->Visit(component.object, *this, true);
    }

    Object* OnLink(Object* target) override {
        // A null link, or one that leads out of the cloned tree, has no entry and stays as it is.
        const auto copy = _copies.find(target);
        return copy == _copies.end() ? target : copy->second;
    }

    const Node* root = nullptr;

private:
    void CopyComponent(Node& node, const Component& original) {
        const Instance from = Instance::Of(original);
        if (!from || !from.type->createObject) {
            throw std::logic_error(fmt::format("Register {} to clone its node", TypeName(typeid(original))));
        }
        Component& copy =
            node.Attach(std::unique_ptr<Component>(static_cast<Component*>(from.type->createObject().release())));
        // Casting to `void*` gives the address of the complete object, whatever its base classes.
        const Instance& to = _components.emplace_back(dynamic_cast<void*>(&copy), from.type);
        from.type->Copy(to.object, from.object);
        _copies[&original] = &copy;
    }

    std::unordered_map<const Object*, Object*> _copies;
    std::vector<Instance> _components;
};

}  // namespace

Node& Node::Clone(Node* parent) const {
    // Created inactive and switched to the original's state only after Relink, so the links are
    // set by then.
    Node& copy = Create(name, parent, false);
    try {
        Cloner cloner;
        cloner.root = &copy;
        cloner.CopyInto(copy, *this);
        cloner.Relink();
    } catch (...) {
        copy.Destroy();
        throw;
    }
    copy.SetActive(_active);
    return copy;
}

}  // namespace QFN
