#include "match3/engine/SearchMatchesSystem.h"

#include "match3/model/M3Debug.h"
#include "match3/model/ThreadsSpare.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QFN::Match3::SearchMatchesSystem {
namespace {

constexpr Coords East{1, 0};
constexpr Coords North{0, 1};
constexpr Coords DirectionsToCheckForSimple[] = {North, East};
constexpr Coords DirectionsToCheckForSpecial[] = {North, East, {0, -1}, {-1, 0}};
static_assert(DirectionsToCheckForSpecial[0] == North && DirectionsToCheckForSpecial[1] == East &&
                  DirectionsToCheckForSpecial[2] == Coords{0, -1} && DirectionsToCheckForSpecial[3] == Coords{-1, 0},
              "the walks of the power-ups' moves read the rows of bits north, east, south and west in this order");

/// The colour in which a tile standing in `cell` matches; `None` when it does not.
TileKinds MatchingKind(const Cell& cell, const std::optional<Tile>& tile) {
    return cell.IsBaseCellMatchable() && IsMatchable(tile) ? tile->Kind : TileKinds::None;
}

/// The matching colours of a board, read as they are needed: for questions about a cell or two.
struct LiveColors {
    const Grid& Board;

    TileKinds operator()(Coords coords) const {
        const Cell* cell = Board.GetCell(coords);
        return cell ? MatchingKind(*cell, cell->Tile) : TileKinds::None;
    }
};

/// The same, read once into a table: for questions about the whole board.
using ColorTable = MatchingColors;

bool IsPowerUp(const Cell& cell) {
    return cell.Tile && (cell.Tile->Is(TileState::TriggerByDTap) || cell.Tile->IsBoost());
}

}  // namespace

/// Every swap of the board with its east and its north neighbour tested at once, on one plane of bits a colour: bit x
/// of a row stands for the cell (x, y). The answers are those of `SwapMatches` on a board on which no match stands
/// yet, so a board with a match, or with a colour that has no plane, is left to the tests of one swap at a time.
class SwapPlanes {
    /// A row of a plane, bit x for the column x, with room for the two columns that a shift moves past its east side.
    using Bits = std::uint16_t;
    static_assert(MaxBoardSide + 2 <= 16);

public:
    SwapPlanes() = default;
    explicit SwapPlanes(const Grid& grid) {
        // Kept apart from the members while the cells are read, and given to them at the end.
        unsigned planesUsed = 0;
        // The other cells, read after the plain ones so that the loop over those stays short.
        std::array<const Cell*, MaxBoardCells> hindered;
        std::size_t hinderedCount = 0;
        // The planes take no order from the cells, so they are read as the board stores them.
        for (const Cell& cell : grid.StoredCells()) {
            if (!IsPlainOnBareFloor(cell)) {
                hindered[hinderedCount++] = &cell;
                continue;
            }
            const std::size_t row = std::size_t(cell.Coords.Y) + Margin;
            const auto bit = Bits(1u << cell.Coords.X);
            if (const TileKinds kind = cell.Tile->Kind; IsColored(kind)) {
                const int plane = int(kind) - int(TileKinds::Error);
                if (plane >= Planes) return;
                _colors[std::size_t(plane)][row] |= bit;
                planesUsed |= 1u << plane;
            }
            _free[row] |= bit;
        }
        for (std::size_t index = 0; index < hinderedCount; ++index) {
            if (!ReadHindered(*hindered[index], planesUsed)) return;
        }
        _inBoardOrder = grid.IsSortedInBoardOrder();
        _planesUsed = planesUsed;
        _isUsable = Test(grid.Height);
        _isWithinSize = std::ranges::none_of(std::span(hindered).first(hinderedCount),
                                             [&](const Cell* cell) { return !grid.Contains(cell->Coords); }) &&
                        FreeWithinSize(grid);
    }

    /// False when the board must be tested one swap at a time.
    [[nodiscard]] bool IsUsable() const { return _isUsable; }
    /// Whether every cell that the board stores lies within its size, where a table of its colours (`MatchingColors`)
    /// holds the colours that the planes were read from: the planes then answer as the tests of one swap on the table.
    [[nodiscard]] bool IsWithinSize() const { return _isWithinSize; }
    /// Takes again the order of the board's cells, which a sort changes without a note of the board.
    void FollowOrder(const Grid& grid) { _inBoardOrder = grid.IsSortedInBoardOrder(); }

    bool operator==(const SwapPlanes&) const = default;

private:
    /// Whether the plain cells, which are all free, lie within the board's size: checked on the rows of free cells.
    [[nodiscard]] bool FreeWithinSize(const Grid& grid) const {
        const int width = std::clamp(grid.Width, 0, MaxBoardSide);
        const int height = std::clamp(grid.Height, 0, MaxBoardSide);
        for (int y = 0; y < MaxBoardSide; ++y) {
            const unsigned free = _free[std::size_t(y) + Margin];
            if ((y < height ? free >> width : free) != 0) return false;
        }
        return true;
    }

    /// Most cells hold a plain tile on a bare floor, which the constructor reads with one test of the cell and one of
    /// the tile. Such a cell answers every test of the general reading at once: it is swappable (none of the states
    /// that `IsBaseCellSwappable` refuses, not covered, and a tile that is not `NotSwappable`), its colour matches
    /// where it has one (no ivy, not covered, and none of `InTransitionNotMatchable`, so `IsMatchable` is
    /// `IsColored`), it is no power-up (neither `TriggerByDTap` nor a boost), and it has no walls.
    [[nodiscard]] static bool IsPlainOnBareFloor(const Cell& cell) {
        using enum CellState;
        constexpr CellState Hindering =
            IsCracked | NotShuffable | Ivy | Water | FlagEnd | Wall | InvisibleWall | DestructibleWall;
        constexpr TileState Special = TileState::TriggerByDTap | TileState::NotSwappable | InTransitionNotMatchable;
        return cell.Tile && cell.IsNoneOf(Hindering) && !cell.HasMultiSizeCellReference() &&
               cell.Tile->IsNoneOf(Special) && !cell.Tile->IsBoost();
    }

    /// The general reading of a cell, kept out of the constructor's loop over the plain ones. False for a colour that
    /// has no plane.
    bool ReadHindered(const Cell& cell, unsigned& planesUsed) {
        using enum CellState;
        const Coords at = cell.Coords;
        const std::size_t row = std::size_t(at.Y) + Margin;
        const auto bit = Bits(1u << at.X);
        bool isFree = cell.IsBaseCellSwappable();
        // The tile read once for its colour, whether it is a power-up and whether it may be swapped.
        if (cell.Tile) {
            const Tile& tile = *cell.Tile;
            if (tile.Is(TileState::TriggerByDTap) || tile.IsBoost()) _powerUps.AddOnBoard(at);
            if (cell.IsBaseCellMatchable() && IsMatchable(tile)) {
                const int plane = int(tile.Kind) - int(TileKinds::Error);
                if (plane < 0 || plane >= Planes) return false;
                _colors[std::size_t(plane)][row] |= bit;
                planesUsed |= 1u << plane;
            }
            isFree = isFree && tile.IsNoneOf(TileState::NotSwappable);
        }
        if (isFree) _free[row] |= bit;
        if (cell.IsNoneOf(Wall | InvisibleWall | DestructibleWall)) return true;
        if (cell.HasWallTo(at + East)) _walledEast[row] |= bit;
        if (cell.HasWallTo(at - East)) _walledEast[row] |= Bits(bit >> 1);
        if (cell.HasWallTo(at + North)) _walledNorth[row] |= bit;
        if (cell.HasWallTo(at - North)) _walledNorth[row - 1] |= bit;
        return true;
    }

public:
    /// Whether the board keeps its cells in board order, as its last sort left them. Where it cannot tell, its cells
    /// are walked in their own order, which gives the same answers more slowly.
    [[nodiscard]] bool IsInBoardOrder() const { return _inBoardOrder; }
    /// The cells whose tiles are power-ups.
    [[nodiscard]] BoardMask PowerUps() const { return _powerUps; }
    /// Bit x: the swap of (x, y) with its east neighbour makes a match. Rows past the board have none.
    [[nodiscard]] unsigned EastSwaps(int y) const { return _east[std::size_t(y) + Margin]; }
    /// Bit x: the swap of (x, y) with its north neighbour makes a match.
    [[nodiscard]] unsigned NorthSwaps(int y) const { return _north[std::size_t(y) + Margin]; }
    /// Bit x: the swap of (x, y) with its east neighbour is allowed, both cells free and no wall between them as
    /// `CanSwap` asks without leaving out colour bombs, and makes no match. Row -1 and the rows above the board have
    /// none.
    [[nodiscard]] unsigned EastSwapsWithoutMatch(int y) const {
        const std::size_t row = std::size_t(y) + Margin;
        return _free[row] & _free[row] >> 1 & ~(_walledEast[row] | _east[row]);
    }
    /// The same with the north neighbour.
    [[nodiscard]] unsigned NorthSwapsWithoutMatch(int y) const {
        const std::size_t row = std::size_t(y) + Margin;
        return _free[row] & _free[row + 1] & ~(_walledNorth[row] | _north[row]);
    }
    /// How many swaps of the cells of row `y` make a match.
    [[nodiscard]] int SwapsInRow(int y) const { return std::popcount(NorthSwaps(y)) + std::popcount(EastSwaps(y)); }
    /// How many swaps of the board make a match: those of all its rows.
    [[nodiscard]] int SwapCount() const {
#if defined(__SSE2__)
        // The bits of each byte of the rows counted at once, and the bytes then summed; no byte counts past 32.
        const __m128i nibbles = _mm_set1_epi8(0x0F);
        __m128i counts = _mm_setzero_si128();
        for (const Plane* plane : {&_east, &_north}) {
            for (std::size_t row = Margin; row < Margin + LaneRows; row += Lanes) {
                __m128i bits = Load(&(*plane)[row]);
                bits = _mm_sub_epi8(bits, _mm_and_si128(_mm_srli_epi16(bits, 1), _mm_set1_epi8(0x55)));
                const __m128i pairs = _mm_set1_epi8(0x33);
                bits = _mm_add_epi8(_mm_and_si128(bits, pairs), _mm_and_si128(_mm_srli_epi16(bits, 2), pairs));
                counts = _mm_add_epi8(counts, _mm_and_si128(_mm_add_epi8(bits, _mm_srli_epi16(bits, 4)), nibbles));
            }
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        return _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
#else
        int count = 0;
        for (int y = 0; y < MaxBoardSide; ++y) count += SwapsInRow(y);
        return count;
#endif
    }
    /// The swap at `index` of those that make a match, counted row by row from the south, each row from the west,
    /// and for each cell its swap with the north neighbour first: the board's order of its cells. The index must be
    /// less than their number within the board's height.
    [[nodiscard]] std::pair<Coords, Coords> NthSwap(int index, int height) const {
        for (int y = 0; y < height; ++y) {
            const unsigned north = NorthSwaps(y);
            const unsigned east = EastSwaps(y);
            const int inRow = SwapsInRow(y);
            if (index >= inRow) {
                index -= inRow;
                continue;
            }
            for (unsigned either = north | east;; either &= either - 1) {
                const Coords at{std::countr_zero(either), y};
                if ((north >> at.X & 1) != 0 && index-- == 0) return {at, at + North};
                if ((east >> at.X & 1) != 0 && index-- == 0) return {at, at + East};
            }
        }
        throw std::out_of_range("[SearchMatchesSystem] No such swap");
    }

private:
    /// Rows taken at once by the test, eight of 16 bits.
    static constexpr std::size_t Lanes = 8;
    /// Two empty rows below and above the board, and room for the board's rows taken eight at a time.
    static constexpr std::size_t Margin = 2;
    static constexpr std::size_t LaneRows = (MaxBoardSide + Lanes - 1) / Lanes * Lanes;
    static constexpr std::size_t Rows = Margin + LaneRows + Margin;
    static constexpr int Planes = int(TileKinds::COUNT) - int(TileKinds::Error);
    using Plane = std::array<Bits, Rows>;

#if defined(__SSE2__)
    static __m128i Load(const Bits* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static void Store(Bits* at, __m128i bits) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), bits); }
