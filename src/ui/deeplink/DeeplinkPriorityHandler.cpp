/*
 * Holds a place among the arrival pop-ups while the current link is a pop-up link for this screen.
 */
#include "ui/deeplink/DeeplinkPriorityHandler.h"

#include "engine/runtime/Runtime.h"
#include "ui/deeplink/DeepLinkFactory.h"
#include "ui/deeplink/IDeepLinkManager.h"

namespace QFN::Deeplink {

DeeplinkPriorityHandler::DeeplinkPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _deepLinkManager(context.TryResolve<IDeepLinkManager>().Get()) {}

bool DeeplinkPriorityHandler::ShouldShow(ScreenType currentScreen) {
    if (!_deepLinkManager) return false;
    const DeepLinkPtr& link = _deepLinkManager->CurrentDeepLink();
    return link && DeepLinkFactory::ShouldShowModal(*link, currentScreen);
}

Routine DeeplinkPriorityHandler::Show() {
    // A copy is needed, because CurrentDeepLink returns a reference to a member that changes
    // during the wait.
    const DeepLinkPtr link = _deepLinkManager->CurrentDeepLink();
    const double giveUp = Time::Real() + MaxWaitSeconds;
    // Ends on a reset, on a newer link, or at the limit: begun at 100, it gives up at 125.
    co_await Until(
        [this, link, giveUp] { return _deepLinkManager->CurrentDeepLink() != link || Time::Real() >= giveUp; });
}

}  // namespace QFN::Deeplink
