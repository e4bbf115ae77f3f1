// The social pop-up's view: it shows one base view (the no-team tabs or the team chat) with its overlays, and wires
// every inner view to the team service and the team chat.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/profile/UserPublicProfile.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "platform/chat/ChatRecords.h"
#include "social/inbox/InboxManager.h"
#include "social/teams/TeamInfo.h"
#include "social/teams/ui/ISocialViewPresenter.h"

namespace QFN {

// Ref, Service, Asset, raw pointers and references can name a class without its definition, so
// plain declarations are enough here. A source file that calls into one of these classes needs its
// header.
class ActivityRewardsManager;
class BrowseTeamView;
class Button;
class FirebaseManager;
class FriendsInbox;
// A scoped enum declared without its values has int as its underlying type, so it is complete
// enough to be passed by value in ShowAskAnswer. The definition must keep that type.
enum class FriendsAnswer;
class FriendsPanel;
class DialogScreen;
class ErrorScreen;
class IAccountManager;
class IMediaGallery;
class IModalsBuilder;
class ISocialManager;
class IUIWalletManager;
class IceBreakerManager;
class IceBreakerPanel;
class IceBreakerQuestion;
class IceBreakerScreen;
class StreamChatClientManager;
class TeamChatView;
class TeamEditScreen;
class TeamInfoView;
class TeamsLogoConfig;
class Text;
class Texture;
// Declared first because the alias below needs the name. The alias makes Service<IWalletManager>
// the same type as Service<WalletManager>, so there is no separate wallet interface behind it.
class WalletManager;
using IWalletManager = WalletManager;
// Only taken by const reference below, so the declaration is enough. Holding one as a member would
// need the full definition.
struct VideoProperties;

/// The text ids of the social pop-up's error panel.
struct SocialErrors {
    // With constexpr auto each id is a const char*, not a std::string. Comparing two of them with
    // == compares addresses, so turn one into a std::string or std::string_view before comparing
    // texts.
    static constexpr auto TEAMS_DESYNC_NO_CHANNEL_ERROR = "TEAMS_DESYNC_NO_CHANNEL_ERROR";
    static constexpr auto TEAMS_DESYNC_NO_TEAM_ERROR = "TEAMS_DESYNC_NO_TEAM_ERROR";
    static constexpr auto TEAMS_IMAGE_UPLOAD_ERROR = "TEAMS_IMAGE_UPLOAD_ERROR";
    static constexpr auto TEAMS_GALLERY_PROCESSING_ERROR = "TEAMS_GALLERY_PROCESSING_ERROR";
    static constexpr auto ATTACHMENT_FILE_ERROR = "ATTACHMENT_FILE_ERROR";
    static constexpr auto ATTACHMENT_FILE_SIZE_LIMIT = "ATTACHMENT_FILE_SIZE_LIMIT";
    static constexpr auto CREATE_TEAM_NO_CHANNEL_ERROR = "CREATE_TEAM_NO_CHANNEL_ERROR";
    static constexpr auto CREATE_TEAM_ERROR = "CREATE_TEAM_ERROR";
    static constexpr auto EDIT_TEAM_ERROR = "EDIT_TEAM_ERROR";
    static constexpr auto JOIN_TEAM_NO_CHANNEL_ERROR = "JOIN_TEAM_NO_CHANNEL_ERROR";
    static constexpr auto JOIN_TEAM_ERROR_TEAM_NO_EXISTS = "JOIN_TEAM_ERROR_TEAM_NO_EXISTS";
    static constexpr auto JOIN_TEAM_ERROR_FULL_TEAM = "JOIN_TEAM_ERROR_FULL_TEAM";
    static constexpr auto JOIN_TEAM_ERROR_PRIVATE_TEAM = "JOIN_TEAM_ERROR_PRIVATE_TEAM";
    static constexpr auto JOIN_TEAM_ERROR_CLOSED_TEAM = "JOIN_TEAM_ERROR_CLOSED_TEAM";
    // The one id in this list whose text differs from the constant's name: the text ends in
    // KICKED_OUT. Look for that text, not for the constant's name, when searching the localized
    // texts.
    static constexpr auto JOIN_TEAM_ERROR_KICKED_FROM_TEAM = "JOIN_TEAM_ERROR_KICKED_OUT";
    static constexpr auto JOIN_TEAM_ERROR = "JOIN_TEAM_ERROR";
    static constexpr auto LEAVE_TEAM_NOT_IN_TEAM_ERROR = "LEAVE_TEAM_NOT_IN_TEAM_ERROR";
    static constexpr auto LEAVE_TEAM_DIFFERENT_TEAM_ERROR = "LEAVE_TEAM_DIFFERENT_TEAM_ERROR";
    static constexpr auto LEAVE_TEAM_STILL_IN_CHANNEL_ERROR = "LEAVE_TEAM_STILL_IN_CHANNEL_ERROR";
    static constexpr auto LEAVE_TEAM_ERROR = "LEAVE_TEAM_ERROR";
    static constexpr auto TEAMS_ASK_FOR_LIVES_COOLDOWN_ERROR = "TEAMS_ASK_FOR_LIVES_COOLDOWN_ERROR";
    static constexpr auto TEAMS_ASK_FOR_LIVE_ERROR = "TEAMS_ASK_FOR_LIVE_ERROR";
    static constexpr auto SEND_HELP_ERROR = "SEND_HELP_ERROR";
    static constexpr auto SEND_HELP_NOT_IN_TEAM_ERROR = "SEND_HELP_NOT_IN_TEAM_ERROR";
    static constexpr auto SEND_HELP_DOESNT_EXIST_ERROR = "SEND_HELP_DOESNT_EXIST_ERROR";
    static constexpr auto KICK_PLAYER_ERROR = "KICK_PLAYER_ERROR";
    static constexpr auto MAKE_PLAYER_ADMIN_ERROR = "MAKE_PLAYER_ADMIN_ERROR";
    static constexpr auto REMOVE_PLAYER_ADMIN_ERROR = "REMOVE_PLAYER_ADMIN_ERROR";
    static constexpr auto SEARCH_TEAMS_ERROR = "SEARCH_TEAMS_ERROR";
    static constexpr auto BROWSE_TEAMS_ERROR = "BROWSE_TEAMS_ERROR";
};

// Requests arrive in the handlers, which return nothing, so an outcome has to reach the player by
// a later call. Attachments show the pattern: a picked path comes in through
// GetMediaFromGalleryHandler, the image, GIF and video flows each take a path, the uploaded
// handlers take the optional response, and SendAttachment takes the finished request.
class SocialViewPresenter : public ISocialViewPresenter {
public:
    // Each dialog has four ids: a title, a description, and one text for each of its two answers.
    // Kicking and admin changes have two such sets each, so a new text has to go to the right
    // numbered set.
    static constexpr auto TEAMS_LEAVE_TITLE = "TEAMS_LEAVE_TITLE";
    static constexpr auto TEAMS_LEAVE_DESCRIPTION = "TEAMS_LEAVE_DESCRIPTION";
    static constexpr auto TEAMS_LEAVE_CONFIRM = "TEAMS_LEAVE_CONFIRM";
    static constexpr auto TEAMS_LEAVE_DECLINE = "TEAMS_LEAVE_DECLINE";
    static constexpr auto KICK_DIALOG1_TITLE = "KICK_DIALOG1_TITLE";
    static constexpr auto KICK_DIALOG1_DESCRIPTION = "KICK_DIALOG1_DESCRIPTION";
    static constexpr auto KICK_DIALOG1_YES = "KICK_DIALOG1_YES";
    static constexpr auto KICK_DIALOG1_NO = "KICK_DIALOG1_NO";
    static constexpr auto KICK_DIALOG2_TITLE = "KICK_DIALOG2_TITLE";
    static constexpr auto KICK_DIALOG2_DESCRIPTION = "KICK_DIALOG2_DESCRIPTION";
    static constexpr auto KICK_DIALOG2_YES = "KICK_DIALOG2_YES";
    static constexpr auto KICK_DIALOG2_NO = "KICK_DIALOG2_NO";
    static constexpr auto ADMIN_DIALOG1_TITLE = "ADMIN_DIALOG1_TITLE";
    static constexpr auto ADMIN_DIALOG1_DESCRIPTION = "ADMIN_DIALOG1_DESCRIPTION";
    static constexpr auto ADMIN_DIALOG1_YES = "ADMIN_DIALOG1_YES";
    static constexpr auto ADMIN_DIALOG1_NO = "ADMIN_DIALOG1_NO";
    static constexpr auto ADMIN_DIALOG2_TITLE = "ADMIN_DIALOG2_TITLE";
    static constexpr auto ADMIN_DIALOG2_DESCRIPTION = "ADMIN_DIALOG2_DESCRIPTION";
    static constexpr auto ADMIN_DIALOG2_YES = "ADMIN_DIALOG2_YES";
    static constexpr auto ADMIN_DIALOG2_NO = "ADMIN_DIALOG2_NO";
    /// The largest file that may be posted: 100 MiB.
    static constexpr uintmax_t AttachmentSizeLimit = 104'857'600;

