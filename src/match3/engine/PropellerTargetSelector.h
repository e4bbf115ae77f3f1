// Where propellers fly: every cell weighs what its layers, the open goals and the drop items above it add up to.
#pragma once

#include <span>

#include "match3/engine/DamageArea.h"
#include "match3/engine/PropellerSettings.h"
#include "match3/goals/GoalState.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

class GoalsSystem;

namespace CellLayerAnalyzer {
/// Everything that the cell shows; a covered cell shows the piece that covers it.
[[nodiscard]] InlineVector<GeneralizedLayer, 32> GetGeneralizedLayers(const Grid& grid, const Cell& cell);
/// No piece, overlay, crack, wall or ivy covers the cell, and it holds a tile without a speciality or a modifier that
/// shows, or none: its layers are those of its grass or petals, and `Simple` for a plain tile.
[[nodiscard]] inline bool ShowsOnlyItsTileAndFloor(const Cell& cell) {
    constexpr CellState Covers = CellState::Tnt | CellState::IsCracked | CellState::DestructibleWall | CellState::Ivy;
    constexpr TileState ModifierLayers = TileState::SandMod | TileState::AnimalMod | TileState::GameEventLabel |
                                         TileState::VaseMod | TileState::EggMod | TileState::FlowerPotMod |
                                         TileState::IceCubeMod | TileState::ChainMod | TileState::TickingMod;
    return !cell.HasMultiSizeCellReference() && cell.IsNoneOf(Covers) &&
           (!cell.Tile || (cell.Tile->Speciality == TileSpeciality::None && cell.Tile->IsNoneOf(ModifierLayers)));
}
/// `GetGeneralizedLayers` read in full, for a cell for which `ShowsOnlyItsTileAndFloor` does not hold.
[[nodiscard]] InlineVector<GeneralizedLayer, 32> GetGeneralizedLayersInFull(const Grid& grid, const Cell& cell);
}  // namespace CellLayerAnalyzer

struct PropellerTargetInfo {
    float Weight = 0;
    bool HasWeightedLayer = false;

    /// For a single propeller, bonuses count only on a cell with something to remove.
    [[nodiscard]] float TotalWeight() const { return HasWeightedLayer ? Weight : 0; }
};

/// Weighs the cells of one board. The board, goals and settings must outlive it.
class StandardLayerWeightDeterminer {
public:
    StandardLayerWeightDeterminer(const Grid& grid, const GoalsSystem& goals, const PropellerSettings& settings)
        : StandardLayerWeightDeterminer(grid, goals, settings, true) {}
    /// The same without the look for TNT overlays and tuk-tuks where `mayHoldCollectors` is false, for a caller that
    /// saw that the board holds neither.
    StandardLayerWeightDeterminer(const Grid& grid, const GoalsSystem& goals, const PropellerSettings& settings,
                                  bool mayHoldCollectors);

    /// The weight last found for a tile of each colour on a cell that shows nothing but the tile and its floor, at
    /// one distance below a drop item or under none, where such a tile weighs by its colour, asset and state and that
    /// floor alone. Determiners of boards with the same goals, TNT, tuk-tuks and drop items may share it.
    class PlainTileWeights {
    public:
        explicit PlainTileWeights(std::optional<int> stepsToDropItem = std::nullopt)
            : _stepsToDropItem(stepsToDropItem) {}

    private:
        friend class StandardLayerWeightDeterminer;
        struct Known {
            bool IsFound = false;
            TileKinds Kind = TileKinds::None;
            TileAsset Asset = TileAsset::Undefined;
            TileState State = TileState::None;
            CellState Floor = CellState::None;
            bool HasBackground = false;
            PropellerTargetInfo Info;
        };
        std::optional<int> _stepsToDropItem;
        std::array<Known, 16> _known;
    };

