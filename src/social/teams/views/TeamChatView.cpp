/*
 * Runs the chat page between the social screen and the widgets. Setup stores the screen's
 * callbacks, SetupCurrentTeam fills the header, and SetChannel binds a channel and rebuilds the
 * rows through the message factory; they are needed in that order, since the later steps read what
 * the earlier ones stored. After that, single messages are added, changed or removed through the
 * factory, and clicks on rows come back to open the context dialog or the attachment screen.
 * Nothing is sent or deleted here: such requests leave through the callbacks. Typing events are
 * followed only between Show and Hide.
 */
#include "social/teams/views/TeamChatView.h"

#include "core/AppDefinesConverter.h"
#include "core/audio/AudioProxy.h"
#include "core/context/AppInterfaces.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "hud/ILeaderboardPages.h"
#include "log/BDebug.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/ui/TeamLogos.h"
#include "social/teams/views/AttachmentScreen.h"
#include "social/teams/views/BaseMessageView.h"
#include "social/teams/views/InterfaceUtilities.h"
#include "social/teams/views/MessageViewFactory.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "util/PlayerText.h"

namespace QFN {

void TeamChatView::Describe(TypeBuilder<TeamChatView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_messageContextDialog, _rootHolder, _showTeamInfoButton, _teamLogoView, _teamName, _teamUid,
                _teamMembersOnline, _teamMembersHolder, _teamMembersTyping, _ranksButton, _askLivesButton,
                _askLivesLockedHolder, _askLivesUnlockedHolder, _maxLivesTextHolder, _askLivesClockCountdownTextHolder,
                _askLivesClockCountdownText, _attachmentButton, _attachmentHolder, _attachmentLoadingHolder,
                _messageButton, _sendButton, _debugKeyboardHeightRatio, _referenceSizeDelta, _keyboardAdaptiveArea,
                _defaultBottomOffset, _realExtraOffset, _messageInputField, _messageInputFieldGroup,
                _actionButtonsHolder, _scrollAreaToRefresh, _messageViewFactory, _attachmentScreen,
                _attachmentMessageInteractions, _reactionsConfig);
    // AddMessage plays this sound by the same name, so the two strings must change together.
    type.NeedsSounds({"ChatMessage"});
}

void TeamChatView::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager, _socialManager, _modalsBuilder);
    _vibrations = context.Link<IVibrationsWrapper>();
    _leaderboardManager = context.Link<ILeaderboardPages>();

    // The handlers capture the view and read its callbacks at the moment of the click. That
    // matters because Setup runs the initialisation before it has stored the callbacks.
    ReplaceOnClick(_ranksButton.Get(), this, [this] {
        // Without a leaderboard service the button still closes the social pop-up.
        if (_leaderboardManager)
            _leaderboardManager->ShowLeaderboard(LeaderboardFilter::TeamsWorld, ShowMode::Delayed, ModalsTags::Social);
        _socialManager->HideSocialModal();
    });
    ReplaceOnClick(_askLivesButton.Get(), this, &TeamChatView::AskLivesClicked);
    ReplaceOnClick(_messageButton.Get(), this, &TeamChatView::OpenInput);
    ReplaceOnClick(_sendButton.Get(), this, &TeamChatView::SendClicked);
    ReplaceOnClick(_attachmentButton.Get(), this, [this] {
        if (_requestGallery) _requestGallery();
    });
    ReplaceOnClick(_showTeamInfoButton.Get(), this, [this] {
        // The team data is requested before the info callback runs, so the callback must not count
        // on the answer being there already.
        _socialManager->FetchTeamData();
        if (_showTeamInfoCallback) _showTeamInfoCallback();
    });

    // Emptied before the handlers are added, so that repeating this method cannot leave two submit
    // handlers that send one line twice.
    _messageInputField->onSelect.Clear();
    _messageInputField->onDeselect.Clear();
    _messageInputField->onSubmit.Clear();
    _messageInputField->onSelect.Add(this, [this](const std::string&) {
        _editorVisibleInput = true;
        _socialManager->SetTypingAnimation(true);
    });
    _messageInputField->onDeselect.Add(this, [this](const std::string&) {
        _editorVisibleInput = false;
        // The keyboard is gone, and with it the reason to ignore the loss of focus.
        AppWideState::IgnoreActionsOnLosingApplicationFocus = false;
        _socialManager->SetTypingAnimation(false);
    });
    // Submitting from the field takes the same path as the send button, with the same length limit
    // and the same refusal of blank text.
    _messageInputField->onSubmit.Add(this, [this](const std::string&) { SendClicked(); });

    for (Node* node : _actionButtonsHolder) node->SetActive(true);
    _reactionsConfig->Init();
    // This build has no on-screen keyboard, so the input stays where its template puts it, over the action row.
    _teamMembersOnline->SetText("");
}

