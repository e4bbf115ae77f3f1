#include "match3/assist/Automatches.h"

#include "match3/engine/Ordering.h"
#include "match3/engine/RoutingCellSystem.h"
#include "match3/engine/SearchMatchesSystem.h"

namespace QFN::Match3 {
namespace {

constexpr std::size_t MaxPuts = 89;
/// Room made at a move's first search for puts, for the puts and for the groups of cells offered; small enough that the
/// allocator does not tidy its free blocks for it.
constexpr std::size_t FirstPutsRoom = 8;
constexpr std::size_t FirstOfferedRoom = 32;
constexpr Coords North{0, 1};
constexpr Coords East{1, 0};
/// How far along a line the two partners of a tile lie.
constexpr std::pair<int, int> Partners[] = {{-2, -1}, {2, 1}, {-1, 1}};

bool UndefinedAt(const Grid& grid, Coords coords) {
    const Tile* tile = grid.GetTile(coords);
    return tile && tile->Kind == TileKinds::Undefined;
}

/// The corners of a square in the order of `SquareCoordsFromIndex`.
constexpr Coords SquareCorners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

/// The matches through the first of these undefined tiles, were they all of that colour. `colors` are those of the
/// board within its sides, which the search reads in place of the cells, and end as they were.
CellMatchList GetMatches(const Grid& grid, SearchMatchesSystem::MatchingColors& colors, TileKinds kind,
                         std::span<const Coords> positions) {
    InlineVector<TileKinds, 4> before;
    for (const Coords coords : positions) {
        before.push_back(colors(coords));
        colors.Plant(*grid.GetCell(coords), kind);
    }
    const CellMatchList matches = SearchMatchesSystem::FindMatchForCell(colors, positions.front());
    for (std::size_t index = positions.size(); index-- > 0;) colors.Set(positions[index], before[index]);
    return matches;
}

/// The undefined corners of a square, the target first, and the colour of the others, `Undefined` if it has none.
std::optional<PossiblePut> FindSquarePut(const Grid& grid, Coords bottomLeft, Coords target) {
    PossiblePut put{TileKinds::Undefined, {target}};
    for (const Coords offset : SquareCorners) {
        const Coords corner = bottomLeft + offset;
        if (corner == target) continue;
        const Cell* cell = grid.GetCell(corner);
        if (!cell || !cell->IsBaseCellMatchable()) return std::nullopt;
        if (cell->IsTileKind(TileKinds::Undefined)) {
            put.TileChanges.push_back(corner);
        } else if (IsMatchable(cell->Tile) && (!IsColored(put.Kind) || put.Kind == cell->Tile->Kind)) {
            put.Kind = cell->Tile->Kind;
        } else {
            return std::nullopt;
        }
    }
    return put;
}

/// What the matches of a put advance, one goal at a time: each goal that a match serves by itself, and the two groups
/// that a square serves whole. A weight is for a goal, or for several together, which one of them must serve at once.
struct Consequences {
    /// The goals served one at a time.
    GoalType Goals = GoalType::None;
    bool Square = false;

    [[nodiscard]] bool Serve(GoalType goal) const {
        if (Square && (HasAll(GoalType::StrictGridGoal, goal) || HasAll(GoalType::GridBasedTypes, goal))) return true;
        // Every match serves the score, so a weight for no goal at all is served by any put.
        if (goal == GoalType::None) return Goals != GoalType::None;
        return std::has_single_bit(std::uint64_t(goal)) && HasAll(Goals, goal);
    }
};

/// Works out which goals a match would advance on one board, as far as the weighed goals tell them apart.
class ConsequenceAnalyzer {
public:
    /// `around` is room for the neighbours of a match.
    ConsequenceAnalyzer(const Grid& grid, const GoalWeights& weights, std::vector<Coords>& around)
        : _grid(grid), _around(around) {
        // The ways down from the drop items are long to follow, and count only where a weighed goal asks for them.
        const bool weighsDropItems =
            std::ranges::any_of(weights, [](const auto& entry) { return HasAny(entry.first, GoalType::DropItems); });
        for (const Cell& cell : grid.StoredCells()) {
            if (weighsDropItems && cell.HasTileState(TileState::DropItem))
                RoutingCellSystem::CollectCoordsInCellPath(grid, cell, _dropItemPaths);
            if (cell.Is(CellState::Tnt) && cell.TntCount > 0) _tntColors |= ToGoalType(cell.TntKind);
            if (cell.Tile) _hasNeighbourGoals |= ServesFromBeside(*cell.Tile);
            _mayHaveCellGoals |= MayServeWhenMatched(cell);
        }
        _mayHaveCellGoals |= !_dropItemPaths.IsEmpty();
    }

