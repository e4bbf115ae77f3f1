/*
 * Runs the video entries of the feed: a poster in the list, and a full-screen mode that borrows
 * the entry's holder node. The shared base takes the content and finds the poster by name, from
 * the image cache or through a loading task. Opening saves the holder's layout and then hands the
 * view to POIFullScreenPlayer; FullScreenStop animates the holder back from that saved layout.
 * VideoWanderfeedView plays through its own video component, while WebVideoWanderfeedView opens an
 * embed address in an InAppWebView behind WebViewWrapper. OnRelease drops the content, the task
 * and the saved layout.
 */
#include "world/poi/feed/WanderfeedVideo.h"

#include <stdexcept>

#include "assets/images/ImageContentCacheSystem.h"
#include "assets/loadable/AsyncLoadable.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "util/UriBuilderExtensions.h"
#include "world/poi/POIContent.h"

namespace QFN {
namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty search text is found at every position, so the loop below would never end.
    if (what.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

WanderfeedCachedTransformData::WanderfeedCachedTransformData(const Node& node)
    : Parent(node.Parent()),
      LocalPosition(node.LocalPosition()),
      LocalScale(node.Scale()),
      Size(node.Size()),
      AnchorMin(node.AnchorMin()),
      AnchorMax(node.AnchorMax()),
      Pivot(node.Pivot()) {}

// Puts the node back under its saved parent, then animates it to the saved layout over 0.4 s. The
// sibling index and the rotation are not saved values: they are always 1 and zero. All tweens
// share one duration and ease, so done is attached to the move alone and runs when that ends.
void WanderfeedCachedTransformData::Restore(Node& node, Owner owner, std::function<void()> done) const {
    if (Parent) {
        node.SetParent(Parent.Get(), true);
        node.SetSiblingIndex(1);
    }
    constexpr float duration = 0.4f;
    Node* target = &node;
    // The lambda captures copies of the start and target values, not this object, because the
    // owner may reset the snapshot while the tween still runs.
    const Vec2 pivot = node.Pivot(), anchorMin = node.AnchorMin(), anchorMax = node.AnchorMax();
    const Vec2 toPivot = Pivot, toMin = AnchorMin, toMax = AnchorMax;
    // Pivot and anchors are blended by hand from one progress value: a pivot going from 0.5 to 0
    // stands at 0.25 when t is 0.5.
    Tweens::Value(owner, 0.f, 1.f, duration, [=](float t) {
        target->SetPivot(glm::mix(pivot, toPivot, t));
        target->SetAnchors(glm::mix(anchorMin, toMin, t), glm::mix(anchorMax, toMax, t));
    }).SetEase(Ease::OutCubic);
    Tweens::Rotate(node, Vec3(0), duration).SetEase(Ease::OutCubic);
    Tweens::Resize(node, Size, duration).SetEase(Ease::OutCubic);
    Tweens::Scale(node, LocalScale, duration).SetEase(Ease::OutCubic);
    Tweens::MoveLocal(node, LocalPosition, duration).SetEase(Ease::OutCubic).OnComplete(owner, std::move(done));
}

void InAppWebView::Describe(TypeBuilder<InAppWebView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_addressText, _video);
}

// Remembers the address for Reload and counts every call, reloads and blank pages included. For a
// real address, the stored poster is handed to the video component; without a poster, or for the
// blank page, the video stops. The address text is left empty for the blank page.
void InAppWebView::LoadUrl(std::string url) {
    _url = std::move(url);
    ++_loads;
    if (_addressText) _addressText->SetText(_url == WebViewWrapper::Blank ? std::string() : _url);
    if (!_video) return;
    if (_poster && _url != WebViewWrapper::Blank) {
        _video->Prepare(_poster);
    } else {
        _video->Stop();
    }
}

// LoadUrl takes its argument by value, so passing _url itself is no clash with the move into _url.
void InAppWebView::Reload() { LoadUrl(_url); }

void InAppWebView::Show(float seconds) {
    // The node has to be active before the fade starts, and From(0) keeps it from flashing up at
    // its old opacity.
    GetNode().SetActive(true);
    Tweens::Fade(GetNode(), 1, seconds).From(0.f);
}

void InAppWebView::Hide(float seconds) {
    if (_video) _video->Stop();
    // The node stays active until the fade has ended, otherwise it would vanish at once.
    Tweens::Fade(GetNode(), 0, seconds).OnComplete(this, [this] { GetNode().SetActive(false); });
}

void WebViewWrapper::Describe(TypeBuilder<WebViewWrapper>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_webView);
}

