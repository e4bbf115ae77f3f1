/*
 * Shows the first attachment of a chat message and drives the video controls. Setup hides the
 * holders, opens the one for the attachment's type and starts its loading. The proportions come
 * first from the sizes in the message and, for a picture, again from the sprite that arrives. For
 * a video, the player's events switch the buttons and the loading sign, while Update copies the
 * playing time to the labels and the slider. Hide stops the image and the video and lifts the mute
 * set here.
 */
#include "social/teams/views/AttachmentScreen.h"

#include "assets/loadable/AsyncImage.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/Slider.h"
#include "log/BDebug.h"
#include "platform/device/UserSettings.h"
#include "social/teams/views/AsyncGif.h"
#include "social/teams/views/InterfaceUtilities.h"

namespace QFN {
void AttachmentScreen::Describe(TypeBuilder<AttachmentScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _imageHolder, _image, _imageTransformationRoot, _aspectFitter, _videoHolders,
                _videoLoadingHolder, _videoPlayer, _playVideoButton, _pauseVideoButton, _progressTimeText,
                _durationText, _timeProgressSlider, _gifHolder, _asyncGif);
}

void AttachmentScreen::InitWithContextInternal(IContext& context) { _userSettings = context.Link<UserSettings>(); }

void AttachmentScreen::OnStart() {
    ReplaceOnClick(_closeButton.Get(), this, &AttachmentScreen::Hide);
    ReplaceOnClick(_playVideoButton.Get(), this, &AttachmentScreen::OnPlayVideoButton);
    ReplaceOnClick(_pauseVideoButton.Get(), this, &AttachmentScreen::OnPauseVideoButton);
    _videoPlayer->events.Add(this, &AttachmentScreen::OnVideoEvent);
    _timeProgressSlider->onValueChanged.Add(this, &AttachmentScreen::OnSliderValueChanged);
}

void AttachmentScreen::Setup(const Chat::Message& message) {
    _attachmentType = StreamExtensions::GetAttachmentType(&message);
    _imageHolder->SetActive(false);
    for (Node* holder : _videoHolders) holder->SetActive(false);
    _gifHolder->SetActive(false);
    // Inversion, scale and turn may be left over from the message shown before, so they are
    // cleared first.
    _inversed = false;
    ApplyRatio();
    _imageTransformationRoot->SetScale(1.0f);
    _imageTransformationRoot->SetRotation(0);
    if (_attachmentType == AttachmentType::None) {
        BDebug::LogWarning(LogCat::Social, "Attempt to show attachment of message without attachments");
        return Hide();
    }
    // Show reads the attachment type to decide on the mute, so the type has to be set by now.
    Show();
    const Chat::Attachment& attachment = message.Attachments.front();
    // Width over height: 1920 by 1080 gives about 1.78. If a size is missing or the height is 0,
    // the view starts out square, and the check also prevents a division by zero.
    if (attachment.OriginalWidth && attachment.OriginalHeight && *attachment.OriginalHeight > 0)
        SetAspectRation(static_cast<float>(*attachment.OriginalWidth) / static_cast<float>(*attachment.OriginalHeight));
    else
        SetAspectRation(1);
    const auto ignore = [](const std::string&) {};
    switch (_attachmentType) {
        case AttachmentType::Gif:
            _gifHolder->SetActive(true);
            _asyncGif->Load(attachment.AssetUrl, true);
            break;
        case AttachmentType::Video:
            _videoLoadingHolder->SetActive(true);
            _playVideoButton->GetNode().SetActive(false);
            _pauseVideoButton->GetNode().SetActive(false);
            // A slider position becomes a time only through the duration, so the slider stays
            // locked until MetaDataReady brings one.
            _timeProgressSlider->readOnly = true;
            ShowTimes(0, 0);
            for (Node* holder : _videoHolders) holder->SetActive(true);
            _videoPlayer->SetVolume(_userSettings->SFXOn() ? 1 : 0);
            _videoPlayer->Open(attachment.AssetUrl, true);
            break;
        default:
            // Has to be set before Load, because SpriteUpdatedHandler reads it when the picture
            // arrives.
            _imageOrientation = StreamExtensions::GetImageOrientation(attachment);
            _image->Load(attachment.AssetUrl, "Attachments", ignore,
                         Bind(this, &AttachmentScreen::SpriteUpdatedHandler));
            _imageHolder->SetActive(true);
            break;
    }
}

void AttachmentScreen::SpriteUpdatedHandler(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return;
    // The proportions follow the size returned after the turn, not the sprite's own: a result of
    // 3000 by 4000 gives 0.75. This replaces the ratio that Setup took from the message.
    const Vec2 size = ApplyImageOrientation(*_imageTransformationRoot, _imageOrientation, sprite->size);
    if (size.y > 0) SetAspectRation(size.x / size.y);
}

void AttachmentScreen::Show() {
    SetActive(true);
    if (_attachmentType == AttachmentType::Video) SetMusicMuted(true);
}

