/*
 * Connects the social pop-up's views with the team, chat, inbox, wallet and gallery services.
 * OnContextInitialized takes the services; each OnShow then subscribes to their events, gives the
 * views their callbacks and brings up either the chat or the no-team tabs. A player's request runs
 * from a view's callback through a handler to a service, and its outcome returns as a bound
 * callback or an event. RefreshTeamState chooses between chat and tabs by what _socialManager says
 * of the team. Attachments go through picker, checks and uploads before they become a chat
 * message.
 */
#include "social/teams/ui/SocialViewPresenter.h"

#include <cmath>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "platform/chat/ChatClient.h"
#include "platform/gallery/MediaGallery.h"
#include "platform/links/FirebaseManager.h"
#include "social/friends/FriendsPanel.h"
#include "social/inbox/FriendsInbox.h"
#include "social/teams/ActivityRewardsManager.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/IceBreakerManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/ui/IceBreakerViews.h"
#include "social/teams/ui/NoTeamTabs.h"
#include "social/teams/ui/SocialOverlays.h"
#include "social/teams/ui/TeamForms.h"
#include "social/teams/ui/TeamInfoViews.h"
#include "social/teams/ui/TeamLogos.h"
#include "social/teams/views/AsyncGif.h"
#include "social/teams/views/TeamChatView.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {
namespace {

// Given to EncodeJpeg for the previews of gifs and videos. A still image is uploaded from its own
// file and not encoded again here.
constexpr auto ThumbnailQuality = 50;
constexpr auto VideoThumbnailSize = 512;

// The last part of a path with its extension: "media/clip.mp4" gives "clip.mp4".
std::string FileName(const std::string& path) { return Path(path).filename().string(); }

}  // namespace

void SocialViewPresenter::Describe(TypeBuilder<SocialViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_teamsLogoConfig, _loaderHolder, _browseTeamView, _teamChatView, _teamInfoView, _errorScreen,
                _dialogScreen, _teamEditScreen, _iceBreakerScreen, _iceBreakerPanel, _activityRewardsManager,
                _friendsPanel, _friendsButton, _friendsBadge, _friendsBadgeText);
    // A layout may come without the friends' page or its button, so the code tests these members
    // before it uses them.
    type.Optional({"_friendsPanel", "_friendsButton", "_friendsBadge", "_friendsBadgeText"});
}

void SocialViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_socialManager, _walletManager, _uiWalletManager, _accountManager, _modalsBuilder,
                   _localizationManager, _iceBreakerManager);
    _mediaGallery = context.Link<IMediaGallery>();
    _inboxManager = context.Link<InboxManager>();
    // Made only where the layout has the panel. RefreshFriends relies on this: an inbox that
    // exists means a panel that exists.
    if (_friendsPanel) _friendsInbox = std::make_shared<FriendsInbox>(context);
    // May be null; InviteHandler then answers with a notice instead of a link.
    _firebaseManager = context.Link<FirebaseManager>().Get();
    // Registered once here and not in Subscribe, so the answer to a followed link is heard even
    // while the pop-up is closed. ShowAskAnswer decides whether there is a page to show it on.
    if (_friendsInbox)
        context.Resolve<IEventDispatcher>().AddListener<FriendInviteAnsweredEvent>(
            this, [this](const FriendInviteAnsweredEvent& answered) {
                ShowAskAnswer(answered.Answer, answered.Friends, answered.Name);
            });
    _teamsLogoConfig->Validate();
    _teamChatView->ShowAttachmentLoading(false);
}

// Opening and closing

