/*
 * Lets gestures scroll and zoom a flat map while the view is held to the content. The input
 * processor filters gestures and hands them to the camera component, where a drag moves the view
 * at once, while a fling and a zoom only set state that the frame update plays out. Position
 * changes end in one clamp, which also writes the node's position and the camera's size. Moves
 * through SetPosition are signalled too; changes of viewport, boundaries or insets are clamped
 * without a signal.
 */
#include "world/map/location/MapCamera.h"

#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace QFN {

void MapCamera::Describe(TypeBuilder<MapCamera>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_sensitivity, _decelerationRate, _maxVelocity, _maxZoomFactor, _zoomSpeed, _zoomRestoreSpeed,
                _zoomSensativity);
}

Camera& MapCamera::GetCamera() const { return GetNode().Require<Camera>(); }

void MapCamera::SetViewport(const Rect& rect) {
    _viewport = rect;
    CheckStaticBoundaries();
}

void MapCamera::SetBoundaries(const Rect& rect) {
    _boundaries = rect;
    CheckStaticBoundaries();
}

void MapCamera::SetClearInsets(float bottom, float top) {
    _bottomInset = std::max(0.0f, bottom);
    _topInset = std::max(0.0f, top);
    CheckStaticBoundaries();
}

Rect MapCamera::VisibleRect() const {
    return {_boundaries.x, _cachedPosition.y - _viewport.height / 2, _boundaries.width, _viewport.height};
}

void MapCamera::FocusOnPosition(Vec2 offset) {
    _inertiaOn = false;
    // Inverse of GetViewportPosition: with a view 800 high, an offset of -100 puts the middle at
    // 500. The clamp may still alter it.
    SetPosition({_cachedPosition.x, _viewport.height / 2 - offset.y});
}

void MapCamera::PanningStart() {
    _isDragging = true;
    _inertiaOn = false;
    _velocity = {};
    _prevCachedPosition = _cachedPosition;
}

void MapCamera::Panning(Vec2 delta, float deltaTime) {
    // A pinch step swallows the next pan, so that the same fingers do not scroll the map as well.
    if (std::exchange(_lastZoomDelta, 0) != 0) return;
    // A gesture time of zero makes the ratio infinite or NaN, and 1 then takes its place.
    const float ratio = Time::Delta() / deltaTime;
    const float unitsPerPixel = _viewport.height * ZoomShare() / Screen::Size().y;
    SetPosition(_cachedPosition - delta * (std::isfinite(ratio) ? ratio : 1) * unitsPerPixel * _sensitivity);
}

void MapCamera::PanningEnd() {
    _isDragging = false;
    _inertiaOn = true;
}

void MapCamera::Zoom(float delta) {
    _lastZoomDelta = delta;
    _targetZoomLevel =
        std::clamp(_targetZoomLevel - _zoomSensativity * delta, _defaultZoomLevel / _maxZoomFactor, _defaultZoomLevel);
}

void MapCamera::OnDisable() {
    _velocity = {};
    _isDragging = _inertiaOn = false;
    _fieldOfView = _targetZoomLevel = _defaultZoomLevel;
    CheckStaticBoundaries();
}

void MapCamera::LateUpdate() {
    const float seconds = Time::RealDelta();
    if (_inertiaOn) {
        _velocity.y *= std::pow(_decelerationRate, seconds);
        _inertiaOn = std::abs(_velocity.y) >= 1;
        if (!_inertiaOn) _velocity.y = 0;
        SetPosition(_cachedPosition + Vec2(0, _velocity.y * seconds));
    }
    if (_isDragging && seconds > 0) {
        // Blends in the latest speed, wholly once a frame lasts 0.1 s: a 0.02 s frame counts for a
        // fifth.
        _velocity =
            Lerp(_velocity, (_cachedPosition - _prevCachedPosition) / seconds, Clamp01(seconds * VelocityFactor));
        _velocity.y = std::clamp(_velocity.y, -VelocityFactor * _maxVelocity, VelocityFactor * _maxVelocity);
    }
    _prevCachedPosition = _cachedPosition;
    UpdateZoom();
}

void MapCamera::SetPosition(Vec2 position) {
    _cachedPosition = position;
    CheckStaticBoundaries();
    OnViewportChanged();
}

void MapCamera::CheckStaticBoundaries() {
    // The width comes from the content, so at rest both horizontal limits meet at its middle, and
    // sideways movement needs a zoom.
    const Vec2 halfView = Vec2(_boundaries.width, _viewport.height) * ZoomShare() / 2.0f;
    // The lower limit wins over content that is shorter than the view.
    const Vec2 highest = _boundaries.Max() - halfView + Vec2(0, _topInset);
    // Content from 0 to 3000, a view 800 high and insets of 50 below and 100 above let the middle
    // range from 350 to 2700.
    const Vec2 lowest = _boundaries.Min() + halfView - Vec2(0, _bottomInset);
    _cachedPosition = glm::max(glm::min(_cachedPosition, highest), lowest);
    GetNode().SetPosition(_cachedPosition);
    GetCamera().orthographicSize = halfView.y;
}

void MapCamera::UpdateZoom() {
    const float target = _targetZoomLevel * _fovScale;
    if (_fieldOfView == target) return;
    const bool isNeutral = _targetZoomLevel == _defaultZoomLevel;
    _fieldOfView = Lerp(_fieldOfView, target, Clamp01(isNeutral ? _zoomRestoreSpeed * 0.3f : _zoomSpeed * 0.05f));
    if (std::abs(_fieldOfView - target) < 0.01f) _fieldOfView = target;
    onZoomChangedEvent(isNeutral);
    // Clamps anew, as zooming out widens the view, and applies the new size to the camera.
    SetPosition(_cachedPosition);
}

bool MapInputProcessor::Accepts(const Gesture& gesture) const {
    // A drag may begin on a marker, but not on the HUD or a pop-up.
    return !_locked && (!gesture.uiNode || gesture.uiNode->IsInside(*_mapCamera->GetCamera().content));
}

void MapInputProcessor::OnDragStart(const Gesture& gesture) {
    _isDragging = Accepts(gesture);
    if (_isDragging) _mapCamera->PanningStart();
}

void MapInputProcessor::OnDrag(const Gesture& gesture) {
    if (_isDragging && !_locked) _mapCamera->Panning(gesture.deltaPosition, gesture.deltaTime);
}

void MapInputProcessor::OnDragEnd(const Gesture& gesture) {
    // Passed on even while locked, so that the camera does not stay in its dragging state; an end
    // without an accepted start does nothing.
    if (std::exchange(_isDragging, false)) _mapCamera->PanningEnd();
}

void MapInputProcessor::OnPinch(const Gesture& gesture) {
    if (Accepts(gesture)) _mapCamera->Zoom(gesture.deltaPinch);
}

}  // namespace QFN
