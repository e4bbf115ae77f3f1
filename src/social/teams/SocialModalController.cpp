/*
 * Hides the pop-up, then runs the stored callback, at most once.
 */
#include "social/teams/SocialModalController.h"

namespace QFN {

void SocialModalController::OnHide() {
    BaseModalsController::OnHide();
    // The member is emptied before the call, so a Setup made inside the callback is kept for the
    // next hide.
    if (auto callback = std::exchange(_hideCallback, {})) callback();
}

}  // namespace QFN