    // Static because it describes the class to the type builder and has no instance to work on.
    static void Describe(TypeBuilder<SocialViewPresenter>& type);

    /// The chat's gallery button.
    void GalleryRequestHandler();
    /// The picked file's path; empty when the player cancelled.
    void GetMediaFromGalleryHandler(const std::string& path);

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    // Keep this pair mirrored: a handler that is added in Subscribe but not removed in Unsubscribe
    // stays attached after the view has let go of the others.
    void Subscribe();
    void Unsubscribe();
    void RefreshTeamState();
    // Takes a std::string, so the SocialErrors ids convert on the way in.
    void ShowError(const std::string& error);
    void ShowLoader(bool shown);

    // The teams come back through the callback, which is taken by value so that it can be kept
    // until an answer arrives. It carries only a list, so a failure cannot be told apart from an
    // empty result through it.
    void BrowseTeamsHandler(std::function<void(const std::vector<TeamPublicInfo>&)> callback);
    // The query is a reference that is sure to be valid only during the call. Work that finishes
    // later needs its own copy.
    void SearchTeamHandler(const std::string& query, std::function<void(const std::vector<TeamPublicInfo>&)> callback);
    void CreateTeamRequestHandler(const TeamCreationData& teamCreationData);
    void ShowTeamInfoHandler(const TeamPublicInfo& teamPublicInfo);
    // Unlike ShowTeamInfoHandler it is given no team, so the team has to come from the view's own
    // state or its services.
    void ShowCurrentTeamInfoHandler();
    void EditTeamButtonHandler(const TeamPublicInfo& team);
    void JoinTeamButtonHandler(const TeamPublicInfo& team);
    void LeaveTeamButtonHandler(const TeamPublicInfo& team);
    // No argument says which way the change goes, although there is one error id for making an
    // admin and another for removing one. The direction has to come from the member's data or from
    // other state.
    void AdminHandler(const TeamMemberInfo& member);
    void KickHandler(const TeamMemberInfo& member);

