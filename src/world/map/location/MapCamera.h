#pragma once

#include "base/Math.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "ui/framework/views/InputManager.h"

namespace QFN {

class Camera;

/// Scrolls and zooms over the map, in content units. A component of the map screen, beside the camera that it drives.
/// The map is flat, so the field of view only says how much that camera shows.
class MapCamera : public Component {
public:
    static void Describe(TypeBuilder<MapCamera>& type);

    [[nodiscard]] Camera& GetCamera() const;
    /// What is seen without any zoom; only its size counts.
    void SetViewport(const Rect& rect);
    /// The content, which the view never leaves.
    void SetBoundaries(const Rect& rect);
    [[nodiscard]] Rect GetViewport() const { return _viewport; }
    [[nodiscard]] Rect GetBoundaries() const { return _boundaries; }
    /// The middle of the view.
    [[nodiscard]] Vec2 GetPosition() const { return _cachedPosition; }
    [[nodiscard]] Vec2 GetVelocity() const { return _velocity; }
    /// While a finger drags the map, or it glides on after one.
    [[nodiscard]] bool IsMovedByHand() const { return _isDragging || _inertiaOn; }
    /// The part of the content that is in view when there is no zoom, and so at most.
    [[nodiscard]] Rect VisibleRect() const;
    /// How far the HUD's bars reach into the view from its bottom and from its top, in content units. The view may go
    /// past either end of the content by as much, so that what lies at the ends can be brought clear of the bars.
    void SetClearInsets(float bottom, float top);
    [[nodiscard]] float BottomInset() const { return _bottomInset; }
    [[nodiscard]] float TopInset() const { return _topInset; }

    /// The content's offset: where its bottom edge lies from that of the view.
    [[nodiscard]] Vec2 GetViewportPosition() const { return {0, _viewport.height / 2 - _cachedPosition.y}; }
    /// Sets that offset, and ends a fling.
    void FocusOnPosition(Vec2 offset);

    void PanningStart();
    /// By screen pixels.
    void Panning(Vec2 delta, float deltaTime);
    void PanningEnd();
    void Zoom(float delta);
    /// Springs back.
    void ZoomEnd() { _targetZoomLevel = _defaultZoomLevel; }
    void SetFOVScale(float scale) { _fovScale = scale; }
    /// 1 at rest, and less while zoomed in.
    [[nodiscard]] float ZoomShare() const { return _fieldOfView / _defaultZoomLevel; }

    Signal<> OnViewportChanged;
    /// At each step of a zoom: whether it is heading back to rest.
    Signal<bool> onZoomChangedEvent;

private:
    static constexpr float VelocityFactor = 10;

    void OnDisable() override;
    void LateUpdate() override;
    void SetPosition(Vec2 position);
    void CheckStaticBoundaries();
    void UpdateZoom();

    float _sensitivity = 1;
    /// The share of a fling's speed that is left after a second.
    float _decelerationRate = 0.135f;
    /// A tenth of the greatest speed.
    float _maxVelocity = 200;
    float _maxZoomFactor = 3, _zoomSpeed = 1, _zoomRestoreSpeed = 1, _zoomSensativity = 1;

    Rect _viewport, _boundaries;
    Vec2 _cachedPosition{}, _prevCachedPosition{}, _velocity{};
    bool _isDragging = false, _inertiaOn = false;
    float _defaultZoomLevel = 40, _targetZoomLevel = 40, _fieldOfView = 40, _fovScale = 1;
    float _lastZoomDelta = 0;
    float _bottomInset = 0, _topInset = 0;
};

using IMapCamera = MapCamera;

/// Turns drags and pinches into moves of the map's camera. Owned by the map screen's view.
class MapInputProcessor : public Object, public IInputProcessor {
public:
    explicit MapInputProcessor(MapCamera& mapCamera) : _mapCamera(&mapCamera) {}

    void OnDragStart(const Gesture& gesture) override;
    void OnDrag(const Gesture& gesture) override;
    void OnDragEnd(const Gesture& gesture) override;
    void OnPinch(const Gesture& gesture) override;
    void OnPinchEnd(const Gesture& gesture) override { _mapCamera->ZoomEnd(); }
    void LockInput() override { _locked = true; }
    void UnlockInput() override { _locked = false; }

private:
    [[nodiscard]] bool Accepts(const Gesture& gesture) const;

    Ref<MapCamera> _mapCamera;
    bool _locked = false;
    bool _isDragging = false;
};

}  // namespace QFN