void SocialViewPresenter::OnShow() {
    // Comes first, because Subscribe attaches to this object's events and the steps below call it.
    _streamChatClientManager = &_socialManager->StreamChatClientManager();
    Subscribe();

    // The callbacks are in place before a view is shown that could use them.
    _browseTeamView->Setup(Bind(this, &SocialViewPresenter::BrowseTeamsHandler),
                           Bind(this, &SocialViewPresenter::SearchTeamHandler),
                           Bind(this, &SocialViewPresenter::CreateTeamRequestHandler),
                           Bind(this, &SocialViewPresenter::ShowTeamInfoHandler));
    _teamChatView->Setup(Bind(this, &SocialViewPresenter::SendMessageRequestHandler),
                         Bind(this, &SocialViewPresenter::AskForLivesRequestHandler),
                         Bind(this, &SocialViewPresenter::HelpButtonClickedHandler),
                         Bind(this, &SocialViewPresenter::GalleryRequestHandler),
                         Bind(this, &SocialViewPresenter::ShowCurrentTeamInfoHandler),
                         Bind(this, &SocialViewPresenter::ReactionSelectedHandler),
                         Bind(this, &SocialViewPresenter::DeleteMessageHandler),
                         Bind(this, &SocialViewPresenter::FlagMessageHandler));
    _teamInfoView->Setup(_accountManager->Profile().Uid(), Bind(this, &SocialViewPresenter::EditTeamButtonHandler),
                         Bind(this, &SocialViewPresenter::JoinTeamButtonHandler),
                         Bind(this, &SocialViewPresenter::LeaveTeamButtonHandler),
                         Bind(this, &SocialViewPresenter::AdminHandler), Bind(this, &SocialViewPresenter::KickHandler));

    // Puts away the overlays too, among them the dialog and the edit form, which OnHide does not
    // touch. Without this, one left open at the last closing would lie over the fresh pop-up.
    _browseTeamView->Hide();
    _teamChatView->Hide();
    _teamInfoView->Hide();
    _errorScreen->Hide();
    _dialogScreen->Hide();
    _iceBreakerScreen->Hide();
    _iceBreakerPanel->Hide();
    _teamEditScreen->Hide();
    SetupFriends();

    _socialManager->InitConnection();
    // Without a team the tabs are all there is to show; everything below needs a current team.
    if (!_socialManager->IsInTeam()) return RefreshTeamState();

    const auto team = _socialManager->CurrentTeam();
    _teamChatView->SetupCurrentTeam(team);
    _teamChatView->Show();
    // The chat opens in its loading state. Its channel is set later by RefreshTeamState, which
    // ChannelsRefreshedHandler calls; the callback given to RefreshCurrentTeamChannel is therefore
    // empty.
    _teamChatView->ShowChatLoading();
    _streamChatClientManager->RefreshCurrentTeamChannel([] {}, std::string(team->TeamUid));
    _socialManager->MarkAllAsRead();

    // Reached only with a team. With no question for today the panel stays hidden, as set above.
    if (IceBreakerQuestion* question = _iceBreakerManager->GetTodayQuestion()) {
        _iceBreakerPanel->Setup(*question, Bind(this, &SocialViewPresenter::IceBreakerPanelClicked));
        // Highlighted only while the question is both unanswered and not yet shown; one that was
        // shown but left unanswered appears without the highlight.
        _iceBreakerPanel->ShowHighlight(!_iceBreakerManager->IsTodayQuestionAnswered() && !question->IsShown);
        _iceBreakerPanel->Show();
    }
}

void SocialViewPresenter::OnHide() {
    _socialManager->SetTypingAnimation(false);
    _browseTeamView->Hide();
    _teamChatView->Hide();
    _teamInfoView->Hide();
    _errorScreen->Hide();
    if (_friendsPanel) _friendsPanel->Hide();
    ShowLoader(false);
    // A wait for the picker must not outlive the pop-up, or it would open the gallery over
    // whatever comes next.
    if (_galleryWaitRoutine) _galleryWaitRoutine->Stop();
    _galleryWaitRoutine.reset();
    Unsubscribe();
}

void SocialViewPresenter::Subscribe() {
    // Removing first keeps each handler attached once, even if OnShow runs twice with no OnHide
    // between.
    Unsubscribe();
    _socialManager->CurrentTeamFetched.Add(this, &SocialViewPresenter::CurrentTeamFetchedHandler);
    _inboxManager->InboxRefreshed.Add(this, &SocialViewPresenter::InboxRefreshedHandler);
    auto& chat = *_streamChatClientManager;
    chat.ChannelsRefreshed.Add(this, &SocialViewPresenter::ChannelsRefreshedHandler);
    chat.TeamChannelMessageAdded.Add(this, &SocialViewPresenter::TeamChannelMessageAddedHandler);
    chat.TeamChannelMessageChanged.Add(this, &SocialViewPresenter::TeamChannelMessageChangedHandler);
    chat.TeamChannelMessageDeleted.Add(this, &SocialViewPresenter::TeamChannelMessageDeletedHandler);
    chat.TeamChannelMessageReactionsChanged.Add(this, &SocialViewPresenter::TeamChannelMessageReactionsChangedHandler);
}

// Mirrors Subscribe and must change with it: a handler added there but not removed here would go
// on touching the views of a closed pop-up.
void SocialViewPresenter::Unsubscribe() {
    _socialManager->CurrentTeamFetched.Remove(this, &SocialViewPresenter::CurrentTeamFetchedHandler);
    if (_inboxManager) _inboxManager->InboxRefreshed.Remove(this, &SocialViewPresenter::InboxRefreshedHandler);
    // Null until the first OnShow, and then there are no chat events to leave.
    if (!_streamChatClientManager) return;
    auto& chat = *_streamChatClientManager;
    chat.ChannelsRefreshed.Remove(this, &SocialViewPresenter::ChannelsRefreshedHandler);
    chat.TeamChannelMessageAdded.Remove(this, &SocialViewPresenter::TeamChannelMessageAddedHandler);
    chat.TeamChannelMessageChanged.Remove(this, &SocialViewPresenter::TeamChannelMessageChangedHandler);
    chat.TeamChannelMessageDeleted.Remove(this, &SocialViewPresenter::TeamChannelMessageDeletedHandler);
    chat.TeamChannelMessageReactionsChanged.Remove(this,
                                                   &SocialViewPresenter::TeamChannelMessageReactionsChangedHandler);
}

