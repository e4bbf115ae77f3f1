#include "match3/engine/PropellerTargetSelector.h"

#include "match3/engine/Match3Settings.h"
#include "match3/engine/TileHitReactionHandler.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {
namespace {

/// A cell that shows only its tile, or nothing, on no grass or petals.
bool IsBareCell(const Cell& cell) {
    constexpr CellState Floors = CellState::BackOne | CellState::BackDouble | CellState::Petal;
    return CellLayerAnalyzer::ShowsOnlyItsTileAndFloor(cell) && cell.IsNoneOf(Floors);
}

/// The first of the items with the highest score.
template <class Item>
class Best {
public:
    void Offer(const Item& item, float score) {
        if (Beats(score)) std::tie(Winner, _score) = std::tuple(item, score);
    }
    [[nodiscard]] bool Beats(float score) const { return !Winner || score > _score; }

    std::optional<Item> Winner;

private:
    float _score = 0;
};

/// What each position adds to a damage area, with a margin round the largest board for the bombs that reach past its
/// edge: the weight of the main cell of its piece, counted once an area, and nothing off the board or in a hole.
class AreaWeights {
public:
    AreaWeights(const Grid& grid, auto weightOf) {
        _anchors.fill(NoCell);
        std::array<std::array<float, MaxBoardSide>, MaxBoardSide> own{};
        double magnitude = 0;
        bool isWhole = true;
        for (const Cell& cell : grid.Cells()) {
            const Cell& anchor = grid.GetMainCellReference(cell);
            const auto [x, y] = cell.Coords;
            const float weight = weightOf(anchor);
            _weights[Index(x, y)] = weight;
            _anchors[Index(x, y)] = std::uint8_t(BoardIndex(anchor.Coords));
            isWhole &= weight == std::trunc(weight);
            magnitude += std::abs(double(weight));
            if (&anchor == &cell) {
                own[std::size_t(x)][std::size_t(y)] = weight;
                continue;
            }
            _covered[std::size_t(x)] |= 1u << y;
            _coveredCells.push_back({cell.Coords, anchor.Coords});
            isWhole &= &grid.GetMainCellReference(anchor) == &anchor;
        }
        // Whole weights whose sizes add up to no more than a float holds exactly make every partial sum exact, in
        // any order: an area's sum is then a difference of the running totals, with the pieces that reach into it.
        _isExact = isWhole && magnitude <= double(1 << 24);
        if (!_isExact) return;
        for (int x = 0; x < MaxBoardSide; ++x) {
            for (int y = 0; y < MaxBoardSide; ++y) {
                _totals[Total(x + 1, y + 1)] = _totals[Total(x, y + 1)] + _totals[Total(x + 1, y)] -
                                               _totals[Total(x, y)] + std::int32_t(own[std::size_t(x)][std::size_t(y)]);
                _coveredTotals[Total(x + 1, y + 1)] = _coveredTotals[Total(x, y + 1)] +
                                                      _coveredTotals[Total(x + 1, y)] - _coveredTotals[Total(x, y)] +
                                                      std::int16_t(_covered[std::size_t(x)] >> y & 1u);
            }
        }
    }

    /// As if summed in the order of `DamageArea::GetAllCoords`. Nothing for an area that reaches past the margin.
    [[nodiscard]] std::optional<float> Sum(const DamageArea& area) const {
        if (_isExact) return ExactSum(area);
        if (area.FromX < -Margin || area.FromY < -Margin || area.ToX >= MaxBoardSide + Margin ||
            area.ToY >= MaxBoardSide + Margin)
            return std::nullopt;
        float sum = 0;
        if (!HoldsCoveredCell(area)) {
            for (int x = area.FromX; x <= area.ToX; ++x) {
                const float* column = &_weights[Index(x, 0)];
                for (int y = area.FromY; y <= area.ToY; ++y) sum += column[y];
            }
            return sum;
        }
        BoardMask counted;
        for (int x = area.FromX; x <= area.ToX; ++x) {
            for (int y = area.FromY; y <= area.ToY; ++y) {
                const std::size_t index = Index(x, y);
                if (_anchors[index] != NoCell && counted.Add(BoardCoords(_anchors[index]))) sum += _weights[index];
            }
        }
        return sum;
    }

private:
    static constexpr int Margin = Match3Settings::DefaultBombRadius;
    static constexpr int Side = MaxBoardSide + 2 * Margin;
    static constexpr std::uint8_t NoCell = 0xFF;

    struct Covered {
        Coords Cell;
        Coords Anchor;
    };

    static std::size_t Index(int x, int y) { return std::size_t(x + Margin) * Side + std::size_t(y + Margin); }
    /// The running totals have a row and a column of zeros before the board.
    static std::size_t Total(int x, int y) { return std::size_t(x) * (MaxBoardSide + 1) + std::size_t(y); }

