/*
 * Adds up weights in two separate sums, one for the goals and one for the grid. The grid sum asks
 * for the weight of each cell, and a cell asks for the weight of its tile; boosters and drop items
 * also depend on what lies around them, which is why the cell and the grid are handed down.
 * Blocked spawners and a surplus of boosters are weighed at grid level. Ids spelled out in the
 * code are resolved at compile time, while the base weight of a piece is found by a name built at
 * run time and then kept. The board is read and never changed.
 */
#include "level_tools/BoardWeights.h"

#include "log/BDebug.h"

namespace QFN::Match3::OptimalMovePicker {
namespace {

using Piece = TileSpeciality;

constexpr float GoalWeight = 3000;
constexpr int TooManyBoosters = 6;
constexpr std::string_view SpecialityPrefix = "TileSpeciality.";

/// Each weight with its ids. GoldenScarab, Gondola and TukTuk weigh nothing as pieces, like the colour bomb.
constexpr std::pair<float, std::string_view> Weights[] = {
    {1800, "blocked_spawner"},
    {1000, "drop_item_on_dead_column"},
    {8, "TileSpeciality.DynamiteBox"},
    {7, "TileSpeciality.Bowling TileSpeciality.JellyFish bowling_hp"},
    {6, "bolt_with_armor bolt_blocked_in_corner"},
    {5,
     "TileSpeciality.Bush TileSpeciality.IceBar TileSpeciality.MetalBar TileSpeciality.Shelf excess_booster chain ice "
     "ticking drop_item_on_dead_column_with_teleport bush_hp"},
    {4, "hen vase TileSpeciality.Toad TileSpeciality.Safe TileSpeciality.Soda safe_hp"},
    {3, "TileSpeciality.GiantPinata TileSpeciality.Sand sand_mod"},
    {2, "egg monkey flowerpot empty_cell squid_hp"},
    {1,
     "TileSpeciality.Hen TileSpeciality.Litter TileSpeciality.Hive TileSpeciality.MagicHat TileSpeciality.Watermelon "
     "TileSpeciality.Mole TileSpeciality.Skunk TileSpeciality.DropItem TileSpeciality.ColorCrate "
     "TileSpeciality.Sticker TileSpeciality.Pinata TileSpeciality.Squid TileSpeciality.MoneyBag TileSpeciality.Frame "
     "TileSpeciality.Penguin TileSpeciality.Egg TileSpeciality.FlowerPot TileSpeciality.Sheep TileSpeciality.Monkey "
     "bowling_cell_size squid_cell_size icebar_cell_size giant_pinata_cell_size metalbar_cell_size bush_cell_size "
     "safe_cell_size ivy grass not_out_of_bees not_out_of_rabbits furry_pal adjacent_hp"},
    {0.5f, "TileSpeciality.None TileSpeciality.Banana TileSpeciality.Chicken TileSpeciality.Bird"},
    {0.2f, "TileSpeciality.Bomb TileSpeciality.RowBreaker TileSpeciality.ColumnBreaker TileSpeciality.Propeller"},
    {0,
     "TileSpeciality.ColorBomb TileSpeciality.BlinkingTile TileSpeciality.Tornado TileSpeciality.GoldenScarab "
     "TileSpeciality.Gondola TileSpeciality.TukTuk"},
    {-2, "TileSpeciality.Bee"},
    {-3, "booster_booster"},
    {-5, "bolt_booster"},
    {-10, "bomb_lb"},
    {-25, "bolt_bolt"},
};

// Walks the rows from the top and returns the first hit. Whole ids are compared, so "ice" does not
// match "icebar_cell_size".
constexpr std::optional<float> FindWeight(std::string_view id) {
    for (auto [weight, ids] : Weights) {
        // After the last id of a row, end is npos, and npos + 1 wraps to 0; the final
        // remove_prefix then removes nothing before the condition ends the loop.
        for (std::size_t end = 0; end != ids.npos; ids.remove_prefix(end + 1)) {
            end = ids.find(' ');
            if (ids.substr(0, end) == id) return weight;
        }
    }
    return std::nullopt;
}

/// Looked up by the compiler, which refuses an unknown id.
consteval float Weight(std::string_view id) { return FindWeight(id).value(); }

float WeightOf(Piece speciality) {
    // Filled on the first call, so the names are built and searched once and not for every tile.
    // The array is sized by TukTuk, which therefore has to keep the highest value in the enum. A
    // piece without a table entry is logged during the filling and weighs 0.
    static const auto weights = [] {
        std::array<float, std::size_t(Piece::TukTuk) + 1> all{};
        for (const Piece piece : EnumValues<Piece>())
            all[std::size_t(piece)] = GetWeightFor(fmt::format("{}{}", SpecialityPrefix, piece));
        return all;
    }();
    return weights[std::size_t(speciality)];
}

// Coordinates off the board give a null cell and count as not swappable, as does a cell without a
// tile.
bool HasNotNullSwappableTileAtCoords(Coords coords, const Grid& grid) {
    const Cell* cell = grid.GetCell(coords);
    return cell && cell->IsBaseCellSwappable() && cell->Tile &&
           cell->Tile->IsNoneOf(TileState::ArmorMod | TileState::NotSwappable);
}

/// East, south, west or north.
bool IsExistSwappableCellAround(Coords coords, const Grid& grid) {
    return grid.GetAdjacentCells(coords).Any(
        [&grid](const Cell& cell) { return HasNotNullSwappableTileAtCoords(cell.Coords, grid); });
}

/// Power-ups side by side weigh less than nothing.
float BoosterWeight(const Tile& tile, const Cell& cell, const Grid& grid) {
    // The first case that fits decides, so a booster gets one of these weights and not their sum.
    // Each booster is judged from its own side: a row breaker and a bomb with no other boosters
    // around get -10 each, -20 for the pair.
    const auto neighbours = grid.GetAdjacentCells(cell.Coords);
    const auto isBeside = [&](auto... pieces) {
        return neighbours.Any([=](const Cell& other) { return (other.HasSpeciality(pieces) || ...); });
    };
    const bool besideLine = isBeside(Piece::RowBreaker, Piece::ColumnBreaker);
    const bool besideBombOrPropeller = isBeside(Piece::Bomb, Piece::Propeller);
    if (tile.Speciality == Piece::ColorBomb) {
        // These two come before the neighbour bonuses: a colour bomb that is armoured or has
        // nothing swappable around it costs 6, even next to another colour bomb.
        if (tile.IsAnyOf(TileState::ArmorMod)) return Weight("bolt_with_armor");
        if (!IsExistSwappableCellAround(cell.Coords, grid)) return Weight("bolt_blocked_in_corner");
        if (isBeside(Piece::ColorBomb)) return Weight("bolt_bolt");
        return besideLine || besideBombOrPropeller ? Weight("bolt_booster") : 0;
    }
    if (isBeside(Piece::ColorBomb)) return Weight("bolt_booster");
    if (IsLineBreaker(tile.Speciality) && isBeside(Piece::Bomb)) return Weight("bomb_lb");
    if (besideBombOrPropeller) return Weight("booster_booster");
    if (!besideLine) return 0;
    return tile.Speciality == Piece::Bomb ? Weight("bomb_lb") : Weight("booster_booster");
}

/// Only a drop item in a walled cell is ever followed down, so on an open board each one weighs the same, much.
float DeadColumnWeight(const Cell& cell, const Grid& grid) {
    using enum CardinalDirections;
    const auto isOpenBelow = [](CardinalDirections walls) { return walls != None && !HasAny(walls, S); };
    // The item's own cell has to have some wall but none of that sort at its bottom, or a
    // destructible wall there. Otherwise the loop is skipped and the full 1000 is returned.
    const bool follows = isOpenBelow(cell.Walls) || isOpenBelow(cell.InvisibleWalls) || cell.DestructibleWalls[S] > 0;
    // Y falls towards the bottom of the board. Reaching a despawner gives 0, a teleport that leads
    // elsewhere gives 5, and running out of cells or meeting a wall that ends the walk gives 1000.
    for (int y = cell.Coords.Y - 1; follows && y >= 0; --y) {
        const Cell* below = grid.GetCell({cell.Coords.X, y});
        if (!below) break;
        if (below->Is(CellState::Despawner)) return 0;
        if (below->Teleport && below->Teleport->StartCoords != below->Teleport->EndCoords)
            return Weight("drop_item_on_dead_column_with_teleport");
        if (HasAny(below->Walls | below->InvisibleWalls, N_S)) break;
        if (below->DestructibleWalls[N] >= 1 && below->DestructibleWalls[S] >= 1) break;
    }
    return Weight("drop_item_on_dead_column");
}

// An empty spawner cell does not count as blocked; its tile has to be armoured, free of gravity or
// unmatchable.
bool BlocksSpawner(const Cell& cell) {
    return cell.Is(CellState::Spawner) && cell.Tile &&
           (cell.Tile->IsAnyOf(TileState::ArmorMod | TileState::ZeroGravity) || !IsMatchable(*cell.Tile));
}

}  // namespace

// The run-time counterpart of Weight, for ids that are not known to the compiler.
float GetWeightFor(std::string_view id) {
    if (const std::optional<float> weight = FindWeight(id)) return *weight;
    Log::Error("Unmatched id: {}", id);
    return 0;
}

float EvaluateGoals(const GoalsSystem& goals) {
    float weight = 0;
    // The weight shrinks in step with progress: a goal at 0.75 still adds 750, a finished one adds
    // 0.
    for (const auto& [goal, done] : goals.GetGoalProgressValues()) weight += (1 - done) * GoalWeight;
    return weight;
}

float EvaluateGridWeight(const Grid& grid) {
    float weight = 0;
    int boosters = 0;
    int blocked = 0;
    for (const Cell& cell : grid.Cells()) {
        weight += EvaluateCellWeight(cell, grid);
        boosters += cell.Tile && cell.Tile->IsBoost();
        // A blocked spawner adds 1800 on top of the weight of its cell, so two of them add 3600.
        if (!BlocksSpawner(cell)) continue;
        weight += Weight("blocked_spawner");
        ++blocked;
    }
    BDebug::Log(LogCat::Match3, "Blocked: {}", blocked);
    // Added once for the whole board: six boosters and nine boosters both add 5.
    return boosters >= TooManyBoosters ? weight + Weight("excess_booster") : weight;
}

float EvaluateCellWeight(const Cell& cell, const Grid& grid) {
    // The clamp keeps a negative count from lowering the weight. Two layers of grass under a plain
    // tile make 2 + 0.5 = 2.5, while an empty cell without grass or ivy weighs 2.
    float weight = Weight("grass") * float(std::max(cell.BackgroundCount, 0));
    if (cell.IvyCount > 0 && cell.Is(CellState::Ivy)) weight += Weight("ivy") * float(cell.IvyCount);
    return weight + (cell.Tile ? EvaluateTileWeight(*cell.Tile, cell, grid) : Weight("empty_cell"));
}

float EvaluateTileWeight(const Tile& tile, const Cell& cell, const Grid& grid) {
    using enum TileParamEnum;
    float weight = WeightOf(tile.Speciality);
    // A plain tile ends here with its base weight of 0.5, which spares it all the lookups below.
    if (tile.Speciality == Piece::None && tile.State == TileState::None && tile.Params().empty()) return weight;

    const auto count = [&tile](TileParamEnum param) { return float(tile.GetParam(param)); };
    weight += Weight("chain") * count(ChainLayerCount);
    weight += Weight("ice") * count(IceLayerCount);
    weight += Weight("vase") * count(VaseLayerCount);
    weight += Weight("egg") * count(EggLayerCount);
    weight += Weight("flowerpot") * count(FlowerPotLayerCount);
    // The modifiers multiply: with an AdjacentHp of 3, a tile adds 3, with MonkeyMod 6, with
    // HenMod 12, and with both 24.
    weight += (tile.Is(TileState::MonkeyMod) ? Weight("monkey") : 1) *
              (tile.Is(TileState::HenMod) ? Weight("hen") : 1) * Weight("adjacent_hp") * count(AdjacentHp);
    weight += Weight("squid_hp") * count(SquidsCount);
    if (tile.Speciality == Piece::Hive && !tile.IsBeehiveEmpty()) weight += Weight("not_out_of_bees");
    if (tile.Speciality == Piece::MagicHat && !tile.IsMagicHatEmpty()) weight += Weight("not_out_of_rabbits");
    weight += Weight("ticking") * count(TickingCount);
    // All seven weights are applied whatever the speciality. At 1 apiece, a tile of 2 by 2 gains 7
    // * 4 = 28.
    for (const float perCell : {Weight("squid_cell_size"), Weight("bowling_cell_size"), Weight("bush_cell_size"),
                                Weight("giant_pinata_cell_size"), Weight("safe_cell_size"), Weight("icebar_cell_size"),
                                Weight("metalbar_cell_size")}) {
        weight += perCell * count(SizeX) * count(SizeY);
    }
    if (tile.Is(TileState::AnimalMod)) weight += Weight("furry_pal");
    // A Sand piece already carries its 3 as base weight, so the modifier is added just for other
    // pieces.
    if (tile.Is(TileState::SandMod) && tile.Speciality != Piece::Sand) weight += Weight("sand_mod");
    // The two terms that look beyond the tile itself; the booster term can be negative and pull
    // the total below zero.
    if (tile.IsBoost()) weight += BoosterWeight(tile, cell, grid);
    if (tile.Speciality == Piece::DropItem) weight += DeadColumnWeight(cell, grid);
    return weight;
}

}  // namespace QFN::Match3::OptimalMovePicker