// Hides the card and the error screen as well as both main views, then shows the one that fits.
// Callers therefore call it before ShowError; in the opposite order the error would vanish at
// once.
void SocialViewPresenter::RefreshTeamState() {
    _browseTeamView->Hide();
    _teamChatView->Hide();
    _teamInfoView->Hide();
    _errorScreen->Hide();
    if (_socialManager->IsInTeam()) {
        _teamChatView->SetupCurrentTeam(_socialManager->CurrentTeam());
        _teamChatView->Show();
        if (const Chat::ChannelState* channel = _streamChatClientManager->TeamChannel()) {
            // Tells the view which messages are the player's own. The manager is captured by its
            // pointer and its client looked up at each call, so with no client yet every user
            // counts as someone else.
            _teamChatView->SetChannel(*channel, [chat = _streamChatClientManager](const Chat::User& user) {
                return chat->Client() && chat->Client()->IsLocalUser(user);
            });
        } else {
            BDebug::LogWarning(LogCat::Social, "Showing team info, but couldn't get stream channel");
            // The player is in a team but its channel is not known: the chat stays on screen,
            // emptied, so that no messages of an earlier channel remain. ChannelsRefreshedHandler
            // adds an error if this is still so when the channels arrive.
            _teamChatView->Clear();
        }
        return;
    }
    _browseTeamView->Show();
    _socialManager->SetTypingAnimation(false);
}

// The team service's few plain texts, such as an exception's, are shown as they are.
void SocialViewPresenter::ShowError(const std::string& error) {
    // An empty error goes to SetupError, which hides the panel. Otherwise a text the localization
    // knows is treated as an id, and one it does not know is shown word for word.
    if (error.empty() || _localizationManager->containsLocalizableText(error))
        _errorScreen->SetupError(error);
    else
        _errorScreen->SetupErrorRaw(error);
}

void SocialViewPresenter::ShowLoader(bool shown) { _loaderHolder->SetActive(shown); }

// The team card

void SocialViewPresenter::ShowCurrentTeamInfoHandler() {
    const auto team = _socialManager->CurrentTeam();
    if (!team) return BDebug::LogWarning(LogCat::Social, "Trying to show own team but it not set, can't show");
    // The card takes the public form of a team, so the player's own team is converted to it first.
    TeamPublicInfo info;
    info.SetupTeamData(team);
    // The player's own team goes with true and its channel, which may be null; ShowTeamInfoHandler
    // passes false and no channel for a team picked from a list.
    _teamInfoView->ShowTeamInfo(info, true, _streamChatClientManager->TeamChannel());
}

void SocialViewPresenter::ShowTeamInfoHandler(const TeamPublicInfo& teamPublicInfo) {
    _teamInfoView->ShowTeamInfo(teamPublicInfo, false, nullptr);
}

// The no-team tabs

void SocialViewPresenter::BrowseTeamsHandler(std::function<void(const std::vector<TeamPublicInfo>&)> callback) {
    _socialManager->BrowseTeams(
        Bind(this, [this, callback](const std::vector<TeamPublicInfo>& teams, bool success, const std::string& error) {
            // The list is handed over on failure too, so the tab that asked gets an answer in each
            // case. It comes before ShowNoTeamsYet, which then has the last word on what the list
            // says.
            if (callback) callback(teams);
            // No team on the server yet is no failure of the player's: the Join list itself invites them to create
            // one, and the Create tab stays at hand.
            if (!success && error == ISocialManager::NoTeamsFound) return _browseTeamView->ShowNoTeamsYet();
            if (!success) ShowError(error);
        }));
}

void SocialViewPresenter::SearchTeamHandler(const std::string& query,
                                            std::function<void(const std::vector<TeamPublicInfo>&)> callback) {
    _socialManager->SearchTeams(query, Bind(this, [this, callback](const std::vector<TeamPublicInfo>& teams,
                                                                   bool success, const std::string& error) {
                                    // As in browsing, the tab receives its result before an error
                                    // is shown.
                                    if (callback) callback(teams);
                                    if (!success) ShowError(error);
                                }));
}

