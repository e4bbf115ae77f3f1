/*
 * Draws the rows of a team chat and manages the list that holds them. The factory makes a view for
 * each message by kind, keeps it in two parallel vectors and finds it again by message id for
 * edits, reactions and deletions. Setup fills a row with text and size, but its picture starts to
 * load only when LateUpdate finds the row in the viewport and calls SetVisible. Clicks travel the
 * other way, through callbacks given to the factory's Setup, which must run before AddMessage. A
 * removed row leaves the vectors first and its node may live on for a hide motion.
 */
#include "social/teams/views/MessageViews.h"

#include <regex>

#include "assets/loadable/AsyncImage.h"
#include "config/IConfig.h"
#include "config/fb/StoreTables.h"
#include "core/AppDefinesConverter.h"
#include "core/context/AppInterfaces.h"
#include "core/log/BDebug.h"
#include "core/ui/UiExtensions.h"
#include "core/util/Countries.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "social/avatars/AsyncAvatar.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/views/AsyncGif.h"
#include "social/teams/views/Reactions.h"
#include "ui/localization/ILocalizationManager.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "ui/widgets/text/HyperLinksHandler.h"

namespace QFN {
namespace {

constexpr auto AttachmentsTag = "Attachments";
constexpr auto GiveLife = StreamProperties::GiveLifeReactionType;

// The pattern is built once, on first use, because constructing a std::regex is costly. The scheme
// is optional but at least one dot is required, so a bare host is marked as a link and a plain
// word is not.
const std::regex& UrlRegex() {
    static const std::regex regex(
        R"((((http|ftp|https):\/\/)?[\w\-_]+(\.[\w\-_]+)+([\w\-\.,@?^=%&amp;:\/~\+#]*[\w\-\@?^=%&amp;\/~\+#])?))",
        std::regex::ECMAScript | std::regex::icase);
    return regex;
}

// These kinds are drawn by BaseMessageView and grouped by author, so a kind added here changes
// both which view is made and which rows lose their header.
bool IsOrdinary(MessageType kind) {
    return kind == MessageType::Regular || kind == MessageType::Attachment || kind == MessageType::IceBreakerAnswer;
}

// Accepts a number, or a string that is an integer from its first character to its last: "3" gives
// 3, while "3x", " 3" and an empty string give 0. Missing data gives 0 as well, which leaves the
// picture upright.
int OrientationOf(const Chat::Attachment& attachment) {
    if (!attachment.CustomData) return 0;
    const auto found = attachment.CustomData->find(StreamProperties::ImageOrientation);
    if (found == attachment.CustomData->end()) return 0;
    if (found->second.IsNumber()) return found->second.AsInt();
    if (found->second.IsString()) {
        const std::string& text = found->second.AsString();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The parser stops without an error at the first character it can't use, so the end has to
        // be compared too.
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return 0;
}

std::string OrientationName(int code) {
    static const std::array names{"Normal",         "Rotate90",  "Rotate180",    "Rotate270",
                                  "FlipHorizontal", "Transpose", "FlipVertical", "Transverse"};
    // Negative codes have no name, and a code past the table is printed as its number, so 9 reads
    // "9".
    if (code < 0) return "Unknown";
    return code < static_cast<int>(names.size()) ? names[code] : std::to_string(code);
}

/// Turns the picture node upright for a gallery's orientation code; answers the size to lay out, swapped for a
/// quarter turn.
Vec2 ApplyOrientation(Node& node, int code, Vec2 size) {
    if (code < 0) return size;
    // Code 0 turns by 360 degrees, code 1 by 270, code 2 by 180 and code 3 by 90.
    node.SetRotation(static_cast<float>(360 - 90 * code));
    if (code > 3) BDebug::LogWarning(LogCat::Social, "Unknown orientation format: {}", OrientationName(code));
    // A sprite of 400 by 300 with code 1 is scaled by 400 / 300 = 1.33 and answered as 300 by 400.
    // A height of 0 would be divided by, so such a size comes back unswapped.
    if ((code == 1 || code == 3) && size.y > 0) {
        node.SetScale(size.x / size.y);
        return {size.y, size.x};
    }
    return size;
}

/// A row that is seen leaves by its "Hide" motion, whose end calls HideAnimationEnded; any other goes at once.
void HideThenDestroy(Animator* animator, Node& node) {
    // A row outside the active tree can't count on the end of a motion to remove it, and a row
    // without an animator has no motion at all.
    if (!animator || !node.IsActiveInTree()) return node.Destroy();
    animator->SetTrigger("Hide");
}

}  // namespace

// The ordinary message

void BaseMessageView::Describe(TypeBuilder<BaseMessageView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rootCanvas, _sortingGroup, _root, _emojisAnchor, _animator, _senderInfoHolder, _name, _asyncAvatar,
                _timeStampText, _actionButton, _messageReactionsView, _messageTextHolder, _messageText, _linksHandler,
                _attachmentHolder, _imageHolder, _imageTransformationRoot, _videoHolder, _gifHolder, _attachmentImage,
                _gifPreviewImage, _videoPreviewImage, _imageMetadata, _asyncGif, _resizableLayoutElement,
                _sizeReferenceAnchor, _referenceWidth, _attachmentButtons, _bgs, _textColors, _translatedMessageHolder,
                _translatedMessageTextHolder, _originalMessageTextHolder, _translateButton, HideAnimationEnded);
    // The methods below test each of these for null before use; whoever drops such a test must
    // drop the name here too.
    type.Optional({"_name", "_asyncAvatar", "_timeStampText", "_messageReactionsView", "_animator", "_imageMetadata"});
    type.NeedsTriggers("_animator", {"Pressed", "Hide"});
}

void BaseMessageView::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager);
    // The opener may be missing; a click on a link then opens nothing.
    _urlOpener = context.TryResolve<IUrlOpener>();
    ReplaceOnClick(_attachmentButtons, this, &BaseMessageView::AttachmentClicked);
    ReplaceOnClick(_actionButton.Get(), this, &BaseMessageView::BubbleClicked);
    // Only the text depends on this choice, so author, time and attachment are not set up again.
    // The refresh follows because the other text may need another height.
    ReplaceOnClick(_translateButton.Get(), this, [this] {
        _shouldUseTranslatedText = !_shouldUseTranslatedText;
        SetupText();
        if (_refreshCallback) _refreshCallback();
    });
    _linksHandler->LinkClicked.Add(this, &BaseMessageView::LinkClicked);
    if (_imageMetadata) _imageMetadata->SetText("");
    // The pictures stay black until their sprite arrives, when the callback made in TryToLoad
    // turns the tint white and shows the true colours.
    for (AsyncImage* image : {_attachmentImage.Get(), _gifPreviewImage.Get(), _videoPreviewImage.Get()})
        image->Image().color = Color::Black();
}

