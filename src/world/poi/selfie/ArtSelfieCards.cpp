/*
 * Fills cards with matched persons and keeps their horizontal list resting on whole cards. Each
 * frame the list works out its current index from the content's position, signals a change, and
 * eases the content into place once the player lets go. A card listens to that signal to fade its
 * story and flag, and to its record to swap in a new picture. Init can run again on the same card,
 * so it drops the old subscriptions before it replaces the record and the list they belong to.
 */
#include "world/poi/selfie/ArtSelfieCards.h"

#include "core/localization/ILocalizationManager.h"
#include "core/localization/TextFormat.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "world/poi/selfie/ArtSelfieRequestsHandler.h"

namespace QFN {

void SimplifiedHorizontalSnappedScroll::Describe(TypeBuilder<SimplifiedHorizontalSnappedScroll>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_scroll, _snapForce, _disableSnapMinVelocity, _content);
    type.Optional({"_scroll"});
}

void SimplifiedHorizontalSnappedScroll::OnWake() {
    // Without any scroll view the list still works: Step then takes it as neither dragged nor
    // flying.
    if (!_scroll) _scroll = GetNode().Get<ScrollView>();
}

// The new index is announced before the content moves. A smooth scroll only stores a target, and
// Step does the gliding over the next frames.
void SimplifiedHorizontalSnappedScroll::ScrollToIndex(int index, bool smooth) {
    CurrentIndex = index;
    onCurrentIndexChangedEvent.Emit(index);
    if (smooth) {
        _currentForceScrollTargetIndex = index;
        return;
    }
    if (!_content) return;
    // Content moves left to show later cards: 1200 wide with 4 items, index 2 sits at -600.
    const float x = index == 0 || _itemsCount == 0 ? 0 : -(_content->Size().x / _itemsCount * index);
    _content->SetPosition({x, _content->Position().y});
}

void SimplifiedHorizontalSnappedScroll::SetItemsCount(int count) {
    _itemsCount = count;
    CurrentIndex = 0;
    // Raised even if the index was 0 already, so listeners refresh for the new set of cards. The
    // target of 0 then makes Step glide back to the first card.
    onCurrentIndexChangedEvent.Emit(0);
    _currentForceScrollTargetIndex = 0;
}

void SimplifiedHorizontalSnappedScroll::Update() { Step(static_cast<float>(Runtime::Current().clocks.realDelta)); }

void SimplifiedHorizontalSnappedScroll::Step(float deltaTime) {
    // These checks come before the divisions: a list without items or width has no card to rest
    // on.
    if (_itemsCount <= 0 || !_content) return;
    const float itemWidth = _content->Size().x / _itemsCount;
    if (itemWidth <= 0) return;
    const float x = _content->Position().x;
    // The nearest card wins: at a width of 300, x of -430 gives 1.43 and so index 1.
    const int index = static_cast<int>(std::nearbyint(-x / itemWidth));
    // Cards passed on the way to a target are not announced, since ScrollToIndex has already
    // announced the target itself.
    if (_currentForceScrollTargetIndex >= 0 && index != _currentForceScrollTargetIndex) {
        // Glides on to the target below.
    } else {
        // The target is dropped once its card is the nearest. CurrentIndex then takes over as the
        // resting place and the glide goes on.
        if (_currentForceScrollTargetIndex >= 0) _currentForceScrollTargetIndex = -1;
        if (index != CurrentIndex) {
            CurrentIndex = index;
            onCurrentIndexChangedEvent.Emit(index);
        }
    }
    _isDragging = _scroll && _scroll->IsDragging();
    // A drag or a fast fling is left to the scroll view. The index was updated above, so cards
    // still fade in and out meanwhile.
    if (_isDragging || (_scroll && std::abs(_scroll->velocity.x) > _disableSnapMinVelocity)) return;
    // Leftover speed would have the scroll view push against the snap.
    if (_scroll) _scroll->velocity = {0, 0};
    const int target = _currentForceScrollTargetIndex >= 0 ? _currentForceScrollTargetIndex : CurrentIndex;
    // The content covers a share of the remaining distance each frame. With a force of 1 and 0.02
    // seconds, t is 0.2 and s is 0.104, so x goes from -430 to about -416.5 on its way to -300.
    // The clamp makes a frame of 0.1 seconds or longer land exactly on the card instead of
    // overshooting.
    const float t = std::clamp(deltaTime * _snapForce * 10, 0.0f, 1.0f);
    const float s = 3 * t * t - 2 * t * t * t;
    _content->SetPosition({x + s * (-itemWidth * target - x), _content->Position().y});
}

