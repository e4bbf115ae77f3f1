#pragma once

#include "base/Math.h"
#include "engine/render/Bitmap.h"

namespace QFN {

/// The upright rectangle around the corners of another, after `move` has taken each of them somewhere.
[[nodiscard]] Rect BoundsAround(const Rect& rect, auto move) {
    Vec2 min = move(rect.Min());
    Vec2 max = min;
    for (const Vec2 corner : {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        const Vec2 point = move(rect.Min() + corner * rect.Size());
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

/// The canvas that every screen is designed for. It is always shown whole, and the window shows more along one axis.
inline constexpr Vec2 DesignSize{1080, 1920};

/// How the world falls on a screen or a picture. In the world x is right, y up and z away from the viewer; screen
/// points are pixels from the bottom left corner.
struct View {
    /// The flat view of everything that no camera shows: the design canvas, with the world's origin in the middle.
    [[nodiscard]] static View OfCanvas(PixelSize size);
    /// A flat view of exactly that part of the world.
    [[nodiscard]] static View OfRect(const Rect& world, PixelSize size);

    [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const;
    /// Where the line of sight through a screen point meets the plane z = 0.
    [[nodiscard]] Vec3 ScreenToWorld(Vec2 screen) const;
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;
    /// Where that line meets the plane of a node with this world matrix, in the node's space. Nothing when it is seen
    /// edge on or has no extent.
    [[nodiscard]] std::optional<Vec2> ScreenToLocal(Vec2 screen, const Mat4& localToWorld) const;
    /// The pixels around a rectangle of a node with this world matrix.
    [[nodiscard]] Rect ScreenBounds(const Rect& local, const Mat4& localToWorld) const;

    [[nodiscard]] bool IsPerspective() const { return Vec3(glm::transpose(worldToClip)[3]) != Vec3(0); }
    [[nodiscard]] Vec2 Size() const { return Vec2(size.width, size.height); }
    [[nodiscard]] Rect ScreenRect() const { return Rect::FromMinMax({0, 0}, Size()); }
    /// The part of the plane z = 0 that is seen.
    [[nodiscard]] Rect WorldRect() const;

    Mat4 worldToClip{1};
    PixelSize size;
};

}  // namespace QFN
