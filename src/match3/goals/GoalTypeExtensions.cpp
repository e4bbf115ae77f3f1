/*
 * Answers which tiles and cells belong to a goal and how much of it a board holds. Many answers
 * come from the table `Goals`, whose rows `RowOf` finds by bit number. Counting adds up `CountIn`
 * over the cells of the grid; it treats apart the goals that need their own rule and leaves the
 * rest to the same cell test that `HasCellRelatedToGoal` uses. The lists of goals are built once,
 * on first use, and shared afterwards.
 */
#include "match3/goals/GoalTypeExtensions.h"

#include <bit>
#include <cctype>

#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

using Goal = GoalType;
using Role = TileSpeciality;

struct GoalRow {
    GoalType Type = Goal::None;
    float Priority = 0;
    TileState Mods = TileState::None;
    /// When set, a tile belongs to the goal by its speciality and not by its modifiers.
    TileSpeciality Speciality = Role::None;
};

/// One row a bit, lowest first.
constexpr GoalRow Goals[] = {
    {Goal::Score, 1},
    {Goal::Backgrounds, 6},
    {Goal::DropItems, 7, TileState::None, Role::DropItem},
    {Goal::Stickers, 4, TileState::None, Role::Sticker},
    {Goal::Litters, 3, TileState::None, Role::Litter},
    {Goal::IceCubes, 5, TileState::IceCubeMod},
    {Goal::Pinata, 9, TileState::None, Role::Pinata},
    {Goal::Animal, 8, TileState::AnimalMod},
    {Goal::Sand, 10, TileState::SandMod},
    {Goal::Ivy, 6},
    {Goal::Green, 2},
    {Goal::Yellow, 2},
    {Goal::Blue, 2},
    {Goal::Red, 2},
    {Goal::Purple, 2},
    {Goal::Orange, 2},
    {Goal::White, 2},
    {Goal::ColorCrate, 4, TileState::ColorCrateMod, Role::ColorCrate},
    {Goal::Watermelon, 12, TileState::WatermelonMod, Role::Watermelon},
    {Goal::Vase, 13, TileState::VaseMod},
    {Goal::MoneyBag, 14, TileState::MoneyBagMod},
    {Goal::Penguin, 15, TileState::PenguinMod},
    {Goal::Egg, 16, TileState::EggMod, Role::Egg},
    {Goal::Bird, 17, TileState::BirdMod, Role::Bird},
    {Goal::Banana, 18, TileState::BananaMod},
    {Goal::Sheep, 19, TileState::SheepMod},
    {Goal::Skunk, 20, TileState::SkunkMod},
    {Goal::GameEventScore, 0, TileState::GameEventLabel},
    {Goal::Chicken, 21, TileState::HenMod | TileState::ChickenMod},
    {Goal::Bee, 22, TileState::HiveMod | TileState::BeeMod},
    {Goal::Mole, 23, TileState::MoleMod},
    {Goal::Squid, 24, TileState::SquidMod},
    {Goal::Toad, 0, TileState::ToadMod, Role::Toad},
    {Goal::StealingHatScore, 0, TileState::StealingHatLabel},
    {Goal::BowlingPin, 25, TileState::BowlingMod},
    {Goal::Bush, 26, TileState::BushMod, Role::Bush},
    {Goal::SodaBottle, 27, TileState::SodaMod},
    {Goal::MagicHat, 28, TileState::MagicHatMod, Role::MagicHat},
    {Goal::Safe, 29, TileState::SafeMod, Role::Safe},
    {Goal::FlowerPot, 30, TileState::FlowerPotMod, Role::FlowerPot},
    {Goal::Petal, 6},
    {Goal::Chains, 5, TileState::ChainMod},
    {Goal::Tnt, 6},
    {Goal::IceBar, 31, TileState::IceBarMod, Role::IceBar},
    {Goal::DynamiteStick, 32, TileState::DynamiteBoxMod},
    {Goal::GiantPinata, 33, TileState::GiantPinataMod, Role::GiantPinata},
    {Goal::MetalBar, 34, TileState::MetalBarMod, Role::MetalBar},
    {Goal::ShelfMug, 35, TileState::ShelfMod},
    {Goal::JellyFish, 36, TileState::JellyFishMod},
    {Goal::DestructibleWall, 6},
    {Goal::GoldenScarab, 37},
    {Goal::Gondola, 38, TileState::GondolaMod, Role::Gondola},
    {Goal::TukTuk, 39, TileState::TukTukMod, Role::TukTuk},
};