void ArtSelfiePersonListItem::Describe(TypeBuilder<ArtSelfiePersonListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_flag, _ownImage, _compareImage, _compareImageMini, _ratio, _ratioText, _countryText, _nameText,
                _profText, _linkText, _indexText, _shareText, _altDescriptionText, _shareButton, _colorableItem,
                _colorableGradient, _knowMoreTextLocKey, _nameTextLocKey, _profTextLocKey, _matchTextLocKey,
                _setTextAlphaActiveDuration, _setTextAlphaInactiveDuration, OnShareButton);
    // Init checks for these three before it uses them to fill a card.
    type.Optional({"_compareImageMini", "_colorableGradient", "_shareText"});
}

ArtSelfiePersonListItem::~ArtSelfiePersonListItem() = default;

void ArtSelfiePersonListItem::InitWithContextInternal(IContext& context) {
    context.Inject(_localization);
    // The look has to be taken before Init applies a category's material. Otherwise a reused card
    // could not return to it for a category that has none.
    if (_shareText) _shareTextLook = TextMaterial::Of(*_shareText);
}

std::string ArtSelfiePersonListItem::Localized(const std::string& textId, bool noError) const {
    // Without the service, the text id itself is shown.
    return _localization ? _localization->getLocalizedText(textId, noError) : textId;
}

// Unsubscribes from the stored record and list, so it must run before either field changes.
// Otherwise the old ones would go on calling this card.
void ArtSelfiePersonListItem::Unlisten() {
    if (_currentMetaData)
        _currentMetaData->onSpriteChangedEvent.Remove(this, &ArtSelfiePersonListItem::OnSpriteChanged);
    if (_snapScroll)
        _snapScroll->onCurrentIndexChangedEvent.Remove(this, &ArtSelfiePersonListItem::OnSelectionListIndexChanged);
}

void ArtSelfiePersonListItem::OnDestroy() {
    // The record is shared and may outlive the card, so it must not keep a listener to it.
    Unlisten();
    ContextedUiBehaviour::OnDestroy();
}

