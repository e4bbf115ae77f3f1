/*
 * Draws one random number at the start and gives it to each listed system; one that is already
 * playing is cleared and restarted, so that its particles come from the new seed.
 */
#include "board/render/pieces/ParticleSystemSeed.h"

#include "base/Random.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN::Match3 {

void ParticleSystemSeed::Describe(TypeBuilder<ParticleSystemSeed>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_particleSystems);
}

void ParticleSystemSeed::OnStart() {
    const auto seed = static_cast<uint32_t>(Random::Next());
    for (const auto& particles : _particleSystems) {
        particles->seed = seed;
        if (!particles->IsPlaying()) continue;
        particles->StopAndClear(false);
        particles->Play(false);
    }
}

}  // namespace QFN::Match3
