/*
 * Plays one record of the log, from its wait for cells to its change of the board. Enqueue links
 * each action to the next one on the same cell, and a release lowers that action's count until it
 * heads all its queues. Execute creates the routine and steps it at once, and Resume steps it on
 * later frames. When the routine is done, StepPlay changes the grid and then gives up the cells
 * that are still held. ForceComplete makes the same change without playing on.
 */
#include "board/playback/Match3ActionBase.h"

#include "base/TypeName.h"
#include "board/playback/TileTickPlayer.h"
#include "board/render/CommonSettings.h"
#include "board/render/TileController.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "match3/actions/BoardChanges.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

/// Reports, in the words of the action that finds it out, why the board does not fit the record. False for a record
/// that has no words of its own.
class MismatchReport {
public:
    explicit MismatchReport(const Grid& grid) : _grid(grid) {}

    // The overloads below for a particular record are no templates and so win over this one. The
    // false makes ChangeGrid log its general message instead.
    bool operator()(const auto&) const { return false; }

    // Goes from the missing cell to the wrong id, so that the first cause is the one reported.
    // When none applies, false leaves the report to ChangeGrid.
    bool operator()(const ActionTeleport& move) const {
        const Tile* tile = _grid.GetTile(move.Start);
        if (!_grid.GetCell(move.Start)) {
            BDebug::LogError(LogCat::Match3, "Teleport starting cell is null [{}]", move.Start);
        } else if (!_grid.GetCell(move.End)) {
            BDebug::LogError(LogCat::Match3, "Teleport ending cell is null [{}]", move.End);
        } else if (!tile) {
            BDebug::LogError(LogCat::Match3, "Teleport tile is null at start cell {}", move.Start);
        } else if (tile->Id != move.TileId) {
            BDebug::LogError(LogCat::Match3, "Teleport tile mismatch at cell {}. Expected<{}> found: <{}>", move.Start,
                             move.TileId, tile->Id);
        } else {
            return false;
        }
        return true;
    }

    bool operator()(const ActionReplace& replace) const {
        BDebug::LogError(LogCat::Match3, "Cell {} not found during replace", replace.Start);
        return true;
    }

    bool operator()(const ActionMoveGondola& run) const {
        BDebug::LogError(LogCat::Match3, "Cell {} not found during move gondola", run.TargetCoords());
        return true;
    }

    bool operator()(const ActionRemoveHp& hit) const {
        // A tile that is already gone has nothing left to lose.
        if (const Tile* tile = _grid.GetTile(hit.Target))
            BDebug::LogError(LogCat::Match3, "Removing tile<{}> with unexpected id {} at cell {}", tile->Id, hit.TileId,
                             hit.Target);
        // True even when nothing was logged, which keeps ChangeGrid silent about a tile that is
        // gone.
        return true;
    }

    bool operator()(const ActionRemoveState& removal) const {
        if (!_grid.GetCell(removal.Start)) {
            BDebug::LogError(LogCat::Match3, "VisualActionAnimalHide: could not find cell at {}", removal.Start);
        } else {
            BDebug::LogWarning(LogCat::Match3, "VisualActionAnimalHide: could not find tile at {}", removal.Start);
        }
        return true;
    }

    bool operator()(const ActionAddModifier& add) const {
        if (_grid.FindCellByTileId(add.TileId)) {
            BDebug::LogError(LogCat::Match3,
                             "Trying to add mod to tile, which already have this mod. Mod={}, tile at {}, id=<{}>",
                             add.Mod, add.Target, add.TileId);
        } else {
            BDebug::LogError(LogCat::Match3,
                             "Trying to add mod to tile, but tile was not found. Mod={}, tile at {}, id=<{}>", add.Mod,
                             add.Target, add.TileId);
        }
        return true;
    }

    /// Its tile was taken by an earlier action.
    bool operator()(const ActionRemoveTile&) const { return true; }

    bool operator()(const ActionReduceTntCount& count) const { return CellNotFound(count.TntCoords); }
    /// A tuk-tuk that has gone already counts nothing.
    bool operator()(const ActionReduceTukTukCount& count) const {
        return !_grid.GetCell(count.TukTukCoords) ? CellNotFound(count.TukTukCoords) : true;
    }

private:
    static bool CellNotFound(Coords coords) {
        BDebug::LogError(LogCat::Match3, "Cell not found at {}", coords);
        return true;
    }

    const Grid& _grid;
};

}  // namespace

// Only the returned function and its copies own the flag; the cue just watches it. Once the last
// copy is destroyed, the lock in the wait fails and the wait ends. A wait on a cue that never gave
// out a callback ends at once for the same reason.
std::function<void()> Cue::Callback() {
    const auto heard = std::make_shared<bool>(false);
    _heard = heard;
    return [heard] { *heard = true; };
}

Wait Cue::operator co_await() const {
    // Copies the watcher, so a later call of Callback does not change what this wait listens to.
    return Until([flag = _heard] {
        const auto heard = flag.lock();
        return !heard || *heard;
    });
}

// Members are initialised in the order of their declaration: _logged needs Priority and _log, and
// _blocksOthers needs _logged. As _logged refers into the log, the log has to outlive the action.
Match3ActionBase::Match3ActionBase(const ActionSetup& setup)
    : Priority(setup.Priority),
      _grid(setup.Grid),
      _proxy(setup.Proxy),
      _log(setup.Log),
      _logged(_log.GetAllSimulationSteps()[Priority]),
      _blocksOthers(!_logged.Is<ActionVaduScore>() && !_logged.Is<ActionTweenShakeBoard>() &&
                    !_logged.Is<ActionMatchesSound>() && !_logged.Is<ActionPureHapticFeedback>()) {}

