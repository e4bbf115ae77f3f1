/*
 * Fits a popup to a wide screen by changing its canvas's reference height to suit the window, and
 * goes back to the original size when the screen is not wide.
 */
#include "ui/widgets/orientation/WidePopupFit.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/orientation/WideWindowPlacement.h"

namespace QFN {

void WidePopupFit::Describe(TypeBuilder<WidePopupFit>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_window, _margin, _least, _minAspect, _panelRoom);
    type.Optional({"_margin", "_least", "_minAspect", "_panelRoom"});
}

float WidePopupFit::HeightFor(float window) const {
    // The upper bound is raised to _least if need be, since std::clamp requires its bounds in
    // order.
    const float most = std::max(_least, _drawnFor.y);
    return std::clamp(window + 2 * _margin, _least, most);
}

void WidePopupFit::OnWake() {
    _canvas = GetNode().Get<Canvas>();
    // Kept before Fit first replaces it, so that later fits start from the original size.
    if (_canvas) _drawnFor = _canvas->ReferenceSize();
    Fit();
}

// The window's height follows its content, which may change in any frame.
void WidePopupFit::Update() { Fit(); }

void WidePopupFit::Fit() {
    if (!_canvas) return;
    Vec2 wanted = _drawnFor;
    if (_window && WideWindowPlacement::IsWide(Screen::Size(), _minAspect)) {
        const float offset = std::abs(_window->Position().y);
        // Room is added on both sides of a shifted window: an offset of 100 and a _panelRoom of
        // 200 add 600.
        const float panel = _panelRoom > 0 && offset > 0.5f ? 2 * (offset + _panelRoom) : 0;
        wanted = {_drawnFor.x, HeightFor(_window->LocalRect().height + panel)};
    }
    // Differences of up to half a unit are ignored, which spares the canvas needless changes from
    // frame to frame.
    if (glm::distance(wanted, _canvas->ReferenceSize()) > 0.5f) _canvas->SetReferenceSize(wanted);
}

}  // namespace QFN
