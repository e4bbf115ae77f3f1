/*
 * Hands StoredSwitchButton the profile's getter and setter for the tutorial flag and two captions;
 * the switching itself is the base class's Switch, which SwitchTutorialState calls.
 */
#include "ui/widgets/behaviours/TutorialEnabledController.h"

#include "account/player/PlayerProfileLocal.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void TutorialEnabledController::Describe(TypeBuilder<TutorialEnabledController>& type) {
    type.Extends<StoredSwitchButton>();
}

TutorialEnabledController::TutorialEnabledController()
    : StoredSwitchButton({&PlayerProfileLocal::IsTutorialEnabled, &PlayerProfileLocal::SetTutorialEnabled,
                          "Disable tutorial", "Enable tutorial"}) {}

}  // namespace QFN
