#pragma once

#include <initializer_list>
#include <vector>

#include "base/OrderedMap.h"
#include "core/context/IContext.h"

namespace QFN {

/// A table of services on top of a previous context. It owns the services that it is given as `shared_ptr`s, and only
/// points at those given as a pointer, Ref or Service. Owned by the app, screen, view or level that it serves.
class ContextBase : public IContext, public IContextReleaser {
public:
    ContextBase() = default;
    ContextBase(const ContextBase&) = delete;
    /// Frees the services without telling them: release the context first.
    ~ContextBase() override;

    /// Takes in this context's entries and initialises each of its own instances once, in order.
    void RegisterContext(IContext* previousContext);
    /// For a context that is used again: copied entries displace its own, and each instance first forgets its last use.
    void RegisterContextOverride(IContext* previousContext);

    /// Tells every service, then frees them, the newest first. The context may then be filled and registered again.
    void ReleaseContext() override { ReleaseTogether({this}); }
    /// Tells the services of all these contexts, in order, before any is freed. Null ones are skipped.
    static void ReleaseTogether(std::initializer_list<ContextBase*> contexts,
                                const std::function<void()>& beforeFreeing = {});

    [[nodiscard]] IContextReleaser& Releaser() override { return *this; }
    [[nodiscard]] int NumResolvers() const override { return static_cast<int>(_resolvers.size()); }

    /// These three write the table at once, in place of any entry of the same key. Call them before registering.
    template <class Key>
    void RegisterInstance(const auto& service, ServiceTag tag = {}) {
        _resolvers[{&typeid(Key), std::move(tag)}] = InstanceResolver<Key>(service);
    }

    /// `RegisterType<Fragment, std::string, Rect>(factory)` answers `ResolveNew<Fragment>(uid, rect)`.
    template <class T, class... Args>
    void RegisterType(std::invocable<Args...> auto factory, ServiceTag tag = {}) {
        _resolvers[{&typeid(T), std::move(tag)}] =
            std::make_shared<Resolver>(Resolver{.factory = ServiceFactory<T, Args...>(std::move(factory))});
    }

    template <class Key, std::derived_from<Key> Concrete = Key>
    void RegisterType(ServiceTag tag = {}) {
        RegisterType<Key>([] { return std::make_shared<Concrete>(); }, std::move(tag));
    }

protected:
    using Table = OrderedMap<UniqType, std::shared_ptr<const Resolver>>;

    /// Where a subclass registers its entries.
    virtual void OnRegisterContext() = 0;

    /// A null service counts as missing.
    template <class Key, class Handle>
    static std::shared_ptr<const Resolver> InstanceResolver(const Handle& handle) {
        auto resolver = std::make_shared<Resolver>();
        if (!handle) return resolver;
        auto* service = &*handle;
        resolver->instance = static_cast<Key*>(service);
        resolver->initializable = As<IContextInitializable>(service);
        resolver->releasable = As<IContextReleasable>(service);
        if constexpr (requires { handle.Life(); })
            resolver->life = handle.Life();
        else
            resolver->life = handle;
        if constexpr (requires { handle.use_count(); }) resolver->ownership = handle;
        return resolver;
    }

    [[nodiscard]] std::shared_ptr<const Resolver> FindOwn(const UniqType& key) const override {
        return _resolvers.GetOr(key);
    }
    [[nodiscard]] IContext* PreviousContext() const override { return _previousContext; }

    /// Makes what the table now holds the services that this context releases.
    void TakeSnapshot();

    /// Registering also copies the previous context's own entries.
    bool CopyResolvers = false;
    Table _resolvers;

private:
    void Register(IContext* previousContext, bool isOverride);
    void LoadContextFromPrevious(const Table& table);
    void LoadContextFromPreviousOverride(const Table& table);
    void Release(const Resolver& resolver);
    void UnregisterContext();

    Ref<ContextBase> _previousContext;
    std::vector<std::shared_ptr<const Resolver>> _currentResolvers;
};

}  // namespace QFN