    void SendMessageRequestHandler(const std::string& text);
    void AskForLivesRequestHandler();
    void HelpButtonClickedHandler(const Chat::Message& message);
    void ReactionSelectedHandler(const Chat::Message& message, const std::string& reactionUid);
    void DeleteMessageHandler(const Chat::Message& message);
    void FlagMessageHandler(const Chat::Message& message);

    void IceBreakerPanelClicked();
    // The question is passed by non-const reference, so this handler is able to change the
    // caller's object; the answer text is read only.
    void IceBreakerAnsweredHandler(IceBreakerQuestion& question, const std::string& answerText);

    // The friends' page: SocialViewFriends.cpp.
    void SetupFriends();
    void ShowFriendsHandler();
    void ShowFriendsButton(bool show);
    /// Fills the page from the inbox, and from the server's friend list when `fetch` is set.
    void RefreshFriends(bool fetch);
    void RefreshFriendsBadge();
    void InboxRefreshedHandler();
    void AskFriendshipHandler(const std::string& uid);
    void OpenInviteHandler(const std::string& link);
    void InviteHandler();
    /// What became of a request for friendship, by an id or by a friend's link.
    void ShowAskAnswer(FriendsAnswer answer, bool friends, const std::string& name);
    /// Runs one action of the page on the player named `name`, and says how it ended: `doneTextId` when it went
    /// through. The page is filled again after it, from a new friend list when `madeFriends` and it went through.
    void RunFriendsAction(const std::string& name, std::string_view doneTextId, bool madeFriends,
                          const std::function<void(std::function<void(FriendsAnswer)>)>& action);

