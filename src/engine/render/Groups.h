#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace QFN {

/// Moves its node and everything below it to another place in the drawing order.
class SortingGroup : public Component {
public:
    static void Describe(TypeBuilder<SortingGroup>& type);

    SortingLayer layer = SortingLayer::Default;  ///< `Default` keeps the layer of the group above.
    int order = 0;                               ///< Added to the order of the group above, unless `layer` is set.
    /// Sorts what is inside only among itself and draws it all at this group's place, so that nothing in a screen can
    /// rise above a pop-up.
    bool sealed = false;
};

/// Fades its node and everything below it, and can take it out of reach of touches.
class AlphaGroup : public Component {
public:
    static void Describe(TypeBuilder<AlphaGroup>& type);

    float alpha = 1;
    bool interactable = true;  ///< When false, touches still stop here but controls do not answer.
    bool blocksInput = true;   ///< When false, touches pass through.
    bool ignoreParents = false;
};

/// Lends a material to every drawable on and below its node that has none: a whole rig turns grey or glows at once.
class MaterialGroup : public Component {
public:
    static void Describe(TypeBuilder<MaterialGroup>& type);

    Material material;
};

/// Cuts off whatever on and below its node falls outside the node's rectangle (when turned, outside the upright
/// rectangle around it). Cheaper than a shape mask.
class RectClip : public Component {
public:
    static void Describe(TypeBuilder<RectClip>& type);

    Insets padding;
};

/// Shows its node's children only where the first drawable on the node is opaque, with soft edges. The innermost three
/// of nested masks count.
class ShapeMask : public Component {
public:
    static void Describe(TypeBuilder<ShapeMask>& type);

    bool showShape = true;
    bool inverted = false;  ///< Cuts a hole of that shape instead.
};

}  // namespace QFN
