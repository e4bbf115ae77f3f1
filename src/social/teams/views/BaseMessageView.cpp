/*
 * Fills one chat message row with author, age, text and attachment, and passes its clicks on to
 * callbacks. Setup copies the message and lays out the parts from that copy, but downloads no
 * attachment; the first SetVisible(true) does that through TryToLoad. When a picture arrives, its
 * real proportions correct the height, and the layout callback tells the owner that the row
 * changed. Clicks go to the bubble, the attachment or a link, and a link click cancels the bubble
 * click that follows it.
 */
#include "social/teams/views/BaseMessageView.h"

#include "assets/loadable/AsyncImage.h"
#include "core/AppDefinesConverter.h"
#include "core/context/AppInterfaces.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/views/AsyncGif.h"
#include "social/teams/views/InterfaceUtilities.h"
#include "social/teams/views/Reactions.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/text/HyperLinksHandler.h"
#include "util/Countries.h"
#include "util/TextPattern.h"

namespace QFN {
namespace {

constexpr auto AttachmentsTag = "Attachments";

// Compiled on first use and then shared by all rows. The scheme is optional, but at least one dot
// between word parts is needed. The last character class holds neither full stop nor comma, so
// punctuation that ends a sentence stays outside the link.
const TextPattern& UrlRegex() {
    static const TextPattern regex(
        R"((((http|ftp|https):\/\/)?[\w\-_]+(\.[\w\-_]+)+([\w\-\.,@?^=%&amp;:\/~\+#]*[\w\-\@?^=%&amp;\/~\+#])?))",
        true);
    return regex;
}

}  // namespace

void BaseMessageView::Describe(TypeBuilder<BaseMessageView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rootCanvas, _sortingGroup, _root, _emojisAnchor, _animator, _senderInfoHolder, _name, _asyncAvatar,
                _timeStampText, _actionButton, _messageReactionsView, _messageTextHolder, _messageText, _linksHandler,
                _attachmentHolder, _imageHolder, _imageTransformationRoot, _videoHolder, _gifHolder, _attachmentImage,
                _gifPreviewImage, _videoPreviewImage, _imageMetadata, _asyncGif, _resizableLayoutElement,
                _sizeReferenceAnchor, _referenceWidth, _attachmentButtons, _bgs, _textColors, _translatedMessageHolder,
                _translatedMessageTextHolder, _originalMessageTextHolder, _translateButton, HideAnimationEnded);
    // These may be absent from a row, so code that uses them has to allow for null, as SetupAuthor
    // does with the name and the avatar.
    type.Optional({"_name", "_asyncAvatar", "_timeStampText", "_messageReactionsView", "_animator", "_imageMetadata"});
    type.NeedsTriggers("_animator", {"Pressed", "Hide"});
}

void BaseMessageView::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager);
    _urlOpener = context.Link<IUrlOpener>();
    ReplaceOnClick(_attachmentButtons, this, &BaseMessageView::AttachmentClicked);
    ReplaceOnClick(_actionButton.Get(), this, &BaseMessageView::BubbleClicked);
    ReplaceOnClick(_translateButton.Get(), this, [this] {
        // The choice is kept in the view and outlasts a later Setup. The other text may take a
        // different height, hence the layout callback.
        _shouldUseTranslatedText = !_shouldUseTranslatedText;
        SetupText();
        if (_refreshCallback) _refreshCallback();
    });
    _linksHandler->LinkClicked.Add(this, &BaseMessageView::LinkClicked);
    if (_imageMetadata) _imageMetadata->SetText("");
    // The images stay black until their picture arrives; the callback in TryToLoad then tints them
    // white, which shows the picture in its own colours.
    for (AsyncImage* image : {_attachmentImage.Get(), _gifPreviewImage.Get(), _videoPreviewImage.Get()})
        image->Image().color = Color::Black();
}

void BaseMessageView::OnDestroy() {
    // The loads are stopped before the base class tears down, since their callbacks work on this
    // view and its images.
    for (AsyncImage* image : {_attachmentImage.Get(), _gifPreviewImage.Get(), _videoPreviewImage.Get()})
        if (image) image->Stop();
    ContextedUiBehaviour::OnDestroy();
}

