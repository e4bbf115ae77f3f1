#pragma once

#include "engine/runtime/Signal.h"

namespace QFN {

/// A truth value that tells its listeners of every assignment, also of one that leaves it as it was. A new listener
/// hears the present value at once.
class ReactiveFlag {
public:
    [[nodiscard]] bool Value() const { return _value; }
    explicit operator bool() const { return _value; }

    void Set(bool value) {
        _value = value;
        Changed.Emit(value);
    }

    template <class F>
    void Subscribe(Owner owner, F handler) {
        handler(_value);
        Changed.Add(std::move(owner), std::move(handler));
    }
    void Unsubscribe(const Owner& owner) { Changed.RemoveAll(owner); }

    Signal<bool> Changed;

private:
    bool _value = false;
};

}  // namespace QFN
