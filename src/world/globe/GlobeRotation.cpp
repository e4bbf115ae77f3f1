/*
 * Glides the camera's yaw, pitch and zoom towards their targets and places two pivots from the
 * result. The public calls only set targets and mark them dirty; Update then advances what is
 * dirty until it is close enough to rest. A move may carry a tag, which is reported through
 * onMoveEnded when the move arrives or another replaces it. Reset has to run before any zoom,
 * because it works out the far bound.
 */
#include "world/globe/GlobeRotation.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void GlobeRotation::Describe(TypeBuilder<GlobeRotation>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_cameraRotationPivot, _cameraPositionPivot, _camera, _yawSmoothTime, _pitchSmoothTime, _zoomSmoothTime,
                _zoomRestoreTime, _zoomInTime, _maxZoom, _maxAbsPitch, _earthWidth, _earthPadding,
                _offsetTargetYawAfterFinishIntro, _offsetTargetPitchAfterFinishIntro, _defaultTargetZoom, _neverSleep);
}

void GlobeRotation::Axis::Advance(float offset, bool wraps) {
    float goal = target + offset;
    if (wraps) {
        // The short way round: the goal within half a turn of where it is now.
        float turn = goal - value;
        // Brings the turn into 0 to 360, then into -180 to 180. From 350 to 10 it is -340, then
        // 20, so the goal becomes 370 and the axis does not swing all the way back.
        turn -= 360 * std::floor(turn / 360);
        if (turn > 180) turn -= 360;
        goal = value + turn;
    }
    const float before = value;
    value = SmoothDamp(value, goal, speed, smoothTime, Time::Delta());
    // The product is negative only if this step passed the goal, as from 9 to 10.2 with a goal of
    // 10. The axis then stops on the goal instead of swinging about it.
    if ((goal - before) * (goal - value) >= 0) return;
    value = goal;
    speed = 0;
}

void GlobeRotation::Reset() {
    // The names speak of magnification: _minZoom is the farthest distance and _maxZoom the
    // nearest. The far bound may not fall below the near one, or the clamp in SetTargetZoom would
    // have no valid range.
    _minZoom = std::max(CalcMinZoom(), _maxZoom);
    _yaw = _pitch = {};
    _zoom = {.value = _minZoom, .target = _minZoom};
    _isDirty = _wasDirty = _isZoomDirty = false;
    _pauseMultiplier = 1;
    _inertia = _staticIdleRotationYaw = 0;
    _moveType = MoveType::None;
    _zoomMoveType = ZoomMoveType::None;
    // Dropped without onMoveEnded, unlike a move that is replaced.
    _moveTag.reset();
    _neverSleep = false;
    PlacePivots();
}

float GlobeRotation::CalcMinZoom() const {
    const float aspect = _camera->Aspect();
    const float half = (_earthWidth / 2 + _earthPadding) / std::min(aspect, 1.0f);
    // The sine, not the tangent, since the line of sight only touches the sphere's edge. With the
    // default sizes, 650 / 0.5625 * 1 is about 1156 and 650 / 1 * 1.78 is 1157, so both ends of
    // the aspect range give nearly the same distance.
    return half / std::sin(glm::radians(_camera->fieldOfView) / 2) *
           Lerp(_minAspectFactor, _maxAspectFactor, InverseLerp(_minAspect, _maxAspect, aspect));
}

void GlobeRotation::AddRotation(float deltaYaw, float deltaPitch, float inertia) {
    Aim(MoveType::Rotation, _yaw.target + deltaYaw, _yawSmoothTime);
    SetTargetPitch(_pitch.target + deltaPitch, _pitchSmoothTime);
    // Set after Aim, which clears it.
    _inertia = inertia;
}

void GlobeRotation::SetInertia(float inertia) {
    _inertia = inertia;
    _isDirty = true;
}

void GlobeRotation::GoToCoordinates(float yaw, float pitch, MoveTag moveTag) {
    GoToCoordinatesWithSpeed(yaw, pitch, _yawSmoothTime, _pitchSmoothTime, std::move(moveTag));
}

void GlobeRotation::GoToCoordinatesWithSpeed(float yaw, float pitch, float yawSmoothTime, float pitchSmoothTime,
                                             MoveTag moveTag) {
    Aim(MoveType::GoingToCoordinates, yaw, yawSmoothTime, std::move(moveTag));
    SetTargetPitch(pitch, pitchSmoothTime);
}

void GlobeRotation::Aim(MoveType type, float yaw, float smoothTime, MoveTag tag) {
    SetTargetYawAndSmoothTime(yaw, smoothTime);
    SetMoveTypeAndTag(type, std::move(tag));
    _inertia = 0;
}

