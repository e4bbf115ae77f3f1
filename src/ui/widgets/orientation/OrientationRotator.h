#pragma once

#include <vector>

#include "core/ui/ContextedUiBehaviour.h"
#include "ui/widgets/orientation/OrientationTracker.h"

namespace QFN {

class Camera;

/// Turns and rescales its node's children, or the listed nodes, when the device is turned.
class OrientationRotator : public ContextedUiBehaviour {
public:
    static constexpr float Duration = 0.5f;

    static void Describe(TypeBuilder<OrientationRotator>& type);

    /// Starts the turn that is due, unless one is running.
    void Refresh(bool instant);
    void CheckCurrentRotation();

protected:
    void InitWithContextInternal(IContext& context) override;
    virtual void RotateAction(bool instant);
    virtual void OnRotated() { _inTransition = false; }

    /// From the current orientation to the target, in degrees.
    [[nodiscard]] float TurnAngle() const;
    [[nodiscard]] float GetScaleFactor(DeviceOrientation from, DeviceOrientation to) const;
    [[nodiscard]] static float GetScaleFactorBasedOnScreen(DeviceOrientation from, DeviceOrientation to);
    void RotateToDirection(DeviceOrientation from, DeviceOrientation to, Node& node, bool instant);
    /// A camera turns the other way.
    void RotateCamera(Node& camera, bool instant) const;

    DeviceOrientation _currentDeviceRotation = DeviceOrientation::Portrait;
    DeviceOrientation _targetDeviceRotation = DeviceOrientation::Portrait;

private:
    void OnEnable() override;
    void Update() override { Refresh(false); }
    void OnChildrenChanged() override;
    /// Those that this turn has not reached yet.
    void RotateChildren(DeviceOrientation from, DeviceOrientation to, bool instant);

    std::vector<Ref<Node>> _objectsToRotate, _objectsToPreventReanchoring, _objectsToPreventRotation;

    Service<IOrientationTracker> _orientationTracker;
    std::vector<Ref<Node>> _rotatedChildren;
    bool _inTransition = false;
};

class CameraOrientationRotator : public OrientationRotator {
public:
    static void Describe(TypeBuilder<CameraOrientationRotator>& type);

private:
    void RotateAction(bool instant) override;

    Ref<Camera> _camera;
};

/// A component that is the camera of a city's map.
class IFieldOfViewScalable {
public:
    virtual ~IFieldOfViewScalable() = default;
    virtual void SetFieldOfViewScale(float scale) = 0;
};

class MapCameraOrientationRotator : public OrientationRotator {
public:
    static void Describe(TypeBuilder<MapCameraOrientationRotator>& type);

private:
    void RotateAction(bool instant) override;

    Ref<IFieldOfViewScalable> _camera;
};

/// Fills the sides of an interface that lies on its side with frames.
class LandscapeOrientationOverlay : public OrientationRotator {
public:
    static void Describe(TypeBuilder<LandscapeOrientationOverlay>& type);

    void CalculateFilling();
    void RefreshVisibility();

private:
    void InitWithContextInternal(IContext& context) override;
    void RotateAction(bool instant) override;
    void OnRotated() override;

    Ref<Node> _holder, _leftFrame, _rightFrame, _frameHolder;
    float _defaultWidth = 2200;

    ScreenType _lastType = ScreenType::None;
    /// The photo feed takes the whole width, unless the tutorial wants the frames.
    bool _isWanderfeedShown = false, _tutorialForce = false;
};

}  // namespace QFN
