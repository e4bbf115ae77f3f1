/*
 * Fills and empties the pooled items of the photo feed. Setup borrows a content view from the
 * spawner, lays out the bars around it and sets the texts; StartLoading, called after it, sets the
 * avatar and lets the view fetch its picture; OnRelease empties the item and gives the view back.
 * An item holds plain pointers to its content and container, so both must stay alive until
 * OnRelease. WanderfeedPicture does the loading for the image view and withdraws from a pending
 * download on a new Load, on Clear and on destruction.
 */
#include "world/poi/feed/WanderfeedItem.h"
#include "util/UriBuilderExtensions.h"

#include <stdexcept>

#include "assets/images/ImageContentCacheSystem.h"
#include "assets/loadable/AsyncLoadable.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/context/AppInterfaces.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "world/poi/POIContent.h"
#include "world/poi/POIManager.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/selfie/ArtSelfieModal.h"
#include "world/poi/ui/LikesWidget.h"
#include "world/poi/ui/ShareButton.h"

namespace QFN {
namespace {

void SetShown(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void WanderfeedPicture::Describe(TypeBuilder<WanderfeedPicture>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _loadingIndicator);
    // The indicator may be absent, which is why its node goes through SetShown, where null is
    // skipped.
    type.Optional({"_loadingIndicator"});
}

bool WanderfeedPicture::Load(const std::string& address) {
    // Withdraws from the previous picture first; otherwise a late result for the old address would
    // replace the new one.
    Leave();
    // An empty address is finished at once: the answer is true, but onShown is not called.
    if (address.empty()) {
        _image->Hide();
        SetShown(_loadingIndicator, false);
        return true;
    }
    // A picture of the game's own goes by its name.
    if (!IsWebAddress(address) || !_imageCache) {
        // Without an image cache a web address takes this path too, so the cache is present
        // wherever it is used below.
        _image->Show(address);
        SetShown(_loadingIndicator, false);
        if (onShown) onShown();
        return true;
    }
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<ContentTask> task;
    // A hit fills the sprite, which is shown within this call. A miss has to leave a task, since
    // the receiver and the error handler join it below.
    if (_imageCache->TryGetCachedSprite(address, std::string(POIConstants::ContentTag), sprite, task)) {
        ShowSprite(sprite);
        return true;
    }
    _image->Hide();
    SetShown(_loadingIndicator, true);
    _task = task;
    _task->AddReceiver(this);
    // After an error the image stays hidden and onShown is not called; dropping the task turns
    // IsLoading false.
    _task->AddErrorHandler(this, [this](const std::string&) {
        _task = nullptr;
        SetShown(_loadingIndicator, false);
    });
    return false;
}

void WanderfeedPicture::ReceiveResult(const IContentResult& result) {
    // Cleared before the tests, so IsLoading is false even when the result goes unused, as for a
    // picture whose node was switched off in the meantime.
    _task = nullptr;
    if (!GetNode().IsActiveInTree() || !result.Sprite) return;
    ShowSprite(result.Sprite);
}

void WanderfeedPicture::ShowSprite(const std::shared_ptr<const Sprite>& sprite) {
    _image->Show(sprite);
    SetShown(_loadingIndicator, false);
    if (onShown) onShown();
}

// Both registrations go together: the error handler captures this, and the task is shared, so it
// can outlive the picture.
void WanderfeedPicture::Leave() {
    if (!_task) return;
    _task->RemoveReceiver(this);
    _task->RemoveErrorHandler(this);
    _task = nullptr;
}

void WanderfeedPicture::Clear() {
    Leave();
    _image->Hide();
    SetShown(_loadingIndicator, false);
}

void WanderfeedItem::Describe(TypeBuilder<WanderfeedItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_canvas, _asyncAvatar, _titleText, _subTitleText, _holderTransform, _likesWidget, _shareButton,
                _socialUrlButton, _expandableTextController, _bottomBar, _toggleableObjects, _topBarRegularRef,
                _topBarTextContentRef, _bottomBarRegularRef, _bottomBarTextContentRef);
}

void WanderfeedItem::InitializeByContext(IContext& context) {
    context.Inject(_visualSettings, _viewSpawner);
    _localization = context.Link<ILocalizationManager>();
    _urlOpener = context.TryResolve<IUrlOpener>();
    // Remembered for OnRelease, since Layout and ChangeSize both change the height.
    _initialHeight = GetNode().Size().y;
    _likesWidget->InitByContext(context);
    _shareButton->Init(context);
    ReplaceOnClick(_socialUrlButton.Get(), this, &WanderfeedItem::OnSocialButton);
}

void WanderfeedItem::Setup(IResizableItemsContainer& container, const POIContentBase& content, float holderHeight,
                           float width) {
    const auto* visual = dynamic_cast<const IPOIVisualContent*>(&content);
    // Thrown before any field is written, so a content of the wrong kind leaves the item as it
    // was.
    if (!visual) throw std::invalid_argument("Trying to setup not visual content into WanderfeedItem");
    _container = &container;
    _content = &content;
    _visualContent = visual;
    _contentUid = content.Uid();
    _holderTransform->SetHeight(holderHeight);
    // A kind of content without a view gives null. The item then still shows its bars and texts,
    // the likes get no tap button, and Layout picks the regular bars.
    _wanderfeedView = _viewSpawner->SpawnView(*_holderTransform, content);
    if (_wanderfeedView) _wanderfeedView->Setup(content, *_holderTransform);
    _likesWidget->Setup(content, _wanderfeedView ? _wanderfeedView->GetTapButton() : nullptr);
    _shareButton->Setup(content);
    Layout(dynamic_cast<TextWanderfeedView*>(_wanderfeedView) != nullptr, holderHeight, width);

    // A subtitle may be a text id; where the texts do not know it, it is shown as it is.
    const std::string raw = visual->SubTitleRaw();
    // The looked-up text is used only when it differs from the raw one. An id that comes back
    // unchanged falls through to SubTitle(), and a raw text of nothing but blanks leaves the
    // subtitle empty.
    const std::string looked = raw.empty() || !_localization ? raw : _localization->getLocalizedText(raw, true);
    // A content without an author names nobody.
    _subTitleText->SetText(Trim(raw).empty() ? std::string() : looked != raw ? looked : visual->SubTitle());
    // Asked after Layout, whose toggling may have switched the title's node off for a citation.
    _titleText->SetText(_titleText->GetNode().IsActiveInTree() ? visual->Title() : "");
    _socialUrlButton->SetInteractable(!Trim(visual->SocialUrl()).empty());
    if (_expandableTextController)
        _expandableTextController->Setup(this, _visualSettings->ExpandableTextParams, visual->Description(),
                                         POIConstants::ExpandableShorcutTextId);
}

// Stacks the top bar, the holder and the bottom bar downwards, with y growing upwards. With a top
// bar of 120, a holder of 400 and a bottom bar of 200, the item is 720 high, the holder sits at
// -120 and the bottom bar at -520. A missing bar counts as 0.
void WanderfeedItem::Layout(bool textContent, float holderHeight, float width) {
    for (const auto& node : _toggleableObjects) SetShown(node, !textContent);
    const Ref<Node>& top = textContent ? _topBarTextContentRef : _topBarRegularRef;
    const Ref<Node>& bottom = textContent ? _bottomBarTextContentRef : _bottomBarRegularRef;
    const float topHeight = top ? top->Size().y : 0, bottomHeight = bottom ? bottom->Size().y : 0;
    GetNode().SetSize({width, topHeight + bottomHeight + holderHeight});
    _bottomBar->SetY(-(topHeight + holderHeight));
    _holderTransform->SetPosition({0, -topHeight});
}

// Kept apart from Setup, so that an item can be laid out at its full size before its pictures are
// requested.
void WanderfeedItem::StartLoading() {
    if (_visualContent && _asyncAvatar) {
        const std::string avatar = _visualContent->AuthorAvatarUrl();
        // An author without a picture on the web shows the default face.
        _asyncAvatar->Setup(AvatarInfo(IsWebAddress(avatar) ? avatar : std::string(), ""));
    }
    if (_wanderfeedView) _wanderfeedView->StartLoading();
}

void WanderfeedItem::Highlight() {
    const auto hand = FindAsset<Template>("TutorialPointingHand");
    // One hand at most: a second call does nothing until OnRelease has destroyed the first.
    if (!hand || _tapHand) return;
    _tapHand = &hand->Instantiate(_holderTransform.Get());
    // Last among the holder's children, so that it comes after the content view that Setup spawned
    // there.
    _tapHand->SetAsLastSibling();
}

void WanderfeedItem::OnRelease() {
    GetNode().SetActive(false);
    // The likes are cleared before the view is released, because Setup gave them that view's tap
    // button.
    _likesWidget->Clear();
    _holderTransform->SetHeight(0);
    // Undoes Layout and any ChangeSize, so the next user of this pooled item starts from the
    // original height.
    GetNode().SetHeight(_initialHeight);
    if (_wanderfeedView) _viewSpawner->ReleaseView(*_wanderfeedView);
    _wanderfeedView = nullptr;
    _container = nullptr;
    _content = nullptr;
    _visualContent = nullptr;
    _contentUid.clear();
    _titleText->SetText("");
    _subTitleText->SetText("");
    _socialUrlButton->SetInteractable(false);
    if (_expandableTextController) _expandableTextController->Clear();
    if (_tapHand) _tapHand->Destroy();
    _tapHand = nullptr;
}

Rect WanderfeedItem::WorldRect() const { return GetNode().WorldRect(); }

// Only the canvas is switched off. The item's own node stays active and keeps its size, so
// WorldRect can still tell when to show it again.
void WanderfeedItem::Cull() {
    if (_canvas && _canvas->IsActive()) _canvas->SetActive(false);
}

void WanderfeedItem::UnCull() {
    if (_canvas && !_canvas->IsActive()) _canvas->SetActive(true);
}

// The item's height moves by delta over the set duration, while the container is told the whole
// delta at once. A delta of 40 takes an item of 720 to 760, and a negative one shrinks it. The uid
// tells the container which item changed.
void WanderfeedItem::ChangeSize(float delta) {
    const auto& params = _visualSettings->ExpandableTextParams;
    Tweens::Resize(GetNode(), Vec2(0, delta), params.ChangeDuration).SetRelative().SetEase(params.ChangeEase);
    if (_container) _container->ChangeSize(delta, _contentUid);
}

void WanderfeedItem::OnSocialButton() {
    // Both pointers are null before Setup and after OnRelease, so a click then does nothing.
    if (!_content || !_visualContent) return;
    Analytics::LogEvent(DauInteractionsEvent("poi", "poi_open_link", _content->PoiEntityUid()));
    if (_urlOpener) _urlOpener->OpenUrl(_visualContent->SocialUrl());
}

void TextWanderfeedView::Describe(TypeBuilder<TextWanderfeedView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_titleText, _subTitleText, _messageText, _personImage, _wonderImage, _personPodium, _wonderPodium,
                _tapButton);
}