    /// Adds what the match advances to `into`.
    void AnalyzeConsequences(const Match& match, Consequences& into) const {
        GoalType goals = GoalType::Score | ToGoalType(match.Kind);
        if (HasAny(_tntColors, ToGoalType(match.Kind))) goals |= GoalType::Tnt;
        // A board on which no cell serves a goal when its tile is matched, as most hold none, spares the look at each.
        if (_mayHaveCellGoals) {
            for (const Coords coords : match.GetAllCoords()) goals |= OfMatchedCell(*_grid.GetCell(coords));
        }
        into.Goals |= goals;
        // A propeller can serve whatever lies on the board.
        if (match.IsSquare()) {
            into.Square = true;
            return;
        }

        if (match.Length > 3) into.Goals |= GoalType::Pinata;
        // A board on which no tile serves a goal from beside a match, as most hold none, spares the walk round it.
        if (!_hasNeighbourGoals) return;
        _around.clear();
        match.GetMatchAdjacentCoords(_around);
        for (const Coords coords : _around) into.Goals |= OfNeighbour(coords + North) | OfNeighbour(coords - North);
    }

private:
    [[nodiscard]] GoalType OfMatchedCell(const Cell& cell) const {
        using enum GoalType;
        GoalType goals = _dropItemPaths.Contains(cell.Coords) ? DropItems : None;
        if (cell.BackgroundCount > 0) goals |= cell.IsBackState() ? Backgrounds : cell.IsPetal() ? Petal : None;
        if (cell.IvyCount > 0 && cell.Is(CellState::Ivy)) goals |= Ivy;
        if (cell.HasDestructibleWall() && cell.Is(CellState::DestructibleWall)) goals |= DestructibleWall;
        if (cell.HasTileState(TileState::IceCubeMod)) return goals | IceCubes;
        if (cell.HasTileState(TileState::VaseMod)) return goals | Vase;
        return cell.HasTileState(TileState::SandMod) ? goals | Sand : goals;
    }

    /// False only where `OfMatchedCell` finds no goal but the drop items' ways, with a test of each layer's count or
    /// flag alone, for the walk over every cell of the board.
    [[nodiscard]] static bool MayServeWhenMatched(const Cell& cell) {
        return cell.BackgroundCount > 0 || cell.IvyCount > 0 || cell.Is(CellState::DestructibleWall) ||
               cell.HasTileState(TileState::IceCubeMod | TileState::VaseMod | TileState::SandMod);
    }

    [[nodiscard]] GoalType OfNeighbour(Coords coords) const {
        const Tile* tile = _grid.GetTile(coords);
        return tile ? OfTile(*tile) : GoalType::None;
    }

    /// The goals that a tile serves when a match beside it is made.
    [[nodiscard]] static GoalType OfTile(const Tile& tile) {
        return (tile.Is(TileState::AnimalMod) ? GoalType::Animal : GoalType::None) | OfSpeciality(tile.Speciality);
    }
    [[nodiscard]] static constexpr GoalType OfSpeciality(TileSpeciality speciality) {
        switch (speciality) {
            case TileSpeciality::Sticker: return GoalType::Stickers;
            case TileSpeciality::Litter: return GoalType::Litters;
            case TileSpeciality::ColorCrate: return GoalType::ColorCrate;
            case TileSpeciality::Watermelon: return GoalType::Watermelon;
            default: return GoalType::None;
        }
    }
    /// Whether `OfTile` finds a goal, told for the walk over every tile of the board by a bit for each speciality in
    /// place of the branches of a switch.
    [[nodiscard]] static bool ServesFromBeside(const Tile& tile) {
        static constexpr std::uint64_t Serving = [] {
            std::uint64_t bits = 0;
            for (int speciality = 0; speciality < 64; ++speciality) {
                if (OfSpeciality(TileSpeciality(speciality)) != GoalType::None) bits |= std::uint64_t{1} << speciality;
            }
            return bits;
        }();
        const auto speciality = unsigned(tile.Speciality);
        if (speciality >= 64) return OfTile(tile) != GoalType::None;
        return tile.Is(TileState::AnimalMod) || (Serving >> speciality & 1) != 0;
    }

