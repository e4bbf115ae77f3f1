// Estimates, without simulating, what a move would do for the goals. It knows no cascades, no gravity and no
// power-ups that others set off. Goal positions come from `GoalsSystem::CalculateGoalRelatedCoords`.
#pragma once

#include "base/OrderedMap.h"
#include "match3/engine/PossibleMove.h"
#include "match3/engine/PropellerTargetSelector.h"

namespace QFN::Match3 {

/// Whether the power-up that a match makes could reach a goal position from about where it appears.
/// Throws for a speciality that is no power-up.
[[nodiscard]] bool CanAffectGoalCoords(const Match& match, TileSpeciality speciality, const Grid& grid,
                                       BoardMask goalCoords);

/// The line breaker that a line of four is expected to make: the one along the line, where the board makes the one
/// across it. The assist and the hints weigh their moves by this guess, and replays played again rely on those weights
/// as they stand, so the guess is kept as it is.
[[nodiscard]] TileSpeciality LineBreakerOf(const Match& match);

/// Finds the goal positions that moves reach on one board. Give it a board of its own: it changes tiles while it
/// works, and listens to the board's hits. Its arguments must outlive it.
class GoalReach {
public:
    /// `sharedWeights`, if given, serves the boards of every reach that it is given to.
    GoalReach(Grid& grid, BoardMask goalCoords, const GoalsSystem& goals, const PropellerSettings& settings,
              RandomSystem& random, SharedPropellerWeights* sharedWeights = nullptr)
        : _grid(grid),
          _goalCoords(goalCoords),
          _goals(goals),
          _settings(settings),
          _random(random),
          _sharedWeights(sharedWeights) {}

    /// Leaves the board as it was. A propeller draws its targets, so asking twice may give two answers.
    [[nodiscard]] BoardMask GetAffectedGoalCoords(const PossibleMove& move);
    /// Whether the answer for a move may look at any of `cells`; it does not for a swap without power-ups whose
    /// matches lie apart from them.
    [[nodiscard]] bool MayRead(const PossibleMove& move, BoardMask cells) const;

private:
    void ApplyMatch(const Match& match);
    void ApplyBoosterMove(const PossibleMove& move);
    void ApplyBombMove(const PossibleMove& move);
    void ApplyLineBreakerMove(const PossibleMove& move);
    void ApplyPropellerMove(const PossibleMove& move);
    void ApplyColorBombMove(const PossibleMove& move);

    void ApplyPropellerDamage(Coords centre);
    void ApplyPropellerFlight(Coords from, DamageSource source);
    /// `reach` more rows and columns on each side of the cross.
    void ApplyCrossDamage(Coords centre, int reach);
    void ApplyBombDamage(std::optional<Coords> centre);
    void ApplyLineBreakerDamage(TileSpeciality speciality, std::optional<Coords> through);
    void ApplyFullGridDamage();

    void Damage(const CellRange<Cell>& cells, DamageSource source, TileKinds kind = TileKinds::None);
    bool TryDamageGoalCoord(Cell& cell, DamageSource source, TileKinds kind = TileKinds::None);
    void ApplyDamageToTile(Cell& cell, TileKinds kind);

    [[nodiscard]] TileSpeciality SpecialityAt(Coords coords) const;
    [[nodiscard]] TileSpeciality GetSecondSpeciality(const PossibleMove& move) const;
    [[nodiscard]] std::optional<Coords> SelectComboTarget(TileSpeciality carried);
    [[nodiscard]] PropellerComboTargetSelector& ComboTargetSelector();
    /// The weights of the board as it is given, while no hit has changed a tile; else null.
    [[nodiscard]] const std::array<PropellerTargetInfo, MaxBoardCells>* GivenWeights();

    Grid& _grid;
    BoardMask _goalCoords;
    const GoalsSystem& _goals;
    const PropellerSettings& _settings;
    RandomSystem& _random;
    SharedPropellerWeights* _sharedWeights;
    /// Weighing the board is dear, and most boards have no propeller.
    std::optional<PropellerTargetSelector> _propellerTargetSelector;
    /// Its TNT and tuk-tuk goals are those of the board as it is given, which the reach never changes.
    std::optional<PropellerComboTargetSelector> _comboTargetSelector;
    /// The propeller weights of the board as it is given, for every selector that meets it so.
    std::optional<std::array<PropellerTargetInfo, MaxBoardCells>> _givenWeights;

    BoardMask _affected;
    OrderedMap<Coords, Tile> _tilesToRestore;
};

}  // namespace QFN::Match3
