/*
 * Answers questions about one candidate move from its two cells and its stored matches, without
 * searching the board. Direction is worked out from the cells alone, while lengths and cell lists
 * come from the matches, so a move of power-ups gives zero lengths and empty match lists. The two
 * choosers at the end rank a span of moves through one shared helper.
 */
#include "match3/engine/PossibleMove.h"

#include "match3/model/TileKindCounts.h"

namespace QFN::Match3 {
namespace {

// Equal ranks go to the earlier move, so the order of the span decides ties. The result refers
// into the caller's span and lives no longer than its moves.
const PossibleMove& FirstWithLowest(std::span<const PossibleMove> moves, auto rank) {
    if (moves.empty()) throw std::invalid_argument("[PossibleMove] There is no move to choose from");
    return *std::ranges::min_element(moves, {}, rank);
}

}  // namespace

PossibleMoveDir PossibleMove::DirType() const {
    if (FirstCell.X == SecondCell.X) return PossibleMoveDir::Ver;
    return FirstCell.Y == SecondCell.Y ? PossibleMoveDir::Hor : PossibleMoveDir::Unknown;
}

CardinalDirections PossibleMove::GetMoveDirectionForTile(Coords coords) const {
    if (DirType() == PossibleMoveDir::Unknown) throw std::logic_error("The DirType is undefined");
    const bool horizontal = DirType() == PossibleMoveDir::Hor;
    const int Coords::* axis = horizontal ? &Coords::X : &Coords::Y;
    // Position of this tile minus that of the other cell. With cells (1,4) and (2,4), the tile at
    // (1,4) gives 1 - 2 = -1 and travels E; the one at (2,4) gives 1 and travels the opposite way.
    // A double tap gives 0 and throws.
    const int delta = coords.*axis - (coords.*axis == FirstCell.*axis ? SecondCell : FirstCell).*axis;
    if (std::abs(delta) != 1) throw std::logic_error("GetMoveDirectionForTile: delta is wrong");
    const CardinalDirections forwards = horizontal ? CardinalDirections::E : CardinalDirections::N;
    return delta < 0 ? forwards : Reversed(forwards);
}

bool PossibleMove::HasSpeciality(const Grid& grid, TileSpeciality speciality) const {
    return grid.HasSpecAt(FirstCell, speciality) || grid.HasSpecAt(SecondCell, speciality);
}

int PossibleMove::GetLongestMatchLength() const {
    return Matches.empty() ? 0 : std::ranges::max(Matches, {}, &Match::Length).Length;
}

int PossibleMove::GetMaxEqualMatchesLength() const {
    TileKindCounts lengths;
    for (const Match& match : Matches) {
        // Lengths add up by colour: matches of 3 and 4 in one colour count as 7.
        if (IsColored(match.Kind)) lengths.Add(match.Kind, match.Length);
    }
    return lengths.MostFrequent().Count;
}

std::vector<Coords> PossibleMove::GetAllInvolvedCoords() const {
    std::vector<Coords> cells = GetAllMatchedCoords();
    // Dropped here because both cells are put in front next, and would otherwise be repeated.
    std::erase_if(cells, [this](Coords coords) { return HasCoord(coords); });
    cells.insert(cells.begin(), {FirstCell, SecondCell});
    return cells;
}

std::vector<Coords> PossibleMove::GetAllMatchedCoords() const {
    std::vector<Coords> cells;
    for (const Match& match : Matches) std::ranges::copy(match.GetAllCoords(), std::back_inserter(cells));
    return cells;
}

std::string PossibleMove::ToString() const {
    std::string text = FirstCell.ToString() + " " + SecondCell.ToString() + " ";
    for (const Match& match : Matches) text += match.ToString() + " ";
    return text;
}

const PossibleMove& PossibleMoveExtensions::GetBestSpecial(std::span<const PossibleMove> moves) {
    return FirstWithLowest(moves, [](const PossibleMove& move) { return -int(move.Type); });
}

const PossibleMove& PossibleMoveExtensions::GetLongest(std::span<const PossibleMove> moves) {
    return FirstWithLowest(moves, [](const PossibleMove& move) {
        // Ranks (3,-1), (3,-2) and (5,-1) choose the second. A move without matches ranks (0,0),
        // ahead of them all.
        return std::pair(move.GetLongestMatchLength(), -int(move.Matches.size()));
    });
}

}  // namespace QFN::Match3
