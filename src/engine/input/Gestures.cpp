/*
 * Turns one finger's path and the wheel into gesture signals. Press, Move and Release note where
 * the finger is, and Advance adds the frame's time and reports the touch. A touch starts as
 * Resting and may become Held or Swiping, and that stage decides which signals end it, with
 * touchUp last. Wheel notches make a pinch, which Advance ends after a rest.
 */
#include "engine/input/Gestures.h"

#include "engine/scene/Node.h"

namespace QFN {

std::optional<Gesture> Gestures::Begin(Vec2 position, Node* uiNode) const {
    if (!enabled || (uiCompatibility && uiNode)) return std::nullopt;
    return Gesture{.position = position, .startPosition = position, .isOverUi = uiNode != nullptr, .uiNode = uiNode};
}

void Gestures::Press(Vec2 position, Node* uiNode) {
    // An earlier touch or pinch gets its end signals before the new touchStart.
    Cancel();
    _finger = position;
    _stage = Stage::Resting;
    _touch = Begin(position, uiNode);
    if (_touch) Report(touchStart, *_touch);
}

void Gestures::Move(Vec2 position) { _finger = position; }

void Gestures::Release(Vec2 position) {
    _finger = position;
    // A flick can be over within one frame, and must still be seen to move.
    if (_touch && _touch->position != position) ReportTouch();
    End(true);
}

void Gestures::Cancel() {
    End(false);
    EndPinch();
}

void Gestures::Wheel(Vec2 position, float notches, Node* uiNode) {
    // Later notches keep the pinch's first startPosition and node.
    if (!_pinch) _pinch = Begin(position, uiNode);
    if (!_pinch) return;
    _sinceWheel = 0;
    _pinch->position = position;
    _pinch->touchCount = 2;
    _pinch->deltaPinch = notches * PinchPerNotch;
    Report(pinch, *_pinch);
}

void Gestures::Advance(float seconds) {
    _frameSeconds = seconds;
    _sinceTap += seconds;
    if (_touch) {
        _touch->duration += seconds;
        ReportTouch();
    }
    _sinceWheel += seconds;
    if (_sinceWheel >= PinchRestSeconds) EndPinch();
}

void Gestures::ReportTouch() {
    _touch->deltaPosition = _finger - _touch->position;
    _touch->position = _finger;
    Gesture touch = *_touch;
    Report(touchDown, touch);

    if (_stage != Stage::Swiping && glm::distance(touch.position, touch.startPosition) > slop) {
        if (std::exchange(_stage, Stage::Swiping) == Stage::Held) Report(longTapEnd, touch);
        // The first swipe report covers the whole way from the start, so the slop is not lost: a
        // finger now 12 pixels out reports 12, even if it moved only 3 in this frame.
        touch.deltaPosition = touch.position - touch.startPosition;
        Report(swipeStart, touch);
    }
    if (_stage == Stage::Swiping) Report(swipe, touch);
    if (_stage == Stage::Resting && touch.duration >= LongTapSeconds) {
        _stage = Stage::Held;
        Report(longTapStart, touch);
    }
}

void Gestures::End(bool mayTap) {
    // The touch is taken out before any signal, so a listener that calls Cancel cannot end it
    // twice.
    const auto touch = std::exchange(_touch, std::nullopt);
    if (!touch) return;
    if (_stage == Stage::Swiping) Report(swipeEnd, *touch);
    if (_stage == Stage::Held) Report(longTapEnd, *touch);
    if (_stage == Stage::Resting && mayTap) Tap(*touch);
    Report(touchUp, *touch);
}

void Gestures::Tap(const Gesture& touch) {
    // Taking off this touch's duration leaves the gap between the last lift and this press: 0.45
    // seconds since the last tap with 0.2 held is 0.25, which is within 0.35.
    const bool isSecond = _lastTap && _sinceTap - touch.duration <= DoubleTapSeconds &&
                          glm::distance(*_lastTap, touch.position) <= 3 * slop;
    // A double tap is forgotten, so a quick third tap counts as a first one.
    _lastTap = isSecond ? std::nullopt : std::optional(touch.position);
    _sinceTap = 0;
    Report(simpleTap, touch);
    if (isSecond) Report(doubleTap, touch);
}

void Gestures::EndPinch() {
    if (const auto ended = std::exchange(_pinch, std::nullopt)) Report(pinchEnd, *ended);
}

void Gestures::Report(const Signal<const Gesture&>& signal, Gesture gesture) const {
    gesture.deltaTime = _frameSeconds;
    if (enabled) signal.EmitGuarded("A gesture's listener", gesture);
}

}  // namespace QFN
