#include "world/poi/screens/POIFullScreenPlayer.h"

#include <cmath>

#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace QFN {

void StillMotionVideo::Describe(TypeBuilder<StillMotionVideo>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_picture, _duration, _zoom, _drift, _ambience);
}

void StillMotionVideo::Load(const std::string& pictureName) {
    _picture->Show(pictureName);
    _time = 0;
    Apply();
}

void StillMotionVideo::Play() {
    _playing = true;
    UpdateSound();
}

void StillMotionVideo::Pause() {
    _playing = false;
    UpdateSound();
}

void StillMotionVideo::Seek(float seconds) {
    _time = std::clamp(seconds, 0.f, _duration);
    Apply();
}

void StillMotionVideo::SetMuted(bool muted) {
    _muted = muted;
    UpdateSound();
}

void StillMotionVideo::UpdateSound() {
    const bool on = _playing && !_muted && IsEnabled();
    if (on == _soundOn) return;
    _soundOn = on;
    if (on) {
        AudioProxy::PlaySound(_ambience, true, false);
    } else {
        AudioProxy::StopSound(_ambience);
    }
}

void StillMotionVideo::OnDisable() {
    _playing = false;
    UpdateSound();
}

void StillMotionVideo::Update() {
    if (!_playing || _duration <= 0) return;
    _time += Time::Delta();
    if (_time >= _duration) _time = std::fmod(_time, _duration);
    Apply();
}

void StillMotionVideo::Apply() {
    // A slow zoom in, and a drift from one side to the other and back.
    const float share = _duration > 0 ? _time / _duration : 0;
    Node& picture = _picture->GetNode();
    picture.SetScale(1 + _zoom * share);
    picture.SetLocalPosition(Vec2(_drift * std::sin(share * 2 * std::numbers::pi_v<float>), 0));
}

void POIVideoControls::Describe(TypeBuilder<POIVideoControls>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_playPauseButton, _muteButton, _fullScreenButton, _playIcon, _pauseIcon, _audioOnIcon, _audioOffIcon,
                _slider, _timeText, OnPlayPause, OnMute, OnFullScreen);
    type.NeedsSounds({"GenericButtonTap"});
}

void POIVideoControls::ConnectTo(IControllableVideo* video) {
    _controllableVideo = video;
    _slider->onValueChanged.RemoveAll(this);
    _slider->onValueChanged.Add(this, &POIVideoControls::OnSeek);
    GetNode().SetActive(video != nullptr);
    Refresh();
}

void POIVideoControls::OnPlayPause() {
    if (!_controllableVideo) return;
    AudioProxy::PlaySound("GenericButtonTap");
    if (_controllableVideo->IsPlaying()) {
        _controllableVideo->Pause();
    } else {
        _controllableVideo->Play();
    }
    Refresh();
}

void POIVideoControls::OnMute() {
    if (!_controllableVideo) return;
    AudioProxy::PlaySound("GenericButtonTap");
    _controllableVideo->SetMuted(!_controllableVideo->IsMuted());
    Refresh();
}

void POIVideoControls::OnSeek(float fraction) {
    if (!_controllableVideo || _seeking) return;
    _controllableVideo->Seek(fraction * _controllableVideo->Duration());
}

void POIVideoControls::Update() {
    if (_controllableVideo) Refresh();
}

void POIVideoControls::Refresh() {
    const bool playing = _controllableVideo && _controllableVideo->IsPlaying();
    const bool muted = _controllableVideo && _controllableVideo->IsMuted();
    _playIcon->SetActive(!playing);
    _pauseIcon->SetActive(playing);
    _audioOnIcon->SetActive(!muted);
    _audioOffIcon->SetActive(muted);
    if (!_controllableVideo) return;
    const float duration = _controllableVideo->Duration();
    const float time = _controllableVideo->Time();
    // The slider follows the video without seeking it again.
    _seeking = true;
    _slider->SetValueSilently(duration > 0 ? time / duration : 0);
    _seeking = false;
    const int seconds = static_cast<int>(time), total = static_cast<int>(duration);
    _timeText->SetText(fmt::format("{}:{:02} / {}:{:02}", seconds / 60, seconds % 60, total / 60, total % 60));
}