#endif

    bool Test(int height) {
        const auto end = std::size_t(std::clamp(height, 0, MaxBoardSide)) + Margin;
#if defined(__SSE2__)
        // Eight rows at once: the rows past the board's top are empty, and add nothing.
        const auto addTo = [](Bits* at, __m128i bits) { Store(at, _mm_or_si128(Load(at), bits)); };
        const auto both = [](__m128i first, __m128i second) { return _mm_and_si128(first, second); };
        const auto either = [](__m128i first, __m128i second) { return _mm_or_si128(first, second); };
        __m128i matched = _mm_setzero_si128();
        for (unsigned used = _planesUsed; used != 0; used &= used - 1) {
            const Bits* color = _colors[std::size_t(std::countr_zero(used))].data();
            for (std::size_t row = Margin; row < end; row += Lanes) {
                const __m128i here = Load(color + row);
                const __m128i north = Load(color + row + 1);
                const __m128i south = Load(color + row - 1);
                const __m128i northLine = both(north, Load(color + row + 2));
                const __m128i southLine = both(south, Load(color + row - 2));
                const __m128i west = _mm_slli_epi16(here, 1);
                const __m128i east = _mm_srli_epi16(here, 1);
                const __m128i northWest = _mm_slli_epi16(north, 1);
                const __m128i northEast = _mm_srli_epi16(north, 1);
                const __m128i southWest = _mm_slli_epi16(south, 1);
                const __m128i southEast = _mm_srli_epi16(south, 1);
                matched = either(matched, both(here, either(either(both(east, _mm_srli_epi16(here, 2)), northLine),
                                                            both(east, both(north, northEast)))));
                // Where a tile of this colour, come from one side, would stand in a line or a square.
                const __m128i northSouth = both(north, south);
                const __m128i westLine = both(west, _mm_slli_epi16(here, 2));
                const __m128i eastLine = both(east, _mm_srli_epi16(here, 2));
                const __m128i eastWest = both(west, east);
                const __m128i westNorth = both(west, both(north, northWest));
                const __m128i westSouth = both(west, both(south, southWest));
                const __m128i eastNorth = both(east, both(north, northEast));
                const __m128i eastSouth = both(east, both(south, southEast));
                const __m128i across = either(either(northLine, southLine), northSouth);
                const __m128i along = either(either(westLine, eastLine), eastWest);
                const __m128i fromEast = either(either(across, westLine), either(westNorth, westSouth));
                const __m128i fromWest = either(either(across, eastLine), either(eastNorth, eastSouth));
                const __m128i fromNorth = either(either(along, southLine), either(westSouth, eastSouth));
                const __m128i fromSouth = either(either(along, northLine), either(westNorth, eastNorth));
                addTo(&_east[row], either(both(east, fromEast), both(here, _mm_srli_epi16(fromWest, 1))));
                addTo(&_north[row], both(north, fromNorth));
                addTo(&_north[row - 1], both(south, fromSouth));
            }
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(matched, _mm_setzero_si128())) != 0xFFFF) return false;
        // A swap takes two free cells of the board without a wall between them.
        const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
        for (std::size_t row = Margin; row < end; row += Lanes) {
            const auto onBoard = [&](std::size_t from) {
                return both(_mm_cmplt_epi16(lanes, _mm_set1_epi16(short(end - from))), Load(&_free[from]));
            };
            const __m128i free = onBoard(row);
            const __m128i eastFree = both(free, _mm_srli_epi16(free, 1));
            const __m128i northFree = both(free, onBoard(row + 1));
            Store(&_east[row], both(Load(&_east[row]), _mm_andnot_si128(Load(&_walledEast[row]), eastFree)));
            Store(&_north[row], both(Load(&_north[row]), _mm_andnot_si128(Load(&_walledNorth[row]), northFree)));
        }
#else
        for (unsigned used = _planesUsed; used != 0; used &= used - 1) {
            const Plane& color = _colors[std::size_t(std::countr_zero(used))];
            for (std::size_t row = Margin; row < end; ++row) {
                const unsigned here = color[row];
                const unsigned north = color[row + 1];
                const unsigned south = color[row - 1];
                const unsigned west = here << 1;
                const unsigned east = here >> 1;
                if ((here & east & here >> 2) != 0 || (here & north & color[row + 2]) != 0 ||
                    (here & east & north & north >> 1) != 0) {
                    return false;
                }
                // Where a tile of this colour, come from one side, would stand in a line or a square.
                const unsigned northLine = north & color[row + 2];
                const unsigned southLine = south & color[row - 2];
                const unsigned northSouth = north & south;
                const unsigned westLine = west & here << 2;
                const unsigned eastLine = east & here >> 2;
                const unsigned eastWest = west & east;
                const unsigned westNorth = west & north & north << 1;
                const unsigned westSouth = west & south & south << 1;
                const unsigned eastNorth = east & north & north >> 1;
                const unsigned eastSouth = east & south & south >> 1;
                const unsigned across = northLine | southLine | northSouth;
                const unsigned along = westLine | eastLine | eastWest;
                const unsigned fromEast = across | westLine | westNorth | westSouth;
                const unsigned fromWest = across | eastLine | eastNorth | eastSouth;
                const unsigned fromNorth = along | southLine | westSouth | eastSouth;
                const unsigned fromSouth = along | northLine | westNorth | eastNorth;
                _east[row] |= Bits((east & fromEast) | (here & fromWest >> 1));
                _north[row] |= Bits(north & fromNorth);
                _north[row - 1] |= Bits(south & fromSouth);
            }
        }
        // A swap takes two free cells of the board without a wall between them.
        for (std::size_t row = Margin; row < end; ++row) {
            const unsigned northFree = row + 1 < end ? _free[row + 1] : 0u;
            _east[row] &= Bits(_free[row] & _free[row] >> 1 & ~unsigned(_walledEast[row]));
            _north[row] &= Bits(_free[row] & northFree & ~unsigned(_walledNorth[row]));
        }
#endif
        return true;
    }

    std::array<Plane, std::size_t(Planes)> _colors{};
    unsigned _planesUsed = 0;
    Plane _free{};
    Plane _walledEast{};
    Plane _walledNorth{};
    Plane _east{};
    Plane _north{};
    BoardMask _powerUps;
    bool _inBoardOrder = true;
    bool _isUsable = false;
    bool _isWithinSize = false;
};

namespace {

/// The colours of a table, noting whether a read met one of some cells.
struct WatchedColors {
    const ColorTable& Table;
    BoardMask Watched;
    mutable bool MetWatched = false;

