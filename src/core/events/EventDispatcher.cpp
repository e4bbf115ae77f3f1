/*
 * Delivers events to listeners kept in one list per event class, either at once or after a delay.
 * Delayed triggers wait in a queue behind a lock, and a routine started by the constructor counts
 * them down each frame and passes those that are due to the same Deliver. Listeners may add,
 * remove or even destroy the bus while they run, so deliveries work on shared lists that are
 * copied before a change.
 */
#include "core/events/EventDispatcher.h"

#include "base/Log.h"
#include "base/StackTrace.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

EventDispatcher::EventDispatcher() { StartRoutine(this, EventDispatcherRoutine()); }

// A count of 1 means that only the map holds the list, so it is changed in place. A delivery under
// way makes it 2: the map gets a copy and the delivery keeps the old list. A new entry is null,
// counts 0 and gets an empty list, so the map's lists are not null afterwards.
EventDispatcher::Listeners& EventDispatcher::Editable(const std::type_info& type) {
    auto& listeners = _eventListeners[&type];
    if (listeners.use_count() != 1)
        listeners = listeners ? std::make_shared<Listeners>(*listeners) : std::make_shared<Listeners>();
    return *listeners;
}

void EventDispatcher::Add(const std::type_info& type, WeakEventHandler listener) {
    if (listener.WeakTarget == Owner()) throw std::invalid_argument("invalid handler type");
    // An absent sender differs from a null one, so a listener without a sender passes this check.
    if (listener.ScopedTo == Owner()) throw std::invalid_argument("A listener cannot be scoped to a null sender");
    Listeners& listeners = Editable(type);
    // Listeners whose owners are gone are swept out here, when another is added for the same
    // class. Adding the same method twice gives two registrations, each called and each removed on
    // its own.
    std::erase_if(listeners, [](const auto& entry) { return !entry->WeakTarget.IsAlive(); });
    listeners.push_back(std::make_shared<WeakEventHandler>(std::move(listener)));
}

void EventDispatcher::Remove(const std::type_info& type, const Owner& owner, MethodKey method, const Sender& sender) {
    if (sender) Remove(type, owner, method, std::nullopt);
    Listeners& listeners = Editable(type);
    const auto found = std::ranges::find_if(listeners, [&](const auto& entry) {
        return entry->WeakTarget == owner && entry->Method == method && entry->ScopedTo == sender;
    });
    if (found != listeners.end()) listeners.erase(found);
}

void EventDispatcher::Unsubscribe(const Owner& instance) {
    const auto isOwned = [&](const auto& entry) { return entry->WeakTarget == instance; };
    // Looking first spares lists without this owner the copy that Editable might make. Editable
    // finds an existing key here, so it adds nothing to the map during the loop.
    for (const auto& [type, listeners] : _eventListeners)
        if (std::ranges::any_of(*listeners, isOwned)) std::erase_if(Editable(*type), isOwned);
}

void EventDispatcher::Deliver(const std::type_info& type, const IEvent& event, const Sender& sender) {
    if (!sender) return ProcessTrigger(type, event, std::nullopt);
    // A listener in the first pass may destroy the bus; the second would then use a dead object.
    const Owner self(this);
    ProcessTrigger(type, event, std::nullopt);
    if (self.IsAlive()) ProcessTrigger(type, event, sender);
}

void EventDispatcher::ProcessTrigger(const std::type_info& type, const IEvent& event, const Sender& scope) {
    // Holding the list raises its count, which makes Editable copy it, and keeps it alive if the
    // bus goes.
    const std::shared_ptr<const Listeners> listeners = _eventListeners.GetOr(&type);
    if (!listeners) return;
    for (const auto& listener : *listeners) {
        // Checked just before each call, because an earlier listener may have destroyed a later
        // one's owner.
        if (listener->ScopedTo != scope || !listener->WeakTarget.IsAlive()) continue;
        try {
            listener->Callback(event);
        } catch (const std::exception& error) {
            // An exception carries no stack of its own: the delivery's stands for it, down to the trigger.
            Log::Error("EVENT LISTENER EXCEPTION: {}\n{}", error.what(), CurrentStackTrace());
        }
    }
}

int EventDispatcher::Schedule(const std::type_info& type, std::shared_ptr<const IEvent> event, double delay,
                              Sender sender) {
    const std::scoped_lock lock(_delayedEventLocker);
    _delayedEventsTrigger.push_back({&type, std::move(event), delay, std::move(sender)});
    return _nextDelayedEventId++;
}

void EventDispatcher::Cancel(const std::type_info& type, const Sender& sender) {
    const std::scoped_lock lock(_delayedEventLocker);
    // Without a sender this cancels only triggers that have none. Triggers already collected as
    // due are out of reach.
    std::erase_if(_delayedEventsTrigger,
                  [&](const auto& trigger) { return *trigger.Type == type && trigger.From == sender; });
}

Routine EventDispatcher::EventDispatcherRoutine() {
    for (double lastStep = Time::Real();;) {
        co_await NextFrame();
        if (!_keepRoutineAlive) co_return;
        ProcessDelayedTriggers(Time::Real() - std::exchange(lastStep, Time::Real()));
    }
}

// Fires triggers in the order they were queued, not by how overdue they are. With steps of 0.02 a
// delay of 0.05 goes to 0.03, 0.01 and -0.01, and fires on the third.
void EventDispatcher::ProcessDelayedTriggers(double elapsed) {
    std::vector<EventTriggerData> due;
    {
        const std::scoped_lock lock(_delayedEventLocker);
        const auto isDue = [](const EventTriggerData& trigger) { return trigger.RemainingTime <= 0; };
        for (EventTriggerData& trigger : _delayedEventsTrigger) trigger.RemainingTime -= elapsed;
        std::ranges::copy_if(_delayedEventsTrigger, std::back_inserter(due), isDue);
        std::erase_if(_delayedEventsTrigger, isDue);
    }
    // The lock is released by now, since a listener that schedules a trigger takes the same mutex
    // and would otherwise block forever.
    const Owner self(this);
    for (const EventTriggerData& trigger : due)
        if (self.IsAlive()) Deliver(*trigger.Type, *trigger.Event, trigger.From);
}

}  // namespace QFN