void TeamChatView::Setup(std::function<void(const std::string&)> sendMessageRequestCallback,
                         std::function<void()> askForLivesRequestCallback,
                         std::function<void(const Chat::Message&)> askForLivesHelpRequestCallback,
                         std::function<void()> requestGallery, std::function<void()> showTeamInfoCallback,
                         ReactionSelectedCallback reactionSelectedCallback, MessageCallback deleteMessageCallback,
                         MessageCallback flagMessageCallback) {
    // Comes first so that the services and handlers are in place even when the page is set up
    // before its own OnStart.
    LazyInit();
    _sendMessageRequestCallback = std::move(sendMessageRequestCallback);
    _askForLivesRequestCallback = std::move(askForLivesRequestCallback);
    _askForLivesHelpRequestCallback = std::move(askForLivesHelpRequestCallback);
    _requestGallery = std::move(requestGallery);
    _showTeamInfoCallback = std::move(showTeamInfoCallback);
    _reactionSelectedCallback = std::move(reactionSelectedCallback);
    _deleteMessageCallback = std::move(deleteMessageCallback);
    _flagMessageCallback = std::move(flagMessageCallback);
}

void TeamChatView::SetupCurrentTeam(std::shared_ptr<RPC::Teams::TeamData> team) {
    _currentTeam = std::move(team);
    // A null team is stored, but the header keeps the texts and logo of the team before it.
    if (!_currentTeam) return;
    _teamName->SetText(_currentTeam->Name);
    // The uid text is filled in either way; the debug switch decides just whether its node is
    // active.
    _teamUid->SetActive(AppDefinesConverter::QfnDebug);
    _teamUid->SetText(std::string(_currentTeam->TeamUid) + " (debug only)");
    _teamLogoView->Setup(std::string(_currentTeam->Icon));
}

void TeamChatView::Show() {
    LazyInit();
    for (Node* node : _rootHolder) node->SetActive(true);
    RefreshAskLivesButton();
    // Removing before adding keeps a single subscription when Show is called twice without a Hide
    // between them.
    _socialManager->CurrentTypingEventChanged.Remove(this, &TeamChatView::RefreshTypingState);
    _socialManager->CurrentTypingEventChanged.Add(this, &TeamChatView::RefreshTypingState);
    // Typing may have begun or ended while the page was hidden and not subscribed, so the line is
    // brought up to date once by hand.
    RefreshTypingState();
}

void TeamChatView::Hide() {
    for (Node* node : _rootHolder) node->SetActive(false);
    _messageContextDialog->Hide();
    _attachmentScreen->Hide();
    // The service is still null if the page is hidden before it was ever initialised, and then
    // there is no subscription to remove.
    if (_socialManager) _socialManager->CurrentTypingEventChanged.Remove(this, &TeamChatView::RefreshTypingState);
}

void TeamChatView::ShowChatLoading() {
    _messageViewFactory->StartLoading();
    ScrollToBottom();
}

void TeamChatView::SetChannel(const Chat::ChannelState& channel, IsLocalUserTest isLocalUser) {
    // Only the address is kept, so the channel must outlive its use here, until Clear or another
    // SetChannel replaces it.
    _teamChannel = &channel;
    _isLocalUser = std::move(isLocalUser);
    // The factory gets its handlers before the refresh below creates rows with it. The layout
    // callback keeps the scroll position, unlike the jump to the bottom that follows new messages.
    _messageViewFactory->Setup(_askForLivesHelpRequestCallback, Bind(this, &TeamChatView::MessageClicked),
                               Bind(this, &TeamChatView::AttachmentClicked), _isLocalUser,
                               Bind(this, &TeamChatView::RefreshLayout));
    FullRefreshMessages();
    // The messages are already on show at this point; a missing team costs just the online count
    // in the header.
    if (!_currentTeam) return BDebug::LogWarning(LogCat::Social, "Current team is not set");
    int members = 0, online = 0;
    for (const Chat::Member& member : channel.Members) {
        // Channel members that the team record does not know are left out of both numbers. With a,
        // b and c in the channel, a and b online, and a team of a and c, the header gets online 1
        // and members 2.
        const bool inTeam = std::ranges::any_of(
            _currentTeam->Members, [&member](const auto& known) { return std::string(known.Uid) == member.UserId; });
        if (!inTeam) continue;
        ++members;
        if (member.User.Online) ++online;
    }
    _teamMembersOnline->SetText(
        _localizationManager->getLocalizedTextWithArgs(TEAM_CHAT_HEADER_TEAM_MEMBERS_ONLINE, {online, members}));
}