void WebViewWrapper::Open(const std::string& url) {
    _webView->SetEnabled(true);
    if (_lastOpenedUrl.empty() || _lastOpenedUrl == url) {
        _webView->LoadUrl(url);
    } else {
        _webView->Reload();
    }
    _lastOpenedUrl = url;
    _opened = true;
    _webView->Show(0.4f);
}

void WebViewWrapper::Close() {
    if (_webView) {
        // The exchange installs the handler on the first call and skips it on later ones, until
        // the handler has run and cleared the flag.
        if (!std::exchange(_closeAnswerRegistered, true)) {
            _webView->onShouldClose = [this] {
                _webView->onShouldClose = nullptr;
                _closeAnswerRegistered = false;
                return true;
            };
        }
        _webView->Hide(0.4f);
        _webView->SetEnabled(false);
        // With no last address stored, the next Open loads its address anew and does not take the
        // reload branch.
        _lastOpenedUrl.clear();
    }
    _opened = false;
}

// Leaves _opened as it is: only the page changes, not whether the wrapper counts as open.
void WebViewWrapper::OpenBlank() {
    _lastOpenedUrl = std::string(Blank);
    if (_webView) _webView->LoadUrl(_lastOpenedUrl);
}

void WebViewWrapper::Reload() {
    if (_webView) _webView->Reload();
}

void WebViewWrapper::CleanCache() {
    if (_webView) _webView->CleanCache();
}

void WebViewWrapper::OnDestroy() {
    if (_webView) _webView->GetNode().Destroy();
}

// Both services may be absent. Without the cache, posters with a web address are not loaded;
// without the player, taps on the preview do nothing.
void WanderfeedVideoViewBase::InitializeByContext(IContext& context) {
    _imageCache = context.TryResolve<ImageContentCacheSystem>();
    _fullScreenPlayer = context.TryResolve<POIFullScreenPlayer>();
}

void WanderfeedVideoViewBase::Setup(const POIContentBase& content, Node& holder) {
    const auto* video = dynamic_cast<const POIVideoContent*>(&content);
    // Content of another type is refused before any field changes.
    if (!video) throw std::invalid_argument(std::string(WrongContentMessage()));
    // Must be set before ShowTitleHolder, which reads the text from _content.
    _content = video;
    ShowTitleHolder();
    _titleText->SetText(video->PreviewText());
    _holderTransform = &holder;
}

bool WanderfeedVideoViewBase::TitleShown() const { return _titleHolder && _titleHolder->IsActive(); }

void WanderfeedVideoViewBase::ShowTitleHolder() {
    // A text of nothing but whitespace counts as no title and hides the holder.
    SetActiveSafe(_titleHolder, _content && !Trim(_content->PreviewText()).empty());
}

void WanderfeedVideoViewBase::StartLoading() {
    if (!_content) return;
    const std::string& address = _content->PreviewImageUrl();
    std::shared_ptr<const Sprite> sprite;
    // A poster of the game's own goes by its name.
    if (!IsWebAddress(address)) {
        // An empty address passes null, which ends the loading state and shows the image node
        // without giving it a new sprite.
        ShowPreview(address.empty() ? nullptr : FindAsset<Sprite>(address));
        return;
    }
    std::shared_ptr<ContentTask> task;
    if (_imageCache && _imageCache->TryGetCachedSprite(address, std::string(POIConstants::ContentTag), sprite, task)) {
        ShowPreview(sprite);
        return;
    }
    // Neither a sprite nor a task means there is nothing to wait for, so the preview stays as it
    // was.
    if (!task) return;
    task->AddReceiver(this);
    SetActiveSafe(_previewLoadingIndicator, true);
    _previewImage->GetNode().SetActive(false);
    // Holds back full screen and the video view's Update until the poster has arrived.
    _isLoadingPreviewSprite = true;
    _previewLoadTask = task;
}

