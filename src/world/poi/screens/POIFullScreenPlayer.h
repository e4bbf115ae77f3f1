// The photo feed's videos, played full screen: the player that lifts a video out of its item and turns it with the
// device, the controls over it, and a video made of one picture in motion.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "world/poi/POIContent.h"

namespace QFN {

class AsyncLoadableImage;
class Button;
class Image;
class InvokeButtonClickOnBackButtonPress;
class Text;
class Toggle;
class UserSettings;

/// A view that lends its video's rectangle to the full-screen player.
class IAdoptedVideoView {
public:
    virtual ~IAdoptedVideoView() = default;
    /// Takes the rectangle back; false when it cannot stop now.
    virtual bool FullScreenStop() = 0;
    [[nodiscard]] virtual Node& HolderTransform() = 0;
    /// Whether the player turns it with the device.
    [[nodiscard]] virtual bool IsOrientable() const = 0;
};

/// A video that the controls drive. Times are in milliseconds.
class IControllableVideo {
public:
    virtual ~IControllableVideo() = default;
    [[nodiscard]] virtual int64_t Time() const = 0;
    [[nodiscard]] virtual int64_t TimeLeft() const = 0;
    /// From 0 to 1; negative when it is not known.
    [[nodiscard]] virtual float Position() const = 0;
    virtual void SetPosition(float position) = 0;
    /// Where the controls go.
    [[nodiscard]] virtual Node& SelfTransform() = 0;
    virtual void Pause(std::function<void()> onDone) = 0;
    virtual void Unpause(std::function<void()> onDone) = 0;
    virtual void Mute(bool value) = 0;
};

/// A video of the feed: a film, when one is given and can be played, else one picture that drifts and zooms across the
/// frame over its length, with a soft ambience. Either loops, and plays while it is prepared and not paused.
class StillMotionVideo : public Component, public IControllableVideo {
public:
    static void Describe(TypeBuilder<StillMotionVideo>& type);

    /// Starts from the beginning with that picture, a shipped sprite's name. With a film's address the film plays,
    /// and the picture stands in for it until its first picture is decoded, or for good when it cannot be played.
    void Prepare(std::shared_ptr<const Sprite> picture, const std::string& film = {});
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return _playing && !_paused; }
    [[nodiscard]] bool IsMuted() const { return _muted; }
    /// Whether a film is shown rather than the picture.
    [[nodiscard]] bool ShowsFilm() const;

    [[nodiscard]] int64_t Time() const override;
    [[nodiscard]] int64_t TimeLeft() const override;
    [[nodiscard]] float Position() const override;
    void SetPosition(float position) override;
    [[nodiscard]] Node& SelfTransform() override { return GetNode(); }
    void Pause(std::function<void()> onDone) override;
    void Unpause(std::function<void()> onDone) override;
    void Mute(bool value) override;

private:
    void OnStart() override;
    void Update() override;
    void OnDisable() override;
    void Apply();
    void UpdateSound();
    void OnFilmEvent(VideoEvent event);

    Ref<AsyncLoadableImage> _picture;
    Ref<VideoPlayer> _film;
    float _duration = 12;
    float _zoom = 0.3f;
    float _drift = 120;
    std::string _ambience = "VideoAmbience";
    float _time = 0;
    bool _playing = false, _paused = false, _muted = false, _soundOn = false, _filmFailed = false;
};

/// A slider that says when a drag of it starts and ends.
class ProgressSlider : public Slider {
public:
    static void Describe(TypeBuilder<ProgressSlider>& type);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Signal<> onDragStart;
    Signal<float> onDragEnd;

private:
    bool _pressed = false;
};

QFN_ENUM(ControlsVisualState, int, Hidden = 0, Shown = 1, Showing = 2, Hiding = 3);

