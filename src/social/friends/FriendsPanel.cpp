/*
 * Shows the player's waiting friend entries and his friends as rows of buttons, and passes each
 * tap on to callbacks its owner supplies. The panel holds no friendship logic of its own: Setup
 * stores the callbacks, ShowEntries turns the data into rows, and the owner reports progress
 * through SetLoading and ShowNotice. Rows are rebuilt only when a text key made from the entries
 * changes, and Show resets that key. Setup belongs before ShowEntries, because rows copy the
 * callbacks as they are built.
 */
#include "social/friends/FriendsPanel.h"

#include "base/Strings.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"

namespace QFN {

namespace {

/// Each button's label sits on a node of the button, or the button has none.
void Bound(const Ref<Button>& button, const Ref<LocalizedTextPro>& label,
           const std::optional<FriendRowView::Action>& action, const Object& owner) {
    if (!button) return;
    // An action decides whether its button exists for this row: without one the button is hidden,
    // so a reused template needs no variants.
    button->GetNode().SetActive(action.has_value());
    if (!action) return;
    if (label) label->SetTextId(action->TextId);
    // The function is copied because the action belongs to the caller and is gone by the time of a
    // tap. The tap sound plays even if the function is empty.
    ReplaceOnClick(button.Get(), owner, [onClick = action->OnClick] {
        AudioProxy::PlaySound("GenericButtonTap");
        if (onClick) onClick();
    });
}

}  // namespace

void FriendRowView::Describe(TypeBuilder<FriendRowView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_avatar, _name, _details, _primaryButton, _secondaryButton, _dismissButton, _primaryText,
                _secondaryText);
}

void FriendRowView::Setup(const AvatarInfo& avatar, const std::string& name, const std::string& detailsTextId,
                          std::optional<Action> primary, std::optional<Action> secondary,
                          std::function<void()> dismiss) {
    _avatar->Setup(avatar);
    _name->SetText(name);
    _details->SetTextId(detailsTextId);
    Bound(_primaryButton, _primaryText, primary, *this);
    Bound(_secondaryButton, _secondaryText, secondary, *this);
    // Wraps the bare function as an action without a text so that Bound can treat all three
    // buttons alike. An empty function leaves the action unset, and the dismiss button is then
    // hidden.
    std::optional<Action> dismissAction;
    if (dismiss) dismissAction = Action{.TextId = {}, .OnClick = std::move(dismiss)};
    Bound(_dismissButton, {}, dismissAction, *this);
}

void FriendsPanel::Describe(TypeBuilder<FriendsPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _askButton, _inviteButton, _friendIdInput, _ownIdText, _list, _listRoot, _emptyHolder,
                _loading, _noticeText, _rowTemplate, _headingTemplate);
    // These two are checked for null where they are used; the panel uses its other parts without a
    // check.
    type.Optional({"_inviteButton", "_ownIdText"});
}

void FriendsPanel::OnStart() {
    ReplaceOnClick(_closeButton.Get(), this, &FriendsPanel::Hide);
    // The handlers here read _callbacks at the moment of the tap, so Setup may come after OnStart
    // or replace the callbacks later.
    ReplaceOnClick(_askButton.Get(), this, [this] {
        // Spaces around a pasted id are cut, and a field of spaces alone does nothing.
        const std::string given(Trim(_friendIdInput->GetText()));
        if (given.empty()) return;
        _friendIdInput->Unfocus();
        // A player id has no address's scheme; a friend's link has.
        if (given.find("://") != std::string::npos) {
            if (_callbacks.OpenInvite) _callbacks.OpenInvite(given);
        } else if (_callbacks.AskFriendship) {
            _callbacks.AskFriendship(given);
        }
    });
    if (_inviteButton)
        ReplaceOnClick(_inviteButton.Get(), this, [this] {
            if (_callbacks.Invite) _callbacks.Invite();
        });
}

void FriendsPanel::Setup(const std::string& ownUid, Callbacks callbacks) {
    _callbacks = std::move(callbacks);
    if (_ownIdText) _ownIdText->SetText(ownUid);
}

