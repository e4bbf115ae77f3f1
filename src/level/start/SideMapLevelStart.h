// How the levels of side-map and mayor events start: their round's pop-up and their starter. The debug tools' starter,
// which starts any level afresh, is a starter of the same kind.
#pragma once

#include "level/start/LevelStarter.h"
#include "level/start/StartLevelModal.h"

namespace QFN {

class IGameEventManager;
class IGameEventResourceManager;
class TimeManager;

/// Starts the current side-map event's level on its own level screen, at stage Good whatever the city holds of it.
/// Registered once in the app context.
class SideMapLevelStarter : public LevelStarter {
public:
    void InitializeByContext(IContext& context) override;
    /// Logs, and shows nothing, without a side-map event or the level's config.
    void StartLevel(const std::string& levelUid, bool isDailyEvent) override;

private:
    Service<IGameEventManager> _gameEventManager;
};

/// Starts any level of the configs on the plain level screen, afresh. For the debug screen's level picker.
class DebugLevelStarter : public LevelStarter {
public:
    void StartLevel(const std::string& levelUid, bool isDailyEvent) override;
};

/// The pop-up of a side-map round (`RoundStart`): the start-level pop-up in the event's colours, over the event's own
/// state of the round, and starting through the side-map starter.
class SideMapStartLevelController : public StartLevelController {
public:
    [[nodiscard]] bool ShouldHideHudWhenPushed() const override { return true; }

protected:
    void OnInitializeByContext(IContext& context) override;
    /// The current side-map event's round, whatever the uid; null without one.
    PBGame::LevelState* GetLevelState(const std::string& levelUid) override;
    void SetupView() override;
    void StartLevel() override;

private:
    Service<IGameEventManager> _gameEventManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<TimeManager> _timeManager;
    Service<IScreensBuilder> _screensBuilder;
};

}  // namespace QFN
