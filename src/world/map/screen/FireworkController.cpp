/*
 * Switches on the root of a set of particle bursts and restarts each of them, skipping empty slots
 * in the list.
 */
#include "world/map/screen/FireworkController.h"

#include "engine/animation/Particles.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void FireworkController::Describe(TypeBuilder<FireworkController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rootGO, _fireworks);
}

void FireworkController::ShowFirework() {
    _rootGO->SetActive(true);
    for (const Ref<Particles>& firework : _fireworks) {
        if (!firework) continue;
        // Clears what an earlier showing left, so that old particles don't mix with the new burst.
        firework->StopAndClear();
        firework->Play();
    }
}

void FireworkController::HideFirework() { _rootGO->SetActive(false); }

}  // namespace QFN