// The bit number is the index, so a row out of order would not be found. None has no bit and gives
// an index past the table; a group finds the row of its lowest bit, whose type differs. Both get
// an empty row, with priority 0 and no modifiers.
GoalRow RowOf(GoalType goal) {
    const auto bit = std::size_t(std::countr_zero(ToUnderlying(goal)));
    return bit < std::size(Goals) && Goals[bit].Type == goal ? Goals[bit] : GoalRow{};
}

// A group never passes, even if it overlaps `goals`, because `goal` has to be a single bit.
bool IsOneOf(GoalType goal, GoalType goals) { return std::has_single_bit(ToUnderlying(goal)) && HasAny(goal, goals); }

std::vector<GoalType> Select(bool (*wanted)(GoalType)) {
    std::vector<GoalType> goals;
    std::ranges::copy_if(GetAllSingularGoals(), std::back_inserter(goals), wanted);
    return goals;
}

/// What one cell adds to the count of a goal.
int CountIn(const Cell& cell, GoalType goal) {
    const auto param = [&cell](TileState mod, TileParamEnum param) {
        return cell.HasTileState(mod) ? cell.Tile->GetParam(param) : 0;
    };
    switch (goal) {
        case Goal::Banana:
            // A banana counts 1, and a monkey counts its RestoresCount.
            return cell.HasTileState(TileState::BananaMod) ? 1
                                                           : param(TileState::MonkeyMod, TileParamEnum::RestoresCount);
        case Goal::Chicken:
            // A hen counts as 3, so a cell with a hen and two with chickens make 5.
            return cell.HasTileState(TileState::ChickenMod) ? 1 : cell.HasTileState(TileState::HenMod) ? 3 : 0;
        case Goal::Bee: return cell.HasTileState(TileState::BeeMod);
        case Goal::GoldenScarab: return param(TileState::GoldenScarabMod, TileParamEnum::GoldenScarabCount);
        case Goal::Squid:
            if (!cell.Tile || !cell.Tile->HasParam(TileParamEnum::SquidsState)) return 0;
            // While AdjacentHp is above 0 the tile counts 1; after that it counts its area, so 2
            // by 2 gives 4.
            if (cell.Tile->GetParam(TileParamEnum::AdjacentHp) > 0) return 1;
            return cell.Tile->GetParam(TileParamEnum::SizeX) * cell.Tile->GetParam(TileParamEnum::SizeY);
        default: break;
    }
    // These two count nothing by cell; `CalculateGoalTargetCountFromCurrentGrid` answers a
    // positive target for them when their tile is on the board.
    if (IsOneOf(goal, Goal::Toad | Goal::MagicHat)) return 0;
    if (IsOneOf(goal, Goal::Sheep | Goal::BowlingPin | Goal::SodaBottle | Goal::DynamiteStick | Goal::ShelfMug |
                          Goal::JellyFish)) {
        // Each point of AdjacentHp is one unit of the goal, so a tile with 3 left counts 3.
        return param(RowOf(goal).Mods, TileParamEnum::AdjacentHp);
    }
    if (IsOneOf(goal, Goal::Bush | Goal::Safe | Goal::FlowerPot | Goal::IceBar | Goal::GiantPinata | Goal::MetalBar |
                          Goal::Gondola)) {
        // The rows of these goals name a speciality too, which the test below would go by; here
        // the modifier decides, and the cell counts 1.
        return cell.HasTileState(RowOf(goal).Mods);
    }
    return IsCellContainsGridBasedGoalRelatedItem(cell, goal);
}

}  // namespace

