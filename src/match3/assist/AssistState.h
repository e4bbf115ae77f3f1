#pragma once

#include <string_view>
#include <vector>

#include "match3/goals/GoalState.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

class GoalsSystem;

/// The texts under which the board's tally counts what is left on it.
namespace AssistStateKeys {
inline constexpr std::string_view Squid = "Squid", Vase = "Vase", Ice = "Ice", Chain = "Chain", FlowerPot = "FlowerPot",
                                  Bush = "Bush", Banana = "Banana", Chicken = "Chicken", Grass = "Grass",
                                  Petal = "Petal", Safe = "Safe", Crate = "Crate", Watermelon = "Watermelon",
                                  Bird = "Bird", Sheep = "Sheep", Soda = "Soda", Bowling = "Bowling",
                                  MoneyBag = "MoneyBag", IceBar = "IceBar", Animal = "Animal",
                                  DynamiteBox = "DynamiteBox", GiantPinata = "GiantPinata", MetalBar = "MetalBar",
                                  Shelf = "Shelf", JellyFish = "JellyFish", DestructibleWall = "DestructibleWall",
                                  GoldenScarab = "GoldenScarab";
}  // namespace AssistStateKeys

/// The cells that a tally of one board counts, as `AssistState::Recount` finds them, kept from one count to the next:
/// found whole at first and whenever the board is another, and after that again only among the cells that the board
/// noted as changed since (`Grid::TakeChangedCells`), their tiles and their flags alike. Most cells hold a plain tile
/// on a bare floor and count for nothing, and a move changes a few columns.
class CountedCells {
public:
    /// Those of the board as it stands, in board order. A position outside the board's size stays among them only
    /// while the board's size shrinks without a note.
    const BoardMask& Follow(Grid& grid);

private:
    Grid::FollowedCells _cells;
};

/// What is still to be done in a level, counted under text keys: "Goal_Red" for a goal, and "Crate", "Grass" and the
/// like for the layers on the board, so that a blocker with three layers weighs three. A value.
class AssistState {
public:
    struct Entry {
        /// Lives as long as the program.
        std::string_view Key;
        int Count = 0;
        bool operator==(const Entry&) const = default;
    };

    Match3::GoalState GoalState;

    AssistState() = default;
    /// The goals that the board does not describe better, then the board's tally.
    AssistState(const Match3::GoalState& goalState, const Grid& grid);

    [[nodiscard]] static std::string_view GetGoalAssistKey(GoalType goalType);
    /// Every key that a state of these goals on this board has, counted or not, in its order: the room, counted anew.
    static const AssistState& GetAssistKeys(const Match3::GoalState& goalState, const Grid& grid, AssistState& room);

    auto begin() const { return _counts.begin(); }
    auto end() const { return _counts.end(); }
    [[nodiscard]] float GetValue(std::string_view key) const;
    bool operator==(const AssistState&) const = default;

    /// Only the positive differences.
    friend AssistState operator-(const AssistState& first, const AssistState& second);
    /// Becomes `first - second`, keeping its room.
    void AssignDifference(const AssistState& first, const AssistState& second);
    /// Becomes `AssistState(goalState, grid)`, keeping its room.
    void Recount(const Match3::GoalState& goalState, const Grid& grid);
    /// The same, reading only the cells that `counted` follows.
    void Recount(const Match3::GoalState& goalState, Grid& grid, CountedCells& counted);

    /// "AG: Gr=2/4, Cr=0/9".
    [[nodiscard]] std::string ToProgressString(const AssistState& targetState) const;

private:
    /// Starts the tally anew with the goals that the board does not describe better.
    void CountGoals(const Match3::GoalState& goalState);
    void AddTile(const Tile& tile);
    void AddCell(const Cell& cell);
    void Add(std::string_view key, int count);

    std::vector<Entry> _counts;
};

/// How far an attempt has come.
struct AssistProgress {
    AssistProgress(const GoalsSystem& goals, const Grid& originalGrid, const Grid& grid);
    /// `original` where it was made for these goals, and otherwise a tally of `originalGrid`.
    AssistProgress(const AssistState* original, const GoalsSystem& goals, const Grid& originalGrid, const Grid& grid);

    /// Counts the board again where it changed since the last update.
    void Update(const GoalsSystem& goals, Grid& grid);
    /// Becomes `AssistProgress(original, goals, originalGrid, grid)`, keeping its room.
    void Restart(const AssistState* original, const GoalsSystem& goals, const Grid& originalGrid, const Grid& grid);

    AssistState Original;
    AssistState Achieved;
    /// The weights of the goals that the strategic assist still wants to reach.
    std::optional<OrderedMap<GoalType, float>> AssistGoalValues;

private:
    /// Works out `Achieved` from the tally of what is left.
    void Achieve(const GoalsSystem& goals);

    /// The tally of the board at the last update, kept for its room.
    AssistState _left;
    CountedCells _counted;
};

/// An attempt's progress, if it has one, whose memory serves the next attempt made on the same thread once the attempt
/// is gone: a thread plays its games one after another. A copy holds the same progress.
class AttemptProgress {
public:
    AttemptProgress() = default;
    AttemptProgress(const AttemptProgress& other) = default;
    AttemptProgress(AttemptProgress&& other) noexcept : _progress(std::exchange(other._progress, std::nullopt)) {}
    AttemptProgress& operator=(const AttemptProgress& other) = default;
    AttemptProgress& operator=(AttemptProgress&& other) noexcept;
    ~AttemptProgress();

    explicit operator bool() const { return _progress.has_value(); }
    AssistProgress& operator*() { return *_progress; }
    AssistProgress* operator->() { return &*_progress; }
    /// The progress made anew, as `AssistProgress(original, goals, originalGrid, grid)` makes it.
    AssistProgress& Start(const AssistState* original, const GoalsSystem& goals, const Grid& originalGrid,
                          const Grid& grid);

private:
    std::optional<AssistProgress> _progress;
};

}  // namespace QFN::Match3
