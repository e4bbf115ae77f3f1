/*
 * Decides, as the player arrives at a screen, whether the tour or the trivia may open by itself,
 * and opens it. Each ShouldShow combines the visit rule with a question to the manager, which
 * holds the real conditions. The tour's handlers share one Show and differ only in that question.
 */
#include "liveops/daily/DailyEventPriorityHandlers.h"

#include "liveops/daily/DailyEventManager.h"
#include "liveops/trivia/DailyTriviaManager.h"

namespace QFN {

DailyEventAnnouncementPriorityHandler::DailyEventAnnouncementPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _dailyEventManager(context.Link<DailyEventManager>()) {}

// Ends as soon as the announcement is requested; it does not wait for the pop-up to close.
Routine DailyEventAnnouncementPriorityHandler::Show() {
    _dailyEventManager->ShowAnnouncement();
    co_return;
}

bool DailyEventStartModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return !IsFirstVisitInThisSession(currentScreen) && _dailyEventManager->ShouldShowStartAnnouncement();
}

bool DailyEventInProgressModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return !IsFirstVisitInThisSession(currentScreen) && _dailyEventManager->ShouldShowInProgressAnnouncement();
}

// Does not ask about the first visit, so this one may show as soon as the session's first screen
// opens.
bool DailyEventEndModalPriorityHandler::ShouldShow(ScreenType) {
    return _dailyEventManager->ShouldShowEndAnnouncement();
}

DailyTriviaModalPriorityHandler::DailyTriviaModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _dailyTriviaManager(context.Link<DailyTriviaManager>()) {}

bool DailyTriviaModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return !IsFirstVisitInThisSession(currentScreen) && _dailyTriviaManager->ShouldAutoShow(currentScreen);
}

Routine DailyTriviaModalPriorityHandler::Show() {
    _dailyTriviaManager->Show(ShowMode::Delayed);
    co_return;
}

}  // namespace QFN