/// Play and pause, the sound, the position and the times, and the turn into landscape, over an adopted video. They
/// fade in at a touch and away after three seconds alone.
class POIVideoControls : public Component, public IContextInitializable, public IContextReleasable {
public:
    static constexpr float HideDelay = POIConstants::ControlsAutoHideTime;
    /// Seconds for a fade over the whole range of alpha.
    static constexpr float FadeSpeed = POIConstants::ControlsShowHideDuration;

    static void Describe(TypeBuilder<POIVideoControls>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    /// Called by the player once it has adopted a view; null hides the controls.
    void ConnectTo(IControllableVideo* video);
    void Clear();
    void ShowHide();

    [[nodiscard]] ControlsVisualState State() const { return _state; }
    [[nodiscard]] float HideTimer() const { return _hideTimer; }
    [[nodiscard]] IControllableVideo* Video() const { return _controllableVideo; }

private:
    void Update() override;
    void StartShowing();
    void StartHiding();
    void OnPausePlay(bool on);
    void OnMute(bool on);
    void OnSliderDragStart();
    void OnSliderDragEnd(float value);
    void OnFullScreen();
    /// From the screen's atlas.
    [[nodiscard]] Asset<Sprite> Icon(std::string_view name) const;
    void SetAudioIcon(bool muted);
    void KillTweens();

    Ref<Node> _canvas;
    Ref<Toggle> _pausePlayToggle, _muteToggle;
    Ref<Image> _pausePlayImage, _muteImage;
    Ref<Button> _fullScreenButton;
    Ref<ProgressSlider> _progressSlider;
    Ref<Text> _timeText, _timeLeftText;
    std::vector<Ref<Image>> _alphaTweenableGraphics;
    std::vector<float> _initialGraphicsAlphas;

    Service<UserSettings> _userSettings;
    Service<class POIFullScreenPlayer> _fullScreenPlayer;
    Service<class POIResourceProvider> _resourceProvider;
    Ref<Node> _initialParent;
    std::vector<Tween> _tweens;
    ControlsVisualState _state = ControlsVisualState::Hidden;
    float _hideTimer = 0;
    IControllableVideo* _controllableVideo = nullptr;
    bool _draggingSlider = false;
    int64_t _prevTimeInSeconds = -1;
};

/// Plays a video of the feed over the whole screen, upright or turned into landscape, and gives it back.
class POIFullScreenPlayer : public Component, public IContextInitializable {
public:
    static constexpr std::string_view OffInLandscapeTag = "OffInLandscape";
    static void Describe(TypeBuilder<POIFullScreenPlayer>& type);

    void InitializeByContext(IContext& context) override;
    void Adopt(IAdoptedVideoView& videoView, std::function<void()> callback = {});
    [[nodiscard]] bool IsPlaying() const { return _adoptedVideo != nullptr; }
    [[nodiscard]] IAdoptedVideoView* AdoptedVideo() const { return _adoptedVideo; }
    [[nodiscard]] DeviceOrientation LastAppliedOrientation() const { return _lastAppliedOrientation; }
    void ForceSwitchPortraitLandscape();
    /// Ends full screen, unless it is turned into landscape.
    void OnStopButton();
    void ForceAbandon();

private:
    void Update() override;
    void ApplyDeviceOrientation(DeviceOrientation orientation, Node& view, std::function<void()> done = {});
    void EndFullScreen();

    Ref<Node> _canvas, _holderTransform, _rootTransform;
    Ref<Button> _cornerStopButton, _fullScreenStopButton;
    Ref<POIVideoControls> _videoControls;
    Ref<InvokeButtonClickOnBackButtonPress> _backButtonInvoker;
    float _normalizedPortraitYOffset = 0.1f;

    IAdoptedVideoView* _adoptedVideo = nullptr;
    Ref<Node> _adopting;
    Vec2 _originalViewSize{0, 0};
    std::vector<Ref<Node>> _gameObjectsToTurnOffInLandscale;
    DeviceOrientation _lastAppliedOrientation = DeviceOrientation::Unknown;
    DeviceOrientation _lockedOrientation = DeviceOrientation::Unknown;
    bool _orientationInTransition = false;
};

}  // namespace QFN
