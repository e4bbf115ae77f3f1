// The events of a move that earn score. Make one on the spot and hand it to `GoalsSystem::OnGoalsReceived`.
#pragma once

#include "match3/goals/GoalScoreRules.h"
#include "match3/model/Match.h"

namespace QFN::Match3 {

class GoalState;

class IGoalAction {
public:
    /// Where the score text appears, and its colour.
    Coords DisplayCoords;
    TileKinds TileKind = TileKinds::None;
    bool AssignRandomColor = false;
    bool ShouldRenderScoresOnBoard = false;
    bool ShouldAnimateVadu = false;

    /// Takes the action's score off the score goal and answers it.
    int Apply(GoalState& goalState, const GoalScoreRules& rules, float comboMult) const;
    [[nodiscard]] virtual int GetComboDelta() const { return 0; }
    [[nodiscard]] virtual float ComboCountToMult(int comboCount) const { return 0; }
    /// The cells whose pending score texts this action's text gathers.
    [[nodiscard]] virtual Match::CoordsList AffectedCoords() const { return {DisplayCoords}; }

protected:
    explicit IGoalAction(Coords displayCoords, TileKinds kind = TileKinds::None)
        : DisplayCoords(displayCoords), TileKind(kind) {}
    ~IGoalAction() = default;

private:
    [[nodiscard]] virtual int Score(const GoalScoreRules& rules, float comboMult) const = 0;
};

/// The only action that advances the combo. A line of three shows its score in its middle.
class GoalActionMatch final : public IGoalAction {
public:
    GoalActionMatch(Coords displayCoords, const Match& match);

    int GetComboDelta() const override { return 1; }
    float ComboCountToMult(int comboCount) const override { return float(std::clamp(comboCount, 1, 6)); }
    Match::CoordsList AffectedCoords() const override { return _match.GetAllCoords(); }

private:
    int Score(const GoalScoreRules& rules, float comboMult) const override;

    Match _match;
};

class GoalActionRemovedTile final : public IGoalAction {
public:
    GoalActionRemovedTile(Coords displayCoords, const Tile& tile, DamageSource damageSource);

private:
    int Score(const GoalScoreRules& rules, float comboMult) const override;

    DamageSource _damageSource;
    TileState _tileState;
    TileSpeciality _tileSpeciality;
};

class GoalActionRemoveAdjacentLayer final : public IGoalAction {
public:
    GoalActionRemoveAdjacentLayer(TileSpeciality tileSpeciality, Coords displayCoords)
        : IGoalAction(displayCoords), _tileSpeciality(tileSpeciality) {}

private:
    int Score(const GoalScoreRules& rules, float comboMult) const override;

    TileSpeciality _tileSpeciality;
};

/// Scores as removed when no layer is left, and as damaged otherwise.
class GoalActionBackgroundDamaged final : public IGoalAction {
public:
    GoalActionBackgroundDamaged(const Cell& cell, int bgHpLeft) : IGoalAction(cell.Coords), _bgHpLeft(bgHpLeft) {}

private:
    int Score(const GoalScoreRules& rules, float comboMult) const override;

    int _bgHpLeft;
};

/// A power-up, a combination or a freed animal.
class GoalActionSpecial final : public IGoalAction {
public:
    GoalActionSpecial(Coords displayCoords, GoalActionType type, TileKinds tileKind);

private:
    int Score(const GoalScoreRules& rules, float comboMult) const override;

    GoalActionType _type;
};

/// Each comet of the end game scores more than the one before.
class GoalActionComet final : public IGoalAction {
public:
    GoalActionComet(int index, Coords displayCoords);

private:
    int Score(const GoalScoreRules& rules, float comboMult) const override;

    int _index;
};

}  // namespace QFN::Match3
