/*
 * Maps between the world, clip space from -1 to 1, and screen pixels, all through `worldToClip`
 * and `size`. Going back from the screen needs a plane to hit, which `ScreenToLocal` solves for a
 * node and `ScreenToWorld` reuses for z = 0.
 */
#include "engine/render/View.h"

namespace QFN {

View View::OfCanvas(PixelSize size) {
    const Vec2 pixels(size.width, size.height);
    // The smaller ratio decides the scale: at 2160 by 1920 the ratios are 2 and 1, so the view
    // spans 2160 by 1920 units and shows more across.
    const Vec2 half = pixels / std::min(pixels.x / DesignSize.x, pixels.y / DesignSize.y) / 2.0f;
    return OfRect(Rect::FromMinMax(-half, half), size);
}

View View::OfRect(const Rect& world, PixelSize size) {
    View view{.size = size};
    view.worldToClip[0].x = 2 / world.width;
    view.worldToClip[1].y = 2 / world.height;
    // For x from 0 to 100 the scale is 0.02 and the shift -1, so 0 lands on -1 and 100 on 1.
    view.worldToClip[3] = Vec4(-2.0f * world.Center() / world.Size(), 0, 1);
    return view;
}

Vec2 View::WorldToScreen(Vec3 world) const {
    const Vec4 clip = worldToClip * Vec4(world, 1);
    return (Vec2(clip) / clip.w + 1.0f) * Size() / 2.0f;
}

// A line of sight that misses the plane yields the world's origin.
Vec3 View::ScreenToWorld(Vec2 screen) const { return {ScreenToLocal(screen, Mat4(1)).value_or(Vec2(0)), 0}; }

Ray View::ScreenPointToRay(Vec2 screen) const {
    const Mat4 clipToWorld = glm::inverse(worldToClip);
    const auto at = [&](float depth) {
        const Vec4 point = clipToWorld * Vec4(screen / Size() * 2.0f - 1.0f, depth, 1);
        return Vec3(point) / point.w;
    };
    return {at(0), glm::normalize(at(0.9f) - at(0))};
}

std::optional<Vec2> View::ScreenToLocal(Vec2 screen, const Mat4& localToWorld) const {
    // Leaving z out on both sides gives the plane's own projection, which a z scale of 0 does not spoil.
    const Mat4 full = worldToClip * localToWorld;
    const auto column = [&](int index) { return Vec3(full[index].x, full[index].y, full[index].w); };
    const glm::mat3 plane(column(0), column(1), column(3));
    if (std::abs(glm::determinant(plane)) < 1e-20f) return std::nullopt;
    const Vec3 local = glm::inverse(plane) * Vec3(screen / Size() * 2.0f - 1.0f, 1);
    // `local.z` is 1 / w of the point that was hit, so a value that is not positive means it lies
    // behind the viewer.
    if (local.z <= 0) return std::nullopt;
    return Vec2(local) / local.z;
}

Rect View::ScreenBounds(const Rect& local, const Mat4& localToWorld) const {
    return BoundsAround(local, [&](Vec2 corner) { return WorldToScreen(localToWorld * Vec4(corner, 0, 1)); });
}

Rect View::WorldRect() const {
    // Two opposite corners suffice for an upright flat view; the min and max below put them in
    // order.
    const Vec2 first = ScreenToWorld({0, 0});
    const Vec2 second = ScreenToWorld(Size());
    return Rect::FromMinMax(glm::min(first, second), glm::max(first, second));
}

}  // namespace QFN