    /// `mayHaveDropItems` false saves the look upwards.
    [[nodiscard]] PropellerTargetInfo DetermineWeights(const Cell& cell, bool mayHaveDropItems = true) const;
    /// The same for a cell at the distance from a drop item that `known` is for, taking a plain tile's weight from it
    /// when it is there.
    [[nodiscard]] PropellerTargetInfo DetermineWeights(const Cell& cell, PlainTileWeights& known) const;
    /// `DetermineWeights(cell).TotalWeight()`, without the look upwards and the goals where no layer of a cell that
    /// shows only its tile and floor weighs.
    [[nodiscard]] float DetermineTotalWeight(const Cell& cell) const;
    /// No goal weighs an item and no TNT overlay or tuk-tuk adds to a colour: on a board without drop items, a cell
    /// that shows only its tile, on no floor, then weighs by the colour of its tile and the open goals alone.
    [[nodiscard]] bool WeighsBareCellsByColour() const {
        return _tntGoalCache.empty() && _tuktukGoalCache.empty() && _goals.size() <= 64 &&
               std::ranges::none_of(_goals, [](const WeightedGoal& goal) { return goal.ItemWeight.has_value(); });
    }
    /// A bit for each goal that is open now, in the order of the weighing, for the first 64.
    [[nodiscard]] std::uint64_t OpenGoals() const;
    /// `DetermineTotalWeight` of such a cell when `openGoals` were open and it held a tile of `kind`, or `None` for no
    /// tile.
    [[nodiscard]] float BareCellTotalWeight(TileKinds kind, std::uint64_t openGoals) const;
    /// The same with the goals open now, asking only after those that weigh the colour.
    [[nodiscard]] float BareCellTotalWeight(TileKinds kind) const;
    /// The steps of the look upwards to the nearest drop item, through teleports.
    [[nodiscard]] std::optional<int> StepsToDropItemAbove(Coords coords) const;
    /// The same for every cell, by `BoardIndex`, looking up each column once where no teleport leads elsewhere.
    void DetermineAllWeights(std::array<PropellerTargetInfo, MaxBoardCells>& weights) const;
    /// The total weights that `DetermineAllWeights` finds, at the positions of the board's cells; the others keep what
    /// they hold.
    void DetermineAllTotalWeights(std::array<float, MaxBoardCells>& totals) const;

    struct TntGoal {
        TntTargetType TargetType;
        TileKinds TntKind;

        bool operator==(const TntGoal&) const = default;
    };
    /// The TNT overlays whose pieces draw propellers, as they were when this was made.
    [[nodiscard]] const std::vector<TntGoal>& TntGoals() const { return _tntGoalCache; }

private:
    struct WeightedGoal {
        GoalType Goal;
        std::optional<float> ItemWeight;
        std::optional<float> ColorWeight;
    };

    [[nodiscard]] PropellerTargetInfo Weigh(const Cell& cell, std::optional<int> stepsToDropItem) const;
    /// Hands `store` every cell with its weights.
    template <class Store>
    void WeighAll(Store store) const;
    /// `BareCellTotalWeight`, where `isOpen` answers for a goal by its index.
    template <class IsOpen>
    [[nodiscard]] float WeighBareCell(TileKinds kind, IsOpen isOpen) const;

    const Grid& _grid;
    const GoalsSystem& _goalsSystem;
    const PropellerSettings& _propellerSettings;
    /// One for each of the level's goals that has a weight, so no more than its goals' state holds; inline, as a
    /// determiner is made with every move. The open ones are told apart as the bits of one word.
    InlineVector<WeightedGoal, GoalState::MaxGoals> _goals;
    static_assert(GoalState::MaxGoals <= 64);
    std::vector<TntGoal> _tntGoalCache;
    std::vector<TileKinds> _tuktukGoalCache;
};

/// The weights that boards which differ only in some cells share: those of all other cells are worked out once, on
/// the first board weighed, and only the cells named are weighed again on each board. The boards must have the same
/// cells, goals and settings, and differ nowhere else.
class SharedPropellerWeights {
public:
    /// A cell under a piece whose main cell is named is weighed again too.
    explicit SharedPropellerWeights(BoardMask changingCells) : _changingCells(changingCells) {}

