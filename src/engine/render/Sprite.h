#pragma once

#include <string>

#include "base/Math.h"
#include "engine/render/Texture.h"

namespace QFN {

class Data;

/// Distances inwards from the four edges of a rectangle.
struct Insets {
    /// Reads one number for all, [horizontal, vertical] or [left, top, right, bottom].
    [[nodiscard]] static Insets FromData(const Data& data);

    /// What the margins take together, across and up.
    [[nodiscard]] Vec2 Size() const { return {left + right, bottom + top}; }
    [[nodiscard]] Rect Shrink(const Rect& rect) const {
        return {rect.x + left, rect.y + bottom, rect.width - left - right, rect.height - bottom - top};
    }

    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool operator==(const Insets&) const = default;
};

/// A named part of a texture with its natural size. Shared by whatever shows it.
struct Sprite {
    /// The whole texture, one unit a pixel, with the pivot in the middle.
    [[nodiscard]] static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                                             std::string name = {});

    /// `region` as fractions of the texture.
    [[nodiscard]] Rect UvRect() const;
    /// The natural rectangle around the pivot, in units.
    [[nodiscard]] Rect Bounds() const;
    /// What is left after trimming, in fractions of `size`.
    [[nodiscard]] Rect Kept() const;
    /// The texture coordinate of a point given in fractions of `size` from the bottom left corner.
    [[nodiscard]] Vec2 UvAt(Vec2 fraction) const;
    /// How opaque the picture is at such a point, from 0 to 1.
    [[nodiscard]] float AlphaAt(Vec2 fraction) const;

    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect region;             ///< In pixels, from the texture's top left corner.
    Vec2 size{0, 0};         ///< In units, the trimmed margins included.
    Vec2 pivot{0.5f, 0.5f};  ///< In fractions of `size`, from the bottom left corner.
    Insets border;           ///< In units: the rim that keeps its thickness when the sprite is sliced.
    Insets trim;             ///< In units: the transparent margins that the atlas left out of `region`.
};

}  // namespace QFN