void FriendsPanel::ShowEntries(const InboxManager::Entries& pending,
                               const std::optional<std::vector<UserPublicProfile>>& listed) {
    static const std::vector<UserPublicProfile> none;
    const std::vector<UserPublicProfile>& friends = listed ? *listed : none;
    // An unset list means the friends are not known yet, which differs from having none: the note
    // appears only for a list that has arrived and is empty, with no entry waiting. This stands
    // before the early return below, so the note is right even when the rows stay.
    _emptyHolder->SetActive(pending.empty() && listed && friends.empty());
    // Each poll of the mailbox brings the waiting entries again: rows that show them already stay as they are.
    std::string shown;
    // The entry's address is part of the key, so a new object for the same player and action
    // counts as a change and its row gets callbacks that hold the new entry.
    for (const InboxManager::Entry& entry : pending)
        shown += fmt::format("{}/{}/{}\n", entry->Uid(), entry->UserAction(), static_cast<const void*>(entry.get()));
    for (const UserPublicProfile& player : friends) shown += fmt::format("{}/{}\n", player.Uid(), player.Name());
    if (shown == _shownEntries) return;
    _shownEntries = std::move(shown);
    // Walks a copy of the children, since destroying a child can change the list it is taken from.
    for (Node* child : std::vector(_listRoot->Children())) child->Destroy();
    const auto entryAction = [](const EntryCallback& callback, const InboxManager::Entry& entry,
                                const char* textId) -> std::optional<FriendRowView::Action> {
        // Callback and entry are captured by value: the row stays on screen after this call and
        // its arguments have ended.
        return FriendRowView::Action{.TextId = textId, .OnClick = [callback, entry] {
                                         if (callback) callback(entry);
                                     }};
    };
    if (!pending.empty()) AddHeading(FRIENDS_INBOX_HEADING);
    for (const InboxManager::Entry& entry : pending) {
        FriendRowView& row = AddRow();
        // The switch picks the text and the buttons by what the entry asks for. A friendship
        // request can be accepted or rejected, a request for a life can be answered or dismissed,
        // and an accepted request has just one button to put it away.
        const AvatarInfo avatar(entry->Avatar(), entry->Country());
        switch (entry->UserAction()) {
            case UserActionType::AcceptFriendShip: {
                const auto reject = _callbacks.RejectFriendship;
                row.Setup(avatar, entry->Name(), FRIENDS_REQUEST_TEXT,
                          entryAction(_callbacks.AcceptFriendship, entry, FRIENDS_ACCEPT_BUTTON), std::nullopt,
                          [reject, entry] {
                              if (reject) reject(entry);
                          });
                break;
            }
            case UserActionType::FriendRequestAccepted:
                row.Setup(avatar, entry->Name(), FRIENDS_ACCEPTED_TEXT,
                          entryAction(_callbacks.Dismiss, entry, FRIENDS_OK_BUTTON), std::nullopt, {});
                break;
            case UserActionType::SendGift:
                row.Setup(avatar, entry->Name(), FRIENDS_LIFE_REQUEST_TEXT,
                          entryAction(_callbacks.AnswerLifeRequest, entry, FRIENDS_SEND_LIFE_BUTTON), std::nullopt,
                          [dismiss = _callbacks.Dismiss, entry] {
                              if (dismiss) dismiss(entry);
                          });
                break;
            // Every action not named above is shown as a gift to open, so a new kind of entry
            // needs its own case to look different.
            default:
                row.Setup(avatar, entry->Name(), FRIENDS_GIFT_TEXT,
                          entryAction(_callbacks.OpenGift, entry, FRIENDS_OPEN_BUTTON), std::nullopt, {});
                break;
        }
    }
    if (!friends.empty()) AddHeading(FRIENDS_LIST_HEADING);
    for (const UserPublicProfile& player : friends) {
        // The outer lambda runs at once and may refer to the player, but the inner one waits for a
        // tap and takes a copy, as the friend list belongs to the caller.
        const auto friendAction = [&player](const FriendCallback& callback, const char* textId) {
            return FriendRowView::Action{.TextId = textId, .OnClick = [callback, player] {
                                             if (callback) callback(player);
                                         }};
        };
        AddRow().Setup(AvatarInfo(player), player.Name(), FRIENDS_FRIEND_TEXT,
                       friendAction(_callbacks.SendLife, FRIENDS_SEND_LIFE_BUTTON),
                       friendAction(_callbacks.AskForLife, FRIENDS_ASK_LIFE_BUTTON), {});
    }
}

void FriendsPanel::AddHeading(const std::string& textId) {
    Node& heading = _headingTemplate->Instantiate(_listRoot.Get());
    heading.SetActive(true);
    if (auto* text = heading.GetInChildren<LocalizedTextPro>(true)) text->SetTextId(textId);
}

FriendRowView& FriendsPanel::AddRow() {
    auto& row = _rowTemplate->Instantiate<FriendRowView>(_listRoot.Get());
    row.SetActive(true);
    return row;
}

void FriendsPanel::SetLoading(bool loading) {
    _loading->SetActive(loading);
    // The note would contradict the loading sign. It does not return when loading ends; the next
    // ShowEntries decides that.
    if (loading) _emptyHolder->SetActive(false);
}

void FriendsPanel::ShowNotice(const std::string& textId, TextArgs args) {
    _noticeText->GetNode().SetActive(!textId.empty());
    if (!textId.empty()) _noticeText->SetTextId(textId, std::move(args));
}

void FriendsPanel::ClearField() { _friendIdInput->SetTextSilently(""); }

void FriendsPanel::Show() {
    SetActive(true);
    // No key built in ShowEntries can equal a lone line break: it is empty or has a slash in its
    // first line. The first call after the panel opens therefore always rebuilds the rows, even
    // for unchanged entries.
    _shownEntries = "\n";
    ShowNotice("");
    _list->SetVerticalFraction(1);
}

void FriendsPanel::Hide() {
    _friendIdInput->Unfocus();
    SetActive(false);
    // Runs last, so the owner finds the panel already hidden and may show it again from the
    // callback.
    if (_callbacks.Closed) _callbacks.Closed();
}

bool FriendsPanel::IsShown() const { return GetNode().IsActiveInTree(); }

}  // namespace QFN
