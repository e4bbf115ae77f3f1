#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

namespace QFN {

/// The managers that the app object makes ahead of the app context, each known by its class. Unlike a context, it
/// neither initialises nor releases them.
class ManagerStore {
public:
    ~ManagerStore() { Clear(); }

    /// In place of any earlier one of that class.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        const auto manager = std::make_shared<T>(std::forward<Args>(args)...);
        Put(typeid(T), manager);
        return *manager;
    }

    /// Null until it is made.
    template <class T>
    [[nodiscard]] T* Find() const {
        return static_cast<T*>(At(typeid(T)).get());
    }

    /// These two throw until it is made. The second is for registering it in a context.
    template <class T>
    [[nodiscard]] T& Get() const {
        return *Share<T>();
    }
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Share() const {
        return std::static_pointer_cast<T>(Require(typeid(T)));
    }

    /// The newest goes first.
    void Clear();

private:
    void Put(const std::type_info& type, std::shared_ptr<void> manager);
    [[nodiscard]] std::shared_ptr<void> At(const std::type_info& type) const;
    [[nodiscard]] std::shared_ptr<void> Require(const std::type_info& type) const;

    std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> _managers;
};

}  // namespace QFN
