#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/render/View.h"
#include "engine/runtime/Asset.h"

namespace QFN {

/// Shows a mesh that code has built.
class MeshRenderer : public Drawable {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    void Fill(Mesh& result) override;

    Mesh mesh;
    /// For a mesh that names no texture of its own.
    Asset<Texture> texture;
};

/// A band of even width through a list of points. Under a perspective camera it turns to face the eye.
class LineRenderer : public Drawable {
public:
    static void Describe(TypeBuilder<LineRenderer>& type);

    void Fill(Mesh& mesh) override;

    std::vector<Vec3> points;
    bool worldSpace = false;
    float width = 12;
    /// Stretched along the whole line, its x along it. Without one the line is plain, with smooth edges.
    Asset<Sprite> sprite;
    /// When above 0, the line is a row of dots or dashes instead: the sprite, `width` high, once in each such length.
    float spacing = 0;

private:
    struct Joint {
        Vec3 position;
        Vec3 side;  ///< From the middle to the left edge.
        float distance;
    };

    void FindJoints();
    void FillBand(Mesh& mesh) const;
    void FillDots(Mesh& mesh) const;

    std::vector<Joint> _joints;
    float _pixel = 1;
};

/// A lit ball wrapped in a world map, inside a halo. Nothing has depth: what lies on it must come later in the drawing
/// order, and be hidden when it is round the back.
class Sphere : public Drawable {
public:
    static void Describe(TypeBuilder<Sphere>& type);

    /// From the centre towards a place on the map, in degrees north and east. The map's middle faces +z.
    [[nodiscard]] static Vec3 DirectionOf(float latitude, float longitude);

    void Fill(Mesh& mesh) override;

    /// The world point where a ray first meets it.
    [[nodiscard]] std::optional<Vec3> Raycast(const Ray& ray) const;

    Asset<Texture> texture;
    float radius = 1;
    /// Towards the light as the viewer sees it: right, up, and towards the viewer.
    Vec3 light{-0.4f, 0.5f, 0.8f};
    Color shade{0.45f, 0.5f, 0.75f, 1};  ///< Multiplies the unlit side.
    Color halo{0.45f, 0.8f, 1, 0.95f};
    float haloWidth = 0.16f;  ///< In radii.
};

}  // namespace QFN