Node& BaseMessageView::LayoutRect() const { return *_root; }

void BaseMessageView::Setup(const Chat::Message& message, MessageType messageType, bool isHeadless, bool isOwn) {
    // Has to come first: the steps below use services and parts that InitWithContextInternal
    // prepares.
    LazyInit();
    _isHeadless = isHeadless;
    _isOwn = isOwn;
    _message = message;
    for (Node* node : _senderInfoHolder) node->SetActive(!isHeadless);
    // Index into both the backgrounds and the text colours: 1 for an answer to an ice breaker, 0
    // for the rest. A list that is too short is tolerated: no background is shown, or the colour
    // stays as it was.
    const size_t look = messageType == MessageType::IceBreakerAnswer ? 1 : 0;
    for (Node* background : _bgs) background->SetActive(false);
    if (look < _bgs.size()) _bgs[look]->SetActive(true);
    if (look < _textColors.size()) _messageText->color = _textColors[look];
    if (!isHeadless) SetupAuthor();
    SetupTimeStamp();
    // The text has to be set before the attachment, because SetupAttachment reads whether it was
    // empty.
    SetupText();
    SetupAttachment();
}

void BaseMessageView::SetupReactions(const Chat::Message& message, bool reactionsUpdate) {
    _message = message;
    if (_messageReactionsView) _messageReactionsView->Setup(message, reactionsUpdate);
}

void BaseMessageView::SetupAuthor() {
    const Chat::User& author = _message.User;
    const std::string name = author.Name.empty() ? "Missing Name" : author.Name;
    // The avatar is set before the check for a name label, so a row without the label still gets
    // its picture.
    if (_asyncAvatar) _asyncAvatar->Setup({author.Image, ""});
    if (!_name) return;
    const std::string country =
        StreamChatClientManager::GetStringProperty(author.CustomData, StreamProperties::UserCountry);
    if (country.empty()) return _name->SetText(name);
    // A profile may hold a country by three letters, as its default "USA".
    const std::string countryName =
        LocalizationManager::GetLocalizedCountryName(Util::ConvertCountryNameToCountryCode(country));
    _name->SetText(_localizationManager->getLocalizedTextWithArgs("SOCIAL_MESSAGE_SENDER_NAME", {name, countryName}));
}

std::string BaseMessageView::AgeText(const ILocalizationManager& localization, double nowSeconds,
                                     double createdSeconds) {
    // A creation time ahead of this clock gives an age of 0 and so reads as just now, not as a
    // negative time.
    const auto age = static_cast<int64_t>(std::max(0.0, nowSeconds - createdSeconds));
    const int64_t days = age / 86400;
    // Hours and minutes are what is left after the larger unit. 90061 s gives 1 day, 1 hour and 1
    // minute, shown as days and hours; 18420 s gives 5 hours and 7 minutes; 174600 s gives 2 days
    // and 0 hours, shown as days alone.
    const int64_t hours = age / 3600 % 24;
    const int64_t minutes = age / 60 % 60;
    std::string text;
    if (days >= 1 && hours < 1)
        text = localization.getLocalizedTextWithArgs(days > 1 ? "LOC_DAY_NUMBER" : "LOC_ONE_DAY_NUMBER", {days});
    else if (days >= 1)
        text = localization.getLocalizedTextWithArgs("GENERIC_TIME_DH", {days, hours});
    else if (hours >= 1)
        text = localization.getLocalizedTextWithArgs("GENERIC_TIME_HM", {hours, minutes});
    else if (minutes >= 1)
        text = localization.getLocalizedTextWithArgs("GENERIC_TIME_M", {minutes});
    else
        return localization.getLocalizedText(GENERIC_TIME_MESSAGE_SENT_JUSTNOW);
    return localization.getLocalizedTextWithArgs(MESSAGE_TIMESTAMP, {text});
}