    /// What `StandardLayerWeightDeterminer::DetermineAllWeights` answers for the board that `weights` weighs.
    void DetermineAllWeights(const Grid& grid, const StandardLayerWeightDeterminer& determiner,
                             std::array<PropellerTargetInfo, MaxBoardCells>& weights);

private:
    BoardMask _changingCells;
    struct WeighedAgain {
        Coords Cell;
        /// For this cell alone where the board has drop items, as each cell lies at its own distance from them.
        StandardLayerWeightDeterminer::PlainTileWeights Known;
    };

    std::optional<std::array<PropellerTargetInfo, MaxBoardCells>> _first;
    /// The cells to weigh again, in board order.
    std::vector<WeighedAgain> _weighedAgain;
    std::vector<StandardLayerWeightDeterminer::TntGoal> _firstTntGoals;
    bool _hasDropItems = false;
    /// Without drop items, for every cell.
    StandardLayerWeightDeterminer::PlainTileWeights _plainTiles;
};

/// Chooses a single propeller's target. A cell keeps the weight that it had when the selector was made or when it was
/// last hit, whatever falls through it. Listens to the board's hits for as long as it lives.
class PropellerTargetSelector {
public:
    /// Reads the board now. Most moves fly no propeller: a cell that shows only its tile, on no floor, of a board where
    /// such a cell weighs by its tile's colour, is weighed only when the first target is chosen, from the colour that
    /// it held now and the goals that were open now. `mayGainDropItems` false says that no drop item comes onto the
    /// board while the selector lives.
    PropellerTargetSelector(Grid& grid, const GoalsSystem& goals, const PropellerSettings& settings,
                            bool mayGainDropItems = true);
    /// Weighs the board now, with the weights that it shares with other boards, and copies them to `found` if given.
    PropellerTargetSelector(Grid& grid, const GoalsSystem& goals, const PropellerSettings& settings,
                            SharedPropellerWeights& shared,
                            std::array<PropellerTargetInfo, MaxBoardCells>* found = nullptr);
    /// Takes the weights that the board has now, found by `PropellerComboTargetSelector::DetermineAllWeights`.
    PropellerTargetSelector(Grid& grid, const GoalsSystem& goals, const PropellerSettings& settings,
                            const std::array<PropellerTargetInfo, MaxBoardCells>& weights);
    PropellerTargetSelector(const PropellerTargetSelector&) = delete;
    ~PropellerTargetSelector();

    /// The heaviest cell, ties decided by chance; null only on a board without cells.
    [[nodiscard]] Cell* SelectTarget(Coords sourceCoords, TileSpeciality skipTileSpeciality, RandomSystem& random);
    void AddHitTo(const Cell& cell);
    void RecalculateTargetInfos();

    class KeptSurvey;
    /// What one walk over the board finds for the selector and its determiner, and for the reactions to hits that a
    /// move's context makes beside them.
    struct Survey {
        Survey() = default;
        explicit Survey(const Grid& grid);

        /// The cells that show only their tile, or nothing, on no floor.
        BoardMask BareCells;
        BoardMask OtherCells;
        /// The colour of each cell's tile, `None` for no tile, by `BoardIndex`; what the other positions hold tells
        /// nothing.
        std::array<TileKinds, MaxBoardCells> Kinds;
        bool HasDropItems = false;
        /// A TNT overlay or a tuk-tuk, which only the other cells can hold.
        bool HasCollectors = false;
        /// An ice or a metal bar, or a cell under one.
        bool HasBars = false;
        /// A cracked cell or a tornado, which only the other cells can hold.
        bool HasCracksOrTornadoes = false;

        /// Whether two surveys found the same, the colours compared where a cell stands.
        [[nodiscard]] bool operator==(const Survey& other) const;

