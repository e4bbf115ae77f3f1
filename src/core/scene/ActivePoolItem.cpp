/*
 * Turns pool events into one on or off switch. Instantiation and release switch off and a spawn
 * switches on, all through UpdateStates, which either toggles the whole node or goes through the
 * listed components one by one.
 */
#include "core/scene/ActivePoolItem.h"

#include "core/scene/AnimatorExtensions.h"
#include "engine/animation/Particles.h"
#include "engine/runtime/TypeBuilder.h"
#include "util/EnumerableExtensions.h"

namespace QFN {

void ActivePoolItem::Describe(TypeBuilder<ActivePoolItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_initialized, _components);
    type.Optional({"_components"});
}

void ActivePoolItem::OnInstantiate() {
    if (DeactivateOnInit()) Deactivate();
}

void ActivePoolItem::OnSpawn() {
    // Set before the first switch-on and not cleared again. The switch-off at instantiation thus
    // leaves animators unreset, while those after a spawn reset them.
    _wasSpawn = true;
    UpdateStates(true);
}

void ActivePoolItem::RegisterComponent(Component* component) {
    if (component) _components.emplace_back(component);
}

bool ActivePoolItem::UnregisterComponent(Component* component) {
    return component && RemoveSwapBack(_components, component);
}

void ActivePoolItem::UpdateStates(bool state) {
    if (!IsAlive()) return;
    if (!_initialized) return SetActive(state);
    std::erase(_components, nullptr);
    // Walks a reversed copy, since switching a component can run code that registers or
    // unregisters others and would upset a walk over the list itself. The null test is repeated
    // because a component may die during the walk.
    for (const auto& component : std::vector(_components.rbegin(), _components.rend()))
        if (component) UpdateState(*component, state);
}

void ActivePoolItem::UpdateState(Component& component, bool state) const {
    if (auto* particles = dynamic_cast<Particles*>(&component)) {
        // The flag follows the state, so that particles stopped for the pool do not start by
        // themselves when they are next enabled.
        particles->playOnEnable = state;
        return state ? particles->Play() : particles->StopAndClear();
    }
    auto* animator = dynamic_cast<Animator*>(&component);
    // The reset comes before the disabling below, while the animator still runs, so that the next
    // spawn does not begin in the middle of an old animation.
    if (animator && animator->IsEnabled() && !state && _wasSpawn) PlayMainOrRebind(*animator, true);
    component.SetEnabled(state);
}

}  // namespace QFN