// Stops loads still under way, since their callbacks work on this view and its images. An image
// may already be gone by now, hence the test.
void BaseMessageView::OnDestroy() {
    for (AsyncImage* image : {_attachmentImage.Get(), _gifPreviewImage.Get(), _videoPreviewImage.Get()})
        if (image) image->Stop();
    ContextedUiBehaviour::OnDestroy();
}

Node& BaseMessageView::LayoutRect() const { return *_root; }

// Fills the whole row, both when it is made and when it is edited or regrouped. The message and
// the flags are stored before the helpers read them, and the text is set before the attachment,
// which needs to know whether the text was empty.
void BaseMessageView::Setup(const Chat::Message& message, MessageType messageType, bool isHeadless, bool isOwn) {
    LazyInit();
    _isHeadless = isHeadless;
    _isOwn = isOwn;
    _message = message;
    for (Node* node : _senderInfoHolder) node->SetActive(!isHeadless);
    // Look 1 is for an ice breaker answer, look 0 for the rest. A template with fewer backgrounds
    // or colours is accepted: no background is shown, or the text keeps its colour.
    const size_t look = messageType == MessageType::IceBreakerAnswer ? 1 : 0;
    for (Node* background : _bgs) background->SetActive(false);
    if (look < _bgs.size()) _bgs[look]->SetActive(true);
    if (look < _textColors.size()) _messageText->color = _textColors[look];
    // A row without a header has its sender nodes off, so there is no author to fill in. When it
    // later takes over a header, Setup runs again with the flag off and comes through here.
    if (!isHeadless) SetupAuthor();
    SetupTimeStamp();
    SetupText();
    SetupAttachment();
}

// Kept apart from Setup so that a new reaction does not rebuild text, size and attachment. The
// message is still replaced, because the attachment click hands it on.
void BaseMessageView::SetupReactions(const Chat::Message& message, bool reactionsUpdate) {
    _message = message;
    if (_messageReactionsView) _messageReactionsView->Setup(message, reactionsUpdate);
}

void BaseMessageView::SetupAuthor() {
    const Chat::User& author = _message.User;
    // A user without a name still gets a label, and the avatar is set up even where the template
    // has no name field.
    const std::string name = author.Name.empty() ? "Missing Name" : author.Name;
    if (_asyncAvatar) _asyncAvatar->Setup({author.Image, ""});
    if (!_name) return;
    const std::string country =
        StreamChatClientManager::GetStringProperty(author.CustomData, StreamProperties::UserCountry);
    // Without a country the plain name is shown, not the localized form that expects both.
    if (country.empty()) return _name->SetText(name);
    // A profile may hold a country by three letters, as its default "USA".
    const std::string countryName =
        LocalizationManager::GetLocalizedCountryName(Util::ConvertCountryNameToCountryCode(country));
    _name->SetText(_localizationManager->getLocalizedTextWithArgs("SOCIAL_MESSAGE_SENDER_NAME", {name, countryName}));
}

// Words the time since a message was sent, with the two largest units at most. It takes both times
// as arguments and reads no clock, so the same input gives the same text in a given language.
std::string BaseMessageView::AgeText(const ILocalizationManager& localization, double nowSeconds,
                                     double createdSeconds) {
    // A message stamped ahead of the local clock would give a negative age; it counts as 0 and
    // reads as just sent.
    const auto age = static_cast<int64_t>(std::max(0.0, nowSeconds - createdSeconds));
    const int64_t days = age / 86400;
    // Each unit is what the larger one leaves over: 93784 seconds are 26 whole hours, hence 1 day
    // and 2 hours, with 3 minutes that are not shown once there are days.
    const int64_t hours = age / 3600 % 24;
    const int64_t minutes = age / 60 % 60;
    std::string text;
    // Zero hours are left out: 88000 seconds make 1 day and 0 hours, and take the text for a
    // single day.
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
    // The age is put into a surrounding phrase. An age below one minute returned above, as its
    // text stands alone.
    return localization.getLocalizedTextWithArgs(MESSAGE_TIMESTAMP, {text});
}

void BaseMessageView::SetupTimeStamp() {
    if (!_timeStampText) return;
    // A time of 0 or less means unknown. The label is hidden, as an age counted from it would make
    // no sense.
    if (_message.CreatedAt <= 0) {
        BDebug::LogWarning(LogCat::Social, "Couldn't define time");
        _timeStampText->SetActive(false);
        return;
    }
    // An earlier Setup of this row may have switched the label off.
    _timeStampText->SetActive(true);
    _timeStampText->SetText(AgeText(*_localizationManager, Time::UnixNow(), _message.CreatedAt));
}

