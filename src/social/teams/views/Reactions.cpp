/*
 * Shows the reactions of a chat message as chips, offers them as buttons, and runs the dialogs
 * that act on one message. Init filters the shared config into a list and a dictionary, from which
 * the buttons and the chips take their icons. A tap on a reaction goes out through the caller's
 * callback with the message and the uid; nothing here changes the scores. An updated message comes
 * back through Setup or UpdateMessage, which match chips and lit buttons to it again.
 * MessageContextDialog needs Setup before Show and Hide at the end, because Setup stops the list's
 * scrolling and Hide allows it again.
 */
#include "social/teams/views/Reactions.h"

#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/views/BaseMessageView.h"

namespace QFN {

void ReactionsConfig::ReactionConfig::Describe(TypeBuilder<ReactionConfig>& type) {
    QFN_MEMBERS(ReactionUid, ReactionIcon);
    // An entry may load without its icon; Init then leaves it out.
    type.Optional({"ReactionIcon"});
}

void ReactionsConfig::Describe(TypeBuilder<ReactionsConfig>& type) { QFN_MEMBERS(_reactions); }

// Rebuilds both caches on every call, so no reference or iterator into them may be kept across
// one, and the Setup of any row of chips makes such a call. Reactions keeps the order of the
// asset, which is also the order in which the buttons are made.
void ReactionsConfig::Init() const {
    Reactions.clear();
    ReactionsDictionary.clear();
    for (const ReactionConfig& reaction : _reactions) {
        if (!reaction.ReactionIcon || reaction.ReactionUid.empty()) continue;
        // The first usable entry wins. The icon is tested before this, so an entry without one
        // does not use up its uid: of "a" without an icon, "a" with icon X and "a" with icon Y,
        // only the one with X is kept.
        if (ReactionsDictionary.contains(reaction.ReactionUid)) continue;
        Reactions.push_back(reaction);
        ReactionsDictionary[reaction.ReactionUid] = reaction;
    }
}

void MessageReactionView::Describe(TypeBuilder<MessageReactionView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_scoreText, _images, _highlightEffect, _effectParent, _animator, HighlightAnimationCompleted);
    type.Optional({"_highlightEffect", "_animator"});
    type.NeedsTriggers("_animator", {"Highlight"});
}

void MessageReactionView::Setup(const Asset<Sprite>& reactionIcon, int score, bool animate) {
    for (Image* image : _images) image->sprite = reactionIcon;
    _scoreText->SetText(std::to_string(score));
    _scoreText->SetActive(score > 1);
    if (!animate) return;
    // Removes the effect of an earlier highlight, so that quick changes do not pile up effects
    // under the same parent.
    _effectParent->DestroyChildren();
    if (_highlightEffect) _highlightEffect->Instantiate(_effectParent.Get());
    if (_animator) _animator->SetTrigger("Highlight");
}

void MessageReactionView::HighlightAnimationCompleted() { ClearHighlight(); }

// Also reached from OnDisable, so a chip hidden in the middle of its highlight does not come back
// with the old effect still on it.
void MessageReactionView::ClearHighlight() {
    if (_effectParent) _effectParent->DestroyChildren();
}

void MessageReactionsView::Describe(TypeBuilder<MessageReactionsView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_reactionsConfig, _root, _reactionTemplate);
}

// Brings the chips in line with the message and reuses those already there, so it may be called
// again for each change. With chips for "a" and "b" and new scores a = 2, c = 1, the chip of "b"
// is destroyed, "a" gets its new count, and "c" gets a new chip.
void MessageReactionsView::Setup(const Chat::Message& message, bool reactionsUpdate) {
    const auto& counts = message.ReactionScores;
    // What keeps a chip is its type being present in ReactionScores, not the size of the score.
    // The node must be destroyed here, while the entry still leads to it.
    _currentReactions.EraseIf([&counts](const auto& entry) {
        if (counts.contains(entry.first)) return false;
        if (entry.second) entry.second->GetNode().Destroy();
        return true;
    });
    _reactionsConfig->Init();
    for (const auto& [type, score] : counts) {
        const auto found = _reactionsConfig->ReactionsDictionary.find(type);
        if (found == _reactionsConfig->ReactionsDictionary.end()) {
            BDebug::LogWarning(LogCat::Social, "Unsupported reaction type: {}", type);
            continue;
        }
        // A chip that stays is updated without the highlight. An entry whose view is gone fails
        // the last test, and a new chip takes its place under the same key.
        if (const auto chip = _currentReactions.find(type); chip != _currentReactions.end() && chip->second) {
            chip->second->Setup(found->second.ReactionIcon, score, false);
            continue;
        }
        auto& chip = _reactionTemplate->Instantiate<MessageReactionView>(_root.Get());
        chip.SetActive(true);
        // Only a new chip can play the highlight, and only when the caller reports a reaction
        // change; a row being filled for the first time can pass false and stay still.
        chip.Setup(found->second.ReactionIcon, score, reactionsUpdate);
        _currentReactions[type] = &chip;
    }
    // Types without a config entry never get a chip, so a message with nothing but those hides the
    // root as well.
    _root->SetActive(!_currentReactions.empty());
}

