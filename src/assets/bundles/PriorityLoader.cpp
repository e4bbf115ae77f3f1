/*
 * Queues handlers by priority and starts them as places come free. Execute files a request and
 * ends in Tick, which drops finished handlers and then goes through the lists from
 * `LoadPriority::High` on. Each list has its own count of running handlers.
 */
#include "assets/bundles/PriorityLoader.h"

namespace QFN {

void PriorityLoader::Execute(std::shared_ptr<ILoadHandler> handler, LoadPriority priority) {
    auto& waiting = _priorityList.at(ToUnderlying(priority));
    // This must come before the move into `waiting` below, which leaves `handler` null.
    for (auto& lower : std::span(_priorityList).subspan(ToUnderlying(priority) + 1)) std::erase(lower, handler);
    if (priority == LoadPriority::Immediate) {
        handler->Execute();
    } else if (std::ranges::count(waiting, handler) == 0) {
        waiting.push_back(std::move(handler));
    }
    Tick();
}

void PriorityLoader::Tick() {
    CleanCompleted();
    StartExecution();
}

void PriorityLoader::CleanCompleted() {
    for (auto& handlers : _priorityList) std::erase_if(handlers, std::mem_fn(&ILoadHandler::IsDone));
}

void PriorityLoader::StartExecution() {
    for (int priority = ToUnderlying(LoadPriority::High); priority < PoolSize; ++priority) {
        // A copy, since a handler that ends at once may bring new requests.
        for (const auto& handler : std::vector(_priorityList[priority])) {
            if (_handlersInExecution[priority] >= MaxConcurrentHandlers) break;
            if (handler->IsRunning() || handler->IsDone()) continue;
            ++_handlersInExecution[priority];
            // Registered before Execute, so that a handler that ends within that call still gives
            // its place back.
            handler->GetHandle().Finally(this, [this, priority] { --_handlersInExecution[priority]; });
            handler->Execute();
        }
    }
}

}  // namespace QFN