std::string BaseMessageView::MarkLinks(const std::string& text) {
    return std::regex_replace(text, UrlRegex(), URL_REGEX_REPLACEMENT);
}

// The link pattern also accepts hosts without a scheme, so one is put in front here. Whatever
// already contains "://" passes unchanged.
std::string BaseMessageView::AbsoluteUrl(const std::string& link) {
    return link.find("://") == std::string::npos ? "http://" + link : link;
}

// Picks the original or the translated text, decides whether the translate control is offered and
// marks the links. It leaves _isEmptyText behind for SetupAttachment.
void BaseMessageView::SetupText() {
    const std::string source(Trim(_message.Text));
    std::string shown = source;
    bool offered = false;
    // The player's own messages are not offered in translation.
    if (!_isOwn) {
        const auto& map = _message.Translations;
        const auto language = map.find("language");
        const std::string own = StreamProperties::GetLanguage();
        if (language != map.end() && map.contains(language->second) && map.size() > 2 && own != language->second) {
            // A translation is stored under the language code with "_text" added, so a player
            // whose language is "fr" gets the entry "fr_text".
            const auto translated = map.find(own + "_text");
            // A translation that differs from the original only in case or outer spaces is not
            // worth a button.
            if (translated != map.end() && !EqualsIgnoreCase(Trim(translated->second), source)) {
                offered = true;
                if (_shouldUseTranslatedText) shown = translated->second;
            }
        }
    }
    _translatedMessageHolder->SetActive(offered);
    _translatedMessageTextHolder->SetActive(_shouldUseTranslatedText);
    _originalMessageTextHolder->SetActive(!_shouldUseTranslatedText);
    _isEmptyText = Trim(shown).empty();
    _messageText->SetText(_isEmptyText ? shown : MarkLinks(shown));
    // An empty text gives up its place to the attachment; if there is none, SetupAttachment
    // switches the holder on again.
    _messageTextHolder->SetActive(!_isEmptyText);
}

void BaseMessageView::SetupAttachment() {
    // Everything is switched off first, because the row may be set up again with another type of
    // attachment or none.
    _attachmentHolder->SetActive(false);
    _imageHolder->SetActive(false);
    _videoHolder->SetActive(false);
    _gifHolder->SetActive(false);
    // Turn and scale are undone here, since ApplyOrientation sets the scale for quarter turns only
    // and would leave an old one in place.
    _imageTransformationRoot->SetScale(1.0f);
    _imageTransformationRoot->SetRotation(0);
    _attachmentType = StreamExtensions::GetAttachmentType(&_message);
    if (_attachmentType == AttachmentType::None) {
        _attachment.reset();
        // A message with neither text nor attachment gets a single space, so that the bubble keeps
        // a line of text to stand on.
        if (_isEmptyText) {
            _messageText->SetText(" ");
            _messageTextHolder->SetActive(true);
        }
        return;
    }
    // Only the first attachment is shown. Taking it relies on a type other than None meaning that
    // there is one.
    _attachment = _message.Attachments.front();
    const auto& attachment = *_attachment;
    // The row gets its height from the declared size before anything is loaded, so the list moves
    // less later: 400 wide and 300 high gives the ratio 0.75. Without a usable width or height the
    // picture counts as square.
    if (attachment.OriginalWidth && attachment.OriginalHeight && *attachment.OriginalWidth > 0)
        RefreshSize(static_cast<float>(*attachment.OriginalHeight) / static_cast<float>(*attachment.OriginalWidth));
    else
        RefreshSize(1);
    // For gifs and videos the address kept is that of the still preview; the gif's own file is
    // loaded next to it in TryToLoad. Other types are shown from the asset itself.
    switch (_attachmentType) {
        case AttachmentType::Gif:
            _attachmentUrl = attachment.ThumbUrl;
            _gifHolder->SetActive(true);
            break;
        case AttachmentType::Video:
            _attachmentUrl = attachment.ThumbUrl;
            _videoHolder->SetActive(true);
            break;
        default:
            _attachmentUrl = attachment.AssetUrl;
            _imageOrientation = OrientationOf(attachment);
            if (_imageMetadata && AppDefinesConverter::QfnDebug)
                _imageMetadata->SetText(
                    fmt::format("Orientation: {}, {}", _imageOrientation, OrientationName(_imageOrientation)));
            _imageHolder->SetActive(true);
            break;
    }
    _attachmentHolder->SetActive(true);
}

// Takes height divided by width. With a reference width of 400, a ratio of 0.75 and an anchor 20
// high, the element becomes 400 * 0.75 - 20 = 280 high. The list is then asked to lay itself out
// again.
void BaseMessageView::RefreshSize(float ratio) {
    _resizableLayoutElement->SetHeight(_referenceWidth * ratio - _sizeReferenceAnchor->Size().y);
    if (_refreshCallback) _refreshCallback();
}

