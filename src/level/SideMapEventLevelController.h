// The controllers of the levels that side-map and mayor events play, round by round, off the city.
#pragma once

#include "level/LevelController.h"

namespace QFN {

class CompetitionGameEvent;
class GameEventBase;
class IGameEventManager;
class IGameEventResourceManager;
class MayorGameEvent;
class SideMapGameEvent;

/// Plays a round of the current side-map event. A win completes the round and earns the event's score, but leaves the
/// city alone: no stage, no server score, no progress. Added by the level screen's presenter for SideMapLevelScreen.
class SideMapEventLevelController : public LevelController {
public:
    void OnShow() override;
    void RunGame(bool skipLevelStartNarrative) override;
    /// The side map while its event runs and the network is there; else the city map.
    [[nodiscard]] ScreenType FallbackScreen() const override;
    void OnConfirmedLevelExitWithoutRetry() override { ShowFallbackScreen(); }

protected:
    void OnContextInitialized(IContext& previousContext, IContext& context) override;
    void UpdateBackgroundImageGetter() override;
    void OnFirstMove() override;
    void OnLevelResultPredicted(const LevelResultPredicted& event) override;
    void HandlePostLevelLose() override;

    /// Null when the current screen has no side-map event of its kind.
    [[nodiscard]] GameEventBase* CurrentSideMapEvent() const;

    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IGameEventManager> _gameEventManager;

private:
    void BookSideMapWin(bool allowRecording);
    void BookSideMapLoss(LevelOutcome outcome);
};

/// Plays a round of the mayor event: on top of the side map's booking, the race, the weekly trophies and the mayor's
/// own score. Added for MayorLevelScreen.
class MayorEventLevelController : public SideMapEventLevelController {
public:
    [[nodiscard]] ScreenType FallbackScreen() const override;

protected:
    void OnFirstMove() override;
    void OnLevelResultPredicted(const LevelResultPredicted& event) override;

private:
    [[nodiscard]] MayorGameEvent* CurrentMayorEvent() const;
    void AddWeeklyTrophies();
    void AddMayorScore(MayorGameEvent& mayor);
};

}  // namespace QFN