    TileKinds operator()(Coords coords) const {
        MetWatched |= Watched.Contains(coords);
        return Table(coords);
    }
};

/// The colours as they would be after a swap.
template <class Colors>
struct SwappedColors {
    const Colors& Before;
    Coords First;
    Coords Second;
    TileKinds AtFirst;
    TileKinds AtSecond;

    TileKinds operator()(Coords coords) const {
        return coords == First ? AtFirst : coords == Second ? AtSecond : Before(coords);
    }
};

Match Line(Coords start, int length, Coords step, TileKinds kind) {
    return {start, length, step == East ? CardinalDirections::E : CardinalDirections::N, kind, MatchType::Normal};
}

Match Square(Coords bottomLeft, TileKinds kind) {
    return {bottomLeft, 4, CardinalDirections::None, kind, MatchType::Square};
}

/// How many cells of `kind` follow `from` in a direction.
int RunAfter(const auto& colors, Coords from, Coords step, TileKinds kind) {
    int length = 0;
    for (Coords next = from + step; colors(next) == kind; next = next + step) ++length;
    return length;
}

void AddOnce(auto& list, const auto& item) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

void AddMatchesThrough(const auto& colors, Coords at, auto& matches) {
    const TileKinds kind = colors(at);
    if (kind == TileKinds::None) return;
    const int east = RunAfter(colors, at, East, kind);
    const int west = RunAfter(colors, at, {-1, 0}, kind);
    const int north = RunAfter(colors, at, North, kind);
    const int south = RunAfter(colors, at, {0, -1}, kind);
    if (east + west >= 2) AddOnce(matches, Line({at.X - west, at.Y}, east + west + 1, East, kind));
    if (north + south >= 2) AddOnce(matches, Line({at.X, at.Y - south}, north + south + 1, North, kind));
    if (east + west == 0 || north + south == 0) return;
    for (const Coords diagonal : {Coords{1, 1}, Coords{-1, 1}, Coords{1, -1}, Coords{-1, -1}}) {
        const bool sidesMatch = (diagonal.X > 0 ? east : west) > 0 && (diagonal.Y > 0 ? north : south) > 0;
        if (sidesMatch && colors(at + diagonal) == kind) {
            AddOnce(matches, Square(at + Coords{std::min(diagonal.X, 0), std::min(diagonal.Y, 0)}, kind));
        }
    }
}

/// Whether `AddMatchesThrough` would add anything, without making the matches.
bool MatchesThrough(const auto& colors, Coords at) {
    const TileKinds kind = colors(at);
    if (kind == TileKinds::None) return false;
    const int east = RunAfter(colors, at, East, kind);
    const int west = RunAfter(colors, at, {-1, 0}, kind);
    const int north = RunAfter(colors, at, North, kind);
    const int south = RunAfter(colors, at, {0, -1}, kind);
    if (east + west >= 2 || north + south >= 2) return true;
    if (east + west == 0 || north + south == 0) return false;
    // One neighbour on each axis leaves one square to look at.
    return colors(at + Coords{east > 0 ? 1 : -1, north > 0 ? 1 : -1}) == kind;
}

/// One bit a cell, row by row: whether it matches its east and its north neighbour.
struct EqualNeighbours {
    std::uint16_t East[MaxBoardSide + 1] = {};
    std::uint16_t North[MaxBoardSide + 1] = {};

    EqualNeighbours(const ColorTable& colors, const Grid& grid) {
        for (int y = 0; y < grid.Height; ++y) {
            East[y] = std::uint16_t(colors.SameColorAs(y, SearchMatchesSystem::East));
            North[y] = std::uint16_t(colors.SameColorAs(y, SearchMatchesSystem::North));
        }
    }
    /// Only the rows from `first` to `last`, which must lie on the board; the others have no equal neighbours.
    EqualNeighbours(const ColorTable& colors, int first, int last) {
        for (int y = first; y <= last; ++y) {
            East[y] = std::uint16_t(colors.SameColorAs(y, SearchMatchesSystem::East));
            North[y] = std::uint16_t(colors.SameColorAs(y, SearchMatchesSystem::North));
        }
    }
    /// The rows worked out before.
    EqualNeighbours(std::span<const std::uint16_t, MaxBoardSide + 1> east,
                    std::span<const std::uint16_t, MaxBoardSide + 1> north) {
        std::ranges::copy(east, East);
        std::ranges::copy(north, North);
    }

    /// The cells of a row at which a match of each shape starts.
    [[nodiscard]] unsigned Rows(int y) const { return East[y] & East[y] >> 1 & ~(East[y] << 1); }
    [[nodiscard]] unsigned Columns(int y) const { return North[y] & North[y + 1] & ~(y > 0 ? North[y - 1] : 0); }
    [[nodiscard]] unsigned Squares(int y) const { return East[y] & North[y] & East[y + 1]; }

    /// Whether a match starts anywhere. A run of two equal pairs, east or north, holds a start at its first cell, so
    /// the pairs alone answer without finding where each run begins.
    [[nodiscard]] bool AnyMatch() const { return AnyMatchStartingIn(0, MaxBoardSide - 1); }
    /// The same for the matches that start in the rows from `first` to `last`.
    [[nodiscard]] bool AnyMatchStartingIn(int first, int last) const {
        unsigned any = 0;
        for (int y = first; y <= last; ++y) any |= (East[y] & East[y] >> 1) | (North[y] & North[y + 1]) | Squares(y);
        return any != 0;
    }
};

bool HasWallBetween(const Cell& first, const Cell& second) {
    return first.HasWallTo(second.Coords) || second.HasWallTo(first.Coords);
}

bool IsLeftOut(const Cell& cell, bool leaveOutColorBomb) {
    return leaveOutColorBomb && cell.HasSpeciality(TileSpeciality::ColorBomb);
}

bool CanSwap(const Cell& first, const Cell& second, bool leaveOutColorBomb) {
    const auto free = [leaveOutColorBomb](const Cell& cell) {
        return cell.IsBaseCellSwappable() && !cell.HasTileState(TileState::NotSwappable) &&
               !IsLeftOut(cell, leaveOutColorBomb);
    };
    return free(first) && free(second) && !HasWallBetween(first, second);
}

/// Whether a tile that steps from `from` to `at` finds its colour ahead or beside. Most swaps fail this quick test.
bool MeetsOwnColor(const auto& colors, Coords from, Coords at) {
    const TileKinds kind = colors(from);
    const Coords step = at - from;
    return colors(at + step) == kind || colors(at + step.Perp()) == kind || colors(at - step.Perp()) == kind ||
           colors(at) == kind;
}

/// `MeetsOwnColor` on the table: `kind` steps into `at` by the offset `ahead`, and `beside` is the offset across.
bool MeetsOwnColor(const TileKinds* at, int ahead, int beside, TileKinds kind) {
    return at[ahead] == kind || at[beside] == kind || at[-beside] == kind || *at == kind;
}

bool MeetsOwnColor(const ColorTable& colors, Coords from, Coords at) {
    const Coords step = at - from;
    return MeetsOwnColor(colors.At(at), ColorTable::Offset(step), ColorTable::Offset(step.Perp()), colors(from));
}

/// The cells of a swap in the table, and the offsets from the second to the first and across.
struct SwapInTable {
    const TileKinds* First;
    const TileKinds* Second;
    int Ahead;
    int Beside;

    SwapInTable(const ColorTable& colors, Coords first, Coords second)
        : First(colors.At(first)),
          Second(colors.At(second)),
          Ahead(ColorTable::Offset(first - second)),
          Beside(ColorTable::Offset((first - second).Perp())) {}

    /// Whether the second cell's colour meets its own as it comes into the first, and the other way round.
    [[nodiscard]] bool SecondMeetsOwn() const { return MeetsOwnColor(First, Ahead, Beside, *Second); }
    [[nodiscard]] bool FirstMeetsOwn() const { return MeetsOwnColor(Second, -Ahead, Beside, *First); }
};

/// How many cells of `kind` follow a cell of the table east, west, north and south; none on the side `blocked`.
struct Arms {
    int East = 0;
    int West = 0;
    int North = 0;
    int South = 0;

