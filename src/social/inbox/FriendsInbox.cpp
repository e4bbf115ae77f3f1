#include "social/inbox/FriendsInbox.h"

#include <algorithm>
#include <memory>

#include "account/json/IRPCService.h"
#include "account/json/RPCFactory.h"
#include "core/log/BDebug.h"
#include "economy/store/IapManager.h"
#include "economy/store/StoreProduct.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/Engagement.h"
#include "platform/device/MultiDevice.h"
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

}  // namespace

FriendsInbox::FriendsInbox(IContext& context) {
    context.Inject(_inboxManager, _events, _rpcService, _modalsBuilder);
    _iapManager = context.TryResolve<IapManager>();
}

void FriendsInbox::FetchFriends(std::function<void(bool, std::vector<UserPublicProfile>)> done) {
    _rpcService->AddRequest(RPCFactory::GetFriends(Bind(this, [done = std::move(done)](const RPCResponse& response) {
        std::vector<UserPublicProfile> friends;
        const bool delivered = response.IsDelivered() && response.Result.IsList();
        if (delivered) {
            for (const Data& row : response.Result.AsList())
                if (row.IsMap() && row["uid"].IsString()) friends.emplace_back(row.AsMap());
        }
        if (done) done(delivered, std::move(friends));
    })));
    _rpcService->ExecuteRequests();
}

void FriendsInbox::AskFriendship(const std::string& uid, std::function<void(bool, bool, const std::string&)> done) {
    if (uid.empty() || uid == MultiDevice::GetUserId()) {
        if (done) done(false, false, uid);
        return;
    }
    _rpcService->AddRequest(RPCFactory::AddFriendRequest(
        uid, Bind(this, [uid, done = std::move(done)](const RPCResponse& response) {
            const Data& answer = response.Result;
            const bool delivered = response.IsDelivered() && answer.IsMap() && answer["error"].IsNull();
            const std::string name = delivered && answer["name"].IsString() && !answer["name"].AsString().empty()
                                         ? answer["name"].AsString()
                                         : uid;
            if (done) done(delivered, delivered && answer["friends"] == Data(true), name);
        })));
    _rpcService->ExecuteRequests();
}

InboxManager::Entries FriendsInbox::Pending() const {
    InboxManager::Entries pending;
    for (const InboxManager::Entry& entry : _inboxManager->GetInbox()) {
        if (!entry->EventData() || entry->Uid().empty()) continue;
        switch (entry->UserAction()) {
            case UserActionType::AcceptFriendShip:
            case UserActionType::FriendRequestAccepted:
            case UserActionType::AcceptGift:
            case UserActionType::AcceptBuddyGift: pending.push_back(entry); break;
            case UserActionType::SendGift:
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
    const InboxManager::Entry kept = entry;
    AskFriendship(entry->Uid(), [this, kept, done = std::move(done)](bool success, bool friends, const std::string&) {
        // The server took the request with the friendship, so only the inbox has it still.
        if (success) _inboxManager->RemoveEvent(*kept);
        if (done) done(success && friends);
    });
}

void FriendsInbox::RejectFriendship(const InboxManager::Entry& entry) {
    _inboxManager->RemoveEvent(*entry);
    _rpcService->AddRequest(RPCFactory::RejectFriendRequest(entry->Uid()));
    _rpcService->ExecuteRequests();
}

void FriendsInbox::AnswerLifeRequest(const InboxManager::Entry& entry, Done done) {
    const InboxManager::Entry kept = entry;
    SendLife(entry->Uid(), [this, kept, done = std::move(done)](bool success) {
        if (success) Dismiss(kept);
        if (done) done(success);
    });
}

void FriendsInbox::OpenGift(const InboxManager::Entry& entry, Done done) {
    if (!entry->EventData()) {
        if (done) done(false);
        return;
    }
    // The gift is paid once: it leaves the server before its card opens, since a removal that is lost would let the
    // next poll bring it back to be paid again. Without the server's answer it stays on the page.
    const InboxManager::Entry kept = entry;
    auto answered = std::make_shared<bool>(false);
    _rpcService->AddRequest(RPCFactory::RemoveEvents(
        {MailName(*entry->EventData())}, Bind(this, [this, kept, answered, done](const RPCResponse& response) {
            *answered = true;
            const bool removed =
                response.IsDelivered() && !(response.Result.IsMap() && !response.Result["error"].IsNull());
            // A second tap before the answer asks again; only the first answer finds the gift still here.
            const auto& inbox = _inboxManager->GetInbox();
            if (removed && std::ranges::find(inbox, kept) == inbox.end()) return;
            if (removed) {
                _inboxManager->RemoveEvent(*kept);
                ShowGiftCard(kept);
            }
            if (done) done(removed);
        })));
    // A request lost on the network is not answered at all.
    _rpcService->ExecuteRequests(Bind(this, [answered, done](const IRPCService::Responses&) {
        if (!*answered && done) done(false);
    }));
}

void FriendsInbox::ShowGiftCard(const InboxManager::Entry& entry) {
    const std::string pack = PackOf(*entry->EventData());
    const IapManager::ProductRecord record =
        _iapManager ? _iapManager->GetIapConfig(pack) : IapManager::ProductRecord();
    std::string price;
    if (_iapManager)
        if (const auto product = _iapManager->GetPurchasableItemByConfigId(pack)) price = product->LocalizedPriceString;
    if (price.empty() && record.PriceUsd() > 0) price = fmt::format("${:.2f}", record.PriceUsd());
    const auto card = _modalsBuilder->CreateModalView<BuddyGiftCardController>(ModalsType::BuddyGiftCard);
    if (!card) return BDebug::LogError(LogCat::Social, "No gift card to open the gift of {} on", entry->Uid());
    card->SetupInReceiveMode(entry->Avatar(), entry->Name(), record, price, entry->Uid());
    card->ShowModal(ShowMode::Immediate, std::string(ModalsTags::Social));
}

void FriendsInbox::Dismiss(const InboxManager::Entry& entry) {
    _inboxManager->RemoveEvent(*entry);
    if (!entry->EventData()) return;
    _rpcService->AddRequest(RPCFactory::RemoveEvents({MailName(*entry->EventData())}));
    _rpcService->ExecuteRequests();
}

void FriendsInbox::SendLife(const std::string& friendUid, Done done) {
    Analytics::LogEvent(SocialEngagementEvent(SocialEngagement::Gift, SocialEngagement::Help));
    _events->SendEvent(std::make_shared<GiftReceivedEvent>(GiftType::Life, ""), true, std::move(done), {friendUid});
}

void FriendsInbox::AskForLife(const std::string& friendUid, Done done) {
    Analytics::LogEvent(SocialEngagementEvent(SocialEngagement::Gift, SocialEngagement::Ask));
    _events->SendEvent(std::make_shared<GiftRequestEvent>(GiftType::Life, ""), true, std::move(done), {friendUid});
}

}  // namespace QFN