void ArtSelfiePersonListItem::Init(std::shared_ptr<ImageMetaData> metaData, std::shared_ptr<const Sprite> ownImage,
                                   const ArtSelfieCategoryBase& categoryData,
                                   SimplifiedHorizontalSnappedScroll* snapScroll, int categoryCount,
                                   int indexInCategory, int indexInList,
                                   std::function<void(ArtSelfiePersonListItem&)> onShareClick) {
    LazyInit();
    Unlisten();
    _currentMetaData = std::move(metaData);
    // A cleared card stays unsubscribed and loses its share callback, so its button does nothing.
    if (!_currentMetaData) {
        for (Image* image : {_ownImage.Get(), _compareImage.Get(), _compareImageMini.Get(), _flag.Get()})
            if (image) image->sprite = nullptr;
        _ratio->fillAmount = 0;
        for (Text* text : {_ratioText.Get(), _altDescriptionText.Get(), _indexText.Get(), _countryText.Get(),
                           _nameText.Get(), _profText.Get(), _linkText.Get()})
            text->SetText("");
        _onShareClick = {};
        _ownListIndex = 0;
        _snapScroll = {};
        return;
    }
    ImageMetaData& person = *_currentMetaData;
    // Set before the list is attached below, because the first fade compares this index with the
    // list's current one.
    _ownListIndex = indexInList;
    _onShareClick = std::move(onShareClick);
    person.onSpriteChangedEvent.Add(this, &ArtSelfiePersonListItem::OnSpriteChanged);

    _compareImage->sprite = person.sprite;
    if (_compareImageMini) _compareImageMini->sprite = person.sprite;
    _ownImage->sprite = std::move(ownImage);

    _ratio->fill = ImageFill::Right;
    _ratio->fillAmount = person.confidence;
    // A confidence of 0.874 reads as 87%, while the bar keeps the unrounded share.
    const std::string percent = fmt::format("{}%", static_cast<int>(std::nearbyint(person.confidence * 100)));
    _ratioText->SetText(
        _localization ? _localization->getLocalizedTextWithArgs(_matchTextLocKey, TextArgs{Data(percent)}) : percent);
    _ratioText->color = categoryData.textColor;

    // A story that is empty or only repeats the name is replaced by the category's header, with
    // its inline word in the first placeholder.
    if (person.alt.empty() || person.alt == person.name) {
        std::string header = Localized(categoryData.headerMessageLocKey, false);
        if (const size_t at = header.find("{0}"); at != std::string::npos)
            header.replace(at, 3, Localized(categoryData.inlineWordLocKey, false));
        _altDescriptionText->SetText(header);
    } else {
        _altDescriptionText->SetText(Localized(person.alt, true));
    }

    // The index counts from 1: the second of five reads 2/5, and a value below 1 on either side
    // leaves the text blank.
    _indexText->SetText(
        indexInCategory >= 1 && categoryCount >= 1 ? fmt::format("{}/{}", indexInCategory, categoryCount) : "");
    _colorableItem->color = categoryData.itemColor;
    _ratio->color = categoryData.itemColor;
    if (_colorableGradient) {
        // The two colours of the category's gradient, from the top down.
        _colorableGradient->color = categoryData.gradientColor0;
        // The lower colour belongs to the image on the gradient's first child, and is skipped if
        // there is none.
        const auto& children = _colorableGradient->GetNode().Children();
        if (!children.empty())
            if (auto* image = children.front()->Get<Image>()) image->color = categoryData.gradientColor1;
    }
    if (_shareText) categoryData.shareTextMaterial.value_or(_shareTextLook).ApplyTo(*_shareText);
    _flag->sprite = categoryData.flag;
    _countryText->SetText(Localized(categoryData.titleLocKey, false));
    _countryText->color = categoryData.textColor;

    // Without localization the bare argument is shown, so the name and the trade still appear.
    const auto withArgument = [this](const std::string& textId, const std::string& argument) {
        return _localization ? _localization->getLocalizedTextWithArgs(textId, TextArgs{Data(argument)}) : argument;
    };
    _nameText->SetText(withArgument(_nameTextLocKey, Localized(person.name, true)));
    _profText->SetText(withArgument(_profTextLocKey, Localized(person.prof, true)));
    std::string link = Localized(_knowMoreTextLocKey, false);
    // The address appears only where the localized text has the placeholder.
    if (const size_t at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, person.articleUrl);
    _linkText->SetText(link);

    // This follows the sprite assignments because the layout depends on their proportions. A
    // person's picture that is still absent is aligned later by OnSpriteChanged.
    AlignImagePivot(_ownImage->sprite.Get(), _ownImage->GetNode(), true);
    AlignImagePivot(person.sprite.get(), _compareImage->GetNode(), false);

    _snapScroll = snapScroll;
    if (_snapScroll) {
        // The signal tells only of later changes, so the card takes its present state by hand.
        // Without a list it keeps the alpha it has.
        OnSelectionListIndexChanged(_snapScroll->CurrentIndex);
        _snapScroll->onCurrentIndexChangedEvent.Add(this, &ArtSelfiePersonListItem::OnSelectionListIndexChanged);
    }
}

