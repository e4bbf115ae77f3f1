#include "match3/model/Match.h"

#include <array>
#include <stdexcept>

#include "match3/model/DirectionSteps.h"

namespace QFN::Match3 {

namespace {

/// The cells met so far, on the board and a rim of one cell around it; a cell beyond the rim is looked for in the list
/// that the neighbours go to.
template <class List>
class MetCells {
public:
    explicit MetCells(const List& listed) : _listed(listed) {
        for (const Coords coords : listed) Mark(coords);
    }

    void Mark(Coords coords) {
        if (const int at = Place(coords); at >= 0) Word(at) |= Bit(at);
    }
    /// Marks the cell; false when it was met already.
    bool Meet(Coords coords) {
        const int at = Place(coords);
        if (at < 0) return std::ranges::find(_listed, coords) == _listed.end();
        std::uint64_t& word = Word(at);
        if ((word & Bit(at)) != 0) return false;
        word |= Bit(at);
        return true;
    }

private:
    static constexpr int Side = MaxBoardSide + 2;

    static int Place(Coords at) {
        const int x = at.X + 1, y = at.Y + 1;
        return unsigned(x) < unsigned(Side) && unsigned(y) < unsigned(Side) ? y * Side + x : -1;
    }
    std::uint64_t& Word(int at) { return _met[unsigned(at) / 64]; }
    static std::uint64_t Bit(int at) { return std::uint64_t{1} << (unsigned(at) % 64); }

    const List& _listed;
    /// A bit a place, unchecked: a place is always on the board or its rim.
    std::array<std::uint64_t, (Side * Side + 63) / 64> _met{};
};

/// Appends the straight neighbours of the match's cells that `met` has not met yet, marking them.
template <class List>
void AppendNeighboursNotMet(const Match& match, MetCells<List>& met, List& coords) {
    static constexpr std::array<Coords, 4> Steps = [] {
        std::array<Coords, 4> steps;
        for (std::size_t side = 0; side < steps.size(); ++side) steps[side] = ToXY(GetAllStraight()[side]);
        return steps;
    }();
    const Match::CoordsList cells = match.GetAllCoords();
    coords.reserve(coords.size() + Steps.size() * cells.size());
    for (const Coords cell : cells) {
        for (const Coords step : Steps) {
            if (const Coords neighbour = cell + step; met.Meet(neighbour)) coords.push_back(neighbour);
        }
    }
}

}  // namespace

Coords Match::GetCoords(int offset) const {
    return IsSquare() ? SquareCoordsFromIndex(offset, Start) : StepFrom(Start, Direction, offset);
}

Match::CoordsList Match::GetAllCoords() const {
    CoordsList cells;
    if (Length <= 0) return cells;
    Coords* const at = cells.resize_for_overwrite(std::size_t(Length));
    if (IsSquare()) {
        constexpr Coords Corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int offset = 0; offset < Length; ++offset) {
            at[offset] = offset < 4 ? Start + Corners[offset] : SquareCoordsFromIndex(offset, Start);
        }
        return cells;
    }
    // The step is found, and checked, once for the whole line.
    const Coords step = StepFrom(Coords::Zero, Direction);
    Coords coords = Start;
    for (int offset = 0; offset < Length; ++offset, coords = coords + step) at[offset] = coords;
    return cells;
}

Match::CoordsList Match::GetAllCoordsStartingInTheMiddle() const {
    CoordsList cells = GetAllCoords();
    if (!IsSquare() && Length > 3) std::ranges::rotate(cells, cells.end() - 3);
    return cells;
}

bool Match::Contains(Coords coords) const {
    const Coords offset = coords - Start;
    if (IsSquare()) return unsigned(offset.X) < 2 && unsigned(offset.Y) < 2;
    const Coords step = StepOf(Direction);
    const int distance = offset.X * step.X + offset.Y * step.Y;
    return distance >= 0 && distance < Length && offset == distance * step;
}

bool Match::AnyOverlap(const Match& other) const {
    return std::ranges::any_of(other.GetAllCoords(), [this](Coords coords) { return Contains(coords); });
}

std::optional<Coords> Match::EdgeIntersect(const Match& other) const {
    for (const Coords crossing : {Coords{Start.X, other.Start.Y}, Coords{other.Start.X, Start.Y}}) {
        if (Contains(crossing) && other.Contains(crossing)) return crossing;
    }
    return std::nullopt;
}

Coords Match::GetSpawnCoord() const {
    if (IsSquare() || Length < 3 || Length > 5) return Start;
    return GetCoords(Length == 3 ? 1 : 2);
}

