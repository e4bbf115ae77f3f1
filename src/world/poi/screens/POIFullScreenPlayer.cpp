/*
 * Lends a feed video the whole screen and hands it back. Adopt moves the view's rectangle under
 * the player and sizes it upright; when that move ends, the video found in the view is connected
 * to the controls. From then on Update follows the device and ApplyDeviceOrientation animates each
 * turn, while the controls poll the video every frame for its position and times and send it
 * pause, mute and seek. EndFullScreen undoes it in order: the view must agree to take its
 * rectangle back before the player drops its state and clears the controls. The still picture
 * video answers the same interface from a film or from its own clock, so the controls need not
 * know which one runs.
 */
#include "world/poi/screens/POIFullScreenPlayer.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "log/BDebug.h"
#include "platform/device/UserSettings.h"
#include "ui/framework/actions/SmallBehaviours.h"
#include "ui/widgets/orientation/OrientationTracker.h"
#include "world/poi/screens/POIResourceProvider.h"

namespace QFN {

void StillMotionVideo::Describe(TypeBuilder<StillMotionVideo>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_picture, _film, _duration, _zoom, _drift, _ambience);
    type.Optional({"_film"});
}

void StillMotionVideo::OnStart() {
    if (_film) _film->events.Add(this, &StillMotionVideo::OnFilmEvent);
}

// Decides which of the two clocks counts. While it is true, times, position and seeking go to the
// film and the picture's _time stands still.
bool StillMotionVideo::ShowsFilm() const { return _film && !_filmFailed && !_film->Address().empty(); }

// The mute state outlives a change of video: _muted is not reset here, and a new film gets its
// volume from it before it opens. The film's node stays hidden until OnFilmEvent learns that the
// film is ready.
void StillMotionVideo::Prepare(std::shared_ptr<const Sprite> picture, const std::string& film) {
    _picture->Show(std::move(picture));
    _picture->GetNode().SetActive(true);
    _time = 0;
    _playing = true;
    _paused = false;
    _filmFailed = false;
    if (_film) {
        _film->GetNode().SetActive(false);
        if (film.empty()) {
            _film->Close();
        } else {
            _film->loop = true;
            _film->SetVolume(_muted ? 0 : 1);
            _film->Open(film, true);
        }
    }
    Apply();
    UpdateSound();
}

void StillMotionVideo::OnFilmEvent(VideoEvent event) {
    if (event == VideoEvent::MetaDataReady) {
        // The film's first picture takes the place of the still one.
        _film->GetNode().SetActive(true);
        _picture->GetNode().SetActive(false);
        // A pause or stop may have come while the film was still opening, so it is applied again
        // now that there is something to pause.
        if (!IsPlaying()) _film->Pause();
    } else if (event == VideoEvent::Failed) {
        // This turns ShowsFilm false, so the picture's motion and ambience take over. _time did
        // not advance while the film was in charge, so after Prepare the motion starts from its
        // beginning.
        _filmFailed = true;
        Apply();
    }
    UpdateSound();
}

void StillMotionVideo::Stop() {
    _playing = false;
    _paused = false;
    _time = 0;
    if (_film) {
        _film->Close();
        _film->GetNode().SetActive(false);
    }
    _picture->GetNode().SetActive(true);
    Apply();
    UpdateSound();
}

// The film and _time both count in seconds, the interface in milliseconds: 4.5 s is returned as
// 4500, and with a length of 12 s TimeLeft gives 7500.
int64_t StillMotionVideo::Time() const {
    if (ShowsFilm()) return static_cast<int64_t>(_film->Time() * 1000);
    return static_cast<int64_t>(_time * 1000);
}

int64_t StillMotionVideo::TimeLeft() const {
    if (ShowsFilm()) return static_cast<int64_t>((_film->Duration() - _film->Time()) * 1000);
    return static_cast<int64_t>((_duration - _time) * 1000);
}

// Gives -1 while the film has no media or the length is zero, which also avoids a division by
// zero. The controls leave their slider alone on a negative value. At 3 s of 12 s the result is
// 0.25.
float StillMotionVideo::Position() const {
    if (ShowsFilm())
        return _film->HasMedia() && _film->Duration() > 0 ? static_cast<float>(_film->Time() / _film->Duration()) : -1;
    return _duration > 0 ? _time / _duration : -1;
}

