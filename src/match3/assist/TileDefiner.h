#pragma once

#include "match3/actions/IRootSimulationHandler.h"
#include "match3/goals/TileKindsBag.h"

namespace QFN::Match3 {

namespace SearchMatchesSystem {
class KeptColors;
class MatchingColors;
}  // namespace SearchMatchesSystem

/// Tries colours on the tiles of a board that were undefined when it was made. Every definition starts afresh and
/// leaves its colours on the board, so an attempt costs no copy. The board must outlive it.
class TileDefiner {
public:
    /// A colour for each of those tiles, in board order.
    using Colors = InlineVector<TileKinds, MaxBoardCells>;

    /// `boardColors`, when given, are the colours that the simulation keeps of `grid`, from which a brute definition
    /// starts where it would read the whole board.
    TileDefiner(Grid& grid, std::span<const TileKinds> usedKinds, RandomSystem& random,
                SearchMatchesSystem::KeptColors* boardColors = nullptr);

    /// The least helpful colours: no line, and no move, where that can be avoided.
    void MinimumDefine();
    /// No line where that can be avoided. `byDensity` prefers the colours that are rare where the tile lands.
    void StandardDefine(bool byDensity = false);
    /// Repeats that until the board has no match, and a move if required; the 101st attempt stands in any case.
    void BruteDefine(bool possibleMovesRequired);
    /// Looks for a board on which the next move can make a power-up.
    void GoodLuckDefine(bool possibleMovesRequired);
    /// The least promising of ten boards that have a move.
    void HardLuckDefine();

    /// The positions of the tiles that were undefined when it was made.
    [[nodiscard]] const BoardMask& Undefined() const { return _undefined; }
    [[nodiscard]] Colors GetColors() const;
    void SetColors(const Colors& colors);

    /// Gives the colours to the undefined tiles of a board, this one or the one that it was copied from, and logs them.
    void CopyDefinitions(Grid& destination, IRootSimulationHandler& handler) const;

private:
    /// Whether a swap on the board as it stands makes a line of four or five, or a square.
    [[nodiscard]] bool HasPowerUpMove();
    /// Finds the undefined tiles, and the open cells, of a board without TNT from its colours, `colors` being those of
    /// `_grid`.
    void FindUndefinedAmongColorless(const SearchMatchesSystem::MatchingColors& colors);
    /// Whether an open cell holds one of the tiles that were undefined when it was made.
    [[nodiscard]] bool IsNew(const Cell& openCell) const;
    void Undefine();
    void Define(auto drawKind);
    /// What that many standard definitions in a row would draw, worked out on the colours alone; the last stands.
    /// `colors`, when given, are those in which the board's tiles match, with any colours at the new tiles; they end
    /// with the colours in which the new tiles then match.
    void RepeatStandardDefine(int times, SearchMatchesSystem::MatchingColors* colors = nullptr);
    void RemoveTileKindsWithMove(Cell& cell);
    [[nodiscard]] TileKinds DrawByDensity(Coords coords);

    Grid& _grid;
    std::span<const TileKinds> _usedKinds;
    RandomSystem& _random;
    SearchMatchesSystem::KeptColors* _boardColors;
    TileKindsBag _bag;
    /// The cells with an undefined tile or an undefined TNT colour, in board order.
    InlineVector<Cell*, MaxBoardCells> _openCells;
    BoardMask _undefined;
    /// Every open cell holds such a tile, and stands at its own position on the board, as on a board without TNT.
    bool _allOpenAreNew = false;
};

/// How much the board's swaps promise; the largest float when one makes a line of five.
[[nodiscard]] float ScoreGrid(const Grid& grid);

}  // namespace QFN::Match3