void WanderfeedVideoViewBase::ReceiveResult(const IContentResult& result) {
    if (!GetNode().IsActiveInTree()) return;
    if (!result.Sprite) throw std::invalid_argument("Video Wanderfeed View received content of type none");
    ShowPreview(result.Sprite);
    _isLoadingPreviewSprite = false;
    _previewLoadTask = nullptr;
}

void WanderfeedVideoViewBase::ShowPreview(const std::shared_ptr<const Sprite>& sprite) {
    SetActiveSafe(_previewLoadingIndicator, false);
    // Kept because both views pass it on as the poster when full screen starts.
    _previewSprite = sprite;
    if (sprite) _previewImage->Show(sprite);
    _previewImage->GetNode().SetActive(true);
}

// Unregisters before dropping the task, so that a result arriving later is not delivered to a view
// that has moved on.
void WanderfeedVideoViewBase::LeaveTask() {
    if (_previewLoadTask) _previewLoadTask->RemoveReceiver(this);
    _previewLoadTask = nullptr;
}

void WanderfeedVideoViewBase::OnRelease() {
    GetNode().SetActive(false);
    _content = nullptr;
    _isLoadingPreviewSprite = false;
    LeaveTask();
    _previewImage->Hide();
    _previewSprite = nullptr;
    SetActiveSafe(_previewLoadingIndicator, false);
}

void VideoWanderfeedView::Describe(TypeBuilder<VideoWanderfeedView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_renderImage, _previewImage, _previewLoadingIndicator, _videoLoadingIndicator, _playIcon, _titleHolder,
                _titleText, _previewButton, _renderButton, _video, StartFullScreen);
}

void VideoWanderfeedView::InitializeByContext(IContext& context) {
    WanderfeedVideoViewBase::InitializeByContext(context);
    _videoControls = context.TryResolve<POIVideoControls>();
    ReplaceOnClick(_previewButton.Get(), this, &VideoWanderfeedView::StartFullScreen);
    ReplaceOnClick(_renderButton.Get(), this, &VideoWanderfeedView::OnRenderTapped);
}

void VideoWanderfeedView::ShowPreview(const std::shared_ptr<const Sprite>& sprite) {
    WanderfeedVideoViewBase::ShowPreview(sprite);
    SetActiveSafe(_renderImage, true);
}

void VideoWanderfeedView::OnRenderTapped() {
    // Taps on the picture toggle the controls only during playback.
    if (_videoControls && _isPlaying) _videoControls->ShowHide();
}

// Ignored while already playing, while the poster is loading, or when the holder or the player is
// missing. The holder's layout is saved before Adopt, as FullScreenStop needs the layout from
// before full screen.
void VideoWanderfeedView::StartFullScreen() {
    if (_isPlaying || _isLoadingPreviewSprite || !_holderTransform || !_fullScreenPlayer) return;
    _previewButton->SetInteractable(false);
    SetActiveSafe(_playIcon, false);
    _cachedTransformData.emplace(*_holderTransform);
    AudioProxy::MuteMusic(true);
    if (_preparationState == PreparationState::NotPrepared) _preparationState = PreparationState::Preparing;
    SetActiveSafe(_titleHolder, false);
    _isPlaying = true;
    if (_content) Analytics::LogEvent(WanderfeedEngagementEvent(_content->Uid()));
    // The game's own playback starts from the poster, and is ready at once; the film follows once it is open.
    if (_video && _previewSprite) {
        _video->Prepare(_previewSprite, _content ? _content->VideoUrl() : std::string());
        _preparationState = PreparationState::Prepared;
    }
    _fullScreenPlayer->Adopt(*this);
}

// Returns false when there is nothing to stop. Sound and title change at once, but the button, the
// play icon and the preparation state wait for the 0.4 s return, so the preview can't be tapped
// while the holder is still moving.
bool VideoWanderfeedView::FullScreenStop() {
    if (!_isPlaying || _isLoadingPreviewSprite) return false;
    if (!_cachedTransformData) throw std::logic_error("RenderImage should only be allowed to tap in full screen");
    AudioProxy::MuteMusic(false);
    if (_video) _video->Stop();
    ShowTitleHolder();
    _isPlaying = false;
    _cachedTransformData->Restore(*_holderTransform, this, [this] {
        _preparationState = PreparationState::NotPrepared;
        _previewButton->SetInteractable(true);
        SetActiveSafe(_playIcon, true);
        _cachedTransformData.reset();
    });
    return true;
}