void StillMotionVideo::SetPosition(float position) {
    if (ShowsFilm()) {
        _film->Seek(std::clamp(position, 0.f, 1.f) * _film->Duration());
        return;
    }
    // A position of 1 puts _time exactly at _duration, and the next Update that runs wraps it
    // round to the start.
    _time = std::clamp(position, 0.f, 1.f) * _duration;
    Apply();
}

// The callback runs before this returns, for film and picture alike, and may be empty.
void StillMotionVideo::Pause(std::function<void()> onDone) {
    _paused = true;
    if (ShowsFilm()) _film->Pause();
    UpdateSound();
    if (onDone) onDone();
}

void StillMotionVideo::Unpause(std::function<void()> onDone) {
    _paused = false;
    if (ShowsFilm() && _film->HasMedia()) _film->Play();
    UpdateSound();
    if (onDone) onDone();
}

void StillMotionVideo::Mute(bool value) {
    _muted = value;
    // The volume is set even when the film is not shown, so a film that is still opening does not
    // start with the wrong sound.
    if (_film) _film->SetVolume(value ? 0 : 1);
    UpdateSound();
}

// Works out from the whole state whether the ambience should be heard and acts only when that
// differs from _soundOn. Callers can therefore call it after any change without starting the sound
// twice, but a new condition for the sound needs a call here wherever it changes.
void StillMotionVideo::UpdateSound() {
    // A film brings its own sound; the ambience is the picture's.
    const bool on = IsPlaying() && !_muted && !ShowsFilm() && IsEnabled() && GetNode().IsActiveInTree();
    if (on == _soundOn) return;
    _soundOn = on;
    if (on) {
        AudioProxy::PlaySound(_ambience, true, false);
    } else {
        AudioProxy::StopSound(_ambience);
    }
}

// Being disabled ends the playback rather than pausing it: _playing is set again only by Prepare,
// so enabling the component does not resume it.
void StillMotionVideo::OnDisable() {
    _playing = false;
    if (_film) _film->Close();
    UpdateSound();
}

void StillMotionVideo::Update() {
    if (!IsPlaying() || _duration <= 0 || ShowsFilm()) return;
    _time += Time::Delta();
    // The remainder is kept instead of starting from zero, so a long frame does not lose time:
    // 12.3 s of 12 s becomes 0.3 s.
    if (_time >= _duration) _time = std::fmod(_time, _duration);
    Apply();
}

// The whole pose is computed from _time, so a seek needs only this call. With the default values,
// at 3 s of 12 s the share is 0.25, the scale 1.075 and the offset 120; at 9 s the offset is -120.
// The sine is zero at both ends, so the drift does not jump when the loop restarts.
void StillMotionVideo::Apply() {
    // A slow zoom in, and a drift from one side to the other and back.
    const float share = _duration > 0 ? _time / _duration : 0;
    Node& picture = _picture->GetNode();
    picture.SetScale(1 + _zoom * share);
    picture.SetLocalPosition(Vec2(_drift * std::sin(share * 2 * std::numbers::pi_v<float>), 0));
}

void ProgressSlider::Describe(TypeBuilder<ProgressSlider>& type) { type.Extends<Slider>(); }

// The drag start is announced before the base slider handles the press, so a listener can stop
// writing to the slider before its value moves. _pressed records that the start was sent.
void ProgressSlider::OnPointerDown(const PointerEvent& event) {
    if (!readOnly && IsInteractable()) {
        _pressed = true;
        onDragStart();
    }
    Slider::OnPointerDown(event);
}

void ProgressSlider::OnPointerUp(const PointerEvent& event) {
    Slider::OnPointerUp(event);
    // The base class has handled the release by now, so Fraction is the final value. The end is
    // sent once, and only for a press that sent a start; a press on a read-only slider sends
    // neither.
    if (std::exchange(_pressed, false)) onDragEnd(Fraction());
}

void POIVideoControls::Describe(TypeBuilder<POIVideoControls>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_canvas, _pausePlayToggle, _pausePlayImage, _muteToggle, _muteImage, _fullScreenButton, _progressSlider,
                _timeText, _timeLeftText, _alphaTweenableGraphics, ShowHide);
    type.NeedsSprites({"ControlsPlayIcon", "ControlsPauseIcon", "TurnAudioOnIcon", "TurnAudioOffIcon"});
}

