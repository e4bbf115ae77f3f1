// The friends' page of the social pop-up, and the count of what waits on its button.
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/links/FirebaseManager.h"
#include "platform/share/NativeShare.h"
#include "social/friends/FriendsPanel.h"
#include "social/inbox/FriendsInbox.h"
#include "social/teams/ui/SocialViewPresenter.h"

namespace QFN {

namespace {

// Text ids of the page's notices and of the title shared with an invite link. They point to
// literals, so the string views of them that RunFriendsAction keeps until an answer arrives stay
// valid.
constexpr auto FRIENDS_REQUEST_SENT = "FRIENDS_REQUEST_SENT";
constexpr auto FRIENDS_NOW_FRIENDS = "FRIENDS_NOW_FRIENDS";
constexpr auto FRIENDS_REQUEST_ERROR = "FRIENDS_REQUEST_ERROR";
constexpr auto FRIENDS_OWN_ID = "FRIENDS_OWN_ID";
constexpr auto FRIENDS_LIFE_SENT = "FRIENDS_LIFE_SENT";
constexpr auto FRIENDS_LIFE_ASKED = "FRIENDS_LIFE_ASKED";
constexpr auto FRIENDS_ASKED_INSTEAD = "FRIENDS_ASKED_INSTEAD";
constexpr auto FRIENDS_SEND_ERROR = "FRIENDS_SEND_ERROR";
constexpr auto FRIENDS_NO_ANSWER = "FRIENDS_NO_ANSWER";
constexpr auto FRIENDS_INVITE_COPIED = "FRIENDS_INVITE_COPIED";
constexpr auto FRIENDS_INVITE_TITLE = "FRIENDS_INVITE_TITLE";
constexpr auto FRIENDS_LINK_UNKNOWN = "FRIENDS_LINK_UNKNOWN";

/// What the page says of an action that did not go through as asked; nothing for one that did.
std::string_view NoticeOf(FriendsAnswer answer) {
    switch (answer) {
        case FriendsAnswer::Done: return "";
        case FriendsAnswer::AskedInstead: return FRIENDS_ASKED_INSTEAD;
        case FriendsAnswer::Refused: return FRIENDS_SEND_ERROR;
        case FriendsAnswer::OwnId: return FRIENDS_OWN_ID;
        case FriendsAnswer::Unanswered: return FRIENDS_NO_ANSWER;
    }
    // Reached only by a value outside the five cases; it reads as a failed sending, not as a
    // success with nothing to say.
    return FRIENDS_SEND_ERROR;
}

}  // namespace

// Called by every OnShow. It stops early where the layout lacks the page, and the actions below
// are built only when there is an inbox to run them.
void SocialViewPresenter::SetupFriends() {
    if (_friendsButton) {
        ShowFriendsButton(true);
        ReplaceOnClick(_friendsButton.Get(), this, &SocialViewPresenter::ShowFriendsHandler);
    }
    if (!_friendsPanel) return;
    _friendsPanel->Hide();
    if (!_friendsInbox) return;
    // Each entry's or friend's action, with what the page says once it went through.
    const auto onEntry = [this](std::string_view doneTextId, bool madeFriends,
                                void (FriendsInbox::*act)(const InboxManager::Entry&, FriendsInbox::Done)) {
        return Bind(this, [this, doneTextId, madeFriends, act](const InboxManager::Entry& entry) {
            RunFriendsAction(entry->Name(), doneTextId, madeFriends,
                             [this, entry, act](FriendsInbox::Done done) { (*_friendsInbox.*act)(entry, done); });
        });
    };
    // The same for a friend in the list instead of an inbox entry. The uid is copied out of the
    // profile, because the action runs from a stored function and needs no more than that. None of
    // these actions makes a new friend, hence the fixed false.
    const auto onFriend = [this](std::string_view doneTextId,
                                 void (FriendsInbox::*act)(const std::string&, FriendsInbox::Done)) {
        return Bind(this, [this, doneTextId, act](const UserPublicProfile& player) {
            RunFriendsAction(
                player.Name(), doneTextId, false,
                [this, uid = player.Uid(), act](FriendsInbox::Done done) { (*_friendsInbox.*act)(uid, done); });
        });
    };
    _friendsPanel->Setup(_accountManager->Profile().Uid(),
                         {.AskFriendship = Bind(this, &SocialViewPresenter::AskFriendshipHandler),
                          .OpenInvite = Bind(this, &SocialViewPresenter::OpenInviteHandler),
                          .Invite = Bind(this, &SocialViewPresenter::InviteHandler),
                          .AcceptFriendship = onEntry(FRIENDS_NOW_FRIENDS, true, &FriendsInbox::AcceptFriendship),
                          .RejectFriendship = onEntry("", false, &FriendsInbox::RejectFriendship),
                          .AnswerLifeRequest = onEntry(FRIENDS_LIFE_SENT, false, &FriendsInbox::AnswerLifeRequest),
                          .OpenGift = onEntry("", false, &FriendsInbox::OpenGift),
                          .Dismiss = onEntry("", false, &FriendsInbox::Dismiss),
                          .SendLife = onFriend(FRIENDS_LIFE_SENT, &FriendsInbox::SendLife),
                          .AskForLife = onFriend(FRIENDS_LIFE_ASKED, &FriendsInbox::AskForLife),
                          // The page covers the pop-up, so its button comes back only once the page is gone.
                          .Closed = Bind(this, [this] { ShowFriendsButton(true); })});
    // The badge sits on the button outside the page, so it is brought up to date although the page
    // is hidden.
    RefreshFriendsBadge();
}

void SocialViewPresenter::ShowFriendsHandler() {
    if (!_friendsInbox) return;
    // The button goes before the page comes; the page's Closed callback brings it back.
    ShowFriendsButton(false);
    _friendsPanel->Show();
    RefreshFriends(true);
}

// Asking for the button is not enough to get it: without an inbox it stays hidden, since
// ShowFriendsHandler would have nothing to open.
void SocialViewPresenter::ShowFriendsButton(bool show) {
    if (_friendsButton) _friendsButton->GetNode().SetActive(show && _friendsInbox != nullptr);
}

// Redraws the badge, then the page if it is open. With fetch false it uses the friends already
// held in _friends; with true it draws those first and asks the server for a new list, so the page
// is not blank while it waits.
void SocialViewPresenter::RefreshFriends(bool fetch) {
    RefreshFriendsBadge();
    // An inbox is made only where there is a panel, so testing the inbox covers the panel too.
    if (!_friendsInbox || !_friendsPanel->IsShown()) return;
    _friendsPanel->ShowEntries(_friendsInbox->Pending(), _friends);
    if (!fetch) return;
    _friendsPanel->SetLoading(true);
    _friendsInbox->FetchFriends(Bind(this, [this](FriendsAnswer answer, std::vector<UserPublicProfile> friends) {
        _friendsPanel->SetLoading(false);
        // Stored before the page is tested, so a list that arrives after closing still serves the
        // next opening. A failed fetch leaves the last good list in place.
        if (answer == FriendsAnswer::Done) _friends = std::move(friends);
        if (!_friendsPanel->IsShown()) return;
        if (answer != FriendsAnswer::Done) _friendsPanel->ShowNotice(std::string(NoticeOf(answer)));
        // The inbox is read again, because its entries may have changed while the fetch was on its
        // way.
        _friendsPanel->ShowEntries(_friendsInbox->Pending(), _friends);
    }));
}

void SocialViewPresenter::RefreshFriendsBadge() {
    if (!_friendsBadge || !_friendsInbox) return;
    const size_t waiting = _friendsInbox->Pending().size();
    // With nothing waiting the badge disappears instead of showing 0.
    _friendsBadge->SetActive(waiting > 0);
    if (_friendsBadgeText) _friendsBadgeText->SetText(std::to_string(waiting));
}

// Only the inbox has changed, so the known friends are drawn again without a fetch.
void SocialViewPresenter::InboxRefreshedHandler() { RefreshFriends(false); }

void SocialViewPresenter::AskFriendshipHandler(const std::string& uid) {
    _friendsInbox->AskFriendship(uid, Bind(this, &SocialViewPresenter::ShowAskAnswer));
}

// Takes the answer to an id typed on the page and, through FriendInviteAnsweredEvent, the answer
// to a followed link. The latter can arrive at a time when the page is closed or absent, and is
// then dropped.
void SocialViewPresenter::ShowAskAnswer(FriendsAnswer answer, bool friends, const std::string& name) {
    if (!_friendsPanel || !_friendsPanel->IsShown()) return;
    // The server refuses an id only when no player has it.
    if (answer == FriendsAnswer::Refused) return _friendsPanel->ShowNotice(FRIENDS_REQUEST_ERROR);
    if (answer != FriendsAnswer::Done) return _friendsPanel->ShowNotice(std::string(NoticeOf(answer)));
    // Cleared only after a successful ask, so that after an error the typed id is still there to
    // correct or send again.
    _friendsPanel->ClearField();
    _friendsPanel->ShowNotice(friends ? FRIENDS_NOW_FRIENDS : FRIENDS_REQUEST_SENT, {Data(name)});
    // The ask made a friend at once, so the list held here is out of date and is fetched anew.
    if (friends) RefreshFriends(true);
}

// The link opens as a followed one does, and its command asks its sender; the page hears the answer by the bus. A link
// that is no short link of the game's own, or that the link service does not know, opens nothing.
void SocialViewPresenter::OpenInviteHandler(const std::string& link) {
    auto& cloud = System<CloudPlatform>();
    if (!cloud.IsShortLink(link)) return _friendsPanel->ShowNotice(FRIENDS_LINK_UNKNOWN);
    // The empty notice takes the place of what an earlier try said, while the answer to this one
    // is awaited.
    _friendsPanel->ShowNotice("");
    cloud.Open(link);
}

void SocialViewPresenter::InviteHandler() {
    if (!_firebaseManager) return _friendsPanel->ShowNotice(FRIENDS_NO_ANSWER);
    const auto sentTime = static_cast<int64_t>(std::time(nullptr));
    _firebaseManager->GetInviteLink(
        std::to_string(sentTime), Bind(this, [this](std::optional<std::string> link) {
            // The link can arrive after the page was closed; then nothing is copied or shared.
            if (!_friendsPanel->IsShown()) return;
            if (!link) return _friendsPanel->ShowNotice(FRIENDS_NO_ANSWER);
            // Copied before the share sheet is asked for, so the player has the link even if
            // nothing gets shared.
            System<Window>().SetClipboard(*link);
            const std::string title = _localizationManager->getLocalizedText(FRIENDS_INVITE_TITLE);
            NativeShare::ShareFile(this, AsBytes(*link), "Link.url", fmt::format("{}\n{}", title, *link), {});
            _friendsPanel->ShowNotice(FRIENDS_INVITE_COPIED);
        }));
}

// Runs one inbox action and reports it by name. A finished action shows doneTextId, other answers
// the text of NoticeOf; an empty text leaves the page's notice alone. A rejected friendship, for
// example, passes "" and so says nothing when done, but still tells of a refusal.
void SocialViewPresenter::RunFriendsAction(const std::string& name, std::string_view doneTextId, bool madeFriends,
                                           const std::function<void(std::function<void(FriendsAnswer)>)>& action) {
    action(Bind(this, [this, name, doneTextId, madeFriends](FriendsAnswer answer) {
        const std::string_view notice = answer == FriendsAnswer::Done ? doneTextId : NoticeOf(answer);
        if (!notice.empty()) _friendsPanel->ShowNotice(std::string(notice), {Data(name)});
        // Only a newly made friend changes the server's list, so only accepting a friendship that
        // went through is worth a fetch.
        RefreshFriends(madeFriends && answer == FriendsAnswer::Done);
    }));
    // What the action took off the inbox at once leaves the page at once.
    RefreshFriends(false);
}

}  // namespace QFN
