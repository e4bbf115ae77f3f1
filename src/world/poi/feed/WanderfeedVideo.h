// The photo feed's videos: a preview with a title and a play mark that a tap hands to the full-screen player, as a
// video of the game's own or in the in-app web view.
#pragma once

#include <optional>

#include "world/poi/feed/WanderfeedItem.h"
#include "world/poi/screens/POIFullScreenPlayer.h"

namespace QFN {

class POIVideoContent;
class StillMotionVideo;

/// Where a video's rectangle stood in its item, to take it back there.
struct WanderfeedCachedTransformData {
    explicit WanderfeedCachedTransformData(const Node& node);
    /// Puts the rectangle back under its parent, as its second child, and eases it home; `done` follows the move.
    void Restore(Node& node, Owner owner, std::function<void()> done) const;

    Ref<Node> Parent;
    Vec3 LocalPosition, LocalScale;
    Vec2 Size, AnchorMin, AnchorMax, Pivot;
};

QFN_ENUM(PreparationState, int, NotPrepared = 0, Preparing = 1, Prepared = 2);

/// What the desktop has for the phone's in-app web view: a frame that takes an address, fades in and out, and plays
/// the video of an embed address as the game's own moving picture of its poster.
class InAppWebView : public Component {
public:
    static void Describe(TypeBuilder<InAppWebView>& type);

    void LoadUrl(std::string url);
    void Reload();
    void CleanCache() { _poster = nullptr; }
    void SetPoster(std::shared_ptr<const Sprite> poster) { _poster = std::move(poster); }
    void Show(float seconds);
    void Hide(float seconds);
    [[nodiscard]] const std::string& Url() const { return _url; }

    /// Asked before it closes; an answer of true lets it.
    std::function<bool()> onShouldClose;

private:
    Ref<Text> _addressText;
    Ref<StillMotionVideo> _video;
    std::string _url;
    std::shared_ptr<const Sprite> _poster;
    int _loads = 0;
};

/// Opens, closes and reloads the in-app web view.
class WebViewWrapper : public Component {
public:
    static constexpr std::string_view Blank = "about:blank";
    static void Describe(TypeBuilder<WebViewWrapper>& type);

    [[nodiscard]] bool Opened() const { return _opened; }
    void Open(const std::string& url);
    void Close();
    void OpenBlank();
    void Reload();
    void CleanCache();
    [[nodiscard]] InAppWebView* WebView() const { return _webView.Get(); }

private:
    void OnDestroy() override;

    Ref<InAppWebView> _webView;
    bool _opened = false, _closeAnswerRegistered = false;
    std::string _lastOpenedUrl;
};

/// The shared part of both video views.
class WanderfeedVideoViewBase : public Component,
                                public IWanderfeedView,
                                public IContextInitializable,
                                public IContentResultReciever,
                                public IPoolItem,
                                public IAdoptedVideoView {
public:
    void InitializeByContext(IContext& context) override;
    void Setup(const POIContentBase& content, Node& holder) override;
    void StartLoading() override;
    void ReceiveResult(const IContentResult& result) override;
    [[nodiscard]] Button* GetTapButton() override { return nullptr; }
    [[nodiscard]] Node& HolderTransform() override { return *_holderTransform; }

    void OnInstantiate() override { SetActive(false); }
    void OnSpawn() override { SetActive(true); }
    void OnRelease() override;

    [[nodiscard]] bool TitleShown() const;

protected:
    [[nodiscard]] virtual std::string_view WrongContentMessage() const = 0;
    virtual void ShowPreview(const std::shared_ptr<const Sprite>& sprite);
    void ShowTitleHolder();
    void LeaveTask();
    void OnDestroy() override { LeaveTask(); }

    Ref<Node> _titleHolder;
    Ref<Text> _titleText;
    Ref<AsyncLoadableImage> _previewImage;
    Ref<Node> _previewLoadingIndicator;
    Ref<Button> _previewButton;
    Ref<Node> _playIcon;
    Ref<Node> _holderTransform;
    Service<ImageContentCacheSystem> _imageCache;
    Service<POIFullScreenPlayer> _fullScreenPlayer;
    const POIVideoContent* _content = nullptr;
    bool _isLoadingPreviewSprite = false;
    std::shared_ptr<ContentTask> _previewLoadTask;
    std::shared_ptr<const Sprite> _previewSprite;
    std::optional<WanderfeedCachedTransformData> _cachedTransformData;
};

/// A video that the game plays itself, with the full-screen player's controls.
class VideoWanderfeedView : public WanderfeedVideoViewBase {
public:
    static void Describe(TypeBuilder<VideoWanderfeedView>& type);

    void InitializeByContext(IContext& context) override;
    void OnRelease() override;
    bool FullScreenStop() override;
    [[nodiscard]] bool IsOrientable() const override { return true; }
    void StartFullScreen();

    [[nodiscard]] PreparationState State() const { return _preparationState; }

private:
    [[nodiscard]] std::string_view WrongContentMessage() const override {
        return "Invalid Argument: VideoWanderfeedView can only render POIVideoContent";
    }
    void ShowPreview(const std::shared_ptr<const Sprite>& sprite) override;
    void Update() override;
    void OnRenderTapped();

    Ref<Node> _renderImage, _videoLoadingIndicator;
    Ref<Button> _renderButton;
    Ref<StillMotionVideo> _video;
    Service<POIVideoControls> _videoControls;
    bool _isPlaying = false;
    PreparationState _preparationState = PreparationState::NotPrepared;
    PreparationState _prevPreparationState = PreparationState::NotPrepared;
};

/// A video of the web, played in the in-app web view through its embed address.
class WebVideoWanderfeedView : public WanderfeedVideoViewBase {
public:
    static void Describe(TypeBuilder<WebVideoWanderfeedView>& type);

    void InitializeByContext(IContext& context) override;
    void OnRelease() override;
    bool FullScreenStop() override;
    [[nodiscard]] bool IsOrientable() const override { return false; }
    void OpenVideo();

    /// The embed address of a watch-page address or a bare id.
    [[nodiscard]] std::string EmbedUrl(const std::string& videoUrl) const;
    [[nodiscard]] WebViewWrapper& WebView() const { return *_webViewWrapper; }

private:
    [[nodiscard]] std::string_view WrongContentMessage() const override {
        return "Invalid Argument: WebWanderfeedView can only render POIVideoContent";
    }

    std::string YoutubeStandardUrlPrefix = "https://www.youtube.com/watch?v=";
    std::string YoutubeUrlFormat =
        "https://www.youtube.com/embed/{0}?mute=1&autoplay=1&showinfo=0&fs=0&loop=1&rel=0&modestbranding=1&autohide=1";
    Ref<WebViewWrapper> _webViewWrapper;
};

}  // namespace QFN
