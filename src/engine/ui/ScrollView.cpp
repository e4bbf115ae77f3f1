/*
 * Turns drags and wheel notches into positions of the content within its viewport. During a drag
 * OnDrag places the content directly while LateUpdate measures its velocity; after the release
 * Glide carries that velocity on, spends what is left of the wheel and springs the content back
 * from beyond its ends. Limits gives the range of positions that all of this is held against. It
 * depends on the content's size, so Glide and the methods that jump flush the layout first.
 */
#include "engine/ui/ScrollView.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace QFN {
namespace {

constexpr float UnitsPerNotch = 180;
// The share of a small pull that the content follows; larger pulls give less.
constexpr float Give = 0.55f;

/// How far the content follows a finger that is `pull` beyond the end: ever less, and never a whole viewport.
float Resisted(float pull, float viewport) { return Give * pull * viewport / (viewport + Give * std::abs(pull)); }

// The inverse of Resisted: in a viewport of 1000 a pull of 200 shows as about 99, and 99 leads
// back to about 200. The lower bound of 1 avoids dividing by zero when the content is a whole
// viewport out.
float Unresisted(float shown, float viewport) {
    return shown * viewport / (Give * std::max(1.0f, viewport - std::abs(shown)));
}

Vec2 Clamp(Vec2 position, const Rect& limits) { return glm::clamp(position, limits.Min(), limits.Max()); }

}  // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(content, horizontal, vertical, edge, elasticity, inertia, decelerationRate);
}

void ScrollView::OnWake() { HitArea::Ensure(GetNode()); }

void ScrollView::OnDisable() {
    _isDragging = false;
    StopMovement();
}

// Needs `content` to be set and to have a parent.
Node& ScrollView::Viewport() const { return *content->Parent(); }

void ScrollView::StopMovement() { velocity = _wheelLeft = {0, 0}; }

Rect ScrollView::Limits() const {
    const Rect& view = Viewport().LocalRect();
    const Vec2 size = content->Size() * Vec2(content->Scale());
    const Vec2 spare = glm::max(view.Size() - size, Vec2(0));
    const Vec2 anchor = Vec2(content->LocalPosition()) - content->Position();
    // Here the content's low end meets the viewport's. Content of 1000 in a view of 600 may go 400
    // lower, until the high ends meet. Content of 400 has 200 spare, split by the pivot, and just
    // one position. Subtracting `anchor` turns a place in the viewport into the terms of Position.
    const Vec2 highest = view.Min() + (size + spare) * content->Pivot() - anchor;
    return Rect::FromMinMax(highest - glm::max(size - view.Size(), Vec2(0)), highest);
}

float ScrollView::Fraction(int axis) const {
    const Rect limits = Limits();
    const float range = limits.Size()[axis];
    // The highest position shows the low end, hence 0. Without a range to divide by, the pivot
    // tells at which end the content rests.
    return range > 0.01f ? (limits.Max()[axis] - content->Position()[axis]) / range : content->Pivot()[axis];
}

void ScrollView::SetFraction(int axis, float fraction) {
    Layout::Flush();
    const Rect limits = Limits();
    Vec2 position = content->Position();
    position[axis] = limits.Max()[axis] - fraction * limits.Size()[axis];
    content->SetPosition(position);
    velocity[axis] = _wheelLeft[axis] = 0;
}

Vec2 ScrollView::PositionShowing(const Node& node) const {
    // Summed up the tree rather than through the world, which a pop-up that is still scaled to nothing has no room in.
    Vec2 center = node.LocalRect().Center();
    for (const Node* step = &node; step && step != &Viewport(); step = step->Parent()) {
        center = center * Vec2(step->Scale()) + Vec2(step->LocalPosition());
    }
    const Vec2 position = content->Position();
    // Moving the content by the distance from the node's middle to the viewport's centres the
    // node: from 900 to 300 is a shift of -600.
    const Vec2 centered = position + Viewport().LocalRect().Center() - center;
    const Vec2 goal = edge == ScrollEdge::Free ? centered : Clamp(centered, Limits());
    return {horizontal ? goal.x : position.x, vertical ? goal.y : position.y};
}

void ScrollView::Reveal(const Node& node) {
    Layout::Flush();
    content->SetPosition(PositionShowing(node));
    StopMovement();
}

