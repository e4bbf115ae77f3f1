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
        SetResolver(typeid(Key), std::move(tag), NewResolver(EntryOf<Key>(service)));
    }

    /// `RegisterType<Fragment, std::string, Rect>(factory)` answers `ResolveNew<Fragment>(uid, rect)`.
    template <class T, class... Args>
    void RegisterType(std::invocable<Args...> auto factory, ServiceTag tag = {}) {
        SetResolver(typeid(T), std::move(tag), FactoryResolver(ServiceFactory<T, Args...>(std::move(factory))));
    }

    template <class Key, std::derived_from<Key> Concrete = Key>
    void RegisterType(ServiceTag tag = {}) {
        RegisterType<Key>([] { return std::make_shared<Concrete>(); }, std::move(tag));
    }

protected:
    using Table = OrderedMap<UniqType, std::shared_ptr<const Resolver>>;

    /// Where a subclass registers its entries.
    virtual void OnRegisterContext() = 0;

    /// A service as a registration sees it, whatever its type. It holds only plain pointers, so that working one out
    /// for each type costs its casts and no more; the entry itself is made once, by the untyped calls below.
    struct ServiceEntry {
        void* instance = nullptr;
        IContextInitializable* initializable = nullptr;
        IContextReleasable* releasable = nullptr;
        /// Whose life the service shares: its Object, else `life`, else the shared pointer's.
        const Object* object = nullptr;
        const Owner* life = nullptr;
        /// A shared pointer that the context keeps, and how to copy it.
        const void* shared = nullptr;
        std::shared_ptr<void> (*share)(const void* shared) = nullptr;
    };

    /// A null service counts as missing.
    template <class Key, class Handle>
    static ServiceEntry EntryOf(const Handle& handle) {
        if (!handle) return {};
        auto* service = &*handle;
        ServiceEntry entry{.instance = static_cast<Key*>(service),
                           .initializable = As<IContextInitializable>(service),
                           .releasable = As<IContextReleasable>(service)};
        if constexpr (requires { handle.use_count(); }) {
            using Shared = std::remove_cvref_t<decltype(*handle)>;
            if constexpr (std::is_convertible_v<Shared*, const Object*>) entry.object = service;
            entry.shared = &handle;
            entry.share = [](const void* shared) -> std::shared_ptr<void> {
                return *static_cast<const Handle*>(shared);
            };
        } else if constexpr (requires { handle.Life(); }) {
            entry.life = &handle.Life();
        } else {
            entry.object = &Detail::AsObject(*service);
        }
        return entry;
    }

    [[nodiscard]] static std::shared_ptr<const Resolver> NewResolver(const ServiceEntry& entry);
    [[nodiscard]] static std::shared_ptr<const Resolver> FactoryResolver(std::any factory);
    /// Writes the entry of that key, in place of any.
    void SetResolver(const std::type_info& key, ServiceTag&& tag, std::shared_ptr<const Resolver>&& resolver);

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
