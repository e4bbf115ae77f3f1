// Finds the matches on a board and the moves that the player could make. Never changes the board. The order of the
// results breaks ties in the rules and the hints.
#pragma once

#include "match3/actions/PlayerInput.h"
#include "match3/engine/PossibleMove.h"

#include <memory>

namespace QFN::Match3::SearchMatchesSystem {

/// The colours in which the tiles of a board match, read into a table with an empty rim, for questions about the
/// whole board. A caller that then changes the colours of some cells alone, as the definition of new tiles does,
/// reads those cells again with `Reread` instead of the whole board.
class MatchingColors {
public:
    /// No cell has a colour.
    MatchingColors() = default;
    explicit MatchingColors(const Grid& grid);
    /// Reads the cells again; every other cell must be as it was.
    void Reread(const Grid& grid, BoardMask cells);
    /// Forgets the colours of the cells beyond the board's sides, which the board's own questions about a cell do not
    /// see.
    void KeepWithin(const Grid& grid);
    /// Gives the cell the colour in which its tile would match were it of `kind`, the board left as it is.
    void Plant(const Cell& cell, TileKinds kind);
    void Set(Coords coords, TileKinds kind) { _kinds[coords.Y + 1][coords.X + 1] = kind; }

    TileKinds operator()(Coords coords) const { return _kinds[coords.Y + 1][coords.X + 1]; }
    [[nodiscard]] const TileKinds* At(Coords coords) const { return &_kinds[coords.Y + 1][coords.X + 1]; }
    /// How far apart two cells lie in the table.
    static constexpr int Offset(Coords step) { return step.Y * Stride + step.X; }
    /// Bit x is set when the cell (x, y) has a colour and its neighbour `step` away the same one.
    [[nodiscard]] unsigned SameColorAs(int y, Coords step) const;
    /// Bit x is set when the cell (x, y) of the largest board has no colour.
    [[nodiscard]] unsigned ColorlessIn(int y) const;

    bool operator==(const MatchingColors&) const = default;

private:
    friend class KeptColors;
    static constexpr int Stride = 16;
    /// Where the entry of a position lies in the table, counted row by row: `_kinds[place / Stride][place % Stride]`.
    static constexpr int Place(Coords coords) { return (coords.Y + 1) * Stride + coords.X + 1; }
    /// `Place` of each place of a board's tables (`BoardIndex`), for a read that walks the board by places.
    static constexpr std::array<std::uint8_t, 128> TablePlaces = [] {
        std::array<std::uint8_t, 128> places{};
        for (int index = 0; index < 128; ++index) {
            const Coords coords = BoardCoords(index);
            places[std::size_t(index)] = std::uint8_t((coords.Y + 1) * Stride + coords.X + 1);
        }
        return places;
    }();

    /// A row more than the rims, for the last row's sixteenth cell.
    TileKinds _kinds[MaxBoardSide + 3][Stride] = {};
};

class SwapPlanes;

/// The colours of one board kept from one question to the next, as the searches after each sub-step of a move ask
/// them: read whole at first and whenever the board is another, and after that again only at the cells that the board
/// noted as changed since the last question (`Grid::TakeChangedCells`), which include those whose ivy or cover came or
/// went.
class KeptColors {
public:
    [[nodiscard]] const MatchingColors& Read(Grid& grid);
    /// `FindAllMatches` on the colours that `Read` answers. The answer hangs on the colours alone, so a board whose
    /// colours are still those of a search that found no match is not searched again: most sub-steps of a fall change
    /// none, as a tile in the air has no colour.
    void FindAllMatches(Grid& grid, MatchList& matches);
    /// `AreNoMatches` on the colours that `Read` answers, known without a look while they are those of a search
    /// that found no match.
    [[nodiscard]] bool AreNoMatches(Grid& grid);
    /// `SearchForAnyPossibleMove` on the colours that `Read` answers, as the search at a move's end asks it. It builds
    /// the swaps' planes of the board, which then answer the swaps at once and are kept for the bot's pick of the
    /// next move (`KeptPlanes`).
    [[nodiscard]] bool AnyPossibleMove(Grid& grid, bool leaveOutColorBomb);
    /// The planes that the last `AnyPossibleMove` built, while the board notes no change since and they can answer
    /// its swaps; null otherwise.
    [[nodiscard]] const SwapPlanes* KeptPlanes(Grid& grid);

private:
    /// Works out again the bits of the rows that changed.
    void FollowRows(const Grid& grid);

