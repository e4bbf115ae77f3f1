/*
 * Shows a tab's state through the base class, then makes the button tappable again, so the
 * selected tab also takes taps.
 */
#include "liveops/leaderboards/LeaderboardCatButton.h"

#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void LeaderboardCatButton::Describe(TypeBuilder<LeaderboardCatButton>& type) {
    QFN_MEMBERS(_button, _enable, _disable, _buttonType);
    type.Optional({"_enable", "_disable"});
}

void LeaderboardCatButton::SetStatus(bool status) {
    BaseSocialButtonState::SetStatus(status);
    SetInteractable(true);
}

}  // namespace QFN