// Starts the load for the current attachment, the first time the row is in sight. A row that is
// never scrolled to loads nothing.
void BaseMessageView::TryToLoad() {
    if (_isLoading || !_attachment) return;
    // Only the main picture goes through PictureArrived to be turned and measured again; the
    // previews keep the size set before. The tint changes last, so the picture is in place when it
    // appears.
    const auto loaded = [this](AsyncImage& image) {
        return Bind(this, [this, &image](const std::shared_ptr<const Sprite>& sprite) {
            if (&image == _attachmentImage.Get()) PictureArrived(sprite);
            image.Image().color = Color::White();
        });
    };
    const auto ignore = [](const std::string&) {};
    switch (_attachmentType) {
        case AttachmentType::Image:
            // This return comes before _isLoading is set, so a row that gets its address later can
            // still load.
            if (_attachmentUrl.empty()) return;
            _attachmentImage->Load(_attachmentUrl, AttachmentsTag, ignore, loaded(*_attachmentImage));
            break;
        case AttachmentType::Video:
            if (_attachmentUrl.empty()) return;
            _videoPreviewImage->Load(_attachmentUrl, AttachmentsTag, ignore, loaded(*_videoPreviewImage));
            break;
        case AttachmentType::Gif:
            // The preview is a stopgap: without one the animation is loaded all the same.
            if (!_attachmentUrl.empty())
                _gifPreviewImage->Load(_attachmentUrl, AttachmentsTag, ignore, loaded(*_gifPreviewImage));
            _asyncGif->Load(_attachment->AssetUrl, true);
            break;
        default: return;
    }
    // SetVisible comes here on each pass while the row is in sight, and without this flag would
    // start the load anew each time.
    _isLoading = true;
}

// Replaces the declared size by the real one. A sprite of 400 by 300 with code 1 comes back as 300
// by 400, so the ratio becomes 400 / 300 = 1.33 and the row grows. A null sprite changes nothing,
// and a width of 0 is not divided by.
void BaseMessageView::PictureArrived(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return;
    const Vec2 size = ApplyOrientation(*_imageTransformationRoot, _imageOrientation, sprite->size);
    if (size.x > 0) RefreshSize(size.y / size.x);
}

void BaseMessageView::SetVisible(bool visible) {
    // The node stays active and in the layout; were it switched off, the list would shift and the
    // next test for visibility would work on other places.
    _rootCanvas->alpha = visible ? 1 : 0;
    _rootCanvas->interactable = visible;
    if (visible) TryToLoad();
    // Only a gif has something to stop while out of sight. The attachment type is checked first,
    // since the player exists in rows without a gif too.
    if (_attachmentType != AttachmentType::Gif || !_asyncGif) return;
    if (visible)
        _asyncGif->Play();
    else
        _asyncGif->Pause();
}

void BaseMessageView::LinkClicked(const std::string& link) {
    if (_urlOpener) _urlOpener->OpenUrl(AbsoluteUrl(link));
    // The bubble's own click may follow the click on the link; this makes BubbleClicked pass over
    // it, whether or not the link could be opened.
    _ignoreNextClick = true;
}

void BaseMessageView::BubbleClicked() {
    // Reads and clears the flag in one step, so a link swallows one click and the next one counts
    // again.
    if (std::exchange(_ignoreNextClick, false)) return;
    if (_animator) _animator->SetTrigger("Pressed");
    if (_clickCallback) _clickCallback(*this);
}

// Hands on the message rather than the view, and leaves _ignoreNextClick alone, which belongs to
// the links in the text.
void BaseMessageView::AttachmentClicked() {
    if (_animator) _animator->SetTrigger("Pressed");
    if (_attachmentClickCallback) _attachmentClickCallback(_message);
}

// With a motion to play, the node is still there when this returns and goes in HideAnimationEnded.
void BaseMessageView::Destroy() { HideThenDestroy(_animator.Get(), GetNode()); }

// The rows that hide by their "Hide" motion

void HidingMessageView::Describe(TypeBuilder<HidingMessageView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_hideAnimator, _rootCanvas, _root, HideAnimationEnded);
    type.Optional({"_hideAnimator"});
    type.NeedsTriggers("_hideAnimator", {"Hide"});
}

// Changes only how the row is drawn and whether it takes input; its size and place in the list
// stay.
void HidingMessageView::SetVisible(bool visible) {
    _rootCanvas->alpha = visible ? 1 : 0;
    _rootCanvas->interactable = visible;
}

void HidingMessageView::Destroy() { HideThenDestroy(_hideAnimator.Get(), GetNode()); }

// The request for lives

void AskForLivesView::Describe(TypeBuilder<AskForLivesView>& type) {
    type.Extends<HidingMessageView>();
    QFN_MEMBERS(_helpAnimator, _playerName, _progressText, _progressImage, _fillingDelay, _fillingTime, _fillingEase,
                _helpButton, _buttonEnabledHolders, _buttonDisabledHolders);
    // A request may come without a button or its two sets of nodes; the progress members are
    // required.
    type.Optional({"_helpButton", "_helpAnimator", "_buttonEnabledHolders", "_buttonDisabledHolders"});
    type.NeedsTriggers("_helpAnimator", {"Help"});
}

void AskForLivesView::InitWithContextInternal(IContext& context) {
    // Without a social manager the pointer stays null, and Setup then takes the help as not yet
    // given.
    if (auto social = context.TryResolve<ISocialManager>())
        _streamChatClientManager = &social->StreamChatClientManager();
}

void AskForLivesView::OnStart() {
    if (_helpButton) ReplaceOnClick(_helpButton.Get(), this, &AskForLivesView::HelpClicked);
}

// Takes the progress from the score of the life reaction. No score means 0, and a score outside
// the range is cut to it, so the bar can't run past full.
int AskForLivesView::GetLivesProgress(const Chat::Message& message) {
    const auto found = message.ReactionScores.find(GiveLife);
    if (found == message.ReactionScores.end()) return 0;
    return std::clamp(found->second, 0, MaxLivesHelp);
}

