#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/context/Service.h"

namespace QFN {

class IContext;

class IContextInitializable {
public:
    virtual ~IContextInitializable() = default;
    /// Runs when the context that holds the service is registered: the place to resolve its collaborators.
    virtual void InitializeByContext(IContext& context) = 0;
};

class IContextReleasable {
public:
    virtual ~IContextReleasable() = default;
    /// Runs once for each key of the service when its context is released, while all its neighbours still exist.
    virtual void ReleaseByContext(IContext& context) = 0;
};

class IContextReleaser {
public:
    virtual ~IContextReleaser() = default;
    virtual void ReleaseContext() = 0;
};

/// For a service that is kept and registered again in each level's context.
class IForceDefaultValues {
public:
    virtual ~IForceDefaultValues() = default;
    /// Forgets the last use. RegisterContextOverride calls it right before InitializeByContext.
    virtual void ForceDefaultValues() = 0;
};

/// The usual base of a service: it can own listeners, routines and tweens, and overrides the hooks that it needs.
class ContextService : public Object, public IContextInitializable, public IContextReleasable {
public:
    void InitializeByContext(IContext& context) override {}
    void ReleaseByContext(IContext& context) override {}
};

/// Tells apart services of one type. No tag is not the same as an empty one.
using ServiceTag = std::optional<std::string>;

/// The key of a registration.
struct UniqType {
    const std::type_info* type;
    ServiceTag tag;

    bool operator==(const UniqType& other) const { return *type == *other.type && tag == other.tag; }
    [[nodiscard]] std::string ToString() const;
};

/// One registration: an instance, or a factory.
struct Resolver {
    /// The instance, as the type of its key.
    void* instance = nullptr;
    Owner life;
    /// Empty for an instance that the scene owns.
    std::shared_ptr<void> ownership;
    IContextInitializable* initializable = nullptr;
    IContextReleasable* releasable = nullptr;

    /// A `ServiceFactory<T, Args...>`.
    std::any factory;
};

template <class T, class... Args>
using ServiceFactory = std::function<std::shared_ptr<T>(Args...)>;

/// Where services are found by type and tag; what a context lacks it asks of the one before it. Keep a context as a
/// `Ref<IContext>`. A lookup that finds nothing throws, unless its name begins with Try.
class IContext : public Object {
public:
    [[nodiscard]] virtual IContextReleaser& Releaser() = 0;
    /// The entries of this context's own table.
    [[nodiscard]] virtual int NumResolvers() const = 0;

    /// Fills each link with the untagged service of its type: `context.Inject(_config, _events);`.
    template <class... T>
    void Inject(Service<T>&... links) const {
        ((links = Link<T>()), ...);
    }

    template <class T>
    [[nodiscard]] T& Resolve(ServiceTag tag = {}) const {
        return *static_cast<T*>(Lookup(typeid(T), std::move(tag), true)->instance);
    }

    /// The service as a link to keep.
    template <class T>
    [[nodiscard]] Service<T> Link(ServiceTag tag = {}) const {
        return LinkTo<T>(Lookup(typeid(T), std::move(tag), true));
    }

    /// A null link when there is no such service.
    template <class T>
    [[nodiscard]] Service<T> TryResolve(ServiceTag tag = {}) const {
        return LinkTo<T>(Lookup(typeid(T), std::move(tag), false));
    }

    /// A new, initialised product of the factory that was registered with exactly these argument types.
    template <class T, class... Args>
    [[nodiscard]] std::shared_ptr<T> ResolveNew(Args... args) {
        return ResolveNewTagged<T, Args...>(std::nullopt, std::move(args)...);
    }

    template <class T, class... Args>
    [[nodiscard]] std::shared_ptr<T> ResolveNewTagged(ServiceTag tag, Args... args) {
        const UniqType key{&typeid(T), std::move(tag)};
        for (IContext* context = this; context; context = context->PreviousContext()) {
            const std::shared_ptr<const Resolver> resolver = context->FindOwn(key);
            if (!resolver) continue;
            const auto* factory = std::any_cast<ServiceFactory<T, Args...>>(&resolver->factory);
            if (!factory) ThrowWrongKind(*resolver);
            auto product = (*factory)(args...);
            if (auto* initializable = As<IContextInitializable>(product.get()))
                initializable->InitializeByContext(*context);
            // Only the factories of several arguments may answer nothing.
            if (product || sizeof...(Args) > 1) return product;
        }
        ThrowMissing(key);
    }

protected:
    [[nodiscard]] virtual std::shared_ptr<const Resolver> FindOwn(const UniqType& key) const = 0;
    [[nodiscard]] virtual IContext* PreviousContext() const = 0;

    template <class Interface, class T>
    static Interface* As(T* service) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<Interface*>(service);
        return nullptr;
    }

private:
    template <class T>
    static Service<T> LinkTo(const Resolver* resolver) {
        return resolver ? Service<T>(static_cast<T*>(resolver->instance), resolver->life) : Service<T>();
    }

    /// The untyped half of the lookups above, compiled once rather than for each service's type. Throws if the service
    /// is `required` and missing, else answers null.
    [[nodiscard]] const Resolver* Lookup(const std::type_info& type, ServiceTag&& tag, bool required) const;
    [[nodiscard]] const Resolver* FindInstance(const UniqType& key) const;
    [[nodiscard]] const Resolver& RequireInstance(const UniqType& key) const;
    [[noreturn]] static void ThrowMissing(const UniqType& key);
    [[noreturn]] static void ThrowWrongKind(const Resolver& resolver);
};

}  // namespace QFN

template <>
struct std::hash<QFN::UniqType> {
    size_t operator()(const QFN::UniqType& key) const {
        return key.type->hash_code() ^ hash<QFN::ServiceTag>{}(key.tag);
    }
};
