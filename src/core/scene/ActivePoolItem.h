#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace QFN {

/// A component of a pooled node, which its pool tells when the node is made, handed out and given back.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    virtual void OnInstantiate() = 0;
    virtual void OnSpawn() = 0;
    virtual void OnRelease() = 0;
};

/// Switches a pooled node on and off as it leaves and enters its pool: the whole node or, where the template sets
/// `_initialized`, only the listed components.
class ActivePoolItem : public Component, public IPoolItem {
public:
    static void Describe(TypeBuilder<ActivePoolItem>& type);

    void OnInstantiate() override;
    void OnSpawn() override;
    void OnRelease() override { Deactivate(); }

    void RegisterComponent(Component* component);
    bool UnregisterComponent(Component* component);

protected:
    [[nodiscard]] virtual bool DeactivateOnInit() const { return true; }
    void Deactivate() { UpdateStates(false); }

private:
    void UpdateStates(bool state);
    void UpdateState(Component& component, bool state) const;

    bool _initialized = false;
    std::vector<Ref<Component>> _components;
    bool _wasSpawn = false;
};

}  // namespace QFN