    [[nodiscard]] float ExactSum(const DamageArea& area) const {
        const int fromX = std::max(area.FromX, 0), toX = std::min(area.ToX, MaxBoardSide - 1) + 1;
        const int fromY = std::max(area.FromY, 0), toY = std::min(area.ToY, MaxBoardSide - 1) + 1;
        if (fromX >= toX || fromY >= toY) return 0;
        const auto within = [&](const auto& totals) {
            return totals[Total(toX, toY)] - totals[Total(fromX, toY)] - totals[Total(toX, fromY)] +
                   totals[Total(fromX, fromY)];
        };
        std::int32_t sum = within(_totals);
        if (within(_coveredTotals) == 0) return float(sum);
        // A piece whose main cell lies outside the area counts once for the cells that it covers inside.
        BoardMask counted;
        for (const auto& [cell, anchor] : _coveredCells) {
            if (area.Contains(cell) && !area.Contains(anchor) && counted.Add(anchor))
                sum += std::int32_t(_weights[Index(anchor.X, anchor.Y)]);
        }
        return float(sum);
    }

    [[nodiscard]] bool HoldsCoveredCell(const DamageArea& area) const {
        const int fromY = std::max(area.FromY, 0), toY = std::min(area.ToY, MaxBoardSide - 1);
        if (fromY > toY) return false;
        const std::uint32_t rows = ((2u << toY) - 1) & ~((1u << fromY) - 1);
        for (int x = std::max(area.FromX, 0); x <= std::min(area.ToX, MaxBoardSide - 1); ++x) {
            if (_covered[std::size_t(x)] & rows) return true;
        }
        return false;
    }

    std::array<float, Side * Side> _weights{};
    std::array<std::uint8_t, Side * Side> _anchors;
    /// By column, a bit a row.
    std::array<std::uint32_t, MaxBoardSide> _covered{};
    InlineVector<Covered, MaxBoardCells> _coveredCells;
    bool _isExact = false;
    /// When `_isExact`, the weights of the cells that are their own main cells west and south of each position.
    std::array<std::int32_t, (MaxBoardSide + 1) * (MaxBoardSide + 1)> _totals{};
    /// The same count of covered cells.
    std::array<std::int16_t, (MaxBoardSide + 1) * (MaxBoardSide + 1)> _coveredTotals{};
};

/// Only a drop item weighs on the cells below it: a board without one needs no look upwards.
bool HasDropItemTiles(const Grid& grid) {
    return grid.Cells().Any([](const Cell& cell) { return cell.HasSpeciality(TileSpeciality::DropItem); });
}

}  // namespace

StandardLayerWeightDeterminer::StandardLayerWeightDeterminer(const Grid& grid, const GoalsSystem& goals,
                                                             const PropellerSettings& settings, bool mayHoldCollectors)
    : _grid(grid), _goalsSystem(goals), _propellerSettings(settings) {
    const auto weightOf = [&](GoalType goal) -> std::optional<float> {
        for (const auto& [key, weight] : settings.GoalTypeRelatedWeights) {
            if (key == goal) return weight;
        }
        return {};
    };
    for (const auto& [goal, count] : goals.OriginalGoals) {
        const WeightedGoal weighted{goal, weightOf(goal),
                                    IsTileKind(goal) ? weightOf(GoalType::TileKindTypes) : std::nullopt};
        if (weighted.ItemWeight || weighted.ColorWeight) _goals.push_back(weighted);
    }
    if (!mayHoldCollectors) return;
    // Most boards hold neither TNT nor a tuk-tuk: a walk without a branch a cell tells, before the walk in order.
    bool any = false;
    for (const Cell& cell : grid.StoredCells()) {
        any |= cell.Is(CellState::Tnt);
        any |= cell.HasSpeciality(TileSpeciality::TukTuk);
    }
    if (!any) return;
    for (const Cell& cell : grid.Cells()) {
        if (cell.Is(CellState::Tnt)) _tntGoalCache.push_back({cell.TntTarget, cell.TntKind});
        if (cell.HasSpeciality(TileSpeciality::TukTuk)) {
            _tuktukGoalCache.push_back(TileKinds(cell.Tile->GetParam(TileParamEnum::TukTukColor)));
        }
    }
}

PropellerTargetInfo StandardLayerWeightDeterminer::DetermineWeights(const Cell& cell, bool mayHaveDropItems) const {
    return Weigh(cell, mayHaveDropItems ? StepsToDropItemAbove(cell.Coords) : std::nullopt);
}

