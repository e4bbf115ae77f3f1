/*
 * Flattens a scene branch into a back-to-front list of drawables, each with the view, clip, mask,
 * alpha and material inherited from the nodes above it. `Gather` clears the lists, fills them by a
 * depth-first `Visit` and sorts the result. The inherited state travels down by value, so what one
 * child changes does not reach its siblings. Items name their view and mask by index, so the three
 * public lists belong to the same gathering; `LocalPoint` follows those indices to take a screen
 * point back into an item's space.
 */
#include "engine/render/DrawOrder.h"

#include "engine/render/Camera.h"

namespace QFN {
namespace {

template <class T>
bool Is(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

/// A layer of its own starts the order afresh.
void Move(DrawState& state, SortingLayer layer, int order) {
    // With a group above at order 5, a drawable on `Default` with order 2 ends at 7 on the group's
    // layer; on `Hud` it ends at 2 there.
    if (layer != SortingLayer::Default) {
        state.layer = layer;
        state.order = 0;
    }
    state.order += order;
}

// The sequence differs between items, so no two compare as equal and the unstable sort still gives
// one fixed order.
bool DrawnBefore(const DrawItem& a, const DrawItem& b) {
    if (a.state.layer != b.state.layer) return a.state.layer < b.state.layer;
    return a.state.order != b.state.order ? a.state.order < b.state.order : a.sequence < b.sequence;
}

}  // namespace

void DrawOrder::Gather(Node& root, const View& view, std::uint32_t cullingMask, std::span<const Ref<Camera>> cameras) {
    items.clear();
    masks.clear();
    // View 0 is the one passed in: a fresh state points at it, and `EnterCamera` takes the screen
    // size from it.
    views.assign(1, view);
    _cameraContents.clear();
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->content) _cameraContents.emplace_back(camera->content, camera);
    }
    Visit(root, {.cullingMask = cullingMask, .clip = view.ScreenRect()});
    SortFrom(0);
}

std::optional<Vec2> DrawOrder::LocalPoint(const DrawItem& item, Vec2 screen) const {
    const auto within = [&](const DrawItem& target) {
        return views[target.state.view].ScreenToLocal(screen, target.drawable->GetNode().WorldMatrix());
    };
    if (!item.state.clip.Contains(screen)) return std::nullopt;
    // Walks outwards: the shape of a mask carries the mask that was in force around it, so each
    // step leads to the next one out.
    for (int index = item.state.mask; index != DrawState::None; index = masks[index].shape.state.mask) {
        const Mask& mask = masks[index];
        const std::optional<Vec2> point = within(mask.shape);
        const bool isInside = point && mask.shape.drawable->GetNode().LocalRect().Contains(*point);
        // A point that has no place in the mask's node counts as outside, which only an inverted
        // mask lets through.
        if (isInside == mask.inverted) return std::nullopt;
    }
    return within(item);
}

DrawOrder::Role DrawOrder::RoleOf(const Component& component) {
    const auto [entry, isNew] = _roles.try_emplace(&typeid(component), Role::None);
    if (isNew) {
        static constexpr std::pair<bool (*)(const Component&), Role> Tests[] = {
            {Is<Drawable>, Role::Drawable}, {Is<MeshModifier>, Role::Modifier},  {Is<SortingGroup>, Role::Sorting},
            {Is<AlphaGroup>, Role::Alpha},  {Is<MaterialGroup>, Role::Material}, {Is<RectClip>, Role::Clip},
            {Is<ShapeMask>, Role::Mask},
        };
        for (const auto& [test, role] : Tests) {
            if (test(component)) entry->second = role;
        }
    }
    return entry->second;
}

