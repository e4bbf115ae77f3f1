#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "match3/goals/GoalTypeExtensions.h"

namespace QFN::Match3 {

struct SpawnerSettings;

/// The count left of each goal. A value. Its order breaks ties in the rules: goals stay in the order in which they
/// were added, and a goal added after removals takes the place that was freed last.
class GoalState {
public:
    struct Entry {
        GoalType Type = GoalType::None;
        int Count = 0;

        bool operator==(const Entry&) const = default;
    };
    /// Goal counts as the saved game keeps them.
    using GoalCountsMap = OrderedMap<int, int>;

    /// The most goals that a state holds: a level has a few. A goal past these is left out, with an error.
    static constexpr std::size_t MaxGoals = 64;

    GoalState() = default;
    GoalState(std::initializer_list<Entry> goals);

    /// Skips, with an error, the score and counts below 1.
    [[nodiscard]] static GoalState FromGoalResultState(const GoalCountsMap& saved);
    /// A goal up to `Mole` is keyed by its value, a later one by its bit number negated.
    [[nodiscard]] GoalCountsMap ToGoalResultState() const;
    /// An object from goal name to count. Reading throws `DataError`.
    [[nodiscard]] std::string ToJson() const;
    [[nodiscard]] static GoalState FromJson(std::string_view json);
    [[nodiscard]] OrderedMap<std::string, int> ToNameDict() const;
    /// "DI=3, Bl=20".
    [[nodiscard]] std::string ToString() const;

    /// Changing a count keeps iterators valid; adding or removing a goal does not.
    auto begin() const { return _state.begin(); }
    auto end() const { return _state.end(); }
    bool operator==(const GoalState& other) const { return _state == other._state; }

    /// Also for a count of 0.
    [[nodiscard]] bool DoesGoalExist(GoalType type) const { return Find(type) != nullptr; }
    [[nodiscard]] int GetGoalValue(GoalType type) const;
    [[nodiscard]] bool AnyGoalsLeft() const { return NonZeroTypesCount() > 0; }
    [[nodiscard]] int NonZeroTypesCount() const;
    /// The goal with the largest share of its original count left.
    [[nodiscard]] GoalType GetHighestValueGoal(const GoalState& originalGoals) const;
    [[nodiscard]] int GetRevealStepsCount() const;

    /// Nothing when the goal exists.
    void AddNewGoal(GoalType type, int value);
    /// A value below 1 removes the goal. Meant for the score and the colours: any other goal logs an error.
    void SetGoalValue(GoalType type, int value);
    /// Stores any count, 0 included.
    void Put(GoalType type, int value);
    /// Answers what was taken. A goal that falls below 1 is removed; a negative amount raises it.
    int Reduce(GoalType type, int reduceOn);
    void RemoveGoalsExceptScore();
    void RemoveNonPositiveValues();
    /// Every count stays at least 1, unless the factor is below 0.01, which removes all goals.
    void Multiply(float value);

    friend GoalState operator+(GoalState first, const GoalState& second);
    /// Only the positive differences.
    friend GoalState operator-(const GoalState& first, const GoalState& second);
    /// Becomes `first - second`, keeping its room.
    void AssignDifference(const GoalState& first, const GoalState& second);

    /// A level is set up by these three, in this order. First the goals of its config; a target below 1 means all
    /// that the board holds.
    void SetupRemoteData(const Grid& grid, std::span<const TileKinds> usedKinds,
                         const OrderedMap<GoalType, int>& tileKindGoals, std::string_view levelUid);
    /// Adds the automatic goals, counted on the board.
    void InitializeTargetGoalCountsIfNotManuallySpecified(const Grid& grid, std::string_view levelUid,
                                                          GoalType automaticGoals);
    /// Lowers to what the board holds each goal that no spawner of the board serves.
    void ResetGoalsWithMissingSpawnersIfNeeded(const Grid& grid, std::string_view debugLevelUid,
                                               const std::vector<SpawnerSettings>* globalSpawners);

private:
    [[nodiscard]] const Entry* Find(GoalType type) const;
    void Remove(GoalType type);

    std::vector<Entry> _state;
    /// The place of each entry, ascending, and the places that removals freed.
    InlineVector<std::uint8_t, MaxGoals> _places;
    InlineVector<std::uint8_t, MaxGoals> _freePlaces;
};

}  // namespace QFN::Match3