void ReactionsDialogReactionView::Describe(TypeBuilder<ReactionsDialogReactionView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button, _images, _selectedHolder);
}

void ReactionsDialogReactionView::Setup(const Asset<Sprite>& reactionIcon, std::function<void()> clickCallback) {
    for (Image* image : _images) image->sprite = reactionIcon;
    _clickCallback = std::move(clickCallback);
    ReplaceOnClick(_button.Get(), this, [this] {
        if (_clickCallback) _clickCallback();
    });
    // A button starts unlit, so the selection has to be set after this call.
    SetSelected(false);
}

void ReactionsDialogReactionView::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    for (Node* node : _selectedHolder) node->SetActive(isSelected);
}

void ReactionsDialog::Describe(TypeBuilder<ReactionsDialog>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_reactionsConfig, _reactionsRoot, _reactionButtonTemplate);
}

void ReactionsDialog::InitWithContextInternal(IContext& context) {
    _streamChatClientManager = &context.Resolve<ISocialManager>().StreamChatClientManager();
    _reactionsConfig->Init();
    for (const auto& reaction : _reactionsConfig->Reactions) {
        auto& button = _reactionButtonTemplate->Instantiate<ReactionsDialogReactionView>(_reactionsRoot.Get());
        button.SetActive(true);
        // The uid is captured by value because a later Init clears the list that the loop's
        // reference points into.
        button.Setup(reaction.ReactionIcon, Bind(this, [this, uid = reaction.ReactionUid] { Selected(uid); }));
        _reactionViews[reaction.ReactionUid] = &button;
    }
}

void ReactionsDialog::Setup(const Chat::Message& message, ReactionSelectedCallback reactionSelectedCallback) {
    _message = message;
    _reactionSelectedCallback = std::move(reactionSelectedCallback);
    // The buttons and the client manager come from InitWithContextInternal, so this must run
    // before the refresh, which would otherwise have no buttons to light.
    LazyInit();
    RefreshSelectedReactions();
}

void ReactionsDialog::RefreshSelectedReactions() {
    // All buttons go dark first, because the loop below visits only the types the message still
    // has. If the player takes back the last "a", that type may be absent from the scores, and its
    // button would otherwise stay lit.
    for (const auto& [uid, view] : _reactionViews)
        if (view) view->SetSelected(false);
    if (!_message || !_streamChatClientManager) return;
    for (const auto& [type, score] : _message->ReactionScores) {
        const auto found = _reactionViews.find(type);
        if (found == _reactionViews.end() || !found->second) continue;
        found->second->SetSelected(_streamChatClientManager->HasOwnReactionOnMessage(*_message, type));
    }
}

ReactionsDialogReactionView* ReactionsDialog::Button(const std::string& uid) const {
    const auto found = _reactionViews.find(uid);
    return found == _reactionViews.end() ? nullptr : found->second.Get();
}

void ReactionsDialog::Selected(const std::string& uid) {
    if (_message && _reactionSelectedCallback) _reactionSelectedCallback(*_message, uid);
    // The button flips as soon as the callback returns, without waiting for an updated message.
    // The next refresh sets it again from what the client manager reports.
    if (ReactionsDialogReactionView* view = Button(uid)) view->ToggleSelection();
}

