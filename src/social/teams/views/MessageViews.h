// The rows of the team chat: an ordinary message, a request for lives, a shared purchase, a team announcement, and the
// list that makes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "core/util/RewardsUtility.h"
#include "engine/animation/Ease.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Node.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/StreamProperties.h"
#include "ui/framework/views/ContextedUiBehaviour.h"

namespace QFN {

class AlphaGroup;
class Animator;
class AsyncAvatar;
class AsyncGif;
class AsyncImage;
class Button;
class HyperLinksHandler;
class ILocalizationManager;
class ISocialManager;
class IUIWalletManager;
class IUrlOpener;
class Image;
class LocalizedTextPro;
class MessageReactionsView;
class ScrollView;
class SortingGroup;
class StreamChatClientManager;
class Template;
class Text;
class UIRewardComponent;
class WalletManager;
using IWalletManager = WalletManager;

using IsLocalUserTest = std::function<bool(const Chat::User&)>;

/// One row of the chat list.
class IMessageView {
public:
    virtual ~IMessageView() = default;

    [[nodiscard]] virtual Node& LayoutRect() const = 0;
    [[nodiscard]] virtual const Chat::Message& Message() const = 0;
    /// Rows out of sight draw nothing.
    virtual void SetVisible(bool visible) = 0;
    /// With the row's hide motion when it has one.
    virtual void Destroy() = 0;
};

/// An ordinary message: author, age, text with links and a translation, one attachment, and the reactions.
class BaseMessageView : public ContextedUiBehaviour, public IMessageView {
public:
    static constexpr auto MESSAGE_TIMESTAMP = "MESSAGE_TIMESTAMP";
    static constexpr auto GENERIC_TIME_MESSAGE_SENT_JUSTNOW = "GENERIC_TIME_MESSAGE_SENT_JUSTNOW";
    static constexpr auto URL_REGEX_REPLACEMENT = "<color=#00CEFF><link=$1>$1</link></color>";

    static void Describe(TypeBuilder<BaseMessageView>& type);

    void Setup(const Chat::Message& message, MessageType messageType, bool isHeadless, bool isOwn);
    void SetupReactions(const Chat::Message& message, bool reactionsUpdate);
    void SetupClickCallback(std::function<void(BaseMessageView&)> callback) { _clickCallback = std::move(callback); }
    void SetupAttachmentClickCallback(std::function<void(const Chat::Message&)> callback) {
        _attachmentClickCallback = std::move(callback);
    }
    void SetupLayoutRefreshCallback(std::function<void()> callback) { _refreshCallback = std::move(callback); }

    [[nodiscard]] Node& LayoutRect() const override;
    [[nodiscard]] const Chat::Message& Message() const override { return _message; }
    void SetVisible(bool visible) override;
    void Destroy() override;
    /// The end of the "Hide" motion.
    void HideAnimationEnded() { GetNode().Destroy(); }

    [[nodiscard]] Node& EmojisAnchor() const { return *_emojisAnchor; }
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
    float _referenceWidth = 560;
    std::vector<Ref<Button>> _attachmentButtons;
    std::vector<Ref<Node>> _bgs;
    std::vector<Color> _textColors;
    Ref<Node> _translatedMessageHolder, _translatedMessageTextHolder, _originalMessageTextHolder;
    Ref<Button> _translateButton;

    std::function<void()> _refreshCallback;
    std::function<void(BaseMessageView&)> _clickCallback;
    std::function<void(const Chat::Message&)> _attachmentClickCallback;
    Service<ILocalizationManager> _localizationManager;
    Service<IUrlOpener> _urlOpener;
    std::string _attachmentUrl;
    bool _isLoading = false, _isEmptyText = false, _ignoreNextClick = false;
    AttachmentType _attachmentType = AttachmentType::None;
    std::optional<Chat::Attachment> _attachment;
    int _imageOrientation = 0;
    bool _shouldUseTranslatedText = true;
    Chat::Message _message;
    bool _isHeadless = false, _isOwn = false;
};

/// A row that plays its "Hide" motion before it goes, and hides by its alpha group.
class HidingMessageView : public ContextedUiBehaviour, public IMessageView {
public:
    static void Describe(TypeBuilder<HidingMessageView>& type);

    [[nodiscard]] Node& LayoutRect() const override { return *_root; }
    [[nodiscard]] const Chat::Message& Message() const override { return _message; }
    void SetVisible(bool visible) override;
    void Destroy() override;
    /// The end of the "Hide" motion.
    void HideAnimationEnded() { GetNode().Destroy(); }

protected:
    Ref<Animator> _hideAnimator;
    Ref<AlphaGroup> _rootCanvas;
    Ref<Node> _root;
    Chat::Message _message;
};

/// A team mate's (or the player's own) request for lives, with the lives given so far.
class AskForLivesView : public HidingMessageView {
public:
    static constexpr int MaxLivesHelp = 5;

    static void Describe(TypeBuilder<AskForLivesView>& type);

