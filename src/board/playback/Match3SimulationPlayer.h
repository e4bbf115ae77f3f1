#pragma once

#include "board/playback/PlaySimulationActionProxy.h"
#include "core/context/IContext.h"
#include "engine/runtime/Promise.h"
#include "match3/actions/GameSimulation.h"
#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/SimulationInputParams.h"

namespace QFN {
class IEventDispatcher;
class Level;
struct LevelHolder;
}  // namespace QFN

namespace QFN::Match3 {

class IAssistParamsProvider;
class ILevelEvents;
class SimulationTracker;
class SpawnerSettingsManager;
struct AssistProgress;

/// Turns the player's inputs into what happens on the board: has each simulated on a copy, and plays its log on the
/// views. A service of the level. It works on the held level and on the `PlayedAttempt`, and reads the moves left from
/// there when an input is given.
class Match3SimulationPlayer : public ContextService {
public:
    Match3SimulationPlayer();
    ~Match3SimulationPlayer() override;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// At an attempt's start: gives the level's board its colours and its rest, and sets the board's view up for it.
    void RunInitializeBoardProcess();
    /// Lets a completion event label plain tiles of the new board, drawing from the attempt's generator.
    void PostGameStartGridProcess(RandomSystem& random);

    /// Resolves when the playback has started, by when the goals and the attempt's state are those after the move.
    /// A refused input, and one that `Complete` or `Hide` overtook, gives `Fail` and plays nothing.
    Promise<SimulationResult> SimulateAsync(const IPlayerInput& playerInput, PendingBoosters pendingBoosters = {});
    /// The same without a worker, for boosters that are placed outside a move.
    SimulationResult SimulateSync(const IPlayerInput& playerInput);
    /// The playback of a swap waits for this, which the `SwapAnimator` raises.
    void SwapAnimEnded(Coords first, Coords second, bool isSwapValid);

    [[nodiscard]] bool IsPlayingSimulation() const { return _currentlyPlayingTracker != nullptr; }
    /// The log that is playing, or null.
    [[nodiscard]] const SimulationTracker* CurrentTracker() const { return _currentlyPlayingTracker.get(); }
    /// The board as the last simulation left it, which is where its playback must end.
    [[nodiscard]] const Grid& SimulatedGrid() const { return _simulatedGrid; }

    /// Brings board and views to the end of the move at once, without raising `PlaybackEnded`.
    void Complete();
    /// Drops the playback where it is.
    void Hide();
    /// Announces them, for the developers' panel.
    void UpdateAssistParams();

    /// The reshuffles since the board's set-up.
    int ShuffleCount = 0;
    /// For each pending booster that a simulation placed, before its result is told.
    Signal<const PlacedBooster&> BoosterPlaced;
    /// The board has come to rest after the playback of a move, unless the move only placed a power-up. The attempt's
    /// owner hears it; the playback calls nothing above itself.
    Signal<> PlaybackEnded;

private:
    struct Job;

    [[nodiscard]] Level& CurrentLevel() const;
    [[nodiscard]] Grid& CurrentGrid() const;
    [[nodiscard]] AssistProgress CurrentProgress() const;
    /// The assist's tally of the attempt's first board, made again only for another board or other goals.
    [[nodiscard]] const std::shared_ptr<const AssistState>& OriginalState() const;
    [[nodiscard]] Job MakeJob(const IPlayerInput& playerInput) const;
    [[nodiscard]] Job PrepareMove(const IPlayerInput& playerInput);
    [[nodiscard]] Job SimulatePlayableBoard();
    void Adopt(Job& job);
    SimulationResult StartPlayback(Job& job);
    Routine PlaySimulation(IPlayerInput playerInput);
    void EndPlayback();

    std::optional<PlaySimulationActionProxy> _proxy;
    /// Shared with the frame that is playing it, since an action may complete the playback.
    std::shared_ptr<SimulationTracker> _currentlyPlayingTracker;
    RoutineHandle _playRoutine;
    Grid _simulatedGrid;
    M3SpawnSystem _spawnSystem;
    /// The board that `_originalState` tallies.
    mutable std::shared_ptr<const Grid> _originalStateGrid;
    mutable std::shared_ptr<const AssistState> _originalState;
    bool _swapAnimEnded = false;
    bool _isWorkerBusy = false;
    /// Tells a worker's result from one that is no longer wanted.
    int _simulationNumber = 0;

    Service<LevelHolder> _levelHolder;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IAssistParamsProvider> _assistParamsProvider;
    Service<SpawnerSettingsManager> _spawnerSettingsManager;
    /// The level's live event and races, which take the points and items of each move; none outside the game.
    Service<ILevelEvents> _levelEvents;
};

}  // namespace QFN::Match3
