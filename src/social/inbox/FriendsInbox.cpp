/*
 * Carries out what the player does with friends and inbox entries, and reports each outcome as one
 * FriendsAnswer. Requests pass through Exchange, which reads the response and then reports; lives
 * travel as events instead. Both paths wrap the caller's callback in Once, so the first of answer
 * and timeout wins. Rejecting and dismissing take the entry out of the local inbox at once, while
 * accepting, answering a life request and opening a gift wait for the server to agree. An
 * invitation link runs a command that makes its own FriendsInbox for a single request.
 */
#include "social/inbox/FriendsInbox.h"

#include <algorithm>
#include <memory>

#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/OwedGifts.h"
#include "account/player/Player.h"
#include "codec/Reflection.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/Engagement.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "economy/store/IapManager.h"
#include "economy/store/StoreProduct.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "engine/runtime/Routine.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/json/IRPCService.h"
#include "net/json/RPCFactory.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

namespace SocialEngagement = Engagement::Social;

namespace {

/// The name under which the server keeps an entry's event: every event of that sender and type.
std::string MailName(const PlayerComEventBase& event) {
    return fmt::format("{}:{}.{}.{}", MultiDevice::GetUserId(), PlayerComEventsManager::Mailbox, event.EventType(),
                       event.FromPlayerId);
}

/// The store pack that a gift names.
std::string PackOf(const PlayerComEventBase& event) {
    if (const auto* buddy = dynamic_cast<const BuddyGiftReceivedEvent*>(&event)) return buddy->IapPackUid;
    if (const auto* gift = dynamic_cast<const GiftEvent*>(&event)) return gift->GiftPackId;
    return {};
}

/// What the server answered of a request that reached it.
FriendsAnswer AnswerOf(const RPCResponse& response) {
    // Delivery is tested first, because a response that never arrived says nothing of a refusal.
    if (!response.IsDelivered()) return FriendsAnswer::Unanswered;
    return response.IsRefused() ? FriendsAnswer::Refused : FriendsAnswer::Done;
}

}  // namespace

FriendsInbox::FriendsInbox(IContext& context) {
    context.Inject(_inboxManager, _events, _rpcService, _modalsBuilder);
    // The store may be absent, so ShowGiftCard tests for it before each use.
    _iapManager = context.TryResolve<IapManager>();
    _networkStatus = context.Link<INetworkStatusObserver>();
    _ledger = context.Link<GrantsLedger>();
    _playerManager = context.Link<IPlayerManager>();
}

FriendsInbox::Done FriendsInbox::Once(Done done) {
    // The returned function and the timer share this one holder, so whichever fires first empties
    // it for both.
    auto waiting = std::make_shared<Done>(std::move(done));
    Done once = [waiting](FriendsAnswer answer) {
        // The callback is moved out before it is called, so a second call finds nothing, even one
        // made from inside the callback. An empty callback is allowed and simply goes unheard.
        if (const Done report = std::exchange(*waiting, {})) report(answer);
    };
    // The channel holds a request back from the end of a session until the player has heard of it.
    CallAfterRealTime(this, Patience, [once] { once(FriendsAnswer::Unanswered); });
    return once;
}

void FriendsInbox::Exchange(RPCRequest request, std::function<FriendsAnswer(const RPCResponse&)> answered, Done done) {
    const Done once = Once(std::move(done));
    // The response is read even when the timeout has already reported. An answer that comes after
    // Patience still runs its side effects, such as removing a gift and showing its card, while
    // the caller keeps the Unanswered it was given.
    request.Callback = Bind(this, [answered, once](const RPCResponse& response) { once(answered(response)); });
    _rpcService->AddRequest(std::move(request));
    _rpcService->ExecuteRequests();
}

