#pragma once

#include "match3/actions/LoggedAction.h"
#include "match3/actions/PlayerInput.h"

#include <functional>
#include <memory>
#include <span>

namespace QFN::Match3 {

QFN_ENUM(SimulationResult, int, Fail = 0, Success = 1, SuccessWin = 2, SuccessTickingBombLose = 3,
         SuccessShuffleLose = 4);

[[nodiscard]] constexpr bool IsWin(SimulationResult result) { return result == SimulationResult::SuccessWin; }

/// A refused input counts too.
[[nodiscard]] constexpr bool IsLose(SimulationResult result) {
    return result != SimulationResult::Success && !IsWin(result);
}

/// A pending pre-level booster that found its cell during a simulation.
struct PlacedBooster {
    std::string Name;
    Coords CellPos;
    /// Set for a line breaker.
    std::optional<SimplifiedDirections> Direction;
};

/// The action log of one input: every consequence in playing order, and the outcome.
/// The engine writes it and hands it to its caller. Records stay at their address for as long as the log lives,
/// also when the log is moved.
class GameSimulation {
public:
    explicit GameSimulation(IPlayerInput playerInput = {});
    GameSimulation(GameSimulation&&) noexcept;
    GameSimulation& operator=(GameSimulation&&) noexcept;
    ~GameSimulation();

    IPlayerInput PlayerInput;
    SimulationResult Result = SimulationResult::Fail;
    int ShuffleCount = 0;
    int MatchesHappened = 0;
    DefinedKinds DefinedTileKinds;
    /// The cells that the rain item struck, in order.
    std::vector<Coords> HitPositions;
    /// For the caller to take off its list of pending boosters and announce, in this order.
    std::vector<PlacedBooster> PlacedBoosters;

    /// Files the record after everything else of that sub-step and returns it, so that it can be extended. The record
    /// is passed by reference to its one copy, into the log: a record may hold a tile and a hit, some 300 bytes.
    template <class Action>
    std::decay_t<Action>& AddLogicalAction(int turnToApplyOn, Action&& newAction) {
        return EmplaceLogicalAction<std::decay_t<Action>>(turnToApplyOn, std::forward<Action>(newAction));
    }

    /// As `AddLogicalAction`, with the record made from its fields in the log, for a record that is costly to copy.
    template <class Record, class... Fields>
    Record& EmplaceLogicalAction(int turnToApplyOn, Fields&&... fields) {
        Record& record = EmplaceInLogMemory<Record>(turnToApplyOn, std::forward<Fields>(fields)...);
        if constexpr (!std::is_trivially_destructible_v<Record>) {
            KeepForDestruction({turnToApplyOn, Actions::AllRecords::IndexOf<Record>(), &record});
        }
        return record;
    }

    /// As `EmplaceLogicalAction`, for a record that holds nothing but what lies in the log's memory (lists made by
    /// `Memory()`): the log takes that memory back whole, and drops the record without destroying it.
    template <class Record, class... Fields>
    Record& EmplaceInLogMemory(int turnToApplyOn, Fields&&... fields) {
        static_assert(alignof(Record) <= alignof(void*));
        auto* record = new (Allocate(sizeof(Record))) Record(std::forward<Fields>(fields)...);
        constexpr std::uint8_t Type = Actions::AllRecords::IndexOf<Record>();
        Insert({turnToApplyOn, Type, record});
        return *record;
    }

    /// Adds the record and drops all earlier ones of its kind.
    template <class Action>
    std::decay_t<Action>& ReplaceLogicalActionOfSameType(int turnToApply, Action&& action) {
        Erase(Actions::AllRecords::IndexOf<std::decay_t<Action>>());
        return AddLogicalAction(turnToApply, std::forward<Action>(action));
    }

    /// The record of that kind, last in playing order, that satisfies the condition; null when none does.
    template <class Record, class Condition>
    [[nodiscard]] Record* FindLast(Condition condition) {
        for (auto entry = _actions.rbegin(); entry != _actions.rend(); ++entry) {
            if (entry->Is<Record>() && condition(*entry->As<Record>())) return static_cast<Record*>(entry->_record);
        }
        return nullptr;
    }

    /// Every record of one kind, in playing order.
    template <class Record>
    [[nodiscard]] std::vector<const Record*> All() const {
        std::vector<const Record*> records;
        for (const LoggedAction& entry : _actions) {
            if (const Record* record = entry.As<Record>()) records.push_back(record);
        }
        return records;
    }

    /// The memory of the log's records, for the lists that they hold; it lasts as long as the log.
    [[nodiscard]] std::pmr::memory_resource* Memory();

    /// Sub-steps ascending, and within one in the order added.
    [[nodiscard]] std::span<const LoggedAction> GetAllSimulationSteps() const { return _actions; }
    [[nodiscard]] bool IsNotEmpty() const { return !_actions.empty(); }
    [[nodiscard]] int MinTurn() const { return _actions.empty() ? 0 : _actions.front().Turn(); }
    [[nodiscard]] int MaxTurn() const { return _actions.empty() ? 0 : _actions.back().Turn(); }

    /// Whether that propeller flew to `coords`.
    [[nodiscard]] bool IsBreakPointForPropeller(Coords coords, int propellerId) const;
    /// Whether that skunk hit was aimed at `coords`.
    [[nodiscard]] bool IsBreakPointForSkunk(Coords coords, int skunkId) const;
    /// Whether a tile with any of these bits was removed, or any of the bits were removed from a tile.
    [[nodiscard]] bool HasRemoveActionFor(TileState tileState) const;
    /// Appends a tile's id for each change of its `AdjacentHp`; false when there was none.
    bool HasReduceAdjacentHpFor(std::vector<int>& tiles) const;
    [[nodiscard]] int CountSpawnsFor(TileSpeciality speciality) const;
    [[nodiscard]] int CountRemovesFor(const std::function<bool(TileState)>& predicate) const;
    /// Reports each removed tile that would fill the super-boost meter.
    void VirtualApplyToSuperBoost(const std::function<void(TileSpeciality, Coords)>& addProgress) const;
    /// Logs every fall that never settles; false when there is one.
    bool DebugValidate() const;
    [[nodiscard]] std::string ToString() const;

private:
    [[nodiscard]] void* Allocate(std::size_t size);
    /// Files the entry after every other of its sub-step. Nearly every record belongs to the latest sub-step and goes
    /// at the end, here, where each record's maker inlines it; `InsertBefore` searches for the place of the others.
    void Insert(LoggedAction action) {
        if (_actions.empty() || _actions.back().Turn() <= action.Turn()) [[likely]] {
            _actions.push_back(action);
        } else {
            InsertBefore(action);
        }
    }
    /// `Insert` of an entry whose sub-step is before the latest entry's.
    [[gnu::noinline]] void InsertBefore(LoggedAction action);
    /// Notes a record that has something to destroy when the log drops it.
    void KeepForDestruction(LoggedAction action);
    void Erase(std::uint8_t type);

    struct Arena;
    std::unique_ptr<Arena> _arena;
    std::vector<LoggedAction> _actions;
};

}  // namespace QFN::Match3