inline namespace GoalTypeExtensions {

// A group passes when it holds one of these goals, unlike in the tests built on `IsOneOf`.
bool IsSpawnable(GoalType goal) {
    return HasAny(goal, Goal::DropItems | Goal::Litters | Goal::Pinata | Goal::TileKindTypes | Goal::Watermelon |
                            Goal::Vase | Goal::MoneyBag | Goal::Penguin);
}

bool IsGoalTileHaveSkins(GoalType goal) {
    return IsOneOf(goal, Goal::Chicken | Goal::Bee | Goal::Mole | Goal::Squid | Goal::BowlingPin | Goal::SodaBottle |
                             Goal::DynamiteStick | Goal::ShelfMug | Goal::JellyFish);
}

bool CanReplenish(GoalType goal) { return IsOneOf(goal, Goal::Sand | Goal::Petal | Goal::Backgrounds); }

TileKinds ToTileKind(GoalType goal) {
    if (!IsOneOf(goal, Goal::TileKindTypes))
        throw std::invalid_argument("goalType goal type has no conversion to tile kind");
    // Numbers the colours from Green as 1: Blue is 4 times Green, and the bit width of 4 is 3. The
    // bits of the colours therefore have to follow one another in the order of `TileKinds`.
    return TileKinds(std::bit_width(ToUnderlying(goal) / ToUnderlying(Goal::Green)));
}

float GetPriority(GoalType goal) { return RowOf(goal).Priority; }

// Despite the name the list also holds None and three groups, so callers must expect values that
// are not a single bit. It ascends by value, and the span stays valid because the vector is
// static.
std::span<const GoalType> GetAllSingularGoals() {
    static const std::vector<GoalType> all = [] {
        std::vector goals{Goal::None, Goal::OnCellGoalType, Goal::AssistRedefinedTypes, Goal::AdjacentGoalTypes};
        for (const GoalRow& row : Goals) goals.push_back(row.Type);
        std::ranges::sort(goals);
        return goals;
    }();
    return all;
}

std::span<const GoalType> GridBasedTypes() {
    static const std::vector<GoalType> goals = Select(IsGridBased);
    return goals;
}

std::span<const GoalType> TileKindTypes() {
    static const std::vector<GoalType> goals = Select(IsTileKind);
    return goals;
}

// Blue gives Bl and DropItems gives DI. Different goals can share a result, as Bee and Bush both
// give B, so it cannot serve as a key.
std::string ToShortString(GoalType goal) {
    std::string name = QFN::ToString(goal);
    if (IsOneOf(goal, Goal::TileKindTypes)) return name.substr(0, 2);
    std::erase_if(name, [](unsigned char letter) { return !std::isupper(letter); });
    return name;
}

void DebugValidateGoalIsSingular(GoalType goal) {
    if (std::popcount(ToUnderlying(goal)) > 1) BDebug::LogError(LogCat::Match3, "Goal is not singular");
}

}  // namespace GoalTypeExtensions

bool IsModStateRelatedToGoal(TileState state, GoalType goal) { return HasAny(state, RowOf(goal).Mods); }

// A colour goal goes by the kind and leaves out colour crates; Egg and Bird accept the speciality
// of either. For the rest the row's speciality, when set, decides alone, and the modifiers count
// only without one.
bool IsTileGridBasedGoalRelatedItem(TileSpeciality speciality, TileState state, TileKinds kind, GoalType goal) {
    if (IsTileKind(goal)) return speciality != Role::ColorCrate && ToGoalType(kind) == goal;
    if (goal == Goal::Egg || goal == Goal::Bird) return speciality == Role::Egg || speciality == Role::Bird;
    const GoalRow row = RowOf(goal);
    return row.Speciality != Role::None ? speciality == row.Speciality : HasAny(state, row.Mods);
}

