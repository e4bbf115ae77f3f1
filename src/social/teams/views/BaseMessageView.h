/*
 * Declares the message row that a chat list sets up, shows, hides and removes through
 * IMessageView. The owner supplies callbacks for clicks and layout changes, and Setup then fills
 * the row from its own copy of the message. The static helpers for age and links use no row state,
 * so they can be called without a view.
 */
#pragma once

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/StreamProperties.h"
#include "social/teams/views/IMessageView.h"

namespace QFN {

class AlphaGroup;
class Animator;
class AsyncAvatar;
class AsyncGif;
class AsyncImage;
class Button;
class HyperLinksHandler;
class ILocalizationManager;
class IUrlOpener;
class MessageReactionsView;
class SortingGroup;
class Text;

/// An ordinary message: author, age, text with links and a translation, one attachment, and the reactions.
class BaseMessageView : public ContextedUiBehaviour, public IMessageView {
public:
    static constexpr auto MESSAGE_TIMESTAMP = "MESSAGE_TIMESTAMP";
    static constexpr auto GENERIC_TIME_MESSAGE_SENT_JUSTNOW = "GENERIC_TIME_MESSAGE_SENT_JUSTNOW";
    // Both uses of $1 take the outermost group of the address pattern, so the link's id equals the
    // text shown and LinkClicked receives the address itself.
    static constexpr auto URL_REGEX_REPLACEMENT = "<color=#00CEFF><link=$1>$1</link></color>";

    static void Describe(TypeBuilder<BaseMessageView>& type);

    void Setup(const Chat::Message& message, MessageType messageType, bool isHeadless, bool isOwn);
    // Replaces the stored message as well, so later clicks pass on the new one, but text and
    // attachment are not laid out again.
    void SetupReactions(const Chat::Message& message, bool reactionsUpdate);
    void SetupClickCallback(std::function<void(BaseMessageView&)> callback) { _clickCallback = std::move(callback); }
    void SetupAttachmentClickCallback(std::function<void(const Chat::Message&)> callback) {
        _attachmentClickCallback = std::move(callback);
    }
    // Called when the height or the text variant changes, which also happens inside Setup and
    // again when a picture arrives. It has to be set before Setup to hear of the first size.
    void SetupLayoutRefreshCallback(std::function<void()> callback) { _refreshCallback = std::move(callback); }

    [[nodiscard]] Node& LayoutRect() const override;
    [[nodiscard]] const Chat::Message& Message() const override { return _message; }
    void SetVisible(bool visible) override;
    void Destroy() override;
    /// The end of the "Hide" motion.
    void HideAnimationEnded() { GetNode().Destroy(); }

    [[nodiscard]] Node& EmojisAnchor() const { return *_emojisAnchor; }
    // Returns the sorting group, not the _rootCanvas member, which is the alpha group that
    // SetVisible uses.
    [[nodiscard]] SortingGroup* RootCanvas() const { return _sortingGroup.Get(); }
    [[nodiscard]] bool IsHeadless() const { return _isHeadless; }
    [[nodiscard]] bool IsOwn() const { return _isOwn; }

    /// The age of a message, as the row shows it; `nowSeconds` and `createdSeconds` are Unix seconds.
    [[nodiscard]] static std::string AgeText(const ILocalizationManager& localization, double nowSeconds,
                                             double createdSeconds);
    /// Every web address made a link whose id is the address.
    [[nodiscard]] static std::string MarkLinks(const std::string& text);
    /// A link's id as an address to open: one without a scheme gets "http://".
    [[nodiscard]] static std::string AbsoluteUrl(const std::string& link);

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnDestroy() override;

private:
    void SetupAuthor();
    void SetupTimeStamp();
    void SetupText();
    void SetupAttachment();
    // The ratio is height over width: 0.5 makes the attachment half as high as the reference
    // width.
    void RefreshSize(float ratio);
    void TryToLoad();
    void PictureArrived(const std::shared_ptr<const Sprite>& sprite);
    void BubbleClicked();
    void AttachmentClicked();
    void LinkClicked(const std::string& link);

    Ref<AlphaGroup> _rootCanvas;
    Ref<SortingGroup> _sortingGroup;
    Ref<Node> _root, _emojisAnchor;
    Ref<Animator> _animator;
    std::vector<Ref<Node>> _senderInfoHolder;
    Ref<Text> _name;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Text> _timeStampText;
    Ref<Button> _actionButton;
    Ref<MessageReactionsView> _messageReactionsView;
    Ref<Node> _messageTextHolder;
    Ref<Text> _messageText;
    Ref<HyperLinksHandler> _linksHandler;
    Ref<Node> _attachmentHolder, _imageHolder, _imageTransformationRoot, _videoHolder, _gifHolder;
    Ref<AsyncImage> _attachmentImage, _gifPreviewImage, _videoPreviewImage;
    Ref<Text> _imageMetadata;
    Ref<AsyncGif> _asyncGif;
    Ref<Node> _resizableLayoutElement, _sizeReferenceAnchor;
    // The width that attachment heights are computed from; it should match the width at which the
    // row shows them, or pictures lose their proportions.
    float _referenceWidth = 560;
    std::vector<Ref<Button>> _attachmentButtons;
    // Backgrounds and text colours share one index, so their order has to agree: ordinary look
    // first, ice breaker answer second.
    std::vector<Ref<Node>> _bgs;
    std::vector<Color> _textColors;
    Ref<Node> _translatedMessageHolder, _translatedMessageTextHolder, _originalMessageTextHolder;
    Ref<Button> _translateButton;

    std::function<void()> _refreshCallback;
    std::function<void(BaseMessageView&)> _clickCallback;
    std::function<void(const Chat::Message&)> _attachmentClickCallback;
    Service<ILocalizationManager> _localizationManager;
    Service<IUrlOpener> _urlOpener;
    // What the image loaders fetch: the picture itself, or the preview of a GIF or video. It may
    // be empty.
    std::string _attachmentUrl;
    // _isLoading stays set after the load ends, so it means that loading was started, not that it
    // is still running.
    bool _isLoading = false, _isEmptyText = false, _ignoreNextClick = false;
    AttachmentType _attachmentType = AttachmentType::None;
    // A copy of the message's first attachment; empty when there is none, which makes TryToLoad do
    // nothing.
    std::optional<Chat::Attachment> _attachment;
    int _imageOrientation = 0;
    // The reader's choice between translation and original. It starts with the translation and
    // matters for the text only when one is offered.
    bool _shouldUseTranslatedText = true;
    // An own copy, so the row does not depend on how long the caller's message lives.
    Chat::Message _message;
    bool _isHeadless = false, _isOwn = false;
};

}  // namespace QFN
