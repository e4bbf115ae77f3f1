#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Camera;

/// The rig that carries the globe's camera round the Earth. Yaw and pitch are degrees and the zoom is the camera's
/// distance; each glides towards its target. On the globe's node.
class GlobeRotation : public Component {
public:
    using MoveTag = std::optional<std::string>;
    enum class MoveType { None, IntroRotation, IdleRotation, Rotation, GoingToCoordinates };
    enum class ZoomMoveType { None, Zooming, RestoringZoom, ZoomingIn };

    static void Describe(TypeBuilder<GlobeRotation>& type);

    /// Stands still, over the middle of the map and as far away as it goes.
    void Reset();
    /// The distance at which the whole globe fits the screen.
    [[nodiscard]] float CalcMinZoom() const;

    /// The turn that ends the globe's intro.
    void SetIntroRotation(float yaw) { Aim(MoveType::IntroRotation, yaw, _yawSmoothTime); }
    void AddRotation(float deltaYaw, float deltaPitch, float inertia);
    void SetInertia(float inertia);
    void GoToCoordinates(float yaw, float pitch, MoveTag moveTag);
    void GoToCoordinatesWithSpeed(float yaw, float pitch, float yawSmoothTime, float pitchSmoothTime, MoveTag moveTag);
    /// These two turn it without ending its idleness. The second counts from the yaw at BeginStaticIdleRotation.
    void AddIdleRotation(float deltaYaw) { Aim(MoveType::IdleRotation, _yaw.target + deltaYaw, _yawSmoothTime); }
    void SetStaticIdleRotation(float yaw) { Aim(MoveType::IdleRotation, _staticIdleRotationYaw + yaw, _yawSmoothTime); }
    void BeginStaticIdleRotation() { _staticIdleRotationYaw = _yaw.target; }
    void PauseRotation(bool pause) { _pauseMultiplier = pause ? 0 : 1; }
    /// Ends a tagged move that is under way, as replaced.
    void SetMoveTypeAndTag(MoveType type, MoveTag tag);

    void AddZoom(float delta) { SetTargetZoom(_zoom.target - delta, ZoomMoveType::Zooming); }
    void SetTargetZoom(float zoom) { SetTargetZoom(zoom, _zoomMoveType); }
    void RestoreZoom() { SetTargetZoom(_minZoom, ZoomMoveType::RestoringZoom); }
    void ZoomIn(float zoom) { SetTargetZoom(zoom, ZoomMoveType::ZoomingIn); }
    /// The distance of the intro, which may lie outside the bounds; it moves nothing by itself.
    void ResetTargetZoomToDefault() { _zoom.target = _defaultTargetZoom; }

    /// Aims so far beside the targets until ResetTargetCoordOffset, which moves the targets by as much (plus the
    /// tilt that follows the intro), so that a turn authored for one city ends on another.
    void SetTargetCoordOffset(float yaw, float pitch);
    void ResetTargetCoordOffset();

    [[nodiscard]] float Yaw() const { return _yaw.value; }
    [[nodiscard]] float Pitch() const { return _pitch.value; }
    [[nodiscard]] float Zoom() const { return _zoom.value; }
    [[nodiscard]] float TargetYaw() const { return _yaw.target; }
    [[nodiscard]] float TargetPitch() const { return _pitch.target; }
    [[nodiscard]] float TargetZoom() const { return _zoom.target; }
    [[nodiscard]] bool IsMoving() const { return _isDirty; }

    Signal<> onBeginIdle, onEndIdle;
    /// A tagged move has arrived, or has been replaced.
    Signal<const std::string&> onMoveEnded;

private:
    struct Axis {
        /// Towards the target moved by the offset.
        void Advance(float offset, bool wraps);
        [[nodiscard]] bool IsWithin(float epsilon) const { return std::abs(value - target) < epsilon; }

        float value = 0, target = 0, speed = 0, smoothTime = 0;
    };

    [[nodiscard]] float ZoomSmoothTime() const;

    void Update() override;
    void Turn();
    void PlacePivots() const;
    void Aim(MoveType type, float yaw, float smoothTime, MoveTag tag = {});
    void SetTargetYawAndSmoothTime(float yaw, float smoothTime);
    void SetTargetPitch(float pitch, float smoothTime);
    void SetTargetZoom(float zoom, ZoomMoveType type);
    void EndTaggedMove();

    Ref<Node> _cameraRotationPivot, _cameraPositionPivot;
    Ref<Camera> _camera;
    float _yawSmoothTime = 0.28f, _pitchSmoothTime = 0.28f;
    float _zoomSmoothTime = 0.15f, _zoomRestoreTime = 0.4f, _zoomInTime = 0.45f;
    /// The farthest distance and the nearest.
    float _minZoom = 0, _maxZoom = 1300;
    float _maxAbsPitch = 62;
    float _earthWidth = 1280, _earthPadding = 10;
    /// A wider window would bring the camera nearer; these make up for that.
    float _minAspect = 0.5625f, _maxAspect = 1, _minAspectFactor = 1, _maxAspectFactor = 1.78f;
    float _inertiaTreshold = 0.5f;
    float _yawEpsilon = 0.05f, _pitchEpsilon = 0.05f, _zoomEpsilon = 0.5f;
    /// Added to the targets when the intro's offset is reset: a slight tilt towards the north.
    float _offsetTargetYawAfterFinishIntro = 0, _offsetTargetPitchAfterFinishIntro = -4;
    float _defaultTargetZoom = 3400;
    /// Moves every frame, as if it were never at rest.
    bool _neverSleep = false;

    Axis _yaw, _pitch, _zoom;
    bool _isDirty = false, _wasDirty = false, _isZoomDirty = false;
    float _pauseMultiplier = 1, _inertia = 0, _staticIdleRotationYaw = 0;
    float _offsetTargetYaw = 0, _offsetTargetPitch = 0;
    MoveType _moveType = MoveType::None;
    ZoomMoveType _zoomMoveType = ZoomMoveType::None;
    MoveTag _moveTag;
};

}  // namespace QFN
