/*
 * Turns a board cell into an ordered list of the layers it shows, from the floor up to what lies
 * over the piece. `GetGeneralizedLayers` answers plain cells by a short path and hands the others
 * to `GetGeneralizedLayersInFull`, which adds floor layers itself and leaves the piece to
 * `AddSpecialityLayers` and its modifiers to `AddModifierLayers`. Both helpers append to the
 * caller's list, so the order of the calls is the order of the result. Layers with several
 * strengths go through `AddSteps`, one entry for each step that is left.
 */
#include "match3/engine/PropellerTargetSelector.h"

namespace QFN::Match3 {
namespace {

using Layers = InlineVector<GeneralizedLayer, 32>;
using Param = TileParamEnum;
using Piece = TileSpeciality;

/// The pieces that always show the same one layer.
constexpr std::pair<Piece, GeneralizedLayer> FixedLayers[] = {
    {Piece::RowBreaker, GeneralizedLayer::HorizontalLb},
    {Piece::ColumnBreaker, GeneralizedLayer::VerticalLb},
    {Piece::Litter, GeneralizedLayer::Balloon},
    {Piece::DynamiteBox, GeneralizedLayer::DynamiteStick},
    {Piece::Bomb, GeneralizedLayer::Bomb},
    {Piece::ColorBomb, GeneralizedLayer::ColorBomb},
    {Piece::Propeller, GeneralizedLayer::Propeller},
    {Piece::DropItem, GeneralizedLayer::DropItem},
    {Piece::Pinata, GeneralizedLayer::Pinata},
    {Piece::Bird, GeneralizedLayer::Bird},
    {Piece::Banana, GeneralizedLayer::Banana},
    {Piece::Monkey, GeneralizedLayer::Monkey},
    {Piece::Skunk, GeneralizedLayer::Skunk},
    {Piece::Chicken, GeneralizedLayer::Chicken},
    {Piece::Bee, GeneralizedLayer::Bee},
    {Piece::Squid, GeneralizedLayer::Squid},
    {Piece::Toad, GeneralizedLayer::Toad},
    {Piece::Bush, GeneralizedLayer::Bush},
    {Piece::Soda, GeneralizedLayer::Soda},
    {Piece::Safe, GeneralizedLayer::Safe},
    {Piece::IceBar, GeneralizedLayer::IceBar},
    {Piece::GiantPinata, GeneralizedLayer::GiantPinata},
    {Piece::MetalBar, GeneralizedLayer::MetalBar},
    {Piece::Shelf, GeneralizedLayer::Shelf},
    {Piece::JellyFish, GeneralizedLayer::JellyFish},
    {Piece::TukTuk, GeneralizedLayer::TukTuk},
};

/// The first `count` of the steps.
void AddSteps(Layers& layers, int count, std::initializer_list<GeneralizedLayer> steps) {
    // A count of zero or less adds nothing, and one beyond the list adds the whole list without
    // reading past it. With hp 2 a sticker gives `CrateOne` and `CrateTwo`; with hp 5 it gives all
    // three.
    for (const GeneralizedLayer step : steps) {
        if (count-- > 0) layers.push_back(step);
    }
}

// Adds what the piece itself shows, by its speciality alone. Pieces with hit points list one step
// per point, a few choose between two layers by their own parameters, and the rest are looked up
// in `FixedLayers`.
void AddSpecialityLayers(Layers& layers, const Tile& tile) {
    const int hp = tile.GetParam(Param::AdjacentHp);
    switch (tile.Speciality) {
        // The bool serves as a count of 1 or 0, so a tile without speciality that is not simple
        // adds nothing.
        case Piece::None: return AddSteps(layers, IsSimple(tile), {GeneralizedLayer::Simple});
        case Piece::Sticker:
            return AddSteps(layers, hp,
                            {GeneralizedLayer::CrateOne, GeneralizedLayer::CrateTwo, GeneralizedLayer::CrateThree});
        case Piece::Frame:
            return AddSteps(layers, hp,
                            {GeneralizedLayer::FrameOne, GeneralizedLayer::FrameTwo, GeneralizedLayer::FrameThree});
        case Piece::ColorCrate:
            return AddSteps(
                layers, hp,
                {GeneralizedLayer::ColorCrateOne, GeneralizedLayer::ColorCrateTwo, GeneralizedLayer::ColorCrateThree});
        case Piece::Watermelon:
            return AddSteps(
                layers, hp,
                {GeneralizedLayer::WatermelonOne, GeneralizedLayer::WatermelonTwo, GeneralizedLayer::WatermelonThree});
        case Piece::Sheep:
            return AddSteps(layers, hp,
                            {GeneralizedLayer::SheepOne, GeneralizedLayer::SheepTwo, GeneralizedLayer::SheepThree});
        case Piece::Hen: return AddSteps(layers, hp, {GeneralizedLayer::HenOne, GeneralizedLayer::HenTwo});
        // A mole with one point left gives only `MoleShown`; with two, `MoleHidden` follows it.
        case Piece::Mole: return AddSteps(layers, hp, {GeneralizedLayer::MoleShown, GeneralizedLayer::MoleHidden});
        // Under a vase the bag is left to `AddModifierLayers`, which lists it after the vase's
        // steps. Adding it here too would list it twice.
        case Piece::MoneyBag: return AddSteps(layers, tile.IsNoneOf(TileState::VaseMod), {GeneralizedLayer::MoneyBag});
        case Piece::Hive:
            return layers.push_back(tile.IsBeehiveEmpty() ? GeneralizedLayer::ExhaustedHive : GeneralizedLayer::Hive);
        case Piece::MagicHat:
            return layers.push_back(tile.IsMagicHatEmpty() ? GeneralizedLayer::ExhaustedMagicHat
                                                           : GeneralizedLayer::MagicHat);
        case Piece::Gondola:
            return layers.push_back(tile.IsGondolaReached() ? GeneralizedLayer::ReachedGondola
                                                            : GeneralizedLayer::Gondola);
        case Piece::GoldenScarab:
            return layers.push_back(tile.GetParam(Param::GoldenScarabCount) < 1 ? GeneralizedLayer::GoldenScarabEmpty
                                                                                : GeneralizedLayer::GoldenScarabFull);
        case Piece::Bowling:
            // The curtain is an extra layer before the bowling piece, listed until `BowlingOpened`
            // is no longer 0.
            if (tile.GetParam(Param::BowlingOpened) == 0) layers.push_back(GeneralizedLayer::BowlingCurtain);
            return layers.push_back(GeneralizedLayer::Bowling);
        default:
            // A speciality that has neither a case above nor a row in the table adds no layer and
            // raises no error, so a new piece needs one or the other to show up.
            for (const auto& [speciality, layer] : FixedLayers) {
                if (speciality == tile.Speciality) layers.push_back(layer);
            }
    }
}

// Adds the layers that hang on the tile's state flags, whatever its speciality. The sequence of
// the tests fixes their sequence in the result.
void AddModifierLayers(Layers& layers, const Tile& tile) {
    // The parameter counts only while its flag is set, so a number left in a tile without the flag
    // adds no steps. `IceCubeMod` with an `IceLayerCount` of 2 gives `IceOne` and `IceTwo`.
    const auto count = [&](TileState modifier, Param param) { return tile.Is(modifier) ? tile.GetParam(param) : 0; };
    if (tile.Is(TileState::SandMod)) layers.push_back(GeneralizedLayer::Sand);
    if (tile.Is(TileState::AnimalMod)) layers.push_back(GeneralizedLayer::Animal);
    if (tile.Is(TileState::GameEventLabel)) layers.push_back(GeneralizedLayer::GameEventLabel);
    AddSteps(layers, count(TileState::VaseMod, Param::VaseLayerCount),
             {GeneralizedLayer::VaseOne, GeneralizedLayer::VaseTwo, GeneralizedLayer::VaseThree});
    // Follows the vase's steps and completes the `MoneyBag` case of `AddSpecialityLayers`, which
    // adds nothing while the vase is there.
    if (tile.Is(TileState::VaseMod)) layers.push_back(GeneralizedLayer::MoneyBag);
    AddSteps(layers, count(TileState::EggMod, Param::EggLayerCount),
             {GeneralizedLayer::EggOne, GeneralizedLayer::EggTwo});
    AddSteps(layers, count(TileState::FlowerPotMod, Param::FlowerPotLayerCount),
             {GeneralizedLayer::FlowerPotOne, GeneralizedLayer::FlowerPotTwo});
    AddSteps(layers, count(TileState::IceCubeMod, Param::IceLayerCount),
             {GeneralizedLayer::IceOne, GeneralizedLayer::IceTwo, GeneralizedLayer::IceThree});
    AddSteps(layers, count(TileState::ChainMod, Param::ChainLayerCount),
             {GeneralizedLayer::ChainOne, GeneralizedLayer::ChainTwo, GeneralizedLayer::ChainThree});
    if (tile.Is(TileState::TickingMod)) layers.push_back(GeneralizedLayer::TickingBomb);
}

}  // namespace

// The short path has to give the same layers in the same order as `GetGeneralizedLayersInFull`. A
// change to how grass, petals or simple tiles are listed must be made in both.
Layers CellLayerAnalyzer::GetGeneralizedLayers(const Grid& grid, const Cell& cell) {
    Layers layers;
    // Most cells show a plain tile, or none, on grass, petals or a bare floor.
    if (ShowsOnlyItsTileAndFloor(cell)) {
        if (cell.IsBackState()) layers.push_back(GeneralizedLayer::GrassOne);
        if (cell.Is(CellState::BackDouble)) layers.push_back(GeneralizedLayer::GrassTwo);
        if (cell.IsPetal()) layers.push_back(GeneralizedLayer::Petal);
        if (IsSimple(cell.Tile)) layers.push_back(GeneralizedLayer::Simple);
        return layers;
    }
    return GetGeneralizedLayersInFull(grid, cell);
}

// Works for cells of larger pieces as well: the piece, cracks and ivy are read from the main cell,
// while grass, petals and walls are read from the cell that was asked about.
Layers CellLayerAnalyzer::GetGeneralizedLayersInFull(const Grid& grid, const Cell& cell) {
    Layers layers;
    const Cell& anchor = grid.GetMainCellReference(cell);
    // TNT is looked up through the second form of the reference, with `true`, and so not always on
    // the same cell as `anchor`.
    if (grid.GetMainCellReference(cell, true).Is(CellState::Tnt)) layers.push_back(GeneralizedLayer::Tnt);
    if (anchor.Is(CellState::IsCracked)) layers.push_back(GeneralizedLayer::Cracked);
    if (cell.IsBackState()) layers.push_back(GeneralizedLayer::GrassOne);
    if (cell.Is(CellState::BackDouble)) layers.push_back(GeneralizedLayer::GrassTwo);
    if (cell.IsPetal()) layers.push_back(GeneralizedLayer::Petal);
    if (cell.Is(CellState::DestructibleWall)) layers.push_back(GeneralizedLayer::DestructibleWall);
    if (anchor.Tile) AddSpecialityLayers(layers, *anchor.Tile);
    // Each modifier layer needs a state flag, so a tile with no state can skip all those tests.
    if (anchor.Tile && anchor.Tile->State != TileState::None) AddModifierLayers(layers, *anchor.Tile);
    if (anchor.Is(CellState::Ivy)) layers.push_back(GeneralizedLayer::Ivy);
    return layers;
}

}  // namespace QFN::Match3
