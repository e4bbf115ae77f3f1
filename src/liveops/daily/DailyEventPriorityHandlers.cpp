#include "liveops/daily/DailyEventPriorityHandlers.h"

#include "liveops/daily/DailyEventManager.h"
#include "liveops/trivia/DailyTriviaManager.h"

namespace QFN {

DailyEventStartModalPriorityHandler::DailyEventStartModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _dailyEventManager(context.TryResolve<DailyEventManager>()) {}

bool DailyEventStartModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return _dailyEventManager && !IsFirstVisitInThisSession(currentScreen) &&
           _dailyEventManager->ShouldShowStartAnnouncement();
}

Routine DailyEventStartModalPriorityHandler::Show() {
    _dailyEventManager->ShowAnnouncement();
    co_return;
}

DailyEventInProgressModalPriorityHandler::DailyEventInProgressModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _dailyEventManager(context.TryResolve<DailyEventManager>()) {}

bool DailyEventInProgressModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return _dailyEventManager && !IsFirstVisitInThisSession(currentScreen) &&
           _dailyEventManager->ShouldShowInProgressAnnouncement();
}

Routine DailyEventInProgressModalPriorityHandler::Show() {
    _dailyEventManager->ShowAnnouncement();
    co_return;
}

DailyEventEndModalPriorityHandler::DailyEventEndModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _dailyEventManager(context.TryResolve<DailyEventManager>()) {}

bool DailyEventEndModalPriorityHandler::ShouldShow(ScreenType) {
    return _dailyEventManager && _dailyEventManager->ShouldShowEndAnnouncement();
}

Routine DailyEventEndModalPriorityHandler::Show() {
    _dailyEventManager->ShowAnnouncement();
    co_return;
}

DailyTriviaModalPriorityHandler::DailyTriviaModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _dailyTriviaManager(context.TryResolve<DailyTriviaManager>()) {}

bool DailyTriviaModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return _dailyTriviaManager && !IsFirstVisitInThisSession(currentScreen) &&
           _dailyTriviaManager->ShouldAutoShow(currentScreen);
}

Routine DailyTriviaModalPriorityHandler::Show() {
    _dailyTriviaManager->Show(ShowMode::Delayed);
    co_return;
}

}  // namespace QFN
