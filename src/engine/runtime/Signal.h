#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/runtime/Object.h"

namespace QFN {

/// What all signals share; see Signal.
class SignalBase {
public:
    SignalBase() = default;
    /// Listeners stay with the signal that they were added to.
    SignalBase(const SignalBase&) {}
    SignalBase& operator=(const SignalBase&) { return *this; }
    ~SignalBase();

    /// Removes the latest listener that was added as this pair.
    template <class T, class Method>
    void Remove(T* owner, Method method) {
        RemoveLatest(owner, KeyOf(method));
    }
    void RemoveAll(const Owner& owner);
    void Clear();

    [[nodiscard]] bool HasListeners() const;

protected:
    using Key = std::array<char, 16>;
    using Call = std::function<void(void* arguments)>;

    template <class Method>
    static Key KeyOf(Method method) {
        static_assert(std::is_member_function_pointer_v<Method> && sizeof method <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }

    void MoveListenersTo(SignalBase& other) { other._slots = std::move(_slots); }
    void AddSlot(Owner owner, Key key, Call call);
    void Dispatch(void* arguments, const char* guardedAs) const;

private:
    struct Slot;
    using Slots = std::vector<std::shared_ptr<Slot>>;

    void RemoveLatest(const Owner& owner, Key key);
    Slots& Editable();

    std::shared_ptr<Slots> _slots;  // Shared with the dispatches under way, and copied before a change.
};

/// A multicast event. Listeners run in the order of adding; one added during a dispatch waits for the next, and one
/// that was removed, or whose owner is gone, is skipped. A handler takes all the arguments or none.
template <class... Args>
class Signal : public SignalBase {
public:
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(T* owner, Method method) {
        AddSlot(owner, KeyOf(method), [owner, method](void* arguments) { Invoke(arguments, method, owner); });
    }

    template <class F>
        requires(!std::is_member_function_pointer_v<F>)
    void Add(Owner owner, F handler) {
        AddSlot(std::move(owner), {},
                [handler = std::move(handler)](void* arguments) mutable { Invoke(arguments, handler); });
    }

    /// An exception from a listener ends the dispatch and reaches the caller.
    void Emit(Args... args) const {
        Arguments arguments{args...};
        Dispatch(&arguments, nullptr);
    }
    void operator()(Args... args) const { Emit(args...); }

    /// Forgets the listeners, and then calls them: one that adds itself again hears the next time.
    void EmitOnce(Args... args) {
        Signal once;
        MoveListenersTo(once);
        once.Emit(args...);
    }

    /// Logs an exception from a listener, as a failure of `what`, and goes on to the next.
    void EmitGuarded(const char* what, Args... args) const {
        Arguments arguments{args...};
        Dispatch(&arguments, what);
    }

private:
    using Arguments = std::tuple<Args&...>;

    template <class F, class... Bound>
    static void Invoke(void* arguments, F& handler, Bound... bound) {
        if constexpr (std::is_invocable_v<F&, Bound..., Args&...>) {
            std::apply([&](Args&... args) { std::invoke(handler, bound..., args...); },
                       *static_cast<Arguments*>(arguments));
        } else {
            std::invoke(handler, bound...);
        }
    }
};

/// A value that tells when it changes.
template <class T>
class Observable {
public:
    explicit Observable(T value = {}) : _value(std::move(value)) {}

    [[nodiscard]] const T& Value() const { return _value; }
    void SetValue(T value) {
        if (value == _value) return;
        _value = std::move(value);
        changed(_value);
    }

    /// Calls the handler with the present value, and then with each new one.
    template <class F>
    void Subscribe(Owner owner, F handler) {
        changed.Add(std::move(owner), handler);
        handler(_value);
    }

    Signal<T> changed;

private:
    T _value;
};

}  // namespace QFN
