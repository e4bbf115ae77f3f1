#include "match3/assist/TileDefiner.h"

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/Reshuffle.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {
namespace {

using namespace SearchMatchesSystem;

constexpr int BruteDefinitionAttempts = 100;
constexpr int GoodLuckAttempts = 20;
constexpr int HardLuckAttempts = 10;

bool LacksTntColor(const Cell& cell) {
    return cell.TntCount >= 1 && (cell.TntKind == TileKinds::Undefined || cell.TntKind == TileKinds::None);
}

/// The colours that the line rule sees, with a margin of two cells round the largest board.
class LineBoard {
public:
    /// Undefined tiles read as no colour.
    explicit LineBoard(const Grid& grid) {
        _kinds.fill(TileKinds::Undefined);
        for (const Cell& cell : grid.Cells()) {
            if (grid.GetCell(cell.Coords) == &cell) At(cell.Coords) = TileKindsBag::MatchableKind(&cell);
        }
    }

    TileKinds& At(Coords coords) { return _kinds[Index(coords)]; }

    [[nodiscard]] TileKindsBag::Line LineThrough(Coords coords) const {
        const TileKinds* at = &_kinds[Index(coords)];
        return {at[-2], at[-1], at[1], at[2], at[-2 * Side], at[-Side], at[Side], at[2 * Side]};
    }

private:
    static constexpr int Margin = 2;
    static constexpr int Side = MaxBoardSide + 2 * Margin;

    static int Index(Coords coords) { return (coords.Y + Margin) * Side + coords.X + Margin; }

    std::array<TileKinds, Side * Side> _kinds;
};

bool MakesPowerUp(const PossibleMove& move) {
    return std::ranges::any_of(move.Matches, [](const Match& match) { return match.Length == 4 || match.Length == 5; });
}

}  // namespace

TileDefiner::TileDefiner(Grid& grid, std::span<const TileKinds> usedKinds, RandomSystem& random)
    : _grid(grid), _usedKinds(usedKinds), _random(random), _bag(usedKinds) {
    BoardMask open;
    for (const Cell& cell : grid.Cells()) {
        if (cell.IsTileKind(TileKinds::Undefined)) _undefined.Add(cell.Coords);
        if (LacksTntColor(cell)) open.Add(cell.Coords);
    }
    open |= _undefined;
    for (const Coords coords : open) _openCells.push_back(grid.GetCell(coords));
}

void TileDefiner::Undefine() {
    for (const Coords coords : _undefined) _grid.GetTile(coords)->Kind = TileKinds::Undefined;
}

void TileDefiner::Define(auto drawKind) {
    Undefine();
    for (Cell* cell : _openCells) {
        if (cell->IsTileKind(TileKinds::Undefined)) cell->Tile->Kind = drawKind(*cell);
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

void TileDefiner::RepeatStandardDefine(int times) {
    Undefine();
    LineBoard board(_grid);
    struct Open {
        Cell* Where;
        /// Whether its neighbours see its colour.
        bool IsSeen;
        TileKinds Kind = TileKinds::Undefined;
    };
    InlineVector<Open, MaxBoardCells> open;
    for (Cell* cell : _openCells) {
        const bool isSeen =
            _grid.GetCell(cell->Coords) == cell && cell->IsBaseCellMatchable() && IsSpecialMatchable(cell->Tile);
        if (_undefined.Contains(cell->Coords)) open.push_back({cell, isSeen});
    }
    for (int pass = 0; pass < times; ++pass) {
        for (const Open& each : open) board.At(each.Where->Coords) = TileKinds::Undefined;
        Open* next = open.begin();
        for (Cell* cell : _openCells) {
            if (next != open.end() && next->Where == cell) {
                _bag.ResetWithoutMatches(board.LineThrough(cell->Coords));
                next->Kind = _bag.GetRandomKind(_random);
                if (next->IsSeen) board.At(cell->Coords) = next->Kind;
                ++next;
            }
            if (LacksTntColor(*cell)) cell->TntKind = _random.DeterministicRandomInSelf(_usedKinds);
        }
    }
    for (const Open& each : open) each.Where->Tile->Kind = each.Kind;
}

void TileDefiner::RemoveTileKindsWithMove(Cell& cell) {
    const auto makesMove = [&](const Cell& neighbour) {
        return IsPossibleMoveBetweenCells(_grid, cell, neighbour, true);
    };
    for (const TileKinds kind : TileKindsBag::Kinds(_bag.Contents())) {
        cell.Tile->Kind = kind;
        if (_grid.GetAdjacentCells(cell.Coords).Any(makesMove)) _bag.Remove(kind);
    }
    cell.Tile->Kind = TileKinds::Undefined;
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
    if (!AreNoMatches(_grid)) return RepeatStandardDefine(BruteDefinitionAttempts + 1);
    StandardDefine();
    for (int attempt = 0; attempt < BruteDefinitionAttempts; ++attempt) {
        if (AreNoMatches(_grid) && GroupTileKindsCount(_grid).MostFrequent().Count > 2 &&
            (!possibleMovesRequired || SearchForAnyPossibleMove(_grid, false))) {
            return;
        }
        StandardDefine();
    }
}

void TileDefiner::GoodLuckDefine(bool possibleMovesRequired) {
    for (int attempt = 0; attempt < GoodLuckAttempts; ++attempt) {
        BruteDefine(possibleMovesRequired);
        if (_undefined.IsEmpty() || std::ranges::any_of(SearchForAllSimplePossibleMoves(_grid), MakesPowerUp)) return;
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

TileDefiner::Colors TileDefiner::GetColors() const {
    Colors colors;
    for (const Coords coords : _undefined) colors.push_back(_grid.GetTile(coords)->Kind);
    return colors;
}

void TileDefiner::SetColors(const Colors& colors) {
    const TileKinds* next = colors.begin();
    for (const Coords coords : _undefined) _grid.GetTile(coords)->Kind = *next++;
}

void TileDefiner::CopyDefinitions(Grid& destination, IRootSimulationHandler& handler) const {
    for (const Cell* cell : _openCells) destination.GetCell(cell->Coords)->TntKind = cell->TntKind;
    for (Cell& cell : destination.Cells()) {
        if (!_undefined.Contains(cell.Coords) && !cell.IsTileKind(TileKinds::Undefined)) continue;
        const TileKinds kind = _grid.GetTile(cell.Coords)->Kind;
        cell.Tile->Kind = IsColored(kind) ? kind : TileKinds::Undefined;
        if (IsColored(kind)) {
            handler.OnTileKindDefined(cell.Tile->Id, kind);
        } else {
            M3Debug::LogError("Not colored tile is spawned during definition", &_random);
        }
    }
}

float ScoreGrid(const Grid& grid) {
    float score = 0;
    for (const PossibleMove& move : SearchForAllSimplePossibleMoves(grid)) {
        for (const Match& match : move.Matches) {
            if (match.Length == 5) return std::numeric_limits<float>::max();
            if (match.Length < 5) score += float(match.Length - 2);
        }
    }
    return score;
}

}  // namespace QFN::Match3