// Fills the request, and again after each report on its reactions. The callback is replaced each
// time, so a call without one would leave the button without effect. The last parameter is not
// used.
void AskForLivesView::Setup(const Chat::Message& message,
                            std::function<void(const Chat::Message&)> helpButtonClickedCallback, bool) {
    LazyInit();
    _message = message;
    _helpButtonClickedCallback = std::move(helpButtonClickedCallback);
    _playerName->SetText(message.User.Name);
    const int progress = GetLivesProgress(message);
    SetupProgressImage(progress);
    const bool given = _streamChatClientManager && _streamChatClientManager->HasOwnReactionOnMessage(message, GiveLife);
    // The button works only while lives are still wanted and this player has not given one.
    SetButtonInteractable(progress < MaxLivesHelp && !given);
}

void AskForLivesView::ShowProgressText(int progress) {
    _progressText->SetText(fmt::format("{}/{}", progress, MaxLivesHelp));
}

// Moves the bar to its share of MaxLivesHelp. A rise is animated from the fill now shown; the same
// or a lower number is set at once, together with its text.
void AskForLivesView::SetupProgressImage(int receivedHelp) {
    const float target = static_cast<float>(receivedHelp) / MaxLivesHelp;
    if (receivedHelp > _receivedHelp) {
        // Ends the animation and the delayed text of an earlier rise, which would otherwise write
        // to the same bar and label.
        Tweens::KillAll(this);
        Tweens::Sequence(this)
            .AppendInterval(_fillingDelay)
            .Append(Tweens::Value(this, _progressImage->fillAmount, target, _fillingTime, [this](float fill) {
                        _progressImage->fillAmount = fill;
                    }).SetEase(_fillingEase));
        Tweens::Delay(this, _fillingTime, [this, receivedHelp] { ShowProgressText(receivedHelp); });
    } else {
        _progressImage->fillAmount = target;
        ShowProgressText(receivedHelp);
    }
    // Kept to tell a rise from a repeat: after a click has moved the bar from 2 to 3, a report
    // from the chat that also says 3 starts no second animation.
    _receivedHelp = receivedHelp;
}

void AskForLivesView::SetButtonInteractable(bool interactable) {
    // Without the button the two sets of nodes are left as they are.
    if (!_helpButton) return;
    for (Node* node : _buttonEnabledHolders) node->SetActive(interactable);
    for (Node* node : _buttonDisabledHolders) node->SetActive(!interactable);
    _helpButton->SetInteractable(interactable);
}

void AskForLivesView::HelpClicked() {
    if (_helpAnimator) _helpAnimator->SetTrigger("Help");
    // Shows the help before the chat confirms it. The limit keeps a click on an almost full
    // request from passing the maximum.
    SetupProgressImage(std::min(_receivedHelp + 1, MaxLivesHelp));
    if (_helpButtonClickedCallback) _helpButtonClickedCallback(_message);
    // Comes after the callback, so the button ends up off even if the callback leads to another
    // Setup of this row.
    SetButtonInteractable(false);
}

// The shared purchase

void IAPSharedMessageView::Describe(TypeBuilder<IAPSharedMessageView>& type) {
    type.Extends<HidingMessageView>();
    QFN_MEMBERS(_buyerName, _packDescriptionText, _rewardComponent, _claimButton);
}

void IAPSharedMessageView::InitWithContextInternal(IContext& context) {
    context.Inject(_walletManager, _uiWalletManager, _localizationManager, _socialManager);
    // The config may be missing, which Setup handles like an unknown product.
    _config = context.TryResolve<IConfig>();
}

void IAPSharedMessageView::OnStart() { ReplaceOnClick(_claimButton.Get(), this, &IAPSharedMessageView::ClaimClicked); }

// Shows who bought what, and prepares the reward that ClaimClicked will pay. The buyer's name
// travels as the message text and the product id in its custom data.
void IAPSharedMessageView::Setup(const Chat::Message& message) {
    LazyInit();
    _message = message;
    _claimed = false;
    _buyerName->SetText(message.Text);
    _productUid = StreamChatClientManager::GetStringProperty(message.CustomData, StreamProperties::ProductID);
    // The reward to fall back on: it stays when the product is unknown, names no reward of its own
    // or names one that can't be parsed.
    _reward = RewardsUtility::RewardStringToDict("regular=25").value_or(RewardMap{});
    const auto product = _config ? _config->GetFromDictionary<FBConfig::IAPStoreMarketItemConfig>(_productUid)
                                 : FBConfig::IAPStoreMarketItemConfig();
    if (product) {
        _packDescriptionText->FormatSetArgs({_localizationManager->getLocalizedText(product.Name())});
        if (const std::string shared = product.SocialSharedReward(); !shared.empty())
            _reward = RewardsUtility::RewardStringToDict(shared).value_or(_reward);
    } else {
        // With no product to name, its id is used as the text key and the row remains usable.
        _packDescriptionText->FormatSetArgs({_localizationManager->getLocalizedText(_productUid)});
        BDebug::LogWarning(LogCat::Social, "Couldn't find iap product with uid: {}", _productUid);
    }
    _rewardComponent->SetupReward(CurrencyDictionary(_reward));
}

// Pays the reward into the wallet, shows the payment and marks the message as claimed by a
// reaction. That reaction later brings the message back through UpdateMessageReactions, which
// removes the row.
void IAPSharedMessageView::ClaimClicked() {
    if (_claimed) return;
    _walletManager->TransactionController().MakeTransaction(Transaction()
                                                                .Earn(_reward)
                                                                .SetAnalyticsData("social", "shared_iap", _productUid)
                                                                .AddTag(TransactionTag::Teams));
    // Finds the payment by its tag, so it must follow the transaction and name the same tag.
    _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Teams);
    _socialManager->StreamChatClientManager().SendReaction(_message, StreamProperties::ClaimSharedReaction);
    // Stops a second click from paying again while the row is still on screen. Setup clears it.
    _claimed = true;
}

