#pragma once

#include <functional>

#include "engine/runtime/Guard.h"

namespace QFN {

/// A handle that undoes something when asked to, each time it is asked. Dropping it does nothing.
class DisposableAction {
public:
    explicit DisposableAction(std::function<void()> action = {}) : _action(std::move(action)) {}
    virtual ~DisposableAction() = default;

    virtual void Dispose() const {
        if (_action) _action();
    }

private:
    std::function<void()> _action;
};

/// Logs a failure of the action instead of throwing it.
class DisposableActionSafe : public DisposableAction {
public:
    using DisposableAction::DisposableAction;

    void Dispose() const override {
        Guard("Disposing", [&] { DisposableAction::Dispose(); });
    }
};

}  // namespace QFN
