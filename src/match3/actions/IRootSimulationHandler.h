#pragma once

#include "match3/actions/GameSimulation.h"

namespace QFN::Match3 {

/// The pen with which the rules write the action log: it knows the current sub-step, and merges the steps of a
/// falling tile or a gondola into one action. One simulation owns it.
class IRootSimulationHandler {
    /// The last fall opened for a tile, by open addressing on its id.
    struct FallOfTile {
        int TileId = 0;
        Actions::ActionPerformTileMovement* Fall = nullptr;
    };

public:
    /// The memory of the handler's lists, handed on from one simulation to the next.
    struct Memory {
        std::vector<int> SettledTileIds;
        /// Clear: a handler clears the slots that it filled as it hands them on.
        std::vector<FallOfTile> Falls;
        std::vector<std::uint32_t> FallSlots;
    };

    explicit IRootSimulationHandler(GameSimulation& simulation) : _simulation(simulation) {}

    /// Takes over an earlier handler's memory, before anything is logged.
    void Adopt(Memory memory);
    /// Hands the memory on; the handler logs nothing more.
    [[nodiscard]] Memory Release();

    [[nodiscard]] GameSimulation& Simulation() const { return _simulation; }
    [[nodiscard]] int CurrentTurn() const { return _currentTurn; }
    void AdvanceTurn(int steps) { _currentTurn += steps; }
    /// The ids of the last 50 tiles that came to rest, oldest first.
    [[nodiscard]] std::span<const int> LastSettledTileIds() const;
    void ClearLastSettledTileIds() { _settledTileIds.clear(); }

    template <class Record>
    std::decay_t<Record>& AddAction(Record&& action) {
        return _simulation.AddLogicalAction(_currentTurn, std::forward<Record>(action));
    }

    /// As `AddAction`, for a record whose lists all come from `NewList`: the log takes their memory back whole, and
    /// drops the record without destroying it.
    template <class Record>
    std::decay_t<Record>& AddActionInLogMemory(Record&& action) {
        return _simulation.EmplaceInLogMemory<std::decay_t<Record>>(_currentTurn, std::forward<Record>(action));
    }

    /// Makes the record from its fields in the log.
    template <class Record, class... Fields>
    Record& EmplaceAction(Fields&&... fields) {
        return _simulation.EmplaceLogicalAction<Record>(_currentTurn, std::forward<Fields>(fields)...);
    }

    template <class Record>
    std::decay_t<Record>& AddActionWithDelay(Record&& action, int delay) {
        return _simulation.AddLogicalAction(_currentTurn + delay, std::forward<Record>(action));
    }

    /// An empty list for a record, in the memory of the log: it lasts as long as the log, and costs no allocation.
    template <class Item>
    [[nodiscard]] std::pmr::vector<Item> NewList() {
        return std::pmr::vector<Item>(LogMemory());
    }

    /// Notes one of the assist's decisions in the log.
    void Log(std::string text) { AddAction(Actions::ActionAssistLog{std::move(text)}); }
    void OnTileKindDefined(int tileId, TileKinds kind) {
        // The log's memory first, which brings the room of an earlier log's colours: a board's first fill defines
        // every tile before anything is logged.
        (void)LogMemory();
        _simulation.DefinedTileKinds[tileId] = kind;
    }

    /// Marks the tile as in transition, and opens its fall at `coords` or extends it there.
    void HandleMovementAction(Tile& tile, Coords coords, int teleportationsIncrement);
    /// Ends the tile's fall at `coords`.
    void FinalHandleMovementAction(Tile& tile, Coords coords);
    /// Tells the propeller flight or skunk hit of that id where it lands.
    void DeferredTargetSelected(int uniqueId, Coords target);
    /// Records one step of a gondola, extending its last run where the playback can show both as one.
    void HandleGondolaMovementAction(Coords startCoords, Coords nextCellCoords, Coords goalCellCoords, int orientation,
                                     bool collectGoal, const Tile& tile, const HitWaitParams& hit);

private:
    std::pmr::memory_resource* LogMemory() {
        if (!_memory) _memory = _simulation.Memory();
        return _memory;
    }
    [[nodiscard]] Actions::ActionPerformTileMovement* LatestFallOf(int tileId) const;
    /// Where the tile's fall is, or the free slot where it goes.
    [[nodiscard]] std::size_t SlotOfFall(int tileId) const;
    /// Opens the tile's fall with its first cell, `coords`.
    Actions::ActionPerformTileMovement* OpenFall(Tile& tile, Coords coords);
    /// Doubles the table of falls, out of the way of the opening of a fall.
    [[gnu::noinline]] void GrowFalls();

    GameSimulation& _simulation;
    std::pmr::memory_resource* _memory = nullptr;
    int _currentTurn = 0;
    std::vector<int> _settledTileIds;
    std::vector<FallOfTile> _falls;
    /// The slots of `_falls` that hold a fall, so that handing the table on clears those alone: a move opens a few
    /// dozen falls, and the table has room for the most that a move of the thread opened.
    std::vector<std::uint32_t> _fallSlots;
};

}  // namespace QFN::Match3