    Arms(const TileKinds* centre, TileKinds kind, Coords blocked) {
        const auto run = [&](Coords step) {
            if (step == blocked) return 0;
            const int offset = ColorTable::Offset(step);
            int length = 0;
            for (const TileKinds* next = centre + offset; *next == kind; next += offset) ++length;
            return length;
        };
        East = run(SearchMatchesSystem::East);
        West = run({-1, 0});
        North = run(SearchMatchesSystem::North);
        South = run({0, -1});
    }
};

/// `AddMatchesThrough` on the board after a swap: `kind` has come into `at` from the side `from`, whose new colour
/// differs. Only those two cells changed, and no line or square through `at` reads the other but as that side.
void AddSwappedMatches(const ColorTable& colors, Coords at, Coords from, TileKinds kind, auto& matches) {
    if (kind == TileKinds::None) return;
    const TileKinds* centre = colors.At(at);
    const auto [east, west, north, south] = Arms(centre, kind, from - at);
    if (east + west >= 2) AddOnce(matches, Line({at.X - west, at.Y}, east + west + 1, East, kind));
    if (north + south >= 2) AddOnce(matches, Line({at.X, at.Y - south}, north + south + 1, North, kind));
    if (east + west == 0 || north + south == 0) return;
    for (const Coords diagonal : {Coords{1, 1}, Coords{-1, 1}, Coords{1, -1}, Coords{-1, -1}}) {
        const bool sidesMatch = (diagonal.X > 0 ? east : west) > 0 && (diagonal.Y > 0 ? north : south) > 0;
        if (sidesMatch && centre[ColorTable::Offset(diagonal)] == kind) {
            AddOnce(matches, Square(at + Coords{std::min(diagonal.X, 0), std::min(diagonal.Y, 0)}, kind));
        }
    }
}

/// Whether `AddSwappedMatches` would add anything.
bool MakesSwappedMatch(const ColorTable& colors, Coords at, Coords from, TileKinds kind) {
    if (kind == TileKinds::None) return false;
    const TileKinds* centre = colors.At(at);
    const auto [east, west, north, south] = Arms(centre, kind, from - at);
    if (east + west >= 2 || north + south >= 2) return true;
    if (east + west == 0 || north + south == 0) return false;
    return centre[ColorTable::Offset({east > 0 ? 1 : -1, north > 0 ? 1 : -1})] == kind;
}

template <class Colors>
bool TestSwap(const Colors& colors, const Cell& first, const Cell& second, bool leaveOutColorBomb,
              PossibleMove::MatchSet& matches);

/// `TestSwap` on the table, where two different colours change places.
bool TestSwap(const ColorTable& colors, const Cell& first, const Cell& second, bool leaveOutColorBomb,
              PossibleMove::MatchSet& matches) {
    const SwapInTable swap(colors, first.Coords, second.Coords);
    const TileKinds atFirst = *swap.First;
    const TileKinds atSecond = *swap.Second;
    if (atFirst == atSecond) return TestSwap<ColorTable>(colors, first, second, leaveOutColorBomb, matches);
    matches.clear();
    if (swap.SecondMeetsOwn()) AddSwappedMatches(colors, first.Coords, second.Coords, atSecond, matches);
    if (swap.FirstMeetsOwn()) AddSwappedMatches(colors, second.Coords, first.Coords, atFirst, matches);
    return !matches.empty() && CanSwap(first, second, leaveOutColorBomb);
}

template <class Colors>
bool TestSwap(const Colors& colors, const Cell& first, const Cell& second, bool leaveOutColorBomb,
              PossibleMove::MatchSet& matches) {
    matches.clear();
    const SwappedColors<Colors> swapped{colors, first.Coords, second.Coords, colors(second.Coords),
                                        colors(first.Coords)};
    for (const auto [at, from] : {std::pair(first.Coords, second.Coords), {second.Coords, first.Coords}}) {
        if (MeetsOwnColor(colors, from, at)) AddMatchesThrough(swapped, at, matches);
    }
    return !matches.empty() && CanSwap(first, second, leaveOutColorBomb);
}

/// `SwapMatches` on the table where both cells hold the same colour, or none. The swap leaves the colours as they
/// are, and each tile finds its colour where the other stood, so it matches where a match stands through either
/// cell: what `MakesSwappedMatch` finds with no side left out.
bool SwapOfSameColorMatches(const ColorTable& colors, const Cell& first, const Cell& second, bool leaveOutColorBomb) {
    const TileKinds kind = colors(first.Coords);
    return (MakesSwappedMatch(colors, first.Coords, first.Coords, kind) ||
            MakesSwappedMatch(colors, second.Coords, second.Coords, kind)) &&
           CanSwap(first, second, leaveOutColorBomb);
}

/// `SwapMatches` on the table, where two different colours change places.
bool SwapMatches(const ColorTable& colors, const Cell& first, const Cell& second, bool leaveOutColorBomb) {
    const SwapInTable swap(colors, first.Coords, second.Coords);
    const TileKinds atFirst = *swap.First;
    const TileKinds atSecond = *swap.Second;
    if (atFirst == atSecond) return SwapOfSameColorMatches(colors, first, second, leaveOutColorBomb);
    return ((swap.SecondMeetsOwn() && MakesSwappedMatch(colors, first.Coords, second.Coords, atSecond)) ||
            (swap.FirstMeetsOwn() && MakesSwappedMatch(colors, second.Coords, first.Coords, atFirst))) &&
           CanSwap(first, second, leaveOutColorBomb);
}

/// The answer of `TestSwap` without the matches.
template <class Colors>
bool SwapMatches(const Colors& colors, const Cell& first, const Cell& second, bool leaveOutColorBomb) {
    const SwappedColors<Colors> swapped{colors, first.Coords, second.Coords, colors(second.Coords),
                                        colors(first.Coords)};
    const auto matchesAt = [&](Coords at, Coords from) {
        return MeetsOwnColor(colors, from, at) && MatchesThrough(swapped, at);
    };
    return (matchesAt(first.Coords, second.Coords) || matchesAt(second.Coords, first.Coords)) &&
           CanSwap(first, second, leaveOutColorBomb);
}

/// Whether `kind`, come into `at` by a swap, stands in a line of four or five or in a square there: what of those
/// `AddSwappedMatches` would add, or, with no side `blocked`, `AddMatchesThrough` where the swap changed no colour.
bool StandsInPowerUpShape(const ColorTable& colors, Coords at, Coords blocked, TileKinds kind) {
    if (kind == TileKinds::None) return false;
    const TileKinds* centre = colors.At(at);
    const auto [east, west, north, south] = Arms(centre, kind, blocked);
    const auto fourOrFive = [](int arms) { return arms == 3 || arms == 4; };
    if (fourOrFive(east + west) || fourOrFive(north + south)) return true;
    for (const Coords diagonal : {Coords{1, 1}, Coords{-1, 1}, Coords{1, -1}, Coords{-1, -1}}) {
        const bool sidesMatch = (diagonal.X > 0 ? east : west) > 0 && (diagonal.Y > 0 ? north : south) > 0;
        if (sidesMatch && centre[ColorTable::Offset(diagonal)] == kind) return true;
    }
    return false;
}

/// `MakesPowerUp` of the matches of `TestSwap` on the table, without making them. A tile meets only the colours that
/// the swap left, so each finds no line through the side it came from where the two colours differ, and its whole
/// line where both cells held one colour.
bool SwapMakesPowerUp(const ColorTable& colors, const Cell& first, const Cell& second) {
    const SwapInTable swap(colors, first.Coords, second.Coords);
    const TileKinds atFirst = *swap.First;
    const TileKinds atSecond = *swap.Second;
    const bool keepsColors = atFirst == atSecond;
    const auto blocked = [&](Coords at, Coords from) { return keepsColors ? Coords{0, 0} : from - at; };
    return ((swap.SecondMeetsOwn() &&
             StandsInPowerUpShape(colors, first.Coords, blocked(first.Coords, second.Coords), atSecond)) ||
            (swap.FirstMeetsOwn() &&
             StandsInPowerUpShape(colors, second.Coords, blocked(second.Coords, first.Coords), atFirst))) &&
           CanSwap(first, second, false);
}

/// A move as a search finds it, with its matches where the search makes them.
struct Found {
    Coords First;
    Coords Second;
    PossibleMoveType Type = PossibleMoveType::Simple;
    const PossibleMove::MatchSet* Matches = nullptr;

    Found(Coords cell, Coords otherCell, PossibleMoveType type, const PossibleMove::MatchSet* matches = nullptr)
        : First(std::min(cell, otherCell)), Second(std::max(cell, otherCell)), Type(type), Matches(matches) {}
};

/// Hands `found` the matching swaps of a cell with its north and east neighbours, until it answers true. Without
/// `WithMatches` it hands them over without their matches, which is quicker.
template <bool WithMatches = true>
bool VisitSimpleMoves(const auto& colors, const Grid& grid, const Cell& cell, bool leaveOutColorBomb, auto&& found) {
    PossibleMove::MatchSet matches;
    for (const Coords step : DirectionsToCheckForSimple) {
        const Cell* other = grid.GetCell(cell.Coords + step);
        if (!other) continue;
        const bool makesMatch = WithMatches ? TestSwap(colors, cell, *other, leaveOutColorBomb, matches)
                                            : SwapMatches(colors, cell, *other, leaveOutColorBomb);
        if (makesMatch &&
            found(Found(cell.Coords, other->Coords, PossibleMoveType::Simple, WithMatches ? &matches : nullptr))) {
            return true;
        }
    }
    return false;
}

bool FiresByTap(const Tile& tile) { return tile.Is(TileState::TriggerByDTap) && tile.IsNoneOf(TileState::ArmorMod); }

/// Whether a tapped colour bomb finds a colour to take, the colour of the most tiles that it may take: it finds one
/// wherever it may take a tile, since each such tile has a colour.
bool HasColorBombTarget(const Grid& grid) {
    return grid.Cells().Any([](const Cell& cell) { return cell.IsColorBombTargetable(); });
}

/// A tapped colour bomb needs a colour to take.
bool CanTap(const Grid& grid, const Tile& tile) {
    return FiresByTap(tile) && (tile.Speciality != TileSpeciality::ColorBomb || HasColorBombTarget(grid));
}

/// The power-ups of a board and the cells beside them, as rows of bits: bit x of a row for the column x.
class PowerUpRows {
public:
    explicit PowerUpRows(BoardMask powerUps) {
        for (int y = 0; y < MaxBoardSide; ++y) _powerUps[std::size_t(y) + 1] = powerUps.Row(y);
        for (std::size_t y = 0; y < _near.size(); ++y) {
            const unsigned row = _powerUps[y + 1];
            _near[y] = (row | row << 1 | row >> 1 | _powerUps[y] | _powerUps[y + 2]) & BoardMask::RowBits;
        }
    }

