#pragma once

#include "economy/promotions/Promotion.h"
#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class PromotionManager;

/// A leaf of the arrival trees: shows the first active promotion that may show itself on the screen at its priority.
class PromotionPriorityHandler : public ModalPriorityHandlerBase {
public:
    PromotionPriorityHandler(IContext& context, PromotionAutoShowPriority priority);

    bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<PromotionManager> _promotionManager;
    PromotionAutoShowPriority _priority;
    ScreenType _screen = ScreenType::None;
};

}  // namespace QFN
