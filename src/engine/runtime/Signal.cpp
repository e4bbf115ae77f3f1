/*
 * Keeps a signal's listeners in a shared list, which is copied before a change if a dispatch still
 * holds it. Dispatch walks its own snapshot, so a listener may add or remove others without
 * disturbing the loop. The copies share the slots themselves, so a removal also empties the slot's
 * owner, and a running dispatch then skips it.
 */
#include "engine/runtime/Signal.h"

#include "engine/runtime/Guard.h"

namespace QFN {

struct SignalBase::Slot {
    Owner owner;  // Emptied on removal, which dispatches under way then see.
    Key key;
    Call call;
};

SignalBase::~SignalBase() = default;

SignalBase::Slots& SignalBase::Editable() {
    if (!_slots) {
        _slots = std::make_shared<Slots>();
    } else if (_slots.use_count() > 1) {
        // Copies the pointers, not the slots, so that emptying an owner still reaches a dispatch
        // that reads the old list.
        _slots = std::make_shared<Slots>(*_slots);
    }
    return *_slots;
}

void SignalBase::AddSlot(Owner owner, Key key, Call call) {
    Slots& slots = Editable();
    // Dead listeners are swept here only when the list is full, which may spare it from growing.
    if (slots.size() == slots.capacity()) std::erase_if(slots, [](const auto& slot) { return !slot->owner.IsAlive(); });
    slots.push_back(std::make_shared<Slot>(Slot{std::move(owner), key, std::move(call)}));
}

void SignalBase::RemoveLatest(const Owner& owner, Key key) {
    if (!_slots) return;
    Slots& slots = Editable();
    for (auto slot = slots.end(); slot != slots.begin();) {
        if ((*--slot)->owner != owner || (*slot)->key != key) continue;
        (*slot)->owner = {};
        slots.erase(slot);
        return;
    }
}

void SignalBase::RemoveAll(const Owner& owner) {
    if (!_slots) return;
    for (const auto& slot : *_slots) {
        if (slot->owner == owner) slot->owner = {};
    }
    std::erase_if(Editable(), [](const auto& slot) { return !slot->owner.IsAlive(); });
}

void SignalBase::Clear() {
    if (const auto slots = std::exchange(_slots, nullptr)) {
        for (const auto& slot : *slots) slot->owner = {};
    }
}

bool SignalBase::HasListeners() const {
    return _slots && std::ranges::any_of(*_slots, [](const auto& slot) { return slot->owner.IsAlive(); });
}

void SignalBase::Dispatch(void* arguments, const char* guardedAs) const {
    // This second reference is what makes Editable copy, and it keeps the slots alive if a
    // listener clears the signal.
    const std::shared_ptr<const Slots> snapshot = _slots;
    if (!snapshot) return;
    for (const auto& slot : *snapshot) {
        if (!slot->owner.IsAlive()) continue;
        if (guardedAs) {
            Guard(guardedAs, [&] { slot->call(arguments); });
        } else {
            slot->call(arguments);
        }
    }
}

}  // namespace QFN