void StandardLayerWeightDeterminer::DetermineAllWeights(std::array<PropellerTargetInfo, MaxBoardCells>& weights) const {
    WeighAll([&](const Cell& cell, PropellerTargetInfo info) { weights[BoardIndex(cell.Coords)] = info; });
}

void StandardLayerWeightDeterminer::DetermineAllTotalWeights(std::array<float, MaxBoardCells>& totals) const {
    WeighAll([&](const Cell& cell, PropellerTargetInfo info) { totals[BoardIndex(cell.Coords)] = info.TotalWeight(); });
}

template <class Store>
void StandardLayerWeightDeterminer::WeighAll(Store store) const {
    bool hasDropItems = false;
    bool hasExits = false;
    for (const Cell& cell : _grid.Cells()) {
        hasDropItems |= cell.HasSpeciality(TileSpeciality::DropItem);
        hasExits |= cell.Is(CellState::TeleportEnd) && cell.Teleport;
    }
    if (hasDropItems && hasExits) {
        for (const Cell& cell : _grid.Cells()) store(cell, DetermineWeights(cell));
        return;
    }
    if (!hasDropItems) {
        // Most cells share their colour and floor with others.
        PlainTileWeights known;
        for (const Cell& cell : _grid.Cells()) {
            [[clang::always_inline]] store(cell, DetermineWeights(cell, known));
        }
        return;
    }
    // Without an exit the look goes straight up the column, over holes, to the nearest drop item.
    std::array<std::optional<int>, MaxBoardCells> steps;
    for (int x = 0; x < _grid.Width; ++x) {
        std::optional<int> dropItemRow;
        for (int y = _grid.Height - 1; y >= 0; --y) {
            const Cell* cell = _grid.GetCell({x, y});
            if (cell && cell->HasSpeciality(TileSpeciality::DropItem)) dropItemRow = y;
            if (dropItemRow) steps[BoardIndex({x, y})] = *dropItemRow - y;
        }
    }
    for (const Cell& cell : _grid.Cells()) store(cell, Weigh(cell, steps[BoardIndex(cell.Coords)]));
}

PropellerTargetInfo StandardLayerWeightDeterminer::DetermineWeights(const Cell& cell, PlainTileWeights& known) const {
    if (!cell.Tile || !CellLayerAnalyzer::ShowsOnlyItsTileAndFloor(cell)) return Weigh(cell, known._stepsToDropItem);
    constexpr CellState Floors = CellState::BackOne | CellState::BackDouble | CellState::Petal;
    const Tile& tile = *cell.Tile;
    const CellState floor = cell.State & Floors;
    const bool hasBackground = cell.BackgroundCount >= 1;
    PlainTileWeights::Known& last = known._known[std::size_t(std::uint16_t(tile.Kind)) % known._known.size()];
    if (last.IsFound && last.Kind == tile.Kind && last.Asset == tile.Asset && last.State == tile.State &&
        last.Floor == floor && last.HasBackground == hasBackground) {
        return last.Info;
    }
    // Weighed apart, so that the far more frequent answer above saves and restores no registers for it.
    const auto weigh = [&]() __attribute__((noinline)) {
        last = {true, tile.Kind, tile.Asset, tile.State, floor, hasBackground, Weigh(cell, known._stepsToDropItem)};
        return last.Info;
    };
    return weigh();
}

float StandardLayerWeightDeterminer::DetermineTotalWeight(const Cell& cell) const {
    // The goals and the drop items add to a weight that counts only where a layer weighs: a cell without one weighs
    // nothing, whatever lies above it.
    if (CellLayerAnalyzer::ShowsOnlyItsTileAndFloor(cell)) {
        const auto& table = _propellerSettings.PropellerWeightTable;
        const auto weighs = [&](GeneralizedLayer layer) { return table[std::size_t(layer)].has_value(); };
        const bool weighted = (cell.IsBackState() && weighs(GeneralizedLayer::GrassOne)) ||
                              (cell.Is(CellState::BackDouble) && weighs(GeneralizedLayer::GrassTwo)) ||
                              (cell.IsPetal() && weighs(GeneralizedLayer::Petal)) ||
                              (IsSimple(cell.Tile) && weighs(GeneralizedLayer::Simple));
        if (!weighted) return 0;
    }
    return DetermineWeights(cell).TotalWeight();
}

std::uint64_t StandardLayerWeightDeterminer::OpenGoals() const {
    std::uint64_t open = 0;
    for (std::size_t index = 0; index < _goals.size() && index < 64; ++index) {
        if (_goalsSystem.GetLeftGoalCount(_goals[index].Goal) >= 1) open |= std::uint64_t{1} << index;
    }
    return open;
}