// Both fades begin with this, so a fade in and a fade out do not pull on the same alphas together.
void POIVideoControls::KillTweens() {
    for (const Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
}

// Can run more than once on the same controls: handlers are removed before they are added, so one
// touch does not call them twice.
void POIVideoControls::InitializeByContext(IContext& context) {
    KillTweens();
    _state = ControlsVisualState::Hidden;
    _hideTimer = 0;
    _draggingSlider = false;
    _prevTimeInSeconds = -1;
    _userSettings = context.TryResolve<UserSettings>();
    _fullScreenPlayer = context.TryResolve<POIFullScreenPlayer>();
    _resourceProvider = context.TryResolve<POIResourceProvider>();
    // The designed alphas are read only the first time, because the loop below sets them to zero
    // and a second reading could take zero as the target of the fade in.
    if (_initialGraphicsAlphas.empty()) {
        for (const auto& graphic : _alphaTweenableGraphics)
            _initialGraphicsAlphas.push_back(graphic ? graphic->color.a : 1);
    }
    // On means paused for this toggle and muted for the next. Both are set silently so that no
    // handler acts on a video or shows the controls during the setup.
    _pausePlayToggle->SetOnSilently(false);
    _muteToggle->SetOnSilently(_userSettings ? !_userSettings->MusicOn() : false);
    for (const auto& graphic : _alphaTweenableGraphics) {
        if (graphic) graphic->color.a = 0;
    }
    _pausePlayToggle->onValueChanged.Clear();
    _pausePlayToggle->onValueChanged.Add(this, &POIVideoControls::OnPausePlay);
    _muteToggle->onValueChanged.Clear();
    _muteToggle->onValueChanged.Add(this, &POIVideoControls::OnMute);
    ReplaceOnClick(_fullScreenButton.Get(), this, &POIVideoControls::OnFullScreen);
    _progressSlider->onDragStart.RemoveAll(this);
    _progressSlider->onDragStart.Add(this, &POIVideoControls::OnSliderDragStart);
    _progressSlider->onDragEnd.RemoveAll(this);
    _progressSlider->onDragEnd.Add(this, &POIVideoControls::OnSliderDragEnd);
    if (!_initialParent) _initialParent = GetNode().Parent();
}

void POIVideoControls::ReleaseByContext(IContext&) {
    _pausePlayToggle->onValueChanged.Clear();
    _muteToggle->onValueChanged.Clear();
    if (_fullScreenButton) _fullScreenButton->onClick.Clear();
    _progressSlider->onDragEnd.RemoveAll(this);
}

Asset<Sprite> POIVideoControls::Icon(std::string_view name) const {
    auto sprite = _resourceProvider ? _resourceProvider->GetSpriteFromAtlas(name) : nullptr;
    if (!sprite) return {};
    return {std::move(sprite), std::string(name)};
}

void POIVideoControls::SetAudioIcon(bool muted) {
    if (_muteImage) _muteImage->sprite = Icon(muted ? "TurnAudioOffIcon" : "TurnAudioOnIcon");
}

// The controls become a child of the video's node and so move and turn with it. The mute toggle's
// state is carried over to the new video, not read from it.
void POIVideoControls::ConnectTo(IControllableVideo* video) {
    _controllableVideo = video;
    GetNode().SetActive(video != nullptr);
    if (!video) return;
    GetNode().SetParent(&video->SelfTransform(), false);
    const bool muted = _muteToggle->IsOn();
    video->Mute(muted);
    SetAudioIcon(muted);
}

// Returns the controls to their state before ConnectTo. They must leave the video's node for their
// first parent, or they would go back to the feed with it.
void POIVideoControls::Clear() {
    KillTweens();
    for (size_t i = 0; i < _alphaTweenableGraphics.size() && i < _initialGraphicsAlphas.size(); ++i) {
        if (_alphaTweenableGraphics[i]) _alphaTweenableGraphics[i]->color.a = _initialGraphicsAlphas[i];
    }
    _state = ControlsVisualState::Hidden;
    _hideTimer = 0;
    // The mute belongs to the controls, so the video gets its sound back before the pointer to it
    // is dropped.
    if (_controllableVideo) _controllableVideo->Mute(false);
    _controllableVideo = nullptr;
    if (_initialParent) GetNode().SetParent(_initialParent.Get(), false);
    _pausePlayToggle->SetOnSilently(false);
    if (_pausePlayImage) _pausePlayImage->sprite = Icon("ControlsPauseIcon");
    if (_canvas) _canvas->SetActive(false);
    _pausePlayToggle->SetInteractable(true);
    _progressSlider->SetValueSilently(0);
    _draggingSlider = false;
    // No real time equals -1, so the next video's times are written on its first Update even if it
    // starts at second 0.
    _prevTimeInSeconds = -1;
    if (_timeText) _timeText->SetText("");
    if (_timeLeftText) _timeLeftText->SetText("");
}

// Despite its name this does not hide anything. When the controls are fully shown it restarts the
// countdown; in the other states it starts a fade in, which also turns round a fade out that is
// under way.
void POIVideoControls::ShowHide() {
    switch (_state) {
        case ControlsVisualState::Hidden:
        case ControlsVisualState::Showing:
        case ControlsVisualState::Hiding: StartShowing(); break;
        case ControlsVisualState::Shown: _hideTimer = HideDelay; break;
        default: throw std::out_of_range("state");
    }
}

void POIVideoControls::StartShowing() {
    if (_canvas) _canvas->SetActive(true);
    KillTweens();
    _state = ControlsVisualState::Showing;
    bool first = true;
    for (size_t i = 0; i < _alphaTweenableGraphics.size(); ++i) {
        Image* graphic = _alphaTweenableGraphics[i].Get();
        if (!graphic) continue;
        const float to = i < _initialGraphicsAlphas.size() ? _initialGraphicsAlphas[i] : 1;
        // The time is in proportion to the alpha still to cover, so an interrupted fade keeps its
        // pace: from 0.25 to 1 takes 0.75 of FadeSpeed.
        Tween tween = Tweens::Fade(*graphic, to, FadeSpeed * std::abs(to - graphic->color.a));
        // Only the first graphic present carries the completion, so the state changes once and not
        // once for each graphic.
        if (std::exchange(first, false)) {
            tween.OnComplete(this, [this] {
                _state = ControlsVisualState::Shown;
                _tweens.clear();
                _hideTimer = HideDelay;
            });
        }
        _tweens.push_back(tween);
    }
    // With no graphic to fade there is no completion to wait for, so the state is set here and the
    // countdown still starts.
    if (first) {
        _state = ControlsVisualState::Shown;
        _hideTimer = HideDelay;
    }
}

void POIVideoControls::StartHiding() {
    KillTweens();
    _state = ControlsVisualState::Hiding;
    bool first = true;
    // The canvas is turned off only when the fade has ended, otherwise the fade would not be seen.
    const auto hidden = [this] {
        _state = ControlsVisualState::Hidden;
        _tweens.clear();
        if (_canvas) _canvas->SetActive(false);
    };
    for (const auto& graphic : _alphaTweenableGraphics) {
        if (!graphic) continue;
        Tween tween = Tweens::Fade(*graphic, 0, FadeSpeed * std::abs(graphic->color.a));
        if (std::exchange(first, false)) tween.OnComplete(this, hidden);
        _tweens.push_back(tween);
    }
    if (first) hidden();
}

// On pauses and off resumes. The toggle is locked until the video reports that it is done, so a
// second touch cannot overtake the first. The icon shows what the next touch will do: the play
// icon while paused.
void POIVideoControls::OnPausePlay(bool on) {
    if (_controllableVideo) {
        _pausePlayToggle->SetInteractable(false);
        auto done = [this, on] {
            _pausePlayToggle->SetInteractable(true);
            if (_pausePlayImage) _pausePlayImage->sprite = Icon(on ? "ControlsPlayIcon" : "ControlsPauseIcon");
        };
        if (on) {
            _controllableVideo->Pause(Bind(this, done));
        } else {
            _controllableVideo->Unpause(Bind(this, done));
        }
    }
    ShowHide();
}

void POIVideoControls::OnMute(bool on) {
    if (_controllableVideo) {
        _controllableVideo->Mute(on);
        // Stored as the inverse, so the next InitializeByContext starts the toggle in the same
        // state. Without a video only the icon changes.
        if (_userSettings) _userSettings->SetMusicOn(!on);
    }
    SetAudioIcon(on);
    ShowHide();
}

void POIVideoControls::OnSliderDragStart() {
    ShowHide();
    // While this is set, Update neither counts down to hiding nor moves the slider under the
    // player's finger.
    _draggingSlider = true;
}

// The seek comes before the flag is cleared, so the next Update reads a position after the seek
// and not the one before the drag.
void POIVideoControls::OnSliderDragEnd(float value) {
    if (_controllableVideo) _controllableVideo->SetPosition(value);
    ShowHide();
    _draggingSlider = false;
}

void POIVideoControls::OnFullScreen() {
    if (_fullScreenPlayer) _fullScreenPlayer->ForceSwitchPortraitLandscape();
}

void POIVideoControls::Update() {
    if (_draggingSlider) return;
    if (_state == ControlsVisualState::Shown) {
        _hideTimer -= Time::Delta();
        if (_hideTimer < 0) {
            _hideTimer = 0;
            StartHiding();
        }
    }
    if (!_controllableVideo) return;
    // A share from 0 to 1 is mapped to the slider's own range: 0.25 on a slider from 0 to 200
    // gives 50. It is set silently because this is not the player's input.
    if (const float position = _controllableVideo->Position(); position >= 0)
        _progressSlider->SetValueSilently(_progressSlider->Min() +
                                          position * (_progressSlider->Max() - _progressSlider->Min()));
    const int64_t seconds = _controllableVideo->Time() / 1000;
    // The texts change at most once a second, so they are not formatted again on every frame.
    if (seconds == _prevTimeInSeconds) return;
    _prevTimeInSeconds = seconds;
    // Minutes are not split into hours: 75 gives 01:15 and 3600 gives 60:00.
    const auto clock = [](int64_t total) { return fmt::format("{:02}:{:02}", total / 60, total % 60); };
    if (_timeText) _timeText->SetText(clock(seconds));
    // A time left below zero is shown as zero. Part seconds are cut off, so 7500 ms shows as
    // -00:07.
    if (_timeLeftText) _timeLeftText->SetText("-" + clock(std::max<int64_t>(_controllableVideo->TimeLeft(), 0) / 1000));
}

void POIFullScreenPlayer::Describe(TypeBuilder<POIFullScreenPlayer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_canvas, _holderTransform, _rootTransform, _cornerStopButton, _fullScreenStopButton, _videoControls,
                _backButtonInvoker, _normalizedPortraitYOffset, OnStopButton, ForceSwitchPortraitLandscape);
    type.Optional({"_backButtonInvoker"});
}

