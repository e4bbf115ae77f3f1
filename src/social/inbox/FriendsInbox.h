// What a player does with friends and with the inbox: the friend list of the server, a request for friendship by a
// player's id, the answer to a request, lives given and asked, and a friend's gift opened on its card.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "account/profile/UserPublicProfile.h"
#include "core/context/Service.h"
#include "social/inbox/InboxManager.h"

namespace QFN {

class IConfig;
class IModalsBuilder;
class IRPCService;
class IapManager;
class PlayerComEventsManager;

class FriendsInbox : public Object {
public:
    using Done = std::function<void(bool success)>;

    explicit FriendsInbox(IContext& context);

    /// The server's friends of the player, those who played last first.
    void FetchFriends(std::function<void(bool success, std::vector<UserPublicProfile> friends)> done);
    /// Asks a player for friendship by the id that their friends' page shows; `friends` is true once both have asked,
    /// and `name` is the name of the player asked. An empty or own id is refused here, an unknown one by the server.
    void AskFriendship(const std::string& uid,
                       std::function<void(bool success, bool friends, const std::string& name)> done);

    /// What waits for the player's answer, in arrival order: requests for friendship, friends who said yes, gifts and
    /// requests for a life. Lives that arrive are the team service's to take.
    [[nodiscard]] InboxManager::Entries Pending() const;
    /// Saying yes asks back, which makes friends of both.
    void AcceptFriendship(const InboxManager::Entry& entry, Done done);
    void RejectFriendship(const InboxManager::Entry& entry);
    /// A request for a life is answered with a life.
    void AnswerLifeRequest(const InboxManager::Entry& entry, Done done);
    /// A gift opens on the friend's gift card, which credits it when the player takes it, once the server has let it
    /// go; `done` is false, and the gift stays, when the server did not answer.
    void OpenGift(const InboxManager::Entry& entry, Done done);
    /// The entry leaves the inbox here and on the server, so that the next poll does not bring it back.
    void Dismiss(const InboxManager::Entry& entry);

    void SendLife(const std::string& friendUid, Done done);
    void AskForLife(const std::string& friendUid, Done done);

private:
    void ShowGiftCard(const InboxManager::Entry& entry);

    Service<InboxManager> _inboxManager;
    Service<PlayerComEventsManager> _events;
    Service<IRPCService> _rpcService;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IConfig> _config;
    Service<IapManager> _iapManager;
};

}  // namespace QFN
