/*
 * Sends events to players' mailboxes, fetches the player's own events and claims buddy gifts
 * opened through a link. A fetch runs from GetEvents through ProcessGetInboxResponse to the
 * handler registered for the event's type, and InboxEventHandler passes it on to the inbox.
 * Handlers must be registered before an answer arrives, because an event without one is logged and
 * dropped. A claimed buddy gift skips this path and enters the inbox directly, with a copy sent to
 * the player's own mailbox.
 */
#include "social/inbox/PlayerComEventsManager.h"

#include "core/commands/IAsyncCommandManager.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "log/BDebug.h"
#include "net/commands/SocialCommands.h"
#include "net/json/IRPCService.h"
#include "net/json/RPCFactory.h"
#include "social/inbox/InboxManager.h"
#include "util/PlayerText.h"

namespace QFN {
namespace {

/// A premium pack that the developers' tools give.
constexpr std::string_view DebugIapUid = "tipjar_big";

// Takes a value of any kind, unlike the event reader, which accepts only text for its text fields.
// A sent time given as a number is therefore read as well as one given as text.
std::string FieldText(const Data::Map& data, std::string_view key) {
    const Data* value = data.Find(std::string(key));
    return value ? value->ToText() : "";
}

}  // namespace

PlayerComEventsManager::PlayerComEventsManager(Service<IRPCService> rpcService) : _rpcService(std::move(rpcService)) {}

void PlayerComEventsManager::AddEventHandler(PlayerComEventType playerComEventType,
                                             std::shared_ptr<IPlayerComEventHandler> handler) {
    // A type has one handler at most. A second registration throws and leaves the first in place.
    if (!_eventTypeToHandlerMap.try_emplace(playerComEventType, std::move(handler)).second)
        throw std::logic_error(fmt::format("A handler for {} is registered already", playerComEventType));
}

void PlayerComEventsManager::SendEvent(const std::shared_ptr<PlayerComEventBase>& playerComEventToSend,
                                       bool executeRequestImmediately, std::function<void(bool)> onDone,
                                       const std::vector<std::string>& sendToUids) {
    SendEvents({playerComEventToSend}, executeRequestImmediately, std::move(onDone), sendToUids);
}

// Makes one request per event, holding the same record once for each recipient: two events to
// three players make two requests of three records. Null events are skipped, and if no event
// remains, onDone is not called.
void PlayerComEventsManager::SendEvents(const std::vector<std::shared_ptr<PlayerComEventBase>>& itemEventsToSend,
                                        bool executeRequestImmediately, std::function<void(bool)> onDone,
                                        const std::vector<std::string>& sendToUids) {
    bool first = true;
    for (const auto& event : itemEventsToSend) {
        if (!event) continue;
        const Data::Map record = event->Serialize();
        Data::Map recipients;
        // Keyed by player id, so an id listed twice still gets one record.
        for (const std::string& uid : sendToUids) recipients[uid] = record;
        RPCRequest::ResponseCallback callback;
        // The first request alone carries the callback, so onDone runs at most once and tells
        // nothing of the later requests.
        if (std::exchange(first, false) && onDone)
            callback = Bind(this, [onDone](const RPCResponse& response) {
                // The server turns down what a player may not send, which is no success.
                onDone(response.IsDelivered() && !response.IsRefused());
            });
        _rpcService->AddRequest(
            RPCFactory::SendEvents(fmt::format("{}", event->EventType()), recipients, TimeToLive, callback, Mailbox));
    }
    // Otherwise the requests stay with the service until something else executes them, such as the
    // next fetch.
    if (executeRequestImmediately) _rpcService->ExecuteRequests();
}

void PlayerComEventsManager::GetAllMessages(std::function<void(bool)> callback) {
    GetEvents(std::string(Mailbox), std::move(callback));
}

// Asks for a part of the mailbox, named by Mailbox, a dot and className. The events reach the
// handlers as in a full fetch, and the callback hears only whether the request succeeded.
void PlayerComEventsManager::GetEventsOfType(std::string_view className, std::function<void(bool)> callback) {
    GetEvents(fmt::format("{}.{}", Mailbox, className), std::move(callback));
}

void PlayerComEventsManager::GetEvents(const std::string& eventTypeStr, std::function<void(bool)> callback) {
    // A view that the server refuses answers with an error, which counts as a failure.
    const auto onAnswer = [this, eventTypeStr, callback](const RPCResponse& response) {
        const bool success = response.Success && !response.Result.Find("error");
        if (success) {
            ProcessGetInboxResponse(response);
        } else {
            BDebug::LogWarning(LogCat::Social, "Request for inbox events of type {} failed", eventTypeStr);
        }
        // Runs after the handlers, so on success the caller already finds the new entries in the
        // inbox.
        if (callback) callback(success);
    };
    _rpcService->AddRequest(RPCFactory::GetInbox(eventTypeStr, false, Bind(this, onAnswer)));
    _rpcService->ExecuteRequests();
}

void PlayerComEventsManager::ProcessGetInboxResponse(const RPCResponse& response) {
    // An answer that is no list, or that came without a connection, holds no events to read.
    if (response.Status == RPC::Command::ResultType::NoInternet || !response.Result.IsList()) return;
    for (const Data& record : response.Result.AsList()) {
        // A malformed record is passed over on its own, so it does not cost the player the rest of
        // the list.
        if (!record.IsMap()) continue;
        const std::shared_ptr<PlayerComEventBase> event = PlayerComEventBase::DeserializeEvent(record.AsMap());
        if (!event) continue;
        // Looks up the type that the finished event reports, not the one written in the record. A
        // GiftReceived record whose gift type is Life goes to the LifeReceived handler, so both
        // types need one.
        if (const auto* handler = _eventTypeToHandlerMap.Find(event->EventType())) {
            (*handler)->HandleEvent(event);
        } else {
            BDebug::LogWarning(LogCat::Social, "Handler not found for event of type {}", event->EventType());
        }
    }
}

template <class Event>
InboxEventHandler<Event>::InboxEventHandler(IContext& context) : _inbox(context.Link<InboxManager>()) {}

template <class Event>
void InboxEventHandler<Event>::HandleEvent(const std::shared_ptr<PlayerComEventBase>& playerComEvent) {
    // One of another class passes as none, which the inbox ignores.
    if (_inbox) _inbox->AddInboxItem(std::dynamic_pointer_cast<Event>(playerComEvent));
}

// The template bodies are in this source file, so a handler for a further event class needs a line
// here, or it will not link. The class also needs an AddInboxItem overload that accepts it.
template class InboxEventHandler<FriendshipRequestedEvent>;
template class InboxEventHandler<FriendshipAcceptedEvent>;
template class InboxEventHandler<GiftReceivedEvent>;
template class InboxEventHandler<GiftRequestEvent>;
template class InboxEventHandler<BuddyGiftReceivedEvent>;

void AcceptBuddyGiftCommand::Deserialize(const Data::Map& data) {
    namespace Keys = SocialRequestKeys;
    _requestedFromUid = FieldText(data, Keys::FromUid);
    _requestedAvatar = FieldText(data, Keys::FromAvatar);
    _requestedCountry = FieldText(data, Keys::FromCountry);
    // Anyone may write a link: its name is held to what a name may be, and its picture is shown only from our server.
    _requestedName = PlayerText::Bounded(FieldText(data, Keys::FromName), PlayerText::PlayerName);
    _giftIapUid = FieldText(data, Keys::IapUid);
    const std::string sent = FieldText(data, Keys::SentTime);
    // Reset first, because from_chars leaves its target alone on failure, and a command that is
    // read again would keep the earlier time.
    _sentTime = 0;
    std::from_chars(sent.data(), sent.data() + sent.size(), _sentTime);
}

// Sets sender, pack and time only. Name, avatar and country keep what they held before.
void AcceptBuddyGiftCommand::DebugInitCommand(const std::string& friendUid, const std::string& iapUid) {
    _requestedFromUid = friendUid;
    _giftIapUid = iapUid.empty() ? std::string(DebugIapUid) : iapUid;
    // The time is part of the link id, so a gift made in a later second counts as another link.
    _sentTime = std::floor(static_cast<double>(std::time(nullptr)));
}

// Opening the same link again must give the same id, since the server tells a first use by it. A
// sender ab12cd contributes ab12, while one shorter than four characters, such as a1, becomes
// null_uid.
std::string AcceptBuddyGiftCommand::LinkId() const {
    const std::string from = _requestedFromUid.size() < 4 ? "null_uid" : _requestedFromUid.substr(0, 4);
    return fmt::format("bgift.from.{}.senttime.{}", from, _sentTime);
}

void AcceptBuddyGiftCommand::CommandExecutionStart(IContext& context) {
    // A link without a sender, or one that the player made, ends here, before the server is asked
    // and the link used up.
    if (_requestedFromUid.empty() || _requestedFromUid == MultiDevice::GetUserId())
        return Fail("Buddy gift user id is equal to own id");
    if (_giftIapUid.empty()) BDebug::LogError(LogCat::Social, "Accepted buddy gift has empty iap!");
    // Success is reported before the server answers, so it says that the link was acceptable and
    // not that the gift was granted.
    Succeed();

    // Resolved now, while the context is at hand. Each service may be absent, hence the checks in
    // the answer.
    const Service<InboxManager> inbox = context.TryResolve<InboxManager>();
    const Service<PlayerComEventsManager> events = context.TryResolve<PlayerComEventsManager>();
    const Service<IEventDispatcher> dispatcher = context.TryResolve<IEventDispatcher>();
    auto gift = std::make_shared<BuddyGiftReceivedEvent>(_giftIapUid);
    gift->FromPlayerId = _requestedFromUid;
    gift->FromAvatar = _requestedAvatar;
    gift->FromName = _requestedName;
    gift->FromCountry = _requestedCountry;
    // The command may be gone by the answer, which therefore holds only handles.
    RpcCommands::Send<SocialUseLinkCommand>(LinkId()).Then(
        Owner::Forever(), [inbox, events, dispatcher, gift](const auto& command) {
            // Without the server's word the link stays unclaimed, and the gift waits for a later opening.
            if (!command->IsFirstUse()) return;
            // Shows the gift without waiting for a poll. If a poll later brings the same sender's
            // gift while this entry is still there, the inbox's duplicate check keeps a single
            // entry.
            if (inbox) inbox->AddInboxItem(gift);
            // The inbox is held in memory and the link now counts as used, so without this copy
            // the gift would last only as long as the inbox.
            if (events) events->SendEvent(gift, true, {}, {MultiDevice::GetUserId()});
            if (dispatcher) dispatcher->TriggerEvent(GetAllMessagesTimerResetEvent());
        });
}

}  // namespace QFN
