// The photo feed's videos, played full screen: the picture in motion, its controls, and its turn into landscape.
#pragma once

#include <string>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class AsyncLoadableImage;
class Button;
class Slider;
class Text;
class Toggle;

/// What the controls drive.
class IControllableVideo {
public:
    virtual ~IControllableVideo() = default;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    [[nodiscard]] virtual float Time() const = 0;
    [[nodiscard]] virtual float Duration() const = 0;
    virtual void Seek(float seconds) = 0;
    [[nodiscard]] virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;
};

/// A video made of one picture: it drifts and zooms across the frame over its length, and loops. Its sound is a
/// soft ambience that mutes.
class StillMotionVideo : public Component, public IControllableVideo {
public:
    static void Describe(TypeBuilder<StillMotionVideo>& type);

    void Load(const std::string& pictureName);
    [[nodiscard]] bool IsPlaying() const override { return _playing; }
    void Play() override;
    void Pause() override;
    [[nodiscard]] float Time() const override { return _time; }
    [[nodiscard]] float Duration() const override { return _duration; }
    void Seek(float seconds) override;
    [[nodiscard]] bool IsMuted() const override { return _muted; }
    void SetMuted(bool muted) override;

private:
    void Update() override;
    void OnDisable() override;
    void Apply();
    void UpdateSound();

    Ref<AsyncLoadableImage> _picture;
    float _duration = 12;
    float _zoom = 0.3f;
    float _drift = 120;
    std::string _ambience = "VideoAmbience";
    float _time = 0;
    bool _playing = false, _muted = false, _soundOn = false;
};

/// Play and pause, the position that can be dragged, the sound and the turn into landscape.
class POIVideoControls : public Component {
public:
    static void Describe(TypeBuilder<POIVideoControls>& type);

    void ConnectTo(IControllableVideo* video);
    void Clear() { ConnectTo(nullptr); }

    Signal<> onFullScreenSwitch;

private:
    void Update() override;
    void OnPlayPause();
    void OnMute();
    void OnSeek(float fraction);
    void OnFullScreen() { onFullScreenSwitch(); }
    void Refresh();

    Ref<Button> _playPauseButton, _muteButton, _fullScreenButton;
    Ref<Node> _playIcon, _pauseIcon, _audioOnIcon, _audioOffIcon;
    Ref<Slider> _slider;
    Ref<Text> _timeText;
    IControllableVideo* _controllableVideo = nullptr;
    bool _seeking = false;
};

/// Plays a video of the feed over the whole screen, upright or turned into landscape.
class POIFullScreenPlayer : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<POIFullScreenPlayer>& type);

    void InitializeByContext(IContext& context) override;
    void Play(const std::string& pictureName);
    [[nodiscard]] bool IsPlaying() const { return _adopted; }
    [[nodiscard]] DeviceOrientation LastAppliedOrientation() const { return _lastAppliedOrientation; }
    void ForceSwitchPortraitLandscape();
    /// Ends full screen, unless it is turned into landscape.
    void OnStopButton();
    void ForceAbandon();

private:
    void ApplyDeviceOrientation(DeviceOrientation orientation);

    Ref<Node> _canvas, _holderTransform, _rootTransform;
    Ref<Button> _cornerStopButton, _fullScreenStopButton;
    Ref<POIVideoControls> _videoControls;
    Ref<StillMotionVideo> _video;
    float _normalizedPortraitYOffset = 0.1f;
    /// Width over height of the picture.
    float _aspect = 16.f / 9;
    DeviceOrientation _lastAppliedOrientation = DeviceOrientation::Unknown;
    bool _adopted = false, _orientationInTransition = false;
};

}  // namespace QFN
