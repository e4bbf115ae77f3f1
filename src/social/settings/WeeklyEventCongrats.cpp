/*
 * Shows the result of the weekly event and runs a callback when a rewarded pop-up closes. The
 * controller's Setup only stores the values; OnShow passes them to the view, so Setup has to come
 * before the showing.
 */
#include "social/settings/WeeklyEventCongrats.h"

#include "core/localization/LanguageHelper.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

void WeeklyEventCongratsViewPresenter::Describe(TypeBuilder<WeeklyEventCongratsViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_rewarded, _nonRewarded, _placeTexts, _missingPlaceTextHolders, _actionButton, _bgButton);
    // The only part that a layout may lack, which is why Setup tests it before use.
    type.Optional({"_bgButton"});
}

void WeeklyEventCongratsViewPresenter::Setup(bool rewarded, int place, LeaderboardFilter) {
    for (Node* node : _rewarded) node->SetActive(rewarded);
    for (Node* node : _nonRewarded) node->SetActive(!rewarded);
    ReplaceOnClick(_actionButton, this, &WeeklyEventCongratsViewPresenter::ButtonHandler);
    if (_bgButton) ReplaceOnClick(_bgButton, this, &WeeklyEventCongratsViewPresenter::ButtonHandler);
    // The two tests, below 1 here and above 0 further down, are exact opposites for whole numbers.
    // Place 3 shows the ordinal and hides these nodes; place 0 does the reverse.
    for (Node* node : _missingPlaceTextHolders) node->SetActive(place < 1);
    for (LocalizedTextPro* text : _placeTexts) {
        if (!text) continue;
        text->SetTextId(PlaceTextId, {ToOrdinal(place, LanguageHelper::GetISOCodeFromSystemLanguageEx())});
        text->GetNode().SetActive(place > 0);
    }
}

void WeeklyEventCongratsController::Setup(bool rewarded, int place, LeaderboardFilter bestWonFilter,
                                          std::function<void()> rewardedCloseCallback) {
    _rewarded = rewarded;
    _place = place;
    _bestWonFilter = bestWonFilter;
    _rewardedCloseCallback = std::move(rewardedCloseCallback);
}

void WeeklyEventCongratsController::OnShow() { View->Setup(_rewarded, _place, _bestWonFilter); }

void WeeklyEventCongratsController::OnHide() {
    // The callback is taken out before it runs, so a second hide finds nothing to call, and a
    // callback that calls Setup does not have its new one wiped. Without a reward it is dropped
    // without running.
    auto callback = std::exchange(_rewardedCloseCallback, {});
    if (_rewarded && callback) callback();
}

}  // namespace QFN