void TextWanderfeedView::InitializeByContext(IContext& context) {
    context.Inject(_poiManager, _localization);
    // Optional: without an observer the view acts as if the network were reachable.
    _networkStatus = context.TryResolve<INetworkStatusObserver>();
}

// Podium and image of a side are switched together; passing false twice leaves neither.
void TextWanderfeedView::ShowPodiums(bool person, bool wonder) {
    SetShown(_personPodium, person);
    SetShown(&_personImage->GetNode(), person);
    SetShown(_wonderPodium, wonder);
    SetShown(&_wonderImage->GetNode(), wonder);
}

void TextWanderfeedView::Setup(const POIContentBase& content, Node&) {
    const auto* text = dynamic_cast<const POITextContent*>(&content);
    if (!text) {
        // A wrong kind is logged and the view keeps its former texts, whereas ImageWanderfeedView
        // throws.
        BDebug::LogError(LogCat::Poi, "Incorrect content type: expected POITextContent, received: {}",
                         typeid(content).name());
        return;
    }
    // Tested only here, so a view set up offline keeps the offline tip until its next Setup.
    if (_networkStatus && !_networkStatus->IsNetworkReachable()) {
        ShowPodiums(false, false);
        _titleText->SetText(_localization->getLocalizedText("OFFLINE_NO_INTERNET"));
        _messageText->SetText(_localization->getLocalizedText("OFFLINE_POI_TIP"));
        _subTitleText->SetText("");
        return;
    }
    _messageText->SetText(text->Citation());
    const auto entity = _poiManager->GetEntity(content.PoiEntityUid());
    // An unknown entity blanks the view completely, including the citation set just above.
    if (!entity) {
        ShowPodiums(false, false);
        _titleText->SetText("");
        _subTitleText->SetText("");
        _messageText->SetText("");
        return;
    }
    _titleText->SetText(entity->Name());
    // Wonders and landmarks share the wonder podium and have no subtitle; other types use the
    // person's podium and explain their type.
    const bool wonder =
        entity->Type() == FBConfig::POIEntityType::Wonder || entity->Type() == FBConfig::POIEntityType::LandMark;
    _subTitleText->SetText(wonder ? "" : entity->LocalizedTypeExplanation());
    ShowPodiums(!wonder, wonder);
    (wonder ? _wonderImage : _personImage)->Show(entity->IconName());
}

