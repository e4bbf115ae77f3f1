// The friends' page of the social pop-up, and the count of what waits on its button.
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/ui/UiExtensions.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "social/friends/FriendsPanel.h"
#include "social/inbox/FriendsInbox.h"
#include "social/teams/ui/SocialViewPresenter.h"

namespace QFN {

namespace {

constexpr auto FRIENDS_REQUEST_SENT = "FRIENDS_REQUEST_SENT";
constexpr auto FRIENDS_NOW_FRIENDS = "FRIENDS_NOW_FRIENDS";
constexpr auto FRIENDS_REQUEST_ERROR = "FRIENDS_REQUEST_ERROR";
constexpr auto FRIENDS_LIFE_SENT = "FRIENDS_LIFE_SENT";
constexpr auto FRIENDS_LIFE_ASKED = "FRIENDS_LIFE_ASKED";
constexpr auto FRIENDS_SEND_ERROR = "FRIENDS_SEND_ERROR";

}  // namespace

void SocialViewPresenter::SetupFriends() {
    if (_friendsButton) {
        ShowFriendsButton(true);
        ReplaceOnClick(_friendsButton.Get(), this, &SocialViewPresenter::ShowFriendsHandler);
    }
    if (!_friendsPanel) return;
    _friendsPanel->Hide();
    if (!_friendsInbox) return;
    _friendsPanel->Setup(_accountManager->Profile().Uid(),
                         {.AskFriendship = Bind(this, &SocialViewPresenter::AskFriendshipHandler),
                          .AcceptFriendship = Bind(this, &SocialViewPresenter::AcceptFriendshipHandler),
                          .RejectFriendship = Bind(this, &SocialViewPresenter::RejectFriendshipHandler),
                          .AnswerLifeRequest = Bind(this, &SocialViewPresenter::AnswerLifeRequestHandler),
                          .OpenGift = Bind(this, &SocialViewPresenter::OpenGiftHandler),
                          .Dismiss = Bind(this, &SocialViewPresenter::DismissEntryHandler),
                          .SendLife = Bind(this, &SocialViewPresenter::SendLifeHandler),
                          .AskForLife = Bind(this, &SocialViewPresenter::AskForLifeHandler),
                          // The page covers the pop-up, so its button comes back only once the page is gone.
                          .Closed = Bind(this, [this] { ShowFriendsButton(true); })});
    RefreshFriendsBadge();
}

void SocialViewPresenter::ShowFriendsHandler() {
    if (!_friendsInbox) return;
    ShowFriendsButton(false);
    _friendsPanel->Show();
    RefreshFriends(true);
}

void SocialViewPresenter::ShowFriendsButton(bool show) {
    if (_friendsButton) _friendsButton->GetNode().SetActive(show && _friendsInbox != nullptr);
}

void SocialViewPresenter::RefreshFriends(bool fetch) {
    RefreshFriendsBadge();
    if (!_friendsInbox || !_friendsPanel->IsShown()) return;
    _friendsPanel->ShowEntries(_friendsInbox->Pending(), _friends);
    if (!fetch) return;
    _friendsPanel->SetLoading(true);
    _friendsInbox->FetchFriends(Bind(this, [this](bool success, std::vector<UserPublicProfile> friends) {
        _friendsPanel->SetLoading(false);
        if (success) _friends = std::move(friends);
        if (_friendsPanel->IsShown()) _friendsPanel->ShowEntries(_friendsInbox->Pending(), _friends);
    }));
}

void SocialViewPresenter::RefreshFriendsBadge() {
    if (!_friendsBadge || !_friendsInbox) return;
    const size_t waiting = _friendsInbox->Pending().size();
    _friendsBadge->SetActive(waiting > 0);
    if (_friendsBadgeText) _friendsBadgeText->SetText(std::to_string(waiting));
}

void SocialViewPresenter::InboxRefreshedHandler() { RefreshFriends(false); }

void SocialViewPresenter::AskFriendshipHandler(const std::string& uid) {
    _friendsInbox->AskFriendship(uid, Bind(this, [this](bool success, bool friends, const std::string& name) {
                                     if (!success) return _friendsPanel->ShowNotice(FRIENDS_REQUEST_ERROR);
                                     _friendsPanel->ClearField();
                                     _friendsPanel->ShowNotice(friends ? FRIENDS_NOW_FRIENDS : FRIENDS_REQUEST_SENT,
                                                               {Data(name)});
                                     if (friends) RefreshFriends(true);
                                 }));
}

void SocialViewPresenter::AcceptFriendshipHandler(const InboxManager::Entry& entry) {
    const std::string name = entry->Name();
    _friendsInbox->AcceptFriendship(entry, Bind(this, [this, name](bool friends) {
                                        _friendsPanel->ShowNotice(friends ? FRIENDS_NOW_FRIENDS : FRIENDS_SEND_ERROR,
                                                                  {Data(name)});
                                        RefreshFriends(friends);
                                    }));
}

void SocialViewPresenter::RejectFriendshipHandler(const InboxManager::Entry& entry) {
    _friendsInbox->RejectFriendship(entry);
    RefreshFriends(false);
}

void SocialViewPresenter::AnswerLifeRequestHandler(const InboxManager::Entry& entry) {
    const std::string name = entry->Name();
    _friendsInbox->AnswerLifeRequest(entry, Bind(this, [this, name](bool success) {
                                         _friendsPanel->ShowNotice(success ? FRIENDS_LIFE_SENT : FRIENDS_SEND_ERROR,
                                                                   {Data(name)});
                                         RefreshFriends(false);
                                     }));
}

void SocialViewPresenter::OpenGiftHandler(const InboxManager::Entry& entry) {
    const std::string name = entry->Name();
    _friendsInbox->OpenGift(entry, Bind(this, [this, name](bool success) {
                                if (!success) _friendsPanel->ShowNotice(FRIENDS_SEND_ERROR, {Data(name)});
                                RefreshFriends(false);
                            }));
}

void SocialViewPresenter::DismissEntryHandler(const InboxManager::Entry& entry) {
    _friendsInbox->Dismiss(entry);
    RefreshFriends(false);
}

void SocialViewPresenter::SendLifeHandler(const UserPublicProfile& player) {
    const std::string name = player.Name();
    _friendsInbox->SendLife(player.Uid(), Bind(this, [this, name](bool success) {
                                _friendsPanel->ShowNotice(success ? FRIENDS_LIFE_SENT : FRIENDS_SEND_ERROR,
                                                          {Data(name)});
                            }));
}

void SocialViewPresenter::AskForLifeHandler(const UserPublicProfile& player) {
    const std::string name = player.Name();
    _friendsInbox->AskForLife(player.Uid(), Bind(this, [this, name](bool success) {
                                  _friendsPanel->ShowNotice(success ? FRIENDS_LIFE_ASKED : FRIENDS_SEND_ERROR,
                                                            {Data(name)});
                              }));
}

}  // namespace QFN