void FriendsInbox::FetchFriends(std::function<void(FriendsAnswer, std::vector<UserPublicProfile>)> done) {
    // Shared by the two lambdas, which run after this method has returned: the first fills the
    // list from the response, the second hands it to the caller.
    auto friends = std::make_shared<std::vector<UserPublicProfile>>();
    Exchange(
        RPCFactory::GetFriends({}),
        [friends](const RPCResponse& response) {
            const FriendsAnswer answer = AnswerOf(response);
            if (answer != FriendsAnswer::Done) return answer;
            // A malformed result counts as refused, so that it is not taken for an empty friend
            // list. A malformed row below only loses that row.
            if (!response.Result.IsList()) return FriendsAnswer::Refused;
            for (const Data& row : response.Result.AsList())
                if (row.IsMap() && row["uid"].IsString()) friends->emplace_back(row.AsMap());
            return answer;
        },
        [friends, done = std::move(done)](FriendsAnswer answer) {
            if (done)
                done(answer, answer == FriendsAnswer::Done ? std::move(*friends) : std::vector<UserPublicProfile>());
        });
}

void FriendsInbox::AskFriendship(const std::string& uid,
                                 std::function<void(FriendsAnswer, bool, const std::string&)> done) {
    // Both cases answer before this method returns and send nothing, so a caller must be ready for
    // its callback during the call.
    if (uid.empty() || uid == MultiDevice::GetUserId()) {
        if (done) done(uid.empty() ? FriendsAnswer::Refused : FriendsAnswer::OwnId, false, uid);
        return;
    }
    struct Reply {
        bool friends = false;
        std::string name;
    };
    // The name starts as the id, and only a non-empty name from the server replaces it, so the
    // caller has something to show after a failure too.
    auto reply = std::make_shared<Reply>(Reply{.name = uid});
    Exchange(
        RPCFactory::AddFriendRequest(uid, {}),
        [reply](const RPCResponse& response) {
            const FriendsAnswer answer = AnswerOf(response);
            // A delivered answer that is not a map still counts as Done, with no friendship made.
            if (answer != FriendsAnswer::Done || !response.Result.IsMap()) return answer;
            const Data& name = response.Result["name"];
            if (name.IsString() && !name.AsString().empty()) reply->name = name.AsString();
            reply->friends = response.Result["friends"] == Data(true);
            return answer;
        },
        [reply, done = std::move(done)](FriendsAnswer answer) {
            if (done) done(answer, answer == FriendsAnswer::Done && reply->friends, reply->name);
        });
}

InboxManager::Entries FriendsInbox::Pending() const {
    InboxManager::Entries pending;
    for (const InboxManager::Entry& entry : _inboxManager->GetInbox()) {
        // Answering an entry needs the sender's id, and removing it from the server needs the
        // event's data, so an entry lacking either is not listed.
        if (!entry->EventData() || entry->Uid().empty()) continue;
        switch (entry->UserAction()) {
            case UserActionType::AcceptFriendShip:
            case UserActionType::FriendRequestAccepted:
            case UserActionType::AcceptGift:
            case UserActionType::AcceptBuddyGift: pending.push_back(entry); break;
            case UserActionType::SendGift:
                // Only requests for a life are listed, since the answer to them is a life; a
                // request for another gift type stays in the inbox unlisted.
                if (const auto* request = dynamic_cast<const GiftEvent*>(entry->EventData().get());
                    request && request->GiftType == GiftType::Life)
                    pending.push_back(entry);
                break;
            default: break;
        }
    }
    return pending;
}

void FriendsInbox::AcceptFriendship(const InboxManager::Entry& entry, Done done) {
    // The answer comes after this call, when the caller's reference may no longer be valid, so the
    // callback keeps its own copy.
    const InboxManager::Entry kept = entry;
    AskFriendship(entry->Uid(),
                  [this, kept, done = std::move(done)](FriendsAnswer answer, bool friends, const std::string&) {
                      // The server took the request with the friendship, or recorded one of the player's own where the
                      // sender's had gone: either way only the inbox has it still.
                      if (answer == FriendsAnswer::Done) _inboxManager->RemoveEvent(*kept);
                      // This must follow the removal, which tests for Done. If the sender's
                      // request had gone, the entry still leaves the inbox and the caller hears
                      // AskedInstead.
                      if (answer == FriendsAnswer::Done && !friends) answer = FriendsAnswer::AskedInstead;
                      if (done) done(answer);
                  });
}

void FriendsInbox::RejectFriendship(const InboxManager::Entry& entry, Done done) {
    // The entry goes before the server answers, and a refusal or a timeout does not put it back.
    _inboxManager->RemoveEvent(*entry);
    Exchange(RPCFactory::RejectFriendRequest(entry->Uid()), AnswerOf, std::move(done));
}

