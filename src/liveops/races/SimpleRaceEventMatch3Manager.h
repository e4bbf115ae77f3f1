// The level bridge of the races: turns one attempt into race points, streak bookkeeping and score submissions.
#pragma once

#include <memory>
#include <vector>

#include "core/context/IContext.h"
#include "liveops/races/IRaceEventMatch3Manager.h"

namespace QFN {

class IGameEventMatch3Manager;
class IRaceEventManager;
class RaceEvent;

/// Made for each level by `GameEventMatch3ManagerFactory::CreateRaceEventManager` and owned by the level's context.
/// Everything runs on the main thread: the board's simulation counts collected items in its own copy of the goals,
/// and the playback hands them to `AddScore` when it adopts the move.
class SimpleRaceEventMatch3Manager : public ContextService, public IRaceEventMatch3Manager {
public:
    explicit SimpleRaceEventMatch3Manager(Service<IRaceEventManager> raceEventManager = {})
        : _raceEventManager(std::move(raceEventManager)) {}

    void InitializeByContext(IContext& context) override;

    void HandleDebugWin() override {}
    void ProcessOnLevelWin() override { HandleWin(); }
    void Setup(ILevel& level) override;
    void ProcessOnExit(bool isStartedLevelPlay) override { ProcessFailure(isStartedLevelPlay); }
    void ProcessOnLevelLose() override { ProcessFailure(true); }
    bool MakeEventsPenalizable() override;
    [[nodiscard]] bool IsEventStreakBroken() const override;
    [[nodiscard]] bool IsCollectEvent() const override;
    void AddScore(int score) override;
    [[nodiscard]] int GetScore() const override;
    [[nodiscard]] std::string GetEventUid() const override;
    void ProcessOnFirstMove() override;
    void ForgetAttemptInPlay() override { _isStartedLevelPlay = false; }
    [[nodiscard]] bool IsLevelPlayStarted() const override { return _isStartedLevelPlay; }
    [[nodiscard]] bool IsDoubleScoreActive(bool includeCurrentAttempt) const override;

private:
    void HandleWin();
    void ProcessFailure(bool isStartedLevelPlay);
    [[nodiscard]] RaceEvent* FirstCollectRace() const;

    Service<IRaceEventManager> _raceEventManager;
    Service<IGameEventMatch3Manager> _gameEventMatch3Manager;
    std::vector<std::shared_ptr<RaceEvent>> _activeRaceEvents;
    bool _isStartedLevelPlay = false;
};

namespace GameEventMatch3ManagerFactory {
/// The level's race bridge.
[[nodiscard]] std::shared_ptr<SimpleRaceEventMatch3Manager> CreateRaceEventManager(IRaceEventManager& raceEventManager);
}  // namespace GameEventMatch3ManagerFactory

}  // namespace QFN