    /// The power-ups in row `y`, from -1 to the largest board's last row and the one above.
    [[nodiscard]] unsigned Row(int y) const { return _powerUps[std::size_t(y) + 1]; }
    /// The power-ups and their neighbours on the board in row `y`.
    [[nodiscard]] unsigned Near(int y) const { return _near[std::size_t(y)]; }
    [[nodiscard]] bool IsNear(Coords coords) const {
        return FitsBoard(coords) && (Near(coords.Y) >> coords.X & 1) != 0;
    }
    /// For a position on the board, bit i where a power-up stands at `DirectionsToCheckForSpecial[i]` from it, and bit
    /// 4 where one stands there itself.
    [[nodiscard]] unsigned Around(Coords at) const {
        const auto y = std::size_t(at.Y) + 1;
        const auto x = unsigned(at.X);
        const unsigned row = _powerUps[y];
        return (_powerUps[y + 1] >> x & 1) | (row >> x >> 1 & 1) << 1 | (_powerUps[y - 1] >> x & 1) << 2 |
               (row << 1 >> x & 1) << 3 | (row >> x & 1) << 4;
    }

private:
    /// Row y + 1 for the row y, with an empty row below and above the largest board.
    std::array<unsigned, MaxBoardSide + 2> _powerUps{};
    std::array<unsigned, MaxBoardSide> _near{};
};

/// Hands `found` the moves of the board's power-ups, a swap once from each side, until it answers true. Without
/// `TapsNeedColor` a colour bomb that fires by a tap is handed over whatever colours the board holds.
template <bool TapsNeedColor = true>
bool VisitSpecialMoves(const Grid& grid, BoardMask powerUps, bool leaveOutColorBomb, auto&& found) {
    if (powerUps.IsEmpty()) return false;
    const PowerUpRows rows(powerUps);
    const auto visit = [&](const Cell& cell) {
        const unsigned around = rows.Around(cell.Coords);
        const bool isPowerUp = (around >> 4 & 1) != 0;
        if (!cell.IsBaseCellMatchable() || IsLeftOut(cell, leaveOutColorBomb) || !IsSpecialMatchable(cell.Tile))
            return false;
        for (std::size_t side = 0; side < std::size(DirectionsToCheckForSpecial); ++side) {
            // Each of these moves has a power-up on one side, which the rows tell before the cell is looked up.
            if (!isPowerUp && (around >> side & 1) == 0) continue;
            const Coords to = cell.Coords + DirectionsToCheckForSpecial[side];
            const Cell* other = grid.GetCell(to);
            if (!other) continue;
            if (!CanSwap(cell, *other, leaveOutColorBomb)) continue;
            if (!other->CanAcceptTile() && !IsSpecialMatchable(other->Tile)) continue;
            const std::optional<PossibleMoveType> type = CheckForSpecialMove(cell.Tile, other->Tile);
            if (type && found(Found(cell.Coords, other->Coords, *type))) return true;
        }
        const bool canTap = TapsNeedColor ? CanTap(grid, *cell.Tile) : FiresByTap(*cell.Tile);
        return canTap && found(Found(cell.Coords, cell.Coords, PossibleMoveType::DoubleTap));
    };
    return grid.Cells().Any([&](const Cell& cell) { return rows.IsNear(cell.Coords) && visit(cell); });
}

/// Whether a visit of `VisitSpecialMoves` tests the sides of the cell: its tile may lead a power-up's move.
bool LeadsSpecialMove(const Cell& cell) { return cell.IsBaseCellMatchable() && IsSpecialMatchable(cell.Tile); }

/// Whether the visit of a neighbour tests its swap with the cell: the cell may take a power-up's move.
bool TakesSpecialMove(const Cell& cell) { return cell.CanAcceptTile() || IsSpecialMatchable(cell.Tile); }

/// The moves of power-ups that the bot's choice lists after the planes' swaps on a board in board order: those that
/// `VisitSpecialMoves` hands over, without colour bombs left out, less the swaps that make a match, each once and in
/// the visit's order. The planes tell which swaps are allowed, so a cell is read only for its part in a power-up's
/// move. The visit meets a swap from both its cells, the south or west one first, and the list takes it at the first
/// meeting that passes. The second passes where the first did not only if the first cell takes the move but does not
/// lead it, which a cell that may be swapped does only without a tile: it matches its tile, and a cell that leads
/// takes too. Where both pass, both cells hold tiles, whose move does not hang on which of them leads, so the second
/// meeting would find the same again. False, with nothing listed, where a cell beyond the board's sides stands near a
/// power-up: the visit then walks the board's cells in their own order.
bool ListPowerUpMovesInOrder(const Grid& grid, const SwapPlanes& planes, auto&& list) {
    if (planes.PowerUps().IsEmpty()) return true;
    const PowerUpRows rows(planes.PowerUps());
    const unsigned within = (1u << std::clamp(grid.Width, 0, MaxBoardSide)) - 1;
    for (int y = 0; y < MaxBoardSide; ++y) {
        for (unsigned beyond = rows.Near(y) & ~(y < grid.Height ? within : 0u); beyond != 0; beyond &= beyond - 1) {
            if (grid.Contains({std::countr_zero(beyond), y})) return false;
        }
    }
    const auto meet = [&](const Cell& cell, Coords step, bool isSecond) {
        const Cell* other = grid.GetCell(cell.Coords + step);
        if (!other || !TakesSpecialMove(*other) || (isSecond && LeadsSpecialMove(*other))) return;
        const std::optional<PossibleMoveType> type = CheckForSpecialMove(cell.Tile, other->Tile);
        if (type && isSecond) list(other->Coords, cell.Coords, *type);
        if (type && !isSecond) list(cell.Coords, other->Coords, *type);
    };
    for (int y = 0; y < std::min(grid.Height, MaxBoardSide); ++y) {
        if (rows.Near(y) == 0) continue;
        // The swaps that the visit meets from a cell of this row, each with a power-up in one of its cells, by their
        // south or west cells: those that it makes east, north and south.
        const unsigned powerUps = rows.Row(y);
        const unsigned east = planes.EastSwapsWithoutMatch(y) & (powerUps | powerUps >> 1);
        const unsigned north = planes.NorthSwapsWithoutMatch(y) & (powerUps | rows.Row(y + 1));
        const unsigned south = planes.NorthSwapsWithoutMatch(y - 1) & (rows.Row(y - 1) | powerUps);
        for (unsigned met = (powerUps | east | east << 1 | north | south) & within; met != 0; met &= met - 1) {
            const int x = std::countr_zero(met);
            const Cell* cell = grid.GetCell({x, y});
            if (!cell || !LeadsSpecialMove(*cell)) continue;
            // The sides in the visit's order.
            if ((north >> x & 1) != 0) meet(*cell, DirectionsToCheckForSpecial[0], false);
            if ((east >> x & 1) != 0) meet(*cell, DirectionsToCheckForSpecial[1], false);
            if ((south >> x & 1) != 0) meet(*cell, DirectionsToCheckForSpecial[2], true);
            if ((east << 1 >> x & 1) != 0) meet(*cell, DirectionsToCheckForSpecial[3], true);
            if ((powerUps >> x & 1) != 0 && CanTap(grid, *cell->Tile))
                list(cell->Coords, cell->Coords, PossibleMoveType::DoubleTap);
        }
    }
    return true;
}

/// The same, finding the power-ups first: every such move needs one, and most boards have none or a few.
template <bool TapsNeedColor = true>
bool VisitSpecialMoves(const Grid& grid, bool leaveOutColorBomb, auto&& found) {
    BoardMask powerUps;
    for (const Cell& cell : grid.Cells()) {
        if (IsPowerUp(cell)) powerUps.Add(cell.Coords);
    }
    return VisitSpecialMoves<TapsNeedColor>(grid, powerUps, leaveOutColorBomb, found);
}

bool StopAtFirst(const Found&) { return true; }

/// The pairs of cells met so far, for moves that are found from both sides.
class PairMarks {
public:
    /// Whether the pair is new; nothing for a pair that is neither one cell nor two neighbours.
    std::optional<bool> Mark(Coords first, Coords second) {
        const int kind = Kind(first, second);
        if (kind < 0 || !FitsBoard(first)) return std::nullopt;
        return _marks[std::size_t(kind)].Add(first);
    }

private:
    /// Taps, swaps with the east neighbour and swaps with the north one; -1 for any other pair.
    static int Kind(Coords first, Coords second) {
        const Coords step = second - first;
        return step == Coords::Zero ? 0 : step == East ? 1 : step == North ? 2 : -1;
    }

    std::array<BoardMask, 3> _marks;
};

/// Adds each move that the list, or the list of moves that others found, does not hold yet.
class Collector {
public:
    explicit Collector(PossibleMoves& moves, const PossibleMoves* foundElsewhere = nullptr)
        : _moves(moves), _foundElsewhere(foundElsewhere) {
        for (const PossibleMove& move : moves) (void)_marks.Mark(move.FirstCell, move.SecondCell);
        if (foundElsewhere) {
            for (const PossibleMove& move : *foundElsewhere) (void)_marks.Mark(move.FirstCell, move.SecondCell);
        }
    }