template <class IsOpen>
float StandardLayerWeightDeterminer::WeighBareCell(TileKinds kind, IsOpen isOpen) const {
    // `Weigh` for a cell without floor, whose one layer is that of a plain tile: the same sums in the same order.
    const std::optional<float>& simple = _propellerSettings.PropellerWeightTable[std::size_t(GeneralizedLayer::Simple)];
    if (!IsColored(kind) || !simple) return 0;
    float weight = 0.0f + *simple;
    for (std::size_t index = 0; index < _goals.size(); ++index) {
        const WeightedGoal& goal = _goals[index];
        if (goal.ColorWeight && ToGoalType(kind) == goal.Goal && isOpen(index)) weight += *goal.ColorWeight;
    }
    return weight;
}

float StandardLayerWeightDeterminer::BareCellTotalWeight(TileKinds kind, std::uint64_t openGoals) const {
    return WeighBareCell(kind, [openGoals](std::size_t index) { return (openGoals >> index & 1) != 0; });
}

float StandardLayerWeightDeterminer::BareCellTotalWeight(TileKinds kind) const {
    // As `OpenGoals` finds them: no more than 64 are weighed so.
    return WeighBareCell(
        kind, [&](std::size_t index) { return index < 64 && _goalsSystem.GetLeftGoalCount(_goals[index].Goal) >= 1; });
}

PropellerTargetInfo StandardLayerWeightDeterminer::Weigh(const Cell& cell, std::optional<int> stepsToDropItem) const {
    const PropellerSettings& settings = _propellerSettings;
    PropellerTargetInfo info;
    const auto add = [&](GeneralizedLayer layer) {
        if (const auto weight = settings.PropellerWeightTable[std::size_t(layer)]) info = {info.Weight + *weight, true};
    };
    // The layers in the order of `GetGeneralizedLayers`, without listing those of a cell that shows only its tile and
    // floor.
    if (CellLayerAnalyzer::ShowsOnlyItsTileAndFloor(cell)) {
        if (cell.IsBackState()) add(GeneralizedLayer::GrassOne);
        if (cell.Is(CellState::BackDouble)) add(GeneralizedLayer::GrassTwo);
        if (cell.IsPetal()) add(GeneralizedLayer::Petal);
        if (IsSimple(cell.Tile)) add(GeneralizedLayer::Simple);
    } else {
        for (const GeneralizedLayer layer : CellLayerAnalyzer::GetGeneralizedLayersInFull(_grid, cell)) add(layer);
    }
    for (const auto& [goal, itemWeight, colorWeight] : _goals) {
        const bool holdsItem = itemWeight && IsCellContainsGridBasedGoalRelatedItem(cell, goal);
        const bool holdsColor = colorWeight && cell.Tile && ToGoalType(cell.Tile->Kind) == goal;
        if ((!holdsItem && !holdsColor) || _goalsSystem.GetLeftGoalCount(goal) < 1) continue;
        if (holdsItem) info.Weight += *itemWeight;
        if (holdsColor) info.Weight += *colorWeight;
    }
    if (stepsToDropItem >= 1) {
        info.Weight += settings.WeightUnderDropItem - settings.DropItemWeightDiminishStep * float(*stepsToDropItem);
    }
    if (!cell.Tile) return info;

    const Tile& tile = *cell.Tile;
    const auto feeds = [&](TntGoal tnt) {
        return TileHitReactionHandler::IsTileMatchTargetType(tnt.TargetType, tnt.TntKind, tile.Asset, tile.Kind);
    };
    if (std::ranges::any_of(_tntGoalCache, feeds)) info.Weight += settings.TntGoalWeight;
    if (tile.Asset == TileAsset::Simple && std::ranges::count(_tuktukGoalCache, tile.Kind) > 0) {
        info.Weight += settings.TukTukGoalWeight;
    }
    return info;
}

std::optional<int> StandardLayerWeightDeterminer::StepsToDropItemAbove(Coords coords) const {
    constexpr int MaxSteps = 100;
    const Cell* lastExit = nullptr;
    for (int step = 0; step <= MaxSteps && coords.Y < _grid.Height; ++step) {
        const Cell* cell = _grid.GetCell(coords);
        if (cell && cell->HasSpeciality(TileSpeciality::DropItem)) return step;
        if (!cell || !cell->Is(CellState::TeleportEnd) || !cell->Teleport) {
            ++coords.Y;
        } else if (std::exchange(lastExit, cell) != cell) {
            coords = cell->Teleport->StartCoords;
        } else {
            break;
        }
    }
    return {};
}

PropellerTargetSelector::Survey::Survey(const Grid& grid) {
    for (const Cell& cell : grid.StoredCells()) Read(BoardIndex(cell.Coords), cell);
    SetFlags();
}

