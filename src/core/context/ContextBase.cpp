/*
 * Fills, links and empties a table of services. Registering collects the entries, takes a snapshot
 * of them, may copy those of the previous context, and then initialises what the snapshot holds.
 * Releasing works from the same snapshot in two passes: services are told while their neighbours
 * still exist, and then let go.
 */
#include "core/context/ContextBase.h"

#include "engine/runtime/Guard.h"

namespace QFN {

ContextBase::~ContextBase() { UnregisterContext(); }

std::shared_ptr<const Resolver> ContextBase::NewResolver(const ServiceEntry& entry) {
    auto resolver = std::make_shared<Resolver>();
    if (!entry.instance) return resolver;
    resolver->instance = entry.instance;
    resolver->initializable = entry.initializable;
    resolver->releasable = entry.releasable;
    // Comes before the life is chosen, since a shared service that is no Object takes its life
    // from this pointer.
    if (entry.shared) resolver->ownership = entry.share(entry.shared);
    if (entry.object) {
        resolver->life = *entry.object;
    } else if (entry.life) {
        resolver->life = *entry.life;
    } else {
        resolver->life = resolver->ownership;
    }
    return resolver;
}

std::shared_ptr<const Resolver> ContextBase::FactoryResolver(std::any factory) {
    return std::make_shared<Resolver>(Resolver{.factory = std::move(factory)});
}

void ContextBase::SetResolver(const std::type_info& key, ServiceTag&& tag, std::shared_ptr<const Resolver>&& resolver) {
    _resolvers[{&key, std::move(tag)}] = std::move(resolver);
}

void ContextBase::RegisterContext(IContext* previousContext) { Register(previousContext, false); }

void ContextBase::RegisterContextOverride(IContext* previousContext) { Register(previousContext, true); }

void ContextBase::Register(IContext* previousContext, bool isOverride) {
    _previousContext = dynamic_cast<ContextBase*>(previousContext);
    OnRegisterContext();
    // Taken before the copying below, so that entries copied now are neither initialised nor
    // released here; that is left to the context they came from.
    TakeSnapshot();
    if (CopyResolvers && _previousContext) {
        const Table& table = _previousContext->_resolvers;
        isOverride ? LoadContextFromPreviousOverride(table) : LoadContextFromPrevious(table);
    }

    // A service registered under two keys has two resolvers but one address here, so it is
    // initialised once.
    std::unordered_set<IContextInitializable*> initialized;
    for (const auto& resolver : std::vector(_currentResolvers)) {
        IContextInitializable* service = resolver->initializable;
        if (!service || !resolver->life.IsAlive() || !initialized.insert(service).second) continue;
        if (auto* reused = As<IForceDefaultValues>(service); reused && isOverride) reused->ForceDefaultValues();
        service->InitializeByContext(*this);
    }
}

void ContextBase::TakeSnapshot() {
    // The old snapshot may hold the last reference to a replaced service, whose destructor may look around.
    const auto replaced = std::exchange(_currentResolvers, {});
    for (const auto& [key, resolver] : _resolvers) _currentResolvers.push_back(resolver);
}

void ContextBase::LoadContextFromPrevious(const Table& table) {
    for (const auto& [key, resolver] : table) {
        if (!_resolvers.try_emplace(key, resolver).second)
            throw std::logic_error(fmt::format("{} already exists in an available context!", key.ToString()));
    }
}

void ContextBase::LoadContextFromPreviousOverride(const Table& table) {
    for (const auto& [key, resolver] : table) {
        // An entry that an earlier registration copied is the same resolver, and must not be told
        // of a release while it stays in use.
        if (const auto own = FindOwn(key); own && own != resolver) Release(*own);
        _resolvers[key] = resolver;
    }
}

void ContextBase::Release(const Resolver& resolver) {
    if (resolver.releasable && resolver.life.IsAlive()) resolver.releasable->ReleaseByContext(*this);
}

void ContextBase::ReleaseTogether(std::initializer_list<ContextBase*> contexts,
                                  const std::function<void()>& beforeFreeing) {
    // A service's release may destroy a context, which is why each link is checked again before
    // every use.
    const std::vector<Ref<ContextBase>> links(contexts.begin(), contexts.end());
    for (const auto& context : links) {
        if (!context) continue;
        for (const auto& resolver : std::vector(context->_currentResolvers))
            if (context) Guard("Releasing a service", [&] { context->Release(*resolver); });
    }
    if (beforeFreeing) beforeFreeing();
    // For contexts A and B the order is: tell A, tell B, run the callback, free B, free A.
    for (const auto& context : links | std::views::reverse)
        if (context) context->UnregisterContext();
}

void ContextBase::UnregisterContext() {
    auto services = std::exchange(_currentResolvers, {});
    _previousContext = nullptr;
    // The local list still holds the services, so factories and copied entries are dropped first.
    // Popping from the back then lets go of A, B, C as C, B, A, with the members already empty for
    // a destructor that looks at them.
    std::exchange(_resolvers, {}).clear();
    while (!services.empty()) services.pop_back();
}

}  // namespace QFN
