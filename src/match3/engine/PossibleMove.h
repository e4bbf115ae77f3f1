#pragma once

#include "match3/model/Match.h"

namespace QFN::Match3 {

QFN_ENUM(PossibleMoveType, int, Simple, LineBreaker, Bomb, ColorBomb, DoubleTap = 5, Propeller);
QFN_ENUM(PossibleMoveDir, int, Unknown, Hor, Ver);

/// A swap or a double tap that the player could make. It describes a board only until that board changes.
struct PossibleMove {
    /// Two lines and four squares through each of the two cells.
    using MatchSet = InlineVector<Match, 12>;

    /// In board order; the same cell twice for a double tap.
    Coords FirstCell = Coords::OutOfGrid;
    Coords SecondCell = Coords::OutOfGrid;
    /// Empty for a move of power-ups.
    MatchSet Matches;
    PossibleMoveType Type = PossibleMoveType::Simple;

    PossibleMove() = default;
    PossibleMove(Coords cell, Coords otherCell, const MatchSet& matches = {},
                 PossibleMoveType type = PossibleMoveType::Simple)
        : FirstCell(std::min(cell, otherCell)), SecondCell(std::max(cell, otherCell)), Matches(matches), Type(type) {}

    /// The same two cells, whatever happens there.
    bool operator==(const PossibleMove& other) const {
        return FirstCell == other.FirstCell && SecondCell == other.SecondCell;
    }

    /// A double tap counts as vertical.
    [[nodiscard]] PossibleMoveDir DirType() const;
    /// Where the tile at `coords` travels. Throws for a double tap and for a cell that the move does not touch.
    [[nodiscard]] CardinalDirections GetMoveDirectionForTile(Coords coords) const;
    [[nodiscard]] bool HasCoord(Coords coords) const { return coords == FirstCell || coords == SecondCell; }
    [[nodiscard]] bool HasSpeciality(const Grid& grid, TileSpeciality speciality) const;
    [[nodiscard]] int GetLongestMatchLength() const;
    /// The largest sum of match lengths in one colour.
    [[nodiscard]] int GetMaxEqualMatchesLength() const;
    /// The two cells, then the other cells of each match. A cell of two matches comes twice, here and below.
    [[nodiscard]] std::vector<Coords> GetAllInvolvedCoords() const;
    [[nodiscard]] std::vector<Coords> GetAllMatchedCoords() const;
    [[nodiscard]] std::string ToString() const;
};

/// Moves in the order found, one for each pair of cells.
using PossibleMoves = std::vector<PossibleMove>;

inline namespace PossibleMoveExtensions {

/// The first move of the highest type. Both throw without a move.
[[nodiscard]] const PossibleMove& GetBestSpecial(std::span<const PossibleMove> moves);
/// Despite the name, the first move whose longest match is shortest; among those, the one with the most matches.
[[nodiscard]] const PossibleMove& GetLongest(std::span<const PossibleMove> moves);

}  // namespace PossibleMoveExtensions
}  // namespace QFN::Match3
