#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class Rig;

/// Flies the biplane with its banner across the wonder's firework, once each time the firework shows.
class WonderFireworkAnimator : public Component {
public:
    static void Describe(TypeBuilder<WonderFireworkAnimator>& type);

private:
    void OnEnable() override;

    Ref<Rig> _biplaneSpine;
    std::string _biplaneAnimation;
};

}  // namespace QFN