void ImageWanderfeedView::Describe(TypeBuilder<ImageWanderfeedView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_picture, _placeNumberText, _placeNumberHolder, _tapButton);
    type.Optional({"_placeNumberHolder"});
}

void ImageWanderfeedView::InitializeByContext(IContext& context) {
    _picture->Init(context.TryResolve<ImageContentCacheSystem>());
}

void ImageWanderfeedView::Setup(const POIContentBase& content, Node&) {
    const auto* image = dynamic_cast<const POIImageContent*>(&content);
    if (!image) throw std::invalid_argument("Invalid Argument: ImageWanderfeedView can only render POIImageContent");
    // Only remembered here; the download begins with StartLoading.
    _imageUrl = image->ImageUrl();
    const std::string place = image->PreviewText();
    _placeNumberText->SetText(place);
    // Without a holder the text's own node is switched instead. An empty place number hides it.
    SetShown(_placeNumberHolder ? _placeNumberHolder : Ref<Node>(&_placeNumberText->GetNode()), !place.empty());
}

void ImageWanderfeedView::StartLoading() { _picture->Load(_imageUrl); }

void ImageWanderfeedView::OnRelease() {
    GetNode().SetActive(false);
    // Withdraws from a pending download as well, so a late picture cannot appear in a view that is
    // back in its pool.
    _picture->Clear();
    _imageUrl.clear();
}

void ArtSelfieWanderfeedView::Describe(TypeBuilder<ArtSelfieWanderfeedView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_openButton, _likeButton, OpenModal);
}

void ArtSelfieWanderfeedView::InitializeByContext(IContext& context) {
    context.Inject(_modalsBuilder);
    ReplaceOnClick(_openButton.Get(), this, &ArtSelfieWanderfeedView::OpenModal);
}

void ArtSelfieWanderfeedView::OpenModal() {
    if (!_modalsBuilder) return;
    const auto selfie = _modalsBuilder->CreateModalView<ArtSelfieModalController>(ModalsType::ArtSelfie);
    // Without a modals builder or a modal, the tap has no effect.
    if (!selfie) return;
    // Set before ShowModal, so the source is already known when the modal opens.
    selfie->ShowSource = "poi";
    selfie->ShowModal(ShowMode::Immediate);
}

}  // namespace QFN
