#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"

namespace QFN {

/// A system of the runtime. It hears of a rejection that nobody handled, when the last copy of its promise goes; with
/// no listener the error is logged.
struct UnhandledRejections {
    Signal<const std::exception&> rejected;
};

template <class T = void>
class Promise;

namespace Detail {

struct PromiseState {
    using Handler = std::function<void(PromiseState&)>;

    virtual ~PromiseState();
    void Settle(std::exception_ptr error);
    void WhenSettled(Handler handler);
    /// Calls the handler with the error, as an exception object.
    void WithFailure(const std::function<void(const std::exception&)>& handler) const;

    bool settled = false;
    bool handled = false;
    std::exception_ptr failure;
    std::vector<Handler> handlers;
    std::vector<std::function<void(float)>> progressHandlers;
};

}  // namespace Detail

/// What all promises share; see Promise.
class PromiseBase {
public:
    [[nodiscard]] bool IsPending() const { return !_state->settled; }
    [[nodiscard]] bool IsResolved() const { return _state->settled && !_state->failure; }
    [[nodiscard]] bool IsRejected() const { return _state->failure != nullptr; }
    /// The message of the rejection, which counts as handled from then on.
    [[nodiscard]] std::string Error() const;

    /// Settling a second time does nothing.
    void Reject(std::exception_ptr error) const;
    void Reject(const std::string& message) const;

    /// Calls the handler on either outcome; a rejection still needs a Catch.
    void Finally(Owner owner, std::function<void()> handler) const;

    /// Tells how far it has come, from 0 to 1, while it is pending. The promises that follow it are told as well.
    void ReportProgress(float progress) const;
    /// Calls the handler with each report of progress until it settles.
    void OnProgress(Owner owner, std::function<void(float)> handler) const;

    /// A wait for either outcome that never throws.
    [[nodiscard]] Wait Settled() const;

protected:
    explicit PromiseBase(std::shared_ptr<Detail::PromiseState> state) : _state(std::move(state)) {}
    void RethrowFailure() const;
    /// On a rejection, rejects `next`; else runs the handler, whose exception rejects `next`. Its progress is passed on
    /// to `next` where it `passesProgress`.
    void Chain(Owner owner, const PromiseBase& next, Detail::PromiseState::Handler onResolved,
               bool passesProgress = true) const;

    std::shared_ptr<Detail::PromiseState> _state;

    template <class T>
    friend class Promise;
    friend Promise<> WhenAll(std::span<const PromiseBase> promises);
};

namespace Detail {

template <class T>
struct PromiseFor {
    using Type = Promise<T>;
};
template <class T>
struct PromiseFor<Promise<T>> : PromiseFor<T> {};

}  // namespace Detail

/// A result that comes later. Copies share one state, and whoever holds one may settle it; a new one is pending.
/// Handlers run when it settles, or at once if it has. Awaiting it gives the value or throws the rejection.
/// Main thread only.
template <class T>
class Promise : public PromiseBase {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State : Detail::PromiseState {
        std::optional<Stored> value;
    };

public:
    Promise() : PromiseBase(std::make_shared<State>()) {}

    [[nodiscard]] static Promise Resolved(Stored value = {}) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }
    [[nodiscard]] static Promise Rejected(const std::string& message) {
        Promise promise;
        promise.Reject(message);
        return promise;
    }

    void Resolve(Stored value = {}) const {
        if (!IsPending()) return;
        static_cast<State&>(*_state).value.emplace(std::move(value));
        std::shared_ptr(_state)->Settle(nullptr);
    }

    /// Throws the rejection, or an error while it is pending.
    [[nodiscard]] Stored& Value() const {
        RethrowFailure();
        return static_cast<State&>(*_state).value.value();
    }

    /// The handler takes the value or nothing. The promise returned follows its result, which may be a promise; it
    /// stays pending if the owner is gone.
    template <class F>
        requires(!std::is_member_function_pointer_v<F>)
    auto Then(Owner owner, F handler) const {
        using Result = decltype(Call(handler, std::declval<Stored&>()));
        const typename Detail::PromiseFor<Result>::Type next;
        Chain(std::move(owner), next, [handler = std::move(handler), next](Detail::PromiseState& state) mutable {
            Stored& value = *static_cast<State&>(state).value;
            if constexpr (std::is_void_v<Result>) {
                Call(handler, value);
                next.Resolve();
            } else if constexpr (std::is_base_of_v<PromiseBase, Result>) {
                Call(handler, value).Forward(next);
            } else {
                next.Resolve(Call(handler, value));
            }
        });
        return next;
    }

    template <class O, class Method>
        requires std::is_member_function_pointer_v<Method>
    auto Then(O* owner, Method method) const {
        return Then(owner, std::bind_front(method, owner));
    }

    /// Handles a rejection, and returns this same promise.
    Promise Catch(Owner owner, std::function<void(const std::exception&)> handler) const {
        _state->handled = true;
        _state->WhenSettled([owner, handler = std::move(handler)](Detail::PromiseState& state) {
            if (owner.IsAlive()) state.WithFailure(handler);
        });
        return *this;
    }

    /// Settles `target` as this one settles.
    void Forward(Promise target) const {
        Chain(Owner::Forever(), target, [target](Detail::PromiseState& state) { target.Resolve(Take(state)); });
    }

    auto operator co_await() const {
        struct Awaiter : Wait {
            Promise promise;
            T await_resume() const {
                promise.RethrowFailure();
                if constexpr (!std::is_void_v<T>) return Take(*promise._state);
            }
        };
        return Awaiter{Settled(), *this};
    }

private:
    /// A copy where the type has one, since others may still want the value.
    static Stored Take(Detail::PromiseState& state) {
        Stored& value = *static_cast<State&>(state).value;
        if constexpr (std::is_copy_constructible_v<Stored>) {
            return value;
        } else {
            return std::move(value);
        }
    }

    template <class F>
    static auto Call(F& handler, Stored& value) {
        if constexpr (std::is_invocable_v<F&, Stored&>) {
            return handler(value);
        } else {
            return handler();
        }
    }
};

/// Resolves when all have, and rejects with the first that does. Its progress is the mean of theirs, each counting
/// as whole once settled.
[[nodiscard]] Promise<> WhenAll(std::span<const PromiseBase> promises);

}  // namespace QFN
