#pragma once

#include "engine/runtime/Object.h"

namespace QFN {

/// A link to a service that someone else owns, usually a context. It turns null when the service is gone, and using
/// a null one throws. `T` need only be declared where the link is a member. Filled by IContext::Inject.
template <class T>
class Service {
public:
    Service() = default;
    Service(std::nullptr_t) {}
    Service(T* service, Owner life) : _service(service), _life(std::move(life)) {}
    /// From an Object, or an interface of one.
    Service(T* service) : Service(service, service) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Service(const std::shared_ptr<U>& service) : Service(service.get(), service) {}

    [[nodiscard]] T* Get() const { return _life.IsAlive() ? _service : nullptr; }
    [[nodiscard]] const Owner& Life() const { return _life; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_life.IsAlive()) throw DeadReference(__PRETTY_FUNCTION__);
        return _service;
    }

private:
    T* _service = nullptr;
    Owner _life;
};

}  // namespace QFN