void ArtSelfiePersonListItem::SetAnchoredPosition(float x, float y) { GetNode().SetPosition({x, y}); }

std::shared_ptr<const Texture> ArtSelfiePersonListItem::CurrentOwnTexture() const {
    return _ownImage && _ownImage->sprite ? _ownImage->sprite->texture : nullptr;
}

std::shared_ptr<const Texture> ArtSelfiePersonListItem::CurrentCompareTexture() const {
    return _compareImage && _compareImage->sprite ? _compareImage->sprite->texture : nullptr;
}

std::string ArtSelfiePersonListItem::UniqueId() const { return _currentMetaData ? _currentMetaData->uniqueId : ""; }

void ArtSelfiePersonListItem::OnShareButton() {
    // The card passes itself, so one handler can serve several cards.
    if (_onShareClick) _onShareClick(*this);
}

void ArtSelfiePersonListItem::OnSelectionListIndexChanged(int index) {
    // The running fade is ended first, or two tweens would write the same alpha.
    _changeAlphaRoutine.Kill(true);
    const bool current = index == _ownListIndex;
    ChangeTextAlphaAnim(current ? 1.0f : 0.0f, current ? _setTextAlphaActiveDuration : _setTextAlphaInactiveDuration);
}

void ArtSelfiePersonListItem::ChangeTextAlphaAnim(float target, float duration) {
    if (!IsAlive() || !_altDescriptionText) return;
    const float from = _altDescriptionText->color.a;
    const auto set = [this](float alpha) {
        _altDescriptionText->color.a = alpha;
        if (_flag) _flag->color.a = alpha;
    };
    // A card hidden in the tree, or one already at the target, is set at once. Only the text's
    // alpha is compared, so this also brings the flag to the same value.
    if (GetNode().IsActiveInTree() && from != target) {
        _changeAlphaRoutine =
            Tweens::Value(this, from, target, duration, set).OnComplete(this, [this] { _changeAlphaRoutine = {}; });
    } else {
        set(target);
    }
}

void ArtSelfiePersonListItem::OnSpriteChanged() {
    if (!_currentMetaData) return;
    _compareImage->sprite = _currentMetaData->sprite;
    if (_compareImageMini) _compareImageMini->sprite = _currentMetaData->sprite;
    // The new picture may have other proportions, so its width and side are worked out again.
    AlignImagePivot(_currentMetaData->sprite.get(), _compareImage->GetNode(), false);
}

void ArtSelfiePersonListItem::AlignImagePivot(const Sprite* sprite, Node& target, bool alignRight) {
    // A missing picture leaves the layout as it was, and a height of 0 would break the division
    // below.
    if (!sprite || !sprite->texture || sprite->texture->Height() == 0) return;
    const float a = static_cast<float>(sprite->texture->Width()) / sprite->texture->Height();
    const Node* frame = target.Parent();
    const Vec2 frameSize = frame ? frame->Size() : target.Size();
    if (frameSize.y <= 0) return;
    const float b = frameSize.x / frameSize.y;
    // A picture narrower than its frame is pinned to one side, a wider one is centred. In a 400 by
    // 400 frame, 300 by 400 keeps a width of 300 and leaves 100 free on the other side, while 600
    // by 400 overflows by 100 on each.
    const float value = a < b ? (alignRight ? 1.0f : 0.0f) : 0.5f;
    // Anchors from 0 to 1 upwards, with no size delta, give the frame's height. The pivot matches
    // the anchor across, so position 0 puts the picture's own edge or middle on that line.
    target.SetAnchors({value, 0}, {value, 1});
    target.SetPivot({value, 0.5f});
    target.SetPosition({0, 0});
    // Anchored to one line across, the picture takes its width from its own proportions at the frame's height; a wider
    // one overflows the frame on both sides, which clips it.
    target.SetSizeDelta({frameSize.y * a, 0});
}

}  // namespace QFN