void SocialViewPresenter::CreateTeamRequestHandler(const TeamCreationData& teamCreationData) {
    // Read once and captured below, so the amount that was checked is the amount that is spent,
    // even if the price changes while the server is at work.
    const RewardMap price = _socialManager->CreateTeamPrice();
    auto& transactions = _walletManager->TransactionController();
    // Only a check. Nothing is spent until the server has made the team, so a failed creation
    // costs nothing.
    if (transactions.CanMakeTransaction(Transaction().Spend(CurrencyDictionary(price)))) {
        ShowLoader(true);
        _socialManager->CreateTeam(teamCreationData, Bind(this, [this, price](bool success, const std::string& error) {
                                       ShowLoader(false);
                                       // Before the error, because it hides the error screen.
                                       // After a success it brings up the new team's chat in place
                                       // of the tabs.
                                       RefreshTeamState();
                                       if (!success) return ShowError(error);
                                       _walletManager->TransactionController().MakeTransaction(
                                           Transaction()
                                               .Spend(CurrencyDictionary(price))
                                               .SetAnalyticsData("social", "create_team", "")
                                               .AddTag(TransactionTag::Teams));
                                       // Finds the spending by its tag, so the transaction above
                                       // must carry the same one.
                                       _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Teams);
                                   }));
        return;
    }
    // The player cannot pay: the store opens instead, and closing it leads back to the Create tab.
    const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store);
    // The pop-up is hidden only at the end, so without a store it stays open.
    if (!store) return;
    // Holds the service and the tabs view instead of this presenter, and tests both, since it runs
    // after the pop-up has been hidden.
    store->SetupOnCloseAction([social = _socialManager, browse = _browseTeamView] {
        if (!social) return;
        social->ShowSocialModal({});
        // Follows the reopening, because OnShow hides the tabs view and sets it up again.
        if (browse) browse->SelectTab(NoTeamTabs::Create, true);
    });
    PurchasePath::Start("create_team");
    store->Show(StoreCategory::Regular, false, ShowMode::Immediate, ModalsTags::Iap);
    _socialManager->HideSocialModal();
}

// Team operations from the card

void SocialViewPresenter::JoinTeamButtonHandler(const TeamPublicInfo& team) {
    ShowLoader(true);
    _socialManager->JoinTeam(team.Id, Bind(this, [this](bool success, const std::string& error) {
                                 ShowLoader(false);
                                 // Closes the card either way: a player who got in sees the chat,
                                 // one who was refused is back at the tabs with the error on top.
                                 RefreshTeamState();
                                 if (!success) ShowError(error);
                             }));
}

void SocialViewPresenter::EditTeamButtonHandler(const TeamPublicInfo& team) {
    // The first callback cancels, the second saves. The form is read when the player saves, not
    // when it opens, so the data holds the edited values.
    _teamEditScreen->Setup(team, Bind(this, [this] { _teamEditScreen->Hide(); }), Bind(this, [this] {
                               ShowLoader(true);
                               const TeamDataView& form = _teamEditScreen->TeamDataView();
                               const TeamCreationData data{.Name = form.TeamName(),
                                                           .Description = form.TeamDescription(),
                                                           .TeamType = TeamInfo::TeamType::Public,
                                                           .RequiredLevel = form.RequiredLevel(),
                                                           .Icon = form.LogoUid()};
                               _socialManager->EditTeam(data,
                                                        Bind(this, [this](bool success, const std::string& error) {
                                                            ShowLoader(false);
                                                            if (!success) ShowError(error);
                                                        }));
                               // Closes at once without waiting for the server. The values were
                               // already copied into data, and a failure is reported on the error
                               // screen.
                               _teamEditScreen->Hide();
                           }));
    _teamEditScreen->Show();
}

void SocialViewPresenter::LeaveTeamButtonHandler(const TeamPublicInfo& team) {
    // These texts need no arguments, so their ids go straight to Setup. The kick and admin
    // questions put a name into the text and must go through SetupRawText.
    _dialogScreen->Setup(TEAMS_LEAVE_TITLE, TEAMS_LEAVE_DESCRIPTION, TEAMS_LEAVE_CONFIRM, TEAMS_LEAVE_DECLINE,
                         Bind(this,
                              [this, uid = team.Id] {
                                  _dialogScreen->Hide();
                                  ShowLoader(true);
                                  _socialManager->LeaveTeam(uid,
                                                            Bind(this, [this](bool success, const std::string& error) {
                                                                ShowLoader(false);
                                                                // Before the error, which it would hide. A player
                                                                // who has left is taken to the tabs, one who could
                                                                // not leave to the chat.
                                                                RefreshTeamState();
                                                                if (!success) ShowError(error);
                                                            }));
                              }),
                         Bind(this, [this] { _dialogScreen->Hide(); }));
    _dialogScreen->Show();
}

// Asks twice before it kicks. The callbacks are built from the last step back to the first: kick
// does the work, second puts up the second question with kick as its yes, and the first question
// has second as its yes. A no at either step closes the dialog.
void SocialViewPresenter::KickHandler(const TeamMemberInfo& member) {
    const auto text = [this](std::string_view id) { return _localizationManager->getLocalizedText(id); };
    // The descriptions name the member, so they are localized here and given to the dialog as
    // finished text.
    const auto described = [this, name = member.Name](std::string_view id) {
        return _localizationManager->getLocalizedTextWithArgs(id, {name});
    };
    const auto no = Bind(this, [this] { _dialogScreen->Hide(); });
    const auto kick = Bind(this, [this, member] {
        _dialogScreen->Hide();
        // Looked up at the moment of the yes, because the player may have lost the team while the
        // questions were open.
        const auto team = _socialManager->CurrentTeam();
        if (!team) return;
        ShowLoader(true);
        _socialManager->KickPlayer(team->TeamUid, member, Bind(this, [this](bool success, const std::string& error) {
                                       ShowLoader(false);
                                       if (!success) ShowError(error);
                                   }));
    });
    // Does not hide the dialog: the second question replaces the first in place. This replaces the
    // callback that is running, which works because DialogScreen runs a copy.
    const auto second = Bind(this, [this, text, described, kick, no] {
        _dialogScreen->SetupRawText(text(KICK_DIALOG2_TITLE), described(KICK_DIALOG2_DESCRIPTION),
                                    text(KICK_DIALOG2_YES), text(KICK_DIALOG2_NO), kick, no);
    });
    _dialogScreen->SetupRawText(text(KICK_DIALOG1_TITLE), described(KICK_DIALOG1_DESCRIPTION), text(KICK_DIALOG1_YES),
                                text(KICK_DIALOG1_NO), second, no);
    _dialogScreen->Show();
}

