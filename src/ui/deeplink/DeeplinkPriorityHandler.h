#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN::Deeplink {

class IDeepLinkManager;

/// A leaf of the arrival trees: while a pop-up's link for this screen is being carried out, the other arrival
/// pop-ups wait for it.
class DeeplinkPriorityHandler : public ModalPriorityHandlerBase {
public:
    /// A link that the background queue dropped would never end; the wait gives up after the command's own limit.
    static constexpr double MaxWaitSeconds = 25;

    explicit DeeplinkPriorityHandler(IContext& context);

    bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    IDeepLinkManager* _deepLinkManager = nullptr;
};

}  // namespace QFN::Deeplink
