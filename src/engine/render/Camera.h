#pragma once

#include "engine/render/Texture.h"
#include "engine/render/View.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Node.h"

namespace QFN {

/// Shows one branch of the tree from its node's point of view, looking along the node's z axis. The branch keeps its
/// place in the one drawing order, so a backdrop before it and buttons after it need nothing special, and it fades and
/// clips with the groups above it. Everything else is seen flat, on the design canvas, without any camera.
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// As it falls on the screen.
    [[nodiscard]] View GetView() const;
    [[nodiscard]] View GetView(PixelSize size) const;
    [[nodiscard]] float Aspect() const;

    [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const { return GetView().WorldToScreen(world); }
    [[nodiscard]] Vec3 ScreenToWorld(Vec2 screen) const { return GetView().ScreenToWorld(screen); }
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const { return GetView().ScreenPointToRay(screen); }

    /// Draws its content, or without any the whole scene, into a new texture with a transparent background.
    [[nodiscard]] std::shared_ptr<Texture> Capture(PixelSize size);

    Ref<Node> content;  ///< Hidden while the camera is disabled.
    bool perspective = false;
    float fieldOfView = 40;  ///< Degrees from the bottom edge to the top.
    /// Half the height that a flat camera sees. At 0 it sees as much as the design canvas shows.
    float orthographicSize = 0;
    /// One bit for each node layer that it shows.
    std::uint32_t cullingMask = ~0u;
    /// Raised before each frame is gathered for drawing, when nothing will move any more.
    Signal<> beforeDraw;

protected:
    void OnWake() override;
};

}  // namespace QFN
