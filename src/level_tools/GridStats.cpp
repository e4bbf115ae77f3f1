/*
 * Works out which consequences a board allows. The constructor folds the cells into a set of
 * specialities and two unions of flags, and GetConsequences matches these against one table, where
 * a row can be reached by speciality or by modifier. The static lookups answer for a single
 * speciality, modifier or cell state, without a census.
 */
#include "level_tools/GridStats.h"

namespace QFN::Match3 {
namespace {

using Piece = TileSpeciality;
using Mod = TileState;

/// A row serves its speciality and its modifier, where it names them.
struct Row {
    Piece Speciality;
    Mod Modifier;
    ConsequenceType Consequence;
    /// The census finds some pieces only by their modifier.
    bool CountsSpeciality = true;
};

// Each row holds one consequence, so a piece with several has several rows: DropItem yields
// DropItemWentDown, then DropItemMovedOverDespawner.
constexpr Row Rows[] = {
    {Piece::Litter, Mod::None, ConsequenceType::LitterDestroy},
    {Piece::Sticker, Mod::None, ConsequenceType::StickerLayerDestroy},
    {Piece::Pinata, Mod::None, ConsequenceType::PinataEndangered},
    {Piece::DropItem, Mod::None, ConsequenceType::DropItemWentDown},
    {Piece::DropItem, Mod::None, ConsequenceType::DropItemMovedOverDespawner},
    {Piece::Frame, Mod::None, ConsequenceType::FrameDestroy},
    {Piece::ColorCrate, Mod::None, ConsequenceType::ColorCrateLayerDestroy},
    {Piece::ColorCrate, Mod::None, ConsequenceType::ColorCrateEndangered},
    {Piece::Watermelon, Mod::None, ConsequenceType::WatermelonLayerDestroy},
    {Piece::Egg, Mod::EggMod, ConsequenceType::EggLayerDestroy},
    {Piece::Hen, Mod::HenMod, ConsequenceType::HenDestroy},
    {Piece::Chicken, Mod::ChickenMod, ConsequenceType::ChickenGoal},
    {Piece::Hive, Mod::HiveMod, ConsequenceType::HiveDestroy},
    {Piece::Bee, Mod::BeeMod, ConsequenceType::BeeGoal},
    {Piece::Mole, Mod::None, ConsequenceType::MoleGoal},
    {Piece::Bowling, Mod::BowlingMod, ConsequenceType::BowlingPin},
    {Piece::Bush, Mod::BushMod, ConsequenceType::BushGoal},
    {Piece::Soda, Mod::SodaMod, ConsequenceType::SodaBottle},
    {Piece::Safe, Mod::SafeMod, ConsequenceType::SafeGoal},
    {Piece::FlowerPot, Mod::FlowerPotMod, ConsequenceType::FlowerPotLayerDestroy},
    {Piece::IceBar, Mod::IceBarMod, ConsequenceType::IceBarGoal},
    {Piece::DynamiteBox, Mod::DynamiteBoxMod, ConsequenceType::DynamiteStick},
    {Piece::GiantPinata, Mod::GiantPinataMod, ConsequenceType::GiantPinataGoal},
    {Piece::MetalBar, Mod::MetalBarMod, ConsequenceType::MetalBarGoal},
    {Piece::Shelf, Mod::ShelfMod, ConsequenceType::ShelfMug},
    {Piece::JellyFish, Mod::JellyFishMod, ConsequenceType::JellyFish},
    {Piece::GoldenScarab, Mod::GoldenScarabMod, ConsequenceType::GoldenScarab},
    {Piece::Squid, Mod::SquidMod, ConsequenceType::SquidGoal, false},
    {Piece::Toad, Mod::ToadMod, ConsequenceType::ToadGoal, false},
    {Piece::MagicHat, Mod::MagicHatMod, ConsequenceType::MagicHatGoal, false},
    {Piece::Gondola, Mod::GondolaMod, ConsequenceType::Gondola, false},
    {Piece::TukTuk, Mod::TukTukMod, ConsequenceType::TukTuk, false},
    {Piece::None, Mod::ChainMod, ConsequenceType::ChainLayerDestroyed},
    {Piece::None, Mod::IceCubeMod, ConsequenceType::IceCubeLayerDestroy},
    {Piece::None, Mod::TickingMod, ConsequenceType::TickingTileDestroy},
    {Piece::None, Mod::TickingMod, ConsequenceType::TickingBombEndangered},
    {Piece::None, Mod::SandMod, ConsequenceType::SandLayerDestroyed},
    {Piece::None, Mod::VaseMod, ConsequenceType::VaseLayerDestroy},
};

// Results follow the order of the table, not that of the board's tiles.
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
        // A cell without a tile is left out entirely, its cell state included.
        if (!cell.Tile) continue;
        if (cell.Tile->Speciality != Piece::None) _specialities.insert(cell.Tile->Speciality);
        // Flags of different tiles merge here. Afterwards it is known that a modifier occurs, but
        // not on which tile or how often.
        _mods |= cell.Tile->State;
        _cellStates |= cell.State;
    }
}

GridStats::Consequences GridStats::GetConsequences() const {
    // Rows with CountsSpeciality off, such as the one for Squid, are left to the modifier pass
    // below. A row that matches in both passes, as Hen with HenMod can, puts its consequence in
    // the list twice.
    Consequences all =
        Select([this](const Row& row) { return row.CountsSpeciality && _specialities.contains(row.Speciality); });
    const auto append = [&all](const Consequences& more) { all.insert(all.end(), more.begin(), more.end()); };
    // The modifier is cut out of the union first, because ModToConsequences compares for equality
    // and must not see the flags of other modifiers.
    for (const ModFullState& state : ModFullStates()) append(ModToConsequences(_mods & state.Mod));
    // The lookup tests for Ivy alone, so any other flag left in would make it return nothing.
    append(CellStateToConsequences(_cellStates & CellState::Ivy));
    append(UnconditionalConsequences());
    return all;
}

GridStats::Consequences GridStats::SpecToConsequences(TileSpeciality speciality) {
    // None must be refused, or it would match the rows that name no speciality, such as those for
    // chains and sand. CountsSpeciality is not asked here, so Squid does give SquidGoal.
    return Select([=](const Row& row) { return speciality != Piece::None && row.Speciality == speciality; });
}

GridStats::Consequences GridStats::ModToConsequences(TileState mod) {
    // Without the test for None, a tile without modifiers would bring LitterDestroy and the
    // consequences of the other rows that name no modifier.
    return Select([=](const Row& row) { return mod != Mod::None && row.Modifier == mod; });
}

GridStats::Consequences GridStats::CellStateToConsequences(CellState state) {
    return state == CellState::Ivy ? Consequences{ConsequenceType::IvyLayerDestroyed} : Consequences{};
}

GridStats::Consequences GridStats::UnconditionalConsequences() {
    return {ConsequenceType::ColorBombCreated, ConsequenceType::BombCreated, ConsequenceType::LineBreakerCreated,
            ConsequenceType::ColorBombUsed};
}

}  // namespace QFN::Match3