    bool operator()(const Found& found) {
        const std::optional<bool> isNew = _marks.Mark(found.First, found.Second);
        const auto isListed = [&](const PossibleMoves& list) {
            return std::ranges::find(list, PossibleMove(found.First, found.Second)) != list.end();
        };
        if (!(isNew ? *isNew : !isListed(_moves) && !(_foundElsewhere && isListed(*_foundElsewhere)))) return false;
        if (found.Matches) {
            _moves.emplace_back(found.First, found.Second, *found.Matches, found.Type);
        } else {
            _moves.emplace_back(found.First, found.Second, PossibleMove::MatchSet{}, found.Type);
        }
        return false;
    }

private:
    PossibleMoves& _moves;
    const PossibleMoves* _foundElsewhere;
    PairMarks _marks;
};

PossibleMoves Collect(const Grid& grid, void (*search)(const Grid&, PossibleMoves&)) {
    PossibleMoves moves;
    moves.reserve(32);
    search(grid, moves);
    return moves;
}

void CollectMatches(const MatchingColors& colors, const EqualNeighbours& equal, const Grid& grid, MatchList& matches) {
    matches.clear();
    if (!equal.AnyMatch()) return;
    // A board seldom holds more at once: room for them at the start spares the list its growth from one.
    constexpr std::size_t TypicalMatchCount = 4;
    matches.reserve(TypicalMatchCount);

    const auto addLine = [&](Coords start, Coords step) {
        matches.push_back(Line(start, 1 + RunAfter(colors, start, step, colors(start)), step, colors(start)));
    };
    for (int y = 0; y < grid.Height; ++y) {
        for (unsigned starts = equal.Rows(y); starts != 0; starts &= starts - 1)
            addLine({std::countr_zero(starts), y}, East);
    }
    // Column by column from the west, each from the bottom, over the columns in which a match starts.
    const auto byColumns = [&](auto startsInRow, auto add) {
        std::array<unsigned, MaxBoardSide> starts{};
        unsigned columns = 0;
        for (int y = 0; y < grid.Height; ++y) columns |= starts[std::size_t(y)] = startsInRow(y);
        for (columns &= (1u << grid.Width) - 1; columns != 0; columns &= columns - 1) {
            const int x = std::countr_zero(columns);
            for (int y = 0; y < grid.Height; ++y) {
                if (starts[std::size_t(y)] >> x & 1) add(Coords{x, y});
            }
        }
    };
    byColumns([&](int y) { return equal.Columns(y); }, [&](Coords start) { addLine(start, North); });
    byColumns([&](int y) { return equal.Squares(y); },
              [&](Coords corner) { matches.push_back(Square(corner, colors(corner))); });
}

}  // namespace

MatchingColors::MatchingColors(const Grid& grid) {
    for (const Cell& cell : grid.Cells()) _kinds[cell.Coords.Y + 1][cell.Coords.X + 1] = MatchingKind(cell, cell.Tile);
}

void MatchingColors::Reread(const Grid& grid, BoardMask cells) {
    for (const Coords coords : cells) {
        const Cell* cell = grid.GetCell(coords);
        _kinds[coords.Y + 1][coords.X + 1] = cell ? MatchingKind(*cell, cell->Tile) : TileKinds::None;
    }
}

void MatchingColors::KeepWithin(const Grid& grid) {
    const int width = std::clamp(grid.Width, 0, MaxBoardSide);
    const int height = std::clamp(grid.Height, 0, MaxBoardSide);
    for (int y = 0; y < MaxBoardSide; ++y)
        std::fill(&_kinds[y + 1][1 + (y < height ? width : 0)], &_kinds[y + 1][1 + MaxBoardSide], TileKinds::None);
}

void MatchingColors::Plant(const Cell& cell, TileKinds kind) {
    const bool matches =
        cell.Tile && cell.IsBaseCellMatchable() && IsColored(kind) && cell.Tile->IsNoneOf(InTransitionNotMatchable);
    Set(cell.Coords, matches ? kind : TileKinds::None);
}

unsigned MatchingColors::ColorlessIn(int y) const {
#if defined(__SSE2__)
    const TileKinds* row = &_kinds[y + 1][1];
    const auto load = [](const TileKinds* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i none = _mm_setzero_si128();
    const __m128i low = _mm_cmpeq_epi16(load(row), none);
    const __m128i high = _mm_cmpeq_epi16(load(row + 8), none);
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high))) & ((1u << MaxBoardSide) - 1);
#else
    unsigned colorless = 0;
    for (int x = 0; x < MaxBoardSide; ++x) colorless |= unsigned((*this)({x, y}) == TileKinds::None) << x;
    return colorless;
#endif
}

unsigned MatchingColors::SameColorAs(int y, Coords step) const {
    static_assert(sizeof(TileKinds) == 2);
#if defined(__SSE2__)
    // Sixteen cells at once from the west rim on; those beyond the board read the rim or the next row's rim, which
    // have no colour.
    const TileKinds* centre = &_kinds[y + 1][1];
    const TileKinds* other = centre + Offset(step);
    const auto load = [](const TileKinds* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i lowCentre = load(centre);
    const __m128i highCentre = load(centre + 8);
    const __m128i none = _mm_setzero_si128();
    const auto bits = [](__m128i low, __m128i high) { return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high))); };
    const unsigned same = bits(_mm_cmpeq_epi16(lowCentre, load(other)), _mm_cmpeq_epi16(highCentre, load(other + 8)));
    const unsigned colourless = bits(_mm_cmpeq_epi16(lowCentre, none), _mm_cmpeq_epi16(highCentre, none));
    return same & ~colourless & ((1u << MaxBoardSide) - 1);
#else
    unsigned same = 0;
    for (int x = 0; x < MaxBoardSide; ++x) {
        const TileKinds kind = (*this)({x, y});
        same |= unsigned(kind != TileKinds::None && (*this)(Coords{x, y} + step) == kind) << x;
    }
    return same;
#endif
}

const MatchingColors& KeptColors::Read(Grid& grid) {
    const std::optional<BoardMask> changed = grid.TakeChangedCells(_mark);
    // By the place of the table's entry, (y + 1) * Stride + x + 1, whose row is y + 1.
    const auto readAt = [&](int place, const Cell* cell) {
        TileKinds& kept = _colors._kinds[place / MatchingColors::Stride][place % MatchingColors::Stride];
        const TileKinds kind = cell ? MatchingKind(*cell, cell->Tile) : TileKinds::None;
        if (kept == kind) return;
        kept = kind;
        _isMatchless = false;
        // The row's own bits, and the north bits of the row below.
        _rowsChanged |= (3u << (place / MatchingColors::Stride)) >> 2;
    };
    if (!changed) {
        _isMatchless = false;
        _rowsChanged = ~0u;
        _colors = {};
        for (const Cell& cell : grid.Cells()) readAt(MatchingColors::Place(cell.Coords), &cell);
    } else if (!changed->IsEmpty()) {
        grid.ForEachCellAtIndex(*changed, [&](int index, const Cell* cell) {
            readAt(MatchingColors::TablePlaces[std::size_t(index)], cell);
        });
    }
#ifndef NDEBUG
    if (_colors != MatchingColors(grid)) {
        M3Debug::LogError("The kept colours of the board differ from its cells");
        _colors = MatchingColors(grid);
        _isMatchless = false;
        _rowsChanged = ~0u;
    }
#endif
    return _colors;
}

void KeptColors::FindAllMatches(Grid& grid, MatchList& matches) {
    const MatchingColors& colors = Read(grid);
    if (_isMatchless) {
        matches.clear();
        return;
    }
    FollowRows(grid);
    CollectMatches(colors, EqualNeighbours(_sameEast, _sameNorth), grid, matches);
    _isMatchless = matches.empty();
}

bool KeptColors::AreNoMatches(Grid& grid) {
    (void)Read(grid);
    if (_isMatchless) return true;
    FollowRows(grid);
    _isMatchless = !EqualNeighbours(_sameEast, _sameNorth).AnyMatch();
    return _isMatchless;
}

void KeptColors::FollowRows(const Grid& grid) {
    if (_rowsChanged == ~0u) {
        _sameEast = {};
        _sameNorth = {};
    }
    for (unsigned rows = _rowsChanged & ((1u << grid.Height) - 1); rows != 0; rows &= rows - 1) {
        const int y = std::countr_zero(rows);
        _sameEast[std::size_t(y)] = std::uint16_t(_colors.SameColorAs(y, East));
        _sameNorth[std::size_t(y)] = std::uint16_t(_colors.SameColorAs(y, North));
    }
    _rowsChanged = 0;
}

MatchList FindAllMatches(const Grid& grid) { return FindAllMatches(ColorTable(grid), grid); }

MatchList FindAllMatches(const MatchingColors& colors, const Grid& grid) {
    MatchList matches;
    FindAllMatches(colors, grid, matches);
    return matches;
}

void FindAllMatches(const MatchingColors& colors, const Grid& grid, MatchList& matches) {
    CollectMatches(colors, EqualNeighbours(colors, grid), grid, matches);
}

bool AreNoMatches(const Grid& grid) { return !EqualNeighbours(ColorTable(grid), grid).AnyMatch(); }

bool AreNoMatches(const MatchingColors& colors, const Grid& grid) { return !EqualNeighbours(colors, grid).AnyMatch(); }

bool AreNoMatchesInRows(const MatchingColors& colors, const Grid& grid, int firstRow, int lastRow) {
    // A match that holds a cell of those rows starts in them or at most two rows below, and reads its neighbours up to
    // two rows above its start: any other match stood on the board before its colours changed.
    const int first = std::max(firstRow - 2, 0);
    const int last = std::min(lastRow, MaxBoardSide - 1);
    if (first > last) return true;
    return !EqualNeighbours(colors, first, std::min(lastRow + 1, grid.Height - 1)).AnyMatchStartingIn(first, last);
}