void PropellerTargetSelector::Survey::Forget(const BoardMask& positions) {
    BareCells = BareCells.Without(positions);
    OtherCells = OtherCells.Without(positions);
    _dropItems = _dropItems.Without(positions);
    _collectors = _collectors.Without(positions);
    _bars = _bars.Without(positions);
    _cracksOrTornadoes = _cracksOrTornadoes.Without(positions);
}

void PropellerTargetSelector::Survey::SetFlags() {
    HasDropItems = !_dropItems.IsEmpty();
    HasCollectors = !_collectors.IsEmpty();
    HasBars = !_bars.IsEmpty();
    HasCracksOrTornadoes = !_cracksOrTornadoes.IsEmpty();
}

void PropellerTargetSelector::Survey::Read(int index, const Cell& cell) {
    // The cell is read before anything is written, as a write to the tables might, for all the compiler knows, change
    // the cell.
    const TileKinds kind = cell.Tile ? cell.Tile->Kind : TileKinds::None;
    const bool isBare = IsBareCell(cell);
    const bool holdsBar =
        cell.IceBarStatus || cell.MetalBarStatus || cell.IsAnyOf(CellState::IceBar | CellState::MetalBar);
    Kinds[std::size_t(index)] = kind;
    if (holdsBar) _bars.AddIndex(index);
    if (isBare) {
        BareCells.AddIndex(index);
        return;
    }
    const bool holdsDropItem = cell.HasSpeciality(TileSpeciality::DropItem);
    const bool holdsCollector = cell.Is(CellState::Tnt) || cell.HasSpeciality(TileSpeciality::TukTuk);
    const bool holdsCrackOrTornado = cell.Is(CellState::IsCracked) || cell.HasSpeciality(TileSpeciality::Tornado);
    OtherCells.AddIndex(index);
    if (holdsDropItem) _dropItems.AddIndex(index);
    if (holdsCollector) _collectors.AddIndex(index);
    if (holdsCrackOrTornado) _cracksOrTornadoes.AddIndex(index);
}

bool PropellerTargetSelector::Survey::operator==(const Survey& other) const {
    if (BareCells != other.BareCells || OtherCells != other.OtherCells || _dropItems != other._dropItems ||
        _collectors != other._collectors || _bars != other._bars || _cracksOrTornadoes != other._cracksOrTornadoes ||
        HasDropItems != other.HasDropItems || HasCollectors != other.HasCollectors || HasBars != other.HasBars ||
        HasCracksOrTornadoes != other.HasCracksOrTornadoes)
        return false;
    bool sameKinds = true;
    (BareCells | OtherCells).ForEachIndex([&](int index) {
        sameKinds = sameKinds && Kinds[std::size_t(index)] == other.Kinds[std::size_t(index)];
    });
    return sameKinds;
}

const PropellerTargetSelector::Survey& PropellerTargetSelector::KeptSurvey::Follow(Grid& grid) {
    const std::optional<BoardMask> changed = grid.TakeChangedCells(_mark);
    if (!changed) {
        _survey = Survey(grid);
        return _survey;
    }
    if (changed->IsEmpty()) return _survey;
    Survey& survey = _survey;
    survey.Forget(*changed);
    grid.ForEachCellAtIndex(*changed, [&](int index, const Cell* cell) {
        if (cell) survey.Read(index, *cell);
    });
    survey.SetFlags();
    // The whole walk reads every cell that the board stores, and a noted position outside the board's size shows none:
    // where the board stores a cell there, which no level does, the survey is taken whole.
    if ((survey.BareCells | survey.OtherCells).Count() != int(grid.StoredCells().size())) survey = Survey(grid);
#ifndef NDEBUG
    if (const Survey fresh(grid); !(survey == fresh)) {
        M3Debug::LogError("The propellers' survey of the board differs from its cells");
        survey = fresh;
    }
#endif
    return survey;
}

PropellerTargetSelector::PropellerTargetSelector(Grid& grid, const GoalsSystem& goals,
                                                 const PropellerSettings& settings, bool mayGainDropItems)
    : PropellerTargetSelector(grid, goals, settings, Survey(grid), mayGainDropItems) {}

PropellerTargetSelector::PropellerTargetSelector(Grid& grid, const GoalsSystem& goals,
                                                 const PropellerSettings& settings, const Survey& survey,
                                                 bool mayGainDropItems)
    : _grid(grid),
      _goalsSystem(goals),
      _weightDeterminer(grid, goals, settings, survey.HasCollectors),
      _mayHoldDropItems(survey.HasDropItems || mayGainDropItems) {
    grid.OnHitToCell = [this](const Cell& cell) { AddHitTo(cell); };
    // A drop item weighs on the cells below it.
    if (!_weighsBareCellsByColour || survey.HasDropItems) {
        _weightDeterminer.DetermineAllTotalWeights(_totalWeights);
        return;
    }
    _deferred = survey.BareCells;
    _deferredKinds = survey.Kinds;
    for (const Coords coords : survey.OtherCells) {
        _totalWeights[std::size_t(BoardIndex(coords))] =
            _weightDeterminer.DetermineWeights(*grid.GetCell(coords), false).TotalWeight();
    }
    _openGoalsAtStart = _weightDeterminer.OpenGoals();
}

