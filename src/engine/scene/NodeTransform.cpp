/*
 * Keeps a node's local placement, its rectangle and the world matrix that follows from them.
 * Setters store their value and mark the matrix stale here and below; ComputeWorldMatrix rebuilds
 * it from the parent's. Changes to anchors, pivot or size go through RefreshRect, which also
 * refreshes the rectangles of the children and notifies components.
 */
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void Node::Describe(TypeBuilder<Node>& type) {
    QFN_MEMBERS(tag, layer);
    // Writing goes through the setters, so that whatever depends on a value is refreshed too. Each
    // anchor corner is set together with the present value of the other.
    type.Property("position", &Node::Position3D, &Node::SetPosition3D)
        .Property("scale", &Node::Scale, [](Node& node, Vec3 scale) { node.SetScale(scale); })
        .Property("angles", &Node::Angles, &Node::SetAngles)
        .Property("anchorMin", &Node::AnchorMin, [](Node& node, Vec2 min) { node.SetAnchors(min, node._anchorMax); })
        .Property("anchorMax", &Node::AnchorMax, [](Node& node, Vec2 max) { node.SetAnchors(node._anchorMin, max); })
        .Property("pivot", &Node::Pivot, &Node::SetPivot)
        .Property("sizeDelta", &Node::SizeDelta, &Node::SetSizeDelta)
        .Property("active", &Node::IsActive, &Node::SetActive)
        .Property("rotation", &Node::Rotation, &Node::SetRotation)
        .Property("size", &Node::Size, &Node::SetSize)
        .Property(
            "x", [](Node& node) { return node._position.x; }, &Node::SetX)
        .Property(
            "y", [](Node& node) { return node._position.y; }, &Node::SetY)
        .Property(
            "width", [](Node& node) { return node._rect.width; }, &Node::SetWidth)
        .Property("height", [](Node& node) { return node._rect.height; }, &Node::SetHeight);
    type.Alias({"active", "rotation", "size", "x", "y", "width", "height"});
}

void Node::SetPosition3D(Vec3 position) {
    _position = position;
    MarkWorldStale();
}

void Node::SetScale(Vec3 scale) {
    _scale = scale;
    MarkWorldStale();
}

void Node::SetAngles(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    _angles = degrees;
    _orientation = glm::angleAxis(radians.z, Vec3(0, 0, 1));
    // The rightmost factor turns first: z, then x, then y. SetOrientation takes angles apart in
    // this same order, so the two must change together.
    if (degrees.x != 0 || degrees.y != 0) {
        _orientation =
            glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) * _orientation;
    }
    MarkWorldStale();
}

void Node::SetOrientation(glm::quat orientation) {
    _orientation = glm::normalize(orientation);
    const glm::mat3 axes = glm::mat3_cast(_orientation);
    // For a quarter turn about z, `axes[0][1]` is 1 and `axes[1][1]` is 0, which gives 90 degrees.
    // The clamp keeps a rounding error just beyond 1 from making asin return NaN.
    _angles = glm::degrees(Vec3(std::asin(std::clamp(-axes[2][1], -1.0f, 1.0f)), std::atan2(axes[2][0], axes[2][2]),
                                std::atan2(axes[0][1], axes[1][1])));
    MarkWorldStale();
}

Vec3 Node::WorldScale() const { return _parent ? _parent->WorldScale() * _scale : _scale; }
glm::quat Node::WorldOrientation() const { return _parent ? _parent->WorldOrientation() * _orientation : _orientation; }

void Node::SetWorldOrientation(glm::quat orientation) {
    // The conjugate of a unit quaternion is its inverse, so this takes the parent's turn off. It
    // needs a parent.
    SetOrientation(glm::conjugate(_parent->WorldOrientation()) * orientation);
}

Vec3 Node::ToLocal(Vec3 world) const {
    const glm::mat3 axes(WorldMatrix());
    // A scale of 0 on one axis leaves the matrix without an inverse; the result is then the
    // origin.
    return glm::determinant(axes) == 0 ? Vec3(0) : glm::inverse(axes) * (world - WorldPosition());
}

void Node::MarkWorldStale() {
    // A node is only ever fresh below fresh ancestors, so a stale one has no fresh descendants to find.
    if (std::exchange(_worldStale, true)) return;
    for (Node* child : _children) child->MarkWorldStale();
}

const Mat4& Node::ComputeWorldMatrix() const {
    _worldStale = false;
    // Without a parent the matrix stays as it is, and the node's own position and scale are not
    // applied.
    if (!_parent) return _world;

    const Mat4& outer = _parent->WorldMatrix();
    const Vec3 origin = LocalPosition();
    // A unit quaternion with w of 1 is no turn at all, so scaling the parent's axes is enough.
    if (_orientation.w == 1) {
        for (int axis = 0; axis < 3; ++axis) _world[axis] = outer[axis] * _scale[axis];
    } else {
        const glm::mat3 turn = glm::mat3_cast(_orientation);
        for (int axis = 0; axis < 3; ++axis) _world[axis] = outer * Vec4(turn[axis] * _scale[axis], 0);
    }
    // The 1 adds the parent's translation, which the 0 above keeps out of the axes.
    _world[3] = outer * Vec4(origin, 1);
    return _world;
}

Vec2 Node::AnchorPoint() const {
    const Rect& outer = _parent->_rect;
    // With a parent rectangle from -200 to 200, anchors 0 and 1 and a pivot of 0.25, this gives
    // -200 + 400 * 0.25 = -100.
    return outer.Min() + outer.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    RefreshRect();
}

void Node::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    RefreshRect();
}

void Node::SetSizeDelta(Vec2 sizeDelta) {
    _sizeDelta = sizeDelta;
    RefreshRect();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // Offsets of 10 and -10 with a pivot of 0.5 give position 0 and a size delta of -20: the node
    // is 20 smaller than its anchor span.
    SetPosition(min + (max - min) * _pivot);
    SetSizeDelta(max - min);
}

void Node::Stretch() {
    // The anchors are set without a refresh, because SetOffsets ends in one.
    _anchorMin = Vec2(0);
    _anchorMax = Vec2(1);
    SetOffsets(Vec2(0), Vec2(0));
}

void Node::RefreshRect() {
    // Comes before the early return, since anchors that move without changing their span shift the
    // node but leave its rectangle equal.
    MarkWorldStale();
    const Vec2 size = AnchorSpan() + _sizeDelta;
    // The pivot is the rectangle's origin: a width of 100 and a pivot of 0.25 give x from -25 to
    // 75.
    const Rect rect{-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
    if (rect == _rect) return;
    _rect = rect;
    // Children are brought up to date before this node's components hear of the change. The size
    // is read anew each time, as hooks run during the recursion.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshRect();
    Notify(&Component::OnRectChanged);
    _parent->Notify(&Component::OnChildResized);
}

void Node::NotifyContentChanged() {
    Notify(&Component::OnContentChanged);
    _parent->Notify(&Component::OnChildResized);
}

Rect Node::WorldRect() const {
    // The smallest upright box around all four corners: a square of side 100, turned by 45
    // degrees, gives sides of about 141.
    Vec2 min = ToWorld(_rect.Min()), max = min;
    for (const Vec2 corner : {_rect.Max(), Vec2(_rect.x, _rect.Max().y), Vec2(_rect.Max().x, _rect.y)}) {
        const Vec2 point = ToWorld(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace QFN