void FriendsInbox::AnswerLifeRequest(const InboxManager::Entry& entry, Done done) {
    const InboxManager::Entry kept = entry;
    SendLife(entry->Uid(), [this, kept, done = std::move(done)](FriendsAnswer answer) {
        // The request is dismissed only once the life is sent, so after a failure it stays for
        // another try. The caller hears how the life went, not the dismissal.
        if (answer == FriendsAnswer::Done) Dismiss(kept);
        if (done) done(answer);
    });
}

void FriendsInbox::OpenGift(const InboxManager::Entry& entry, Done done) {
    // Without event data there is no mail name to ask the server for.
    if (!entry->EventData()) {
        if (done) done(FriendsAnswer::Refused);
        return;
    }
    // The gift is paid once: it leaves the server's mailbox as a grant of its ledger, which the saved game owes from
    // the answer on and the card credits. Should the answer be lost, the ledger's next fetch brings the grant, and the
    // map credits it; the gift stays on the page meanwhile, and a second opening finds it gone from the server.
    const InboxManager::Entry kept = entry;
    Exchange(
        RPCFactory::RemoveEvents({MailName(*entry->EventData())}),
        [this, kept](const RPCResponse& response) {
            const FriendsAnswer answer = AnswerOf(response);
            // A second tap before the answer asks again; only the first answer finds the gift still here.
            const auto& inbox = _inboxManager->GetInbox();
            if (answer == FriendsAnswer::Done && std::ranges::find(inbox, kept) != inbox.end()) {
                _inboxManager->RemoveEvent(*kept);
                // Three outcomes follow. No list opens the card without an owed id, a list that
                // leaves a grant owed opens it with that id, and a list that leaves none owed
                // opens no card. The answer is Done in each.
                const Data& grants = response.Result["grants"];
                // An answer that gives no grants is a server's of an older version.
                if (!grants.IsList())
                    ShowGiftCard(kept);
                else if (const std::string owed = TakeGrants(grants); !owed.empty())
                    ShowGiftCard(kept, owed);
            }
            return answer;
        },
        std::move(done));
}

std::string FriendsInbox::TakeGrants(const Data& grants) {
    std::vector<PBGame::PBGrant> taken;
    for (const Data& grant : grants.AsList()) {
        // Each grant is decoded on its own, so one unreadable grant is logged and the others are
        // still taken.
        try {
            taken.push_back(Codec::FromData<PBGame::PBGrant>(grant));
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::Social, "A friend's gift came unreadable: {}", error.what());
        }
    }
    if (taken.empty() || !_playerManager->HasPlayer()) return {};
    // By now the server has let the gift go, so the grants are received and the game saved before
    // any card is opened.
    _ledger->Receive(taken);
    _playerManager->SaveSync();
    // The card shows the first; a second one of the same friend is paid by the map.
    const std::string id = OwedGifts::GrantGiftId(OwedGifts::Giver::Friend, taken.front().Kind, taken.front().Id);
    // The id is returned only if the game owes the grant after receiving it; an empty one tells
    // OpenGift to show no card.
    return OwedGifts::FindOwed(_playerManager->Player().PlayerDO(), OwedGifts::Giver::Friend, id) ? id : "";
}

void FriendsInbox::ShowGiftCard(const InboxManager::Entry& entry, const std::string& owedGiftId) {
    const std::string pack = PackOf(*entry->EventData());
    const IapManager::ProductRecord record =
        _iapManager ? _iapManager->GetIapConfig(pack) : IapManager::ProductRecord();
    // The store's localized price comes first, then the configured dollar price, so 4.5 becomes
    // "$4.50". With neither, the price stays empty.
    std::string price;
    if (_iapManager)
        if (const auto product = _iapManager->GetPurchasableItemByConfigId(pack)) price = product->LocalizedPriceString;
    if (price.empty() && record.PriceUsd() > 0) price = fmt::format("${:.2f}", record.PriceUsd());
    const auto card = _modalsBuilder->CreateModalView<BuddyGiftCardController>(ModalsType::BuddyGiftCard);
    if (!card) return BDebug::LogError(LogCat::Social, "No gift card to open the gift of {} on", entry->Uid());
    card->SetupInReceiveMode(entry->Avatar(), entry->Name(), record, price, entry->Uid(), owedGiftId);
    card->ShowModal(ShowMode::Immediate, std::string(ModalsTags::Social));
}

