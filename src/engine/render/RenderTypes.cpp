/*
 * Tells a type registry how the render components look from outside: which type each extends,
 * which members it lists and which of those are optional. RegisterRenderTypes hands ten components
 * to the registry, and each has a Describe here that fills in a TypeBuilder. Drawable and
 * MaterialGroup share DescribeMaterial, so both offer the same material fields by name.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Groups.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

/// Material properties that templates and clips can reach as plain fields.
constexpr std::pair<std::string_view, std::string_view> MaterialFields[] = {
    {"glow", "_Glow"}, {"flash", "_Flash"}, {"grey", "_Grey"}, {"dissolve", "_Dissolve"}, {"additive", "_Additive"},
};

// Walks the table at compile time, one instance for each row. Index is a template argument, so the
// accessors need no capture: at Index 0 the field glow reads and writes _Glow. After the last row,
// at Index 5, the recursion ends by adding the material itself. T must have a member called
// material.
template <class T, std::size_t Index = 0>
void DescribeMaterial(TypeBuilder<T>& type) {
    if constexpr (Index < std::size(MaterialFields)) {
        type.Property(
            MaterialFields[Index].first, [](T& self) { return self.material.GetFloat(MaterialFields[Index].second); },
            [](T& self, float value) { self.material.SetFloat(MaterialFields[Index].second, value); });
        type.Alias({MaterialFields[Index].first});
        DescribeMaterial<T, Index + 1>(type);
    } else {
        QFN_MEMBERS(material);
    }
}

}  // namespace

// The point must be in the same space as the node's LocalRect.
bool Drawable::Covers(Vec2 point) const { return GetNode().LocalRect().Contains(point); }

void Drawable::Describe(TypeBuilder<Drawable>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(color, sortingLayer, sortingOrder, blocksInput);
    // Alpha has no storage of its own: it reads and writes color.a, so setting color changes alpha
    // too.
    type.Property(
        "alpha", [](Drawable& self) { return self.color.a; },
        [](Drawable& self, float alpha) { self.color.a = alpha; });
    type.Alias({"alpha"});
    DescribeMaterial(type);
}

void SortingGroup::Describe(TypeBuilder<SortingGroup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(layer, order, sealed);
}

void AlphaGroup::Describe(TypeBuilder<AlphaGroup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(alpha, interactable, blocksInput, ignoreParents);
}

void MaterialGroup::Describe(TypeBuilder<MaterialGroup>& type) {
    type.Extends<Component>();
    DescribeMaterial(type);
}

void RectClip::Describe(TypeBuilder<RectClip>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(padding);
}

void ShapeMask::Describe(TypeBuilder<ShapeMask>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(showShape, inverted);
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(content, perspective, fieldOfView, orthographicSize, cullingMask);
    type.Optional({"content"});
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(sprite, size, flipX, flipY);
    type.Optional({"sprite"});
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(texture);
    type.Optional({"texture"});
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(points, worldSpace, width, sprite, spacing);
    type.Optional({"sprite"});
}

void Sphere::Describe(TypeBuilder<Sphere>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(texture, radius, light, shade, halo, haloWidth);
}

void RegisterRenderTypes(TypeRegistry& registry) {
    // Drawable is left out: it is the base that four of these extend.
    registry.Add<SortingGroup, AlphaGroup, MaterialGroup, RectClip, ShapeMask, Camera, SpriteRenderer, MeshRenderer,
                 LineRenderer, Sphere>();
}

}  // namespace QFN
