/*
 * Keeps the tree of nodes and tells components about changes to its shape and activity. Whether a
 * node is active in the tree is stored in the node and derived from its own flag and its parent's,
 * so it is passed down from parent to child. Hooks may change the tree again, so the loops around
 * them use copies or indices. Destroy marks the subtree, runs the hooks, expires the objects and
 * then hands the node to Scene::Discard.
 */
#include "engine/scene/Node.h"

#include "base/TypeName.h"
#include "engine/scene/Scene.h"

namespace QFN {

Node::Node(Scene& scene, std::string nodeName) : name(std::move(nodeName)), _scene(scene) {}

Node::~Node() {
    for (Node* child : _children) delete child;
}

Node& Node::Create(std::string name, Node* parent, bool active) {
    Scene& scene = System<Scene>();
    if (!parent) parent = &scene.Top();
    if (parent->_dying) throw std::logic_error(fmt::format("Cannot put {} under destroyed {}", name, parent->Path()));

    Node& node = *parent->_children.emplace_back(new Node(scene, std::move(name)));
    node._parent = parent;
    node._active = active;
    // Set directly, as a new node has no components to wake or enable yet.
    node._activeInTree = active && parent->_activeInTree;
    parent->Notify(&Component::OnChildrenChanged);
    return node;
}

void Node::Destroy() {
    if (_dying) return;
    SetActive(false);
    // The hooks run by SetActive may have destroyed this node already.
    if (_dying) return;

    std::vector<Node*> nodes;
    ForEachInTree([&](Node& node) {
        // Leaves out nodes that an outer Destroy has marked, so their components do not hear
        // OnDestroy twice.
        if (!std::exchange(node._dying, true)) nodes.push_back(&node);
    });
    // Finds work only if a hook has switched the node on again since SetActive: `_dying` now
    // forces it off.
    RefreshActive();
    for (Node* node : nodes) {
        for (size_t i = 0; i < node->_components.size(); ++i) {
            Component& component = *node->_components[i];
            if (!std::exchange(component._dying, true) && component._awake) component.Call(&Component::OnDestroy);
        }
    }
    // Expiring waits until the OnDestroy hooks above are through, so that these can still reach
    // the rest of the subtree.
    for (Node* node : nodes) {
        for (const auto& component : node->_components) component->Expire();
        node->Expire();
    }
    _scene.Discard(*this);
}

void Node::DestroyChildren() {
    // Walks a copy, as the hooks run by Destroy may change `_children`.
    for (Node* child : std::vector(_children)) child->Destroy();
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (!parent) parent = &_scene.Top();
    if (parent == _parent || _dying) return;
    // IsInside also holds for the node itself, so this refuses a cycle of any length.
    if (parent->_dying || parent->IsInside(*this)) {
        throw std::logic_error(fmt::format("Cannot put {} under {}", Path(), parent->Path()));
    }
    // Read before the parent changes, since world values depend on the ancestors.
    const Vec3 position = WorldPosition(), scale = WorldScale();
    const glm::quat orientation = WorldOrientation();

    Node* former = std::exchange(_parent, parent);
    std::erase(former->_children, this);
    parent->_children.push_back(this);
    RefreshRect();
    if (keepWorld) {
        const Vec3 inherited = parent->WorldScale();
        SetWorldPosition(position);
        SetWorldOrientation(orientation);
        // World scale 6 under an inherited 2 gives 3. Where the inherited scale is 0, that axis
        // keeps its local scale instead of dividing by it.
        SetScale(glm::mix(scale / inherited, _scale, glm::equal(inherited, Vec3(0))));
    }
    RefreshActive();
    former->Notify(&Component::OnChildrenChanged);
    parent->Notify(&Component::OnChildrenChanged);
    ForEachInTree([](Node& node) { node.Notify(&Component::OnParentChanged); });
}

int Node::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(_parent->_children, this) - _parent->_children.begin());
}

void Node::SetSiblingIndex(int index) {
    std::vector<Node*>& siblings = _parent->_children;
    // SetAsLastSibling relies on the clamp, as it passes the child count itself.
    index = std::clamp(index, 0, _parent->ChildCount() - 1);
    if (siblings[index] == this) return;
    std::erase(siblings, this);
    // The index is the final place, counted without the node: moving a to 1 in [a, b, c] gives [b,
    // a, c].
    siblings.insert(siblings.begin() + index, this);
    _parent->Notify(&Component::OnChildrenChanged);
}

bool Node::IsInside(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

Node* Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // The queue grows while it is walked, so nearer nodes are met first, and a destroyed node is
    // skipped along with its descendants. For "a/b", an `a` without a `b` inside does not end the
    // search: the next `a` is tried.
    std::vector<Node*> queue = _children;
    for (size_t i = 0; i < queue.size(); ++i) {
        Node* node = queue[i];
        if (!node->IsAlive()) continue;
        if (node->name == path.substr(0, slash)) {
            if (Node* found = slash == path.npos ? node : node->Find(path.substr(slash + 1))) return found;
        }
        queue.insert(queue.end(), node->_children.begin(), node->_children.end());
    }
    return nullptr;
}

// The hidden top node gives an empty text, so a root's path begins with a slash.
std::string Node::Path() const { return _parent ? _parent->Path() + "/" + name : ""; }

void Node::SetActive(bool active) {
    if (active == _active || _dying) return;
    _active = active;
    RefreshActive();
    _parent->Notify(&Component::OnChildrenChanged);
}

void Node::RefreshActive() {
    std::vector<Component*> affected;
    PropagateActive(affected);
    // Any hook may switch nodes again, so each step looks at the flags as they are by then.
    for (Component* component : affected) component->Wake();
    // A separate loop, so that OnEnable of one component can find the others awake.
    for (Component* component : affected) component->Refresh();
}

void Node::PropagateActive(std::vector<Component*>& affected) {
    const bool activeInTree = _active && !_dying && _parent->_activeInTree;
    // The descendants depend on this flag and their own, so if it stays the same, nothing below
    // can change.
    if (activeInTree == _activeInTree) return;
    _activeInTree = activeInTree;
    for (const auto& component : _components) {
        // Refresh does not touch routines, so they are stopped here, before any hook runs.
        if (!activeInTree) component->StopRoutines();
        affected.push_back(component.get());
    }
    for (Node* child : _children) child->PropagateActive(affected);
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    if (_dying) throw std::logic_error(fmt::format("Cannot add a component to destroyed {}", Path()));
    // Refers to the component, not to its slot in the list, so it stays valid if OnWake adds more
    // components.
    Component& added = *_components.emplace_back(std::move(component));
    added._node = this;
    added.Wake();
    added.Refresh();
    return added;
}

void Node::Notify(void (Component::*hook)()) {
    // By index, with the size read each time, because a hook may add components to this node and
    // make the vector move.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components[i]->_awake && !_components[i]->_dying) _components[i]->Call(hook);
    }
}

void Node::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("{} has no {}: add one to its template", Path(), TypeName(type)));
}

}  // namespace QFN
