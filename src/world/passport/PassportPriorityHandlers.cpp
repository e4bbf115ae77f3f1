/*
 * Two handlers that open the passport unasked: one when the player's current city has something to
 * claim, the other to bring it back on a screen already visited this session. ShouldShow decides
 * and Show acts.
 */
#include "world/passport/PassportPriorityHandlers.h"

#include "account/level/ILocation.h"
#include "account/player/IPlayerManager.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "world/passport/PassportManager.h"

namespace QFN {

PassportLocationClaimPriorityHandler::PassportLocationClaimPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context) {
    context.Inject(_passportManager, _playerManager);
}

bool PassportLocationClaimPriorityHandler::ShouldShow(ScreenType) {
    // Without a passport manager the city stays null, so the next line never dereferences the
    // manager.
    const auto city = _passportManager ? _playerManager->CurrentLocation() : nullptr;
    return city && _passportManager->ShouldAutoOpenLocationToClaim(*city);
}

Routine PassportLocationClaimPriorityHandler::Show() {
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "passport", ""));
    _passportManager->ShowCityTab(_playerManager->CurrentLocationUid());
    // Show finishes right after this request; it does not wait for the passport to close.
    co_return;
}

PassportModalCityReopen::PassportModalCityReopen(IContext& context) : ModalPriorityHandlerBase(context) {
    context.Inject(_passportManager);
}

bool PassportModalCityReopen::ShouldShow(ScreenType currentScreen) {
    // The manager is asked last, so a first visit to the screen never reaches it.
    return _passportManager && !IsFirstVisitInThisSession(currentScreen) &&
           _passportManager->ShouldShowBackAfterPOI(currentScreen);
}

Routine PassportModalCityReopen::Show() {
    _passportManager->ShowBackAfterPOI();
    co_return;
}

}  // namespace QFN