void BaseMessageView::SetupTimeStamp() {
    if (!_timeStampText) return;
    // Without a usable creation time the label is hidden. It is turned on again below, because the
    // same view may be set up with another message.
    if (_message.CreatedAt <= 0) {
        BDebug::LogWarning(LogCat::Social, "Couldn't define time");
        _timeStampText->SetActive(false);
        return;
    }
    _timeStampText->SetActive(true);
    // The age is worked out during Setup only, so it does not grow while the row stays on screen.
    _timeStampText->SetText(AgeText(*_localizationManager, Time::UnixNow(), _message.CreatedAt));
}

std::string BaseMessageView::MarkLinks(const std::string& text) {
    return UrlRegex().ReplaceAll(text, URL_REGEX_REPLACEMENT);
}

std::string BaseMessageView::AbsoluteUrl(const std::string& link) {
    // MarkLinks also accepts addresses without a scheme, and those need one before they can be
    // opened.
    return link.find("://") == std::string::npos ? "http://" + link : link;
}

void BaseMessageView::SetupText() {
    const std::string source(Trim(_message.Text));
    std::string shown = source;
    bool offered = false;
    if (!_isOwn) {
        const auto& map = _message.Translations;
        const auto language = map.find("language");
        const std::string own = StreamProperties::GetLanguage();
        if (language != map.end() && map.contains(language->second) && map.size() > 2 && own != language->second) {
            // Translations are keyed by language code plus "_text", so "de" is looked up as
            // "de_text". One that differs from the source only in case or outer blanks is not
            // offered.
            const auto translated = map.find(own + "_text");
            if (translated != map.end() && !EqualsIgnoreCase(Trim(translated->second), source)) {
                offered = true;
                if (_shouldUseTranslatedText) shown = translated->second;
            }
        }
    }
    _translatedMessageHolder->SetActive(offered);
    _translatedMessageTextHolder->SetActive(_shouldUseTranslatedText);
    _originalMessageTextHolder->SetActive(!_shouldUseTranslatedText);
    // Judged on the text actually shown, translated or not. SetupAttachment needs the result to
    // decide about a row with nothing in it.
    _isEmptyText = Trim(shown).empty();
    _messageText->SetText(_isEmptyText ? shown : MarkLinks(shown));
    _messageTextHolder->SetActive(!_isEmptyText);
}

void BaseMessageView::SetupAttachment() {
    _attachmentHolder->SetActive(false);
    _imageHolder->SetActive(false);
    _videoHolder->SetActive(false);
    _gifHolder->SetActive(false);
    // An earlier picture may have turned or scaled this node, so it is put back before the next
    // one.
    _imageTransformationRoot->SetScale(1.0f);
    _imageTransformationRoot->SetRotation(0);
    _attachmentType = StreamExtensions::GetAttachmentType(&_message);
    if (_attachmentType == AttachmentType::None) {
        _attachment.reset();
        if (_isEmptyText) {
            // With neither text nor attachment, a single blank keeps the text part on, so that the
            // bubble does not lose all its content.
            _messageText->SetText(" ");
            _messageTextHolder->SetActive(true);
        }
        return;
    }
    _attachment = _message.Attachments.front();
    const auto& attachment = *_attachment;
    // Height over width here, the inverse of the ratio in AttachmentScreen, because the width is
    // fixed and the height is sought. Without usable sizes the attachment starts as a square.
    if (attachment.OriginalWidth && attachment.OriginalHeight && *attachment.OriginalWidth > 0)
        RefreshSize(static_cast<float>(*attachment.OriginalHeight) / static_cast<float>(*attachment.OriginalWidth));
    else
        RefreshSize(1);
    switch (_attachmentType) {
        case AttachmentType::Gif:
            // For a GIF or a video this is the still preview. The GIF itself is loaded from
            // AssetUrl in TryToLoad.
            _attachmentUrl = attachment.ThumbUrl;
            _gifHolder->SetActive(true);
            break;
        case AttachmentType::Video:
            _attachmentUrl = attachment.ThumbUrl;
            _videoHolder->SetActive(true);
            break;
        default:
            _attachmentUrl = attachment.AssetUrl;
            _imageOrientation = StreamExtensions::GetImageOrientation(attachment);
            if (_imageMetadata && AppDefinesConverter::QfnDebug)
                _imageMetadata->SetText(fmt::format("Orientation: {}, {}", _imageOrientation,
                                                    StreamExtensions::ImageOrientationName(_imageOrientation)));
            _imageHolder->SetActive(true);
            break;
    }
    _attachmentHolder->SetActive(true);
}

