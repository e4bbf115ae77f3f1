// The chat page of the social pop-up: the team's header, the messages, asking for lives, and the text input.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "platform/chat/ChatRecords.h"
#include "rpc/TeamMessages.h"
#include "social/teams/views/Reactions.h"

namespace QFN {

class AttachmentScreen;
class BaseMessageView;
class Button;
class ClockCountdownText;
class ILeaderboardPages;
class ILocalizationManager;
class IModalsBuilder;
class ISocialManager;
class IVibrationsWrapper;
class InputField;
class MessageViewFactory;
class ScrollView;
class TeamLogoView;
class Text;

using IsLocalUserTest = std::function<bool(const Chat::User&)>;

/// Shows the team channel that the social screen feeds it, and hands every request back through its callbacks.
class TeamChatView : public ContextedUiBehaviour {
public:
    // Takes two numbers in this order: members online, then members counted.
    static constexpr auto TEAM_CHAT_HEADER_TEAM_MEMBERS_ONLINE = "TEAM_CHAT_HEADER_TEAM_MEMBERS_ONLINE";
    // Takes the name of the one person typing.
    static constexpr auto TEAM_CHAT_SINGLE_TYPING = "TEAM_CHAT_SINGLE_TYPING";
    // Takes the number of people typing, which is 2 or more.
    static constexpr auto TEAM_CHAT_MULTIPLE_TYPING = "TEAM_CHAT_MULTIPLE_TYPING";

    static void Describe(TypeBuilder<TeamChatView>& type);

    // Must come before SetChannel, which passes the callback for helping with lives on to the
    // message factory.
    void Setup(std::function<void(const std::string&)> sendMessageRequestCallback,
               std::function<void()> askForLivesRequestCallback,
               std::function<void(const Chat::Message&)> askForLivesHelpRequestCallback,
               std::function<void()> requestGallery, std::function<void()> showTeamInfoCallback,
               ReactionSelectedCallback reactionSelectedCallback, MessageCallback deleteMessageCallback,
               MessageCallback flagMessageCallback);
    // Must come before SetChannel too, since the online count compares the channel's members with
    // this team. Null is accepted and leaves the header as it was.
    void SetupCurrentTeam(std::shared_ptr<RPC::Teams::TeamData> team);
    void Show();
    void Hide();
    void ShowChatLoading();
    // Keeps a pointer to the channel, which the caller must keep alive until Clear or the next
    // SetChannel.
    void SetChannel(const Chat::ChannelState& channel, IsLocalUserTest isLocalUser);
    void FullRefreshMessages();
    void Clear();
    // Adds a row to the page but does not touch the channel's own list, so a later
    // FullRefreshMessages shows the message only if the channel holds it by then.
    void AddMessage(const Chat::Message& message);
    void UpdateMessage(const Chat::Message& message);
    void DeleteMessage(const Chat::Message& message);
    void UpdateMessageReactions(const Chat::Message& message);
    void ShowAttachmentLoading(bool loading);
    void RefreshTypingState();
    void RefreshAskLivesButton();
    /// A line that the chat did not take goes back into the input, before what was typed since, to be sent again.
    void KeepUnsent(const std::string& text);

    [[nodiscard]] MessageViewFactory& Factory() const { return *_messageViewFactory; }

protected:
    void InitWithContextInternal(IContext& context) override;
    // Setup and Show initialise the page as well, so none of the three relies on another having
    // run first.
    void OnStart() override { LazyInit(); }
    void Update() override;

private:
    void OpenInput();
    void SendClicked();
    void AskLivesClicked();
    void MessageClicked(BaseMessageView& view);
    void AttachmentClicked(const Chat::Message& message);
    // Rebuilds the list and keeps the reader's place, whereas ScrollToBottom rebuilds it and gives
    // the place up.
    void RefreshLayout();
    void ScrollToBottom();

    Ref<MessageContextDialog> _messageContextDialog;
    // Show and Hide switch these nodes together.
    std::vector<Ref<Node>> _rootHolder;
    Ref<Button> _showTeamInfoButton;
    Ref<TeamLogoView> _teamLogoView;
    Ref<Text> _teamName, _teamUid, _teamMembersOnline;
    Ref<Node> _teamMembersHolder;
    Ref<Text> _teamMembersTyping;
    Ref<Button> _ranksButton, _askLivesButton;
    // Exactly one of the locked and unlocked holders is active after a refresh. The other two
    // explain a locked button and are never active together.
    Ref<Node> _askLivesLockedHolder, _askLivesUnlockedHolder, _maxLivesTextHolder, _askLivesClockCountdownTextHolder;
    Ref<ClockCountdownText> _askLivesClockCountdownText;
    Ref<Button> _attachmentButton;
    Ref<Node> _attachmentHolder, _attachmentLoadingHolder;
    Ref<Button> _messageButton, _sendButton;
    float _debugKeyboardHeightRatio = 0.4f;
    Ref<Node> _referenceSizeDelta, _keyboardAdaptiveArea;
    // Update turns the first value into a size delta of {0, -120} for the area that holds the
    // list.
    float _defaultBottomOffset = 120, _realExtraOffset = 120;
    Ref<InputField> _messageInputField;
    Ref<Node> _messageInputFieldGroup;
    // Update switches any of these that is off back on.
    std::vector<Ref<Node>> _actionButtonsHolder;
    Ref<ScrollView> _scrollAreaToRefresh;
    Ref<MessageViewFactory> _messageViewFactory;
    Ref<AttachmentScreen> _attachmentScreen;
    Ref<AttachmentMessageInteractions> _attachmentMessageInteractions;
    Asset<ReactionsConfig> _reactionsConfig = "ReactionsConfig";

    float _currentKeyboardHeightRatio = 0;
    bool _editorVisibleInput = false;
    std::function<void(const std::string&)> _sendMessageRequestCallback;
    std::function<void()> _askForLivesRequestCallback;
    std::function<void(const Chat::Message&)> _askForLivesHelpRequestCallback;
    std::function<void()> _requestGallery, _showTeamInfoCallback;
    // Not owned. Null means that no channel is bound, and a full refresh then just empties the
    // list.
    const Chat::ChannelState* _teamChannel = nullptr;
    ReactionSelectedCallback _reactionSelectedCallback;
    // Empty until SetChannel. Until then no message counts as the player's own, and new ones make
    // no sound.
    IsLocalUserTest _isLocalUser;
    MessageCallback _deleteMessageCallback, _flagMessageCallback;
    Service<ILocalizationManager> _localizationManager;
    Service<ISocialManager> _socialManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IVibrationsWrapper> _vibrations;
    // May be null; the ranks button checks it before use.
    Service<ILeaderboardPages> _leaderboardManager;
    // Shared with whoever supplied it, and may be null. Its members decide who counts in the
    // header.
    std::shared_ptr<RPC::Teams::TeamData> _currentTeam;
};

}  // namespace QFN
