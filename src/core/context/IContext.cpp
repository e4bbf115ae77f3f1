/*
 * Finds services by walking from a context to the ones before it, and turns a miss into an
 * exception or a null. Resolve, Link and TryResolve all come through Lookup, and differ in whether
 * the service is required and in what they make of the resolver.
 */
#include "core/context/IContext.h"

#include "base/TypeName.h"

namespace QFN {

std::string UniqType::ToString() const { return fmt::format("{} with tag {}", TypeName(*type), tag.value_or("")); }

const Resolver* IContext::FindInstance(const UniqType& key) const {
    for (const IContext* context = this; context; context = context->PreviousContext()) {
        const auto resolver = context->FindOwn(key);
        // A factory in the nearest table that has the key stops the search with an error, even for
        // TryResolve.
        if (resolver && resolver->factory.has_value()) ThrowWrongKind(*resolver);
        // An instance whose life has ended is passed over, so an earlier context may still answer
        // for the key.
        if (resolver && resolver->life.IsAlive()) return resolver.get();
    }
    return nullptr;
}

const Resolver* IContext::Lookup(const std::type_info& type, ServiceTag&& tag, bool required) const {
    const UniqType key{&type, std::move(tag)};
    return required ? &RequireInstance(key) : FindInstance(key);
}

const Resolver& IContext::RequireInstance(const UniqType& key) const {
    if (const Resolver* resolver = FindInstance(key)) return *resolver;
    ThrowMissing(key);
}

void IContext::ThrowMissing(const UniqType& key) {
    throw std::logic_error(fmt::format("Can't find resolver by {}", key.ToString()));
}

void IContext::ThrowWrongKind(const Resolver& resolver) {
    throw std::logic_error(fmt::format("{} resolver doesn't handle this method",
                                       resolver.factory.has_value() ? "TypeResolver" : "InstanceResolver"));
}

}  // namespace QFN