void POIFullScreenPlayer::InitializeByContext(IContext&) {
    _adoptedVideo = nullptr;
    _adopting = nullptr;
    _originalViewSize = {0, 0};
    _lastAppliedOrientation = _lockedOrientation = DeviceOrientation::Unknown;
    _orientationInTransition = false;
    _gameObjectsToTurnOffInLandscale.clear();
    ReplaceOnClick(_cornerStopButton.Get(), this, &POIFullScreenPlayer::OnStopButton);
    ReplaceOnClick(_fullScreenStopButton.Get(), this, &POIFullScreenPlayer::OnStopButton);
    // Without an invoker of its own the player uses the one on the corner button's node, if there
    // is one. It is enabled only between Adopt and EndFullScreen, so the back button does not
    // press stop when nothing is played.
    if (!_backButtonInvoker && _cornerStopButton)
        _backButtonInvoker = _cornerStopButton->GetNode().Get<InvokeButtonClickOnBackButtonPress>();
    _canvas->SetActive(false);
    if (_backButtonInvoker) _backButtonInvoker->SetEnabled(false);
}

void POIFullScreenPlayer::Adopt(IAdoptedVideoView& videoView, std::function<void()> callback) {
    _canvas->SetActive(true);
    if (_backButtonInvoker) _backButtonInvoker->SetEnabled(true);
    Node& view = videoView.HolderTransform();
    view.SetParent(_holderTransform.Get(), true);
    // Taken before the first resize, because every later turn derives the aspect ratio from this
    // size and not from the current one.
    _originalViewSize = view.Size();
    _adopting = &view;
    _gameObjectsToTurnOffInLandscale.clear();
    // Only direct children of the view are looked at; a tagged node deeper down is not hidden in
    // landscape.
    for (int i = 0; i < view.ChildCount(); ++i) {
        if (view.Child(i).tag == OffInLandscapeTag) _gameObjectsToTurnOffInLandscale.emplace_back(&view.Child(i));
    }
    IAdoptedVideoView* adopted = &videoView;
    ApplyDeviceOrientation(DeviceOrientation::Portrait, view, [this, adopted, callback = std::move(callback)] {
        // Set only when the move has ended. Until then IsPlaying is false, and Update, the turn
        // button and the stop buttons do nothing.
        _adoptedVideo = adopted;
        _adopting = nullptr;
        // The playback inside the view, if it has one that can be driven.
        auto* video = dynamic_cast<IControllableVideo*>(adopted);
        if (!video) video = adopted->HolderTransform().GetInChildren<IControllableVideo>();
        // Null when neither the view nor its children have such a video; the controls then stay
        // hidden and the view is still shown full screen.
        _videoControls->ConnectTo(video);
        if (callback) callback();
    });
}

