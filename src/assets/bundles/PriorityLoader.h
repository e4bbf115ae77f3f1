#pragma once

#include <array>

#include "assets/bundles/LoadHandlers.h"

namespace QFN {

/// Decides when the loads of bundles start. In the global context; the app object ticks it.
class IPriorityLoader : public Object {
public:
    /// A handler that waits at a lower priority moves up.
    virtual void Execute(std::shared_ptr<ILoadHandler> handler, LoadPriority priority) = 0;
    /// Starts the handlers for which a place has come free.
    virtual void Tick() = 0;
    virtual void Restart() = 0;
};

/// Immediate loads start at once; each other priority runs a few at a time, in the order of asking.
class PriorityLoader : public IPriorityLoader {
public:
    static constexpr int PoolSize = 4;
    static constexpr int MaxConcurrentHandlers = 5;

    void Execute(std::shared_ptr<ILoadHandler> handler, LoadPriority priority) override;
    void Tick() override;
    void Restart() override { CleanCompleted(); }

private:
    void CleanCompleted();
    void StartExecution();

    std::array<std::vector<std::shared_ptr<ILoadHandler>>, PoolSize> _priorityList;
    std::array<int, PoolSize> _handlersInExecution{};
};

}  // namespace QFN
