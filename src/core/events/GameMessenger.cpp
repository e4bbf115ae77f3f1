/*
 * Passes messages to the listeners subscribed to their class, at once through TriggerMessage or
 * from a queue that Tick empties through the same method. Both paths drop messages that are not
 * valid when their turn comes.
 */
#include "core/events/GameMessenger.h"

namespace QFN {

// Subscribing again while subscribed reuses the subscription, so either handle ends it for both.
DisposableActionSafe GameMessenger::Subscribe(IGameMessageListener* listener, std::type_index messageType) {
    LazyList<Subscription>& list = _listeners[messageType];
    const auto& known = list.Get();
    // During a delivery the list still holds the subscriptions that are leaving; a listener that ended one and
    // subscribes again gets a new one.
    const auto found = std::ranges::find_if(
        known, [&](const Subscription& entry) { return entry->Get() == listener && !list.IsLeaving(entry); });
    const Subscription subscription =
        found != known.end() ? *found : std::make_shared<Ref<IGameMessageListener>>(listener);
    list.AddNotExist(subscription);
    return DisposableActionSafe(
        Bind(this, [this, messageType, subscription] { _listeners[messageType].Remove(subscription); }));
}

void GameMessenger::TriggerMessage(const IGameMessage& message) {
    if (!message.IsValid()) return;
    const auto found = _listeners.find(typeid(message));
    if (found == _listeners.end()) return;
    // This reference stays good if a listener subscribes to a new class meanwhile, as a rehash
    // does not move the map's elements.
    LazyList<Subscription>& list = found->second;
    Guard("A message listener", [&] {
        list.Walk([&](const Subscription& subscription) {
            if (*subscription)
                (*subscription)->OnMessage(message);
            else
                list.Remove(subscription);
        });
    });
}

// Each message leaves the queue before its delivery, so listeners may queue more; those go out in
// this same tick, after the ones already waiting.
void GameMessenger::Tick() {
    while (!_messages.empty()) {
        const auto message = std::move(_messages.front());
        _messages.pop_front();
        TriggerMessage(*message);
    }
}

}  // namespace QFN
