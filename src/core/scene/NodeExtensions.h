#pragma once

#include <vector>

#include "engine/scene/Node.h"

// What views often do to nodes, beyond what Node itself offers: it has DestroyChildren, Path, WorldRect, GetOrAdd and
// GetAllInChildren.
namespace QFN {

inline namespace TransformExtensions {

/// An axis on which an ancestor is scaled to nothing stays as it is.
void SetGlobalScale(Node& node, Vec3 globalScale);

void SetActiveChilden(Node& node, bool status);
/// Spares the inactive children, which are usually the prototypes of the others.
void RemoveAllActiveChilden(Node& node);
inline void RemoveAllChilden(Node& node) { node.DestroyChildren(); }
/// Those that are active in the tree.
[[nodiscard]] int ActiveChildCount(const Node& node);

/// The node and its descendants, parents first.
[[nodiscard]] std::vector<Node*> GetChildrenRecursevely(Node& node);

template <class T>
[[nodiscard]] std::vector<Node*> GetDescendantsWithComponent(Node& node) {
    std::vector<Node*> nodes = GetChildrenRecursevely(node);
    std::erase_if(nodes, [](const Node* candidate) { return !candidate->Get<T>(); });
    return nodes;
}

template <class T>
[[nodiscard]] std::vector<T*> GetComponentsInFirstGenerationChildren(const Node& node) {
    std::vector<T*> components;
    for (const Node* child : node.Children())
        if (T* component = child->Get<T>()) components.push_back(component);
    return components;
}

}  // namespace TransformExtensions

inline namespace RectTransformExtensions {

inline void SetSizeDeltaY(Node& node, float y) { node.SetSizeDelta({node.SizeDelta().x, y}); }
/// From the anchors.
[[nodiscard]] inline Vec2 GetCenter(const Node& node) {
    return node.Position() + node.SizeDelta() * (0.5f - node.Pivot());
}
[[nodiscard]] inline Vec2 GetWorldCenterPos(const Node& node) { return node.ToWorld(node.LocalRect().Center()); }
void CenterInParent(Node& node);
/// The position of the first child, or of the node if it has none, taken from the node's space into its parent's.
[[nodiscard]] Vec2 GetFirstChildAbsolutAnchorPosition(const Node& node);

}  // namespace RectTransformExtensions

inline namespace SceneObjectExtensions {

/// Active or not, parents first.
[[nodiscard]] std::vector<Node*> FindAllSceneObjects();

/// Shows or hides the node, or the component's node, if it is there.
void SetActiveSafe(const auto& nodeOrComponent, bool active) {
    if (nodeOrComponent) nodeOrComponent->SetActive(active);
}

/// The same for a list of either.
void Enable(const std::ranges::range auto& objects, bool enable) {
    for (const auto& object : objects) SetActiveSafe(object, enable);
}

}  // namespace SceneObjectExtensions
}  // namespace QFN
