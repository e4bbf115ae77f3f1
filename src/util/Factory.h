#pragma once

#include <functional>
#include <map>

namespace QFN {

/// Constructors by key. `Product` is what they return, a pointer or a handle; all take the same `Args`.
template <class Key, class Product, class... Args>
class Factory {
public:
    using FactoryElement = std::function<Product(Args...)>;

    [[nodiscard]] bool IsRegistered(const Key& key) const { return _constructors.contains(key); }

    /// Replaces an earlier constructor of that key.
    void Register(const Key& key, FactoryElement constructor) { _constructors[key] = std::move(constructor); }

    /// An empty product when the key has no constructor.
    [[nodiscard]] Product Create(const Key& key, Args... args) const {
        const auto found = _constructors.find(key);
        return found == _constructors.end() ? Product{} : found->second(std::forward<Args>(args)...);
    }

private:
    std::map<Key, FactoryElement> _constructors;
};

}  // namespace QFN
