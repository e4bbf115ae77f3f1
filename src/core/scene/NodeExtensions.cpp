/*
 * Free functions that change or query a node and its children. Those that switch or destroy
 * children walk a copy of the child list, and the scene-wide search is the recursive search
 * started at the scene's top node.
 */
#include "core/scene/NodeExtensions.h"

#include "engine/scene/Scene.h"

namespace QFN {

void TransformExtensions::SetGlobalScale(Node& node, Vec3 globalScale) {
    const Vec3 inherited = node.Parent() ? node.Parent()->WorldScale() : Vec3(1);
    Vec3 scale = node.Scale();
    // A node's world scale is its own times the inherited one, so a wanted 3 under an inherited 2
    // is stored as 1.5. The test avoids a division by zero.
    for (int axis = 0; axis < 3; ++axis)
        if (inherited[axis] != 0) scale[axis] = globalScale[axis] / inherited[axis];
    node.SetScale(scale);
}

void TransformExtensions::SetActiveChilden(Node& node, bool status) {
    // The copy keeps the loop valid if a child's activation code adds, removes or reorders
    // siblings. Children are switched from last to first.
    for (Node* child : std::vector(node.Children().rbegin(), node.Children().rend())) child->SetActive(status);
}

void TransformExtensions::RemoveAllActiveChilden(Node& node) {
    // Destroying a child can change the list being read, hence the copy. The child's own flag is
    // tested, so this works under a hidden parent too.
    for (Node* child : std::vector(node.Children().rbegin(), node.Children().rend()))
        if (child->IsActive()) child->Destroy();
}

int TransformExtensions::ActiveChildCount(const Node& node) {
    // Counts zero if the node itself is hidden, since none of its children is then active in the
    // tree.
    return static_cast<int>(std::ranges::count_if(node.Children(), &Node::IsActiveInTree));
}

std::vector<Node*> TransformExtensions::GetChildrenRecursevely(Node& node) {
    std::vector<Node*> nodes;
    node.ForEachInTree([&](Node& each) { nodes.push_back(&each); });
    return nodes;
}

void RectTransformExtensions::CenterInParent(Node& node) {
    node.SetPivot(Vec2(0.5f));
    node.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    node.SetLocalPosition(Vec2(0));
}

Vec2 RectTransformExtensions::GetFirstChildAbsolutAnchorPosition(const Node& node) {
    // A child's position is given in this node's space, so this node converts it to world space.
    // Without a parent, the world position is the result.
    const Vec3 world = node.ToWorld((node.ChildCount() > 0 ? node.Child(0) : node).Position3D());
    return node.Parent() ? node.Parent()->ToLocal(world) : world;
}

std::vector<Node*> SceneObjectExtensions::FindAllSceneObjects() {
    std::vector<Node*> nodes = GetChildrenRecursevely(System<Scene>().Top());
    // Parents come first, so the first entry is the top node itself, which is not counted as a
    // scene object. It is present even in an empty scene, which makes the erase valid.
    nodes.erase(nodes.begin());
    return nodes;
}

}  // namespace QFN