void SocialViewPresenter::AdminHandler(const TeamMemberInfo& member) {
    const auto text = [this](std::string_view id) { return _localizationManager->getLocalizedText(id); };
    // One handler for both directions. A member who is not a leader gets the ADMIN_DIALOG1 texts,
    // a leader the ADMIN_DIALOG2 ones; the request itself is the same AdminPlayer call.
    const bool grant = !member.IsLeader;
    _dialogScreen->SetupRawText(
        text(grant ? ADMIN_DIALOG1_TITLE : ADMIN_DIALOG2_TITLE),
        _localizationManager->getLocalizedTextWithArgs(grant ? ADMIN_DIALOG1_DESCRIPTION : ADMIN_DIALOG2_DESCRIPTION,
                                                       {member.Name}),
        text(grant ? ADMIN_DIALOG1_YES : ADMIN_DIALOG2_YES), text(grant ? ADMIN_DIALOG1_NO : ADMIN_DIALOG2_NO),
        Bind(this,
             [this, member] {
                 _dialogScreen->Hide();
                 // As with a kick, the team is taken at the yes and may be gone by then.
                 const auto team = _socialManager->CurrentTeam();
                 if (!team) return;
                 ShowLoader(true);
                 _socialManager->AdminPlayer(team->TeamUid, member,
                                             Bind(this, [this](bool success, const std::string& error) {
                                                 ShowLoader(false);
                                                 if (!success) ShowError(error);
                                             }));
             }),
        Bind(this, [this] { _dialogScreen->Hide(); }));
    _dialogScreen->Show();
}

// The chat

void SocialViewPresenter::SendMessageRequestHandler(const std::string& text) {
    // A line that the chat did not take is not lost: it waits in the input, and the player is told. Only a line that
    // was sent may earn the chat's coins.
    _streamChatClientManager->SendMessage({.Text = text, .MessageType = MessageType::Regular},
                                          Bind(this, [this, text](bool sent) {
                                              if (sent) return _activityRewardsManager->TryRewardRegularMessage();
                                              _teamChatView->KeepUnsent(text);
                                              ShowError("TEAMS_MESSAGE_SEND_ERROR");
                                          }));
}

void SocialViewPresenter::AskForLivesRequestHandler() {
    ShowLoader(true);
    _socialManager->AskForLives(Bind(this, [this](bool success, const std::string& error) {
        ShowLoader(false);
        if (!success) ShowError(error);
    }));
}

void SocialViewPresenter::HelpButtonClickedHandler(const Chat::Message& message) {
    _socialManager->SendHelp(message, Bind(this, [this](bool success, const std::string& error) {
                                 if (!success) ShowError(error);
                             }));
}

void SocialViewPresenter::ReactionSelectedHandler(const Chat::Message& message, const std::string& reactionUid) {
    _streamChatClientManager->SendReaction(message, reactionUid);
}

// The line is not taken out of the view here. That happens in TeamChannelMessageDeletedHandler,
// once the chat reports the deletion.
void SocialViewPresenter::DeleteMessageHandler(const Chat::Message& message) {
    _streamChatClientManager->DeleteMessage(message);
}

void SocialViewPresenter::FlagMessageHandler(const Chat::Message& message) {
    _streamChatClientManager->FlagMessage(message);
    // Shown at once, without waiting for an outcome, and as a notice, so that it does not look
    // like a failure.
    _errorScreen->SetupInfoMessage(ErrorScreen::TEAM_INFO_TITLE, "TEAM_INFO_SCREEN_REPORT_TEXT");
}

// The question of the day

void SocialViewPresenter::IceBreakerPanelClicked() {
    IceBreakerQuestion* question = _iceBreakerManager->GetTodayQuestion();
    // No question for today gets the same reply as one already answered.
    if (!question || _iceBreakerManager->IsTodayQuestionAnswered()) return _iceBreakerPanel->ShowAlreadyAnsweredText();
    _iceBreakerScreen->Setup(*question, Bind(this, &SocialViewPresenter::IceBreakerAnsweredHandler));
    _iceBreakerScreen->Show();
    // Opening the question is enough to end the highlight, whether or not an answer follows.
    _iceBreakerPanel->ShowHighlight(false);
}