void DrawOrder::Visit(Node& node, DrawState state) {
    if (!node.IsActive() || !node.IsAlive() || !EnterCamera(node, state)) return;

    const std::size_t first = items.size();
    // Leaves out only this node's own drawables; children are tested by their own layer. The `&
    // 31` keeps the shift in range, so layer 33 tests bit 1.
    const bool isSeen = state.cullingMask >> (node.layer & 31) & 1;
    const ShapeMask* mask = nullptr;
    bool hasModifiers = false;
    bool isSealed = false;
    for (const auto& component : node.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        const Role role = RoleOf(*component);
        // Only the drawable is stored for now. Its state is filled in after the loop, so that a
        // group which comes later on the same node still counts for it.
        if (role == Role::Drawable && isSeen) items.push_back({static_cast<Drawable*>(component.get())});
        if (role == Role::Mask) mask = static_cast<const ShapeMask*>(component.get());
        hasModifiers |= role == Role::Modifier;
        isSealed |= role == Role::Sorting && static_cast<const SortingGroup&>(*component).sealed;
        Apply(*component, role, state);
    }
    for (std::size_t index = first; index < items.size(); ++index) {
        DrawItem& item = items[index];
        item = {item.drawable, state, static_cast<std::uint32_t>(index), hasModifiers};
        Move(item.state, item.drawable->sortingLayer, item.drawable->sortingOrder);
        if (!item.drawable->material.Empty()) item.state.material = &item.drawable->material;
    }
    // The node's first drawable is the shape. It is copied with the state from before `state.mask`
    // changes, so the new mask cuts the children but not the node's own drawables. Without a
    // drawable there is no mask.
    if (mask && first < items.size()) {
        items[first].isHidden = !mask->showShape;
        state.mask = static_cast<int>(masks.size());
        masks.push_back({items[first], mask->inverted});
    }

    for (Node* child : node.Children()) Visit(*child, state);

    // Sorts the branch by itself, then gives it all the group's layer and order. Items with orders
    // 0 and 9 in a group at order 3 both become 3 and keep their places through the sequence, so
    // nothing from outside can come between them.
    if (!isSealed) return;
    SortFrom(first);
    for (std::size_t index = first; index < items.size(); ++index) {
        items[index].state.layer = state.layer;
        items[index].state.order = state.order;
        items[index].sequence = static_cast<std::uint32_t>(index);
    }
}

// The first enabled camera that claims the node wins, and its culling mask replaces the inherited
// one. A node that no camera claims passes with its state untouched.
bool DrawOrder::EnterCamera(const Node& node, DrawState& state) {
    bool isClaimed = false;
    for (const auto& [content, camera] : _cameraContents) {
        if (content != &node) continue;
        isClaimed = true;
        if (!camera->IsActiveAndEnabled()) continue;
        state.view = static_cast<int>(views.size());
        state.cullingMask = camera->cullingMask;
        views.push_back(camera->GetView(views.front().size));
        return true;
    }
    return !isClaimed;
}

void DrawOrder::Apply(const Component& group, Role role, DrawState& state) const {
    if (role == Role::Sorting) {
        const auto& sorting = static_cast<const SortingGroup&>(group);
        Move(state, sorting.layer, sorting.order);
    } else if (role == Role::Alpha) {
        const auto& fade = static_cast<const AlphaGroup&>(group);
        // Nested fades multiply: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner one ignores its
        // parents.
        state.alpha = Clamp01(fade.alpha) * (fade.ignoreParents ? 1 : state.alpha);
        state.interactable = fade.interactable && (fade.ignoreParents || state.interactable);
        state.blocksInput = fade.blocksInput && (fade.ignoreParents || state.blocksInput);
    } else if (role == Role::Material) {
        state.material = &static_cast<const MaterialGroup&>(group).material;
    } else if (role == Role::Clip) {
        const Node& node = group.GetNode();
        const Rect local = static_cast<const RectClip&>(group).padding.Shrink(node.LocalRect());
        state.clip = Intersection(state.clip, views[state.view].ScreenBounds(local, node.WorldMatrix()));
    }
}

void DrawOrder::SortFrom(std::size_t first) {
    const auto range = std::span(items).subspan(first);
    if (!std::ranges::is_sorted(range, DrawnBefore)) std::ranges::sort(range, DrawnBefore);
}

}  // namespace QFN
