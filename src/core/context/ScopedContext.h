#pragma once

#include "core/context/ContextBase.h"

namespace QFN {

/// A context whose services wait in a batch until it is registered: the base of the app's, each screen's, each view's
/// and the level's.
class ScopedContext : public ContextBase {
public:
    explicit ScopedContext(bool copyResolvers = false) { CopyResolvers = copyResolvers; }

    /// Makes a `Concrete` and adds it under each of `Keys`, or under its own class when there are none:
    /// `context.Add<TimeManager, ITimeController, TimeManager>(args...)`.
    template <class Concrete, class... Keys, class... Args>
    Concrete& Add(Args&&... args) {
        const auto service = std::make_shared<Concrete>(std::forward<Args>(args)...);
        if constexpr (sizeof...(Keys) == 0) AddServiceToRegister<Concrete>(service);
        (AddServiceToRegister<Keys>(service), ...);
        return *service;
    }

    /// The service is a `shared_ptr`, or a pointer, Ref or Service to something owned elsewhere. Throws when the batch
    /// has that key already.
    template <class Key>
    void AddServiceToRegister(const auto& service, ServiceTag tag = {}) {
        AddWaiting(typeid(Key), std::move(tag), EntryOf<Key>(service), false);
    }

    template <class Key>
    void AddServiceToRegisterOverride(const auto& service, ServiceTag tag = {}) {
        AddWaiting(typeid(Key), std::move(tag), EntryOf<Key>(service), true);
    }

protected:
    /// An override calls this one too.
    void OnRegisterContext() override;

    Table _registerWaiting;

private:
    /// Without `replace`, throws when the batch has that key already.
    void AddWaiting(const std::type_info& key, ServiceTag&& tag, const ServiceEntry& entry, bool replace);
};

/// The services of a player who is logged in. Owned by the app object.
class AppContext : public ScopedContext {};

/// The services of one screen. Owned by its controller.
class ScreenContext : public ScopedContext {};

/// The global context, filled batch by batch for its whole life. Owned by the app object.
class IncrementalContext : public ScopedContext {
public:
    /// Takes in the waiting batch and initialises each of its services that no earlier batch did. When one throws, the
    /// batch stays waiting.
    void RegisterContext();

private:
    std::vector<Service<IContextInitializable>> _contextInitialized;
};

using IIncrementalContext = IncrementalContext;

}  // namespace QFN