void BaseMessageView::RefreshSize(float ratio) {
    // With a reference width of 560, a picture of 1920 by 1080 has the ratio 0.5625 and needs 315;
    // an anchor 40 high leaves 275 for the resizable element.
    _resizableLayoutElement->SetHeight(_referenceWidth * ratio - _sizeReferenceAnchor->Size().y);
    if (_refreshCallback) _refreshCallback();
}

void BaseMessageView::TryToLoad() {
    // Visibility may be set many times, but once a load has started the flag stops further ones.
    // Without an attachment there is nothing to fetch.
    if (_isLoading || !_attachment) return;
    const auto loaded = [this](AsyncImage& image) {
        return Bind(this, [this, &image](const std::shared_ptr<const Sprite>& sprite) {
            // A video's preview is laid out to its own proportions as a picture is; a GIF's sits under its film.
            if (&image == _attachmentImage.Get() || &image == _videoPreviewImage.Get()) PictureArrived(sprite);
            image.Image().color = Color::White();
        });
    };
    const auto ignore = [](const std::string&) {};
    switch (_attachmentType) {
        case AttachmentType::Image:
            if (_attachmentUrl.empty()) return;
            _attachmentImage->Load(_attachmentUrl, AttachmentsTag, ignore, loaded(*_attachmentImage));
            break;
        case AttachmentType::Video:
            if (_attachmentUrl.empty()) return;
            _videoPreviewImage->Load(_attachmentUrl, AttachmentsTag, ignore, loaded(*_videoPreviewImage));
            break;
        case AttachmentType::Gif:
            // A GIF without a preview still loads its film, whereas a picture or video with no
            // address returns early and leaves the flag unset.
            if (!_attachmentUrl.empty())
                _gifPreviewImage->Load(_attachmentUrl, AttachmentsTag, ignore, loaded(*_gifPreviewImage));
            _asyncGif->Load(_attachment->AssetUrl, true);
            break;
        default: return;
    }
    _isLoading = true;
}

void BaseMessageView::PictureArrived(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return;
    const Vec2 size = ApplyImageOrientation(*_imageTransformationRoot, _imageOrientation, sprite->size);
    // Replaces the height estimated from the message with the one of the picture as turned. A
    // width of 0 keeps the estimate.
    if (size.x > 0) RefreshSize(size.y / size.x);
}

void BaseMessageView::SetVisible(bool visible) {
    // Only opacity and input change here and the node stays active, so a GIF has to be paused
    // explicitly.
    _rootCanvas->alpha = visible ? 1 : 0;
    _rootCanvas->interactable = visible;
    if (visible) TryToLoad();
    if (_attachmentType != AttachmentType::Gif || !_asyncGif) return;
    if (visible)
        _asyncGif->Play();
    else
        _asyncGif->Pause();
}

void BaseMessageView::LinkClicked(const std::string& link) {
    _urlOpener->OpenUrl(AbsoluteUrl(link));
    _ignoreNextClick = true;
}

void BaseMessageView::BubbleClicked() {
    // Reads and clears the flag in one step, so a link click swallows just one bubble click. This
    // relies on LinkClicked running first for the same tap.
    if (std::exchange(_ignoreNextClick, false)) return;
    if (_animator) _animator->SetTrigger("Pressed");
    if (_clickCallback) _clickCallback(*this);
}

void BaseMessageView::AttachmentClicked() {
    if (_animator) _animator->SetTrigger("Pressed");
    // Passes the whole message and not just the attachment, which is also what
    // AttachmentScreen::Setup takes.
    if (_attachmentClickCallback) _attachmentClickCallback(_message);
}

// The animator may be null here. When there is a "Hide" motion, HideAnimationEnded removes the
// node at its end.
void BaseMessageView::Destroy() { HideThenDestroy(_animator.Get(), GetNode()); }

}  // namespace QFN