PropellerTargetSelector::PropellerTargetSelector(Grid& grid, const GoalsSystem& goals,
                                                 const PropellerSettings& settings, SharedPropellerWeights& shared,
                                                 std::array<PropellerTargetInfo, MaxBoardCells>* found)
    : _grid(grid), _goalsSystem(goals), _weightDeterminer(grid, goals, settings) {
    grid.OnHitToCell = [this](const Cell& cell) { AddHitTo(cell); };
    std::array<PropellerTargetInfo, MaxBoardCells> own;
    std::array<PropellerTargetInfo, MaxBoardCells>& weights = found ? *found : own;
    shared.DetermineAllWeights(grid, _weightDeterminer, weights);
    TakeWeights(weights);
}

PropellerTargetSelector::PropellerTargetSelector(Grid& grid, const GoalsSystem& goals,
                                                 const PropellerSettings& settings,
                                                 const std::array<PropellerTargetInfo, MaxBoardCells>& weights)
    : _grid(grid), _goalsSystem(goals), _weightDeterminer(grid, goals, settings) {
    grid.OnHitToCell = [this](const Cell& cell) { AddHitTo(cell); };
    TakeWeights(weights);
}

PropellerTargetSelector::~PropellerTargetSelector() { _grid.OnHitToCell = nullptr; }

void PropellerTargetSelector::AddHitTo(const Cell& cell) {
    const int index = BoardIndex(cell.Coords);
    _deferred.RemoveIndex(index);
    _heaviest.reset();
    // Most hits leave a cell that shows only its tile, or none, on no floor, of a board that has no drop item and gains
    // none: it weighs by its colour and the goals open now alone, or nothing without a colour, and the general
    // weighing, with its look upwards, is kept out of this path.
    if (_weighsBareCellsByColour && !_mayHoldDropItems && IsBareCell(cell)) {
        _totalWeights[std::size_t(index)] =
            _weightDeterminer.BareCellTotalWeight(cell.Tile ? cell.Tile->Kind : TileKinds::None);
        return;
    }
    WeighHitCell(cell, _totalWeights[std::size_t(index)]);
}

void PropellerTargetSelector::WeighHitCell(const Cell& cell, float& weight) const {
    // A bare cell weighs by its colour and the open goals alone, as the first weighing found it, unless a drop item
    // stands above it; one without a colour weighs nothing.
    if (_weighsBareCellsByColour && IsBareCell(cell)) {
        const TileKinds kind = cell.Tile ? cell.Tile->Kind : TileKinds::None;
        if (!IsColored(kind)) {
            weight = 0;
        } else if (!_mayHoldDropItems || !_weightDeterminer.StepsToDropItemAbove(cell.Coords)) {
            weight = _weightDeterminer.BareCellTotalWeight(kind);
        } else {
            weight = _weightDeterminer.DetermineTotalWeight(cell);
        }
    } else {
        weight = _weightDeterminer.DetermineTotalWeight(cell);
    }
}

void PropellerTargetSelector::WeighDeferredCells() {
    // Such a cell weighs by its colour alone, and most colours stand on many cells: each is weighed once, and a cell
    // without a colour weighs nothing.
    std::array<float, std::size_t(TileKinds::COUNT)> byColour{};
    for (std::size_t kind = 1; kind < byColour.size(); ++kind) {
        byColour[kind] = _weightDeterminer.BareCellTotalWeight(TileKinds(kind), _openGoalsAtStart);
    }
    _deferred.ForEachIndex([&](int index) {
        const TileKinds kind = _deferredKinds[std::size_t(index)];
        _totalWeights[std::size_t(index)] = IsColored(kind) ? byColour[std::size_t(kind)] : 0;
    });
    _deferred = {};
}

void PropellerTargetSelector::RecalculateTargetInfos() {
    _heaviest.reset();
    _deferred = {};
    std::array<PropellerTargetInfo, MaxBoardCells> weights;
    _weightDeterminer.DetermineAllWeights(weights);
    TakeWeights(weights);
}

void PropellerTargetSelector::TakeWeights(const std::array<PropellerTargetInfo, MaxBoardCells>& weights) {
    // Position by position, without walking the cells: a position without a cell holds the weight of nothing.
    for (std::size_t index = 0; index < weights.size(); ++index) _totalWeights[index] = weights[index].TotalWeight();
}

