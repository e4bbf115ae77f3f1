/*
 * Declares the maker and keeper of the chat's rows. Callers run Setup once, then feed in messages
 * oldest first and report edits, deletions and reactions by messages with the same id. Clear
 * empties the list but keeps the callbacks.
 */
#pragma once

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/StreamProperties.h"
#include "social/teams/views/BaseMessageView.h"
#include "social/teams/views/IMessageView.h"

namespace QFN {

class ILocalizationManager;
class ScrollView;
class StreamChatClientManager;
class Template;

using IsLocalUserTest = std::function<bool(const Chat::User&)>;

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
    // Appends at the end, so the order of calls is the order shown. Some messages, such as claimed
    // gifts, are taken in without a row.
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
    // Expects a view that is in the cache.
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
    // Null until the context is set up; the methods that use it test it.
    StreamChatClientManager* _streamChatClientManager = nullptr;
    Ref<Node> _loadingView;
    // Raw pointers, not owned: the views belong to their nodes.
    std::vector<IMessageView*> _messageViewsCache;
    // Runs parallel to _messageViewsCache, index by index, and tells which of its pointers may
    // still be followed.
    std::vector<Ref<Component>> _messageViewRefs;
    std::function<void(const Chat::Message&)> _helpClickedCallback, _attachmentClickCallback;
    std::function<void(BaseMessageView&)> _messageClickCallback;
    // Must be set before the first AddMessage, which otherwise logs an error and adds nothing.
    IsLocalUserTest _isLocalUser;
    std::function<void()> _layoutRefreshCallback;
    // The last message taken in, with or without a row; it decides the next row's header.
    std::optional<Chat::Message> _previousMessage;
    std::map<MessageType, Asset<Template>> _templateBySystemMessageType;
    // Covers only announcements whose sole argument is the message text; SystemText builds the
    // others.
    std::map<MessageType, std::string> _textBySystemMessageType;
};

}  // namespace QFN