    MatchingColors _colors;
    Grid::ChangeMark _mark;
    /// The last search found no match, and no colour changed since.
    bool _isMatchless = false;
    /// For each row, bit x where the cell (x, y) has a colour and its east, or its north, neighbour the same, as
    /// the last search found them; a row whose colours or whose next row's changed since is worked out again.
    std::array<std::uint16_t, MaxBoardSide + 1> _sameEast{};
    std::array<std::uint16_t, MaxBoardSide + 1> _sameNorth{};
    std::uint32_t _rowsChanged = ~0u;
    /// The planes of the last `AnyPossibleMove`, made at the first and built again in their room at each. A copy
    /// takes none, and builds them again when asked.
    struct PlanesRoom {
        PlanesRoom();
        PlanesRoom(const PlanesRoom& other);
        PlanesRoom& operator=(const PlanesRoom& other);
        ~PlanesRoom();

        std::unique_ptr<SwapPlanes> Planes;
        Grid::ChangeMark Mark;
        bool AreKept = false;
    };
    PlanesRoom _planes;
};

/// Rows from the bottom, then columns from the west, then squares column by column.
[[nodiscard]] MatchList FindAllMatches(const Grid& grid);
/// The same on colours read before: `colors` must be those of `grid`.
[[nodiscard]] MatchList FindAllMatches(const MatchingColors& colors, const Grid& grid);
/// The same into `matches`, in place of what it held, keeping its room.
void FindAllMatches(const MatchingColors& colors, const Grid& grid, MatchList& matches);
[[nodiscard]] bool AreNoMatches(const Grid& grid);
/// The same on colours read before: `colors` must be those of `grid`.
[[nodiscard]] bool AreNoMatches(const MatchingColors& colors, const Grid& grid);
/// The same where `colors` differ from those of a board without a match only in the rows from `firstRow` to
/// `lastRow`, as the refill's colourings of new tiles do: only the matches that reach those rows are looked for.
[[nodiscard]] bool AreNoMatchesInRows(const MatchingColors& colors, const Grid& grid, int firstRow, int lastRow);
/// Adds the row, the column and the squares through the cell, unless `matches` holds them already.
void FindMatchForCell(const Grid& grid, const Cell& cell, MatchList& matches);
/// The same into a list that holds no others.
[[nodiscard]] CellMatchList FindMatchForCell(const Grid& grid, const Cell& cell);
/// The same on colours read before, which must be those of the board within its sides and none beyond them.
[[nodiscard]] CellMatchList FindMatchForCell(const MatchingColors& colors, Coords coords);
void FindMatchesForCells(const Grid& grid, const Cell& firstCell, const Cell& secondCell, MatchList& matches);
[[nodiscard]] bool HasMatchForCell(const Grid& grid, const Cell& cell);

/// The move that two swapped tiles make without a match, if any: a combination, or `Simple` for one power-up.
[[nodiscard]] std::optional<PossibleMoveType> CheckForSpecialMove(const std::optional<Tile>& tile,
                                                                  const std::optional<Tile>& otherTile);
/// The swap of two neighbours, when it is allowed and makes a match.
[[nodiscard]] std::optional<PossibleMove> TryFindPossibleMoveBetweenCells(const Grid& grid, const Cell& firstCell,
                                                                          const Cell& secondCell,
                                                                          bool leaveOutColorBomb);

/// Whether the swap of two neighbours is allowed and makes a match.
[[nodiscard]] bool IsPossibleMoveBetweenCells(const Grid& grid, const Cell& firstCell, const Cell& secondCell,
                                              bool leaveOutColorBomb);

/// The swaps that make a match, then the moves of power-ups.
[[nodiscard]] PossibleMoves SearchForAllPossibleMoves(const Grid& grid);
[[nodiscard]] PossibleMoves SearchForAllSimplePossibleMoves(const Grid& grid);
[[nodiscard]] PossibleMoves SearchForAllSpecialPossibleMoves(const Grid& grid);
/// These add to a list that the caller reuses.
void SearchForAllPossibleMovesNoAlloc(const Grid& grid, PossibleMoves& moves);
void SearchForAllSimplePossibleMovesNoAlloc(const Grid& grid, PossibleMoves& moves);
void SearchForAllSpecialPossibleMovesNoAlloc(const Grid& grid, PossibleMoves& moves);
/// One of the moves of `SearchForAllPossibleMoves`, with one draw, and without its matches; nothing, and no draw, when
/// there is none.
[[nodiscard]] std::optional<PossibleMove> PickAnyPossibleMove(const Grid& grid, RandomSystem& random);
/// The same on the planes that `colors` kept of `grid` since the search at the last move's end, where the board is
/// as it was then.
[[nodiscard]] std::optional<PossibleMove> PickAnyPossibleMove(KeptColors& colors, Grid& grid, RandomSystem& random);

/// The search of all moves on boards that differ only in the colours of some cells, as the assist's colourings do: a
/// swap whose test reads none of those cells answers alike on every one of them, and is tested once.
class SharedSimpleMoves {
public:
    /// Tests every swap of `grid`.
    SharedSimpleMoves(const Grid& grid, BoardMask changingCells);