void MessageActionsDialog::Describe(TypeBuilder<MessageActionsDialog>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_localMessageActions, _otherMessageActions, _deleteButton, _flagButton, _editButton, _copyButton);
    type.Optional({"_editButton", "_copyButton"});
}

void MessageActionsDialog::OnStart() {
    // Builds a click handler from a pointer to one of the Callbacks fields. The handler reads the
    // message and the callback at the time of the click, so Setup can replace both without wiring
    // the buttons again, and an empty callback makes the click do nothing.
    const auto call = [this](MessageCallback Callbacks::* callback) {
        return [this, callback] {
            if (_message && _callbacks.*callback) (_callbacks.*callback)(*_message);
        };
    };
    ReplaceOnClick(_deleteButton.Get(), this, call(&Callbacks::DeleteMessageCallback));
    ReplaceOnClick(_flagButton.Get(), this, call(&Callbacks::FlagMessageCallback));
    if (_copyButton) ReplaceOnClick(_copyButton.Get(), this, call(&Callbacks::CopyMessageCallback));
}

void MessageActionsDialog::Setup(const Chat::Message& message, bool isLocal, Callbacks callbacks) {
    _localMessageActions->SetActive(isLocal);
    _otherMessageActions->SetActive(!isLocal);
    _message = message;
    _callbacks = std::move(callbacks);
}

void MessageContextDialog::Describe(TypeBuilder<MessageContextDialog>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_overlay, _reactionsDialog, _messageActionsDialog, _animator, _closeButton, _rootTransform, _content,
                _viewport, _scrollRect, _overrideCanvasSortingOrder, Hide);
    type.Optional({"_animator"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
}

void MessageContextDialog::OnStart() { ReplaceOnClick(_closeButton.Get(), this, &MessageContextDialog::AnimatedHide); }

void MessageContextDialog::LiftMessage(bool lifted) {
    if (!_messageView) return;
    // Lowering sets the order to 0 rather than to a remembered value, so a row's group is expected
    // to rest at 0.
    if (SortingGroup* group = _messageView->RootCanvas()) group->order = lifted ? _overrideCanvasSortingOrder : 0;
}

void MessageContextDialog::Setup(BaseMessageView& messageView, bool isLocal,
                                 ReactionSelectedCallback reactionSelectedCallback,
                                 MessageCallback deleteMessageCallback, MessageCallback flagMessageCallback) {
    // Lowers the previous row while _messageView still points to it; once the pointer is replaced,
    // that row could no longer be reached and would stay above the others.
    LiftMessage(false);
    _messageView = &messageView;
    _reactionSelectedCallback = std::move(reactionSelectedCallback);
    // The callback is passed as a copy and the member keeps its own, because UpdateMessage hands
    // it over again.
    _reactionsDialog->Setup(messageView.Message(), _reactionSelectedCallback);
    _messageActionsDialog->Setup(
        messageView.Message(), isLocal,
        {.DeleteMessageCallback = Bind(this,
                                       [this, deleteMessageCallback](const Chat::Message& message) {
                                           if (deleteMessageCallback) deleteMessageCallback(message);
                                           AnimatedHide();
                                       }),
         .CopyMessageCallback = {},
         .FlagMessageCallback = Bind(this, [this, flagMessageCallback](const Chat::Message& message) {
             if (flagMessageCallback) flagMessageCallback(message);
             AnimatedHide();
         })});
    // Keeps the list from being scrolled away under the dialog until Hide enables it again.
    _scrollRect->SetEnabled(false);
}

void MessageContextDialog::Show() {
    SetActive(true);
    if (_animator) _animator->SetTrigger("Show");
    _overlay->SetActive(true);
    _messageActionsDialog->SetActive(true);
    _reactionsDialog->SetActive(true);
    Position();
    _isShown = true;
}

// Scrolls the list just far enough for the row to have 110 units free above it and 200 below, then
// puts the dialog at the row. With y = -1000, h = 150 and H = 1200, lower is 150 + 1000 - 1200 +
// 200 = 150 and upper is -110 + 1000 = 890: a scroll position of 0 moves to 150, 900 moves to 890,
// and 400 stays.
void MessageContextDialog::Position() {
    if (!_messageView) return;
    const float c = _content->Position().y;
    const Node& row = _messageView->LayoutRect();
    // The row's top below the content's top, whatever anchors and pivot the list's layout gave the row.
    const float y = row.LocalPosition().y + row.LocalRect().Max().y - _content->LocalRect().Max().y;
    const float h = row.Size().y;
    const float H = _viewport->Size().y;
    const float lower = h - y - H + 200;
    const float upper = -110 - y;
    const float target = c < lower ? lower : c > upper ? upper : c;
    LiftMessage(true);
    // The exact comparison of floats is sound, since target is a plain copy of c when no limit
    // applies.
    if (target == c) return PlaceRoot();
    // Ends a scroll still under way, so that two motions do not write the content's position in
    // turn.
    Tweens::KillAll(this);
    Tweens::Value(this, c, target, 0.3f, [this](float at) {
        _content->SetPosition({0, at});
        // The row moves with the content, so the dialog has to be placed again at each step.
        PlaceRoot();
    }).SetEase(Ease::InOutSine);
}

void MessageContextDialog::PlaceRoot() {
    // The scroll motion calls this too, and Hide clears _messageView, so a step that comes after
    // Hide must find nothing to place.
    if (!_messageView) return;
    // The dialog hangs under the message's reactions, which stay in sight; a message without reactions keeps their
    // row hidden, and out of the layout: then under the message itself.
    const Node& emojis = _messageView->EmojisAnchor();
    const float y = (emojis.IsActiveInTree() ? emojis : _messageView->LayoutRect()).WorldRect().Min().y;
    // Only the height follows the message; x stays that of the dialog's own node.
    _rootTransform->SetWorldPosition(Vec2(GetNode().WorldPosition().x, y));
}

// With a running animator this only starts the motion, and the dialog stays set up until Hide is
// called. Without one there is no motion to wait for, so Hide runs at once.
void MessageContextDialog::AnimatedHide() {
    if (_animator && _animator->IsActiveAndEnabled())
        _animator->SetTrigger("Hide");
    else
        Hide();
}

void MessageContextDialog::Hide() {
    _overlay->SetActive(false);
    _messageActionsDialog->SetActive(false);
    _reactionsDialog->SetActive(false);
    // Must come before _messageView is cleared, or the row would keep its raised order.
    LiftMessage(false);
    _scrollRect->SetEnabled(true);
    _messageView = {};
    _isShown = false;
    SetActive(false);
}

// Refreshes only the reaction buttons, and only for the message on show; the actions keep the copy
// they got in Setup. After Hide there is no row, so an update does nothing.
void MessageContextDialog::UpdateMessage(const Chat::Message& message) {
    if (_messageView && _messageView->Message().Id == message.Id)
        _reactionsDialog->Setup(message, _reactionSelectedCallback);
}

void AttachmentMessageInteractions::Describe(TypeBuilder<AttachmentMessageInteractions>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_reportButton, _deleteButton, _reactionsDialog);
}

