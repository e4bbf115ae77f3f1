// The leaves of the map's pop-up trees that open the daily tour and the daily trivia as the player arrives.
#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class DailyEventManager;
class DailyTriviaManager;

/// A new tour, or one whose sight was visited, on a later visit of the map.
class DailyEventStartModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit DailyEventStartModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<DailyEventManager> _dailyEventManager;
};

/// Back from a level that unlocked a tour letter.
class DailyEventInProgressModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit DailyEventInProgressModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<DailyEventManager> _dailyEventManager;
};

/// The tour's reward waits to be collected. No tree asks it.
class DailyEventEndModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit DailyEventEndModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<DailyEventManager> _dailyEventManager;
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