    const Grid& _grid;
    BoardMask _dropItemPaths;
    GoalType _tntColors = GoalType::None;
    /// Whether any tile serves a goal from beside a match.
    bool _hasNeighbourGoals = false;
    /// Whether a cell may serve a goal when its tile is matched.
    bool _mayHaveCellGoals = false;
    /// The neighbours of the match at hand.
    std::vector<Coords>& _around;
};

float Score(const PossiblePut& put, const std::optional<ConsequenceAnalyzer>& analyzer,
            const std::optional<GoalWeights>& weights) {
    if (!weights) return float(put.TotalLength);
    Consequences consequences;
    for (const Match& match : put.Matches) analyzer->AnalyzeConsequences(match, consequences);
    float score = put.HasBoosters() ? float(put.TotalLength) : 0;
    for (const auto& [goal, weight] : *weights) {
        if (consequences.Serve(goal)) score = std::max(score, weight);
    }
    return score;
}

bool MakesBooster(const Match& match) { return match.Length > 3; }

}  // namespace

bool PossiblePut::HasBoosters() const { return std::ranges::any_of(Matches, MakesBooster); }

void PossiblePut::ApplyToGrid(Grid& grid) const {
    for (const Coords coords : ToSortedCoordsSet(Matches)) {
        if (Tile* tile = grid.MutableTile(coords)) tile->Add(TileState::AutomatchProduct);
    }
}

bool PossiblePut::Overlaps(const PossiblePut& other) const {
    return std::ranges::any_of(TileChanges, [&](Coords coords) { return other.TileChanges.contains(coords); });
}

bool PossiblePut::IsUnitDistanceFrom(const PossiblePut& other) const {
    for (const Match& own : Matches) {
        for (const Match& theirs : other.Matches) {
            if (!MakesBooster(own) || !MakesBooster(theirs)) continue;
            if (std::abs(own.GetSpawnCoord().X - theirs.GetSpawnCoord().X) <= 1) return true;
        }
    }
    return false;
}

void Automatches::PrepareAutomatches(Grid& grid, std::span<const TileKinds> usedKinds, AssistInputAutomatches& input,
                                     RandomSystem& random) {
    BoardMask undefined;
    for (const Cell& cell : grid.StoredCells()) {
        if (cell.IsTileKind(TileKinds::Undefined)) undefined.Add(cell.Coords);
    }
    PrepareAutomatches(grid, usedKinds, input, random, undefined, SearchMatchesSystem::MatchingColors(grid));
}

void Automatches::PrepareAutomatches(Grid& grid, std::span<const TileKinds> usedKinds, AssistInputAutomatches& input,
                                     RandomSystem& random, const BoardMask& undefined,
                                     const SearchMatchesSystem::MatchingColors& boardColors) {
    std::vector<PossiblePut>& puts = _detectedPossiblePuts;
    puts.clear();
    _putsToApply.clear();
    if (input.Limit < 1) return;
    if (puts.capacity() == 0) {
        puts.reserve(FirstPutsRoom);
        _duplicatePutsFilter.reserve(FirstOfferedRoom);
    }

    // The colours that the puts' matches are looked for in, with those that each put tries.
    SearchMatchesSystem::MatchingColors colors = boardColors;
    colors.KeepWithin(grid);
    // In board order, as every position of the board's rows would be visited.
    for (const Coords at : undefined) {
        if (!UndefinedAt(grid, at)) continue;
        for (const Coords step : {North, East}) {
            if (step == East && at.Y == grid.Height - 1) continue;
            // The tiles up to two cells away on either side, each looked up once for the pairs that it is in: the
            // board does not change while the puts are looked for.
            const std::array<const Tile*, 4> line = {grid.GetTile(at - 2 * step), grid.GetTile(at - step),
                                                     grid.GetTile(at + step), grid.GetTile(at + 2 * step)};
            const auto tileAt = [&line](int distance) {
                const int index = distance + (distance < 0 ? 2 : 1);
                return line[std::size_t(index)];
            };
            for (const auto& [first, second] : Partners) {
                DetectPossiblePuts(grid, colors, {at + first * step, tileAt(first)},
                                   {at + second * step, tileAt(second)}, at);
            }
        }
        DetectPossibleSquarePuts(grid, colors, at, usedKinds, random);
    }
    if (puts.empty()) return;

    // Most boards hold no assist marker, and then no put's matches cover one.
    const auto isMarker = [](const Cell& cell) { return cell.Is(CellState::AssistMarker); };
    if (std::ranges::any_of(grid.StoredCells(), isMarker)) {
        for (PossiblePut& put : puts) put.AssistMarkersCount = CountAssistMarkers(grid, put.Matches);
    }
    std::optional<ConsequenceAnalyzer> analyzer;
    if (input.GoalValueWeights) analyzer.emplace(grid, *input.GoalValueWeights, _around);
    for (PossiblePut& put : puts) put.Score = Score(put, analyzer, input.GoalValueWeights);
    std::erase_if(puts, [&](const PossiblePut& put) {
        return input.AssistMarkerOnly ? put.AssistMarkersCount == 0 : put.Score <= 0 && !put.HasBoosters();
    });
    // The most promising first, those that tie in the order found; ranked through pointers, which sort in place without
    // a buffer from the heap.
    InlineVector<const PossiblePut*, MaxPuts> ranked;
    for (const PossiblePut& put : puts) ranked.push_back(&put);
    const auto promise = [](const PossiblePut* put) {
        return std::tuple(put->AssistMarkersCount, put->Score, put->TotalLength);
    };
    InsertionSort(ranked,
                  [&](const PossiblePut* put, const PossiblePut* other) { return promise(put) > promise(other); });
    for (const PossiblePut* candidate : ranked) {
        const PossiblePut& put = *candidate;
        const auto conflicts = [&](const PossiblePut& chosen) {
            return chosen.Overlaps(put) || chosen.IsUnitDistanceFrom(put);
        };
        if (std::ssize(_putsToApply) < input.Limit && std::ranges::none_of(_putsToApply, conflicts))
            _putsToApply.push_back(put);
    }
    input.DecreaseLimit(int(_putsToApply.size()));
}

void Automatches::AdoptRoom(Room&& room) {
    _detectedPossiblePuts.swap(room.Detected);
    _putsToApply.swap(room.ToApply);
    _duplicatePutsFilter.swap(room.Offered);
    _around.swap(room.Around);
    // What a list held belongs to the simulation that it came from.
    _detectedPossiblePuts.clear();
    _putsToApply.clear();
    _duplicatePutsFilter.clear();
    _around.clear();
    room = {};
}

Automatches::Room Automatches::ReleaseRoom() {
    _detectedPossiblePuts.clear();
    _putsToApply.clear();
    _duplicatePutsFilter.clear();
    _around.clear();
    return {std::move(_detectedPossiblePuts), std::move(_putsToApply), std::move(_duplicatePutsFilter),
            std::move(_around)};
}

void Automatches::DetectPossiblePuts(const Grid& grid, SearchMatchesSystem::MatchingColors& colors,
                                     Partner firstPartner, Partner secondPartner, Coords target) {
    const auto [first, firstTile] = firstPartner;
    const auto [second, secondTile] = secondPartner;
    const auto isPlain = [](const Tile* tile) { return tile && IsSimple(*tile); };
    const auto isUndefined = [](const Tile* tile) { return tile && tile->Kind == TileKinds::Undefined; };
    if (firstTile && secondTile && firstTile->Kind == secondTile->Kind) {
        const TileKinds kind = firstTile->Kind;
        if (isPlain(firstTile) && isPlain(secondTile))
            Offer({kind, {target}, GetMatches(grid, colors, kind, {&target, 1})});
        return;
    }
    const bool firstIsOpen = isUndefined(firstTile);
    const Coords open = firstIsOpen ? first : second;
    const Tile* openTile = firstIsOpen ? firstTile : secondTile;
    const Tile* definedTile = firstIsOpen ? secondTile : firstTile;
    if (!isUndefined(openTile) || !isPlain(definedTile)) return;
    // Such a put is judged by what the open partner makes alone.
    const TileKinds kind = definedTile->Kind;
    Offer({kind, {target, open}, GetMatches(grid, colors, kind, {&open, 1})});
}

void Automatches::DetectPossibleSquarePuts(const Grid& grid, SearchMatchesSystem::MatchingColors& colors, Coords target,
                                           std::span<const TileKinds> usedKinds, RandomSystem& random) {
    for (int corner = 0; corner < 4; ++corner) {
        auto put = FindSquarePut(grid, target - SquareCorners[corner], target);
        if (!put) continue;
        if (!IsColored(put->Kind)) put->Kind = random.DeterministicRandomInSelf(usedKinds);
        put->Matches = GetMatches(grid, colors, put->Kind, put->TileChanges);
        return Offer(std::move(*put));
    }
}

void Automatches::Offer(PossiblePut put) {
    if (put.Matches.empty() || _detectedPossiblePuts.size() == MaxPuts) return;
    const SortedCoordsSet cells = ToSortedCoordsSet(put.Matches);
    if (std::ranges::count(_duplicatePutsFilter, cells) > 0) return;
    _duplicatePutsFilter.push_back(cells);
    for (const Match& match : put.Matches) put.TotalLength += match.Length;
    _detectedPossiblePuts.push_back(std::move(put));
}

void Automatches::TryApplyAutomatches(Grid& grid, IRootSimulationHandler* handler) {
    for (const PossiblePut& put : _putsToApply) {
        for (const Coords coords : put.TileChanges) {
            Tile& tile = *grid.MutableTile(coords);
            tile.Kind = put.Kind;
            if (handler) handler->OnTileKindDefined(tile.Id, tile.Kind);
        }
        put.ApplyToGrid(grid);
    }
    _putsToApply.clear();
}

}  // namespace QFN::Match3
