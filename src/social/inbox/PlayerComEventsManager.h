// Sends players' events to one another's mailboxes and hands those of the player's own to the inbox.
#pragma once

#include "core/commands/CommandBase.h"
#include "core/context/IContext.h"
#include "social/inbox/PlayerComEvents.h"

namespace QFN {

class IRPCService;
class InboxManager;
struct RPCResponse;

/// Turns one type of incoming event into what the game does with it.
class IPlayerComEventHandler {
public:
    virtual ~IPlayerComEventHandler() = default;
    virtual void HandleEvent(const std::shared_ptr<PlayerComEventBase>& playerComEvent) = 0;
};

/// Over the JSON form channel: "social.sendEvents" and "social.getInbox". Made at each login, and shared into the
/// app context.
class PlayerComEventsManager : public Object {
public:
    static constexpr int TimeToLive = 172800;
    static constexpr std::string_view Mailbox = "INBOX";

    explicit PlayerComEventsManager(Service<IRPCService> rpcService);

    /// One handler a type; a second one is a mistake of the caller.
    void AddEventHandler(PlayerComEventType playerComEventType, std::shared_ptr<IPlayerComEventHandler> handler);

    void SendEvent(const std::shared_ptr<PlayerComEventBase>& playerComEventToSend, bool executeRequestImmediately,
                   std::function<void(bool)> onDone, const std::vector<std::string>& sendToUids);
    /// `onDone` hears the first request's answer.
    void SendEvents(const std::vector<std::shared_ptr<PlayerComEventBase>>& itemEventsToSend,
                    bool executeRequestImmediately, std::function<void(bool)> onDone,
                    const std::vector<std::string>& sendToUids);

    /// The whole mailbox; the periodic poll calls this.
    void GetAllMessages(std::function<void(bool)> callback);
    void GetEvents(const std::string& eventTypeStr, std::function<void(bool)> callback);
    /// The view of one class, such as "GiftReceivedEvent".
    void GetEventsOfType(std::string_view className, std::function<void(bool)> callback);
    void ProcessGetInboxResponse(const RPCResponse& response);

private:
    OrderedMap<PlayerComEventType, std::shared_ptr<IPlayerComEventHandler>> _eventTypeToHandlerMap;
    Service<IRPCService> _rpcService;
};

/// Hands each event of its type to the inbox.
template <class Event>
class InboxEventHandler : public IPlayerComEventHandler {
public:
    explicit InboxEventHandler(IContext& context);
    void HandleEvent(const std::shared_ptr<PlayerComEventBase>& playerComEvent) override;

private:
    Service<InboxManager> _inbox;
};

using FriendshipRequestedEventHandler = InboxEventHandler<FriendshipRequestedEvent>;
using FriendshipAcceptedEventHandler = InboxEventHandler<FriendshipAcceptedEvent>;
using ReceiveGiftEventHandler = InboxEventHandler<GiftReceivedEvent>;
using RequestGiftEventHandler = InboxEventHandler<GiftRequestEvent>;
using ReceiveBuddyGiftEventHandler = InboxEventHandler<BuddyGiftReceivedEvent>;

/// What a buddy-gift link runs: claims the link once and puts the gift into the inbox.
class AcceptBuddyGiftCommand : public CommandBase {
public:
    AcceptBuddyGiftCommand() = default;
    /// From the link's parameters.
    explicit AcceptBuddyGiftCommand(const Data::Map& linkParameters) {
        AcceptBuddyGiftCommand::Deserialize(linkParameters);
    }

    void Deserialize(const Data::Map& data) override;
    /// For the developers' tools: a gift of that pack, or of the premium pack, sent now.
    void DebugInitCommand(const std::string& friendUid, const std::string& iapUid);
    /// The key under which the server grants the link once.
    [[nodiscard]] std::string LinkId() const;

private:
    void CommandExecutionStart(IContext& context) override;

    std::string _requestedFromUid, _giftIapUid;
    double _sentTime = 0;
    std::string _requestedAvatar, _requestedCountry, _requestedName;
};

}  // namespace QFN
