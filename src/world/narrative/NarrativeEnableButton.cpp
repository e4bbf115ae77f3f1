/*
 * Ties a stored switch button to the player profile's narrative flag by handing the getter, the
 * setter and two texts to its base class.
 */
#include "world/narrative/NarrativeEnableButton.h"

#include "account/player/PlayerProfileLocal.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void NarrativeEnableButton::Describe(TypeBuilder<NarrativeEnableButton>& type) { type.Extends<StoredSwitchButton>(); }

NarrativeEnableButton::NarrativeEnableButton()
    : StoredSwitchButton({&PlayerProfileLocal::IsNarrativeEnabled, &PlayerProfileLocal::SetNarrativeEnabled,
                          "Disable Narrative", "Enable Narrative"}) {}

}  // namespace QFN