void SocialViewPresenter::IceBreakerAnsweredHandler(IceBreakerQuestion& question, const std::string& answerText) {
    // A question with a reward is marked as answered together with the payout, in close; one
    // without is marked right away.
    if (question.Reward) {
        const auto reward =
            _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
        // The reward and the uid are copied, because close may run much later than this call and
        // must not depend on the question reference.
        const RewardMap earned = *question.Reward;
        const std::string uid = question.Uid();
        // Pays and marks in one step. It runs when the reward window reports back, or directly
        // below if no such window could be made, so the reward does not hinge on the window.
        const auto close = [this, earned, uid] {
            if (!_walletManager) return;
            _walletManager->TransactionController().MakeTransaction(Transaction()
                                                                        .Earn(earned)
                                                                        .SetAnalyticsData("social", "ice_breaker", uid)
                                                                        .AddTag(TransactionTag::Teams));
            _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Teams);
            // Finds the question again by its uid in the manager's own list, since only the uid
            // was kept.
            for (const IceBreakerQuestion& known : _iceBreakerManager->Questions())
                if (known.Uid() == uid) _iceBreakerManager->MarkAsAnswered(known);
        };
        if (reward) {
            reward->SetupInitialParams(
                CurrenciesRewardViewModel{.RewardDict = earned,
                                          .HeaderTextLocKey = "ANNOUNCEMENT_REWARD_TITLE",
                                          .TitleTextLocKey = "ANNOUNCEMENT_REWARD_SUBTITLE",
                                          .TitleTextActiveState = true,
                                          .RewardViewOverride = RewardViewOverride{.UseInstances = true}},
                Bind(this, close));
            reward->ShowModal(ShowMode::Immediate, ModalsTags::Social);
        } else {
            close();
        }
    } else {
        _iceBreakerManager->MarkAsAnswered(question);
    }
    // The answer goes to the chat without waiting for the reward window. No callback is given, so
    // it earns none of the coins that a regular message may.
    _streamChatClientManager->SendMessage({.Text = answerText, .MessageType = MessageType::IceBreakerAnswer});
}

// What the team service and the chat report

void SocialViewPresenter::ChannelsRefreshedHandler() {
    // Must precede the checks below, because it hides the error screen they may show.
    RefreshTeamState();
    const bool inTeam = _socialManager->IsInTeam();
    const bool hasChannel = _streamChatClientManager->TeamChannel() != nullptr;
    // Team and channel should come and go together. A team without a channel and a channel without
    // a team each have their own error; when both or neither exist, nothing is said.
    if (inTeam && !hasChannel) ShowError(SocialErrors::TEAMS_DESYNC_NO_CHANNEL_ERROR);
    if (!inTeam && hasChannel) ShowError(SocialErrors::TEAMS_DESYNC_NO_TEAM_ERROR);
}

void SocialViewPresenter::CurrentTeamFetchedHandler() {
    // Losing the team changes the whole pop-up. With a team, only an open card is filled again;
    // the chat is left as it is.
    if (!_socialManager->IsInTeam()) return RefreshTeamState();
    if (_teamInfoView->IsShown()) ShowCurrentTeamInfoHandler();
}

void SocialViewPresenter::TeamChannelMessageAddedHandler(const Chat::Message& message) {
    _teamChatView->AddMessage(message);
}

void SocialViewPresenter::TeamChannelMessageChangedHandler(const Chat::Message& message) {
    _teamChatView->UpdateMessage(message);
}

void SocialViewPresenter::TeamChannelMessageDeletedHandler(const Chat::Message& message) {
    _teamChatView->DeleteMessage(message);
}

void SocialViewPresenter::TeamChannelMessageReactionsChangedHandler(const Chat::Message& message) {
    _teamChatView->UpdateMessageReactions(message);
}

// Attachments from the gallery

void SocialViewPresenter::GalleryRequestHandler() {
    _teamChatView->ShowAttachmentLoading(true);
    // A second tap replaces the wait of the first, so at most one is running.
    if (_galleryWaitRoutine) _galleryWaitRoutine->Stop();
    _galleryWaitRoutine = StartRoutine(WaitForMediaPicker());
}

Routine SocialViewPresenter::WaitForMediaPicker() {
    const double start = Time::Real();
    while (_mediaGallery->IsMediaPickerBusy()) {
        // The loader appears only once the wait exceeds 0.5 on the real clock: after 0.3 the
        // picker opens without it, after 0.6 it is on screen.
        if (Time::Real() - start > 0.5) ShowLoader(true);
        co_await NextFrame();
    }
    // Also runs when the loader was not shown, which changes nothing.
    ShowLoader(false);
    _galleryWaitRoutine.reset();
    GetImageFromGallery();
}

