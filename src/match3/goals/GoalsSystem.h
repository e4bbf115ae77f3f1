#pragma once

#include <functional>
#include <optional>

#include "match3/actions/IRootSimulationHandler.h"
#include "match3/goals/GoalActions.h"
#include "match3/goals/GoalState.h"
#include "match3/goals/LevelEventRules.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {

/// The goals and the score of the level being played. Level play owns one and lends it to one simulation at a time;
/// whoever looks ahead works on a `Clone`.
class GoalsSystem {
public:
    using AffectedGoals = InlineVector<GoalType, 16>;

    GoalScoreRules Rules;
    GameEventRules GameEvent;
    RaceEventRules RaceEvent;
    GoalState OriginalGoals;
    GoalState GoalProgressLeft;
    /// The goals that the assist set itself, when it did.
    std::optional<GoalState> OriginalAssistGoals;
    std::optional<GoalState> AssistGoalProgressLeft;
    /// All score since the level started, whatever the score goal.
    int AccumulativeNonLimitedScore = 0;
    /// Told the goals left at the end of every input, on the simulation's thread. Level play passes them on to the
    /// event bus for the next frame.
    std::function<void(const GoalState&)> TurnEnded;

    /// Starts a level, or its retry.
    void RefreshForLevel(const GoalState& goals, Stage stage = Stage::Good, std::optional<GoalState> assistGoals = {});
    void ResetGoalsProgressLeft();
    /// The goals, the combo and the rules; a clone starts at score 0, tells nobody and credits no event.
    [[nodiscard]] GoalsSystem Clone() const;

    void StartNewTurn();
    /// Scores the action and stacks it into the pending score texts.
    void OnGoalsReceived(const IGoalAction& action);
    /// Writes the pending score texts, column by column, and then the mascot's score.
    void PushGeneratedVisualActions(IRootSimulationHandler& handler);
    /// From here on every score text shows on the board.
    void OnLevelWin() { _levelWon = true; }
    void OnEndTurn();
    /// While on, the assist's goals follow every change. Ends with the turn.
    void SetAssistGoalChangeEnabled(bool enabled) { _assistGoalChangeEnabled = enabled; }

    /// Both change a goal by one; false for a goal that is absent or reached.
    bool TryReduceGoalIfNeeded(GoalType goal) { return TryChange(goal, 1); }
    bool TryIncreaseGoalIfNeeded(GoalType goal) { return TryChange(goal, -1); }
    /// Raises a goal by one, bringing it back if it was reached.
    void TryAddGoalIfNeeded(GoalType goal);
    /// Answers every goal that the tile reduced, and `GameEventScore` when it counted for the event.
    AffectedGoals ReduceGoalsOnTileDestroyIfNeeded(TileSpeciality speciality, TileState state, TileKinds kind);
    /// Both answer the one goal that fell, or `None`. Pass the cell as it was before the hit.
    GoalType ReduceGoalOnModRemoveIfNeeded(TileState mod);
    GoalType ReduceGoalOnCellBackgroundDamageIfNeeded(const Cell& cell);
    void RemoveRemainingGoalsExceptScore() { GoalProgressLeft.RemoveGoalsExceptScore(); }
    /// Remembered until the next turn starts.
    void AddTileSkipDestroyAnim(int tileId) { _tilesSkipDestroyAnim.push_back(tileId); }
    [[nodiscard]] bool IsTileShouldSkipDestroyAnim(int tileId) const;

    [[nodiscard]] bool IsGoalExist(GoalType type) const { return GoalProgressLeft.DoesGoalExist(type); }
    [[nodiscard]] int GetLeftGoalCount(GoalType type) const { return GoalProgressLeft.GetGoalValue(type); }
    [[nodiscard]] int GetOriginalGoalCount(GoalType type) const { return OriginalGoals.GetGoalValue(type); }
    [[nodiscard]] int GetAchievedGoalCount(GoalType type) const {
        return GetOriginalGoalCount(type) - GetLeftGoalCount(type);
    }
    [[nodiscard]] bool HasCompletedGoals() const { return !GoalProgressLeft.AnyGoalsLeft(); }
    [[nodiscard]] GoalState ProgressAchieved() const { return OriginalGoals - GoalProgressLeft; }
    /// The share reached of each goal of the level.
    [[nodiscard]] OrderedMap<GoalType, float> GetGoalProgressValues() const;
    /// Puts the weight of each open assist goal in `values`, reusing its room; nothing when none is open.
    void FillAssistGoalValues(std::optional<OrderedMap<GoalType, float>>& values) const;
    [[nodiscard]] bool AreBeingCollectedByGameEvent(TileKinds kind) const;
    /// How many more tiles of the colour fly to a goal; without limit for the colour that the event collects.
    [[nodiscard]] int GetTilesLeftToFly(TileKinds kind) const;
    /// The positions at which a hit helps an open goal.
    [[nodiscard]] BoardMask CalculateGoalRelatedCoords(const Grid& grid) const;

    [[nodiscard]] std::string RemainingGoalsString() const { return GoalProgressLeft.ToString(); }
    [[nodiscard]] std::string ToString() const;

private:
    bool TryChange(GoalType goal, int reduceOn);
    void ReduceAssistGoal(GoalType goal, int reduceOn);
    void CollectScore(const IGoalAction& action, int score);
    void CollectVaduScore(const IGoalAction& action, int score);

    int _comboCount = -1;
    bool _assistGoalChangeEnabled = false;
    bool _levelWon = false;
    /// At most one a position.
    KeptList<std::vector<Actions::ActionScoreText>> _scoreTexts;
    std::optional<Actions::ActionVaduScore> _visualActionVaduScore;
    std::vector<int> _tilesSkipDestroyAnim;
};

}  // namespace QFN::Match3
