#pragma once

#include <algorithm>
#include <variant>

#include "match3/engine/Hit.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

/// Lets gravity go on in the sub-step in which the hit that it guarded lands.
struct RemoveFreezeLockPreHitAction {
    int LockId;
};

/// Puts a tile in a cell, in place of the one there.
struct AddTilePreHitAction {
    Coords TargetCellCoords;
    Tile NewTile;
};

/// A job that runs just before the hits of its sub-step.
using PreHitAction = std::variant<RemoveFreezeLockPreHitAction, AddTilePreHitAction>;

/// A hit that waits until the board is quiet.
struct EndHit {
    Match3::Hit Hit;
    /// Set when the hit follows a tile rather than staying on its cell.
    std::optional<int> TileId{};
};

/// Hits and jobs by the number of sub-steps that they still wait, with the cells that are busy meanwhile.
/// A simulation has one main queue; an effect builds its own, which is then appended to it.
class Queue {
public:
    Queue() = default;
    Queue(const Queue&) = default;
    Queue(Queue&&) noexcept = default;
    Queue& operator=(const Queue&) = default;
    Queue& operator=(Queue&&) noexcept = default;
    /// Leaves the memory of its lists to the next queues of the thread: an effect's own queue lives only until it is
    /// appended, and each bomb, rocket and propeller would otherwise allocate its lists anew. Most queues that die hold
    /// no memory, and so the test stays here.
    ~Queue() {
        if (_dueHits.capacity() != 0 || _dueNeighbourHits.capacity() != 0 || _laterHits.capacity() != 0 ||
            _preHitActions.capacity() != 0) {
            KeepListsAsSpares();
        }
    }

    [[nodiscard]] bool HasCellsToDamage() const { return HasDueHits() || !_laterHits.empty(); }
    [[nodiscard]] bool HasDueHits() const { return !_dueHits.empty() || !_dueNeighbourHits.empty(); }
    /// Whether a job is due now.
    [[nodiscard]] bool HasDuePreHitActions() const {
        return std::ranges::any_of(_preHitActions, [](const auto& entry) { return entry.first == 0; });
    }
    [[nodiscard]] bool HasEndTilesToBlow() const {
        return !_tilesToBlowUpInTheEnd.empty() || !_cellsToHitInTheEnd.empty();
    }
    /// End hits do not count.
    [[nodiscard]] bool HasSomething() const {
        return HasCellsToDamage() || !_busyCells.IsEmpty() || !_preHitActions.empty();
    }
    /// Nothing at all, end hits included: appending it changes nothing.
    [[nodiscard]] bool IsEmpty() const { return !HasSomething() && !HasEndTilesToBlow(); }

    /// Adds the hit unless an equal one waits equally long.
    void AppendHit(int delay, Hit&& hit);
    /// The same for a match's hit on a neighbour, which is due now; `Place` is set here.
    void AppendNeighbourHit(NeighbourHit hit);
    /// Makes room for so many hits due now, for an effect that deals more than a list's first room holds, which would
    /// otherwise grow it and move its hits on the way.
    void ReserveDueHits(std::size_t count);
    void AddPreHitAction(int delay, const PreHitAction& action);
    /// The cell's `IsBusy` counts down from the next shift on.
    void AddBusyCell(const Cell& cell) { _busyCells.Add(cell.Coords); }
    /// The hit follows the tile that stands on its target now.
    void AppendSingleHitForEndTiles(Hit hit);
    void AddHitForEndCell(Hit hit) { _cellsToHitInTheEnd.push_back({std::move(hit)}); }
    /// Takes over everything, equal hits too.
    void Append(Queue other);

    /// These take out what is due now.
    [[nodiscard]] std::vector<Hit> GetCurrentHits();
    /// The same in place of what `due` held, whose room the queue keeps in exchange; false when nothing is due, and
    /// then the smaller room of the two goes to the thread's spare lists, as a dead queue's does.
    bool TakeCurrentHits(std::vector<Hit>& due);
    /// The same with the neighbours' hits apart, each with its place among the others; with none due, `neighbours`
    /// gives up its room too.
    bool TakeCurrentHits(std::vector<Hit>& due, std::vector<NeighbourHit>& neighbours);
    /// Puts the neighbours' hits in their places among `due`, as hits of their own; `neighbours` ends empty.
    static void PutInPlace(std::vector<Hit>& due, std::vector<NeighbourHit>& neighbours);
    /// The jobs due now, in place of what `due` held, in the room that it has.
    void GetCurrentPreHitActions(std::vector<PreHitAction>& due);
    /// Takes the next end hit, tiles before cells, with its target brought up to date. One whose target is gone is
    /// dropped.
    [[nodiscard]] std::optional<EndHit> GetEndHit(Grid& grid);

    /// The memory of the lists of due hits.
    struct Room {
        std::vector<Hit> Hits;
        std::vector<NeighbourHit> NeighbourHits;
    };
    /// Takes the memory of `room` for the hits that are due, when none is due; `room` ends empty.
    void AdoptRoom(Room&& room) {
        if (HasDueHits()) return;
        room.Hits.clear();
        room.NeighbourHits.clear();
        _dueHits.swap(room.Hits);
        _dueNeighbourHits.swap(room.NeighbourHits);
        _dueTargets.emplace();
    }
    /// Drops the hits that are due and hands on their lists' memory.
    [[nodiscard]] Room ReleaseRoom() {
        _dueHits.clear();
        _dueNeighbourHits.clear();
        _dueTargets.emplace();
        return {std::move(_dueHits), std::move(_dueNeighbourHits)};
    }

    /// One sub-step passes. What was due and was not taken is dropped.
    void Shift(Grid& grid);
    [[nodiscard]] std::string ToConsole(const Grid& grid) const;

private:
    /// The word of `_dueTargets` that holds the target's bit, and in `mask` that bit; reads the targets again if
    /// needed.
    std::uint64_t& DueTargetWord(const Cell* target, std::uint64_t& mask);
    void KeepListsAsSpares();
    /// `TakeCurrentHits` of the hits other than the neighbours'.
    bool TakeDueHits(std::vector<Hit>& due);

    /// The hits due now, in the order that they came, and those that wait, each with the sub-steps left. A hit waits
    /// only until a shift brings it down to none, and every hit that was due is dropped then, so the due hits always
    /// stand in the order in which one list of both kinds would hold them.
    std::vector<Hit> _dueHits;
    /// The due hits that matches deal their neighbours, apart from `_dueHits`, in their order.
    std::vector<NeighbourHit> _dueNeighbourHits;
    /// A bit for the target of each due hit, by `TargetBit`, so that most new hits pass without a search for an equal
    /// one; not known after the list changed otherwise than by `AppendHit`, until it is read again.
    std::optional<std::array<std::uint64_t, 4>> _dueTargets = std::array<std::uint64_t, 4>{};
    std::vector<std::pair<int, Hit>> _laterHits;
    std::vector<std::pair<int, PreHitAction>> _preHitActions;
    std::vector<EndHit> _tilesToBlowUpInTheEnd;
    std::vector<EndHit> _cellsToHitInTheEnd;
    BoardMask _busyCells;
};

}  // namespace QFN::Match3
