#include "match3/assist/TileDefiner.h"

#include <bit>
#include <cstring>

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/Reshuffle.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {
namespace {

constexpr int BruteDefinitionAttempts = 100;
constexpr int GoodLuckAttempts = 20;
constexpr int HardLuckAttempts = 10;

bool LacksTntColor(const Cell& cell) {
    return cell.TntCount >= 1 && (cell.TntKind == TileKinds::Undefined || cell.TntKind == TileKinds::None);
}

/// The colours that the line rule sees, with a margin of two cells round the largest board, in rows as long as those
/// of the colours in which the tiles match.
class LineBoard {
public:
    /// Undefined tiles read as no colour.
    explicit LineBoard(const Grid& grid) {
        _kinds.fill(TileKinds::Undefined);
        for (const Cell& cell : grid.StoredCells()) {
            if (grid.GetCell(cell.Coords) == &cell) At(cell.Coords) = TileKindsBag::MatchableKind(&cell);
        }
    }

    /// The same from the colours in which the board's tiles match, which the line rule sees as they are: only the
    /// cells without such a colour are read, where the rule may yet see a falling colour bomb's colour or a piece's
    /// kind, and a hole none. The cells of `unread` hold any colour: their caller sets each before it is looked at.
    LineBoard(const SearchMatchesSystem::MatchingColors& colors, const Grid& grid, const BoardMask& unread) {
        static_assert(SearchMatchesSystem::MatchingColors::Offset({0, 1}) == Stride);
        const int width = std::clamp(grid.Width, 0, MaxBoardSide);
        const int height = std::clamp(grid.Height, 0, MaxBoardSide);
        const unsigned inRow = (1u << width) - 1;
        for (int y = 0; y < height; ++y) {
            // The table's whole row from its west rim on, in one copy of fixed length; what it brings beyond the
            // board is covered with no colour where a line of the board reaches, at two cells on either side.
            TileKinds* row = &At({0, y});
            std::memcpy(row - 1, colors.At({-1, y}), Stride * sizeof(TileKinds));
            row[-2] = row[-1] = row[width] = row[width + 1] = TileKinds::Undefined;
            unsigned colorless = colors.ColorlessIn(y) & inRow;
            if (colorless != 0) colorless &= ~unread.Row(y);
            for (; colorless != 0; colorless &= colorless - 1) {
                const Coords coords{std::countr_zero(colorless), y};
                At(coords) = TileKindsBag::MatchableKind(grid.GetCell(coords));
            }
        }
        // The margin's rows below and above the board.
        std::fill_n(&At({-Margin, -Margin}), Margin * Stride, TileKinds::Undefined);
        std::fill_n(&At({-Margin, height}), Margin * Stride, TileKinds::Undefined);
    }

    /// Stands in a line for a cell whose colour changes from one pass to the next.
    static constexpr TileKinds Changing = TileKinds::COUNT;

    TileKinds& At(Coords coords) { return _kinds[Index(coords)]; }

    [[nodiscard]] TileKindsBag::Line LineThrough(Coords coords) const {
        const TileKinds* at = &_kinds[Index(coords)];
        return {at[-2], at[-1], at[1], at[2], at[-2 * Stride], at[-Stride], at[Stride], at[2 * Stride]};
    }

private:
    static constexpr int Margin = 2;
    static constexpr int Stride = 16;
    static_assert(MaxBoardSide + 2 * Margin <= Stride);

    static int Index(Coords coords) { return (coords.Y + Margin) * Stride + coords.X + Margin; }

    /// A row more than the margins, for the copy of the last row, which reaches the next one.
    std::array<TileKinds, (MaxBoardSide + 2 * Margin + 1) * Stride> _kinds;
};

/// The colours in use as one bit each, in their order: a bag of them is a mask, and drawing from it draws as
/// `TileKindsBag` does from the same colours, without a branch on the colours met. Holds nothing for an empty list,
/// one of more than eight colours, or one that names a colour twice.
class ColorBits {
public:
    explicit ColorBits(std::span<const TileKinds> used) {
        if (used.empty() || used.size() > MaxColors) return;
        unsigned seen = 0;
        for (std::size_t index = 0; index < used.size(); ++index) {
            const int slot = Slot(used[index]);
            if (slot < 0 || (seen >> slot & 1) != 0) return;
            seen |= 1u << slot;
            // A line of undefined tiles takes no colour away.
            if (used[index] != TileKinds::Undefined) _bits[std::size_t(slot)] = std::uint8_t(1u << index);
            _kinds[index] = used[index];
        }
        _all = (1u << used.size()) - 1;
    }

    [[nodiscard]] bool IsValid() const { return _all != 0; }

    /// The colours that would make a line of three through the middle of `line`, as `TileKindsBag` removes them.
    [[nodiscard]] unsigned MakingLines(const TileKindsBag::Line& line) const {
        unsigned removed = 0;
        // Most neighbours differ: a colour's bit is looked up only for two of one colour.
        for (std::size_t side = 0; side < line.size(); side += 4) {
            for (std::size_t i = side + 1; i < side + 4; ++i) {
                if (line[i] == line[i - 1]) removed |= Bit(line[i]);
            }
        }
        return removed;
    }

    /// Whether `Draw` takes a number from the generator whatever colours the cells that read `LineBoard::Changing` in
    /// `line` hold: it does so unless a single colour is left, so while the colours that could make a line number at
    /// most all but two.
    [[nodiscard]] bool AlwaysDraws(const TileKindsBag::Line& line) const {
        constexpr TileKinds Changing = LineBoard::Changing;
        unsigned removed = 0;
        int unknown = 0;
        for (std::size_t side = 0; side < line.size(); side += 4) {
            for (std::size_t i = side + 1; i < side + 4; ++i) {
                const TileKinds first = line[i - 1];
                const TileKinds second = line[i];
                if (first == Changing && second == Changing) {
                    ++unknown;
                } else if (first == Changing || second == Changing) {
                    removed |= Bit(first == Changing ? second : first);
                } else if (first == second) {
                    removed |= Bit(second);
                }
            }
        }
        return std::popcount(removed) + unknown + 2 <= std::popcount(_all);
    }

    /// What `TileKindsBag::GetRandomKind` draws after `ResetWithoutMatches` has taken out `removed`.
    [[nodiscard]] TileKinds Draw(unsigned removed, RandomSystem& random) {
        unsigned bag = _all & ~removed;
        if (bag == 0) bag = _all;
        // A definition meets few of the bags, so each bag's colours are listed, and counted, when it is first drawn
        // from.
        BagColors& listed = _bagColors[bag];
        if ((_listed[bag / 64] >> (bag % 64) & 1) == 0) {
            _listed[bag / 64] |= std::uint64_t{1} << (bag % 64);
            listed.Count = 0;
            for (unsigned left = bag; left != 0; left &= left - 1)
                listed.Kinds[listed.Count++] = _kinds[std::countr_zero(left)];
        }
        return listed.Kinds[listed.Count > 1 ? random.Next(listed.Count) : 0];
    }

private:
    static constexpr std::size_t MaxColors = 8;
    static constexpr unsigned Bags = 1u << MaxColors;
    static constexpr int FirstKind = int(TileKinds::Error);
    static constexpr std::size_t SlotCount = std::size_t(int(TileKinds::COUNT) - FirstKind);

    static int Slot(TileKinds kind) {
        const int slot = int(kind) - FirstKind;
        return slot >= 0 && slot < int(SlotCount) ? slot : -1;
    }
    [[nodiscard]] unsigned Bit(TileKinds kind) const {
        const int slot = Slot(kind);
        return slot < 0 ? 0 : _bits[std::size_t(slot)];
    }

    std::array<std::uint8_t, SlotCount> _bits{};
    std::array<TileKinds, MaxColors> _kinds{};
    struct BagColors {
        std::array<TileKinds, MaxColors> Kinds;
        int Count;
    };
    /// For each bag of the colours in use that was drawn from, its colours in order; the others are left unset.
    std::array<BagColors, Bags> _bagColors;
    std::array<std::uint64_t, Bags / 64> _listed{};
    unsigned _all = 0;
};

/// `GroupTileKindsCount(grid).MostFrequent().Count > 2`, ending at the third tile of a colour.
bool HasColorMoreThanTwice(const Grid& grid) {
    std::array<std::uint8_t, std::size_t(TileKinds::COUNT)> counts{};
    for (const Cell& cell : grid.StoredCells()) {
        if (!cell.IsShuffable()) continue;
        const auto kind = std::size_t(cell.Tile->Kind);
        if (kind >= counts.size()) return GroupTileKindsCount(grid).MostFrequent().Count > 2;
        if (++counts[kind] > 2) return true;
    }
    return false;
}

}  // namespace

TileDefiner::TileDefiner(Grid& grid, std::span<const TileKinds> usedKinds, RandomSystem& random,
                         SearchMatchesSystem::KeptColors* boardColors)
    : _grid(grid), _usedKinds(usedKinds), _random(random), _boardColors(boardColors), _bag(usedKinds) {
    const auto hasTnt = [](const Cell& cell) { return cell.TntCount >= 1; };
    // Most boards hold no TNT, which the board knows without a look at every cell.
    bool mayHoldTnt = grid.MayHoldTnt();
#ifndef NDEBUG
    if (!mayHoldTnt && std::ranges::any_of(grid.StoredCells(), hasTnt)) {
        M3Debug::LogError("A cell holds TNT where the board knows of none", &random);
        mayHoldTnt = true;
    }
#endif
    if (boardColors && (!mayHoldTnt || std::ranges::none_of(grid.StoredCells(), hasTnt))) {
        FindUndefinedAmongColorless(boardColors->Read(grid));
        return;
    }
    BoardMask open;
    for (const Cell& cell : grid.StoredCells()) {
        if (cell.IsTileKind(TileKinds::Undefined)) _undefined.Add(cell.Coords);
        if (LacksTntColor(cell)) open.Add(cell.Coords);
    }
    open |= _undefined;
    for (const Coords coords : open) _openCells.push_back(grid.GetCell(coords));
}

// An undefined tile has no colour to match in, so the kept colours name its cell among those without one, which on
// a board after a fall are few: only those are looked at, in place of every cell of the board. Without TNT the open
// cells are those of the undefined tiles, found here in board order.
void TileDefiner::FindUndefinedAmongColorless(const SearchMatchesSystem::MatchingColors& colors) {
    const unsigned inRow = (1u << std::clamp(_grid.Width, 0, MaxBoardSide)) - 1;
    const int height = std::clamp(_grid.Height, 0, MaxBoardSide);
    for (int y = 0; y < height; ++y) {
        for (unsigned colorless = colors.ColorlessIn(y) & inRow; colorless != 0; colorless &= colorless - 1) {
            const Coords coords{std::countr_zero(colorless), y};
            Cell* cell = _grid.GetCell(coords);
            if (!cell || !cell->IsTileKind(TileKinds::Undefined)) continue;
            _undefined.AddOnBoard(coords);
            _openCells.push_back(cell);
        }
    }
    // A cell stands at its own position on the board, so every open cell's position is among the undefined.
    _allOpenAreNew = true;
}

bool TileDefiner::IsNew(const Cell& openCell) const { return _allOpenAreNew || _undefined.Contains(openCell.Coords); }

void TileDefiner::Undefine() {
    // The open cells hold every undefined tile's. A tile that is undefined already stays unnoted: the board's readers
    // would read it again as it was.
    for (Cell* cell : _openCells) {
        if (!cell->IsTileKind(TileKinds::Undefined) && IsNew(*cell))
            _grid.MutableTile(*cell).Kind = TileKinds::Undefined;
    }
}

void TileDefiner::Define(auto drawKind) {
    Undefine();
    for (Cell* cell : _openCells) {
        if (cell->IsTileKind(TileKinds::Undefined)) _grid.MutableTile(*cell).Kind = drawKind(*cell);
        if (LacksTntColor(*cell)) cell->TntKind = _random.DeterministicRandomInSelf(_usedKinds);
    }
}

void TileDefiner::MinimumDefine() {
    Define([this](Cell& cell) {
        _bag.Reset();
        _bag.RemoveTileKindsWithMatch(_grid, cell.Coords);
        RemoveTileKindsWithMove(cell);
        if (_bag.IsEmpty()) _bag.ResetWithoutMatches(_grid, cell.Coords);
        return DrawByDensity(cell.Coords);
    });
}

void TileDefiner::StandardDefine(bool byDensity) {
    Define([this, byDensity](const Cell& cell) {
        _bag.ResetWithoutMatches(_grid, cell.Coords);
        return byDensity ? DrawByDensity(cell.Coords) : _bag.GetRandomKind(_random);
    });
}

void TileDefiner::RepeatStandardDefine(int times, SearchMatchesSystem::MatchingColors* colors) {
    // Every pass sets the colours of the undefined tiles to none in the line board before it draws any, and reads
    // nothing else of theirs but their layers, and the last pass gives each tile its colour: the colours that they
    // have on the board, from an earlier definition, are neither read nor kept.
    LineBoard board = colors ? LineBoard(*colors, _grid, _undefined) : LineBoard(_grid);
    struct Open {
        Cell* Where;
        /// Whether its neighbours see its colour.
        bool IsSeen;
        TileKinds Kind = TileKinds::Undefined;
    };
    const auto isSeen = [this](const Cell& cell) {
        const bool atItsPlace = _allOpenAreNew || _grid.GetCell(cell.Coords) == &cell;
        return atItsPlace && cell.IsBaseCellMatchable() && IsSpecialMatchable(cell.Tile);
    };
    ColorBits bits(_usedKinds);
    const auto draw = [&](Coords coords) {
        if (!bits.IsValid()) {
            _bag.ResetWithoutMatches(board.LineThrough(coords));
            return _bag.GetRandomKind(_random);
        }
        return bits.Draw(bits.MakingLines(board.LineThrough(coords)), _random);
    };
    // A single pass, as most refills make, needs no list of the new tiles: a draw reads the line board alone, so each
    // tile takes its colour on the board and in `colors` as the walk meets it, with the same numbers in the same order.
    if (times == 1) {
        for (Cell* cell : _openCells) {
            if (IsNew(*cell)) board.At(cell->Coords) = TileKinds::Undefined;
        }
        for (Cell* cell : _openCells) {
            if (IsNew(*cell)) {
                const TileKinds kind = draw(cell->Coords);
                if (isSeen(*cell)) board.At(cell->Coords) = kind;
                _grid.MutableTile(*cell).Kind = kind;
                if (colors) colors->Plant(*cell, kind);
            }
            if (LacksTntColor(*cell)) cell->TntKind = _random.DeterministicRandomInSelf(_usedKinds);
        }
        return;
    }
    InlineVector<Open, MaxBoardCells> open;
    for (Cell* cell : _openCells) {
        if (IsNew(*cell)) open.push_back({cell, isSeen(*cell)});
    }
    // Each pass starts from the same board, so that it answers to the generator's state alone, and only the last
    // pass's colours stay. When every draw of a pass is sure to take one number, whatever the colours drawn before it,
    // the passes before the last take as many numbers each as they have new tiles, and need not be made.
    int pass = 0;
    const auto lacksTntColor = [](const Cell* cell) { return LacksTntColor(*cell); };
    if (times > 1 && bits.IsValid() && open.size() == _openCells.size() &&
        std::ranges::none_of(_openCells, lacksTntColor)) {
        // A tile sees the colours of those drawn before it in the pass; those after it are still undefined.
        LineBoard changing = board;
        for (const Open& each : open) changing.At(each.Where->Coords) = TileKinds::Undefined;
        const bool alwaysDraws = std::ranges::all_of(open, [&](const Open& each) {
            if (!bits.AlwaysDraws(changing.LineThrough(each.Where->Coords))) return false;
            if (each.IsSeen) changing.At(each.Where->Coords) = LineBoard::Changing;
            return true;
        });
        if (alwaysDraws) {
            _random.SkipDraws((times - 1) * int(open.size()));
            pass = times - 1;
        }
    }
    for (; pass < times; ++pass) {
        for (const Open& each : open) board.At(each.Where->Coords) = TileKinds::Undefined;
        Open* next = open.begin();
        for (Cell* cell : _openCells) {
            if (next != open.end() && next->Where == cell) {
                next->Kind = draw(cell->Coords);
                if (next->IsSeen) board.At(cell->Coords) = next->Kind;
                ++next;
            }
            if (LacksTntColor(*cell)) cell->TntKind = _random.DeterministicRandomInSelf(_usedKinds);
        }
    }
    for (const Open& each : open) {
        _grid.MutableTile(*each.Where).Kind = each.Kind;
        // The colour in which the tile now matches, as the board would be read again there.
        if (colors) colors->Plant(*each.Where, each.Kind);
    }
}

void TileDefiner::RemoveTileKindsWithMove(Cell& cell) {
    const auto makesMove = [&](const Cell& neighbour) {
        return SearchMatchesSystem::IsPossibleMoveBetweenCells(_grid, cell, neighbour, true);
    };
    for (const TileKinds kind : TileKindsBag::Kinds(_bag.Contents())) {
        _grid.MutableTile(cell).Kind = kind;
        if (_grid.GetAdjacentCells(cell.Coords).Any(makesMove)) _bag.Remove(kind);
    }
    _grid.MutableTile(cell).Kind = TileKinds::Undefined;
}

// The tile's own row and the two below hold what it lands on and beside.
TileKinds TileDefiner::DrawByDensity(Coords coords) {
    TileKindCounts density;
    for (int y = -2; y <= 0; ++y) {
        for (int x = -1; x <= 1; ++x) {
            const Tile* tile = _grid.GetTile(coords + Coords{x, y});
            if (tile && IsColored(tile->Kind)) density.Add(tile->Kind);
        }
    }
    return _bag.GetRandomKindByDensity(density, _random);
}

void TileDefiner::BruteDefine(bool possibleMovesRequired) {
    if (_undefined.IsEmpty()) return StandardDefine();
    // A match that is there already fails every attempt, and only their draws remain to be made.
    Undefine();
    // The kept colours know a board without a match from the last search of it.
    const bool hasKeptMatch = _boardColors && !_boardColors->AreNoMatches(_grid);
    // Each attempt changes the colours of the new tiles alone, so only those change in the table.
    SearchMatchesSystem::MatchingColors colors =
        _boardColors ? _boardColors->Read(_grid) : SearchMatchesSystem::MatchingColors(_grid);
    if (hasKeptMatch || (!_boardColors && !SearchMatchesSystem::AreNoMatches(colors, _grid)))
        return RepeatStandardDefine(BruteDefinitionAttempts + 1, &colors);
    // A standard definition reads the colours of the cells beside each new tile, which the table holds already; the
    // new tiles' own are those of the last attempt, which each pass sets aside and then plants in the table.
    RepeatStandardDefine(1, &colors);
    // The attempts change the colours of the open cells alone, on a board that has no match without them: a match
    // holds one of their rows, the first and the last of which, in board order, bound them.
    const int firstRow = _openCells.front()->Coords.Y;
    const int lastRow = _openCells.back()->Coords.Y;
    for (int attempt = 0; attempt < BruteDefinitionAttempts; ++attempt) {
        if (SearchMatchesSystem::AreNoMatchesInRows(colors, _grid, firstRow, lastRow) && HasColorMoreThanTwice(_grid) &&
            (!possibleMovesRequired || SearchMatchesSystem::SearchForAnyPossibleMove(colors, _grid, false))) {
            return;
        }
        RepeatStandardDefine(1, &colors);
    }
}

void TileDefiner::GoodLuckDefine(bool possibleMovesRequired) {
    for (int attempt = 0; attempt < GoodLuckAttempts; ++attempt) {
        BruteDefine(possibleMovesRequired);
        if (_undefined.IsEmpty() || HasPowerUpMove()) return;
    }
    BruteDefine(possibleMovesRequired);
}

void TileDefiner::HardLuckDefine() {
    std::optional<Colors> poorest;
    float lowestScore = 0;
    for (int attempt = 0; attempt < HardLuckAttempts; ++attempt) {
        BruteDefine(true);
        if (_undefined.IsEmpty()) return;
        if (const float score = ScoreGrid(_grid); score > 0 && (!poorest || score < lowestScore)) {
            poorest = GetColors();
            lowestScore = score;
        }
    }
    if (poorest) SetColors(*poorest);
}

// The kept colours of the board, where there are some, need to read again only the cells that the attempt defined,
// where a table of its own reads every cell.
bool TileDefiner::HasPowerUpMove() {
    if (!_boardColors)
        return SearchMatchesSystem::SearchForAnyPowerUpSwap(SearchMatchesSystem::MatchingColors(_grid), _grid);
    return SearchMatchesSystem::SearchForAnyPowerUpSwap(_boardColors->Read(_grid), _grid);
}

TileDefiner::Colors TileDefiner::GetColors() const {
    Colors colors;
    for (const Coords coords : _undefined) colors.push_back(_grid.GetTile(coords)->Kind);
    return colors;
}

void TileDefiner::SetColors(const Colors& colors) {
    const TileKinds* next = colors.begin();
    for (const Coords coords : _undefined) _grid.MutableTile(coords)->Kind = *next++;
}

void TileDefiner::CopyDefinitions(Grid& destination, IRootSimulationHandler& handler) const {
    const auto copy = [&](Cell& cell) {
        const TileKinds kind = _grid.GetTile(cell.Coords)->Kind;
        destination.MutableTile(cell).Kind = IsColored(kind) ? kind : TileKinds::Undefined;
        if (IsColored(kind)) {
            handler.OnTileKindDefined(cell.Tile->Id, kind);
        } else {
            M3Debug::LogError("Not colored tile is spawned during definition", &_random);
        }
    };
    // On its own board the definer has changed the colours of its undefined tiles alone, and every other tile has one.
    // Those tiles show their colours already, and the board has noted their cells: only the log is told of them, and
    // a tile left without a colour is undefined again.
    if (&destination == &_grid) {
        for (const Coords coords : _undefined) {
            Cell& cell = *destination.GetCell(coords);
            if (IsColored(cell.Tile->Kind)) {
                handler.OnTileKindDefined(cell.Tile->Id, cell.Tile->Kind);
            } else {
                copy(cell);
            }
        }
        return;
    }
    for (const Cell* cell : _openCells) destination.GetCell(cell->Coords)->TntKind = cell->TntKind;
    for (Cell& cell : destination.Cells()) {
        if (_undefined.Contains(cell.Coords) || cell.IsTileKind(TileKinds::Undefined)) copy(cell);
    }
}

float ScoreGrid(const Grid& grid) {
    float score = 0;
    for (const PossibleMove& move : SearchMatchesSystem::SearchForAllSimplePossibleMoves(grid)) {
        for (const Match& match : move.Matches) {
            if (match.Length == 5) return std::numeric_limits<float>::max();
            if (match.Length < 5) score += float(match.Length - 2);
        }
    }
    return score;
}

}  // namespace QFN::Match3
