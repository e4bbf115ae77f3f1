/*
 * Takes a census of a grid and lists the consequences its contents can bring about. The
 * constructor merges all tiles into a set of specialities and two unions of state bits, and
 * GetConsequences looks these up in one table. The static lookups answer from the same rules for a
 * single value, without a grid.
 */
#include "tools/levels/GridStats.h"

namespace QFN::Match3 {
namespace {

using enum ConsequenceType;
using Piece = TileSpeciality;
using Mod = TileState;

/// A row serves its speciality and its modifier, where it names them.
struct Row {
    // None in a row that is found by its modifier alone.
    Piece Speciality;
    // None in a row that is found by its speciality alone.
    Mod Modifier;
    ConsequenceType Consequence;
    /// The census finds some pieces only by their modifier.
    bool CountsSpeciality = true;
};

// A key may have several rows, each adding its consequence: DropItem, ColorCrate and TickingMod
// have two apiece. Results follow the order of the rows.
constexpr Row Rows[] = {
    {Piece::Litter, Mod::None, LitterDestroy},
    {Piece::Sticker, Mod::None, StickerLayerDestroy},
    {Piece::Pinata, Mod::None, PinataEndangered},
    {Piece::DropItem, Mod::None, DropItemWentDown},
    {Piece::DropItem, Mod::None, DropItemMovedOverDespawner},
    {Piece::Frame, Mod::None, FrameDestroy},
    {Piece::ColorCrate, Mod::None, ColorCrateLayerDestroy},
    {Piece::ColorCrate, Mod::None, ColorCrateEndangered},
    {Piece::Watermelon, Mod::None, WatermelonLayerDestroy},
    {Piece::Egg, Mod::EggMod, EggLayerDestroy},
    {Piece::Hen, Mod::HenMod, HenDestroy},
    {Piece::Chicken, Mod::ChickenMod, ChickenGoal},
    {Piece::Hive, Mod::HiveMod, HiveDestroy},
    {Piece::Bee, Mod::BeeMod, BeeGoal},
    {Piece::Mole, Mod::None, MoleGoal},
    {Piece::Bowling, Mod::BowlingMod, BowlingPin},
    {Piece::Bush, Mod::BushMod, BushGoal},
    {Piece::Soda, Mod::SodaMod, SodaBottle},
    {Piece::Safe, Mod::SafeMod, SafeGoal},
    {Piece::FlowerPot, Mod::FlowerPotMod, FlowerPotLayerDestroy},
    {Piece::IceBar, Mod::IceBarMod, IceBarGoal},
    {Piece::DynamiteBox, Mod::DynamiteBoxMod, DynamiteStick},
    {Piece::GiantPinata, Mod::GiantPinataMod, GiantPinataGoal},
    {Piece::MetalBar, Mod::MetalBarMod, MetalBarGoal},
    {Piece::Shelf, Mod::ShelfMod, ShelfMug},
    {Piece::JellyFish, Mod::JellyFishMod, JellyFish},
    {Piece::GoldenScarab, Mod::GoldenScarabMod, GoldenScarab},
    {Piece::Squid, Mod::SquidMod, SquidGoal, false},
    {Piece::Toad, Mod::ToadMod, ToadGoal, false},
    {Piece::MagicHat, Mod::MagicHatMod, MagicHatGoal, false},
    {Piece::Gondola, Mod::GondolaMod, Gondola, false},
    {Piece::TukTuk, Mod::TukTukMod, TukTuk, false},
    {Piece::None, Mod::ChainMod, ChainLayerDestroyed},
    {Piece::None, Mod::IceCubeMod, IceCubeLayerDestroy},
    {Piece::None, Mod::TickingMod, TickingTileDestroy},
    {Piece::None, Mod::TickingMod, TickingBombEndangered},
    {Piece::None, Mod::SandMod, SandLayerDestroyed},
    {Piece::None, Mod::VaseMod, VaseLayerDestroy},
};

GridStats::Consequences Select(auto isWanted) {
    GridStats::Consequences found;
    for (const Row& row : Rows) {
        if (isWanted(row)) found.push_back(row.Consequence);
    }
    return found;
}

}  // namespace

GridStats::GridStats(const Grid& grid) {
    for (const Cell& cell : grid.Cells()) {
        // A cell without a tile adds nothing, its own State included.
        if (!cell.Tile) continue;
        // None stays out of the set, so the census by speciality cannot match the rows that name
        // only a modifier.
        if (cell.Tile->Speciality != Piece::None) _specialities.insert(cell.Tile->Speciality);
        // The union tells which modifiers occur somewhere on the grid, not on which tile or how
        // often.
        _mods |= cell.Tile->State;
        _cellStates |= cell.State;
    }
}

// Joins the results without removing repeats: a row matched by its speciality and again by its
// modifier adds its consequence twice.
GridStats::Consequences GridStats::GetConsequences() const {
    Consequences all =
        Select([this](const Row& row) { return row.CountsSpeciality && _specialities.contains(row.Speciality); });
    const auto append = [&all](const Consequences& more) { all.insert(all.end(), more.begin(), more.end()); };
    // The lookup compares for equality, so the union cannot be passed whole: ChainMod and SandMod
    // together equal no row. Masking takes one listed modifier at a time, and an absent one leaves
    // None, which yields nothing.
    for (const ModFullState& state : ModFullStates()) append(ModToConsequences(_mods & state.Mod));
    // Masked for the same reason: any other bit beside Ivy would fail the comparison.
    append(CellStateToConsequences(_cellStates & CellState::Ivy));
    append(UnconditionalConsequences());
    return all;
}

// Ignores CountsSpeciality, which binds only the census: Squid gives SquidGoal here. Without the
// test for None, that value would match all the rows that name only a modifier.
GridStats::Consequences GridStats::SpecToConsequences(TileSpeciality speciality) {
    return Select([=](const Row& row) { return speciality != Piece::None && row.Speciality == speciality; });
}

GridStats::Consequences GridStats::ModToConsequences(TileState mod) {
    // None is refused here too, or it would match rows such as Litter that have no modifier.
    return Select([=](const Row& row) { return mod != Mod::None && row.Modifier == mod; });
}

GridStats::Consequences GridStats::CellStateToConsequences(CellState state) {
    return state == CellState::Ivy ? Consequences{IvyLayerDestroyed} : Consequences{};
}

// GetConsequences adds these for every grid, even one without tiles.
GridStats::Consequences GridStats::UnconditionalConsequences() {
    return {ColorBombCreated, BombCreated, LineBreakerCreated, ColorBombUsed};
}

}  // namespace QFN::Match3