    void Setup(const Chat::Message& message, std::function<void(const Chat::Message&)> helpButtonClickedCallback,
               bool isLocalUser = false);
    /// The "give_life" score, 0 to 5.
    [[nodiscard]] static int GetLivesProgress(const Chat::Message& message);
    void SetupProgressImage(int receivedHelp);
    void SetButtonInteractable(bool interactable);
    [[nodiscard]] int ShownProgress() const { return _receivedHelp; }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;

private:
    void HelpClicked();
    void ShowProgressText(int progress);

    Ref<Animator> _helpAnimator;
    Ref<Text> _playerName, _progressText;
    Ref<Image> _progressImage;
    float _fillingDelay = 0.2f, _fillingTime = 0.5f;
    Ease _fillingEase = Ease::InOutSine;
    Ref<Button> _helpButton;
    std::vector<Ref<Node>> _buttonEnabledHolders, _buttonDisabledHolders;
    std::function<void(const Chat::Message&)> _helpButtonClickedCallback;
    int _receivedHelp = 0;
    StreamChatClientManager* _streamChatClientManager = nullptr;
};

/// A purchase that a team mate shared: the others may claim its gift once.
class IAPSharedMessageView : public HidingMessageView {
public:
    static void Describe(TypeBuilder<IAPSharedMessageView>& type);

    void Setup(const Chat::Message& message);
    [[nodiscard]] const RewardMap& Reward() const { return _reward; }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;

private:
    void ClaimClicked();

    Ref<Text> _buyerName;
    Ref<LocalizedTextPro> _packDescriptionText;
    Ref<UIRewardComponent> _rewardComponent;
    Ref<Button> _claimButton;
    Service<IWalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<ILocalizationManager> _localizationManager;
    Service<ISocialManager> _socialManager;
    class IConfig* _config = nullptr;
    RewardMap _reward;
    std::string _productUid;
    bool _claimed = false;
};

/// A line of the team's history: created, joined, left, kicked, admin rights, new name or description.
class SystemMessageView : public Component, public IMessageView {
public:
    static void Describe(TypeBuilder<SystemMessageView>& type);

    void Setup(const Chat::Message& message) { _message = message; }
    void SetupText(const std::string& text);

    [[nodiscard]] Node& LayoutRect() const override { return *_root; }
    [[nodiscard]] const Chat::Message& Message() const override { return _message; }
    void SetVisible(bool visible) override;
    void Destroy() override { GetNode().Destroy(); }

private:
    Ref<AlphaGroup> _rootCanvas;
    Ref<Node> _root;
    Ref<Text> _messageText;
    Chat::Message _message;
};

/// Makes the chat's rows: a view by kind and author, consecutive messages of one author grouped under one header,
/// rows out of sight switched off, and rows updated, regrouped or removed as the chat reports.
class MessageViewFactory : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<MessageViewFactory>& type);

    void Setup(std::function<void(const Chat::Message&)> helpClickCallback,
               std::function<void(BaseMessageView&)> messageClickCallback,
               std::function<void(const Chat::Message&)> attachmentClickCallback, IsLocalUserTest isLocalUser,
               std::function<void()> layoutRefreshCallback);
    void StartLoading();
    void Clear();
    void AddMessage(const Chat::Message& message);
    void UpdateMessage(const Chat::Message& message);
    void DeleteMessage(const Chat::Message& message);
    void UpdateMessageReactions(const Chat::Message& message);

    [[nodiscard]] static MessageType GetMessageType(const Chat::Message& message);
    /// In display order, oldest first.
    [[nodiscard]] const std::vector<IMessageView*>& Views() const { return _messageViewsCache; }

protected:
    void InitWithContextInternal(IContext& context) override;
    void LateUpdate() override;

private:
    [[nodiscard]] IMessageView* Find(const std::string& id) const;
    void Remove(IMessageView& view);
    [[nodiscard]] bool IsBeforeJoining(const Chat::Message& message) const;
    [[nodiscard]] std::string SystemText(MessageType kind, const Chat::Message& message) const;
    template <class View>
    View* Make(const Asset<Template>& pattern);

    Ref<Node> _listRoot, _viewport;
    Ref<ScrollView> _scrollArea;
    Asset<Template> _localMessageTemplate, _localAskForLivesTemplate, _otherMessageTemplate, _otherAskForLivesTemplate,
        _createdTeamTemplate, _joinedTeamTemplate, _leftTeamTemplate, _kickedTemplate, _adminToggledTemplate,
        _teamInfoEditedTemplate, _iapSharedTemplate, _loadingTemplate;
    Service<ILocalizationManager> _localizationManager;
    StreamChatClientManager* _streamChatClientManager = nullptr;
    Ref<Node> _loadingView;
    std::vector<IMessageView*> _messageViewsCache;
    std::vector<Ref<Component>> _messageViewRefs;
    std::function<void(const Chat::Message&)> _helpClickedCallback, _attachmentClickCallback;
    std::function<void(BaseMessageView&)> _messageClickCallback;
    IsLocalUserTest _isLocalUser;
    std::function<void()> _layoutRefreshCallback;
    std::optional<Chat::Message> _previousMessage;
    std::map<MessageType, Asset<Template>> _templateBySystemMessageType;
    std::map<MessageType, std::string> _textBySystemMessageType;
};

}  // namespace QFN
