// The full-screen view of a chat message's picture or GIF.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/StreamProperties.h"
#include "ui/framework/views/ContextedUiBehaviour.h"

namespace QFN {

class AspectFitter;
class AsyncGif;
class AsyncImage;
class Button;

/// Shows a message's first attachment at its own proportions: a picture turned upright by its stored orientation, or
/// a GIF that plays.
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
    [[nodiscard]] AttachmentType ShownType() const { return _attachmentType; }
    /// Where a picture of that size and orientation code is laid out; public for its arithmetic.
    void SpriteUpdatedHandler(const std::shared_ptr<const Sprite>& sprite);

protected:
    void InitWithContextInternal(IContext&) override {}
    void OnStart() override;

private:
    void ApplyRatio();

    Ref<Button> _closeButton;
    Ref<Node> _imageHolder;
    Ref<AsyncImage> _image;
    Ref<Node> _imageTransformationRoot;
    Ref<AspectFitter> _aspectFitter;
    Ref<Node> _gifHolder;
    Ref<AsyncGif> _asyncGif;

    AttachmentType _attachmentType = AttachmentType::None;
    float _aspectRatio = 1;
    bool _inversed = false;
    int _imageOrientation = 0;
};

}  // namespace QFN