// Picks a size, place and angle for the orientation, then animates all of them together with one
// duration and ease. The end of the move stands for the end of the whole turn: it clears the
// transition flag first and then calls done, so done may start another turn.
void POIFullScreenPlayer::ApplyDeviceOrientation(DeviceOrientation orientation, Node& view,
                                                 std::function<void()> done) {
    if (static_cast<int>(orientation) < 0 || static_cast<int>(orientation) > 6)
        throw std::invalid_argument("orientation");
    const Vec2 root = _rootTransform->Size();
    const float width = root.x, height = root.y;
    // Width over height. Zero marks a view without a usable shape, which leaves the size at zero
    // and ends in the error below.
    const float a = _originalViewSize.y > 0 ? _originalViewSize.x / _originalViewSize.y : 0;
    Vec2 size{0, 0};
    Vec3 position(0);
    float rotation = 0;
    bool interactable = false, taggedShown = true;
    switch (orientation) {
        case DeviceOrientation::PortraitUpsideDown:
            size = a > 0 ? Vec2(width, width / a) : Vec2(0, 0);
            // The sign is the opposite of upright, so that the video is shifted to the same side
            // as seen by a player holding the device upside down. With a height of 1920 and an
            // offset of 0.1 the shift is 192.
            position.y = -height * _normalizedPortraitYOffset;
            rotation = 180;
            break;
        case DeviceOrientation::LandscapeLeft:
        case DeviceOrientation::LandscapeRight:
            // After a quarter turn the view's width runs along the root's height. The largest size
            // that fits is taken: in a root of 1080 by 1920, an aspect of 2 gives 1920 by 960,
            // limited by the length, and an aspect of 4:3 gives 1440 by 1080, limited by the
            // breadth.
            if (a > 0) size = height / width < a ? Vec2(height, height / a) : Vec2(a * width, width);
            rotation = orientation == DeviceOrientation::LandscapeLeft ? -90 : 90;
            taggedShown = false;
            break;
        default:
            // Other accepted values, such as face up, are laid out upright too, and are stored as
            // Portrait so that later comparisons see what was really applied.
            orientation = DeviceOrientation::Portrait;
            size = a > 0 ? Vec2(width, width / a) : Vec2(0, 0);
            position.y = height * _normalizedPortraitYOffset;
            interactable = true;
            break;
    }
    if (size.x <= 0 && size.y <= 0) {
        BDebug::LogError(LogCat::Poi, "Failed to pick target sizeDelta");
        return;
    }
    _orientationInTransition = true;
    constexpr float duration = POIConstants::VideoFullScreenDuration;
    constexpr Ease ease = POIConstants::VideoFullScreenEase;
    const Vec2 middle(0.5f, 0.5f);
    const Vec2 pivot = view.Pivot(), anchorMin = view.AnchorMin(), anchorMax = view.AnchorMax();
    Node* target = &view;
    Tweens::Value(this, 0.f, 1.f, duration, [target, pivot, anchorMin, anchorMax, middle](float t) {
        // Pivot and anchors go to the middle along with the rest, so that the target position is
        // measured from the centre. Setting them at once would make the view jump.
        target->SetPivot(glm::mix(pivot, middle, t));
        target->SetAnchors(glm::mix(anchorMin, middle, t), glm::mix(anchorMax, middle, t));
    }).SetEase(ease);
    Tweens::Rotate(view, Vec3(0, 0, rotation), duration).SetEase(ease);
    Tweens::Resize(view, size, duration).SetEase(ease);
    Tweens::Scale(view, 1, duration).SetEase(ease);
    Tweens::MoveLocal(view, position, duration).SetEase(ease).OnEnd(this, [this, done = std::move(done)] {
        _orientationInTransition = false;
        if (done) done();
    });
    _cornerStopButton->SetInteractable(interactable);
    _fullScreenStopButton->SetInteractable(interactable);
    // Tagged nodes are hidden as soon as a turn to landscape starts and come back as soon as a
    // turn upright starts.
    for (const auto& node : _gameObjectsToTurnOffInLandscale) {
        if (node) node->SetActive(taggedShown);
    }
    _lastAppliedOrientation = orientation;
}

