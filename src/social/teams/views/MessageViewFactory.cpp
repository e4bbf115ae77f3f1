/*
 * Turns chat messages into rows and keeps those rows in step with the chat. AddMessage picks a
 * template by the message's kind and author, fills the view and stores it; later reports find it
 * by message id to refill or remove it. Setup must come first, since AddMessage needs its test for
 * the local user. The last message handled is remembered to decide whether the next one needs an
 * author header. LateUpdate tells each live row whether it lies inside the viewport.
 */
#include "social/teams/views/MessageViewFactory.h"

#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/views/AskForLivesView.h"
#include "social/teams/views/IAPSharedMessageView.h"
#include "social/teams/views/SystemMessageView.h"

namespace QFN {
namespace {

// Rows of these kinds share one view class and are the only ones grouped by author.
bool IsOrdinary(MessageType kind) {
    return kind == MessageType::Regular || kind == MessageType::Attachment || kind == MessageType::IceBreakerAnswer;
}

}  // namespace

void MessageViewFactory::Describe(TypeBuilder<MessageViewFactory>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_listRoot, _viewport, _scrollArea, _localMessageTemplate, _localAskForLivesTemplate,
                _otherMessageTemplate, _otherAskForLivesTemplate, _createdTeamTemplate, _joinedTeamTemplate,
                _leftTeamTemplate, _kickedTemplate, _adminToggledTemplate, _teamInfoEditedTemplate, _iapSharedTemplate,
                _loadingTemplate);
    type.Optional({"_scrollArea"});
}

void MessageViewFactory::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager);
    // The social manager is resolved as a required service here, unlike in the methods below,
    // which still test the pointer because they may run before this one.
    _streamChatClientManager = &context.Resolve<ISocialManager>().StreamChatClientManager();
    using enum MessageType;
    // A kind listed here becomes an announcement row. It also needs either its own case in
    // SystemText or an entry in the text map below.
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
    LazyInit();
    _helpClickedCallback = std::move(helpClickCallback);
    _messageClickCallback = std::move(messageClickCallback);
    _attachmentClickCallback = std::move(attachmentClickCallback);
    _isLocalUser = std::move(isLocalUser);
    _layoutRefreshCallback = std::move(layoutRefreshCallback);
}

void MessageViewFactory::StartLoading() {
    // The former indicator goes first, so repeated calls leave one at most.
    if (_loadingView) _loadingView->Destroy();
    Node& loading = _loadingTemplate->Instantiate(_listRoot.Get());
    loading.SetActive(true);
    loading.SetAsLastSibling();
    _loadingView = &loading;
}

void MessageViewFactory::Clear() {
    // The children are copied into a vector because destroying them may change the list being
    // walked. Inactive children are left alone.
    for (Node* child : std::vector(_listRoot->Children()))
        if (child->IsActive()) child->Destroy();
    _messageViewsCache.clear();
    _messageViewRefs.clear();
    _previousMessage.reset();
    // The indicator is an active child of the list, so the loop has already destroyed it and only
    // the reference is left to drop.
    _loadingView = {};
}

// Reads the kind from the message's custom data, where it is stored by name. A missing, null or
// non-text value, or a name the enum lacks, gives Unknown, and AddMessage makes no row for that.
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

template <class View>
View* MessageViewFactory::Make(const Asset<Template>& pattern) {
    // The copy starts inactive, so each caller must switch it on. A template without the wanted
    // view is logged and destroyed, and the null answer makes the caller give up on the message.
    Node& made = pattern->InstantiateInactive(_listRoot.Get());
    View* view = made.Get<View>();
    if (!view) {
        BDebug::LogError(LogCat::Social, "{} has no {}", made.name, typeid(View).name());
        made.Destroy();
    }
    return view;
}

bool MessageViewFactory::IsBeforeJoining(const Chat::Message& message) const {
    if (!_streamChatClientManager) return false;
    const auto& joined = _streamChatClientManager->TeamJoiningTime();
    // A missing joining time or a creation time of 0 counts as not before, so the message is kept.
    // With a joining time of 1000, a message of 999 is before and one of 1000 is not.
    return joined && message.CreatedAt > 0 && message.CreatedAt < *joined;
}

std::string MessageViewFactory::SystemText(MessageType kind, const Chat::Message& message) const {
    const auto text = [&](std::string_view key) {
        return StreamChatClientManager::GetStringProperty(message.CustomData, key);
    };
    // Tells a property that was sent empty from one that was not sent. A description cleared by
    // the admin is present but empty, and must still be announced.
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
            // The lookup throws for a kind without a text. It holds because the kinds with a
            // template are the three handled above and the three in the text map.
            return _localizationManager->getLocalizedTextWithArgs(_textBySystemMessageType.at(kind), {message.Text});
    }
}

