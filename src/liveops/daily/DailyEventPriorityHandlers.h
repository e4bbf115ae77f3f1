// The leaves of the map's pop-up trees that open the daily tour and the daily trivia as the player arrives.
#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class DailyEventManager;
class DailyTriviaManager;

/// What the tour's three handlers share: each opens the tour's announcement, and they differ in when.
class DailyEventAnnouncementPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit DailyEventAnnouncementPriorityHandler(IContext& context);
    Routine Show() override;

protected:
    Service<DailyEventManager> _dailyEventManager;
};

/// A new tour, or one whose sight was visited, on a later visit of the map.
class DailyEventStartModalPriorityHandler : public DailyEventAnnouncementPriorityHandler {
public:
    using DailyEventAnnouncementPriorityHandler::DailyEventAnnouncementPriorityHandler;
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
};

/// Back from a level that unlocked a tour letter.
class DailyEventInProgressModalPriorityHandler : public DailyEventAnnouncementPriorityHandler {
public:
    using DailyEventAnnouncementPriorityHandler::DailyEventAnnouncementPriorityHandler;
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
};

/// The tour's reward waits to be collected. No tree asks it.
class DailyEventEndModalPriorityHandler : public DailyEventAnnouncementPriorityHandler {
public:
    using DailyEventAnnouncementPriorityHandler::DailyEventAnnouncementPriorityHandler;
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
};

/// The question of the day, once a trivia, not on the first visit of the screen.
class DailyTriviaModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit DailyTriviaModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<DailyTriviaManager> _dailyTriviaManager;
};

}  // namespace QFN
