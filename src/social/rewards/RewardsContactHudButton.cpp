/*
 * Ties a HUD button to the contact data manager, if the context has one; without it the button
 * stays hidden and a tap does nothing.
 */
#include "social/rewards/RewardsContactHudButton.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "social/rewards/RewardsContactDataManager.h"

namespace QFN {

void RewardsContactHudButton::Describe(TypeBuilder<RewardsContactHudButton>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button);
}

void RewardsContactHudButton::Init(IContext& context) {
    GenericHudDrivenHudComponent::Init(context);
    _contactData = context.TryResolve<RewardsContactDataManager>();
    ReplaceOnClick(_button, this, &RewardsContactHudButton::OnTap);
}

bool RewardsContactHudButton::ShouldBeShown() { return _contactData && _contactData->ShouldHudBeShown(); }

void RewardsContactHudButton::OnTap() {
    if (!_contactData) return;
    _contactData->ShowSpecialRewardInformation(Bind(this, [this] {
        // Checks again once the request is done, because contact data given meanwhile may have
        // removed the reason to show the button. A held hat or t-shirt still keeps it.
        if (!ShouldBeShown()) TryToHide();
    }));
}

}  // namespace QFN
