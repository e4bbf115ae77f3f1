/*
 * Follows the size and the unsafe margins of the screen and refits the nodes that depend on them.
 * `Screen` compares both with its last copies and raises `changed` when either differs; canvases
 * and safe areas fit themselves once on waking and again at that signal.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

Screen::Screen() : _size(Size()) { Runtime::Current().On(Phase::Results).Add(this, &Screen::Watch); }

Vec2 Screen::Size() { return Renderer::CanvasView().Size(); }

Rect Screen::SafeRect() {
    const Insets& margins = System<Screen>().unsafeMargins;
    return Rect::FromMinMax({margins.left, margins.bottom}, Size() - Vec2(margins.right, margins.top));
}

Rect Screen::BoundsOf(const Node& node) {
    return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
}

Vec2 Screen::FromWorld(const Node& node, Vec3 world) { return System<Renderer>().ViewOf(node).WorldToScreen(world); }

std::optional<Vec2> Screen::ToLocal(const Node& node, Vec2 screen) {
    return System<Renderer>().ViewOf(node).ScreenToLocal(screen, node.WorldMatrix());
}

void Screen::Watch() {
    // The margins are a plain public field, so a write to them is noticed here and not when it is
    // made.
    if (_size == Size() && _margins == unsafeMargins) return;
    _size = Size();
    _margins = unsafeMargins;
    changed.EmitGuarded("Fitting the screen");
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Extends<Component>().Field("referenceSize", &Canvas::_referenceSize);
}

void Canvas::SetReferenceSize(Vec2 size) {
    _referenceSize = size;
    Fit();
}

float Canvas::ScaleFactor() const {
    const Vec2 ratio = Screen::Size() / _referenceSize;
    return std::min(ratio.x, ratio.y);
}

void Canvas::OnWake() {
    System<Screen>().changed.Add(this, &Canvas::Fit);
    Fit();
}

void Canvas::Fit() {
    Node& node = GetNode();
    const Vec2 seen = Renderer::CanvasView().WorldRect().Size();
    const Vec2 ratio = seen / _referenceSize;
    // The smaller ratio lets the whole reference size fit. With a reference of 1080 by 1920, a
    // view of 540 by 1200 gives ratios of 0.5 and 0.625, so the scale is 0.5 and the node measures
    // 1080 by 2400.
    const float scale = std::min(ratio.x, ratio.y);
    node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.SetSize(seen / scale);
    // Left alone where it can be, since a clip may be scaling the node.
    if (std::abs(scale - _scale) > 1e-4f) node.SetScale(_scale = scale);
}

void SafeArea::OnWake() {
    System<Screen>().changed.Add(this, &SafeArea::Fit);
    Fit();
}

void SafeArea::Fit() {
    const Rect safe = Screen::SafeRect();
    // Anchors are fractions of the parent: a bottom margin of 100 pixels on a height of 2000 puts
    // the lower one at 0.05.
    GetNode().SetAnchors(safe.Min() / Screen::Size(), safe.Max() / Screen::Size());
    GetNode().SetOffsets({0, 0}, {0, 0});
}

}  // namespace QFN
