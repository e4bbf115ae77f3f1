#pragma once

#include "base/Enum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace QFN {

/// Everything is drawn by layer, then by order, then as it comes in the tree. `Default` stays on the layer of the
/// sorting group above.
QFN_ENUM(SortingLayer, int, Background = -1, Default = 0, Misc, Lines, Decorations, Markers, Overlay, Hud, Modal,
         Tutorial, Top);

/// The base of all that is seen. Owned by its node. It is asked for its mesh in every frame that shows it, so its
/// fields can be plain members: nothing has to be told that they changed.
class Drawable : public Component {
public:
    static void Describe(TypeBuilder<Drawable>& type);

    /// Adds its triangles, in the node's space, to an empty mesh. The tint and `material` are applied afterwards.
    /// Must not change the scene.
    virtual void Fill(Mesh& mesh) = 0;

    /// What the whole mesh is multiplied by.
    [[nodiscard]] virtual Color Tint() const { return color; }

    /// The size it would like in a layout, when it is at most that wide.
    [[nodiscard]] virtual Vec2 PreferredSize(float widthLimit) { return {0, 0}; }

    /// Whether a touch at that point of the node's space is on it: by default, anywhere in the node's rectangle.
    [[nodiscard]] virtual bool Covers(Vec2 point) const;

    Color color;
    Material material;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;  ///< Added to that of the sorting group above.
    /// Whether a touch on the node's rectangle stops here.
    bool blocksInput = false;
};

/// Reshapes the mesh of the drawables on its node, after they have filled it.
class MeshModifier : public Component {
public:
    virtual void Modify(Mesh& mesh) = 0;
};

}  // namespace QFN
