#pragma once

#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "world/map/location/MapCamera.h"

namespace QFN {

class IConfig;

/// A glide of the map's camera: `MoveToLevelSettings(uid).ShowFX().SetFocusingTime(1)`.
struct MoveToLevelSettings {
    explicit MoveToLevelSettings(std::string levelUid) : LevelUid(std::move(levelUid)) {}

    MoveToLevelSettings& FocusOnPlaceable(bool on = true) { return Set(IsFocusingOnPlaceable, on); }
    MoveToLevelSettings& ShowFX(bool on = true) { return Set(ShouldShowFX, on); }
    MoveToLevelSettings& LockByHighestAvailalbeToPlayLevel() {
        return Set(ShouldLockByHighestAvailalbeToPlayLevel, true);
    }
    MoveToLevelSettings& BlockModalsByUserInput(bool on = true) { return Set(ShouldBlockModalsByUserInput, on); }
    MoveToLevelSettings& SetFocusingTime(float seconds) { return Set(FocusingTime, seconds); }
    MoveToLevelSettings& SetFocusingSpeedMultiplier(float factor) { return Set(FocusingSpeedMultiplier, factor); }
    MoveToLevelSettings& SetCompleteCallback(std::function<void()> callback) {
        return Set(OnCompleteCallback, std::move(callback));
    }

    std::string LevelUid;
    /// Aims at the level's wonder.
    bool IsFocusingOnPlaceable = false;
    /// Highlights the marker on arrival.
    bool ShouldShowFX = false;
    /// A level that has not been won gives way to the one that is next to play.
    bool ShouldLockByHighestAvailalbeToPlayLevel = false;
    /// Pop-ups wait until the map is touched.
    bool ShouldBlockModalsByUserInput = false;
    float WaitAfterComplete = 0;
    /// The seconds that a map's width or more takes.
    float FocusingTime = 2;
    float FocusingSpeedMultiplier = 1;
    /// Both are also called when a newer move takes over.
    std::function<void()> OnCompleteCallback;
    std::function<void(const std::string&)> OnCompleteCallbackWithLevelUid;

private:
    template <class T>
    MoveToLevelSettings& Set(T& field, T value) {
        field = std::move(value);
        return *this;
    }
};

/// Takes the map's camera to places given in map pixels. Owned by the location controller.
class LocationCamera : public Object {
public:
    static constexpr float LOADING_AREA_SIZE = 2;
    static constexpr float FOCUS_Y_OFFEST_FROM_CENTER_RATIO = 0.1f;

    LocationCamera(MapCamera& camera, float scale, Service<IConfig> config, Ease ease)
        : _camera(&camera), _scale(scale), _config(std::move(config)), _cameraMoveEaseType(ease) {}

    /// The origin for a level that is not known.
    [[nodiscard]] Vec2 GetLevelPosition(std::string_view uid, bool placeable) const;
    /// The view, and as much again above and below, in content units.
    [[nodiscard]] Rect LoadingArea() const;

    void FocusOnPosition(Vec2 position) { _camera->FocusOnPosition(CalcContentPosition(position)); }
    /// Takes the timing from the settings. A glide that is under way ends where it is, with its callback.
    void MoveToPosition(Vec2 position, const MoveToLevelSettings& settings, std::function<void()> onComplete);
    /// Without its callback.
    void StopMoving();
    [[nodiscard]] bool IsGliding() const { return _currentMovementCompleteCallback != nullptr; }
    /// Also during the wait that follows a glide.
    [[nodiscard]] bool IsMoving() const { return _glide.IsRunning(); }

private:
    [[nodiscard]] Vec2 CalcContentPosition(Vec2 focus) const;
    Routine Glide(float waitAfterComplete);
    void Complete();

    Ref<MapCamera> _camera;
    float _scale;
    Service<IConfig> _config;
    Ease _cameraMoveEaseType;
    RoutineHandle _glide;
    Tween _cameraMoveTween;
    std::function<void()> _currentMovementCompleteCallback;
};

}  // namespace QFN