void FriendsInbox::Dismiss(const InboxManager::Entry& entry, Done done) {
    _inboxManager->RemoveEvent(*entry);
    // No mail name can be made without event data, so the removal is local and reported as Done at
    // once.
    if (!entry->EventData()) {
        if (done) done(FriendsAnswer::Done);
        return;
    }
    Exchange(RPCFactory::RemoveEvents({MailName(*entry->EventData())}), AnswerOf, std::move(done));
}

FriendsAnswer FriendsInbox::Unsent() const {
    // The event's callback tells only whether it was sent, so the reason is judged by the
    // network's state when the callback runs, not when the event was sent.
    return !_networkStatus->IsNetworkReachable() ? FriendsAnswer::Unanswered : FriendsAnswer::Refused;
}

void FriendsInbox::SendLife(const std::string& friendUid, Done done) {
    // Logged before the outcome is known, so it counts attempts rather than lives delivered.
    Analytics::LogEvent(SocialEngagementEvent(SocialEngagement::Gift, SocialEngagement::Help));
    // Events do not pass through Exchange, so the single report and the timeout are set up here.
    const Done once = Once(std::move(done));
    _events->SendEvent(std::make_shared<GiftReceivedEvent>(GiftType::Life, ""), false,
                       Bind(this, [this, once](bool sent) { once(sent ? FriendsAnswer::Done : Unsent()); }),
                       {friendUid});
    _rpcService->ExecuteRequests();
}

void FriendsInbox::AskForLife(const std::string& friendUid, Done done) {
    Analytics::LogEvent(SocialEngagementEvent(SocialEngagement::Gift, SocialEngagement::Ask));
    const Done once = Once(std::move(done));
    // The same path as SendLife with a request as the event; the caller's Done means that the
    // request went out, not that a life was given.
    _events->SendEvent(std::make_shared<GiftRequestEvent>(GiftType::Life, ""), false,
                       Bind(this, [this, once](bool sent) { once(sent ? FriendsAnswer::Done : Unsent()); }),
                       {friendUid});
    _rpcService->ExecuteRequests();
}

void AcceptFriendInviteCommand::Deserialize(const Data::Map& data) {
    const auto from = data.find(std::string(SocialRequestKeys::FromUid));
    // A missing or non-text sender becomes an empty id, which makes the command fail when it
    // starts. The assignment also clears an id from an earlier call.
    _fromUid = from != data.end() && from->second.IsString() ? from->second.AsString() : "";
}

void AcceptFriendInviteCommand::CommandExecutionStart(IContext& context) {
    if (_fromUid.empty()) return Fail("An invitation of no one");
    // One's own link, opened, asks nobody: the friends' page hears so.
    Succeed();
    // The asking lives until its answer, which the command, done already, does not wait for; it goes the frame after.
    auto asking = std::make_shared<std::shared_ptr<FriendsInbox>>(std::make_shared<FriendsInbox>(context));
    // Taken now and captured by value, since the answer may come after the command has ended.
    // Without a dispatcher the friendship is still asked for, but nobody hears the result.
    const Service<IEventDispatcher> dispatcher = context.TryResolve<IEventDispatcher>();
    (*asking)->AskFriendship(_fromUid, [asking, dispatcher](FriendsAnswer answer, bool both, const std::string& name) {
        if (dispatcher)
            dispatcher->TriggerEvent(FriendInviteAnsweredEvent{.Answer = answer, .Friends = both, .Name = name});
        // This callback runs inside a method of the inbox it keeps alive; for an own id that is
        // still the AskFriendship call above. Releasing the inbox here would destroy it mid-call.
        // Emptying the shared outer pointer frees it even while copies of the callback remain.
        CallNextFrame(Owner::Forever(), [asking] { asking->reset(); });
    });
}

}  // namespace QFN
