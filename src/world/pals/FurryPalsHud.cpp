/*
 * Shows the animal pals' button while FurryPalsManager has a pal to be seen, and passes a press on
 * to it.
 */
#include "world/pals/FurryPalsHud.h"

#include "core/screens/IScreensManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/Notifiers.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {

void FurryPalsHud::Describe(TypeBuilder<FurryPalsHud>& type) { type.Extends<FeatureBadgeHudButton>(); }

void FurryPalsHud::Init(IContext& context) {
    FeatureBadgeHudButton::Init(context);
    context.Inject(_furryPalsManager);
}

bool FurryPalsHud::ShouldBeShown() {
    // The null checks must stay ahead of ReadyForManualCheck; without either service the button is
    // hidden.
    if (!_furryPalsManager || !_screensManager || !_furryPalsManager->ReadyForManualCheck()) return false;
    return HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor);
}

INotifier& FurryPalsHud::Notifier(NotifierAggregator& aggregator) const { return aggregator.GetFurryPalsNotifier(); }

void FurryPalsHud::Open() {
    if (_furryPalsManager) _furryPalsManager->ShowFurryPals();
}

}  // namespace QFN