bool PropellerTargetSelector::IsWorthHitting(const Cell& cell, TileSpeciality skipTileSpeciality) const {
    // A piece is aimed at through its main cell; its other cells open up only once it has burst.
    const Cell& anchor = _grid.GetMainCellReference(cell);
    if ((&anchor != &cell && anchor.IsBusy <= 0) || cell.HasMultiSizeCellReferenceWithCellOverlay()) return false;
    if (!cell.Tile) return true;
    const Tile& tile = *cell.Tile;
    if ((tile.Is(TileState::Invincible) && !tile.HasAnyArmor()) || tile.IsGondolaReached()) return false;
    if (tile.Speciality == TileSpeciality::Hive && _goalsSystem.GetLeftGoalCount(GoalType::Bee) <= 0) return false;
    if (tile.Speciality == TileSpeciality::MagicHat && _goalsSystem.GetLeftGoalCount(GoalType::MagicHat) <= 0)
        return false;
    return skipTileSpeciality == TileSpeciality::None || tile.Speciality != skipTileSpeciality;
}

Cell* PropellerTargetSelector::SelectTarget(Coords sourceCoords, TileSpeciality skipTileSpeciality,
                                            RandomSystem& random) {
    if (!_deferred.IsEmpty()) WeighDeferredCells();
    // The random order only tells cells of the same weight apart: the first of those worth hitting wins.
    if (const Heaviest& heaviest = GetHeaviest(); heaviest.IsOrdered) {
        BoardMask worth;
        Cell* sole = nullptr;
        for (const std::uint8_t position : heaviest.Positions) {
            Cell* cell = _grid.GetCell(BoardCoords(position));
            if (!cell || cell->Coords == sourceCoords || !IsWorthHitting(*cell, skipTileSpeciality)) continue;
            worth.Add(cell->Coords);
            sole = worth.Count() == 1 ? cell : nullptr;
        }
        if (sole) {
            random.SkipDeterministicShuffle(int(_grid.Cells().size()));
            return sole;
        }
        if (!worth.IsEmpty()) {
            for (Cell& cell : _grid.GetCellsInRandomOrder(random)) {
                if (worth.Contains(cell.Coords)) return &cell;
            }
        }
    }
    // When none of them is worth hitting, the shuffle looks further.
    Best<Cell*> best;
    for (Cell& cell : _grid.GetCellsInRandomOrder(random)) {
        // Weighing first spares the dearer test for the many cells that could not win anyway.
        const float weight = _totalWeights[BoardIndex(cell.Coords)];
        if (best.Beats(weight) && cell.Coords != sourceCoords && IsWorthHitting(cell, skipTileSpeciality)) {
            best.Offer(&cell, weight);
        }
    }
    return best.Winner ? *best.Winner
                       : _grid.GetRandomCellWithCustomCondition(random, [](const Cell&) { return true; });
}

const PropellerTargetSelector::Heaviest& PropellerTargetSelector::GetHeaviest() {
    if (_heaviest) return *_heaviest;
    // A position without a cell weighs 0, and is passed over when it is chosen.
    Heaviest& heaviest = _heaviest.emplace();
    // One walk: the positions of the highest weight met so far, begun again at each higher one. A weight that is not
    // a number is never higher nor equal, and leaves the whole unordered.
    bool isOrdered = true;
    float top = -std::numeric_limits<float>::infinity();
    for (int index = 0; index < MaxBoardCells; ++index) {
        const float weight = _totalWeights[std::size_t(index)];
        isOrdered &= weight == weight;
        if (weight > top) {
            top = weight;
            heaviest.Positions.clear();
        }
        if (weight == top) heaviest.Positions.push_back(std::uint8_t(index));
    }
    heaviest.IsOrdered = isOrdered;
    if (!isOrdered) heaviest.Positions.clear();
    return heaviest;
}

void SharedPropellerWeights::DetermineAllWeights(const Grid& grid, const StandardLayerWeightDeterminer& determiner,
                                                 std::array<PropellerTargetInfo, MaxBoardCells>& weights) {
    // A TNT overlay whose colour differs changes what every tile weighs.
    if (!_first || determiner.TntGoals() != _firstTntGoals) {
        determiner.DetermineAllWeights(weights);
        if (!_first) {
            _first = weights;
            _firstTntGoals = determiner.TntGoals();
            // The boards share their drop items, which the colourings and the reach never move.
            _hasDropItems = HasDropItemTiles(grid);
            for (const Cell& cell : grid.Cells()) {
                if (_changingCells.Contains(cell.Coords) ||
                    _changingCells.Contains(grid.GetMainCellReference(cell).Coords) ||
                    _changingCells.Contains(grid.GetMainCellReference(cell, true).Coords)) {
                    const std::optional<int> steps =
                        _hasDropItems ? determiner.StepsToDropItemAbove(cell.Coords) : std::nullopt;
                    _weighedAgain.push_back({cell.Coords, StandardLayerWeightDeterminer::PlainTileWeights(steps)});
                }
            }
        }
        return;
    }
    weights = *_first;
    for (WeighedAgain& again : _weighedAgain) {
        weights[BoardIndex(again.Cell)] =
            determiner.DetermineWeights(*grid.GetCell(again.Cell), _hasDropItems ? again.Known : _plainTiles);
    }
}