void MessageViewFactory::AddMessage(const Chat::Message& message) {
    // Messages without a kind and deleted ones leave no trace, not even in _previousMessage, so
    // they do not break up an author's group.
    if (message.Kind.empty() || message.Kind == Chat::Message::DeletedKind) return;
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
        // The row goes without a header when the message before it was an ordinary one by the same
        // author. Two texts in a row by one user give one header; a request for lives between them
        // gives two.
        const bool headless = _previousMessage && _previousMessage->User.Id == message.User.Id &&
                              IsOrdinary(GetMessageType(*_previousMessage));
        auto* view = Make<BaseMessageView>(own ? _localMessageTemplate : _otherMessageTemplate);
        if (!view) return;
        // The callbacks go in before Setup, because Setup sizes an attachment and calls the layout
        // refresh while doing so.
        view->SetupLayoutRefreshCallback(_layoutRefreshCallback);
        view->SetupClickCallback(_messageClickCallback);
        view->SetupAttachmentClickCallback(_attachmentClickCallback);
        view->GetNode().SetActive(true);
        view->Setup(message, kind, headless, own);
        view->SetupReactions(message, false);
        made = view;
        component = view;
    } else if (kind == MessageType::AskForLives) {
        // A request that has more than 4 lives, or is older than the player's membership, gets no
        // row.
        if (AskForLivesView::GetLivesProgress(message) > 4 || IsBeforeJoining(message)) {
            // A message without a row still counts as the previous one, so an ordinary message
            // after it shows its author.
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
        // The buyer, a player who has claimed already and one who joined later have nothing to
        // claim here.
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
        _previousMessage = message;
        return;
    }
    // Both vectors must grow and shrink together: the same index holds the raw pointer and the
    // reference that tells whether the view still lives.
    _messageViewsCache.push_back(made);
    _messageViewRefs.emplace_back(component);
    _previousMessage = message;
}

IMessageView* MessageViewFactory::Find(const std::string& id) const {
    // The reference is tested first, since the raw pointer of a destroyed view must not be
    // followed.
    for (size_t i = 0; i < _messageViewsCache.size(); ++i)
        if (_messageViewRefs[i] && _messageViewsCache[i]->Message().Id == id) return _messageViewsCache[i];
    return nullptr;
}

void MessageViewFactory::UpdateMessage(const Chat::Message& message) {
    IMessageView* view = Find(message.Id);
    if (!view) return BDebug::LogWarning(LogCat::Social, "Can't update message because it was not cached");
    if (auto* ordinary = dynamic_cast<BaseMessageView*>(view)) {
        // The header and side of the row depend on its neighbours and author, not on the edit, so
        // both are taken over from the view.
        ordinary->Setup(message, GetMessageType(message), ordinary->IsHeadless(), ordinary->IsOwn());
        ordinary->SetupReactions(message, false);
    } else if (auto* request = dynamic_cast<AskForLivesView*>(view)) {
        // Setup replaces the stored callback, so it has to be given again or the help button would
        // do nothing.
        request->Setup(message, _helpClickedCallback);
    }
}

void MessageViewFactory::DeleteMessage(const Chat::Message& message) {
    IMessageView* view = Find(message.Id);
    if (!view) return BDebug::LogWarning(LogCat::Social, "Can't update message because it was not cached");
    Remove(*view);
}

// Takes a view out of the list, repairs the grouping around it and then destroys it. The view must
// be in the cache, as those from Find are; otherwise the erase below would get the end iterator.
void MessageViewFactory::Remove(IMessageView& view) {
    const auto at = std::ranges::find(_messageViewsCache, &view);
    const auto index = static_cast<size_t>(at - _messageViewsCache.begin());
    IMessageView* previous = index > 0 ? _messageViewsCache[index - 1] : nullptr;
    IMessageView* next = index + 1 < _messageViewsCache.size() ? _messageViewsCache[index + 1] : nullptr;
    // Copied, because the view may be gone as soon as Destroy returns.
    const Chat::Message deleted = view.Message();
    // With the last row gone, the next message must be compared with the row that is now last.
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
    // If the removed row carried the header of a group, the next row of the same author takes it
    // over. With rows A1 and A2 by one user, removing A1 sets A2 up again with its header on.
    if (ordinary && !ordinary->IsHeadless() && following && following->IsHeadless() &&
        following->Message().User.Id == deleted.User.Id) {
        following->Setup(following->Message(), GetMessageType(following->Message()), false, following->IsOwn());
        if (_layoutRefreshCallback) _layoutRefreshCallback();
    }
    // The row left the cache above, so updates no longer reach it while its hide motion plays.
    view.Destroy();
}

void MessageViewFactory::UpdateMessageReactions(const Chat::Message& message) {
    IMessageView* view = Find(message.Id);
    if (!view) return BDebug::LogWarning(LogCat::Social, "Can't update message because it was not cached");
    if (auto* ordinary = dynamic_cast<BaseMessageView*>(view)) {
        ordinary->SetupReactions(message, true);
    } else if (auto* request = dynamic_cast<AskForLivesView*>(view)) {
        request->Setup(message, _helpClickedCallback);
        // The last gift fills the bar and ends the request, so the row goes right after it was
        // refreshed.
        if (AskForLivesView::GetLivesProgress(message) > 4) Remove(*view);
    } else if (dynamic_cast<IAPSharedMessageView*>(view)) {
        if (_streamChatClientManager &&
            _streamChatClientManager->HasOwnReactionOnMessage(message, StreamProperties::ClaimSharedReaction))
            Remove(*view);
    }
}

void MessageViewFactory::LateUpdate() {
    // Without a scroll area there is no window to test against, and the rows are left as they are.
    if (!_scrollArea || _messageViewsCache.empty()) return;
    // The rows stand where the list's layout puts them, whichever corner of the list they are anchored to, so the
    // window and each row are compared where both are drawn.
    const Rect window = _viewport->WorldRect();
    for (size_t i = 0; i < _messageViewsCache.size(); ++i) {
        if (!_messageViewRefs[i]) continue;
        const Rect row = _messageViewsCache[i]->LayoutRect().WorldRect();
        // Two spans overlap when each starts before the other ends. For a window from 0 to 100, a
        // row from 90 to 110 shows, while one from 100 to 120 only touches and is hidden.
        _messageViewsCache[i]->SetVisible(row.y < window.y + window.height && window.y < row.y + row.height);
    }
}

}  // namespace QFN