void POIFullScreenPlayer::Update() {
    if (!_adoptedVideo || !_adoptedVideo->IsOrientable() || _orientationInTransition) return;
    const DeviceOrientation device = System<DeviceAttitude>().orientation;
    // A device lying flat does not say which way the player is looking, so the last orientation
    // stays.
    if (device == DeviceOrientation::Unknown || device == DeviceOrientation::FaceUp ||
        device == DeviceOrientation::FaceDown)
        return;
    // After a turn by button the device is often still held the old way, and without the lock the
    // video would turn straight back. Example: on an upright device the button applies
    // LandscapeLeft and locks Portrait. Nothing happens while the device stays upright; once it is
    // held another way the lock is lifted, and the next Update follows the device again.
    if (_lockedOrientation != DeviceOrientation::Unknown) {
        if (device != _lockedOrientation) _lockedOrientation = DeviceOrientation::Unknown;
        return;
    }
    if (device != _lastAppliedOrientation) ApplyDeviceOrientation(device, _adoptedVideo->HolderTransform());
}

void POIFullScreenPlayer::ForceSwitchPortraitLandscape() {
    if (!_adoptedVideo || _orientationInTransition) return;
    // With the tracker on and the device itself held in landscape, the button leaves full screen
    // instead of turning the video upright against the device.
    if (OrientationTracker::ENABLED && IsLandscape(System<DeviceAttitude>().orientation)) return EndFullScreen();
    // Must come before the call below, which overwrites _lastAppliedOrientation. The lock holds
    // the orientation being left, not the new one.
    _lockedOrientation = _lastAppliedOrientation;
    ApplyDeviceOrientation(
        IsLandscape(_lastAppliedOrientation) ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft,
        _adoptedVideo->HolderTransform());
}