    // Neither this handler nor the next gets any data, so both have to read the current state
    // themselves. The message handlers after them are each given the one message concerned.
    void ChannelsRefreshedHandler();
    void CurrentTeamFetchedHandler();
    void TeamChannelMessageAddedHandler(const Chat::Message& message);
    void TeamChannelMessageChangedHandler(const Chat::Message& message);
    void TeamChannelMessageDeletedHandler(const Chat::Message& message);
    // Changes to reactions come in apart from changes to the message itself, so code that must
    // react to both belongs in both handlers.
    void TeamChannelMessageReactionsChangedHandler(const Chat::Message& message);

    // A Routine rather than a plain method; _galleryWaitRoutine is there to hold the handle of a
    // running wait.
    Routine WaitForMediaPicker();
    // Neither gallery method returns a path: the choice comes in later through
    // GetMediaFromGalleryHandler, where an empty path has to be taken as a cancelled pick.
    void GetImageFromGallery();
    void GetMixedMediaFromGallery();
    void ImageFlow(const std::string& path);
    void GifFlow(const std::string& path);
    void VideoFlow(const std::string& path);
    // With isTextId set, the error is an id such as those in SocialErrors; without it, the string
    // is not an id and must not be looked up as one.
    void AttachmentFailed(const std::string& error, bool isTextId);
    // The response may hold nothing, so test it before reading it. Width and height travel beside
    // it as separate arguments.
    void ImageUploadedHandler(const std::optional<Chat::ImageUpload>& response, int width, int height);
    // The file and its thumbnail are separate optionals, so four combinations are possible, such
    // as a file that is present while its thumbnail is missing. Test each one on its own.
    void GifUploadedHandler(const std::optional<Chat::FileUpload>& response, int width, int height,
                            const std::optional<Chat::ImageUpload>& thumbResponse);
    void VideoUploadedHandler(const std::optional<Chat::FileUpload>& response, const VideoProperties& videoProperties,
                              const std::optional<Chat::ImageUpload>& thumbResponse);
    // Taken by value, so a caller that has finished building the request can move it in.
    void SendAttachment(Chat::AttachmentRequest attachment);

    Asset<TeamsLogoConfig> _teamsLogoConfig = "TeamsLogoConfig";
    Ref<Node> _loaderHolder;
    Ref<BrowseTeamView> _browseTeamView;
    Ref<TeamChatView> _teamChatView;
    Ref<TeamInfoView> _teamInfoView;
    Ref<ErrorScreen> _errorScreen;
    Ref<DialogScreen> _dialogScreen;
    Ref<TeamEditScreen> _teamEditScreen;
    Ref<IceBreakerScreen> _iceBreakerScreen;
    Ref<IceBreakerPanel> _iceBreakerPanel;
    Ref<ActivityRewardsManager> _activityRewardsManager;
    Ref<FriendsPanel> _friendsPanel;
    Ref<Button> _friendsButton;
    Ref<Node> _friendsBadge;
    Ref<Text> _friendsBadgeText;

    Service<ISocialManager> _socialManager;
    Service<IWalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IAccountManager> _accountManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<ILocalizationManager> _localizationManager;
    Service<IceBreakerManager> _iceBreakerManager;
    Service<IMediaGallery> _mediaGallery;

    // Null until it is assigned. As a raw pointer it does not keep the manager alive, so nothing
    // here extends the manager's lifetime.
    StreamChatClientManager* _streamChatClientManager = nullptr;
    // Empty while no handle is stored; test it before using the handle, and reset it once the wait
    // has ended so that an old handle is not used again.
    std::optional<RoutineHandle> _galleryWaitRoutine;
    Service<InboxManager> _inboxManager;
    // A shared_ptr can be destroyed where FriendsInbox is only declared, because its deleter is
    // fixed when the object is created. A unique_ptr would need the full type wherever this class
    // is destroyed.
    std::shared_ptr<FriendsInbox> _friendsInbox;
    FirebaseManager* _firebaseManager = nullptr;
    /// As the server last listed them; nothing until it has.
    std::optional<std::vector<UserPublicProfile>> _friends;
};

}  // namespace QFN
