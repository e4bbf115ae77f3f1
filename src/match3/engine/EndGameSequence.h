#pragma once

#include <optional>
#include <vector>

#include "match3/model/Cell.h"

namespace QFN::Match3 {

struct SimulationContext;

/// The show after a win: the victory, the super boost, the leftover power-ups, and a comet for each unused move.
/// The main loop owns it and runs one step whenever the board is quiet.
class EndGameSequence {
public:
    explicit EndGameSequence(SimulationContext& context) : _context(context) {}

    /// Takes the stealing hats off the board and queues every step.
    void Begin();
    /// For the power-ups that the show itself made.
    void QueueDestroyBoosts() { _steps.push_back(Step::DestroyBoosts); }
    [[nodiscard]] bool HasSteps() const { return !_steps.empty(); }
    void ExecuteNext(int remainingMoves);

private:
    enum class Step { TellAboutVictory, TryUsingSuperBoost, ShowBonusTime, DestroyBoosts, Comets };

    void ClearHatsFromGrid();
    void TryUsingSuperBoost();
    /// Sets off one power-up; false when none was left.
    bool DestroyNextBoost();
    void SendComets(int remainingMoves);
    void BlowUpInTheEnd(Cell& cell);

    SimulationContext& _context;
    std::vector<Step> _steps;
    /// Of the running `DestroyBoosts` step.
    std::optional<std::vector<Cell*>> _finilizableCells;
    std::vector<TileKinds> _usedKindsClone;
};

}  // namespace QFN::Match3
