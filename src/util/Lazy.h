/*
 * Runs a factory under a mutex at the first request and keeps its result for later ones.
 */
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace QFN {

/// A value made on first use, once, whichever thread asks.
template <class T>
class Lazy {
public:
    explicit Lazy(std::function<T()> createValue) : _createValue(std::move(createValue)) {
        if (!_createValue) throw std::invalid_argument("createValue");
    }

    T& Value() {
        const std::scoped_lock lock(_padlock);
        // If the factory throws, nothing is stored and the next call tries again. It must not ask
        // this same Lazy, whose mutex is not recursive.
        if (!_value) _value = _createValue();
        return *_value;
    }

    [[nodiscard]] bool IsValueCreated() const {
        const std::scoped_lock lock(_padlock);
        return _value.has_value();
    }

private:
    mutable std::mutex _padlock;
    std::function<T()> _createValue;
    std::optional<T> _value;
};

}  // namespace QFN
