// The leaves of the arrival trees that open the live events' pop-ups: the end or collection of an event, the start of
// one, and the mayor event's info.
#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class GameEventBase;
class IGameEventManager;
class IModalsBuilder;
class IPlayerManager;
class LuaManager;
class MayorGameEvent;
class TimeManager;

/// An event to collect on the first visit of the map, one that waits to show its result on later visits.
class GameEventEndModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit GameEventEndModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<IGameEventManager> _gameEventManager;
};

/// An event that announces its start, from the second visit of the map or the mayor screen on.
class GameEventStartModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit GameEventStartModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<IGameEventManager> _gameEventManager;
};

/// The info of a running mayor event, on the city map, for a player who has played a while this session and has not
/// been on the event's map for two days.
class MayorEventModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    static constexpr std::string_view MIN_PLAYED_LEVELS_PREDICATE = "levels:GetNumberOfPlayedLevelsInSession() >= 5";
    static constexpr double MIN_COOLDOWN_SECONDS = 172800.0;

    explicit MayorEventModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;
    /// The foremost active mayor event; none while offline.
    [[nodiscard]] MayorGameEvent* GetTargetEvent() const;

private:
    Service<IGameEventManager> _gameEventManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<LuaManager> _luaManager;
    Service<TimeManager> _timeManager;
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
