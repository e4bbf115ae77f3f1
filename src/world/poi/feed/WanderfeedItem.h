// One item of the photo feed, and the views that show its content: a citation, a picture or the art selfie's
// invitation. The videos' views are in WanderfeedVideo.h.
#pragma once

#include <optional>
#include <string>

#include "assets/images/ContentTask.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/scene/ActivePoolItem.h"
#include "ui/widgets/text/ExpandableTextController.h"
#include "world/poi/screens/POIScreenComponents.h"

namespace QFN {

class AsyncAvatar;
class AsyncLoadableImage;
class Button;
class ExpandableTextController;
class IModalsBuilder;
class INetworkStatusObserver;
class ImageContentCacheSystem;
class IPOIVisualContent;
class LikesWidget;
class POIContentBase;
class POIManager;
class POIUIVisualSettings;
class ShareButton;
class Text;
class IWanderfeedViewSpawner;
class IResizableItemsContainer;

/// What shows one content inside an item.
class IWanderfeedView {
public:
    virtual ~IWanderfeedView() = default;
    virtual void Setup(const POIContentBase& content, Node& holder) = 0;
    virtual void StartLoading() = 0;
    /// The button whose double tap likes the content; none where a tap does something else.
    [[nodiscard]] virtual Button* GetTapButton() = 0;
};

/// Lends the items their content views from its pools.
class IWanderfeedViewSpawner {
public:
    virtual ~IWanderfeedViewSpawner() = default;
    /// Null for a kind of content that has no view.
    virtual IWanderfeedView* SpawnView(Node& holder, const POIContentBase& content) = 0;
    virtual void ReleaseView(IWanderfeedView& view) = 0;
};

/// Makes room below an item whose description grew or shrank.
class IResizableItemsContainer {
public:
    virtual ~IResizableItemsContainer() = default;
    virtual void ChangeSize(float delta, const std::string& callerContentUid) = 0;
};

/// Shows a picture named by a content: one from the web through the image cache, or one that ships with the game.
class WanderfeedPicture : public Component, public IContentResultReciever {
public:
    static void Describe(TypeBuilder<WanderfeedPicture>& type);

    void Init(Service<ImageContentCacheSystem> imageCache) { _imageCache = imageCache; }
    /// Answers whether the picture was shown at once.
    bool Load(const std::string& address);
    void Clear();
    [[nodiscard]] bool IsLoading() const { return _task != nullptr; }
    void ReceiveResult(const IContentResult& result) override;

    /// Called when a picture is shown, at once or later.
    std::function<void()> onShown;

private:
    void OnDestroy() override { Leave(); }
    void Leave();
    void ShowSprite(const std::shared_ptr<const Sprite>& sprite);

