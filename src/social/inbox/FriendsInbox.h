// What a player does with friends and with the inbox: the friend list of the server, a request for friendship by a
// friend's invitation link or a player's id, the answer to a request, lives given and asked, and a friend's gift opened
// on its card.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "account/profile/UserPublicProfile.h"
#include "core/commands/CommandBase.h"
#include "core/context/Service.h"
#include "core/events/Events.h"
#include "net/json/IRPCService.h"
#include "social/inbox/InboxManager.h"

namespace QFN {

class GrantsLedger;
class IConfig;
class IPlayerManager;
class IModalsBuilder;
class IapManager;
class INetworkStatusObserver;
class PlayerComEventsManager;

/// How an action with friends ended, for the page to say.
enum class FriendsAnswer {
    Done,
    /// Saying yes to a request that its sender no longer makes asked them instead.
    AskedInstead,
    /// The server turned it down: no player has the id, or the two are friends no longer.
    Refused,
    /// It named the player's own id.
    OwnId,
    /// No answer came: the server is away, or its answer was lost.
    Unanswered,
};

/// A friend's invitation link, opened, has asked its sender for friendship; the friends' page says how it went.
struct FriendInviteAnsweredEvent : IEvent {
    FriendsAnswer Answer = FriendsAnswer::Done;
    /// Both have asked: they are friends now.
    bool Friends = false;
    /// The sender's name, or their id when the server gave none.
    std::string Name;
};

class FriendsInbox : public Object {
public:
    /// Every action hears once how it ended, also when the server never answers.
    using Done = std::function<void(FriendsAnswer answer)>;
    /// Longer than the form channel waits for an answer, after which an action counts as unanswered.
    static constexpr double Patience = 15;

    explicit FriendsInbox(IContext& context);

    /// The server's friends of the player, those who played last first; none unless the answer is `Done`.
    void FetchFriends(std::function<void(FriendsAnswer answer, std::vector<UserPublicProfile> friends)> done);
    /// Asks a player for friendship by the id that their friends' page shows; `friends` is true once both have asked,
    /// and `name` is the name of the player asked. An empty or own id is refused here, an unknown one by the server.
    void AskFriendship(const std::string& uid,
                       std::function<void(FriendsAnswer answer, bool friends, const std::string& name)> done);

    /// What waits for the player's answer, in arrival order: requests for friendship, friends who said yes, gifts and
    /// requests for a life. Lives that arrive are the team service's to take.
    [[nodiscard]] InboxManager::Entries Pending() const;
    /// Saying yes asks back, which makes friends of both.
    void AcceptFriendship(const InboxManager::Entry& entry, Done done);
    void RejectFriendship(const InboxManager::Entry& entry, Done done = {});
    /// A request for a life is answered with a life.
    void AnswerLifeRequest(const InboxManager::Entry& entry, Done done);
    /// A gift opens on the friend's gift card, which credits it when the player takes it, once the server has let it
    /// go; unless the answer is `Done` the gift stays.
    void OpenGift(const InboxManager::Entry& entry, Done done);
    /// The entry leaves the inbox here and on the server, so that the next poll does not bring it back; should the
    /// server not hear of it, the next poll does.
    void Dismiss(const InboxManager::Entry& entry, Done done = {});

    void SendLife(const std::string& friendUid, Done done);
    void AskForLife(const std::string& friendUid, Done done);

private:
    /// `done`, called once: by the first answer, or as `Unanswered` once `Patience` has passed.
    [[nodiscard]] Done Once(Done done);
    /// Sends one request, whose answer `answered` reads.
    void Exchange(RPCRequest request, std::function<FriendsAnswer(const RPCResponse&)> answered, Done done);
    /// The card credits what the saved game owes under `owedGiftId`, if that is not empty.
    void ShowGiftCard(const InboxManager::Entry& entry, const std::string& owedGiftId = {});
    /// Takes the grants that a removal of a gift answered into the saved game: the id under which it owes the first,
    /// if it does.
    [[nodiscard]] std::string TakeGrants(const Data& grants);
    /// What an event that was not sent as asked means: no answer when the server could not be reached, else refused.
    [[nodiscard]] FriendsAnswer Unsent() const;

    Service<InboxManager> _inboxManager;
    Service<PlayerComEventsManager> _events;
    Service<IRPCService> _rpcService;
    Service<IModalsBuilder> _modalsBuilder;
    Service<GrantsLedger> _ledger;
    Service<IPlayerManager> _playerManager;
    Service<IConfig> _config;
    Service<IapManager> _iapManager;
    Service<INetworkStatusObserver> _networkStatus;
};

/// What an invitation link runs: the player who opens it asks its sender for friendship, and the sender, who shared
/// it, finds the request on their friends' page.
class AcceptFriendInviteCommand : public CommandBase {
public:
    void Deserialize(const Data::Map& data) override;
    [[nodiscard]] const std::string& FromUid() const { return _fromUid; }

private:
    void CommandExecutionStart(IContext& context) override;

    std::string _fromUid;
};

}  // namespace QFN