void SocialViewPresenter::GetImageFromGallery() {
    if (!_mediaGallery) {
        BDebug::LogWarning(LogCat::Social, "This device has no photo gallery");
        return _teamChatView->ShowAttachmentLoading(false);
    }
    const MediaType media = MediaType::Image | MediaType::Video;
    if (_mediaGallery->CheckPermission(media) != GalleryPermission::Granted) {
        // The gallery is opened after the question whatever the answer was; the result still
        // arrives in GetMediaFromGalleryHandler.
        _mediaGallery->RequestPermission(media, Bind(this, [this](GalleryPermission) { GetMixedMediaFromGallery(); }));
        return;
    }
    GetMixedMediaFromGallery();
}

void SocialViewPresenter::GetMixedMediaFromGallery() {
    _mediaGallery->GetMixedMediaFromGallery(MediaType::Image | MediaType::Video, "",
                                            Bind(this, &SocialViewPresenter::GetMediaFromGalleryHandler));
}

// Sorts the picked file into one of three flows. The loading mark has been on since
// GalleryRequestHandler, so each way out must end it: directly here, through AttachmentFailed, or
// at the end in SendAttachment.
void SocialViewPresenter::GetMediaFromGalleryHandler(const std::string& path) {
    // No path means that nothing was picked, which is no error.
    if (path.empty()) return _teamChatView->ShowAttachmentLoading(false);
    FileSystem& files = System<FileSystem>();
    // A file that went away after it was picked cannot be read; it is not too large.
    if (!files.Exists(path))
        return AttachmentFailed(
            _localizationManager->getLocalizedTextWithArgs(SocialErrors::ATTACHMENT_FILE_ERROR, {path}), false);
    // Checked before anything is decoded or uploaded. A file of exactly the limit still passes.
    if (files.SizeOf(path) > AttachmentSizeLimit) {
        _teamChatView->ShowAttachmentLoading(false);
        return ShowError(SocialErrors::ATTACHMENT_FILE_SIZE_LIMIT);
    }
    // With no gallery the type is None, which like any other unknown type ends at the last line
    // without a message.
    const MediaType type = _mediaGallery ? _mediaGallery->GetMediaTypeOfFile(path) : MediaType::None;
    if (type == MediaType::Video) return VideoFlow(path);
    // The gallery reports gifs as images, so the extension tells them apart: "cat.gif" goes to
    // GifFlow, "cat.png" to ImageFlow.
    if (type == MediaType::Image) return Path(path).extension() == ".gif" ? GifFlow(path) : ImageFlow(path);
    _teamChatView->ShowAttachmentLoading(false);
}

// Here the caller says whether the text is an id, unlike in ShowError, which looks it up. Texts
// with a path already filled in are finished and go in with false.
void SocialViewPresenter::AttachmentFailed(const std::string& error, bool isTextId) {
    if (isTextId)
        _errorScreen->SetupError(error);
    else
        _errorScreen->SetupErrorRaw(error);
    _teamChatView->ShowAttachmentLoading(false);
}

void SocialViewPresenter::ImageFlow(const std::string& path) {
    const auto bytes = System<FileSystem>().TryRead(path);
    // Decoded only to learn the size and to turn away what is no picture; the upload takes the
    // file itself. A file that cannot be read and one that cannot be decoded end in the same
    // error.
    const auto picture = bytes ? Bitmap::Decode(*bytes) : std::nullopt;
    if (!picture)
        return AttachmentFailed(
            _localizationManager->getLocalizedTextWithArgs(SocialErrors::ATTACHMENT_FILE_ERROR, {path}), false);
    const int width = picture->width, height = picture->height;
    _streamChatClientManager->UploadImage(
        path, Bind(this, [this, width, height](const std::optional<Chat::ImageUpload>& response) {
            ImageUploadedHandler(response, width, height);
        }));
}

void SocialViewPresenter::GifFlow(const std::string& path) {
    std::shared_ptr<Texture> firstFrame;
    // A broken gif may make GetFirstFrame throw. The exception is logged and firstFrame stays
    // null, so it meets the same error below as a gif without a frame.
    try {
        firstFrame = GifUtils::GetFirstFrame(path);
    } catch (const std::exception& error) {
        BDebug::LogWarning(LogCat::Social, "{}", error.what());
    }
    if (!firstFrame)
        return AttachmentFailed(
            _localizationManager->getLocalizedTextWithArgs(SocialErrors::ATTACHMENT_FILE_ERROR, {path}), false);
    const Bitmap& pixels = firstFrame->Pixels();
    const int width = pixels.width, height = pixels.height;
    // Two uploads in a row: first a JPEG of the first frame as the preview, then, in its callback,
    // the gif itself. The gif goes up even if the preview failed, and thumb is then empty.
    _streamChatClientManager->UploadImageData(
        pixels.EncodeJpeg(ThumbnailQuality), FileName(path),
        Bind(this, [this, path, width, height](const std::optional<Chat::ImageUpload>& thumb) {
            _streamChatClientManager->UploadFile(
                path, Bind(this, [this, width, height, thumb](const std::optional<Chat::FileUpload>& response) {
                    GifUploadedHandler(response, width, height, thumb);
                }));
        }));
}

