/*
 * Listens to the gesture system while enabled and turns its events into the globe's own signals
 * for touching, rotating, zooming and picking a city. Until GlobeHelper::IsIntroFinished is set, a
 * touch or a tap can only speed up the intro. The touch count and the zoom flag pair the begin and
 * end signals, so that several fingers make one touch and many pinch steps one zoom.
 */
#include "world/globe/GlobeInput.h"

#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/orientation/OrientationTracker.h"
#include "world/globe/Globe.h"

namespace QFN {

void GlobeInput::Describe(TypeBuilder<GlobeInput>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_yawSpeed, _pitchSpeed, _zoomSpeed, _yawModifier, _pitchModifier);
}

void GlobeInput::OnEnable() {
    _globe = GetNode().Get<Globe>();
    auto& gestures = System<Gestures>();
    gestures.touchStart.Add(this, &GlobeInput::OnTouchStart);
    gestures.touchUp.Add(this, &GlobeInput::OnTouchUp);
    gestures.swipe.Add(this, &GlobeInput::OnSwipe);
    gestures.pinch.Add(this, &GlobeInput::OnPinch);
    gestures.pinchEnd.Add(this, &GlobeInput::OnPinchEnd);
    gestures.simpleTap.Add(this, &GlobeInput::OnSimpleTap);
}

void GlobeInput::OnDisable() {
    auto& gestures = System<Gestures>();
    for (auto* signal : {&gestures.touchStart, &gestures.touchUp, &gestures.swipe, &gestures.pinch, &gestures.pinchEnd,
                         &gestures.simpleTap})
        signal->RemoveAll(this);
    // Ends that come while it is disabled are not heard, so the state starts afresh.
    _numActiveTouches = 0;
    _isZooming = false;
}

void GlobeInput::TrySkipIntro() {
    // The order matters: the flag is set only while the intro runs, so an earlier touch does not
    // use up the one skip.
    if (_globe->IsIntroInProgress() && !std::exchange(_animationSkipped, true)) _globe->SkipAnimation();
}

void GlobeInput::OnTouchStart() {
    TrySkipIntro();
    if (GlobeHelper::IsIntroFinished && _numActiveTouches++ == 0) onBeginTouching();
}

// A touch that began during the intro was not counted.
void GlobeInput::OnTouchUp() {
    if (!GlobeHelper::IsIntroFinished) return;
    // Kept from going below zero when an uncounted touch ends after the intro.
    _numActiveTouches = std::max(_numActiveTouches - 1, 0);
    if (_numActiveTouches == 0) onEndTouching();
}

void GlobeInput::OnSwipe(const Gesture& gesture) {
    if (!GlobeHelper::IsIntroFinished || gesture.touchCount > 1) return;
    Vec2 delta = gesture.deltaPosition;
    if (_orientationTracker) delta = _orientationTracker->GetOrientationRotatedVector(delta, false);
    // Makes the swipe a share of the screen: half the width gives 0.5 * 170 = 85 degrees at a
    // modifier of 1.
    delta /= Screen::Size();
    onRotate(delta.x * _yawSpeed * _yawModifier, delta.y * _pitchSpeed * _pitchModifier, 0);
}

void GlobeInput::OnPinch(const Gesture& gesture) {
    if (!GlobeHelper::IsIntroFinished) return;
    if (!std::exchange(_isZooming, true)) onBeginZoom();
    onZoom(_zoomSpeed * gesture.deltaPinch);
}

void GlobeInput::OnPinchEnd() {
    if (GlobeHelper::IsIntroFinished && std::exchange(_isZooming, false)) onEndZoom();
}

void GlobeInput::OnSimpleTap(const Gesture& gesture) {
    TrySkipIntro();
    if (gesture.isOverUi || !GlobeHelper::IsIntroFinished) return;
    if (const auto uid = _globe->PickLocation(gesture.position)) onSelectLocation(*uid);
}

}  // namespace QFN