// Setup also ends here for a message without attachments. The image and the player are checked for
// null, so hiding works without them.
void AttachmentScreen::Hide() {
    SetActive(false);
    if (_image) _image->Stop();
    if (_videoPlayer) _videoPlayer->Close();
    SetMusicMuted(false);
}

void AttachmentScreen::SetMusicMuted(bool muted) {
    // Only what this viewer muted is unmuted, so that a close never lifts another's mute.
    if (muted == _musicMuted) return;
    _musicMuted = muted;
    AudioProxy::MuteMusic(muted);
}

std::string AttachmentScreen::FormatTime(double seconds) {
    // Fractions are cut off and negative times become 0: 75.9 gives "01:15". Hours are not split
    // off, so 3725 gives "62:05".
    const auto whole = static_cast<int64_t>(std::max(0.0, seconds));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void AttachmentScreen::ShowTimes(double elapsed, double duration) {
    _progressTimeText->SetText(FormatTime(elapsed));
    _durationText->SetText(FormatTime(duration));
}

void AttachmentScreen::Update() {
    if (_attachmentType != AttachmentType::Video || !_videoPlayer->HasMedia()) return;
    const double elapsed = _videoPlayer->Time(), duration = _videoPlayer->Duration();
    ShowTimes(elapsed, duration);
    // Set silently, because a change reported to OnSliderValueChanged would pause and seek the
    // video at each update. 30 s of 120 s gives 0.25; an unknown duration of 0 leaves the slider
    // at the start.
    _timeProgressSlider->SetValueSilently(duration > 0 ? static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0))
                                                       : 0.0f);
}

void AttachmentScreen::OnVideoEvent(VideoEvent event) {
    const auto showButtons = [this](bool play, bool pause) {
        _playVideoButton->GetNode().SetActive(play);
        _pauseVideoButton->GetNode().SetActive(pause);
    };
    switch (event) {
        case VideoEvent::MetaDataReady:
            ShowTimes(0, _videoPlayer->Duration());
            _timeProgressSlider->readOnly = false;
            break;
        case VideoEvent::Started:
            _videoLoadingHolder->SetActive(false);
            showButtons(false, true);
            break;
        case VideoEvent::FinishedPlaying:
            _videoLoadingHolder->SetActive(false);
            showButtons(true, false);
            break;
        case VideoEvent::Stalled:
        case VideoEvent::StartedSeeking: _videoLoadingHolder->SetActive(true); break;
        case VideoEvent::Unstalled: _videoLoadingHolder->SetActive(false); break;
        case VideoEvent::FinishedSeeking:
            _videoLoadingHolder->SetActive(false);
            // A seek made to replay a finished video goes on to play, while one made with the
            // slider ends paused with the play button shown. The flag is then cleared, so that the
            // next slider move is not taken for a replay.
            if (_rewinded) {
                _videoPlayer->Play();
                showButtons(false, true);
            } else {
                _videoPlayer->Pause();
                showButtons(true, false);
            }
            _rewinded = false;
            break;
        default: break;
    }
}

void AttachmentScreen::OnPlayVideoButton() {
    if (_videoPlayer->IsFinished()) {
        // A finished video is first wound back to 0. Playing waits for FinishedSeeking, which
        // finds this flag and calls Play.
        _rewinded = true;
        _videoPlayer->Seek(0);
        return;
    }
    _videoPlayer->Play();
    _playVideoButton->GetNode().SetActive(false);
}

void AttachmentScreen::OnPauseVideoButton() {
    _videoPlayer->Pause();
    _pauseVideoButton->GetNode().SetActive(false);
    _playVideoButton->GetNode().SetActive(true);
}

void AttachmentScreen::OnSliderValueChanged(float value) {
    if (!_videoPlayer->HasMedia()) return;
    // Both buttons stay hidden during the seek; FinishedSeeking brings back the right one.
    _playVideoButton->GetNode().SetActive(false);
    _pauseVideoButton->GetNode().SetActive(false);
    _videoPlayer->Pause();
    // The slider's share of the duration as a time: 0.25 of 120 s seeks to 30 s.
    _videoPlayer->Seek(value * _videoPlayer->Duration());
}

void AttachmentScreen::SetAspectRation(float ratio) {
    // The lower bound also keeps the division in ApplyRatio away from zero: a ratio of 0 becomes
    // 0.1, whose inverse is 10.
    _aspectRatio = std::clamp(ratio, 0.1f, 10.0f);
    ApplyRatio();
}

void AttachmentScreen::SetInversedAspectRatio(bool inversed) {
    _inversed = inversed;
    ApplyRatio();
}

// The stored ratio is never inverted itself, so switching the inversion on and off does not change
// it.
void AttachmentScreen::ApplyRatio() { _aspectFitter->SetRatio(_inversed ? 1 / _aspectRatio : _aspectRatio); }

}  // namespace QFN
