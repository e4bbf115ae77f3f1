/*
 * Turns a camera's settings and its node's place in the world into the view for a pixel size, be
 * it perspective, flat or the canvas's own.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace QFN {

void Camera::OnWake() { System<Renderer>()._cameras.emplace_back(this); }

View Camera::GetView() const { return GetView(Renderer::CanvasView().size); }

View Camera::GetView(PixelSize size) const {
    View view = View::OfCanvas(size);
    const float aspect = view.Size().x / view.Size().y;
    if (perspective) {
        const float zoom = 1 / std::tan(glm::radians(fieldOfView) / 2);
        // w takes the distance z ahead of the camera, and depth comes out as (z - 1) / z, which is
        // 0 one unit ahead.
        view.worldToClip = Mat4({zoom / aspect, 0, 0, 0}, {0, zoom, 0, 0}, {0, 0, 1, 1}, {0, 0, -1, 0});
    } else if (orthographicSize > 0) {
        const Vec2 half = Vec2(aspect, 1) * orthographicSize;
        view = View::OfRect(Rect::FromMinMax(-half, half), size);
    }
    // World points must enter the camera's own space before the projection applies.
    view.worldToClip *= glm::inverse(GetNode().WorldMatrix());
    return view;
}

float Camera::Aspect() const {
    const Vec2 size = Renderer::CanvasView().Size();
    return size.x / size.y;
}

std::shared_ptr<Texture> Camera::Capture(PixelSize size) {
    Node& root = content ? *content : System<Scene>().Top();
    return std::make_shared<Texture>(System<Renderer>().Capture(root, GetView(size), cullingMask));
}

}  // namespace QFN
