#pragma once

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

class Scene;

/// One place in the scene's tree, which owns it; everyone else holds a Ref. It has a transform (y up, angles in degrees
/// anticlockwise) and a rectangle, which is empty unless it is given a size.
///
/// The rectangle spans its anchors, two fractions of the parent's rectangle, grown by SizeDelta. Its pivot is the
/// node's origin, and lies at Position from the same fraction of the anchors' span. With the default anchors in the
/// middle of a parent whose pivot is there too, Position is simply the local position.
class Node final : public Object {
public:
    static void Describe(TypeBuilder<Node>& type);

    /// With no parent, a root of the scene. An inactive node wakes nothing until it is activated.
    static Node& Create(std::string name, Node* parent = nullptr, bool active = true);

    /// A deep copy with the described fields of every component; links into the tree point into the copy.
    Node& Clone(Node* parent) const;

    /// Disables and destroys the whole subtree; Refs turn false at once. It stays a child until the frame ends.
    void Destroy();
    void DestroyChildren();

    // The tree

    [[nodiscard]] Node* Parent() const { return _parent && _parent->_parent ? _parent : nullptr; }
    /// Copy it before a loop that creates, moves or reorders children.
    [[nodiscard]] const std::vector<Node*>& Children() const { return _children; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] Node& Child(int index) const { return *_children.at(index); }
    /// Becomes the last child. It keeps its local values unless told to keep its place in the world.
    void SetParent(Node* parent, bool keepWorld = false);
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(_parent->ChildCount()); }
    /// True for the node itself too.
    [[nodiscard]] bool IsInside(const Node& ancestor) const;
    /// The nearest descendant of that name; "a/b" finds a `b` anywhere inside an `a`.
    [[nodiscard]] Node* Find(std::string_view path) const;
    /// "/Root/Panel/Leaf".
    [[nodiscard]] std::string Path() const;

    /// Visits the node and its living descendants, parents first.
    template <class F>
    void ForEachInTree(F&& visit, bool includeInactive = true) {
        if (!IsAlive()) return;
        visit(*this);
        for (size_t i = 0; i < _children.size(); ++i) {
            if (includeInactive || _children[i]->_active) _children[i]->ForEachInTree(visit, includeInactive);
        }
    }

    /// The node's own flag.
    [[nodiscard]] bool IsActive() const { return _active; }
    [[nodiscard]] bool IsActiveInTree() const { return _activeInTree; }
    void SetActive(bool active);

    // Components. `T` may be any base class or interface; a search that finds nothing gives null.

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);

    /// Destroyed ones stay listed until the frame ends.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    [[nodiscard]] T* Get() const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get()); found && component->IsAlive()) return found;
        }
        return nullptr;
    }
    /// Throws if there is none.
    template <class T>
    [[nodiscard]] T& Require() const {
        if (T* found = Get<T>()) return *found;
        ThrowMissing(typeid(T));
    }
    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetAll() const {
        std::vector<T*> all;
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get()); found && component->IsAlive()) all.push_back(found);
        }
        return all;
    }
    /// These three begin at the node itself.
    template <class T>
    [[nodiscard]] T* GetInParents() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }
    template <class T>
    [[nodiscard]] T* GetInChildren(bool includeInactive = false) const {
        T* found = Get<T>();
        for (size_t i = 0; !found && i < _children.size(); ++i) {
            if (includeInactive || _children[i]->_active) found = _children[i]->GetInChildren<T>(includeInactive);
        }
        return found;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetAllInChildren(bool includeInactive = false) {
        std::vector<T*> all;
        ForEachInTree([&](Node& node) { std::ranges::copy(node.GetAll<T>(), back_inserter(all)); }, includeInactive);
        return all;
    }

    // The transform. Setters that take a Vec2 leave z as it is.

    [[nodiscard]] Vec2 Position() const { return _position; }
    [[nodiscard]] Vec3 Position3D() const { return _position; }
    void SetPosition(Vec2 position) { SetPosition3D({position, _position.z}); }
    void SetPosition3D(Vec3 position);
    void SetX(float x) { SetPosition({x, _position.y}); }
    void SetY(float y) { SetPosition({_position.x, y}); }

    /// From the parent's pivot, whatever the anchors.
    [[nodiscard]] Vec3 LocalPosition() const { return _position + Vec3(AnchorPoint(), 0); }
    void SetLocalPosition(Vec3 position) { SetPosition3D(position - Vec3(AnchorPoint(), 0)); }
    void SetLocalPosition(Vec2 position) { SetPosition(position - AnchorPoint()); }

    [[nodiscard]] Vec3 Scale() const { return _scale; }
    void SetScale(Vec3 scale);
    void SetScale(Vec2 scale) { SetScale(Vec3(scale, _scale.z)); }
    void SetScale(float scale) { SetScale(Vec3(scale)); }

    /// About z.
    [[nodiscard]] float Rotation() const { return _angles.z; }
    void SetRotation(float degrees) { SetAngles({_angles.x, _angles.y, degrees}); }
    /// Applied about z, then x, then y.
    [[nodiscard]] Vec3 Angles() const { return _angles; }
    void SetAngles(Vec3 degrees);
    [[nodiscard]] glm::quat Orientation() const { return _orientation; }
    void SetOrientation(glm::quat orientation);

    [[nodiscard]] const Mat4& WorldMatrix() const { return _worldStale ? ComputeWorldMatrix() : _world; }
    [[nodiscard]] Vec3 WorldPosition() const { return WorldMatrix()[3]; }
    void SetWorldPosition(Vec3 position) { SetLocalPosition(_parent->ToLocal(position)); }
    void SetWorldPosition(Vec2 position) { SetWorldPosition(Vec3(position, WorldPosition().z)); }
    /// The products of those of the node and its ancestors.
    [[nodiscard]] Vec3 WorldScale() const;
    [[nodiscard]] glm::quat WorldOrientation() const;
    void SetWorldOrientation(glm::quat orientation);
    [[nodiscard]] Vec3 ToWorld(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
    [[nodiscard]] Vec3 ToWorld(Vec2 local) const { return ToWorld(Vec3(local, 0)); }
    /// The origin, if the node is scaled to nothing.
    [[nodiscard]] Vec3 ToLocal(Vec3 world) const;

    // The rectangle

    [[nodiscard]] Vec2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    [[nodiscard]] Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    [[nodiscard]] Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);

    /// The size that results. Setting it adjusts SizeDelta.
    [[nodiscard]] Vec2 Size() const { return _rect.Size(); }
    void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
    void SetWidth(float width) { SetSizeDelta({width - AnchorSpan().x, _sizeDelta.y}); }
    void SetHeight(float height) { SetSizeDelta({_sizeDelta.x, height - AnchorSpan().y}); }

    /// The lower left corner from the lower anchor, and the upper right one from the upper anchor.
    [[nodiscard]] Vec2 OffsetMin() const { return Position() - _sizeDelta * _pivot; }
    [[nodiscard]] Vec2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Covers the parent's rectangle from now on.
    void Stretch();
    /// Tells the node's and its parent's components that what it shows needs another size.
    void NotifyContentChanged();

    /// About the pivot.
    [[nodiscard]] const Rect& LocalRect() const { return _rect; }
    /// The upright bounds of the four corners.
    [[nodiscard]] Rect WorldRect() const;

    std::string name;
    std::string tag;
    /// From 0 to 31: cameras and ray casts choose by it.
    int layer = 0;

    ~Node() override;

private:
    friend class Component;
    friend class Scene;

    Node(Scene& scene, std::string nodeName);

    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    void Notify(void (Component::*hook)());
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);
    [[nodiscard]] Vec2 AnchorSpan() const { return _parent->_rect.Size() * (_anchorMax - _anchorMin); }
    [[nodiscard]] Vec2 AnchorPoint() const;
    void RefreshRect();
    void MarkWorldStale();
    const Mat4& ComputeWorldMatrix() const;

    Scene& _scene;
    Node* _parent = nullptr;       // A root's parent is the scene's hidden top node.
    std::vector<Node*> _children;  // Owned.
    std::vector<std::unique_ptr<Component>> _components;
    bool _active = true, _activeInTree = true, _dying = false;

    Vec3 _position{0}, _scale{1}, _angles{0};
    glm::quat _orientation{1, 0, 0, 0};
    Vec2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f}, _sizeDelta{0};
    Rect _rect;
    mutable Mat4 _world{1};
    mutable bool _worldStale = true;
};

}  // namespace QFN