// The announcement

void SystemMessageView::Describe(TypeBuilder<SystemMessageView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rootCanvas, _root, _messageText);
}

void SystemMessageView::SetupText(const std::string& text) { _messageText->SetText(text); }

// Only the alpha changes, as an announcement has nothing to press among its members.
void SystemMessageView::SetVisible(bool visible) { _rootCanvas->alpha = visible ? 1 : 0; }

// The list

void MessageViewFactory::Describe(TypeBuilder<MessageViewFactory>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_listRoot, _viewport, _scrollArea, _localMessageTemplate, _localAskForLivesTemplate,
                _otherMessageTemplate, _otherAskForLivesTemplate, _createdTeamTemplate, _joinedTeamTemplate,
                _leftTeamTemplate, _kickedTemplate, _adminToggledTemplate, _teamInfoEditedTemplate, _iapSharedTemplate,
                _loadingTemplate);
    // Without a scroll area LateUpdate returns early and no row is told whether it is in sight.
    type.Optional({"_scrollArea"});
}

void MessageViewFactory::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager);
    // The chat client is optional: without it no message counts as claimed or as older than the
    // player's membership.
    if (auto social = context.TryResolve<ISocialManager>())
        _streamChatClientManager = &social->StreamChatClientManager();
    using enum MessageType;
    // Decides which kinds become announcements. A new kind needs a template here and a text,
    // either in the map below or by a case in SystemText.
    _templateBySystemMessageType = {{CreatedTeam, _createdTeamTemplate},   {JoinedTeam, _joinedTeamTemplate},
                                    {LeftTeam, _leftTeamTemplate},         {KickFromTeam, _kickedTemplate},
                                    {AdminToggled, _adminToggledTemplate}, {TeamInfoEdited, _teamInfoEditedTemplate}};
    _textBySystemMessageType = {{CreatedTeam, "TEAMS_CHAT_ANNOUNCEMENT_TEAM_CREATED_INITIAL_TEXT"},
                                {JoinedTeam, "TEAMS_CHAT_ANNOUNCEMENT_MEMBER_JOIN_TEXT"},
                                {LeftTeam, "TEAMS_CHAT_ANNOUNCEMENT_MEMBER_QUIT_TEXT"}};
}

void MessageViewFactory::Setup(std::function<void(const Chat::Message&)> helpClickCallback,
                               std::function<void(BaseMessageView&)> messageClickCallback,
                               std::function<void(const Chat::Message&)> attachmentClickCallback,
                               IsLocalUserTest isLocalUser, std::function<void()> layoutRefreshCallback) {
    // Runs before the callbacks are stored, so the templates and services are in place once Setup
    // returns.
    LazyInit();
    _helpClickedCallback = std::move(helpClickCallback);
    _messageClickCallback = std::move(messageClickCallback);
    _attachmentClickCallback = std::move(attachmentClickCallback);
    _isLocalUser = std::move(isLocalUser);
    _layoutRefreshCallback = std::move(layoutRefreshCallback);
}

void MessageViewFactory::StartLoading() {
    if (_loadingView) _loadingView->Destroy();
    Node& loading = _loadingTemplate->Instantiate(_listRoot.Get());
    loading.SetActive(true);
    // Puts the indicator below the rows made so far.
    loading.SetAsLastSibling();
    _loadingView = &loading;
}

void MessageViewFactory::Clear() {
    // Walks a copy, as destroying a child may alter the list of children. Rows go at once, without
    // their hide motion.
    for (Node* child : std::vector(_listRoot->Children()))
        if (child->IsActive()) child->Destroy();
    _messageViewsCache.clear();
    _messageViewRefs.clear();
    // The next message starts a new list and so shows its author.
    _previousMessage.reset();
    _loadingView = {};
}

// Gives Unknown for whatever can't be read as a kind. Only an empty name is logged; a name the
// enum does not know passes silently.
MessageType MessageViewFactory::GetMessageType(const Chat::Message& message) {
    const auto found = message.CustomData.find(StreamProperties::MessageType);
    if (found == message.CustomData.end() || found->second.IsNull()) return MessageType::Unknown;
    if (!found->second.IsString()) return MessageType::Unknown;
    const std::string& name = found->second.AsString();
    if (name.empty()) {
        BDebug::LogWarning(LogCat::Social, "Trying to parse null string to Enum");
        return MessageType::Unknown;
    }
    return ParseEnum<MessageType>(name).value_or(MessageType::Unknown);
}

// Makes an inactive copy of a template under the list and answers the view on it. The definition
// can stay in a source file because its callers are here too.
template <class View>
View* MessageViewFactory::Make(const Asset<Template>& pattern) {
    Node& made = pattern->InstantiateInactive(_listRoot.Get());
    View* view = made.Get<View>();
    if (!view) {
        BDebug::LogError(LogCat::Social, "{} has no {}", made.name, typeid(View).name());
        // A copy without the right view would stay in the list as an orphan, so it is destroyed
        // and the caller gets null.
        made.Destroy();
    }
    return view;
}

bool MessageViewFactory::IsBeforeJoining(const Chat::Message& message) const {
    if (!_streamChatClientManager) return false;
    const auto& joined = _streamChatClientManager->TeamJoiningTime();
    // Both times must be known for a message to be held back; in doubt it is shown. A message from
    // the very moment of joining is not before it.
    return joined && message.CreatedAt > 0 && message.CreatedAt < *joined;
}