void POIFullScreenPlayer::OnStopButton() {
    if (IsLandscape(_lastAppliedOrientation)) return;
    EndFullScreen();
}

// Unlike OnStopButton this also works in landscape, but the view can still refuse in
// EndFullScreen.
void POIFullScreenPlayer::ForceAbandon() { EndFullScreen(); }

void POIFullScreenPlayer::EndFullScreen() {
    if (!_adoptedVideo) return;
    // The view is asked first: if it refuses, nothing has changed and full screen goes on.
    if (!_adoptedVideo->FullScreenStop()) return;
    // The end may come in the middle of a turn, and a flag left set would block the next video's
    // turns.
    _orientationInTransition = false;
    _adoptedVideo = nullptr;
    _canvas->SetActive(false);
    if (_backButtonInvoker) _backButtonInvoker->SetEnabled(false);
    _cornerStopButton->SetInteractable(true);
    _fullScreenStopButton->SetInteractable(true);
    _lastAppliedOrientation = _lockedOrientation = DeviceOrientation::Unknown;
    _originalViewSize = {0, 0};
    // Full screen may end in landscape, where these nodes are hidden, so they are shown again
    // before the list is dropped.
    for (const auto& node : _gameObjectsToTurnOffInLandscale) {
        if (node) node->SetActive(true);
    }
    _gameObjectsToTurnOffInLandscale.clear();
    _videoControls->Clear();
}

}  // namespace QFN
