// The full-screen view of a chat message's picture, GIF or video.
#pragma once

#include <memory>
#include <string>

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoPlayer.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/StreamProperties.h"

namespace QFN {

class AspectFitter;
class AsyncGif;
class AsyncImage;
class Button;
class Slider;
class Text;
class UserSettings;

/// Shows a message's first attachment at its own proportions: a picture turned upright by its stored orientation, a
/// GIF that plays, or a video with play, pause, its times and a slider that seeks. The music is muted while a video is
/// shown.
class AttachmentScreen : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<AttachmentScreen>& type);

    void Setup(const Chat::Message& message);
    void Show();
    void Hide();
    /// Kept within 0.1 to 10.
    void SetAspectRation(float ratio);
    void SetInversedAspectRatio(bool inversed);

    [[nodiscard]] float AspectRatio() const { return _aspectRatio; }
    /// Where a picture of that size and orientation code is laid out; public for its arithmetic.
    void SpriteUpdatedHandler(const std::shared_ptr<const Sprite>& sprite);

    /// Minutes and seconds of the whole seconds, two digits each.
    [[nodiscard]] static std::string FormatTime(double seconds);
    void OnPlayVideoButton();
    void OnPauseVideoButton();
    /// The player moved the slider to `value`, from 0 to 1.
    void OnSliderValueChanged(float value);
    [[nodiscard]] bool IsMusicMuted() const { return _musicMuted; }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;
    void Update() override;

private:
    void ApplyRatio();
    void OnVideoEvent(VideoEvent event);
    void ShowTimes(double elapsed, double duration);
    void SetMusicMuted(bool muted);

    Ref<Button> _closeButton;
    Ref<Node> _imageHolder;
    Ref<AsyncImage> _image;
    Ref<Node> _imageTransformationRoot;
    Ref<AspectFitter> _aspectFitter;
    std::vector<Ref<Node>> _videoHolders;
    Ref<Node> _videoLoadingHolder;
    Ref<VideoPlayer> _videoPlayer;
    Ref<Button> _playVideoButton, _pauseVideoButton;
    Ref<Text> _progressTimeText, _durationText;
    Ref<Slider> _timeProgressSlider;
    Ref<Node> _gifHolder;
    Ref<AsyncGif> _asyncGif;
    Service<UserSettings> _userSettings;

    AttachmentType _attachmentType = AttachmentType::None;
    float _aspectRatio = 1;
    bool _inversed = false;
    int _imageOrientation = 0;
    bool _rewinded = false;
    bool _musicMuted = false;
};

}  // namespace QFN
