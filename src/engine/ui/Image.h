#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"

namespace QFN {

/// How a picture meets a rectangle of another shape. `Stretch` slices a sprite that has a border; `Contain` keeps the
/// proportions and shows all of it; `Cover` keeps them and crops it.
QFN_ENUM(ImageFit, int, Stretch, Contain, Cover, Tile);

/// The way in which a part-filled image grows. The round ones begin at `fillAngle`.
QFN_ENUM(ImageFill, int, Right, Left, Up, Down, Clockwise, Anticlockwise);

/// Shows a sprite in its node's rectangle, or nothing without one.
class Image : public Drawable {
public:
    static void Describe(TypeBuilder<Image>& type);

    void Fill(Mesh& mesh) override;
    [[nodiscard]] Vec2 PreferredSize(float widthLimit) override;
    [[nodiscard]] bool Covers(Vec2 point) const override;

    Asset<Sprite> sprite;
    ImageFit fit = ImageFit::Stretch;
    /// Scales a sliced sprite's border, or a tiled one's tiles.
    float detailScale = 1;
    bool flipX = false;
    bool flipY = false;

    /// How much is shown. A sliced sprite gets shorter and keeps its ends; any other is cut off.
    float fillAmount = 1;
    ImageFill fill = ImageFill::Right;
    float fillAngle = 90;  ///< Degrees anticlockwise from the right.

    /// Touches pass where the sprite is less opaque than this.
    float hitAlpha = 0;

private:
    [[nodiscard]] Rect PictureRect() const;
    void FillSliced(Mesh& mesh, const Rect& shown) const;
    void FillRound(Mesh& mesh, float amount) const;
};

/// Shows a texture, or a part of it, in its node's rectangle.
class RawImage : public Drawable {
public:
    static void Describe(TypeBuilder<RawImage>& type);

    void Fill(Mesh& mesh) override;

    Asset<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  ///< From the texture's top left corner.
    ImageFit fit = ImageFit::Stretch;
};

/// Draws nothing and catches the touches on its node's rectangle.
class HitArea : public Drawable {
public:
    static void Describe(TypeBuilder<HitArea>& type);

    /// Makes a node catch touches: through its first drawable, or a new HitArea if it has none.
    static Drawable& Ensure(Node& node);

    HitArea() { blocksInput = true; }

    void Fill(Mesh&) override {}
    [[nodiscard]] bool Covers(Vec2 point) const override;

    /// Reaches this far beyond the rectangle.
    float margin = 0;
};

}  // namespace QFN