void SocialViewPresenter::VideoFlow(const std::string& path) {
    // The second half of the flow, shared by both ways below: with a preview it runs after the
    // preview's upload, without one at once.
    const auto upload = [this, path](std::optional<Chat::ImageUpload> thumb) {
        const VideoProperties properties = _mediaGallery->GetVideoProperties(path);
        _streamChatClientManager->UploadFile(
            path, Bind(this, [this, properties, thumb](const std::optional<Chat::FileUpload>& response) {
                VideoUploadedHandler(response, properties, thumb);
            }));
    };
    auto thumbnail = _mediaGallery->GetVideoThumbnail(path, VideoThumbnailSize);
    const auto picture = thumbnail ? Bitmap::Decode(*thumbnail) : std::nullopt;
    // A video needs no preview to be sent, so a missing or unreadable one does not stop the
    // upload.
    if (!picture) return upload(std::nullopt);
    _streamChatClientManager->UploadImageData(
        picture->EncodeJpeg(ThumbnailQuality), FileName(path),
        Bind(this, [upload](const std::optional<Chat::ImageUpload>& thumb) { upload(thumb); }));
}

void SocialViewPresenter::ImageUploadedHandler(const std::optional<Chat::ImageUpload>& response, int width,
                                               int height) {
    // AttachmentFailed also ends the loading mark, which SendAttachment would otherwise do.
    if (!response) return AttachmentFailed(SocialErrors::TEAMS_IMAGE_UPLOAD_ERROR, true);
    SendAttachment({.Type = "image",
                    .AssetUrl = response->FileUrl,
                    .ThumbUrl = response->ThumbUrl,
                    .OriginalWidth = width,
                    .OriginalHeight = height,
                    .CustomData = Data::Map()});
}

void SocialViewPresenter::GifUploadedHandler(const std::optional<Chat::FileUpload>& response, int width, int height,
                                             const std::optional<Chat::ImageUpload>& thumbResponse) {
    if (!response) return AttachmentFailed(SocialErrors::TEAMS_IMAGE_UPLOAD_ERROR, true);
    Chat::AttachmentRequest attachment{.Type = "gif", .AssetUrl = response->FileUrl};
    // The preview was uploaded as a picture of its own, so the address of that picture, its
    // FileUrl, serves as the thumbnail. Without a preview the field stays unset.
    if (thumbResponse) attachment.ThumbUrl = thumbResponse->FileUrl;
    // A size below 1 is unknown and is left out instead of being sent as 0.
    if (width >= 1) attachment.OriginalWidth = width;
    if (height >= 1) attachment.OriginalHeight = height;
    SendAttachment(std::move(attachment));
}

void SocialViewPresenter::VideoUploadedHandler(const std::optional<Chat::FileUpload>& response,
                                               const VideoProperties& videoProperties,
                                               const std::optional<Chat::ImageUpload>& thumbResponse) {
    if (!response) return AttachmentFailed(SocialErrors::TEAMS_IMAGE_UPLOAD_ERROR, true);
    // Rounded before the cast, which would cut 89.9 down to 89 and miss the quarter turn below.
    const int rotation = static_cast<int>(std::nearbyint(videoProperties.rotation));
    int width = videoProperties.width, height = videoProperties.height;
    // Swaps the sides for a quarter turn, using whole-number division. 90 gives 1 - 0 = 1 and 270
    // gives 3 - 2 = 1, so 1920 by 1080 becomes 1080 by 1920; 0 gives 0 and 180 gives 2 - 2 = 0,
    // which keep the sides.
    if (rotation / 90 - 2 * (rotation / 180) == 1) std::swap(width, height);
    Chat::AttachmentRequest attachment{.Type = "video", .AssetUrl = response->FileUrl};
    if (thumbResponse) attachment.ThumbUrl = thumbResponse->FileUrl;
    if (width >= 1) attachment.OriginalWidth = width;
    if (height >= 1) attachment.OriginalHeight = height;
    // The rotation travels with the message although the sides are already swapped, because the
    // uploaded file itself is unchanged.
    attachment.CustomData = Data::Map{{StreamProperties::VideoOrientation, Data(rotation)}};
    SendAttachment(std::move(attachment));
}

// The last step of all three flows. The message has no text, only the one attachment.
void SocialViewPresenter::SendAttachment(Chat::AttachmentRequest attachment) {
    _streamChatClientManager->SendMessage(
        {.Text = "", .MessageType = MessageType::Attachment, .Attachments = std::vector{std::move(attachment)}},
        Bind(this, [this](bool sent) {
            // Ends the loading mark whether or not the message was sent; only a sent one may earn
            // the attachment reward.
            _teamChatView->ShowAttachmentLoading(false);
            if (sent) _activityRewardsManager->TryRewardAttachmentMessage();
        }));
}

}  // namespace QFN
