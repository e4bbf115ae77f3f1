/*
 * Binds one auto-show priority to the promotion manager. With no manager, ShouldShow answers false
 * and Show finishes without doing anything.
 */
#include "economy/promotions/PromotionPriorityHandler.h"

#include "economy/promotions/PromotionManager.h"

namespace QFN {

PromotionPriorityHandler::PromotionPriorityHandler(IContext& context, PromotionAutoShowPriority priority)
    : ModalPriorityHandlerBase(context), _promotionManager(context.Link<PromotionManager>()), _priority(priority) {}

bool PromotionPriorityHandler::ShouldShow(ScreenType currentScreen) {
    // Show takes no screen, so it uses the one kept here by the latest ShouldShow call.
    _screen = currentScreen;
    return _promotionManager && _promotionManager->ShouldAutoShow(currentScreen, _priority);
}

Routine PromotionPriorityHandler::Show() {
    if (_promotionManager) _promotionManager->AutoShow(_screen, _priority);
    co_return;
}

}  // namespace QFN