std::string MessageViewFactory::SystemText(MessageType kind, const Chat::Message& message) const {
    const auto text = [&](std::string_view key) {
        return StreamChatClientManager::GetStringProperty(message.CustomData, key);
    };
    // Being present and being empty are two things: an admin who clears the description sends an
    // empty value, while one who changes only the name sends none.
    const auto present = [&](std::string_view key) {
        const auto found = message.CustomData.find(key);
        return found != message.CustomData.end() && !found->second.IsNull();
    };
    const std::string admin = text(StreamProperties::AdminName);
    switch (kind) {
        case MessageType::KickFromTeam:
            return _localizationManager->getLocalizedTextWithArgs("TEAMS_CHAT_ANNOUNCEMENT_MEMBER_KICK_TEXT",
                                                                  {admin, message.Text});
        case MessageType::AdminToggled:
            return _localizationManager->getLocalizedTextWithArgs(
                StreamChatClientManager::GetBoolProperty(message.CustomData, StreamProperties::IsAdmin)
                    ? "TEAMS_CHAT_ANNOUNCEMENT_ADMIN_ADDED_TEXT"
                    : "TEAMS_CHAT_ANNOUNCEMENT_ADMIN_REMOVED_TEXT",
                {admin, message.Text});
        case MessageType::TeamInfoEdited: {
            const bool hasName = present(StreamProperties::TeamNewName);
            const bool hasDescription = present(StreamProperties::TeamNewDescription);
            std::string description = text(StreamProperties::TeamNewDescription);
            if (description.empty())
                description =
                    _localizationManager->getLocalizedText("TEAMS_CHAT_ANNOUNCEMENT_EMPTY_DESCRIPTION_FALLBACK");
            const std::string name = text(StreamProperties::TeamNewName);
            // The case with both changes is tested first, or a change of both would be announced
            // as a change of the name alone.
            if (hasName && hasDescription)
                return _localizationManager->getLocalizedTextWithArgs(
                    "TEAMS_CHAT_ANNOUNCEMENT_NAME_AND_DESCRIPTION_CHANGED", {admin, name, description});
            if (hasName)
                return _localizationManager->getLocalizedTextWithArgs("TEAMS_CHAT_ANNOUNCEMENT_NAME_CHANGED",
                                                                      {admin, name});
            if (hasDescription)
                return _localizationManager->getLocalizedTextWithArgs("TEAMS_CHAT_ANNOUNCEMENT_DESCRIPTION_CHANGED",
                                                                      {admin, description});
            return _localizationManager->getLocalizedTextWithArgs("TEAMS_CHAT_ANNOUNCEMENT_INFO_CHANGED", {admin});
        }
        default:
            // Covers created, joined and left, which are the keys of the text map. A kind with a
            // template but neither a case nor a text would throw here.
            return _localizationManager->getLocalizedTextWithArgs(_textBySystemMessageType.at(kind), {message.Text});
    }
}

// Makes and stores the row for a new message, at the end of the list. Calls must come in display
// order, since the grouping looks only at the message before.
void MessageViewFactory::AddMessage(const Chat::Message& message) {
    if (message.Kind.empty() || message.Kind == Chat::Message::DeletedKind) return;
    // Without this test it can't be told which side of the chat a message belongs to, so nothing
    // is added.
    if (!_isLocalUser) {
        BDebug::LogError(LogCat::Social, "IsLocalUser check is not setup for MessageViewFactory");
        return;
    }
    LazyInit();
    const bool own = _isLocalUser(message.User);
    const MessageType kind = GetMessageType(message);
    IMessageView* made = nullptr;
    Component* component = nullptr;
    if (IsOrdinary(kind)) {
        // Grouping needs the same author and an ordinary message before. After an announcement,
        // even by the same user, the header is shown again.
        const bool headless = _previousMessage && _previousMessage->User.Id == message.User.Id &&
                              IsOrdinary(GetMessageType(*_previousMessage));
        auto* view = Make<BaseMessageView>(own ? _localMessageTemplate : _otherMessageTemplate);
        if (!view) return;
        // Setup may already ask for a layout refresh when it sizes an attachment, so the callback
        // has to be in place.
        view->SetupLayoutRefreshCallback(_layoutRefreshCallback);
        view->SetupClickCallback(_messageClickCallback);
        view->SetupAttachmentClickCallback(_attachmentClickCallback);
        view->GetNode().SetActive(true);
        view->Setup(message, kind, headless, own);
        view->SetupReactions(message, false);
        made = view;
        component = view;
    } else if (kind == MessageType::AskForLives) {
        // Finished requests and those from before the player joined are passed over.
        if (AskForLivesView::GetLivesProgress(message) > 4 || IsBeforeJoining(message)) {
            // Remembered without a row, so that the next ordinary message is not grouped across
            // the gap.
            _previousMessage = message;
            return;
        }
        auto* view = Make<AskForLivesView>(own ? _localAskForLivesTemplate : _otherAskForLivesTemplate);
        if (!view) return;
        view->GetNode().SetActive(true);
        view->Setup(message, _helpClickedCallback, own);
        made = view;
        component = view;
    } else if (kind == MessageType::IAPShared) {
        const bool claimed = _streamChatClientManager && _streamChatClientManager->HasOwnReactionOnMessage(
                                                             message, StreamProperties::ClaimSharedReaction);
        // There is no row for one's own purchase, nor for a gift that was claimed or shared before
        // the player joined.
        if (own || claimed || IsBeforeJoining(message)) {
            _previousMessage = message;
            return;
        }
        auto* view = Make<IAPSharedMessageView>(_iapSharedTemplate);
        if (!view) return;
        view->GetNode().SetActive(true);
        view->Setup(message);
        made = view;
        component = view;
    } else if (const auto pattern = _templateBySystemMessageType.find(kind);
               pattern != _templateBySystemMessageType.end()) {
        auto* view = Make<SystemMessageView>(pattern->second);
        if (!view) return;
        view->Setup(message);
        view->SetupText(SystemText(kind, message));
        view->GetNode().SetActive(true);
        made = view;
        component = view;
    } else {
        // A kind without a view is passed over too, but still ends the group of the author before
        // it.
        _previousMessage = message;
        return;
    }
    _messageViewsCache.push_back(made);
    // References the same view as the pointer pushed above, but can tell when it has been
    // destroyed. The two vectors must keep the same length and order.
    _messageViewRefs.emplace_back(component);
    _previousMessage = message;
}

