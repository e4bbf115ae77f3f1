// Reactions on team chat messages: the set a player may give, the chips under a message, the row of reaction buttons,
// and the dialogs of actions on one message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "platform/chat/ChatRecords.h"

namespace QFN {

class Animator;
class BaseMessageView;
class Button;
class Image;
class ScrollView;
class StreamChatClientManager;
class Template;
class Text;

using ReactionSelectedCallback = std::function<void(const Chat::Message&, const std::string&)>;
using MessageCallback = std::function<void(const Chat::Message&)>;

/// The reactions that players may give, as the data asset "ReactionsConfig".
class ReactionsConfig {
public:
    struct ReactionConfig {
        static void Describe(TypeBuilder<ReactionConfig>& type);

        std::string ReactionUid;
        Asset<Sprite> ReactionIcon;
    };

    static void Describe(TypeBuilder<ReactionsConfig>& type);

    /// Drops the entries without an icon, and the later ones of a uid. The asset is shared, so this fills a cache.
    void Init() const;

    mutable std::vector<ReactionConfig> Reactions;
    mutable OrderedMap<std::string, ReactionConfig> ReactionsDictionary;

private:
    std::vector<ReactionConfig> _reactions;
};

/// One chip under a message: the icon and, from two up, the count.
class MessageReactionView : public Component {
public:
    static void Describe(TypeBuilder<MessageReactionView>& type);

    void Setup(const Asset<Sprite>& reactionIcon, int score, bool animate);
    void HighlightAnimationCompleted();
    void ClearHighlight();

protected:
    void OnDisable() override { ClearHighlight(); }

private:
    Ref<Text> _scoreText;
    std::vector<Ref<Image>> _images;
    Asset<Template> _highlightEffect;
    Ref<Node> _effectParent;
    Ref<Animator> _animator;
};

/// The chips of every reaction a message has.
class MessageReactionsView : public Component {
public:
    static void Describe(TypeBuilder<MessageReactionsView>& type);

    void Setup(const Chat::Message& message, bool reactionsUpdate);

private:
    Asset<ReactionsConfig> _reactionsConfig = "ReactionsConfig";
    Ref<Node> _root;
    Asset<Template> _reactionTemplate;
    OrderedMap<std::string, Ref<MessageReactionView>> _currentReactions;
};

/// One reaction button, lit while the player has given that reaction.
class ReactionsDialogReactionView : public Component {
public:
    static void Describe(TypeBuilder<ReactionsDialogReactionView>& type);

    void Setup(const Asset<Sprite>& reactionIcon, std::function<void()> clickCallback);
    void ToggleSelection() { SetSelected(!_isSelected); }
    void SetSelected(bool isSelected);
    [[nodiscard]] bool IsSelected() const { return _isSelected; }

private:
    Ref<Button> _button;
    std::vector<Ref<Image>> _images;
    std::vector<Ref<Node>> _selectedHolder;
    std::function<void()> _clickCallback;
    bool _isSelected = false;
};

/// The row of reaction buttons for one message.
class ReactionsDialog : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<ReactionsDialog>& type);

    void Setup(const Chat::Message& message, ReactionSelectedCallback reactionSelectedCallback);
    void RefreshSelectedReactions();
    [[nodiscard]] ReactionsDialogReactionView* Button(const std::string& uid) const;

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    void Selected(const std::string& uid);

    Asset<ReactionsConfig> _reactionsConfig = "ReactionsConfig";
    Ref<Node> _reactionsRoot;
    Asset<Template> _reactionButtonTemplate;
    ReactionSelectedCallback _reactionSelectedCallback;
    OrderedMap<std::string, Ref<ReactionsDialogReactionView>> _reactionViews;
    StreamChatClientManager* _streamChatClientManager = nullptr;
    std::optional<Chat::Message> _message;
};

/// Delete for the player's own message, report for a team mate's.
class MessageActionsDialog : public Component {
public:
    struct Callbacks {
        MessageCallback DeleteMessageCallback, CopyMessageCallback, FlagMessageCallback;
    };

    static void Describe(TypeBuilder<MessageActionsDialog>& type);

    void Setup(const Chat::Message& message, bool isLocal, Callbacks callbacks);

protected:
    void OnStart() override;

private:
    Ref<Node> _localMessageActions, _otherMessageActions;
    Ref<QFN::Button> _deleteButton, _flagButton, _editButton, _copyButton;
    std::optional<Chat::Message> _message;
    Callbacks _callbacks;
};

/// What a tap on a message opens: the message lifted over a veil, its reactions and its actions.
class MessageContextDialog : public Component {
public:
    static void Describe(TypeBuilder<MessageContextDialog>& type);

    void Setup(BaseMessageView& messageView, bool isLocal, ReactionSelectedCallback reactionSelectedCallback,
               MessageCallback deleteMessageCallback, MessageCallback flagMessageCallback);
    void Show();
    void AnimatedHide();
    void Hide();
    void UpdateMessage(const Chat::Message& message);
    [[nodiscard]] bool IsShown() const { return _isShown; }

protected:
    void OnStart() override;

private:
    void Position();
    void PlaceRoot();
    void LiftMessage(bool lifted);

    bool _isShown = false;
    Ref<Node> _overlay;
    Ref<ReactionsDialog> _reactionsDialog;
    Ref<MessageActionsDialog> _messageActionsDialog;
    Ref<Animator> _animator;
    Ref<QFN::Button> _closeButton;
    Ref<Node> _rootTransform, _content, _viewport;
    Ref<ScrollView> _scrollRect;
    int _overrideCanvasSortingOrder = 50;
    Ref<BaseMessageView> _messageView;
    ReactionSelectedCallback _reactionSelectedCallback;
};

/// The reactions and the delete or report button over the full-screen attachment.
class AttachmentMessageInteractions : public Component {
public:
    static void Describe(TypeBuilder<AttachmentMessageInteractions>& type);

    void Setup(const Chat::Message& message, bool isLocal, ReactionSelectedCallback reactionSelectedCallback,
               MessageCallback deleteMessageCallback, MessageCallback flagMessageCallback);
    void UpdateMessage(const Chat::Message& message);

protected:
    void OnStart() override;

private:
    Ref<QFN::Button> _reportButton, _deleteButton;
    Ref<ReactionsDialog> _reactionsDialog;
    MessageCallback _deleteMessageCallback, _flagMessageCallback;
    std::optional<Chat::Message> _message;
    ReactionSelectedCallback _reactionSelectedCallback;
};

}  // namespace QFN
