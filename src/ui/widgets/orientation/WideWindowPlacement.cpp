/*
 * Moves a node between its drawn rectangle and a second one as the screen's shape crosses an
 * aspect limit. The drawn rectangle is recorded on waking, before the first fit, and every later
 * screen change runs the same fit. Wide scale and rotation are worked out from that record, so
 * repeated flips do not add up.
 */
#include "ui/widgets/orientation/WideWindowPlacement.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace QFN {

void WideWindowPlacement::Describe(TypeBuilder<WideWindowPlacement>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_anchorMin, _anchorMax, _pivot, _sizeDelta, _position, _scale, _rotation, _minAspect);
}

// With a `minAspect` of 1.5, 1920 by 1080 is wide, as 1920 >= 1620; a height of zero is not.
bool WideWindowPlacement::IsWide(Vec2 screen, float minAspect) {
    return screen.y > 0 && screen.x >= screen.y * minAspect;
}

void WideWindowPlacement::OnWake() {
    const Node& node = GetNode();
    _drawn = {node.AnchorMin(), node.AnchorMax(), node.Pivot(),   node.SizeDelta(),
              node.Position(),  node.Scale(),     node.Rotation()};
    System<Screen>().changed.Add(this, &WideWindowPlacement::Fit);
    Fit();
}

void WideWindowPlacement::OnDestroy() { System<Screen>().changed.RemoveAll(this); }

void WideWindowPlacement::Fit() {
    const bool wide = IsWide(Screen::Size(), _minAspect);
    // `_placedWide` starts false, so a node that wakes in a tall window is not written to.
    if (wide == _placedWide) return;
    _placedWide = wide;
    Apply(wide ? Place{_anchorMin, _anchorMax, _pivot, _sizeDelta, _position, _drawn.scale * _scale,
                       _drawn.rotation + _rotation}
               : _drawn);
}

void WideWindowPlacement::Apply(const Place& place) {
    Node& node = GetNode();
    node.SetAnchors(place.anchorMin, place.anchorMax);
    node.SetPivot(place.pivot);
    node.SetSizeDelta(place.sizeDelta);
    node.SetPosition(place.position);
    node.SetScale(place.scale);
    node.SetRotation(place.rotation);
}

}  // namespace QFN
