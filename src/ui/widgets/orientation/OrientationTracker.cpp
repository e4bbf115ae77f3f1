/*
 * Decides whether the interface may turn, and which way. Init sets the shared switch from the
 * screen's shape; Update then polls the device and passes a change to SetOrientation, which
 * adjusts gravity and signals the listeners. Screens outside TurningScreens hold the interface
 * upright.
 */
#include "ui/widgets/orientation/OrientationTracker.h"

#include "base/Log.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace QFN {

namespace {

constexpr float MaxAspectRatio = 1.6f;
constexpr float Gravity = -9.81f;
constexpr ScreenType TurningScreens =
    ScreenType::LandingScreen | ScreenType::MainScreen | ScreenType::POIScreen | ScreenType::Map | ScreenType::Levels;

/// Anticlockwise from upright.
int QuarterTurnsOf(DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::PortraitUpsideDown: return 2;
        case DeviceOrientation::LandscapeLeft: return -1;
        case DeviceOrientation::LandscapeRight: return 1;
        default: return 0;
    }
}

}  // namespace

float IOrientationTracker::GetAngleOfRotationFromTo(DeviceOrientation from, DeviceOrientation to) {
    // LandscapeLeft (-1) to PortraitUpsideDown (2) is three quarter turns, so it becomes one the
    // other way: -3 / 3 = -1.
    const int turns = QuarterTurnsOf(to) - QuarterTurnsOf(from);
    return (std::abs(turns) == 3 ? -turns / 3 : turns) * Pi / 2;
}

bool IOrientationTracker::IsRotationFlip(DeviceOrientation from, DeviceOrientation to) {
    return from != to && ((IsPortrait(from) && IsPortrait(to)) || (IsLandscape(from) && IsLandscape(to)));
}

Vec2 IOrientationTracker::GetOrientationRotatedVector(Vec2 from, bool inverseLandscape) const {
    const DeviceOrientation orientation = GetCurrentDeviceOrientation();
    // LandscapeLeft takes (-1 + 4) % 4 = 3 anticlockwise steps, the same as one clockwise.
    for (int turns = (QuarterTurnsOf(orientation) + 4) % 4; turns > 0; --turns) from = {-from.y, from.x};
    if (inverseLandscape && IsLandscape(orientation)) from.y = -from.y;
    return from;
}

void OrientationTracker::Describe(TypeBuilder<OrientationTracker>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_forceDebugEnable, _forceDisableEveryWhere);
}

void OrientationTracker::Init(IScreensManager& screensManager) {
    screensManager.OnScreenChanged.RemoveAll(this);
    screensManager.OnScreenChanged.Add(this, [this](ScreenType screen, auto*, auto*) { OnScreenChanged(screen); });
    // A 1200 by 1600 screen has a ratio of 1.33 and turns; 1080 by 2400 has 2.22 and does not. The
    // disabling flag wins over the debug one.
    ENABLED = (Screen::Size().y / Screen::Size().x < MaxAspectRatio || _forceDebugEnable) && !_forceDisableEveryWhere;
}

void OrientationTracker::Update() {
    const DeviceOrientation orientation = ENABLED ? System<DeviceAttitude>().orientation : DeviceOrientation::Portrait;
    if (orientation > DeviceOrientation::FaceDown)
        return Log::Error("Unhandled Device Orientation: {}", ToUnderlying(orientation));
    // A device lying flat has no upright edge, so the last orientation stays.
    const bool isOnEdge = IsPortrait(orientation) || IsLandscape(orientation);
    if (_mayTurn && isOnEdge && orientation != _lastDeviceOrientation) SetOrientation(orientation);
}

void OrientationTracker::OnScreenChanged(ScreenType screen) {
    _mayTurn = HasAny(screen, TurningScreens);
    // This signals even when already upright. Back on a turning screen, Update picks up the
    // device's orientation again.
    if (!_mayTurn) SetOrientation(DeviceOrientation::Portrait);
}

void OrientationTracker::SetOrientation(DeviceOrientation orientation) {
    // Stored first, because the gravity calculation below and listeners such as OrientationRotator
    // read it back.
    _lastDeviceOrientation = orientation;
    System<DeviceAttitude>().gravity = Vec3(GetOrientationRotatedVector({0, Gravity}, false), 0);
    OrientationChanged.EmitGuarded("Turning with the device", orientation);
}

}  // namespace QFN
