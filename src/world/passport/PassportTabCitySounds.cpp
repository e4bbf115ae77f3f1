/*
 * Plays the city page's three sounds by fixed names through AudioProxy. Describe registers each
 * method under a string, which is how animations reach it, so renaming one means changing the
 * animations that call it as well.
 */
#include "world/passport/PassportTabCitySounds.h"

#include "core/audio/AudioProxy.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void PassportTabCitySounds::Describe(TypeBuilder<PassportTabCitySounds>& type) {
    type.Extends<Component>();
    type.Method("PlayProgressBarSound", &PassportTabCitySounds::PlayProgressBarSound);
    type.Method("PlaySettleSound", &PassportTabCitySounds::PlaySettleSound);
    type.Method("PlaySpinSound", &PassportTabCitySounds::PlaySpinSound);
}

void PassportTabCitySounds::PlayProgressBarSound() { AudioProxy::PlaySound("GameEventProgressBar"); }
void PassportTabCitySounds::PlaySettleSound() { AudioProxy::PlaySound("QuestHud_Settle"); }
void PassportTabCitySounds::PlaySpinSound() { AudioProxy::PlaySound("QuestHud_Fly"); }

}  // namespace QFN
