#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace QFN {

class Particles;

/// A firework over a view: shown, it starts every burst from the beginning; hidden, it is gone at once.
class FireworkController : public Component {
public:
    static void Describe(TypeBuilder<FireworkController>& type);

    void ShowFirework();
    void HideFirework();

private:
    Ref<Node> _rootGO;
    std::vector<Ref<Particles>> _fireworks;
};

}  // namespace QFN