Coords Match::GetSpawnCoord(std::span<const Coords> preferredCoords, std::span<const int> lastSettledTileIds,
                            const Grid& grid, RandomSystem& random) const {
    CoordsList preferred;
    for (const Coords coords : preferredCoords) {
        if (Contains(coords)) preferred.push_back(coords);
    }
    if (preferred.size() == 1) return preferred.front();
    if (!preferred.empty()) return random.DeterministicRandomInSelf(preferred);

    // The cell of the tile that settled last, with the ids of the match's tiles read once.
    const CoordsList cells = GetAllCoords();
    InlineVector<std::optional<int>, MaxBoardSide> ids;
    // A bit for each of those ids passes over most of the settled ids, which are of other tiles, at once.
    std::uint64_t idBits = 0;
    const auto bitOf = [](int id) { return std::uint64_t{1} << (unsigned(id) % 64); };
    for (const Coords coords : cells) {
        const Tile* tile = grid.GetTile(coords);
        ids.push_back(tile ? std::optional(tile->Id) : std::nullopt);
        if (tile) idBits |= bitOf(tile->Id);
    }
    for (auto id = lastSettledTileIds.rbegin(); id != lastSettledTileIds.rend(); ++id) {
        if ((idBits & bitOf(*id)) == 0) continue;
        for (std::size_t index = 0; index < cells.size(); ++index) {
            if (ids[index] == *id) return cells[index];
        }
    }
    return GetSpawnCoord();
}

SimplifiedDirections Match::GetSimplifiedDirections() const { return Match3::GetSimplifiedDirections(Direction); }

CardinalDirections Match::GetMatchAdjacentShape(Coords coords) const {
    // `Contains` of each neighbour, with the line's step found once.
    static constexpr std::array<std::pair<CardinalDirections, Coords>, 4> Sides = [] {
        std::array<std::pair<CardinalDirections, Coords>, 4> sides;
        for (std::size_t index = 0; index < sides.size(); ++index) {
            sides[index] = {GetAllStraight()[index], ToXY(GetAllStraight()[index])};
        }
        return sides;
    }();
    const Coords offset = coords - Start;
    CardinalDirections shape = CardinalDirections::None;
    if (IsSquare()) {
        for (const auto& [side, step] : Sides) {
            const Coords next = offset + step;
            if (unsigned(next.X) >= 2 || unsigned(next.Y) >= 2) shape |= side;
        }
        return shape;
    }
    const Coords line = StepOf(Direction);
    // A cell of a straight line meets the line's own cells along it alone: ahead unless it is the last, behind unless
    // it is the first.
    const bool straight = (Direction & CardinalDirections::N_E_S_W) == Direction;
    if (const int along = offset.X * line.X + offset.Y * line.Y;
        straight && along >= 0 && along < Length && offset == along * line) {
        shape = CardinalDirections::N_E_S_W;
        if (along + 1 < Length) shape &= ~Direction;
        if (along > 0) shape &= ~Reversed(Direction);
        return shape;
    }
    for (const auto& [side, step] : Sides) {
        const Coords next = offset + step;
        const int distance = next.X * line.X + next.Y * line.Y;
        if (distance < 0 || distance >= Length || next != distance * line) shape |= side;
    }
    return shape;
}

void Match::GetMatchAdjacentCoords(std::vector<Coords>& coords) const {
    MetCells met(coords);
    AppendNeighboursNotMet(*this, met, coords);
}

std::string Match::ToString() const {
    std::string cells;
    for (const Coords coords : GetAllCoords()) cells += coords.ToString() + ",";
    return fmt::format("Match: {} of kind {} of type {}", cells, QFN::ToString(Kind), QFN::ToString(MatchType));
}

SortedCoordsSet ToSortedCoordsSet(std::span<const Match> matches) {
    SortedCoordsSet cells;
    for (const Match& match : matches) {
        for (const Coords coords : match.GetAllCoords()) cells.Add(coords);
    }
    return cells;
}

void AppendCellsBesideMatches(std::span<const Match> matches, std::pmr::vector<Coords>& coords) {
    // The matched cells are met before any neighbour, so none of them is listed.
    MetCells met(coords);
    for (const Match& match : matches) {
        for (const Coords cell : match.GetAllCoords()) met.Mark(cell);
    }
    for (const Match& match : matches) AppendNeighboursNotMet(match, met, coords);
}

int CountAssistMarkers(const Grid& grid, std::span<const Match> matches) {
    int count = 0;
    for (const Match& match : matches) {
        for (const Coords coords : match.GetAllCoords()) {
            if (const Cell* cell = grid.GetCell(coords); cell && cell->Is(CellState::AssistMarker)) ++count;
        }
    }
    return count;
}

Coords MatchHelper::SquareCoordsFromIndex(int index, Coords squareBottomLeftCoords) {
    if (index < 0 || index > 3) {
        throw std::out_of_range(fmt::format("SquareCoordsFromIndex only supports [0,3] not {}", index));
    }
    return squareBottomLeftCoords + Coords{index % 2, index / 2};
}

bool MatchHelper::WillTileDieIfHit(const Tile& tile) {
    // Without sand or armour a hit takes a hit point, if the tile is not invincible: the answer needs no copy.
    if (tile.IsNoneOf(TileState::SandMod) && tile.Params().empty()) {
        return tile.IsAnyOf(TileState::Invincible) ? tile.IsDead() : tile.Hp <= 1;
    }
    Tile hit = tile;
    hit.ReduceHitPoints();
    return hit.IsDead();
}

}  // namespace QFN::Match3