// The order of the calls decides who waits for whom. If actions 0 and 1 both touch (3, 4), the
// second call finds 0 in the map, makes 1 its Next there and raises the count of 1 to one. The
// earlier action must still hold the cell, since the result of the search is used unchecked; so
// line up the whole log before any action runs.
void Match3ActionBase::Enqueue(std::map<Coords, Match3ActionBase*>& lastOnCell) {
    for (const Coords coords : _logged.GetAffectedCoords()) {
        _heldCells.push_back({coords});
        _hasNoCells = false;
        if (Match3ActionBase* before = std::exchange(lastOnCell[coords], this)) {
            std::ranges::find(before->_heldCells, coords, &HeldCell::Coords)->Next = this;
            ++_cellsHeldByOthers;
        }
    }
}

bool Match3ActionBase::CanExecute() { return !_waitCondition || !_waitCondition->WaitForExpectedState(_proxy); }

void Match3ActionBase::Execute() {
    if (_started || !CanExecute()) return;
    // Set before the play is created, so that a second call cannot start it again. An action with
    // an empty routine finishes within this call.
    _started = true;
    Guard("A board action", [this] { _play = InitialExecution(); });
    StepPlay();
}

void Match3ActionBase::Resume() {
    const bool wasInTime = _waitingTimer <= waitingLimit;
    _waitingTimer += Time::Delta();
    // Holds only on the frame that crosses the limit, so a stuck action is reported once: at 6.99
    // plus 0.02 it is, on the next frame wasInTime is false. One that has released its cells is
    // not reported, even if its play goes on.
    if (wasInTime && _waitingTimer > waitingLimit && !HasFinished()) _proxy.ReportStuckEvent(ToDetailedString());
    StepPlay();
}

void Match3ActionBase::StepPlay() {
    if (!_play.IsDone()) Guard("A board action", [this] { _play.Step(); });
    if (!_play.IsDone()) return;
    // The change has to come before the release, because the next action on these cells counts on
    // finding it made. Once the play is over, further calls change nothing.
    ChangeGrid();
    ReleaseAll();
    _waitingForCompletion = false;
}

// An action that was under way may have changed the grid already, and then ChangeGrid does
// nothing. CompletionExecution stands in only for a play that never began, and marking it as
// started keeps Execute from playing it later.
void Match3ActionBase::ForceComplete() {
    ChangeGrid();
    if (!std::exchange(_started, true)) CompletionExecution();
}

bool Match3ActionBase::ChangeGrid() {
    // The flag is set even if the change fails, so a mismatch is reported once and later calls
    // return true without another try.
    if (std::exchange(_changedGrid, true) || ModifyGrid(_grid, _logged, _log.DefinedTileKinds)) return true;
    if (!_logged.Visit(MismatchReport(_grid)))
        BDebug::LogError(LogCat::Match3, "The board lacks the cell or the tile of {}", ToDetailedString());
    return false;
}

void Match3ActionBase::Release(Coords coords) {
    const auto cell = std::ranges::find(_heldCells, coords, &HeldCell::Coords);
    if (cell == _heldCells.end()) return;
    // This only lowers the count of the next action and does not start it. A cell that is not
    // held, such as one released earlier in the play, is ignored above.
    if (cell->Next) --cell->Next->_cellsHeldByOthers;
    _heldCells.erase(cell);
}

void Match3ActionBase::ReleaseAll() {
    while (!_heldCells.empty()) Release(_heldCells.front().Coords);
}

Routine Match3ActionBase::Gate(const OptionalHit& hit) const {
    const WaitCondition gate = ActionWaitConditionFactory::Create(hit);
    // The condition lives in the routine's frame for as long as the wait refers to it. A hit that
    // yields no condition lets the play go on at once.
    if (gate) co_await While([&] { return gate->WaitForExpectedState(_proxy); });
}

TileView* Match3ActionBase::ViewAt(Coords coords, bool logMissing) const {
    return _proxy.TileController->GetTileViewByCoord(coords, logMissing);
}

TileView* Match3ActionBase::ViewOf(int tileId, bool logMissing) const {
    return _proxy.TileController->GetTileViewById(tileId, logMissing);
}

BoardObjectFactory& Match3ActionBase::Objects() const { return _proxy.TileTickPlayer->BoardObjectFactory(); }

const ObjectsMotionSettings& Match3ActionBase::Timings() const {
    return _proxy.CommonSettings->ObjectsMotionSettings();
}

void Match3ActionBase::Occupy(Coords coords, float seconds) const {
    // One cell serves as both corners. With the Priority of this action, say 5, the marker holds a
    // tile whose next entry is at 6 but lets in one whose entry is at 4.
    Objects().CreateOccupiersOver(seconds, coords, coords, Priority);
}

std::string Match3ActionBase::ToDetailedString() const {
    std::string text = fmt::format("[id={}] {}", Priority, _logged.ToString());
    if (const WaitConditionBase* condition = _waitCondition.get())
        text += fmt::format(" W({}->{})", TypeName(typeid(*condition)), condition->GetTextData(_grid, _proxy));
    // What it still holds is what a stuck action keeps from the others.
    std::string released;
    // Cells are listed as released only after the start.
    for (const Coords coords : _logged.GetAffectedCoords()) {
        if (_started && std::ranges::find(_heldCells, coords, &HeldCell::Coords) == _heldCells.end())
            released += coords.ToString() + ' ';
    }
    if (!released.empty()) text += fmt::format(" [ releasedCoords = {} ]", released);
    return text;
}

}  // namespace QFN::Match3