    private:
        friend class KeptSurvey;
        /// Reads one cell into the tables, in which its position is not yet a member.
        void Read(int index, const Cell& cell);
        /// Takes the positions out of the tables, to be read again.
        void Forget(const BoardMask& positions);
        /// The four flags from the positions for which they stand.
        void SetFlags();
        /// The positions for which the four flags above stand.
        BoardMask _dropItems;
        BoardMask _collectors;
        BoardMask _bars;
        BoardMask _cracksOrTornadoes;
    };
    /// A survey kept from one move to the next: read whole at first, on another board and after a gap longer than the
    /// board keeps its notes, and otherwise again only at the cells that the board noted as changed since
    /// (`Grid::TakeChangedCells`). What it reads of a cell, its tile, its flags and whether a piece covers it, the
    /// board notes whenever it changes; a move changes a few columns of a board.
    class KeptSurvey {
    public:
        /// What a fresh survey of the board finds now.
        const Survey& Follow(Grid& grid);

    private:
        Survey _survey;
        Grid::ChangeMark _mark;
    };
    /// The same as the first constructor, with the board's survey taken just before.
    PropellerTargetSelector(Grid& grid, const GoalsSystem& goals, const PropellerSettings& settings,
                            const Survey& survey, bool mayGainDropItems);

    /// The positions of the highest weight on the board, which stay until a weight changes; none when a weight is
    /// not a number.
    struct Heaviest {
        InlineVector<std::uint8_t, MaxBoardCells> Positions;
        bool IsOrdered;
    };

    /// `weights` holds a default `PropellerTargetInfo` at each position without a cell, as the weighings leave it.
    void TakeWeights(const std::array<PropellerTargetInfo, MaxBoardCells>& weights);
    [[nodiscard]] bool IsWorthHitting(const Cell& cell, TileSpeciality skipTileSpeciality) const;
    [[nodiscard]] const Heaviest& GetHeaviest();
    void WeighDeferredCells();
    /// The weight of a cell just hit, by the general weighing; kept out of `AddHitTo`'s path for most hits.
    [[gnu::noinline]] void WeighHitCell(const Cell& cell, float& weight) const;

    Grid& _grid;
    const GoalsSystem& _goalsSystem;
    StandardLayerWeightDeterminer _weightDeterminer;
    /// `StandardLayerWeightDeterminer::WeighsBareCellsByColour`, which holds for the whole move.
    bool _weighsBareCellsByColour = _weightDeterminer.WeighsBareCellsByColour();
    std::array<float, MaxBoardCells> _totalWeights{};
    std::optional<Heaviest> _heaviest;
    /// The cells not weighed yet, and not hit since the selector was made, with the colours that they held then, by
    /// `BoardIndex`, and the goals that were open then.
    BoardMask _deferred;
    std::array<TileKinds, MaxBoardCells> _deferredKinds;
    std::uint64_t _openGoalsAtStart = 0;
    /// False when the board held no drop item and none can come: no hit looks up a column for one.
    bool _mayHoldDropItems = true;
};

/// Chooses where a propeller drops the power-up that it carries, from the board as it is now.
class PropellerComboTargetSelector {
public:
    /// `sharedWeights`, if given, serves the boards of every selector that it is given to.
    PropellerComboTargetSelector(const Grid& grid, const GoalsSystem& goals, const PropellerSettings& settings,
                                 SharedPropellerWeights* sharedWeights = nullptr)
        : _grid(grid), _weightDeterminer(grid, goals, settings), _sharedWeights(sharedWeights) {}

    /// The weights of the board as it is now.
    void DetermineAllWeights(std::array<PropellerTargetInfo, MaxBoardCells>& weights) const;
    /// A cell of the heaviest area; null when every cell is excluded. `weights`, if given, are those that
    /// `DetermineAllWeights` answers for the board as it is now.
    [[nodiscard]] const Cell* SelectTarget(
        TileSpeciality boosterSpec, std::span<const Coords> cellsToExclude, RandomSystem& random,
        const std::array<PropellerTargetInfo, MaxBoardCells>* weights = nullptr) const;
    /// A multi-cell piece counts once.
    [[nodiscard]] float GetSumDamage(const DamageArea& damageArea) const;

private:
    [[nodiscard]] float SumOverAnchors(const DamageArea& damageArea, auto weightOf) const;

    const Grid& _grid;
    StandardLayerWeightDeterminer _weightDeterminer;
    SharedPropellerWeights* _sharedWeights;
};

}  // namespace QFN::Match3
