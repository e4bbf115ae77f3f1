/*
 * Settles promises and passes their outcome on. The outcome is recorded in the PromiseState that
 * all copies share, and then the waiting handlers run in the order they were added; one added
 * later runs at once. Chain links a state to the promise that follows it and hands over the duty
 * to handle a rejection, so an error travels down the chain and is reported when the last state is
 * destroyed with it unhandled.
 */
#include "engine/runtime/Promise.h"

#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"

namespace QFN {
namespace Detail {

PromiseState::~PromiseState() {
    if (handled) return;
    WithFailure([](const std::exception& error) {
        // A promise can outlive the Runtime, so that is checked first. Find, unlike Get, does not
        // make the system when there is none.
        const auto* hook = Runtime::Exists() ? Runtime::Current().Find<UnhandledRejections>() : nullptr;
        if (hook && hook->rejected.HasListeners()) {
            hook->rejected.EmitGuarded("Reporting a rejection", error);
        } else {
            Log::Error("A promise was rejected and nobody handled it: {}", error.what());
        }
    });
}

void PromiseState::Settle(std::exception_ptr error) {
    settled = true;
    failure = std::move(error);
    progressHandlers.clear();
    // The outcome is set before this loop, so a handler that adds another has it run at once.
    // Moving the list out also lets go of what the handlers captured.
    for (Handler& handler : std::exchange(handlers, {})) WhenSettled(std::move(handler));
}

void PromiseState::WhenSettled(Handler handler) {
    if (settled) {
        Guard("A promise's handler", [&] { handler(*this); });
    } else {
        handlers.push_back(std::move(handler));
    }
}

void PromiseState::WithFailure(const std::function<void(const std::exception&)>& handler) const {
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        handler(error);
    }
}

}  // namespace Detail

std::string PromiseBase::Error() const {
    std::string message;
    // Only a rejection is marked, so asking a pending promise for its error does not silence a
    // later one.
    _state->handled = _state->handled || IsRejected();
    _state->WithFailure([&](const std::exception& error) { message = error.what(); });
    return message;
}

void PromiseBase::Reject(std::exception_ptr error) const {
    // The extra shared_ptr keeps the state alive while the handlers run, as one may drop the last
    // promise that holds it.
    if (IsPending()) std::shared_ptr(_state)->Settle(std::move(error));
}

void PromiseBase::Reject(const std::string& message) const {
    Reject(std::make_exception_ptr(std::runtime_error(message)));
}

void PromiseBase::Finally(Owner owner, std::function<void()> handler) const {
    _state->WhenSettled([owner, handler = std::move(handler)](Detail::PromiseState&) {
        if (owner.IsAlive()) handler();
    });
}

void PromiseBase::ReportProgress(float progress) const {
    if (!IsPending()) return;
    const std::shared_ptr<Detail::PromiseState> state = _state;
    // A handler may add others, or settle it.
    for (std::size_t index = 0; index < state->progressHandlers.size() && !state->settled; ++index) {
        // Copied, since the call may grow the vector or settle the promise, which clears it.
        const auto handler = state->progressHandlers[index];
        Guard("A promise's progress handler", [&] { handler(progress); });
    }
}

void PromiseBase::OnProgress(Owner owner, std::function<void(float)> handler) const {
    if (!IsPending()) return;
    _state->progressHandlers.emplace_back([owner, handler = std::move(handler)](float progress) {
        if (owner.IsAlive()) handler(progress);
    });
}

Wait PromiseBase::Settled() const {
    return Until([state = _state] { return state->settled; });
}

void PromiseBase::RethrowFailure() const {
    if (!_state->failure) return;
    _state->handled = true;
    std::rethrow_exception(_state->failure);
}

void PromiseBase::Chain(Owner owner, const PromiseBase& next, Detail::PromiseState::Handler onResolved,
                        bool passesProgress) const {
    // From here on `next` answers for a rejection. If the owner is gone by then, `next` stays
    // pending and nothing is reported.
    _state->handled = true;
    if (passesProgress) OnProgress(owner, [next](float progress) { next.ReportProgress(progress); });
    _state->WhenSettled([owner, next, onResolved = std::move(onResolved)](Detail::PromiseState& state) {
        if (!owner.IsAlive()) return;
        if (state.failure) return next.Reject(state.failure);
        try {
            onResolved(state);
        } catch (const std::exception&) {
            next.Reject(std::current_exception());
        }
    });
}

Promise<> WhenAll(std::span<const PromiseBase> promises) {
    const Promise<> all;
    if (promises.empty()) all.Resolve();
    // Counted in full before the loop, because a promise that has already resolved runs its
    // handler inside Chain, and `all` must not resolve before the rest are linked.
    const auto left = std::make_shared<size_t>(promises.size());
    const auto latest = std::make_shared<std::vector<float>>(promises.size(), 0.0f);
    const auto report = [all, latest](std::size_t index, float progress) {
        (*latest)[index] = progress;
        // With three promises, one resolved, one at 0.5 and one at 0, this reports (1 + 0.5 + 0) /
        // 3 = 0.5.
        all.ReportProgress(std::accumulate(latest->begin(), latest->end(), 0.0f) / float(latest->size()));
    };
    for (std::size_t index = 0; index < promises.size(); ++index) {
        const PromiseBase& promise = promises[index];
        promise.OnProgress(Owner::Forever(), [report, index](float progress) { report(index, progress); });
        promise.Chain(
            Owner::Forever(), all,
            [all, left, report, index](Detail::PromiseState&) {
                if (--*left == 0) return all.Resolve();
                report(index, 1);
            },
            false);
    }
    return all;
}

}  // namespace QFN
