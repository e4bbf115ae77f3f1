/*
 * Turns the events of a move into points. Each kind of action keeps what it needs from the event
 * and works out its own Score from the rules, while Apply takes those points off the Score goal.
 * Only matches use the combo multiplier.
 */
#include "match3/goals/GoalActions.h"

#include "match3/goals/GoalState.h"

namespace QFN::Match3 {

int IGoalAction::Apply(GoalState& goalState, const GoalScoreRules& rules, float comboMult) const {
    // Resolved by the derived action; the same number is returned, so the caller need not work it
    // out again.
    const int score = Score(rules, comboMult);
    goalState.Reduce(GoalType::Score, score);
    return score;
}

GoalActionMatch::GoalActionMatch(Coords displayCoords, const Match& match)
    : IGoalAction(match.Length <= 3 && !match.IsSquare() ? match.GetCoords(1) : displayCoords, match.Kind),
      _match(match) {}

int GoalActionMatch::Score(const GoalScoreRules& rules, float comboMult) const {
    // Rounds to the nearest number instead of cutting off: 7 points, a combo of 1.5 and length 3
    // make 31.5, which gives 32.
    return int(std::lrint(float(rules.NormalTile()) * comboMult * float(_match.Length)));
}

GoalActionRemovedTile::GoalActionRemovedTile(Coords displayCoords, const Tile& tile, DamageSource damageSource)
    : IGoalAction(displayCoords, tile.Kind),
      _damageSource(damageSource),
      _tileState(tile.State),
      _tileSpeciality(tile.Speciality) {
    ShouldAnimateVadu = HasAny(damageSource, DamageSource::PowerUp);
}

int GoalActionRemovedTile::Score(const GoalScoreRules& rules, float) const {
    return rules.GetMaxDamageSourceBonusScore(_damageSource) + rules.GetTileSpecDestroyScore(_tileSpeciality) +
           rules.GetTileStateDestroyScore(_tileState);
}

int GoalActionRemoveAdjacentLayer::Score(const GoalScoreRules& rules, float) const {
    return rules.GetTileSpecAdjacentDamageScore(_tileSpeciality);
}

int GoalActionBackgroundDamaged::Score(const GoalScoreRules& rules, float) const {
    return _bgHpLeft > 0 ? rules.BackgroundDamaged() : rules.BackgroundRemoved();
}

GoalActionSpecial::GoalActionSpecial(Coords displayCoords, GoalActionType type, TileKinds tileKind)
    : IGoalAction(displayCoords, tileKind), _type(type) {
    ShouldRenderScoresOnBoard = ShouldAnimateVadu = true;
}

int GoalActionSpecial::Score(const GoalScoreRules& rules, float) const { return rules.GetSpecialScore(_type); }

GoalActionComet::GoalActionComet(int index, Coords displayCoords) : IGoalAction(displayCoords), _index(index) {
    AssignRandomColor = ShouldRenderScoresOnBoard = true;
}

// The index counts from 0, so with a base of 100 the first comet scores 100 and the third 300.
int GoalActionComet::Score(const GoalScoreRules& rules, float) const { return rules.CometBaseScore() * (_index + 1); }

}  // namespace QFN::Match3
