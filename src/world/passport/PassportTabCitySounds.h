#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"

namespace QFN {

/// The page's sound hooks, which its animations call.
class PassportTabCitySounds : public Component {
public:
    static void Describe(TypeBuilder<PassportTabCitySounds>& type);
    void PlayProgressBarSound();
    void PlaySettleSound();
    void PlaySpinSound();
};

}  // namespace QFN
