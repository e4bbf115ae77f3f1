#include "economy/ui/EconomyTypes.h"

#include "economy/ui/CurrenciesAnimator.h"
#include "economy/ui/DroppableFlights.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

void RegisterEconomyTypes(TypeRegistry& registry) {
    registry.Add<UIWalletManager, CurrenciesAnimator, GenericFlyingCurrencyItem, GenericRewardItem, DroppableAnimator,
                 CurrenciesAmountFloatingTexts>();
    registry.Add<OverlayEffectRenderer, OverlayEffectController, IncrementNumberTextEffectController,
                 CurrencyImpactReceiver, CurrencyAnimationHelper, TransformDrivenPathHolder,
                 StoryModalTransformDrivenPathHolder>();
    registry.Add<CurrencyFlightSettings, InstanceBasedCurrencyFlightSettings, OverlayEffectSettings>();
}

}  // namespace QFN