void POIFullScreenPlayer::Describe(TypeBuilder<POIFullScreenPlayer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_canvas, _holderTransform, _rootTransform, _cornerStopButton, _fullScreenStopButton, _videoControls,
                _video, _normalizedPortraitYOffset, _aspect, OnStopButton, ForceSwitchPortraitLandscape);
}

void POIFullScreenPlayer::InitializeByContext(IContext&) {
    _adopted = false;
    _orientationInTransition = false;
    _lastAppliedOrientation = DeviceOrientation::Unknown;
    _canvas->SetActive(false);
    _videoControls->onFullScreenSwitch.RemoveAll(this);
    _videoControls->onFullScreenSwitch.Add(this, &POIFullScreenPlayer::ForceSwitchPortraitLandscape);
}

void POIFullScreenPlayer::Play(const std::string& pictureName) {
    _canvas->SetActive(true);
    _video->Load(pictureName);
    _holderTransform->SetScale(0.6f);
    ApplyDeviceOrientation(DeviceOrientation::Portrait);
    _adopted = true;
    _video->Play();
    _videoControls->ConnectTo(_video.Get());
}

void POIFullScreenPlayer::ApplyDeviceOrientation(DeviceOrientation orientation) {
    const Vec2 root = _rootTransform->LocalRect().Size();
    const float width = root.x, height = root.y, a = _aspect;
    Vec2 size;
    Vec3 position(0);
    float rotation = 0;
    bool upright = false;
    switch (orientation) {
        case DeviceOrientation::PortraitUpsideDown:
            size = {width, width / a};
            position.y = -height * _normalizedPortraitYOffset;
            rotation = 180;
            break;
        case DeviceOrientation::LandscapeLeft:
        case DeviceOrientation::LandscapeRight:
            size = height / width < a ? Vec2(height, height / a) : Vec2(a * width, width);
            rotation = orientation == DeviceOrientation::LandscapeLeft ? -90 : 90;
            break;
        default:
            orientation = DeviceOrientation::Portrait;
            size = {width, width / a};
            position.y = height * _normalizedPortraitYOffset;
            upright = true;
            break;
    }
    if (size.x <= 0 && size.y <= 0) {
        BDebug::LogError(LogCat::Poi, "Failed to pick target sizeDelta");
        return;
    }
    _orientationInTransition = true;
    Node& holder = *_holderTransform;
    Tweens::Rotate(holder, Vec3(0, 0, rotation), 0.4f).SetEase(Ease::OutCubic);
    Tweens::Resize(holder, size, 0.4f).SetEase(Ease::OutCubic);
    Tweens::Scale(holder, 1, 0.4f).SetEase(Ease::OutCubic);
    Tweens::MoveLocal(holder, position, 0.4f).SetEase(Ease::OutCubic).OnEnd(this, [this] {
        _orientationInTransition = false;
    });
    _cornerStopButton->SetInteractable(upright);
    _fullScreenStopButton->SetInteractable(upright);
    _lastAppliedOrientation = orientation;
}

void POIFullScreenPlayer::ForceSwitchPortraitLandscape() {
    if (!_adopted || _orientationInTransition) return;
    const bool landscape = _lastAppliedOrientation == DeviceOrientation::LandscapeLeft ||
                           _lastAppliedOrientation == DeviceOrientation::LandscapeRight;
    ApplyDeviceOrientation(landscape ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft);
}

void POIFullScreenPlayer::OnStopButton() {
    if (_lastAppliedOrientation == DeviceOrientation::LandscapeLeft ||
        _lastAppliedOrientation == DeviceOrientation::LandscapeRight)
        return;
    ForceAbandon();
}

void POIFullScreenPlayer::ForceAbandon() {
    if (!_adopted) return;
    _video->Pause();
    _adopted = false;
    _orientationInTransition = false;
    _canvas->SetActive(false);
    _cornerStopButton->SetInteractable(true);
    _fullScreenStopButton->SetInteractable(true);
    _lastAppliedOrientation = DeviceOrientation::Unknown;
    _videoControls->Clear();
}

}  // namespace QFN
