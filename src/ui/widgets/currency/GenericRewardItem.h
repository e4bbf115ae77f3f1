#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace QFN {

class SpriteArrayAnimator;
struct Sprite;

/// A currency's picture in a reward widget, which may turn through its frames.
class GenericRewardItem : public Component {
public:
    static void Describe(TypeBuilder<GenericRewardItem>& type);

    void Setup(const std::vector<std::shared_ptr<const Sprite>>& sprites);
    void StartRotationAnimation();
    void StopRotationAnimation();

private:
    Ref<SpriteArrayAnimator> _spriteArrayAnimator;
};

}  // namespace QFN
