/*
 * Added services only fill a waiting batch; registering copies it into `_resolvers`, where an
 * entry under the same key is overwritten. ScopedContext empties the batch as it does so, while
 * IncrementalContext keeps it until its services have been initialised.
 */
#include "core/context/ScopedContext.h"

#include "base/TypeName.h"

namespace QFN {

void ScopedContext::AddWaiting(const std::type_info& key, ServiceTag&& tag, const ServiceEntry& entry, bool replace) {
    UniqType uniq{&key, std::move(tag)};
    auto resolver = NewResolver(entry);
    if (replace) {
        _registerWaiting[std::move(uniq)] = std::move(resolver);
    } else if (!_registerWaiting.try_emplace(std::move(uniq), std::move(resolver)).second) {
        throw std::logic_error(fmt::format("{} already exists", TypeName(key)));
    }
}

void ScopedContext::OnRegisterContext() {
    for (const auto& [key, resolver] : std::exchange(_registerWaiting, {})) _resolvers[key] = resolver;
}

void IncrementalContext::RegisterContext() {
    // A copy, since an InitializeByContext below may add to the waiting batch while these loops
    // run.
    const Table batch = _registerWaiting;
    for (const auto& [key, resolver] : batch) _resolvers[key] = resolver;
    TakeSnapshot();
    for (const auto& [key, resolver] : batch) {
        const Service service(resolver->initializable, resolver->life);
        // A service added under two keys is one object and is initialised once.
        if (!service || std::ranges::count(_contextInitialized, service.Get(), &Service<IContextInitializable>::Get))
            continue;
        service->InitializeByContext(*this);
        _contextInitialized.push_back(service);
    }
    // An entry added or replaced during initialisation differs from the batch's and stays waiting.
    _registerWaiting.EraseIf([&](const auto& entry) { return batch.GetOr(entry.first) == entry.second; });
}

}  // namespace QFN
