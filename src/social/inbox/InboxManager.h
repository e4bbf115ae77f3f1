// The player's inbox: what other players did for or asked of the player, one entry per sender and action.
#pragma once

#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "social/inbox/PlayerComEvents.h"

namespace QFN {

class ICoroutineExecutor;
class IEventDispatcher;

/// What the player can do with an entry.
QFN_ENUM(UserActionType, int, SendLife, AcceptLife, GiftFreeSpin, AcceptFriendShip, RejectFriendship,
         FriendRequestAccepted, AcceptGift, SendGift, AcceptBuddyGift);

/// An entry has arrived, or arrived again with a later poll.
struct NewInboxItemEvent : IEvent {
    int64_t InboxCreationTimestamp = 0;
    UserActionType EventAction = UserActionType::SendLife;
};

/// A player as a view shows one.
class IProfile {
public:
    virtual ~IProfile() = default;
    [[nodiscard]] virtual const std::string& Uid() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual const std::string& Avatar() const = 0;
    [[nodiscard]] virtual const std::string& Country() const = 0;
};

/// One entry of the inbox.
class IInboxProfile : public IProfile {
public:
    [[nodiscard]] virtual const std::shared_ptr<PlayerComEventBase>& EventData() const = 0;
    [[nodiscard]] virtual UserActionType UserAction() const = 0;
    [[nodiscard]] virtual const std::string& Message() const = 0;
    [[nodiscard]] virtual const std::string& Title() const = 0;
};

class InboxItem : public IInboxProfile {
public:
    const std::shared_ptr<PlayerComEventBase>& EventData() const override { return EventDataValue; }
    UserActionType UserAction() const override { return UserActionValue; }
    const std::string& Message() const override { return MessageValue; }
    const std::string& Title() const override { return TitleValue; }
    const std::string& Uid() const override { return UidValue; }
    const std::string& Name() const override { return NameValue; }
    const std::string& Avatar() const override { return AvatarValue; }
    const std::string& Country() const override { return CountryValue; }

    std::shared_ptr<PlayerComEventBase> EventDataValue;
    UserActionType UserActionValue = UserActionType::SendLife;
    std::string MessageValue, TitleValue, UidValue, NameValue, AvatarValue, CountryValue;
    /// Carried for the views; the inbox fills none of them.
    std::string FacebookName, GcId, GoogleId, LineId, FacebookId, InstagramId, WhatsappId;
    bool IsProfileSetup = false;
};

/// Names the events of one sender and type, to remove them.
struct InboxData {
    UserActionType ActionType = UserActionType::SendLife;
    std::shared_ptr<PlayerComEventBase> InboxEvent;
};

/// Keeps the inbox in memory: it starts empty and fills from the mailbox polls. Owned by the global context.
class InboxManager : public Object {
public:
    using Entry = std::shared_ptr<InboxItem>;
    using Entries = std::vector<Entry>;

    InboxManager(Service<IEventDispatcher> dispatcher, Service<ICoroutineExecutor> executor);

    /// Once, on the frame after a burst of arrivals.
    Signal<> InboxRefreshed;

    void AddInboxItem(const std::shared_ptr<GiftReceivedEvent>& event);
    void AddInboxItem(const std::shared_ptr<GiftRequestEvent>& event);
    void AddInboxItem(const std::shared_ptr<FriendshipAcceptedEvent>& event);
    void AddInboxItem(const std::shared_ptr<FriendshipRequestedEvent>& event);
    void AddInboxItem(const std::shared_ptr<BuddyGiftReceivedEvent>& event);
    [[nodiscard]] static Entry CreateBaseInboxItem(const std::shared_ptr<PlayerComEventBase>& inboxEvent);

    [[nodiscard]] const Entries& GetInbox() const { return _inboxList; }
    [[nodiscard]] const Entries& GetGiftsLives() const { return _giftLivesList; }
    [[nodiscard]] Entries GetInvites() const;
    [[nodiscard]] Entries GetInvitesAcceptedFeedbacks() const;
    /// Lives do not count.
    [[nodiscard]] bool HasAnyIncomingGift() const;

    void RemoveEvent(const IInboxProfile& data);
    /// Every entry with an event of that sender and type.
    void RemoveEvent(const InboxData& data);

private:
    void Add(const std::shared_ptr<PlayerComEventBase>& event, UserActionType action);
    void AddToInbox(const Entry& entry);
    Routine RefreshNextFrame();

    Entries _inboxList, _friendshipList, _giftLivesList;
    Service<IEventDispatcher> _dispatcher;
    Service<ICoroutineExecutor> _executor;
    RoutineHandle _delayedRefreshRoutine;
};

}  // namespace QFN