void GlobeRotation::SetMoveTypeAndTag(MoveType type, MoveTag tag) {
    EndTaggedMove();
    _moveType = type;
    _moveTag = std::move(tag);
}

void GlobeRotation::SetTargetCoordOffset(float yaw, float pitch) {
    _offsetTargetYaw = yaw - _offsetTargetYawAfterFinishIntro;
    // The tilt is taken off here and added back by ResetTargetCoordOffset. With a pitch of 10 and
    // a tilt of -4 the offset is 14, and the reset moves the target by 14 - 4 = 10.
    _offsetTargetPitch = pitch - _offsetTargetPitchAfterFinishIntro;
    _isDirty = true;
}

void GlobeRotation::ResetTargetCoordOffset() {
    // Added as they are, neither wrapped nor clamped, so that the targets move by exactly the offset given.
    _yaw.target += _offsetTargetYaw + _offsetTargetYawAfterFinishIntro;
    _pitch.target += _offsetTargetPitch + _offsetTargetPitchAfterFinishIntro;
    _offsetTargetYaw = _offsetTargetPitch = 0;
    _isDirty = true;
}

void GlobeRotation::SetTargetYawAndSmoothTime(float yaw, float smoothTime) {
    _yaw.smoothTime = smoothTime;
    _yaw.target = yaw - 360 * std::floor(yaw / 360);
    // Shifts the value by whole turns only, so the view does not jump. For a target of 10, a value
    // of 350 becomes -10. IsWithin compares the two as plain numbers and relies on this.
    _yaw.value = _yaw.target - std::remainder(_yaw.target - _yaw.value, 360.0f);  // The short way round.
    _isDirty = true;
}

void GlobeRotation::SetTargetPitch(float pitch, float smoothTime) {
    _pitch.smoothTime = smoothTime;
    _pitch.target = std::clamp(pitch, -_maxAbsPitch, _maxAbsPitch);
    _isDirty = true;
}

void GlobeRotation::SetTargetZoom(float zoom, ZoomMoveType type) {
    _zoomMoveType = type;
    _zoom.target = std::clamp(zoom, _maxZoom, _minZoom);
    _isZoomDirty = true;
}

float GlobeRotation::ZoomSmoothTime() const {
    switch (_zoomMoveType) {
        case ZoomMoveType::RestoringZoom: return _zoomRestoreTime;
        case ZoomMoveType::ZoomingIn: return _zoomInTime;
        default: return _zoomSmoothTime;
    }
}

void GlobeRotation::EndTaggedMove() {
    // The tag is cleared before the signal, so a listener that starts another move does not have
    // it reported twice.
    if (const MoveTag tag = std::exchange(_moveTag, {})) onMoveEnded(*tag);
}

void GlobeRotation::Update() {
    if (_neverSleep) _isDirty = _isZoomDirty = true;
    // Read before the steps below clear the flags, so that the last step of a move is still
    // placed.
    const bool moves = _isDirty || _isZoomDirty;
    if (_isDirty) Turn();
    if (_isZoomDirty) {
        _zoom.smoothTime = ZoomSmoothTime();
        _zoom.Advance(0, false);
        _isZoomDirty = !_zoom.IsWithin(_zoomEpsilon);
    }
    if (moves) PlacePivots();

    // Zooming alone does not count as moving, nor does an idle rotation.
    const bool isMoving = _isDirty && _moveType != MoveType::IdleRotation;
    if (std::exchange(_wasDirty, isMoving) != isMoving) (isMoving ? onEndIdle : onBeginIdle)();
}

void GlobeRotation::Turn() {
    const bool coasts = std::abs(_inertia) > _inertiaTreshold;
    if (coasts) {
        // Pushes the target on directly, because Aim would clear the inertia. An inertia of 10
        // adds half a degree in the first frame and fades below the default threshold after about
        // 150.
        SetTargetYawAndSmoothTime(_yaw.target + 0.05f * _inertia, _yawSmoothTime);
        _inertia /= 1.02f;
    }
    _yaw.Advance(_offsetTargetYaw, true);
    _pitch.Advance(_offsetTargetPitch, false);
    if (coasts || !_yaw.IsWithin(_yawEpsilon) || !_pitch.IsWithin(_pitchEpsilon)) return;
    // Cleared before the tag is reported, so that a move started by a listener stays dirty and
    // goes on in the next frame.
    _isDirty = false;
    EndTaggedMove();
}

void GlobeRotation::PlacePivots() const {
    _cameraRotationPivot->SetAngles({_pitch.value, _yaw.value * _pauseMultiplier, 0});
    _cameraPositionPivot->SetPosition3D({0, 0, _zoom.value});
}

}  // namespace QFN