float PropellerComboTargetSelector::GetSumDamage(const DamageArea& damageArea) const {
    return SumOverAnchors(damageArea,
                          [&](const Cell& anchor) { return _weightDeterminer.DetermineWeights(anchor).Weight; });
}

float PropellerComboTargetSelector::SumOverAnchors(const DamageArea& damageArea, auto weightOf) const {
    float sum = 0;
    BoardMask counted;
    // In the order of `DamageArea::GetAllCoords`, without making the list.
    for (int x = damageArea.FromX; x <= damageArea.ToX; ++x) {
        for (int y = damageArea.FromY; y <= damageArea.ToY; ++y) {
            const Cell* cell = _grid.GetCell({x, y});
            if (!cell) continue;
            const Cell& anchor = _grid.GetMainCellReference(*cell);
            if (counted.Add(anchor.Coords)) sum += weightOf(anchor);
        }
    }
    return sum;
}

void PropellerComboTargetSelector::DetermineAllWeights(std::array<PropellerTargetInfo, MaxBoardCells>& weights) const {
    if (_sharedWeights) {
        _sharedWeights->DetermineAllWeights(_grid, _weightDeterminer, weights);
    } else {
        _weightDeterminer.DetermineAllWeights(weights);
    }
}

const Cell* PropellerComboTargetSelector::SelectTarget(
    TileSpeciality boosterSpec, std::span<const Coords> cellsToExclude, RandomSystem& random,
    const std::array<PropellerTargetInfo, MaxBoardCells>* knownWeights) const {
    std::array<PropellerTargetInfo, MaxBoardCells> found;
    if (!knownWeights) DetermineAllWeights(found);
    const std::array<PropellerTargetInfo, MaxBoardCells>& weights = knownWeights ? *knownWeights : found;
    const auto weightOf = [&](const Cell& cell) { return weights[BoardIndex(cell.Coords)].Weight; };

    const AreaWeights areaWeights(_grid, weightOf);
    // The seeds of a row or a column often make one area, a line's or that of a piece that has no area of its own.
    struct Line {
        std::optional<DamageArea> Area;
        float Sum = 0;
    };
    std::array<Line, 2 * MaxBoardSide> lines;
    const auto lineOf = [&](const DamageArea& area) -> Line* {
        const int row = area.FromY == area.ToY ? area.FromY : -1;
        const int column = row < 0 && area.FromX == area.ToX ? area.FromX : -1;
        if (row >= 0 && row < MaxBoardSide) return &lines[std::size_t(row)];
        return column >= 0 && column < MaxBoardSide ? &lines[MaxBoardSide + std::size_t(column)] : nullptr;
    };
    const auto sumOf = [&](const DamageArea& area) {
        const std::optional<float> sum = areaWeights.Sum(area);
        return sum ? *sum : SumOverAnchors(area, weightOf);
    };
    Best<DamageArea> bestArea;
    for (const Cell& seed : _grid.GetCellsInRandomOrder(random)) {
        if (std::ranges::count(cellsToExclude, seed.Coords) > 0) continue;
        const DamageArea area(boosterSpec, seed.Coords, _grid);
        Line* line = lineOf(area);
        if (!line) {
            bestArea.Offer(area, sumOf(area));
            continue;
        }
        const DamageArea* known = line->Area ? &*line->Area : nullptr;
        if (!known || known->FromX != area.FromX || known->ToX != area.ToX || known->FromY != area.FromY ||
            known->ToY != area.ToY)
            *line = {area, sumOf(area)};
        bestArea.Offer(area, line->Sum);
    }
    if (!bestArea.Winner) return nullptr;
    if (const Cell* aimedAt = _grid.GetCell(bestArea.Winner->GetTargetCoords(random))) return aimedAt;

    Best<const Cell*> bestCell;
    for (const Coords coords : bestArea.Winner->GetAllCoords()) {
        if (const Cell* cell = _grid.GetCell(coords)) bestCell.Offer(cell, weightOf(*cell));
    }
    return bestCell.Winner.value_or(nullptr);
}

}  // namespace QFN::Match3
