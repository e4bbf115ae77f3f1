/*
 * Keeps managers in order of creation, keyed by class, so that lookups scan a short list and
 * clearing can run backwards.
 */
#include "app/ManagerStore.h"

#include "base/TypeName.h"

namespace QFN {

// A replacement goes to the back as the newest. The old manager is held until the return, when the
// new one can already be found.
void ManagerStore::Put(const std::type_info& type, std::shared_ptr<void> manager) {
    const std::shared_ptr<void> replaced = At(type);  // Its destructor may look around.
    std::erase_if(_managers, [&](const auto& entry) { return *entry.first == type; });
    _managers.emplace_back(&type, std::move(manager));
}

std::shared_ptr<void> ManagerStore::At(const std::type_info& type) const {
    // The type_info objects are compared by value, since one class may have several of them at
    // different addresses.
    for (const auto& [key, manager] : _managers)
        if (*key == type) return manager;
    return nullptr;
}

std::shared_ptr<void> ManagerStore::Require(const std::type_info& type) const {
    if (auto manager = At(type)) return manager;
    throw std::logic_error(fmt::format("Create the {} in an earlier step of the login", TypeName(type)));
}

void ManagerStore::Clear() {
    while (!_managers.empty()) {
        // Taken out of the list before it is destroyed, so that its destructor can still find the
        // older managers but not itself.
        const std::shared_ptr<void> newest = std::move(_managers.back().second);
        _managers.pop_back();
    }
}

}  // namespace QFN
