/*
 * Opens the foremost race by itself on the mayor or map screen: ShouldShow asks the race, then
 * Show fetches it again and requests it delayed.
 */
#include "liveops/races/RaceEventModalPriorityHandler.h"

#include "liveops/races/IRaceEventManager.h"

namespace QFN {

RaceEventModalPriorityHandler::RaceEventModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _raceGameEventManager(context.Link<IRaceEventManager>()) {}

bool RaceEventModalPriorityHandler::ShouldAutoShow() const {
    RaceEvent* race = _raceGameEventManager ? _raceGameEventManager->GetHighestPriorityEvent() : nullptr;
    return race && race->ShouldAutoShow();
}

bool RaceEventModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    // The screen is tested first, because a yes from the race uses up its showing for the session.
    return (currentScreen == ScreenType::MayorScreen || currentScreen == ScreenType::MapScreen) && ShouldAutoShow();
}

Routine RaceEventModalPriorityHandler::Show() {
    if (RaceEvent* race = _raceGameEventManager->GetHighestPriorityEvent())
        _raceGameEventManager->ShowRace(*race, ShowMode::Delayed, RaceInfoOpeningReason::Start, false);
    co_return;
}

}  // namespace QFN
