/*
 * Walks a tree of handlers in two passes: ShouldShow collects the children that want a turn, then
 * Show awaits them one after another.
 */
#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

bool ModalPriorityHandlerBase::IsFirstVisitInThisSession(ScreenType screen) const {
    return ScreensManager->GetVisitsCountPerSession(screen) < 2;
}

bool SequencePriorityHander::ShouldShow(ScreenType currentScreen) {
    _chosen.clear();
    for (const auto& handler : _handlers) {
        if (!handler->ShouldShow(currentScreen)) continue;
        _chosen.push_back(handler.get());
        if (StopsAtFirst()) break;
    }
    return !_chosen.empty();
}

Routine SequencePriorityHander::Show() {
    // Works on a copy, as ShouldShow may refill _chosen while this routine is suspended.
    for (const std::vector chosen = _chosen; ModalPriorityHandlerBase * handler : chosen) co_await handler->Show();
}

void ModalPriorityFilter::InitializeByContext(IContext& context) {
    RootHandler = std::make_shared<SelectorPriorityHandler>(context);
    Initialize(*RootHandler);
}

Routine ModalPriorityFilter::Run(std::shared_ptr<ModalPriorityHandlerBase> root, ScreenType screen) {
    // The routine holds its own share of the root, so the tree outlives the waits.
    if (root->ShouldShow(screen)) co_await root->Show();
}

}  // namespace QFN