// Looks through the rows one by one and answers null for an id without a live row, which is normal
// for messages that were passed over.
IMessageView* MessageViewFactory::Find(const std::string& id) const {
    for (size_t i = 0; i < _messageViewsCache.size(); ++i)
        if (_messageViewRefs[i] && _messageViewsCache[i]->Message().Id == id) return _messageViewsCache[i];
    return nullptr;
}

void MessageViewFactory::UpdateMessage(const Chat::Message& message) {
    IMessageView* view = Find(message.Id);
    if (!view) return BDebug::LogWarning(LogCat::Social, "Can't update message because it was not cached");
    if (auto* ordinary = dynamic_cast<BaseMessageView*>(view)) {
        // An edit does not move the row, so its header and side are kept. Shared purchases and
        // announcements ignore edits.
        ordinary->Setup(message, GetMessageType(message), ordinary->IsHeadless(), ordinary->IsOwn());
        ordinary->SetupReactions(message, false);
    } else if (auto* request = dynamic_cast<AskForLivesView*>(view)) {
        request->Setup(message, _helpClickedCallback);
    }
}

void MessageViewFactory::DeleteMessage(const Chat::Message& message) {
    IMessageView* view = Find(message.Id);
    if (!view) return BDebug::LogWarning(LogCat::Social, "Can't update message because it was not cached");
    Remove(*view);
}

void MessageViewFactory::Remove(IMessageView& view) {
    // The view must come from the cache, as both callers ensure by using Find; the erase below
    // needs a valid position.
    const auto at = std::ranges::find(_messageViewsCache, &view);
    const auto index = static_cast<size_t>(at - _messageViewsCache.begin());
    IMessageView* previous = index > 0 ? _messageViewsCache[index - 1] : nullptr;
    IMessageView* next = index + 1 < _messageViewsCache.size() ? _messageViewsCache[index + 1] : nullptr;
    // Taken as a copy before the view is destroyed, which may happen within Destroy.
    const Chat::Message deleted = view.Message();
    // The last row is going, so the one before it becomes the message that the next arrival is
    // compared with.
    if (!next) {
        if (previous)
            _previousMessage = previous->Message();
        else
            _previousMessage.reset();
    }
    _messageViewsCache.erase(at);
    _messageViewRefs.erase(_messageViewRefs.begin() + static_cast<std::ptrdiff_t>(index));
    auto* ordinary = dynamic_cast<BaseMessageView*>(&view);
    auto* following = dynamic_cast<BaseMessageView*>(next);
    // Removing the first row of a group would leave the rest without an author, so the following
    // row of that author is set up again with the header on, and the list is laid out for its new
    // height.
    if (ordinary && !ordinary->IsHeadless() && following && following->IsHeadless() &&
        following->Message().User.Id == deleted.User.Id) {
        following->Setup(following->Message(), GetMessageType(following->Message()), false, following->IsOwn());
        if (_layoutRefreshCallback) _layoutRefreshCallback();
    }
    // Done last: the row is out of both vectors, and no later line touches it.
    view.Destroy();
}

// Handles a change of reactions only. Ordinary rows update their reactions, requests update their
// progress, and a shared purchase waits for the player's own claim.
void MessageViewFactory::UpdateMessageReactions(const Chat::Message& message) {
    IMessageView* view = Find(message.Id);
    if (!view) return BDebug::LogWarning(LogCat::Social, "Can't update message because it was not cached");
    if (auto* ordinary = dynamic_cast<BaseMessageView*>(view)) {
        ordinary->SetupReactions(message, true);
    } else if (auto* request = dynamic_cast<AskForLivesView*>(view)) {
        request->Setup(message, _helpClickedCallback);
        // Refreshed first, then removed once the help is complete, so the leaving row shows the
        // final count.
        if (AskForLivesView::GetLivesProgress(message) > 4) Remove(*view);
    } else if (dynamic_cast<IAPSharedMessageView*>(view)) {
        // A claim by another team mate does not matter here; only the player's own reaction
        // removes the row.
        if (_streamChatClientManager &&
            _streamChatClientManager->HasOwnReactionOnMessage(message, StreamProperties::ClaimSharedReaction))
            Remove(*view);
    }
}

void MessageViewFactory::LateUpdate() {
    if (!_scrollArea || _messageViewsCache.empty()) return;
    // The rows stand where the list's layout puts them, whichever corner of the list they are anchored to, so the
    // window and each row are compared where both are drawn.
    const Rect window = _viewport->WorldRect();
    for (size_t i = 0; i < _messageViewsCache.size(); ++i) {
        // A view destroyed elsewhere keeps its entry, so the reference must be tested before the
        // pointer is used.
        if (!_messageViewRefs[i]) continue;
        const Rect row = _messageViewsCache[i]->LayoutRect().WorldRect();
        // True as soon as the two spans share some height. With the window from 0 to 100, a row
        // from -30 to 10 is seen and one from -30 to 0 is not.
        _messageViewsCache[i]->SetVisible(row.y < window.y + window.height && window.y < row.y + row.height);
    }
}

}  // namespace QFN