void TeamChatView::FullRefreshMessages() {
    // Rebuilds from nothing. The rows go to the factory directly and not through this class's
    // AddMessage, so a long history brings no sound, no vibration and no scroll for each line.
    // With no channel the list just ends up empty.
    _messageViewFactory->Clear();
    if (_teamChannel)
        for (const Chat::Message& message : _teamChannel->Messages) _messageViewFactory->AddMessage(message);
    ScrollToBottom();
}

void TeamChatView::Clear() {
    _messageViewFactory->Clear();
    _messageContextDialog->Hide();
    _attachmentScreen->Hide();
    // Drops the pointer so that a later full refresh cannot read a channel that its owner has
    // released. The team, the callbacks and the local user test stay.
    _teamChannel = nullptr;
}

void TeamChatView::AddMessage(const Chat::Message& message) {
    _messageViewFactory->AddMessage(message);
    ScrollToBottom();
    // Sound and vibration are for messages from others. Until SetChannel has supplied the test,
    // new messages are silent.
    if (_isLocalUser && !_isLocalUser(message.User)) {
        AudioProxy::PlaySound("ChatMessage");
        _vibrations->PlayHaptic(ImpactPreset::MediumImpact);
    }
}

void TeamChatView::UpdateMessage(const Chat::Message& message) { _messageViewFactory->UpdateMessage(message); }

void TeamChatView::DeleteMessage(const Chat::Message& message) {
    _messageViewFactory->DeleteMessage(message);
    // The rows close up after a removal, and the reader keeps the scroll position instead of being
    // sent to the bottom.
    RefreshLayout();
}

void TeamChatView::UpdateMessageReactions(const Chat::Message& message) {
    // One message can be on show as a row, under the opened attachment and in the context dialog,
    // so the three are told together; otherwise their reactions would differ.
    _messageViewFactory->UpdateMessageReactions(message);
    _attachmentMessageInteractions->UpdateMessage(message);
    _messageContextDialog->UpdateMessage(message);
}

void TeamChatView::ShowAttachmentLoading(bool loading) {
    // Exactly one of the two holders is active after this call, so the attachment button gives way
    // to the loading sign.
    _attachmentHolder->SetActive(!loading);
    _attachmentLoadingHolder->SetActive(loading);
}

void TeamChatView::RefreshTypingState() {
    const auto& typing = _socialManager->CurrentTypingEvent();
    // An empty list hides the line and leaves its old text, which is rewritten before the line is
    // shown again.
    if (typing.empty()) return _teamMembersHolder->SetActive(false);
    // One person is named; from two on the text gets the number alone, so three people typing pass
    // 3.
    if (typing.size() == 1)
        _teamMembersTyping->SetText(
            _localizationManager->getLocalizedTextWithArgs(TEAM_CHAT_SINGLE_TYPING, {typing.front().User.Name}));
    else
        _teamMembersTyping->SetText(_localizationManager->getLocalizedTextWithArgs(TEAM_CHAT_MULTIPLE_TYPING,
                                                                                   {static_cast<int>(typing.size())}));
    _teamMembersHolder->SetActive(true);
}

void TeamChatView::RefreshAskLivesButton() {
    const bool canAsk = _socialManager->CanAskForLives();
    _askLivesLockedHolder->SetActive(!canAsk);
    _askLivesUnlockedHolder->SetActive(canAsk);
    _askLivesButton->SetInteractable(canAsk);
    // Both explanations are switched off first, and at most one comes back below: none when asking
    // is possible, otherwise either the full-lives text or the countdown.
    _maxLivesTextHolder->SetActive(false);
    _askLivesClockCountdownTextHolder->SetActive(false);
    if (canAsk) return;
    // Asking is refused here although no waiting time is left, so the reason shown is the maximum
    // of lives and not a clock.
    if (_socialManager->GeRemainingTimeToAskLives() <= 0) return _maxLivesTextHolder->SetActive(true);
    _askLivesClockCountdownTextHolder->SetActive(true);
    // The countdown asks for the remaining time again through this function instead of counting
    // from a fixed start. A remainder of 12.5 becomes TimeSpan(12500), and a negative one is
    // raised to 0.
    _askLivesClockCountdownText->Init(*_localizationManager, this, [this](const std::string&) {
        return TimeSpan(static_cast<int64_t>(std::max(0.0, _socialManager->GeRemainingTimeToAskLives()) * 1000));
    });
}

void TeamChatView::AskLivesClicked() {
    // Asked again at the click, because the button shows the state of its last refresh and that
    // may have changed. The refresh afterwards then shows the new state, whether or not a request
    // went out.
    if (_socialManager->CanAskForLives() && _askForLivesRequestCallback) _askForLivesRequestCallback();
    RefreshAskLivesButton();
}

void TeamChatView::OpenInput() {
    // Set before the field takes the focus; the field's deselect handler resets it.
    AppWideState::IgnoreActionsOnLosingApplicationFocus = true;
    _messageInputField->SetActive(true);
    _messageInputField->Focus();
    for (Node* node : _actionButtonsHolder) node->SetActive(false);
    _editorVisibleInput = true;
}