    Ref<AsyncLoadableImage> _image;
    Ref<Node> _loadingIndicator;
    Service<ImageContentCacheSystem> _imageCache;
    std::shared_ptr<ContentTask> _task;
};

/// One content of the feed: the author and titles above, the content's view in the holder, and the likes, the share
/// and the description below.
class WanderfeedItem : public Component,
                       public IContextInitializable,
                       public IPoolItem,
                       public ICullable,
                       public IExpandableTextParent {
public:
    static void Describe(TypeBuilder<WanderfeedItem>& type);

    void InitializeByContext(IContext& context) override;
    void Setup(IResizableItemsContainer& container, const POIContentBase& content, float holderHeight, float width);
    void StartLoading();
    /// The tutorial's pointing hand over the content.
    void Highlight();

    void OnInstantiate() override { SetActive(false); }
    void OnSpawn() override { SetActive(true); }
    void OnRelease() override;

    [[nodiscard]] Rect WorldRect() const override;
    void Cull() override;
    void UnCull() override;

    void ChangeSize(float delta) override;

    [[nodiscard]] Node& SelfTransform() { return GetNode(); }
    [[nodiscard]] const std::string& ContentUid() const { return _contentUid; }
    [[nodiscard]] LikesWidget& LikesWidgetRef() const { return *_likesWidget; }
    [[nodiscard]] IWanderfeedView* View() const { return _wanderfeedView; }

private:
    void OnSocialButton();
    void Layout(bool textContent, float holderHeight, float width);

    Ref<Node> _canvas;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Text> _titleText, _subTitleText;
    Ref<Node> _holderTransform;
    Ref<LikesWidget> _likesWidget;
    Ref<ShareButton> _shareButton;
    Ref<Button> _socialUrlButton;
    Ref<ExpandableTextController> _expandableTextController;
    Ref<Node> _bottomBar;
    std::vector<Ref<Node>> _toggleableObjects;
    Ref<Node> _topBarRegularRef, _topBarTextContentRef, _bottomBarRegularRef, _bottomBarTextContentRef;

    Service<class ILocalizationManager> _localization;
    Service<class IUrlOpener> _urlOpener;
    Service<POIUIVisualSettings> _visualSettings;
    Service<IWanderfeedViewSpawner> _viewSpawner;
    IResizableItemsContainer* _container = nullptr;
    const POIContentBase* _content = nullptr;
    const IPOIVisualContent* _visualContent = nullptr;
    IWanderfeedView* _wanderfeedView = nullptr;
    std::string _contentUid;
    float _initialHeight = 0;
    Ref<Node> _tapHand;
};

/// A citation of the point of interest, with the picture of its person or of its wonder.
class TextWanderfeedView : public Component, public IWanderfeedView, public IContextInitializable, public IPoolItem {
public:
    static void Describe(TypeBuilder<TextWanderfeedView>& type);

    void InitializeByContext(IContext& context) override;
    void Setup(const POIContentBase& content, Node& holder) override;
    void StartLoading() override {}
    [[nodiscard]] Button* GetTapButton() override { return _tapButton.Get(); }

    void OnInstantiate() override { SetActive(false); }
    void OnSpawn() override { SetActive(true); }
    void OnRelease() override { SetActive(false); }

private:
    void ShowPodiums(bool person, bool wonder);

    Ref<Text> _titleText, _subTitleText, _messageText;
    Ref<AsyncLoadableImage> _personImage, _wonderImage;
    Ref<Node> _personPodium, _wonderPodium;
    Ref<Button> _tapButton;
    Service<POIManager> _poiManager;
    Service<INetworkStatusObserver> _networkStatus;
    Service<class ILocalizationManager> _localization;
};

/// A photograph, with its place number in a corner.
class ImageWanderfeedView : public Component, public IWanderfeedView, public IContextInitializable, public IPoolItem {
public:
    static void Describe(TypeBuilder<ImageWanderfeedView>& type);

    void InitializeByContext(IContext& context) override;
    void Setup(const POIContentBase& content, Node& holder) override;
    void StartLoading() override;
    [[nodiscard]] Button* GetTapButton() override { return _tapButton.Get(); }

    void OnInstantiate() override { SetActive(false); }
    void OnSpawn() override { SetActive(true); }
    void OnRelease() override;

private:
    Ref<WanderfeedPicture> _picture;
    Ref<Text> _placeNumberText;
    Ref<Node> _placeNumberHolder;
    Ref<Button> _tapButton;
    std::string _imageUrl;
};

/// The invitation to take an art selfie.
class ArtSelfieWanderfeedView : public Component,
                                public IWanderfeedView,
                                public IContextInitializable,
                                public IPoolItem {
public:
    static void Describe(TypeBuilder<ArtSelfieWanderfeedView>& type);

    void InitializeByContext(IContext& context) override;
    void Setup(const POIContentBase&, Node&) override {}
    void StartLoading() override {}
    [[nodiscard]] Button* GetTapButton() override { return _likeButton.Get(); }
    void OpenModal();

    void OnInstantiate() override { SetActive(false); }
    void OnSpawn() override { SetActive(true); }
    void OnRelease() override { SetActive(false); }

private:
    Ref<Button> _openButton, _likeButton;
    Service<IModalsBuilder> _modalsBuilder;
};

}  // namespace QFN
