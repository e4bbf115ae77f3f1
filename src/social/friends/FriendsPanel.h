// The friends' page of the social pop-up: the player's own id to give to a friend, a field to ask a player for
// friendship by theirs, what waits in the inbox for an answer, and the friends with a life to send or ask for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/profile/UserPublicProfile.h"
#include "core/localization/TextFormat.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "social/inbox/InboxManager.h"

namespace QFN {

class AsyncAvatar;
class Button;
class InputField;
class LocalizedTextPro;
class ScrollView;
class Template;
class Text;
struct AvatarInfo;

/// One row: a player's picture and name, a line of what the row is about, and up to two buttons and a dismiss.
class FriendRowView : public Component {
public:
    struct Action {
        std::string TextId;
        std::function<void()> OnClick;
    };

    static void Describe(TypeBuilder<FriendRowView>& type);

    void Setup(const AvatarInfo& avatar, const std::string& name, const std::string& detailsTextId,
               std::optional<Action> primary, std::optional<Action> secondary, std::function<void()> dismiss);

private:
    Ref<AsyncAvatar> _avatar;
    Ref<Text> _name;
    Ref<LocalizedTextPro> _details;
    Ref<Button> _primaryButton, _secondaryButton, _dismissButton;
    Ref<LocalizedTextPro> _primaryText, _secondaryText;
};

class FriendsPanel : public Component {
public:
    using EntryCallback = std::function<void(const InboxManager::Entry&)>;
    using FriendCallback = std::function<void(const UserPublicProfile&)>;

    /// What the panel's buttons ask for; the pop-up's presenter answers each.
    struct Callbacks {
        std::function<void(const std::string& uid)> AskFriendship;
        /// A friend's invitation link, pasted into the field in place of an id.
        std::function<void(const std::string& link)> OpenInvite;
        /// The player's own invitation link is asked for, to give to a friend.
        std::function<void()> Invite;
        EntryCallback AcceptFriendship, RejectFriendship, AnswerLifeRequest, OpenGift, Dismiss;
        FriendCallback SendLife, AskForLife;
        /// The page was closed, by its own close button or by its pop-up.
        std::function<void()> Closed;
    };

    static constexpr auto FRIENDS_REQUEST_TEXT = "FRIENDS_REQUEST_TEXT";
    static constexpr auto FRIENDS_ACCEPTED_TEXT = "FRIENDS_ACCEPTED_TEXT";
    static constexpr auto FRIENDS_GIFT_TEXT = "FRIENDS_GIFT_TEXT";
    static constexpr auto FRIENDS_LIFE_REQUEST_TEXT = "FRIENDS_LIFE_REQUEST_TEXT";
    static constexpr auto FRIENDS_FRIEND_TEXT = "FRIENDS_FRIEND_TEXT";
    static constexpr auto FRIENDS_ACCEPT_BUTTON = "FRIENDS_ACCEPT_BUTTON";
    static constexpr auto FRIENDS_OK_BUTTON = "FRIENDS_OK_BUTTON";
    static constexpr auto FRIENDS_OPEN_BUTTON = "FRIENDS_OPEN_BUTTON";
    static constexpr auto FRIENDS_SEND_LIFE_BUTTON = "FRIENDS_SEND_LIFE_BUTTON";
    static constexpr auto FRIENDS_ASK_LIFE_BUTTON = "FRIENDS_ASK_LIFE_BUTTON";
    static constexpr auto FRIENDS_INBOX_HEADING = "FRIENDS_INBOX_HEADING";
    static constexpr auto FRIENDS_LIST_HEADING = "FRIENDS_LIST_HEADING";

    static void Describe(TypeBuilder<FriendsPanel>& type);

    void Setup(const std::string& ownUid, Callbacks callbacks);
    /// The waiting entries first, then the friends; the list keeps its place when it is filled again. Friends that the
    /// server has not listed yet are none to show, and the page does not say that there are none.
    void ShowEntries(const InboxManager::Entries& pending, const std::optional<std::vector<UserPublicProfile>>& listed);
    void SetLoading(bool loading);
    /// A line under the field: what became of a request, a life sent, a failure.
    void ShowNotice(const std::string& textId, TextArgs args = {});
    void ClearField();
    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;

protected:
    void OnStart() override;

private:
    void AddHeading(const std::string& textId);
    FriendRowView& AddRow();

    Ref<Button> _closeButton, _askButton, _inviteButton;
    Ref<InputField> _friendIdInput;
    Ref<Text> _ownIdText;
    Ref<ScrollView> _list;
    Ref<Node> _listRoot, _emptyHolder, _loading;
    Ref<LocalizedTextPro> _noticeText;
    Asset<Template> _rowTemplate, _headingTemplate;
    Callbacks _callbacks;
    /// What the rows show, so that an unchanged inbox leaves them alone.
    std::string _shownEntries = "\n";
};

}  // namespace QFN
