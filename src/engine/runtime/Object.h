#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace QFN {

/// The base of whatever can be pointed at by a Ref or can own callbacks, routines and tweens: nodes, components,
/// services, controllers. It says nothing of who owns the object. Main thread only. A copy is a new identity.
class Object {
public:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    [[nodiscard]] bool IsAlive() const { return !_expired; }

    /// Expires with the object.
    [[nodiscard]] std::weak_ptr<const void> Life() const;

    /// Turns every Ref to this object false and silences everything that it owns, ahead of its destructor.
    void Expire();

    /// How many objects exist, for finding leaks.
    [[nodiscard]] static int LiveCount();

private:
    mutable std::shared_ptr<const void> _life;
    bool _expired = false;
};

/// Thrown when a Ref that is empty, or whose target is gone, is used.
class DeadReference : public std::logic_error {
public:
    explicit DeadReference(const char* accessor);
};

namespace Detail {

[[noreturn]] void ThrowNotAnObject(const std::type_info& type);

template <class T>
const Object& AsObject(const T& target) {
    if constexpr (std::is_convertible_v<const T*, const Object*>) {
        return target;
    } else {
        const auto* object = dynamic_cast<const Object*>(&target);
        if (!object) ThrowNotAnObject(typeid(target));
        return *object;
    }
}

}  // namespace Detail

/// A pointer that turns null when its target is gone. `T` is an Object, or an interface of one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = Detail::AsObject(*target).Life();
    }
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const { return _life.expired() ? nullptr : _target; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (_life.expired()) throw DeadReference(__PRETTY_FUNCTION__);
        return _target;
    }

    template <class U>
    [[nodiscard]] U* As() const {
        return dynamic_cast<U*>(Get());
    }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

/// Whose callback, routine or tween something is: it is skipped once the owner is gone. Made from `this`, a Ref or a
/// shared_ptr; the default one is already gone.
class Owner {
public:
    Owner() = default;
    template <class T>
        requires std::is_polymorphic_v<T>
    Owner(const T* object) {
        if (object) *this = Owner(Detail::AsObject(*object));
    }
    template <class T>
    Owner(const Ref<T>& ref) : Owner(ref.Get()) {}
    template <class T>
    Owner(const std::shared_ptr<T>& shared) {
        if constexpr (std::is_convertible_v<T*, const Object*>) {
            *this = Owner(shared.get());
        } else {
            _id = shared.get();
            _life = shared;
        }
    }
    Owner(const Object& object) : _id(&object), _life(object.Life()), _isObject(true) {}

    /// For callbacks that capture only values and handles, and so need no owner.
    [[nodiscard]] static Owner Forever();

    [[nodiscard]] bool IsAlive() const { return !_life.expired(); }
    /// Null once it is gone, and for an owner that is no Object.
    [[nodiscard]] const Object* GetObject() const;

    bool operator==(const Owner& other) const {
        return _id == other._id && !_life.owner_before(other._life) && !other._life.owner_before(_life);
    }

private:
    const void* _id = nullptr;
    std::weak_ptr<const void> _life;
    bool _isObject = false;
};

/// A callback to store: it does nothing once the owner is gone.
template <class F>
    requires(!std::is_member_function_pointer_v<F>)
[[nodiscard]] auto Bind(Owner owner, F function) {
    return [owner, function = std::move(function)](auto&&... args) mutable {
        if (owner.IsAlive()) function(std::forward<decltype(args)>(args)...);
    };
}

template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
[[nodiscard]] auto Bind(T* owner, Method method) {
    return Bind(owner, [owner, method](auto&&... args) { (owner->*method)(std::forward<decltype(args)>(args)...); });
}

}  // namespace QFN
