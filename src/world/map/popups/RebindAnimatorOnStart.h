#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class Animator;

/// Starts its node's animation from the beginning at every showing: switched off, the animation goes back to its
/// first pose.
class RebindAnimatorOnStart : public Component {
public:
    static void Describe(TypeBuilder<RebindAnimatorOnStart>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Animator> _animator;
};

}  // namespace QFN
