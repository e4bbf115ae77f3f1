#pragma once

#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

#include "core/events/Events.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// The event bus: `events->AddListener(this, &Hud::OnLevelStarted)`, `events->TriggerEvent(LevelStarted{})`.
///
/// Listeners of the event's exact class run in the order of adding, each in its own error guard, and end with their
/// owner. A delivery reaches those who listened when it began. One that names a sender also reaches those who listen
/// to that sender alone. Only the delayed triggers may be given from another thread.
class IEventDispatcher : public Object {
public:
    using Sender = std::optional<Owner>;

    template <class T, class Class, std::derived_from<IEvent> Event>
    void AddListener(T* owner, void (Class::*handler)(const Event&), Sender sender = {}) {
        Add(typeid(Event), {owner, KeyOf(handler), std::move(sender), [owner, handler](const IEvent& event) {
                                (owner->*handler)(static_cast<const Event&>(event));
                            }});
    }

    /// For a method that does not need the event: `AddListener<LifeRefillEvent>(this, &Hud::Refresh)`.
    template <std::derived_from<IEvent> Event, class T, class Class>
    void AddListener(T* owner, void (Class::*handler)(), Sender sender = {}) {
        Add(typeid(Event),
            {owner, KeyOf(handler), std::move(sender), [owner, handler](const IEvent&) { (owner->*handler)(); }});
    }

    /// For a lambda, which takes the event or nothing. Only Unsubscribe removes it.
    template <std::derived_from<IEvent> Event, class F>
        requires(!std::is_member_function_pointer_v<F>)
    void AddListener(Owner owner, F handler, Sender sender = {}) {
        Add(typeid(Event),
            {std::move(owner), {}, std::move(sender), [handler = std::move(handler)](const IEvent& event) mutable {
                 if constexpr (std::is_invocable_v<F&, const Event&>)
                     handler(static_cast<const Event&>(event));
                 else
                     handler();
             }});
    }

    /// Removes one registration without a sender and, when one is given, one with it.
    template <class T, class Class, std::derived_from<IEvent> Event>
    void RemoveListener(T* owner, void (Class::*handler)(const Event&), const Sender& sender = {}) {
        Remove(typeid(Event), owner, KeyOf(handler), sender);
    }
    template <std::derived_from<IEvent> Event, class T, class Class>
    void RemoveListener(T* owner, void (Class::*handler)(), const Sender& sender = {}) {
        Remove(typeid(Event), owner, KeyOf(handler), sender);
    }

    /// Removes every listener of that owner.
    virtual void Unsubscribe(const Owner& instance) = 0;

    template <std::derived_from<IEvent> Event>
    void TriggerEvent(const Event& event, const Sender& sender = {}) {
        Deliver(typeid(Event), event, sender);
    }

    /// At the bus's next step, which is in this frame's Routines phase if that is still to come.
    template <std::derived_from<IEvent> Event>
    void TriggerEventNextFrame(Event event) {
        TriggerEventWithDelay(std::move(event), 0);
    }

    /// After that many real seconds. Answers the trigger's number.
    template <std::derived_from<IEvent> Event>
    int TriggerEventWithDelay(Event event, double delay, Sender sender = {}) {
        return Schedule(typeid(Event), std::make_shared<Event>(std::move(event)), delay, std::move(sender));
    }

    /// Cancels the waiting triggers of that class and sender.
    template <std::derived_from<IEvent> Event>
    void RemoveDelayedEvent(const Sender& sender = {}) {
        Cancel(typeid(Event), sender);
    }

    /// Waiting triggers never fire; everything else still works.
    virtual void Dispose() = 0;

protected:
    using MethodKey = std::array<uintptr_t, 2>;

    struct WeakEventHandler {
        Owner WeakTarget;
        MethodKey Method;
        Sender ScopedTo;
        std::function<void(const IEvent&)> Callback;
    };

    virtual void Add(const std::type_info& type, WeakEventHandler listener) = 0;
    virtual void Remove(const std::type_info& type, const Owner& owner, MethodKey method, const Sender& sender) = 0;
    virtual void Deliver(const std::type_info& type, const IEvent& event, const Sender& sender) = 0;
    virtual int Schedule(const std::type_info& type, std::shared_ptr<const IEvent> event, double delay,
                         Sender sender) = 0;
    virtual void Cancel(const std::type_info& type, const Sender& sender) = 0;

private:
    static MethodKey KeyOf(auto method) { return std::bit_cast<MethodKey>(method); }
};

}  // namespace QFN