void VideoWanderfeedView::Update() {
    // Acts only on a change of state, and not during poster loading, when StartLoading has hidden
    // the preview image itself.
    if (_isLoadingPreviewSprite || _preparationState == _prevPreparationState) return;
    _prevPreparationState = _preparationState;
    _previewImage->GetNode().SetActive(_preparationState != PreparationState::Prepared);
    SetActiveSafe(_videoLoadingIndicator, _preparationState == PreparationState::Preparing);
}

void VideoWanderfeedView::OnRelease() {
    WanderfeedVideoViewBase::OnRelease();
    _isPlaying = false;
    // Setting both to the same value leaves Update no change to act on after the release.
    _preparationState = _prevPreparationState = PreparationState::NotPrepared;
    if (_video) _video->Stop();
    SetActiveSafe(_videoLoadingIndicator, false);
    _cachedTransformData.reset();
    _holderTransform = nullptr;
}

void WebVideoWanderfeedView::Describe(TypeBuilder<WebVideoWanderfeedView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(YoutubeStandardUrlPrefix, YoutubeUrlFormat, _titleHolder, _titleText, _previewImage,
                _previewLoadingIndicator, _webViewWrapper, _previewButton, _playIcon, OpenVideo);
}

void WebVideoWanderfeedView::InitializeByContext(IContext& context) {
    WanderfeedVideoViewBase::InitializeByContext(context);
    ReplaceOnClick(_previewButton.Get(), this, &WebVideoWanderfeedView::OpenVideo);
}

// Cuts the standard prefix off the address and puts the rest into the format: a rest of "abc" in
// "x/{0}/y" gives "x/abc/y". An address without the prefix goes in whole.
std::string WebVideoWanderfeedView::EmbedUrl(const std::string& videoUrl) const {
    std::string id = videoUrl;
    ReplaceAll(id, YoutubeStandardUrlPrefix, "");
    std::string url = YoutubeUrlFormat;
    ReplaceAll(url, "{0}", id);
    return url;
}

void WebVideoWanderfeedView::OpenVideo() {
    if (_isLoadingPreviewSprite || _webViewWrapper->Opened() || !_content || !_holderTransform || !_fullScreenPlayer)
        return;
    const std::string url = EmbedUrl(_content->VideoUrl());
    _previewButton->SetInteractable(false);
    SetActiveSafe(_playIcon, false);
    SetActiveSafe(_titleHolder, false);
    _cachedTransformData.emplace(*_holderTransform);
    // The poster must be in place before Open, because LoadUrl reads it when the page loads.
    if (InAppWebView* view = _webViewWrapper->WebView()) view->SetPoster(_previewSprite);
    // The page opens from the callback given to Adopt, not here. Until it runs, the wrapper is not
    // open and FullScreenStop returns false; the disabled button blocks a second tap meanwhile.
    // The address is captured by value, as the local is gone by then.
    _fullScreenPlayer->Adopt(*this, Bind(this, [this, url] {
        AudioProxy::MuteMusic(true);
        _webViewWrapper->Open(url);
    }));
}

bool WebVideoWanderfeedView::FullScreenStop() {
    if (!_webViewWrapper->Opened() || _isLoadingPreviewSprite) return false;
    _webViewWrapper->Close();
    // Unlike the other view, this one keeps the music muted and the title hidden until the holder
    // is back in place. The page reload and the cache clearing wait for that moment too.
    _cachedTransformData->Restore(*_holderTransform, this, [this] {
        _cachedTransformData.reset();
        AudioProxy::MuteMusic(false);
        ShowTitleHolder();
        _previewButton->SetInteractable(true);
        SetActiveSafe(_playIcon, true);
        _webViewWrapper->Reload();
        _webViewWrapper->CleanCache();
    });
    return true;
}

void WebVideoWanderfeedView::OnRelease() {
    WanderfeedVideoViewBase::OnRelease();
    // Closing here also clears the stored address and the opened flag, so the next content doesn't
    // inherit them.
    _webViewWrapper->Close();
    _cachedTransformData.reset();
}

}  // namespace QFN