void TeamChatView::SendClicked() {
    // The field counts characters, the chat 16-bit units, and it takes no control character.
    const std::string text = PlayerText::Bounded(_messageInputField->GetText(), PlayerText::ChatLine);
    // Trimming serves the test alone: a line of spaces is not sent and stays in the field, while
    // other text goes out with its outer spaces.
    if (Trim(text).empty()) {
        _editorVisibleInput = false;
        return;
    }
    if (_sendMessageRequestCallback) _sendMessageRequestCallback(text);
    // The field is emptied after the callback has returned, so a refused line must come back
    // through KeepUnsent later and not from inside the callback, where this call would wipe it.
    _messageInputField->SetTextSilently("");
    _editorVisibleInput = false;
}

void TeamChatView::KeepUnsent(const std::string& text) {
    const std::string typed = _messageInputField->GetText();
    // The older line goes first: with "hello" refused and "world" typed since, the field holds
    // "hello world". An empty field gets the refused line without an extra space.
    _messageInputField->SetTextSilently(typed.empty() ? text : text + " " + typed);
    OpenInput();
}

void TeamChatView::MessageClicked(BaseMessageView& view) {
    // Other kinds of message, such as the lines about the team's history, have no context dialog.
    if (view.Message().Kind != Chat::Message::RegularKind) return;
    // While the dialog is open, a click on any regular message just closes it; opening it for
    // another message takes a second click.
    if (_messageContextDialog->IsShown()) return _messageContextDialog->Hide();
    // The second argument says whether the message is the player's own. It is false while no local
    // user test is set.
    _messageContextDialog->Setup(view, _isLocalUser && _isLocalUser(view.Message().User), _reactionSelectedCallback,
                                 _deleteMessageCallback, _flagMessageCallback);
    _messageContextDialog->Show();
}

void TeamChatView::AttachmentClicked(const Chat::Message& message) {
    // The screen shows the attachment and the interactions act on it, so both must be set up with
    // the same message.
    _attachmentScreen->Setup(message);
    _attachmentMessageInteractions->Setup(message, _isLocalUser && _isLocalUser(message.User),
                                          _reactionSelectedCallback,
                                          Bind(this,
                                               [this](const Chat::Message& shown) {
                                                   // The screen closes before the request goes out, so
                                                   // it does not stay open over a message that is about
                                                   // to be removed.
                                                   _attachmentScreen->Hide();
                                                   if (_deleteMessageCallback) _deleteMessageCallback(shown);
                                               }),
                                          Bind(this, [this](const Chat::Message& shown) {
                                              // Closes first here as well, and does so even when
                                              // no flag callback is set.
                                              _attachmentScreen->Hide();
                                              if (_flagMessageCallback) _flagMessageCallback(shown);
                                          }));
}

void TeamChatView::RefreshLayout() {
    // Read before the layout is rebuilt and written back after it. The value is a fraction: a list
    // at 0.4 returns to 0.4 of its new height, which may be a slightly different row.
    const float position = _scrollAreaToRefresh->VerticalFraction();
    ForceRecursiveLayoutUpdater::UpdateLayout(&_scrollAreaToRefresh->GetNode());
    _scrollAreaToRefresh->SetVerticalFraction(position);
}

void TeamChatView::ScrollToBottom() {
    const auto bottom = [this] {
        // The function also runs in later frames, when the list may no longer exist.
        if (!_scrollAreaToRefresh) return;
        ForceRecursiveLayoutUpdater::UpdateLayout(&_scrollAreaToRefresh->GetNode());
        // Movement left over from a drag would otherwise carry the list away from the bottom
        // again.
        _scrollAreaToRefresh->StopMovement();
        _scrollAreaToRefresh->SetVerticalFraction(0);
    };
    // Three passes in total: now, in the next frame and in the one after it. The function is
    // copied into the delayed calls, because the local one is gone when they run.
    bottom();
    // Rows settle their sizes in the next frames too.
    CallNextFrame(this, [this, bottom] {
        bottom();
        CallNextFrame(this, bottom);
    });
}

void TeamChatView::Update() {
    // Without an on-screen keyboard the action row stays and the list keeps its whole height.
    for (Node* node : _actionButtonsHolder)
        if (!node->IsActive()) node->SetActive(true);
    // Written only when it differs, so the area is not resized every frame. With the default
    // offset of 120 the target is {0, -120}.
    if (const Vec2 bottom{0, -_defaultBottomOffset}; _keyboardAdaptiveArea->SizeDelta() != bottom)
        _keyboardAdaptiveArea->SetSizeDelta(bottom);
    _currentKeyboardHeightRatio = 0;
}

}  // namespace QFN
