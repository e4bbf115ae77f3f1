#pragma once

#include <string>

#include "core/context/Service.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

struct Gesture;
class Globe;
class IOrientationTracker;

/// Turns gestures into what they mean on the globe. During the intro a touch only hurries it. On the globe's node.
class GlobeInput : public Component {
public:
    static void Describe(TypeBuilder<GlobeInput>& type);

    void SetOrientationTracker(Service<IOrientationTracker> tracker) { _orientationTracker = std::move(tracker); }

    Signal<const std::string&> onSelectLocation;
    Signal<> onBeginZoom, onEndZoom;
    Signal<float> onZoom;
    /// Degrees of yaw and of pitch, and the inertia.
    Signal<float, float, float> onRotate;
    Signal<> onBeginTouching, onEndTouching;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTouchStart();
    void OnTouchUp();
    void OnSwipe(const Gesture& gesture);
    void OnPinch(const Gesture& gesture);
    void OnPinchEnd();
    void OnSimpleTap(const Gesture& gesture);
    void TrySkipIntro();

    /// Degrees for a swipe across the whole screen, and distance for a pixel of pinch.
    float _yawSpeed = 170, _pitchSpeed = 230, _zoomSpeed = 12;
    /// Scale the two speeds, as the screen or a setting may want.
    float _yawModifier = 1, _pitchModifier = 1;

    Ref<Globe> _globe;
    Service<IOrientationTracker> _orientationTracker;
    bool _animationSkipped = false, _isZooming = false;
    int _numActiveTouches = 0;
};

}  // namespace QFN