void AttachmentMessageInteractions::OnStart() {
    ReplaceOnClick(_reportButton.Get(), this, [this] {
        if (_message && _flagMessageCallback) _flagMessageCallback(*_message);
    });
    ReplaceOnClick(_deleteButton.Get(), this, [this] {
        if (_message && _deleteMessageCallback) _deleteMessageCallback(*_message);
    });
}

void AttachmentMessageInteractions::Setup(const Chat::Message& message, bool isLocal,
                                          ReactionSelectedCallback reactionSelectedCallback,
                                          MessageCallback deleteMessageCallback, MessageCallback flagMessageCallback) {
    _reportButton->SetActive(!isLocal);
    _deleteButton->SetActive(isLocal);
    _deleteMessageCallback = std::move(deleteMessageCallback);
    _flagMessageCallback = std::move(flagMessageCallback);
    _reactionSelectedCallback = std::move(reactionSelectedCallback);
    _message = message;
    // Passes the member, because the parameter was moved from above and can no longer be relied
    // on.
    _reactionsDialog->Setup(message, _reactionSelectedCallback);
}

void AttachmentMessageInteractions::UpdateMessage(const Chat::Message& message) {
    if (!_message || _message->Id != message.Id) return;
    // The stored copy is replaced too, so a later report or delete hands over the updated message.
    _message = message;
    _reactionsDialog->Setup(message, _reactionSelectedCallback);
}

}  // namespace QFN
