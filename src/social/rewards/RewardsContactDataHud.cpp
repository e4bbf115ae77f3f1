/*
 * Ties a HUD button to the contact data manager, which decides when the button is shown and opens
 * the request on a tap. Init must run before the other methods, since it links the manager that
 * they use.
 */
#include "social/rewards/RewardsContactDataHud.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "social/rewards/RewardsContactDataManager.h"

namespace QFN {

void RewardsContactDataHud::Describe(TypeBuilder<RewardsContactDataHud>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button, _speechBubbleHolder, _showSpeechBubble);
    type.Optional({"_speechBubbleHolder"});
}

void RewardsContactDataHud::Init(IContext& context) {
    GenericHudDrivenHudComponent::Init(context);
    _contactData = context.Link<RewardsContactDataManager>();
    ReplaceOnClick(_button, this, &RewardsContactDataHud::OnTap);
}

bool RewardsContactDataHud::ShouldBeShown() { return _contactData->ShouldHudBeShown(); }

void RewardsContactDataHud::OnShow() {
    if (!_speechBubbleHolder) return;
    // The bubble's state is worked out before the flag is set: the first show finds the flag false
    // and displays the bubble, the next finds it true and hides it. The flag lives in this
    // component, so a new instance starts afresh.
    _speechBubbleHolder->SetActive(_showSpeechBubble && !_shownSpeechbubble);
    if (_showSpeechBubble) _shownSpeechbubble = true;
}

void RewardsContactDataHud::OnTap() { _contactData->ShowSpecialRewardInformation({}); }

}  // namespace QFN