// Goes by the axis that the pointer moved along more, with a tie counting as vertical, so a view
// that scrolls only up and down turns down a sideways drag.
bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 from = event.PressPositionIn(Viewport()).value_or(Vec2(0));
    const Vec2 moved = glm::abs(event.PositionIn(Viewport()).value_or(from) - from);
    return Scrolls(moved.x > moved.y ? 0 : 1);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // From where the pointer was before this event, so that a quick flick loses none of its way.
    PointerEvent before = event;
    before.position -= event.delta;
    const auto point = before.PositionIn(Viewport());
    if (!point || !IsActiveAndEnabled()) return;
    _isDragging = true;
    StopMovement();
    Vec2 position = _lastPosition = content->Position();
    if (edge == ScrollEdge::Elastic) {
        const Vec2 inside = Clamp(position, Limits());
        for (const int axis : {0, 1}) {
            // Content caught while springing back already shows a resisted pull. Undoing the
            // resistance here lets OnDrag apply it again without a jump.
            position[axis] = inside[axis] + Unresisted(position[axis] - inside[axis], Viewport().Size()[axis]);
        }
    }
    _grab = position - *point;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // Without an accepted OnBeginDrag, or after a disable in the middle of the drag, `_grab` is
    // not valid and the event is ignored.
    const auto point = _isDragging ? event.PositionIn(Viewport()) : std::nullopt;
    if (!point) return;
    const Vec2 wanted = _grab + *point;
    const Vec2 inside = edge == ScrollEdge::Free ? wanted : Clamp(wanted, Limits());
    Vec2 position = content->Position();
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        const float pull = edge == ScrollEdge::Elastic ? wanted[axis] - inside[axis] : 0;
        position[axis] = inside[axis] + Resisted(pull, std::max(1.0f, Viewport().Size()[axis]));
    }
    content->SetPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) { _isDragging = false; }

void ScrollView::OnWheel(float notches) {
    if (_isDragging) return;
    velocity = {0, 0};
    if (vertical) {
        // Only noted here; Glide spends it over the next frames. The signs differ so that a
        // negative notch moves on through the content on either axis.
        _wheelLeft.y -= notches * UnitsPerNotch;
    } else if (horizontal) {
        _wheelLeft.x += notches * UnitsPerNotch;
    }
}

void ScrollView::LateUpdate() {
    const float seconds = Time::RealDelta();
    if (!content || seconds <= 0) return;
    if (!_isDragging) {
        Glide(seconds);
    } else if (inertia) {
        // Blends towards the measured speed, by about a quarter per frame at 60 frames a second,
        // so one uneven frame counts little and holding still before the release lets the speed
        // die down.
        velocity = Lerp(velocity, (content->Position() - _lastPosition) / seconds, Clamp01(seconds * 16));
    }
    if (std::exchange(_lastPosition, content->Position()) != content->Position()) {
        onValueChanged({Fraction(0), Fraction(1)});
    }
}

void ScrollView::Glide(float seconds) {
    Layout::Flush();
    const Rect limits = Limits();
    Vec2 position = content->Position();
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        float &at = position[axis], &speed = velocity[axis];
        const auto inside = [&] { return edge == ScrollEdge::Free ? at : Clamp(position, limits)[axis]; };

        if (_wheelLeft[axis] != 0) {
            // Of 180 units, a frame of 1/60 second takes 48 and leaves 132. The last unit goes at
            // once, or the rest would shrink without reaching 0.
            const float step = _wheelLeft[axis] * (std::abs(_wheelLeft[axis]) < 1 ? 1 : Clamp01(seconds * 16));
            _wheelLeft[axis] -= step;
            at += step;
            at = inside();
        }
        if (edge == ScrollEdge::Elastic && std::abs(at - inside()) > 0.1f) {
            at = SmoothDamp(at, inside(), speed, elasticity, seconds);
            continue;
        }
        // The power makes the slowdown independent of the frame rate: at 0.135, a speed of 1000 is
        // 135 after a second, however many frames that took.
        speed = inertia && std::abs(speed) > 4 ? speed * std::pow(decelerationRate, seconds) : 0;
        at += speed * seconds;
        // Elastic content that still has speed may run past the end, and the spring above takes it
        // from the next frame on.
        if (at != inside() && (edge == ScrollEdge::Clamped || speed == 0)) {
            at = inside();
            speed = 0;
        }
    }
    if (position != content->Position()) content->SetPosition(position);
}

}  // namespace QFN
