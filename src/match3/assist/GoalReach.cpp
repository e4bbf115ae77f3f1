/*
 * Plays the hits of a move on a board and collects the goal positions that they would damage.
 * GetAffectedGoalCoords applies the matches first and the power-ups after them, without making the
 * swap, so tiles are read where they lie before the move. Both steps share one mask of affected
 * positions and one store of overwritten tiles, from which the board is put back at the end. An
 * empty store therefore means that the board is as given, and the weights in _givenWeights are
 * taken only in that state. The free functions answer a rougher question about a power-up that a
 * match has yet to make.
 */
#include "match3/assist/GoalReach.h"

#include "match3/model/ColorSlots.h"

namespace QFN::Match3 {
namespace {

using Piece = TileSpeciality;
using Source = DamageSource;

// The tile of the main cell decides, so each cell under a large tile gives the same answer.
// Without a tile the source no longer matters: an empty cell passes if it takes either adjacent or
// direct damage.
bool CanDamageCell(const Grid& grid, const Cell& cell, Source source, TileKinds kind) {
    const Cell& main = grid.GetMainCellReference(cell);
    if (main.Tile) return main.Tile->CanBeDamagedBy(source, kind);
    return main.CanReceiveAdjacentDamageWhenCellIsEmpty() || main.CanReceiveDirectDamageWhenCellIsEmpty();
}

bool CanColorBombAffect(const Grid& grid, Coords spawn, BoardMask goalCoords) {
    GoalType colors = GoalType::None;
    // The colour that the bomb will be swapped with is not known yet, so the colour of any
    // matchable tile around the spawn cell counts as a possible one.
    for (const Tile* tile : grid.GetTilesAround(spawn)) {
        if (IsMatchable(*tile)) colors |= ToGoalType(tile->Kind);
    }
    for (const Coords coords : goalCoords) {
        const Tile* tile = grid.GetTile(coords);
        if (tile && HasAny(colors, ToGoalType(tile->Kind)) &&
            tile->CanBeDamagedBy(Source::RemoveColorTiles, tile->Kind))
            return true;
    }
    return false;
}

}  // namespace

bool CanAffectGoalCoords(const Match& match, TileSpeciality speciality, const Grid& grid, BoardMask goalCoords) {
    const Coords spawn = match.GetSpawnCoord();
    // A box around the spawn cell, with MaxBoardSide standing for no limit along a line. A row
    // breaker that appears at (4, 4) looks at rows 3 to 5 over their whole width, one row of slack
    // on each side.
    const auto anyWithin = [&](int columns, int rows, Source source) {
        for (const Coords coords : goalCoords) {
            const bool isNear = std::abs(coords.X - spawn.X) <= columns && std::abs(coords.Y - spawn.Y) <= rows;
            const Cell* cell = isNear ? grid.GetCell(coords) : nullptr;
            if (cell && CanDamageCell(grid, *cell, source, match.Kind)) return true;
        }
        return false;
    };
    switch (speciality) {
        case Piece::RowBreaker: return anyWithin(MaxBoardSide, 1, Source::LineBreakerArrowHor);
        case Piece::ColumnBreaker: return anyWithin(1, MaxBoardSide, Source::LineBreakerArrowVer);
        case Piece::Bomb: return anyWithin(3, 3, Source::Bomb);
        case Piece::ColorBomb: return CanColorBombAffect(grid, spawn, goalCoords);
        // Holds even when there are no goal positions, as a propeller picks its target anywhere on
        // the board.
        case Piece::Propeller: return true;
        default: throw std::invalid_argument(fmt::format("{} isn't supported!", speciality));
    }
}

TileSpeciality LineBreakerOf(const Match& match) {
    return match.GetSimplifiedDirections() == SimplifiedDirections::Vertical ? Piece::ColumnBreaker : Piece::RowBreaker;
}

BoardMask GoalReach::GetAffectedGoalCoords(const PossibleMove& move) {
    _affected = {};
    for (const Match& match : move.Matches) ApplyMatch(match);
    ApplyBoosterMove(move);
    // The store holds each tile as it was before its first hit. Clearing it afterwards matters as
    // much as the restoring, since an empty store is what tells the weight code that the board is
    // unchanged.
    for (const auto& [coords, tile] : _tilesToRestore) _grid.SetTile(*_grid.GetCell(coords), tile);
    _tilesToRestore.clear();
    return _affected;
}

bool GoalReach::MayRead(const PossibleMove& move, BoardMask cells) const {
    // Power-ups can reach far from the move, and propellers weigh the whole board, so no cell can
    // be ruled out for them.
    if (move.Type != PossibleMoveType::Simple) return true;
    // `ApplyMatch` looks into the goal positions beside each matched cell, and only into those.
    const BoardMask read = cells & _goalCoords;
    for (const Match& match : move.Matches) {
        for (const Coords from : match.GetAllCoords()) {
            for (const CardinalDirections side : GetAllStraight()) {
                const Cell* cell = _grid.GetCell(from + ToXY(side));
                if (cell && read.Contains(_grid.GetMainCellReference(*cell).Coords)) return true;
            }
        }
    }
    return false;
}

void GoalReach::ApplyMatch(const Match& match) {
    const Match::CoordsList cells = match.GetAllCoords();
    BoardMask matched;
    for (const Coords coords : cells) matched.Add(coords);
    // A cell that touches two matched cells, as in the inner corner of an L, takes one hit and not
    // two. The mask works by cell, so a large tile touched at two of its cells is hit twice and
    // adds two positions.
    BoardMask seen;
    for (const Coords from : cells) {
        for (const CardinalDirections side : GetAllStraight()) {
            const Coords coords = from + ToXY(side);
            Cell* cell = seen.Add(coords) ? _grid.GetCell(coords) : nullptr;
            if (!cell) continue;
            Cell& main = _grid.GetMainCellReference(*cell);
            if (!_goalCoords.Contains(main.Coords)) continue;
            // Matched cells come up here as neighbours of each other: in a line over columns 2 to
            // 4, column 2 is visited from column 3. This is how the floor under the match and the
            // matched tiles themselves are counted.
            if (matched.Contains(coords)) {
                const bool clearsFloor =
                    main.BackgroundCount >= 1 && (main.Tile || main.CanReceiveDirectDamageWhenCellIsEmpty());
                if (clearsFloor || (main.Tile && main.Tile->CanBeDamagedBy(Source::Match, match.Kind)))
                    _affected.Add(coords);
            } else if (main.Tile ? main.Tile->CanBeDamagedBy(Source::Adjacent, match.Kind)
                                 : main.CanReceiveAdjacentDamageWhenCellIsEmpty()) {
                ApplyDamageToTile(main, match.Kind);
                _affected.Add(coords);
            }
        }
    }
}

void GoalReach::ApplyBoosterMove(const PossibleMove& move) {
    switch (move.Type) {
        case PossibleMoveType::Simple: return;
        case PossibleMoveType::LineBreaker: return ApplyLineBreakerMove(move);
        case PossibleMoveType::Bomb: return ApplyBombMove(move);
        case PossibleMoveType::ColorBomb: return ApplyColorBombMove(move);
        case PossibleMoveType::Propeller: return ApplyPropellerMove(move);
        case PossibleMoveType::DoubleTap: break;
    }
    // Only a double tap gets here. GetSecondSpeciality gives None for this type of move, so a
    // tapped propeller makes a single flight.
    const Piece tapped = SpecialityAt(move.FirstCell);
    if (IsLineBreaker(tapped)) ApplyLineBreakerDamage(tapped, move.FirstCell);
    if (tapped == Piece::Bomb) ApplyBombDamage(move.FirstCell);
    if (tapped == Piece::Propeller) ApplyPropellerMove(move);
}

// The partner decides the effect, and each early return keeps a combination from also getting the
// plain blast around the second cell.
void GoalReach::ApplyBombMove(const PossibleMove& move) {
    const Piece second = GetSecondSpeciality(move);
    if (IsLineBreaker(second)) return ApplyCrossDamage(move.SecondCell, 1);
    if (second == Piece::Bomb || second == Piece::ColorBomb) return ApplyFullGridDamage();
    if (second != Piece::Propeller) return ApplyBombDamage(move.SecondCell);
    ApplyPropellerDamage(move.SecondCell);
    ApplyBombDamage(SelectComboTarget(Piece::Propeller));
}

void GoalReach::ApplyLineBreakerMove(const PossibleMove& move) {
    const Piece second = GetSecondSpeciality(move);
    if (IsLineBreaker(second)) return ApplyCrossDamage(move.SecondCell, 0);
    if (second == Piece::Bomb) return ApplyCrossDamage(move.SecondCell, 1);
    if (second == Piece::ColorBomb) return ApplyFullGridDamage();
    if (second != Piece::Propeller) return ApplyLineBreakerDamage(SpecialityAt(move.SecondCell), move.SecondCell);
    ApplyPropellerDamage(move.SecondCell);
    ApplyLineBreakerDamage(SpecialityAt(move.SecondCell), SelectComboTarget(Piece::Propeller));
}

// The take-off hits the first cell and its neighbours whatever the partner is. A pair of
// propellers takes off from both cells and then makes three flights, each with a target of its own
// choosing, which may be none.
void GoalReach::ApplyPropellerMove(const PossibleMove& move) {
    ApplyPropellerDamage(move.FirstCell);
    const Piece second = GetSecondSpeciality(move);
    if (IsLineBreaker(second)) return ApplyLineBreakerDamage(SpecialityAt(move.SecondCell), SelectComboTarget(second));
    if (second == Piece::Bomb) return ApplyBombDamage(SelectComboTarget(second));
    if (second == Piece::ColorBomb) return ApplyFullGridDamage();
    if (second != Piece::Propeller) return ApplyPropellerFlight(move.FirstCell, Source::Propeller);
    ApplyPropellerDamage(move.SecondCell);
    for (int flight = 0; flight < 3; ++flight) ApplyPropellerFlight(move.SecondCell, Source::PropellerCombo);
}

void GoalReach::ApplyColorBombMove(const PossibleMove& move) {
    TryDamageGoalCoord(*_grid.GetCell(move.FirstCell), Source::RemoveColorTiles);
    if (IsBoost(GetSecondSpeciality(move))) return ApplyFullGridDamage();

    // The colour comes from the cell that does not hold the colour bomb, whichever way round the
    // move is given. Without a tile there is no colour to remove.
    const bool bombIsSecond = SpecialityAt(move.SecondCell) == Piece::ColorBomb;
    const Tile* partner = _grid.GetTile(bombIsSecond ? move.FirstCell : move.SecondCell);
    if (!partner) return;
    const TileKinds kind = partner->Kind;
    for (const Coords coords : _goalCoords) {
        // The order of the conditions matters: the kind is checked before the hit, and the
        // neighbours are hit only if the coloured tile is itself a goal position that took damage.
        if (_grid.IsKindAt(coords, kind) && TryDamageGoalCoord(*_grid.GetCell(coords), Source::RemoveColorTiles, kind))
            Damage(_grid.GetAdjacentCells(coords), Source::AdjacentFromBoost, kind);
    }
}

void GoalReach::ApplyPropellerDamage(Coords centre) {
    TryDamageGoalCoord(*_grid.GetCell(centre), Source::Propeller);
    Damage(_grid.GetAdjacentCells(centre), Source::Propeller);
}

void GoalReach::ApplyPropellerFlight(Coords from, DamageSource source) {
    // Made at the first flight, with the weights that the board has then.
    if (!_propellerTargetSelector) {
        const bool isAsGiven = _tilesToRestore.empty();
        if (!_sharedWeights) {
            // Without shared weights the selector weighs the board on its own, and nothing is kept
            // for others.
            _propellerTargetSelector.emplace(_grid, _goals, _settings);
        } else if (isAsGiven && _givenWeights) {
            _propellerTargetSelector.emplace(_grid, _goals, _settings, *_givenWeights);
        } else {
            // On an unchanged board no weights are kept yet, or the branch above would have been
            // taken, so emplace overwrites nothing and gives the selector a place to leave them.
            // On a changed board it gets null, since weights that include hits must not pass for
            // those of the given board.
            _propellerTargetSelector.emplace(_grid, _goals, _settings, *_sharedWeights,
                                             isAsGiven ? &_givenWeights.emplace() : nullptr);
        }
    }
    if (Cell* target = _propellerTargetSelector->SelectTarget(from, Piece::None, _random))
        TryDamageGoalCoord(*target, source);
}

void GoalReach::ApplyCrossDamage(Coords centre, int reach) {
    // With reach 1 around (4, 4) this covers rows 3 to 5 and then columns 3 to 5. Cells where they
    // cross are hit twice, yet the mask counts each position once.
    for (int y = -reach; y <= reach; ++y) ApplyLineBreakerDamage(Piece::RowBreaker, centre + Coords{0, y});
    for (int x = -reach; x <= reach; ++x) ApplyLineBreakerDamage(Piece::ColumnBreaker, centre + Coords{x, 0});
}

void GoalReach::ApplyBombDamage(std::optional<Coords> centre) {
    // An empty centre means that a combination found no target, so the carried power-up hits
    // nothing.
    if (centre) Damage(_grid.GetCellsInSquare(*centre, 5), Source::Bomb);
}

void GoalReach::ApplyLineBreakerDamage(TileSpeciality speciality, std::optional<Coords> through) {
    if (!through) return;
    if (speciality == Piece::RowBreaker) return Damage(_grid.GetCellsInRow(through->Y), Source::LineBreakerArrowHor);
    Damage(_grid.GetCellsInColl(through->X), Source::LineBreakerArrowVer);
}

void GoalReach::ApplyFullGridDamage() { Damage(_grid.Cells(), Source::MultiBomb); }

void GoalReach::Damage(const CellRange<Cell>& cells, DamageSource source, TileKinds kind) {
    for (Cell& cell : cells) TryDamageGoalCoord(cell, source, kind);
}

bool GoalReach::TryDamageGoalCoord(Cell& cell, DamageSource source, TileKinds kind) {
    // The goal check goes by the cell itself, while CanDamageCell looks at its main cell. The
    // result tells the colour bomb whether to hit the neighbours too.
    if (!_goalCoords.Contains(cell.Coords) || !CanDamageCell(_grid, cell, source, kind)) return false;
    ApplyDamageToTile(cell, kind);
    _affected.Add(cell.Coords);
    return true;
}

// Keeps two hits of one colour from counting the same bottle or stick twice.
void GoalReach::ApplyDamageToTile(Cell& cell, TileKinds kind) {
    const bool isSoda = cell.HasSpeciality(Piece::Soda);
    if (!isSoda && !cell.HasSpeciality(Piece::DynamiteBox)) return;
    using enum TileParamEnum;
    const auto [slots, colors, count] = isSoda ? std::tuple(SodaSlots, SodaColors, SodaBottlesCount)
                                               : std::tuple(DynamiteBoxSlots, DynamiteBoxColors, DynamiteSticksCount);
    Tile& tile = _grid.MutableTile(cell);
    // The copy must be made before the first SetParam. As try_emplace keeps an existing entry,
    // later hits on the same tile do not replace the untouched copy.
    _tilesToRestore.try_emplace(cell.Coords, tile);
    for (int slot = 0; slot < slots.Count; ++slot) {
        // One hit empties one slot and stops. With slots 2, 3, 2 and a count of 3, a hit of
        // encoded colour 2 leaves 0, 3, 2 and a count of 2; the next leaves 0, 3, 0 and 1; a third
        // finds no slot and changes nothing.
        if (slots.GetColorNumFromState(tile.GetParam(colors), slot) != ColorSlots::ColorToEncodedNum(kind)) continue;
        tile.SetParam(colors, slots.SetColorNumInState(tile.GetParam(colors), 0, slot));
        return tile.SetParam(count, tile.GetParam(count) - 1);
    }
}

TileSpeciality GoalReach::SpecialityAt(Coords coords) const {
    const Tile* tile = _grid.GetTile(coords);
    return tile ? tile->Speciality : Piece::None;
}

TileSpeciality GoalReach::GetSecondSpeciality(const PossibleMove& move) const {
    if (!_grid.GetTile(move.FirstCell) || !_grid.GetTile(move.SecondCell)) return Piece::None;
    const Piece first = SpecialityAt(move.FirstCell);
    // Gives the tile on the other side from the power-up that names the move. For a bomb move with
    // a propeller first and the bomb second, the first cell does not lead, so the answer is the
    // propeller.
    const auto partnerOf = [&](bool firstLeads) { return firstLeads ? SpecialityAt(move.SecondCell) : first; };
    switch (move.Type) {
        case PossibleMoveType::LineBreaker: return partnerOf(IsLineBreaker(first));
        case PossibleMoveType::Bomb: return partnerOf(first == Piece::Bomb);
        case PossibleMoveType::ColorBomb: return partnerOf(first == Piece::ColorBomb);
        case PossibleMoveType::Propeller: return partnerOf(first == Piece::Propeller);
        default: return Piece::None;
    }
}

std::optional<Coords> GoalReach::SelectComboTarget(TileSpeciality carried) {
    const auto* weights = GivenWeights();
    const Cell* target = ComboTargetSelector().SelectTarget(carried, {}, _random, weights);
    return target ? std::optional(target->Coords) : std::nullopt;
}

PropellerComboTargetSelector& GoalReach::ComboTargetSelector() {
    if (!_comboTargetSelector) _comboTargetSelector.emplace(_grid, _goals, _settings, _sharedWeights);
    return *_comboTargetSelector;
}

const std::array<PropellerTargetInfo, MaxBoardCells>* GoalReach::GivenWeights() {
    // Only the shared weights are worth keeping: a board of its own is weighed at most once or twice.
    if (!_sharedWeights || !_tilesToRestore.empty()) return nullptr;
    // Filled once and kept for later moves, which holds only because every call puts the board
    // back. The board must not be changed from outside between calls.
    if (!_givenWeights) ComboTargetSelector().DetermineAllWeights(_givenWeights.emplace());
    return &*_givenWeights;
}

}  // namespace QFN::Match3
