#pragma once

#include "board/playback/PlaySimulationActionProxy.h"
#include "board/playback/WaitConditions.h"
#include "engine/runtime/Routine.h"
#include "match3/actions/GameSimulation.h"

namespace QFN::Match3 {

class BoardObjectFactory;
class TileView;
struct ObjectsMotionSettings;

struct ActionSetup {
    const GameSimulation& Log;
    /// The action's place in the log.
    int Priority;
    /// The level's own board, which the views show.
    Match3::Grid& Grid;
    PlaySimulationActionProxy& Proxy;
};

/// Lets a routine wait for a callback. The wait also ends when the callback is dropped uncalled, so that an effect that
/// is missing or taken away holds nothing up.
class Cue {
public:
    [[nodiscard]] std::function<void()> Callback();
    Wait operator co_await() const;

private:
    std::weak_ptr<bool> _heard;
};

/// One record of the log as it is played. It holds its cells, so that later actions on them wait, from the playback's
/// start until it releases them. When its play ends, however that happens, it has made its change of the board and
/// holds nothing; by itself, this class plays a record that has nothing to show. Owned by the tracker.
class Match3ActionBase : public Object {
public:
    /// Seconds after its start at which an action is reported as stuck.
    static constexpr float waitingLimit = 7;

    explicit Match3ActionBase(const ActionSetup& setup);

    /// Lines it up behind the last actions on its cells, and takes their places.
    void Enqueue(std::map<Coords, Match3ActionBase*>& lastOnCell);
    [[nodiscard]] bool HeadsAllQueues() const { return _cellsHeldByOthers == 0; }

    /// Starts it, unless it has to wait.
    void Execute();
    /// Goes on with its play, once a frame.
    void Resume();
    /// For a playback that is cut short.
    void ForceComplete();

    [[nodiscard]] bool ExecutionStarted() const { return _started; }
    /// Nothing after it runs meanwhile.
    [[nodiscard]] bool WaitingForCompletion() const { return _waitingForCompletion; }
    /// It has released its cells.
    [[nodiscard]] bool HasFinished() const { return _started && _heldCells.empty(); }
    /// Its play is over too: a tile that it let fall has landed.
    [[nodiscard]] bool HasFinishedAsync() const { return HasFinished() && _play.IsDone(); }

    [[nodiscard]] bool ShouldExecuteAfterAllPreviousFinished() const { return _hasNoCells; }
    /// Whether the actions after it wait while it waits for all before it.
    [[nodiscard]] bool ShouldBlockOtherActions() const { return _blocksOthers; }
    [[nodiscard]] bool ShouldWaitForAsyncActions() const { return _logged.Is<Actions::ActionEndTurnCheckpoint>(); }

    [[nodiscard]] std::string ToDetailedString() const;

    const int Priority;

protected:
    [[nodiscard]] virtual bool CanExecute();
    /// An empty routine, for a play that is over at once.
    virtual Routine InitialExecution() { return {}; }
    /// In place of the play, besides the change of the board.
    virtual void CompletionExecution() {}

    /// Makes the record's change of the board, once. False, with an error, when the board does not fit it.
    bool ChangeGrid();
    void Release(Coords coords);
    void ReleaseAll();
    /// Until the play ends.
    void HoldPlayback() { _waitingForCompletion = true; }
    /// Until what caused the hit has arrived.
    [[nodiscard]] Routine Gate(const OptionalHit& hit) const;

    /// The view of the tile there, or of that tile; a missing one is an error where the play needs it.
    [[nodiscard]] TileView* ViewAt(Coords coords, bool logMissing = false) const;
    [[nodiscard]] TileView* ViewOf(int tileId, bool logMissing = false) const;
    [[nodiscard]] BoardObjectFactory& Objects() const;
    [[nodiscard]] const ObjectsMotionSettings& Timings() const;
    /// Keeps later falls out of the cell.
    void Occupy(Coords coords, float seconds) const;

    Grid& _grid;
    PlaySimulationActionProxy& _proxy;
    const GameSimulation& _log;
    WaitCondition _waitCondition;

private:
    struct HeldCell {
        Match3::Coords Coords;
        Match3ActionBase* Next = nullptr;
    };

    void StepPlay();

    const LoggedAction& _logged;
    std::vector<HeldCell> _heldCells;
    int _cellsHeldByOthers = 0;
    bool _hasNoCells = true;
    bool _blocksOthers;
    bool _started = false;
    bool _changedGrid = false;
    bool _waitingForCompletion = false;
    float _waitingTimer = 0;
    Routine _play;
};

}  // namespace QFN::Match3
