#pragma once

#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "match3/model/Grid.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {

QFN_ENUM(MatchType, std::uint8_t, Normal, Square);

/// Tiles of one colour in a line of three or more, or in a 2 by 2 square.
struct Match {
    using CoordsList = InlineVector<Coords, MaxBoardSide>;

    /// The first cell of a line; the bottom-left cell of a square.
    Coords Start;
    int Length = 0;
    /// From `Start` along a line; `None` for a square.
    CardinalDirections Direction = CardinalDirections::None;
    TileKinds Kind = TileKinds::None;
    Match3::MatchType MatchType = Match3::MatchType::Normal;

    /// The colour takes no part.
    bool operator==(const Match& other) const {
        return Start == other.Start && Length == other.Length && Direction == other.Direction &&
               MatchType == other.MatchType;
    }

    [[nodiscard]] bool IsSquare() const { return MatchType == Match3::MatchType::Square; }
    /// A square ranks between lines of three and of four.
    [[nodiscard]] float DefaultPriority() const { return IsSquare() ? 3.5f : float(Length); }
    [[nodiscard]] Coords GetCoords(int offset) const;
    [[nodiscard]] CoordsList GetAllCoords() const;
    /// A line from its third-last cell on, then from its start.
    [[nodiscard]] CoordsList GetAllCoordsStartingInTheMiddle() const;
    [[nodiscard]] bool Contains(Coords coords) const;
    [[nodiscard]] bool AnyOverlap(const Match& other) const;
    /// The cell in which two matches cross.
    [[nodiscard]] std::optional<Coords> EdgeIntersect(const Match& other) const;
    /// Where the power-up made from this match goes when nothing is preferred.
    [[nodiscard]] Coords GetSpawnCoord() const;
    /// A preferred cell (drawn when several lie in the match), else that of the tile that came to rest last (the ids
    /// are oldest first), else the default.
    [[nodiscard]] Coords GetSpawnCoord(std::span<const Coords> preferredCoords, std::span<const int> lastSettledTileIds,
                                       const Grid& grid, RandomSystem& random) const;
    /// Lines only.
    [[nodiscard]] SimplifiedDirections GetSimplifiedDirections() const;
    /// The straight directions in which the neighbour of `coords` is not part of the match.
    [[nodiscard]] CardinalDirections GetMatchAdjacentShape(Coords coords) const;
    /// Appends the straight neighbours of every cell that `coords` lacks, the match's own and those off the board too.
    void GetMatchAdjacentCoords(std::vector<Coords>& coords) const;
    [[nodiscard]] std::string ToString() const;
};

/// Matches in the order found, each once.
using MatchList = std::vector<Match>;
/// The matches through one cell, in the order found: a row, a column and up to four squares.
using CellMatchList = InlineVector<Match, 6>;

/// An attempt's room for the matches of its searches, which a thread's games and look-aheads make one after another.
using KeptMatchList = KeptList<MatchList>;

/// The cells that some matches cover; equal sets mean the same cells, however the matches split them.
using SortedCoordsSet = BoardMask;
[[nodiscard]] SortedCoordsSet ToSortedCoordsSet(std::span<const Match> matches);
/// Appends the straight neighbours of the matches' cells, those off the board too, that no match covers and `coords`
/// lacks, each once: what `Match::GetMatchAdjacentCoords` of each match in turn appends, less the matched cells.
void AppendCellsBesideMatches(std::span<const Match> matches, std::pmr::vector<Coords>& coords);

/// A marked cell counts once for each match that covers it.
[[nodiscard]] int CountAssistMarkers(const Grid& grid, std::span<const Match> matches);

inline namespace MatchHelper {

/// Bottom left, bottom right, top left, top right.
[[nodiscard]] Coords SquareCoordsFromIndex(int index, Coords squareBottomLeftCoords);
[[nodiscard]] bool WillTileDieIfHit(const Tile& tile);
[[nodiscard]] inline bool WillTileDieIfHit(const std::optional<Tile>& tile) { return tile && WillTileDieIfHit(*tile); }

}  // namespace MatchHelper

/// Drop items that the level editor schedules: the spawner cells, and after how many moves.
struct StashedDropItem {
    std::vector<Coords> Spawners;
    int Moves = 0;
};

}  // namespace QFN::Match3
