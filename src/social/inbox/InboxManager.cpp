/*
 * Turns mailbox events into inbox entries and files each in the full list and, depending on its
 * action, in the gifts-and-lives list or the friendship list. The AddInboxItem overloads choose
 * the action by event class and pass through Add to AddToInbox, the one place where the lists
 * grow. The lists share the same entry objects, so a removal has to go over all three. An arrival
 * with a known sender is announced at once, while InboxRefreshed waits for the next frame.
 */
#include "social/inbox/InboxManager.h"

#include "account/profile/UserPublicProfile.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"

namespace QFN {
namespace {

bool InGiftsLives(UserActionType action) {
    return action == UserActionType::SendLife || action == UserActionType::AcceptLife ||
           action == UserActionType::AcceptGift || action == UserActionType::SendGift ||
           action == UserActionType::AcceptBuddyGift;
}

// RejectFriendship, like GiftFreeSpin in the test above, belongs to neither group, so an entry
// with it would appear in the full list alone.
bool InFriendships(UserActionType action) {
    return action == UserActionType::AcceptFriendShip || action == UserActionType::FriendRequestAccepted;
}

// Hands out a reference, so the fallback must be a static that outlives the call.
const std::string& SenderOf(const InboxManager::Entry& entry) {
    static const std::string none;
    return entry->EventDataValue ? entry->EventDataValue->FromPlayerId : none;
}

/// One entry per sender and action.
void AppendIfNew(InboxManager::Entries& list, const InboxManager::Entry& entry) {
    // Sender and action together are the key: a second life from a1 is dropped, while a gift from
    // a1 is added beside the life. The first entry stays as it was, with its own event and
    // message.
    const bool known = std::ranges::any_of(list, [&](const InboxManager::Entry& other) {
        return other->UserActionValue == entry->UserActionValue && SenderOf(other) == SenderOf(entry);
    });
    if (!known) list.push_back(entry);
}

// The result is a new list of the same shared entries, so a caller may remove entries from the
// inbox while walking it.
InboxManager::Entries WithAction(const InboxManager::Entries& list, UserActionType action) {
    InboxManager::Entries found;
    std::ranges::copy_if(list, std::back_inserter(found),
                         [&](const auto& entry) { return entry->UserActionValue == action; });
    return found;
}

}  // namespace

UserPublicProfile::UserPublicProfile(const IInboxProfile& entry) {
    const PlayerComEventBase* event = entry.EventData().get();
    SetUid(event ? event->FromPlayerId : entry.Uid());
    SetAvatar(event ? event->FromAvatar : entry.Avatar());
    SetName(event ? event->FromName : entry.Name());
    SetCountry(entry.Country().empty() ? DefaultCountry : entry.Country());
    SetDirty();
}

InboxManager::InboxManager(Service<IEventDispatcher> dispatcher, Service<ICoroutineExecutor> executor)
    : _dispatcher(std::move(dispatcher)), _executor(std::move(executor)) {}

// The event must not be null, as it is read unchecked. The action keeps its default until Add sets
// it.
InboxManager::Entry InboxManager::CreateBaseInboxItem(const std::shared_ptr<PlayerComEventBase>& inboxEvent) {
    auto item = std::make_shared<InboxItem>();
    item->MessageValue = inboxEvent->Message;
    item->TitleValue = inboxEvent->Title;
    item->NameValue = inboxEvent->FromName;
    item->AvatarValue = inboxEvent->FromAvatar;
    item->CountryValue = inboxEvent->FromCountry;
    item->UidValue = inboxEvent->FromPlayerId;
    item->EventDataValue = inboxEvent;
    return item;
}

void InboxManager::AddInboxItem(const std::shared_ptr<GiftReceivedEvent>& event) {
    // InboxEventHandler passes null when an event is of another class, so null is an ordinary
    // input here.
    if (!event) return;
    // A free spin has no action of its own and keeps the first one.
    const UserActionType action = event->GiftType == GiftType::Life   ? UserActionType::AcceptLife
                                  : event->GiftType == GiftType::Gift ? UserActionType::AcceptGift
                                                                      : UserActionType::SendLife;
    Add(event, action);
}

void InboxManager::AddInboxItem(const std::shared_ptr<GiftRequestEvent>& event) {
    if (event) Add(event, UserActionType::SendGift);
}

void InboxManager::AddInboxItem(const std::shared_ptr<FriendshipAcceptedEvent>& event) {
    if (event) Add(event, UserActionType::FriendRequestAccepted);
}

void InboxManager::AddInboxItem(const std::shared_ptr<FriendshipRequestedEvent>& event) {
    if (event) Add(event, UserActionType::AcceptFriendShip);
}

void InboxManager::AddInboxItem(const std::shared_ptr<BuddyGiftReceivedEvent>& event) {
    if (event) Add(event, UserActionType::AcceptBuddyGift);
}

void InboxManager::Add(const std::shared_ptr<PlayerComEventBase>& event, UserActionType action) {
    const Entry entry = CreateBaseInboxItem(event);
    // Must precede AddToInbox, which reads the action both to find duplicates and to choose the
    // lists.
    entry->UserActionValue = action;
    AddToInbox(entry);
}

void InboxManager::AddToInbox(const Entry& entry) {
    AppendIfNew(_inboxList, entry);
    if (InGiftsLives(entry->UserActionValue)) AppendIfNew(_giftLivesList, entry);
    if (InFriendships(entry->UserActionValue)) AppendIfNew(_friendshipList, entry);
    // A repeated arrival adds nothing above but still gets this far and is announced again. An
    // entry without a sender is listed silently, with neither event nor refresh.
    if (!_dispatcher || !entry->EventDataValue || entry->UidValue.empty()) return;
    _dispatcher->TriggerEvent(NewInboxItemEvent{.InboxCreationTimestamp = entry->EventDataValue->CreationTimestamp,
                                                .EventAction = entry->UserActionValue});
    // A handle that is set means a refresh is already due, so three arrivals in one frame start
    // one routine and give one signal.
    if (!_delayedRefreshRoutine && _executor)
        _delayedRefreshRoutine = _executor->StartCoroutine(this, RefreshNextFrame());
}

Routine InboxManager::RefreshNextFrame() {
    co_await NextFrame();
    // Cleared before the signal, so that a listener that adds an item can schedule another
    // refresh.
    _delayedRefreshRoutine = {};
    InboxRefreshed();
}

InboxManager::Entries InboxManager::GetInvites() const {
    return WithAction(_friendshipList, UserActionType::AcceptFriendShip);
}

InboxManager::Entries InboxManager::GetInvitesAcceptedFeedbacks() const {
    return WithAction(_friendshipList, UserActionType::FriendRequestAccepted);
}

bool InboxManager::HasAnyIncomingGift() const {
    // Gift requests share this list as SendGift, so a list that is not empty proves nothing.
    return std::ranges::any_of(_giftLivesList, [](const Entry& entry) {
        return entry->UserActionValue == UserActionType::AcceptGift ||
               entry->UserActionValue == UserActionType::AcceptBuddyGift;
    });
}

// Matches by identity. Only the address of data is used, because the lists may hold the last
// references to it and free it during the loop.
void InboxManager::RemoveEvent(const IInboxProfile& data) {
    for (Entries* list : {&_inboxList, &_friendshipList, &_giftLivesList})
        std::erase_if(*list, [&](const Entry& entry) { return entry.get() == &data; });
}

void InboxManager::RemoveEvent(const InboxData& data) {
    if (!data.InboxEvent) return;
    // The type comes from the event, not from the entry's action. A free spin reports GiftReceived
    // but is filed as SendLife, so removing GiftReceived events of a1 takes both a1's gift and
    // a1's free spin, and leaves the life.
    const auto matches = [&](const Entry& entry) {
        return entry->EventDataValue && entry->EventDataValue->FromPlayerId == data.InboxEvent->FromPlayerId &&
               entry->EventDataValue->EventType() == data.InboxEvent->EventType();
    };
    for (Entries* list : {&_inboxList, &_friendshipList, &_giftLivesList}) std::erase_if(*list, matches);
}

}  // namespace QFN
