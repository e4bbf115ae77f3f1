#pragma once

#include "engine/animation/Particles.h"

namespace QFN::Match3 {

/// Gives several particle systems one random seed, so that their particles fly together. Owned by its node.
class ParticleSystemSeed : public Component {
public:
    static void Describe(TypeBuilder<ParticleSystemSeed>& type);

private:
    void OnStart() override;

    std::vector<Ref<Particles>> _particleSystems;
};

}  // namespace QFN::Match3
