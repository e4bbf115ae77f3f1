/*
 * Hooks itself to the engine's update phase on construction and from then on walks its list of
 * weakly held objects once per update, unless paused.
 */
#include "core/routines/UpdateTickSystem.h"

#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

UpdateTickSystem::UpdateTickSystem() { Runtime::Current().On(Phase::Update).Add(this, &UpdateTickSystem::Tick); }

void UpdateTickSystem::Add(ITickable* container) {
    if (container) _tickables.Add(container);
}

void UpdateTickSystem::Tick() {
    if (_paused) return;
    Guard("A tick", [&] {
        // A reference whose object is gone tests false, and its entry is removed during the walk,
        // so a destroyed tickable need not remove itself.
        _tickables.Walk(
            [&](const Ref<ITickable>& tickable) { tickable ? tickable->Tick() : _tickables.Remove(tickable); });
    });
}

}  // namespace QFN