void FindMatchForCell(const Grid& grid, const Cell& cell, MatchList& matches) {
    AddMatchesThrough(LiveColors{grid}, cell.Coords, matches);
}

CellMatchList FindMatchForCell(const Grid& grid, const Cell& cell) {
    CellMatchList matches;
    AddMatchesThrough(LiveColors{grid}, cell.Coords, matches);
    return matches;
}

CellMatchList FindMatchForCell(const MatchingColors& colors, Coords coords) {
    CellMatchList matches;
    AddMatchesThrough(colors, coords, matches);
    return matches;
}

void FindMatchesForCells(const Grid& grid, const Cell& firstCell, const Cell& secondCell, MatchList& matches) {
    FindMatchForCell(grid, firstCell, matches);
    FindMatchForCell(grid, secondCell, matches);
}

bool HasMatchForCell(const Grid& grid, const Cell& cell) { return MatchesThrough(LiveColors{grid}, cell.Coords); }

std::optional<PossibleMoveType> CheckForSpecialMove(const std::optional<Tile>& tile,
                                                    const std::optional<Tile>& otherTile) {
    const auto simpleIf = [](bool fires) { return fires ? std::optional(PossibleMoveType::Simple) : std::nullopt; };
    if (!tile) return simpleIf(otherTile && FiresByTap(*otherTile));
    if (!otherTile) return simpleIf(FiresByTap(*tile) && tile->State != TileState::ColorBomb);
    if (tile->Is(TileState::NotSwappable) || otherTile->Is(TileState::NotSwappable)) return std::nullopt;

    TileSpeciality lead = tile->Speciality;
    TileSpeciality partner = otherTile->Speciality;
    if (!TileSpecialityComparison(lead, partner)) std::swap(lead, partner);
    const bool plainOrPowerUp = partner == TileSpeciality::None || IsBoost(partner);
    if (lead == TileSpeciality::None) return std::nullopt;
    if (IsLineBreaker(lead) && IsLineBreaker(partner)) return PossibleMoveType::LineBreaker;
    if (lead == TileSpeciality::Bomb && IsBoost(partner)) return PossibleMoveType::Bomb;
    if (lead == TileSpeciality::ColorBomb && plainOrPowerUp) return PossibleMoveType::ColorBomb;
    if (lead == TileSpeciality::Propeller && plainOrPowerUp) return PossibleMoveType::Propeller;
    const auto firesAlone = [](const Tile& one) {
        return one.Is(TileState::TriggerByDTap) && !one.Is(TileState::ColorBomb);
    };
    return simpleIf(firesAlone(*tile) || firesAlone(*otherTile));
}

std::optional<PossibleMove> TryFindPossibleMoveBetweenCells(const Grid& grid, const Cell& firstCell,
                                                            const Cell& secondCell, bool leaveOutColorBomb) {
    PossibleMove::MatchSet matches;
    if (!TestSwap(LiveColors{grid}, firstCell, secondCell, leaveOutColorBomb, matches)) return std::nullopt;
    return PossibleMove(firstCell.Coords, secondCell.Coords, matches);
}

bool IsPossibleMoveBetweenCells(const Grid& grid, const Cell& firstCell, const Cell& secondCell,
                                bool leaveOutColorBomb) {
    return SwapMatches(LiveColors{grid}, firstCell, secondCell, leaveOutColorBomb);
}

void SearchForAllSimplePossibleMovesNoAlloc(const Grid& grid, PossibleMoves& moves) {
    const ColorTable colors(grid);
    Collector collect(moves);
    for (const Cell& cell : grid.Cells()) VisitSimpleMoves(colors, grid, cell, false, collect);
}

void SearchForAllSpecialPossibleMovesNoAlloc(const Grid& grid, PossibleMoves& moves) {
    Collector collect(moves);
    VisitSpecialMoves(grid, false, collect);
}

void SearchForAllPossibleMovesNoAlloc(const Grid& grid, PossibleMoves& moves) {
    const ColorTable colors(grid);
    Collector collect(moves);
    for (const Cell& cell : grid.Cells()) VisitSimpleMoves(colors, grid, cell, false, collect);
    VisitSpecialMoves(grid, false, collect);
}

SharedSimpleMoves::SharedSimpleMoves(const Grid& grid, BoardMask changingCells) {
    const ColorTable colors(grid);
    // The general test reads the same cells as the one on the table, one by one.
    const WatchedColors watched{colors, changingCells};
    PossibleMove::MatchSet matches;
    for (const Cell& cell : grid.Cells()) {
        for (const Coords step : DirectionsToCheckForSimple) {
            const Cell* other = grid.GetCell(cell.Coords + step);
            if (!other) continue;
            watched.MetWatched = false;
            // Both tests find the same matches, the one on the table only sooner.
            const bool makesMatch = TestSwap<WatchedColors>(watched, cell, *other, false, matches);
            if (watched.MetWatched) {
                _others.emplace_back(cell.Coords, other->Coords);
            } else if (makesMatch) {
                const Found found(cell.Coords, other->Coords, PossibleMoveType::Simple, &matches);
                _shared.emplace_back(found.First, found.Second, *found.Matches, found.Type);
            }
        }
    }
    // The moves of power-ups read their pieces, states, cells and walls, which the boards share, and no colour but
    // that which a tapped colour bomb takes.
    VisitSpecialMoves<false>(grid, false, [&](const Found& found) {
        const bool isColorBombTap = found.Type == PossibleMoveType::DoubleTap &&
                                    grid.GetCell(found.First)->HasSpeciality(TileSpeciality::ColorBomb);
        _special.push_back({found.First, found.Second, found.Type, isColorBombTap});
        _hasColorBombTap |= isColorBombTap;
        return false;
    });
}

void SharedSimpleMoves::SearchOthers(const Grid& grid, PossibleMoves& moves) const {
    const ColorTable colors(grid);
    Collector collect(moves, &_shared);
    PossibleMove::MatchSet matches;
    for (const auto& [first, second] : _others) {
        const Cell& cell = *grid.GetCell(first);
        const Cell& other = *grid.GetCell(second);
        if (TestSwap(colors, cell, other, false, matches))
            collect(Found(cell.Coords, other.Coords, PossibleMoveType::Simple, &matches));
    }
    const bool canTapColorBomb = _hasColorBombTap && HasColorBombTarget(grid);
    for (const Special& special : _special) {
        if (!special.IsColorBombTap || canTapColorBomb) collect(Found(special.First, special.Second, special.Type));
    }
}

namespace {

/// `PickAnyPossibleMove` on the planes of `grid`.
std::optional<PossibleMove> PickOnPlanes(const Grid& grid, const SwapPlanes& planes, RandomSystem& random) {
    // Without initialisers, so that the list is not filled before it is written.
    struct Listed {
        std::int8_t FirstX;
        std::int8_t FirstY;
        std::int8_t SecondX;
        std::int8_t SecondY;
        PossibleMoveType Type;
    };
    const auto entry = [](Coords first, Coords second, PossibleMoveType type) {
        return Listed{std::int8_t(first.X), std::int8_t(first.Y), std::int8_t(second.X), std::int8_t(second.Y), type};
    };
    // A tap and two swaps a cell at most.
    std::array<Listed, 3 * MaxBoardCells> listed;
    int count = 0;
    PairMarks marks;
    const auto add = [&](const Found& found) {
        if (marks.Mark(found.First, found.Second).value_or(true))
            listed[count++] = entry(found.First, found.Second, found.Type);
        return false;
    };
    // In board order the planes' swaps come first, in `NthSwap`'s order, and are only counted: the one drawn is
    // found in the planes.
    int swapsInRows = 0;
    if (planes.IsUsable()) {
        if (planes.IsInBoardOrder()) {
            swapsInRows = planes.SwapCount();
            count = swapsInRows;
        } else {
            // Listed without a branch on the answers, which vary from cell to cell.
            for (const Cell& cell : grid.Cells()) {
                const Coords at = cell.Coords;
                listed[count] = entry(at, at + North, PossibleMoveType::Simple);
                count += int(planes.NorthSwaps(at.Y) >> at.X & 1);
                listed[count] = entry(at, at + East, PossibleMoveType::Simple);
                count += int(planes.EastSwaps(at.Y) >> at.X & 1);
            }
        }
        const auto list = [&](Coords first, Coords second, PossibleMoveType type) {
            listed[count++] = entry(first, second, type);
        };
        if (!planes.IsInBoardOrder() || !ListPowerUpMovesInOrder(grid, planes, list)) {
            const auto isListed = [&](const Found& found) {
                const Coords step = found.Second - found.First;
                const int x = found.First.X;
                return (step == North && planes.NorthSwaps(found.First.Y) >> x & 1) ||
                       (step == East && planes.EastSwaps(found.First.Y) >> x & 1);
            };
            // A swap is met from both its cells; the second meeting adds nothing.
            VisitSpecialMoves(grid, planes.PowerUps(), false,
                              [&](const Found& found) { return !isListed(found) && add(found); });
        }
    } else {
        const ColorTable colors(grid);
        for (const Cell& cell : grid.Cells()) VisitSimpleMoves<false>(colors, grid, cell, false, add);
        VisitSpecialMoves(grid, false, add);
    }
    if (count == 0) return std::nullopt;
    const int drawn = random.Next(count);
    if (drawn < swapsInRows) {
        const auto [first, second] = planes.NthSwap(drawn, grid.Height);
        return PossibleMove(first, second, {}, PossibleMoveType::Simple);
    }
    const Listed& pick = listed[std::size_t(drawn)];
    return PossibleMove({pick.FirstX, pick.FirstY}, {pick.SecondX, pick.SecondY}, {}, pick.Type);
}

}  // namespace

