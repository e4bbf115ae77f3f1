#include "social/teams/views/AttachmentScreen.h"

#include "assets/loadable/AsyncImage.h"
#include "core/log/BDebug.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Fitters.h"
#include "social/teams/views/AsyncGif.h"

namespace QFN {
namespace {

int OrientationCode(const Chat::Attachment& attachment) {
    if (!attachment.CustomData) return 0;
    const auto found = attachment.CustomData->find(StreamProperties::ImageOrientation);
    return found != attachment.CustomData->end() && found->second.IsNumber() ? found->second.AsInt() : 0;
}

}  // namespace

void AttachmentScreen::Describe(TypeBuilder<AttachmentScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _imageHolder, _image, _imageTransformationRoot, _aspectFitter, _gifHolder, _asyncGif);
}

void AttachmentScreen::OnStart() { ReplaceOnClick(_closeButton.Get(), this, &AttachmentScreen::Hide); }

void AttachmentScreen::Setup(const Chat::Message& message) {
    _attachmentType = StreamExtensions::GetAttachmentType(&message);
    _imageHolder->SetActive(false);
    _gifHolder->SetActive(false);
    _inversed = false;
    ApplyRatio();
    _imageTransformationRoot->SetScale(1.0f);
    _imageTransformationRoot->SetRotation(0);
    if (_attachmentType == AttachmentType::None) {
        BDebug::LogWarning(LogCat::Social, "Attempt to show attachment of message without attachments");
        return Hide();
    }
    Show();
    const Chat::Attachment& attachment = message.Attachments.front();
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
            // Videos are not played here: the viewer shows the video's picture.
            _imageOrientation = 0;
            _image->Load(attachment.ThumbUrl, "Attachments", ignore,
                         Bind(this, &AttachmentScreen::SpriteUpdatedHandler));
            _imageHolder->SetActive(true);
            break;
        default:
            _imageOrientation = OrientationCode(attachment);
            _image->Load(attachment.AssetUrl, "Attachments", ignore,
                         Bind(this, &AttachmentScreen::SpriteUpdatedHandler));
            _imageHolder->SetActive(true);
            break;
    }
}

void AttachmentScreen::SpriteUpdatedHandler(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return;
    float width = sprite->size.x, height = sprite->size.y;
    if (_imageOrientation >= 0) {
        _imageTransformationRoot->SetRotation(static_cast<float>(360 - 90 * _imageOrientation));
        if (_imageOrientation > 3)
            BDebug::LogWarning(LogCat::Social, "Unknown orientation format: {}", _imageOrientation);
        if ((_imageOrientation == 1 || _imageOrientation == 3) && height > 0) {
            _imageTransformationRoot->SetScale(width / height);
            std::swap(width, height);
        }
    }
    if (height > 0) SetAspectRation(width / height);
}

void AttachmentScreen::Show() { SetActive(true); }

void AttachmentScreen::Hide() {
    SetActive(false);
    if (_image) _image->Stop();
}

void AttachmentScreen::SetAspectRation(float ratio) {
    _aspectRatio = std::clamp(ratio, 0.1f, 10.0f);
    ApplyRatio();
}

void AttachmentScreen::SetInversedAspectRatio(bool inversed) {
    _inversed = inversed;
    ApplyRatio();
}

void AttachmentScreen::ApplyRatio() { _aspectFitter->SetRatio(_inversed ? 1 / _aspectRatio : _aspectRatio); }

}  // namespace QFN
