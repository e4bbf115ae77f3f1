#pragma once

#include "core/screens/ScreenType.h"
#include "core/ui/UiExtensions.h"

namespace QFN {

class IScreensManager;

/// How the device is held. A system of the runtime; a desktop always stands upright, and a test may turn it.
struct DeviceAttitude {
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    /// Where things fall on the screen, as the tracker last set it.
    Vec3 gravity{0, -9.81f, 0};
};

/// The game is laid out upright. On a tablet it follows the device by turning its parts. In the global context.
class IOrientationTracker {
public:
    virtual ~IOrientationTracker() = default;

    [[nodiscard]] virtual DeviceOrientation GetCurrentDeviceOrientation() const = 0;
    /// In radians, the short way round.
    [[nodiscard]] static float GetAngleOfRotationFromTo(DeviceOrientation from, DeviceOrientation to);
    [[nodiscard]] static bool IsRotationFlip(DeviceOrientation from, DeviceOrientation to);
    /// A gesture's vector as the turned interface sees it.
    [[nodiscard]] Vec2 GetOrientationRotatedVector(Vec2 from, bool inverseLandscape) const;

    Signal<DeviceOrientation> OrientationChanged;
};

/// On the app object's node.
class OrientationTracker : public Component, public IOrientationTracker {
public:
    /// Whether the screen is square enough to be turned. False until Init.
    static inline bool ENABLED = false;

    static void Describe(TypeBuilder<OrientationTracker>& type);

    void Init(IScreensManager& screensManager);
    [[nodiscard]] DeviceOrientation GetCurrentDeviceOrientation() const override { return _lastDeviceOrientation; }

private:
    void Update() override;
    void OnScreenChanged(ScreenType screen);
    void SetOrientation(DeviceOrientation orientation);

    bool _forceDebugEnable = false, _forceDisableEveryWhere = false;
    DeviceOrientation _lastDeviceOrientation = DeviceOrientation::Portrait;
    bool _mayTurn = false;
};

}  // namespace QFN