    /// The swaps that make a match on every board, in the order of the search.
    [[nodiscard]] const PossibleMoves& Shared() const { return _shared; }
    /// What `SearchForAllPossibleMovesNoAlloc` adds for one of the boards but the shared swaps: the other swaps that
    /// make a match, then the moves of power-ups on pairs that no swap has listed.
    void SearchOthers(const Grid& grid, PossibleMoves& moves) const;

private:
    struct Special {
        Coords First;
        Coords Second;
        PossibleMoveType Type;
        /// A colour bomb's tap, which needs a colour on the board to take.
        bool IsColorBombTap;
    };

    PossibleMoves _shared;
    /// The swaps that read a changing cell, each from its south or west cell.
    std::vector<std::pair<Coords, Coords>> _others;
    /// The moves of power-ups, in the order of the search, the same on every board.
    std::vector<Special> _special;
    bool _hasColorBombTap = false;
};

[[nodiscard]] bool SearchForAnyPossibleMove(const Grid& grid, bool leaveOutColorBomb);
/// The same on colours read before: `colors` must be those of `grid`.
[[nodiscard]] bool SearchForAnyPossibleMove(const MatchingColors& colors, const Grid& grid, bool leaveOutColorBomb);
/// Whether the cell makes a match with its north or its east neighbour.
[[nodiscard]] bool SearchForAnyPossibleMove(const Grid& grid, const Cell& cell);
[[nodiscard]] bool SearchForAnySpecialPossibleMove(const Grid& grid, bool leaveOutColorBomb);
/// Starts only from cells with a tile, so it misses a swap south or west into an empty cell.
[[nodiscard]] bool SearchForAnySimplePossibleMove(const Grid& grid, bool leaveOutColorBomb);
/// Whether one of the moves of `SearchForAllSimplePossibleMoves` has matches for which `wanted` holds; it stops at the
/// first.
[[nodiscard]] bool SearchForAnySimplePossibleMove(const Grid& grid, bool (*wanted)(const PossibleMove::MatchSet&));
/// Whether a match of four or five, a line or a square, is among those of a swap of `SearchForAllSimplePossibleMoves`:
/// the swaps after which the lucky refill stops. `colors` must be those of `grid`.
[[nodiscard]] bool SearchForAnyPowerUpSwap(const MatchingColors& colors, const Grid& grid);
/// Whether the matches of a swap hold a line of four or five, or a square.
[[nodiscard]] bool MakesPowerUp(const PossibleMove::MatchSet& matches);
/// Whether the board holds a power-up that the player can use.
[[nodiscard]] bool AreAnyBoost(const Grid& grid);

[[nodiscard]] IPlayerInput ToPlayerInput(const PossibleMove& move);

}  // namespace QFN::Match3::SearchMatchesSystem
