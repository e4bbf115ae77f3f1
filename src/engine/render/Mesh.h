#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Math.h"

namespace QFN {

class Texture;
struct Sprite;

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec2 uv{0, 0};  ///< (0, 0) is the texture's top left corner.
    Color color{1, 1, 1, 1};
};

/// How a texture of distances (glyphs) becomes a shape with a clean edge at any scale.
struct DistanceField {
    float range = 0;     ///< Units between the texture's values 0 and 1. Zero for an ordinary picture.
    float grow = 0;      ///< Units by which the shape is thickened.
    float softness = 0;  ///< Units over which its edge fades, where that is more than a pixel.

    bool operator==(const DistanceField&) const = default;
};

/// The corners of a quad in their order. `uv` is measured from the texture's top left corner.
[[nodiscard]] std::array<Vertex, 4> QuadOf(const Rect& rect, const Rect& uv, Color color);

/// Triangles in a node's own space, drawn in order. Clearing keeps the memory, so refilling costs no allocation.
/// A quad is four vertices: bottom left, top left, top right, bottom right.
struct Mesh {
    /// A run of indices that shares a texture. It ends where the next one starts.
    struct Part {
        const Texture* texture = nullptr;  ///< Kept alive by whoever filled the mesh. None draws plain colour.
        std::uint32_t firstIndex = 0;
        DistanceField field;
    };

    void Clear();
    [[nodiscard]] bool Empty() const { return indices.empty(); }
    /// The rectangle around all vertices.
    [[nodiscard]] Rect Bounds() const;

    /// The texture of the triangles added from now on.
    void SetTexture(const Texture* texture, DistanceField field = {});

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(const Vertex& bottomLeft, const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight);
    /// `uv` is measured from the texture's top left corner, as `Sprite::UvRect` gives it.
    void AddQuad(const Rect& rect, const Rect& uv = {0, 0, 1, 1}, Color color = {1, 1, 1, 1});

    /// These set the texture too. `shown` keeps only a part of the picture, in fractions of `rect`.
    void AddSprite(const Sprite& sprite, const Rect& rect, Color color = {1, 1, 1, 1},
                   const Rect& shown = {0, 0, 1, 1});
    /// Stretches the middle only. The border, times `borderScale`, shrinks when `rect` is too small for it.
    void AddSliced(const Sprite& sprite, const Rect& rect, Color color = {1, 1, 1, 1}, float borderScale = 1,
                   bool fillCenter = true);
    void AddTiled(const Sprite& sprite, const Rect& rect, Color color = {1, 1, 1, 1}, float tileScale = 1);
    /// Cuts the upright quads from the vertex `first` on down to `rect`, their texture with them; a quad outside it
    /// keeps no area.
    void ClipQuads(std::size_t first, const Rect& rect);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Part> parts;
};

}  // namespace QFN