std::optional<PossibleMove> PickAnyPossibleMove(const Grid& grid, RandomSystem& random) {
    return PickOnPlanes(grid, SwapPlanes(grid), random);
}

std::optional<PossibleMove> PickAnyPossibleMove(KeptColors& colors, Grid& grid, RandomSystem& random) {
    if (const SwapPlanes* planes = colors.KeptPlanes(grid)) return PickOnPlanes(grid, *planes, random);
    return PickAnyPossibleMove(std::as_const(grid), random);
}

PossibleMoves SearchForAllPossibleMoves(const Grid& grid) { return Collect(grid, SearchForAllPossibleMovesNoAlloc); }

PossibleMoves SearchForAllSimplePossibleMoves(const Grid& grid) {
    return Collect(grid, SearchForAllSimplePossibleMovesNoAlloc);
}

PossibleMoves SearchForAllSpecialPossibleMoves(const Grid& grid) {
    return Collect(grid, SearchForAllSpecialPossibleMovesNoAlloc);
}

bool SearchForAnySpecialPossibleMove(const Grid& grid, bool leaveOutColorBomb) {
    return VisitSpecialMoves(grid, leaveOutColorBomb, StopAtFirst);
}

namespace {

bool AnySimplePossibleMove(const ColorTable& colors, const Grid& grid, bool leaveOutColorBomb) {
    return grid.Cells().Any([&](const Cell& cell) {
        return cell.Tile && VisitSimpleMoves<false>(colors, grid, cell, leaveOutColorBomb, StopAtFirst);
    });
}

/// Whether `test` holds for one of the swaps that the planes tell, asked in board order from their south or west cell,
/// the north swap of a cell before its east one, until it answers true.
bool AnySwapOfPlanes(const SwapPlanes& planes, int height, auto&& test) {
    for (int y = 0; y < height; ++y) {
        const unsigned north = planes.NorthSwaps(y);
        const unsigned east = planes.EastSwaps(y);
        for (unsigned either = north | east; either != 0; either &= either - 1) {
            const Coords at{std::countr_zero(either), y};
            if ((north >> at.X & 1) != 0 && test(at, North)) return true;
            if ((east >> at.X & 1) != 0 && test(at, East)) return true;
        }
    }
    return false;
}

}  // namespace

bool SearchForAnySimplePossibleMove(const Grid& grid, bool leaveOutColorBomb) {
    return AnySimplePossibleMove(ColorTable(grid), grid, leaveOutColorBomb);
}

bool SearchForAnySimplePossibleMove(const Grid& grid, bool (*wanted)(const PossibleMove::MatchSet&)) {
    const ColorTable colors(grid);
    // Most swaps make no match: where the planes tell those that do, only their matches are worked out.
    if (const SwapPlanes planes(grid); planes.IsUsable()) {
        PossibleMove::MatchSet matches;
        const auto makesWanted = [&](Coords at, Coords step) {
            const Cell* first = grid.GetCell(at);
            const Cell* second = grid.GetCell(at + step);
            return first && second && TestSwap(colors, *first, *second, false, matches) && wanted(matches);
        };
        return AnySwapOfPlanes(planes, grid.Height, makesWanted);
    }
    // The full search lists each pair once, from its south or west cell, with the matches found here.
    const auto stops = [&](const Found& found) { return wanted(*found.Matches); };
    return grid.Cells().Any([&](const Cell& cell) { return VisitSimpleMoves(colors, grid, cell, false, stops); });
}

bool MakesPowerUp(const PossibleMove::MatchSet& matches) {
    return std::ranges::any_of(matches, [](const Match& match) { return match.Length == 4 || match.Length == 5; });
}

bool SearchForAnyPowerUpSwap(const MatchingColors& colors, const Grid& grid) {
    // The planes tell the swaps that make a match; each is then asked about the shapes of its matches alone.
    if (const SwapPlanes planes(grid); planes.IsUsable()) {
        const auto makesPowerUp = [&](Coords at, Coords step) {
            const Cell* first = grid.GetCell(at);
            const Cell* second = grid.GetCell(at + step);
            return first && second && SwapMakesPowerUp(colors, *first, *second);
        };
        return AnySwapOfPlanes(planes, grid.Height, makesPowerUp);
    }
    const auto stops = [](const Found& found) { return MakesPowerUp(*found.Matches); };
    return grid.Cells().Any([&](const Cell& cell) { return VisitSimpleMoves(colors, grid, cell, false, stops); });
}

bool SearchForAnyPossibleMove(const Grid& grid, bool leaveOutColorBomb) {
    return SearchForAnyPossibleMove(ColorTable(grid), grid, leaveOutColorBomb);
}

bool SearchForAnyPossibleMove(const MatchingColors& colors, const Grid& grid, bool leaveOutColorBomb) {
    // Most boards have a swap of two plain tiles, found within a few cells, where the search for power-ups walks the
    // whole board first.
    return AnySimplePossibleMove(colors, grid, leaveOutColorBomb) ||
           SearchForAnySpecialPossibleMove(grid, leaveOutColorBomb);
}

bool SearchForAnyPossibleMove(const Grid& grid, const Cell& cell) {
    return VisitSimpleMoves<false>(LiveColors{grid}, grid, cell, false, StopAtFirst);
}

bool AreAnyBoost(const Grid& grid) {
    return grid.Cells().Any(
        [](const Cell& cell) { return cell.Tile && cell.Tile->IsBoost() && cell.IsDirectlyInteractable(); });
}

KeptColors::PlanesRoom::PlanesRoom() = default;

KeptColors::PlanesRoom::PlanesRoom(const PlanesRoom& /*other*/) {}

KeptColors::PlanesRoom& KeptColors::PlanesRoom::operator=(const PlanesRoom& /*other*/) {
    AreKept = false;
    return *this;
}

namespace {

/// The planes that the thread's last kept colours left, for the memory of the next board's.
struct SparePlanes {
    std::unique_ptr<SwapPlanes> Kept;
};

}  // namespace

KeptColors::PlanesRoom::~PlanesRoom() {
    if (!Planes) return;
    if (SparePlanes* spare = ThreadsSpare<SparePlanes>::Get(); spare && !spare->Kept) spare->Kept = std::move(Planes);
}

bool KeptColors::AnyPossibleMove(Grid& grid, bool leaveOutColorBomb) {
    const MatchingColors& colors = Read(grid);
    if (!_planes.Planes) {
        // Taken out of the spare, so that colours kept while these live, as a look-ahead's, have planes of their own.
        if (SparePlanes* spare = ThreadsSpare<SparePlanes>::Get()) _planes.Planes = std::move(spare->Kept);
        if (!_planes.Planes) _planes.Planes = std::make_unique<SwapPlanes>();
    }
    // Built in the room of the last, which holds no resource.
    std::construct_at(_planes.Planes.get(), std::as_const(grid));
    _planes.AreKept = _planes.Planes->IsUsable();
    // The read just before took the board's notes, so this only marks the board as it stands now.
    std::ignore = grid.TakeChangedCells(_planes.Mark);
    if (!_planes.AreKept || !_planes.Planes->IsWithinSize())
        return SearchForAnyPossibleMove(colors, grid, leaveOutColorBomb);
    // `AnySimplePossibleMove` starts from the south or west cell of a swap, which must hold a tile; of its tests, the
    // planes leave to these only that of the colour bombs left out.
    const auto allowed = [&](Coords at, Coords step) {
        const Cell* first = grid.GetCell(at);
        const Cell* second = grid.GetCell(at + step);
        return first && second && first->Tile && !IsLeftOut(*first, leaveOutColorBomb) &&
               !IsLeftOut(*second, leaveOutColorBomb);
    };
    const bool anySwap = AnySwapOfPlanes(*_planes.Planes, grid.Height, allowed);
#ifndef NDEBUG
    if (anySwap != AnySimplePossibleMove(colors, grid, leaveOutColorBomb))
        M3Debug::LogError("The swaps' planes and the tests of one swap differ on whether a swap makes a match");
#endif
    return anySwap || SearchForAnySpecialPossibleMove(grid, leaveOutColorBomb);
}

const SwapPlanes* KeptColors::KeptPlanes(Grid& grid) {
    if (!_planes.AreKept) return nullptr;
    const std::optional<BoardMask> changed = grid.TakeChangedCells(_planes.Mark);
    _planes.AreKept = changed && changed->IsEmpty();
    if (!_planes.AreKept) return nullptr;
    _planes.Planes->FollowOrder(grid);
#ifndef NDEBUG
    if (!(*_planes.Planes == SwapPlanes(grid))) M3Debug::LogError("The kept swaps' planes differ from the board's");
#endif
    return _planes.Planes.get();
}

IPlayerInput ToPlayerInput(const PossibleMove& move) {
    if (move.Type == PossibleMoveType::DoubleTap) return PlayerInputDoubleTap{move.FirstCell};
    return PlayerInputSwap{{move.FirstCell, move.SecondCell}};
}

}  // namespace QFN::Match3::SearchMatchesSystem