bool IsTileGridBasedGoalRelatedItem(const Tile& tile, GoalType goal) {
    return IsTileGridBasedGoalRelatedItem(tile.Speciality, tile.State, tile.Kind, goal);
}

bool IsCellContainsGridBasedGoalRelatedItem(const Cell& cell, GoalType goal) {
    // The goals named here lie on the cell and not in its tile, so they are tested without needing
    // a tile.
    switch (goal) {
        case Goal::Backgrounds: return cell.BackgroundCount >= 1 && cell.IsBackState();
        case Goal::Petal: return cell.BackgroundCount >= 1 && cell.IsPetal();
        case Goal::Ivy: return cell.IvyCount >= 1 && cell.Is(CellState::Ivy);
        case Goal::Tnt: return cell.TntCount >= 1 && cell.Is(CellState::Tnt);
        case Goal::DestructibleWall: return cell.Is(CellState::DestructibleWall) && cell.HasDestructibleWall();
        default: return cell.Tile && IsTileGridBasedGoalRelatedItem(*cell.Tile, goal);
    }
}

bool HasCellRelatedToGoal(const Grid& grid, GoalType goal) {
    return grid.Cells().Any([goal](const Cell& cell) { return IsCellContainsGridBasedGoalRelatedItem(cell, goal); });
}

GoalType GetDemandedGoals(const Grid& grid) {
    GoalType demanded = grid.HasDropItems() ? Goal::DropItems : Goal::None;
    // Goals outside this short list are not reported, even when the board holds their tiles.
    for (const GoalType goal : {Goal::Backgrounds, Goal::Petal, Goal::DestructibleWall, Goal::Pinata, Goal::Animal}) {
        if (HasCellRelatedToGoal(grid, goal)) demanded |= goal;
    }
    return demanded;
}

// Adds up the cells, then lets a hive, toad or magic hat make up a shortfall: with 2 bees and a
// target of 10, a hive on the board gives 10 and no hive gives 2. Other goals have no such source
// and answer the plain count.
int CalculateGoalTargetCountFromCurrentGrid(const Grid& grid, GoalType goal, int targetValue) {
    int count = 0;
    for (const Cell& cell : grid.Cells()) count += CountIn(cell, goal);
    const TileState source = RowOf(goal).Mods & (TileState::HiveMod | TileState::ToadMod | TileState::MagicHatMod);
    const bool endless =
        count < targetValue && grid.IsAnyTile([source](const Tile& tile) { return tile.IsAnyOf(source); });
    return endless ? targetValue : count;
}

void GetAffectedGoalCoordsForCell(const Grid& grid, const Cell& cell, GoalType goalType, BoardMask& affectedCoords) {
    // These two groups mark nothing. They have to leave first, as AdjacentGoalTypes would pass the
    // next test.
    if (goalType == Goal::AssistRedefinedTypes || goalType == Goal::AdjacentGoalTypes) return;
    if (HasAny(goalType, Goal::AdjacentGoalTypes)) {
        const auto piece = grid.ReferencedCells(cell);
        for (const Cell& part : piece) {
            for (const CardinalDirections side : GetAllStraight())
                AddElement(affectedCoords, grid, part.Coords, side, 1);
        }
        // Runs after all the marking, because the parts of a piece are neighbours and would mark
        // each other again. Away from the edge a 2 by 2 piece leaves the 8 cells along its sides.
        // Marks that the piece's own cells had before the call go too.
        for (const Cell& part : piece) affectedCoords.Remove(part.Coords);
    } else if (HasAny(goalType, Goal::OnCellGoalType)) {
        affectedCoords.Add(cell.Coords);
    }
}

}  // namespace QFN::Match3
