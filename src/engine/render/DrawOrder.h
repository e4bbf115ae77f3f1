#pragma once

#include <span>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/Groups.h"
#include "engine/render/View.h"

namespace QFN {

class Camera;

/// What a node hands down to itself and to everything below it while the scene is walked for drawing.
struct DrawState {
    static constexpr int None = -1;

    int view = 0;
    std::uint32_t cullingMask = ~0u;
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
    float alpha = 1;
    Rect clip;        ///< In pixels.
    int mask = None;  ///< The innermost shape mask.
    const Material* material = nullptr;
    bool interactable = true;
    bool blocksInput = true;
};

/// One drawable with all that the groups above it decided.
struct DrawItem {
    Drawable* drawable = nullptr;
    DrawState state;
    std::uint32_t sequence = 0;
    bool hasModifiers = false;
    bool isHidden = false;  ///< The shape of a mask that does not show it.
};

/// A branch of the tree in the order in which it is drawn, which is also the reverse of that in which it is touched.
/// Valid until the scene changes. Gathering again reuses the memory.
class DrawOrder {
public:
    struct Mask {
        DrawItem shape;
        bool inverted = false;
    };

    /// Takes in every enabled drawable at and below `root`, transparent ones too, but for those that a camera leaves
    /// out.
    void Gather(Node& root, const View& view, std::uint32_t cullingMask, std::span<const Ref<Camera>> cameras);

    /// Where a screen point falls in the space of an item's node. Nothing when it is clipped there, or masked off by
    /// the rectangle of a mask's node.
    [[nodiscard]] std::optional<Vec2> LocalPoint(const DrawItem& item, Vec2 screen) const;

    std::vector<DrawItem> items;  ///< Back to front.
    std::vector<View> views;
    std::vector<Mask> masks;

private:
    enum class Role : std::uint8_t { None, Drawable, Modifier, Sorting, Alpha, Material, Clip, Mask };

    [[nodiscard]] Role RoleOf(const Component& component);
    void Visit(Node& node, DrawState state);
    /// False when the node is the content of cameras that are all off.
    [[nodiscard]] bool EnterCamera(const Node& node, DrawState& state);
    void Apply(const Component& group, Role role, DrawState& state) const;
    void SortFrom(std::size_t first);

    std::vector<std::pair<const Node*, const Camera*>> _cameraContents;
    std::unordered_map<const std::type_info*, Role> _roles;
};

}  // namespace QFN
