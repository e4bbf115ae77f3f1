/*
 * Plays the closing sequence after a win, one step per call. `Begin` clears the hat labels and
 * loads the steps; `ExecuteNext` then runs the front step and drops it, except that the boosts'
 * step stays at the front until `DestroyNextBoost` finds none left. The steps change the board,
 * add actions to the context and queue hits, and they count up the turn to set their parts apart.
 */
#include "match3/engine/EndGameSequence.h"

#include "match3/actions/AutoBoosterInputFactory.h"
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {

using namespace Actions;

void EndGameSequence::Begin() {
    using enum Step;
    ClearHatsFromGrid();
    _steps = {TellAboutVictory, TryUsingSuperBoost, ShowBonusTime, DestroyBoosts, Comets};
}

void EndGameSequence::ClearHatsFromGrid() {
    for (Cell& cell : _context.Board.Cells()) {
        if (!cell.HasTileState(TileState::StealingHatLabel)) continue;
        _context.Board.MutableTile(cell).Remove(TileState::StealingHatLabel);
        _context.AddAction(
            ActionRemoveState{cell.Tile->Id, cell.Coords, TileState::StealingHatLabel, {}, GoalType::None});
    }
}

// Needs a step to be left, since it reads the front of the list unchecked.
void EndGameSequence::ExecuteNext(int remainingMoves) {
    switch (_steps.front()) {
        case Step::TellAboutVictory:
            _context.AddAction(ActionEndTurnCheckpoint{});
            _context.AddAction(ActionVictory{remainingMoves, EndGameSettings::FinalTextPause});
            _context.IncrementCurrentTurn();
            break;
        case Step::TryUsingSuperBoost: TryUsingSuperBoost(); break;
        case Step::ShowBonusTime:
            _context.AddAction(ActionBonusTimeTitle{});
            _context.IncrementCurrentTurn();
            break;
        case Step::DestroyBoosts:
            // One boost per call: returning here skips the erase below, so the next call comes
            // back to this step.
            if (DestroyNextBoost()) return;
            // An empty optional makes `DestroyNextBoost` gather its cells anew if the step is ever
            // run again.
            _finilizableCells.reset();
            break;
        case Step::Comets: SendComets(remainingMoves); break;
    }
    _steps.erase(_steps.begin());
}

// The super boost's own question, `IsAllowedToUse`, was asked as the move began (`SuperBoostAllowed`).
void EndGameSequence::TryUsingSuperBoost() {
    if (!_context.Params.SuperBoostAllowed) return;
    const CoordsList suitable = AutoBoosterInputFactory::GetAppropriateCells(_context.Board, true);
    auto& action = _context.AddAction(ActionUseSuperBoost{});
    // Without a suitable cell the action stays without a target and no tile changes, but the turn
    // is still counted.
    if (!suitable.empty()) {
        action.Target = _context.Random.DeterministicRandomInSelf(suitable);
        _context.ReplaceWithPowerUp(*_context.Board.GetCell(*action.Target), TileSpeciality::ColorBomb,
                                    Creator::EndGame);
    }
    _context.IncrementCurrentTurn();
}

bool EndGameSequence::DestroyNextBoost() {
    // Only the first call of the step gathers the cells. The list holds pointers into the board,
    // so the cells must stay where they are between calls.
    if (!_finilizableCells) {
        _context.AddAction(ActionStarWave{});
        _context.IncrementCurrentTurn();
        _usedKindsClone = _context.Params.UsedKinds;
        _finilizableCells.emplace();
        for (Cell& cell : _context.Board.Cells()) {
            if (cell.Tile && IsFinilizable(cell.Tile->Speciality)) _finilizableCells->push_back(&cell);
        }
    }
    for (std::vector<Cell*>& cells = *_finilizableCells; !cells.empty();) {
        Cell& cell = *cells.front();
        // Fills the gap with the last entry instead of shifting the rest, which sets the order: A,
        // B, C, D are taken as A, D, C, B.
        cells.front() = cells.back();
        cells.pop_back();
        // Earlier blasts may have emptied or changed the cell since it was listed.
        if (!cell.Tile || !cell.Tile->IsBoost()) continue;
        if (cell.HasSpeciality(TileSpeciality::ColorBomb)) {
            const TileKinds kind = _context.Random.DeterministicRandomInSelf(_usedKindsClone);
            _context.MainQueue.Append(_context.PowerUps.RemoveAllColorTiles(nullptr, cell, kind));
            // Colour bombs get different kinds until one is left, which is then reused: with three
            // kinds, the third and fourth bomb share theirs.
            if (_usedKindsClone.size() > 1) std::erase(_usedKindsClone, kind);
        } else {
            BlowUpInTheEnd(cell);
        }
        _context.IncrementCurrentTurn();
        return true;
    }
    return false;
}

void EndGameSequence::SendComets(int remainingMoves) {
    _context.AddAction(ActionDimBoard{true});
    _context.IncrementCurrentTurn();
    std::vector<Cell*> candidates;
    for (Cell& cell : _context.Board.Cells()) {
        if (IsSimple(cell.Tile)) candidates.push_back(&cell);
    }
    RandomSystem& random = _context.Random;
    // Ends when either the moves or the plain tiles run out, so five moves on a board with three
    // plain tiles send three comets.
    for (int index = 0; index < remainingMoves && !candidates.empty(); ++index) {
        Cell& cell = *TakeRandom(candidates, random);
        // The second draw is made only when the first does not give a bomb, so the number of draws
        // per comet varies.
        const TileSpeciality powerUp = random.Range(0, 1) < Match3Settings::ChanceToSpawnBombInBonusTime
                                           ? TileSpeciality::Bomb
                                           : random.DeterministicRandomInSelf(EndGameSettings::EndGameConvertionTypes);
        constexpr float CollectSeconds = 0.1f;
        _context.CollectForRace(cell.Coords, CollectSeconds, Match3Settings::DiscoRushEndGameSpawn);
        _context.AddAction(ActionComet{cell.Coords});
        _context.ReplaceWithPowerUp(cell, powerUp, Creator::EndGame);
        _context.Goals.OnGoalsReceived(GoalActionComet(index, cell.Coords));
        _context.IncrementCurrentTurn();
    }
    _context.AddAction(ActionDimBoard{false});
    // Scans the whole board and not just the comets' cells, so other pieces of these specialities
    // go off too, with no turn counted between them.
    for (Cell& cell : _context.Board.Cells()) {
        if (cell.Tile && IsNeighbourBreaker(cell.Tile->Speciality)) BlowUpInTheEnd(cell);
    }
}

void EndGameSequence::BlowUpInTheEnd(Cell& cell) {
    _context.MainQueue.AppendSingleHitForEndTiles(
        _context.NewHit(cell, DamageSource::EndGame, Match3Settings::BusyTime));
}

}  // namespace QFN::Match3
