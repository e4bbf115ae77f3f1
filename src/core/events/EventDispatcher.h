#pragma once

#include <mutex>
#include <vector>

#include "base/OrderedMap.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Routine.h"

namespace QFN {

/// The one event bus. Owned by the global context.
class EventDispatcher final : public IEventDispatcher {
public:
    EventDispatcher();

    void Unsubscribe(const Owner& instance) override;
    void Dispose() override { _keepRoutineAlive = false; }

private:
    /// Shared with the deliveries under way, and copied before a change.
    using Listeners = std::vector<std::shared_ptr<const WeakEventHandler>>;

    struct EventTriggerData {
        const std::type_info* Type;
        std::shared_ptr<const IEvent> Event;
        double RemainingTime;
        Sender From;
    };

    void Add(const std::type_info& type, WeakEventHandler listener) override;
    void Remove(const std::type_info& type, const Owner& owner, MethodKey method, const Sender& sender) override;
    void Deliver(const std::type_info& type, const IEvent& event, const Sender& sender) override;
    int Schedule(const std::type_info& type, std::shared_ptr<const IEvent> event, double delay, Sender sender) override;
    void Cancel(const std::type_info& type, const Sender& sender) override;

    Listeners& Editable(const std::type_info& type);
    void ProcessTrigger(const std::type_info& type, const IEvent& event, const Sender& scope);
    Routine EventDispatcherRoutine();
    void ProcessDelayedTriggers(double elapsed);

    // The program is linked statically, so a type's address identifies it.
    OrderedMap<const std::type_info*, std::shared_ptr<Listeners>> _eventListeners;

    std::mutex _delayedEventLocker;
    std::vector<EventTriggerData> _delayedEventsTrigger;
    int _nextDelayedEventId = 0;
    bool _keepRoutineAlive = true;
};

}  // namespace QFN
