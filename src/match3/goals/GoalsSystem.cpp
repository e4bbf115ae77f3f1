/*
 * Tracks what is left of a level's goals and turns the actions it is given into score.
 * RefreshForLevel sets the starting point, and StartNewTurn has to come before a turn's actions so
 * that the combo starts afresh. Scores pile up in pending texts until PushGeneratedVisualActions
 * hands them over and empties them. Score and single-step goal changes are mirrored to the
 * assist's goals, but only while that is switched on.
 */
#include "match3/goals/GoalsSystem.h"

#include "log/BDebug.h"
#include "match3/engine/RoutingCellSystem.h"

namespace QFN::Match3 {

namespace {

/// The order of the turn's score texts in the log, by column and then by row, as one number: the row's sign bit is
/// flipped so that its bits order it as an unsigned number does.
std::int64_t PlaceInLog(Coords coords) {
    return std::int64_t{coords.X} * (std::int64_t{1} << 32) + (std::uint32_t(coords.Y) ^ 0x8000'0000u);
}

}  // namespace

using Gameplay = PBConfig::GameEventGameplayType;

void GoalsSystem::RefreshForLevel(const GoalState& goals, Stage stage, std::optional<GoalState> assistGoals) {
    if (assistGoals && !assistGoals->AnyGoalsLeft()) {
        BDebug::LogError(LogCat::Match3, "Empty Assist GoalState generated (probably SAS is broken)");
    }
    // The originals are stored first because ResetGoalsProgressLeft copies them. An empty assist
    // state is kept despite the error, and FillAssistGoalValues then treats it like none.
    OriginalGoals = goals;
    OriginalAssistGoals = std::move(assistGoals);
    ResetGoalsProgressLeft();
    Rules.RefreshForLevel(stage);
    AccumulativeNonLimitedScore = 0;
    _levelWon = false;
}

void GoalsSystem::ResetGoalsProgressLeft() {
    GoalProgressLeft = OriginalGoals;
    AssistGoalProgressLeft = OriginalAssistGoals;
}

// Pending texts, skipped animations and the assist switch stay behind, so a clone's assist goals
// stand still until SetAssistGoalChangeEnabled is called on the clone itself.
GoalsSystem GoalsSystem::Clone() const {
    GoalsSystem clone;
    clone.Rules = Rules;
    clone.OriginalGoals = OriginalGoals;
    clone.GoalProgressLeft = GoalProgressLeft;
    clone.AssistGoalProgressLeft = AssistGoalProgressLeft;
    clone._comboCount = _comboCount;
    return clone;
}

void GoalsSystem::StartNewTurn() {
    _comboCount = -1;
    _tilesSkipDestroyAnim.clear();
}

void GoalsSystem::OnEndTurn() {
    // The listener runs before the switch goes off, so goal changes made inside it can still reach
    // the assist's goals.
    if (TurnEnded) TurnEnded(GoalProgressLeft);
    _assistGoalChangeEnabled = false;
}

void GoalsSystem::OnGoalsReceived(const IGoalAction& action) {
    _comboCount += action.GetComboDelta();
    float comboMult = action.ComboCountToMult(_comboCount);
    // Only the part above 1 is scaled: a multiplier of 1.5 with a rule factor of 2 becomes 2.0,
    // not 3.0.
    if (comboMult > 1.001f) comboMult = (comboMult - 1) * Rules.ComboMultiplier() + 1;
    const int score = action.Apply(GoalProgressLeft, Rules, comboMult);
    // Summed in 64 bits and capped, so a total near INT32_MAX cannot overflow.
    AccumulativeNonLimitedScore =
        int(std::min<std::int64_t>(std::int64_t{AccumulativeNonLimitedScore} + score, INT32_MAX));
    // Apply is given only the level's goals, so the assist's Score goal is lowered here.
    ReduceAssistGoal(GoalType::Score, score);
    CollectScore(action, score);
    CollectVaduScore(action, score);
}

// Folds the texts of all affected cells into one at DisplayCoords. A score of 50, with an earlier
// text of 30 at another affected cell, ends as a single text of 80.
void GoalsSystem::CollectScore(const IGoalAction& action, int score) {
    // A move gathers at most a text a cell: room for them all at once serves every move after, and the thread's next
    // game, where growing the list a text at a time took several allocations a game.
    if (_scoreTexts->capacity() == 0) _scoreTexts->reserve(MaxBoardCells);
    // The list stays in the order in which its texts are logged, one a cell: a cell's text is found by halves, and
    // the list needs no sorting when the turn ends.
    const auto textAt = [&](Coords coords) {
        // Finds the first text at or after the cell, which is also where a new one must go to keep
        // the order.
        return std::ranges::lower_bound(*_scoreTexts, PlaceInLog(coords), {},
                                        [](const Actions::ActionScoreText& text) { return PlaceInLog(text.Coords); });
    };
    const auto holds = [&](auto text, Coords coords) { return text != _scoreTexts->end() && text->Coords == coords; };
    for (const Coords coords : action.AffectedCoords()) {
        if (coords == action.DisplayCoords) continue;
        if (const auto gathered = textAt(coords); holds(gathered, coords)) {
            score += gathered->Score;
            _scoreTexts->erase(gathered);
        }
    }
    // Looked up only after the erasing, which invalidates iterators into the list.
    auto text = textAt(action.DisplayCoords);
    if (!holds(text, action.DisplayCoords)) {
        // Colour, kind and combo multiplier come from the action that creates the text; later ones
        // at this cell add only score and the render flag. The multiplier is the one before Rules
        // scales it.
        text = _scoreTexts->insert(text, {.AssignRandomColor = action.AssignRandomColor,
                                          .Coords = action.DisplayCoords,
                                          .ComboMultiplier = action.ComboCountToMult(_comboCount),
                                          .TileKind = action.TileKind});
    }
    text->Score += score;
    text->ShouldRenderScoresOnBoard |= action.ShouldRenderScoresOnBoard || _levelWon;
}

// A score of zero or less leaves no mascot action, though CollectScore still makes a text for it.
void GoalsSystem::CollectVaduScore(const IGoalAction& action, int score) {
    if (score <= 0) return;
    if (!_visualActionVaduScore) _visualActionVaduScore = Actions::ActionVaduScore{};
    _visualActionVaduScore->Score += score;
    _visualActionVaduScore->ShouldAnimateVadu |= action.ShouldAnimateVadu;
}

void GoalsSystem::PushGeneratedVisualActions(IRootSimulationHandler& handler) {
    // `CollectScore` keeps them in order.
    for (const Actions::ActionScoreText& text : *_scoreTexts) handler.AddAction(text);
    if (_visualActionVaduScore) handler.AddAction(*_visualActionVaduScore);
    // Without emptying both, the next push would repeat them.
    _scoreTexts->clear();
    _visualActionVaduScore.reset();
}

void GoalsSystem::ReduceAssistGoal(GoalType goal, int reduceOn) {
    if (AssistGoalProgressLeft && _assistGoalChangeEnabled) AssistGoalProgressLeft->Reduce(goal, reduceOn);
}

// The level's goal decides: if it does not exist, the assist's goal stays unchanged too. A
// negative reduceOn raises the count, so -1 turns 4 into 5.
bool GoalsSystem::TryChange(GoalType goal, int reduceOn) {
    if (!IsGoalExist(goal)) return false;
    GoalProgressLeft.Reduce(goal, reduceOn);
    ReduceAssistGoal(goal, reduceOn);
    return true;
}

void GoalsSystem::TryAddGoalIfNeeded(GoalType goal) {
    // TryChange refuses a goal that does not exist, so the entry is added before it is raised.
    GoalProgressLeft.AddNewGoal(goal, 0);
    TryIncreaseGoalIfNeeded(goal);
}

// One tile can serve several goals, and each falls by one. The matches are gathered first so that
// GoalProgressLeft does not change while it is being walked.
GoalsSystem::AffectedGoals GoalsSystem::ReduceGoalsOnTileDestroyIfNeeded(TileSpeciality speciality, TileState state,
                                                                         TileKinds kind) {
    AffectedGoals affected;
    for (const auto& [goal, count] : GoalProgressLeft) {
        if (count >= 1 && IsTileGridBasedGoalRelatedItem(speciality, state, kind, goal)) affected.push_back(goal);
    }
    for (const GoalType goal : affected) TryReduceGoalIfNeeded(goal);
    if (GameEvent.Counts(speciality, state, kind)) {
        affected.push_back(GoalType::GameEventScore);
        ++GameEvent.Score;
    }
    return affected;
}

// Only the first related open goal, in the order of GoalProgressLeft, falls.
GoalType GoalsSystem::ReduceGoalOnModRemoveIfNeeded(TileState mod) {
    const auto related = std::ranges::find_if(GoalProgressLeft, [mod](const GoalState::Entry& goal) {
        return goal.Count >= 1 && IsModStateRelatedToGoal(mod, goal.Type);
    });
    if (related == GoalProgressLeft.end()) return GoalType::None;
    const GoalType goal = related->Type;
    TryReduceGoalIfNeeded(goal);
    const bool collectsLabels =
        GameEvent.GameplayType == Gameplay::Completion || GameEvent.GameplayType == Gameplay::Collection;
    if (collectsLabels && IsModStateRelatedToGoal(mod, GoalType::GameEventScore)) ++GameEvent.Score;
    return goal;
}

// A goal falls only with the last layer, hence the tests for a count of 1: without ivy, a
// BackgroundCount of 2 gives None. At an IvyCount of 1 the background is not looked at, whether or
// not an Ivy goal falls.
GoalType GoalsSystem::ReduceGoalOnCellBackgroundDamageIfNeeded(const Cell& cell) {
    const auto reduced = [&](CellState layer, GoalType goal) { return cell.Is(layer) && TryReduceGoalIfNeeded(goal); };
    if (cell.IvyCount == 1) return reduced(CellState::Ivy, GoalType::Ivy) ? GoalType::Ivy : GoalType::None;
    if (cell.BackgroundCount != 1) return GoalType::None;
    if (reduced(CellState::BackOne, GoalType::Backgrounds)) return GoalType::Backgrounds;
    return reduced(CellState::Petal, GoalType::Petal) ? GoalType::Petal : GoalType::None;
}

bool GoalsSystem::IsTileShouldSkipDestroyAnim(int tileId) const {
    return std::ranges::find(_tilesSkipDestroyAnim, tileId) != _tilesSkipDestroyAnim.end();
}

OrderedMap<GoalType, float> GoalsSystem::GetGoalProgressValues() const {
    OrderedMap<GoalType, float> progress;
    for (const GoalType goal : GetAllSingularGoals()) {
        // Skipping goals with an original count of 0 avoids a division by zero. An original of 20
        // with 5 left gives 0.75; raised to 25 left, it gives -0.25.
        if (const int original = GetOriginalGoalCount(goal); original != 0) {
            progress[goal] = 1 - float(GetLeftGoalCount(goal)) / float(original);
        }
    }
    return progress;
}

void GoalsSystem::FillAssistGoalValues(std::optional<OrderedMap<GoalType, float>>& values) const {
    if (!AssistGoalProgressLeft || !AssistGoalProgressLeft->AnyGoalsLeft()) {
        values.reset();
        return;
    }
    OrderedMap<GoalType, float>& weights = values ? *values : values.emplace();
    weights.clear();
    for (const auto& [goal, count] : *AssistGoalProgressLeft) {
        if (count != 0) weights[goal] = GetPriority(goal);
    }
}

bool GoalsSystem::AreBeingCollectedByGameEvent(TileKinds kind) const {
    return GameEvent.GameplayType == Gameplay::Collection && IsColored(kind) && GameEvent.CollectedKind == kind;
}

int GoalsSystem::GetTilesLeftToFly(TileKinds kind) const {
    return AreBeingCollectedByGameEvent(kind) ? INT32_MAX : GetLeftGoalCount(ToGoalType(kind));
}

BoardMask GoalsSystem::CalculateGoalRelatedCoords(const Grid& grid) const {
    // Tnt colours need a pass of their own, because a tile of a wanted colour may lie in a cell
    // visited before the Tnt.
    GoalType tntColors = GoalType::None;
    for (const Cell& cell : grid.Cells()) {
        if (IsCellContainsGridBasedGoalRelatedItem(cell, GoalType::Tnt)) tntColors |= ToGoalType(cell.TntKind);
    }
    const auto helps = [tntColors](const Cell& cell, GoalType goal) {
        if (IsCellContainsGridBasedGoalRelatedItem(cell, goal)) return true;
        if (goal == GoalType::Tnt) return cell.Tile && HasAny(tntColors, ToGoalType(cell.Tile->Kind));
        return goal == GoalType::Animal && cell.HasSpeciality(TileSpeciality::Frame);
    };

    BoardMask goalCoords;
    for (const Cell& cell : grid.Cells()) {
        for (const auto& [goal, count] : GoalProgressLeft) {
            if (!helps(cell, goal)) continue;
            goalCoords.Add(cell.Coords);
            // For a drop item the cells on its path count as well; for other goals, the cells that
            // the grid references from this one.
            if (goal == GoalType::DropItems) {
                BoardMask wayDown;
                RoutingCellSystem::CollectCoordsInCellPath(grid, cell, wayDown);
                goalCoords |= wayDown;
            } else {
                for (const Cell& part : grid.ReferencedCells(cell)) goalCoords.Add(part.Coords);
            }
        }
        if (cell.HasTileState(TileState::SkunkMod)) goalCoords.Add(cell.Coords);
    }
    return goalCoords;
}

std::string GoalsSystem::ToString() const {
    std::string text = " OriginalGoals: " + OriginalGoals.ToString() + " GoalsLeft: " + RemainingGoalsString();
    if (AssistGoalProgressLeft) text += " AssistGoalsLeft: " + AssistGoalProgressLeft->ToString();
    return text;
}

}  // namespace QFN::Match3
