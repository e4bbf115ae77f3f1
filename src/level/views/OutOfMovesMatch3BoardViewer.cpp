/*
 * Slides two scrims in from above and below until they frame the given edges, and slides them out
 * again on request.
 */
#include "level/views/OutOfMovesMatch3BoardViewer.h"

#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void OutOfMovesMatch3BoardViewer::Describe(TypeBuilder<OutOfMovesMatch3BoardViewer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_scrim1, _scrim2, _yOffset, _originDistance, _showDuration, _showScrimEase, _hideDuration,
                _hideScrimEase);
}

Tween OutOfMovesMatch3BoardViewer::Slide(Node& scrim, float to, float duration, Ease ease) {
    // Ends any slide still running on this scrim, so that a quick show and hide don't both drive
    // its position.
    Tweens::KillAll(scrim);
    return Tweens::MoveY(scrim, to, duration).SetEase(ease);
}

void OutOfMovesMatch3BoardViewer::ShowScrimAtPositions(float top, float bottom) {
    _scrim1->SetY(top + _originDistance);
    _scrim2->SetY(bottom - _originDistance);
    // With the default offset of 27, a top edge at 300 gives a target of 327, converted to local
    // space.
    Slide(*_scrim1, GetNode().ToLocal({0, top + _yOffset, 0}).y, _showDuration, _showScrimEase);
    Slide(*_scrim2, GetNode().ToLocal({0, bottom - _yOffset, 0}).y, _showDuration, _showScrimEase);
}

void OutOfMovesMatch3BoardViewer::HideScrims(std::function<void()> callback) {
    Slide(*_scrim1, _originDistance, _hideDuration, _hideScrimEase);
    // Both slides last equally long, so the callback hangs on the lower one alone and runs once.
    Tween lower = Slide(*_scrim2, -_originDistance, _hideDuration, _hideScrimEase);
    if (callback) lower.OnComplete(this, std::move(callback));
}

}  // namespace QFN
