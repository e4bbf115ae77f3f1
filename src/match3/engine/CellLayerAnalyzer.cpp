#include "match3/engine/PropellerTargetSelector.h"

namespace QFN::Match3 {
namespace {

using enum GeneralizedLayer;
using Layers = InlineVector<GeneralizedLayer, 32>;
using Param = TileParamEnum;
using Piece = TileSpeciality;

/// The pieces that always show the same one layer.
constexpr std::pair<Piece, GeneralizedLayer> FixedLayers[] = {
    {Piece::RowBreaker, HorizontalLb},
    {Piece::ColumnBreaker, VerticalLb},
    {Piece::Litter, Balloon},
    {Piece::DynamiteBox, DynamiteStick},
    {Piece::Bomb, Bomb},
    {Piece::ColorBomb, ColorBomb},
    {Piece::Propeller, Propeller},
    {Piece::DropItem, DropItem},
    {Piece::Pinata, Pinata},
    {Piece::Bird, Bird},
    {Piece::Banana, Banana},
    {Piece::Monkey, Monkey},
    {Piece::Skunk, Skunk},
    {Piece::Chicken, Chicken},
    {Piece::Bee, Bee},
    {Piece::Squid, Squid},
    {Piece::Toad, Toad},
    {Piece::Bush, Bush},
    {Piece::Soda, Soda},
    {Piece::Safe, Safe},
    {Piece::IceBar, IceBar},
    {Piece::GiantPinata, GiantPinata},
    {Piece::MetalBar, MetalBar},
    {Piece::Shelf, Shelf},
    {Piece::JellyFish, JellyFish},
    {Piece::TukTuk, TukTuk},
};

/// The first `count` of the steps.
void AddSteps(Layers& layers, int count, std::initializer_list<GeneralizedLayer> steps) {
    for (const GeneralizedLayer step : steps) {
        if (count-- > 0) layers.push_back(step);
    }
}

void AddSpecialityLayers(Layers& layers, const Tile& tile) {
    const int hp = tile.GetParam(Param::AdjacentHp);
    switch (tile.Speciality) {
        case Piece::None: return AddSteps(layers, IsSimple(tile), {Simple});
        case Piece::Sticker: return AddSteps(layers, hp, {CrateOne, CrateTwo, CrateThree});
        case Piece::Frame: return AddSteps(layers, hp, {FrameOne, FrameTwo, FrameThree});
        case Piece::ColorCrate: return AddSteps(layers, hp, {ColorCrateOne, ColorCrateTwo, ColorCrateThree});
        case Piece::Watermelon: return AddSteps(layers, hp, {WatermelonOne, WatermelonTwo, WatermelonThree});
        case Piece::Sheep: return AddSteps(layers, hp, {SheepOne, SheepTwo, SheepThree});
        case Piece::Hen: return AddSteps(layers, hp, {HenOne, HenTwo});
        case Piece::Mole: return AddSteps(layers, hp, {MoleShown, MoleHidden});
        case Piece::MoneyBag: return AddSteps(layers, tile.IsNoneOf(TileState::VaseMod), {MoneyBag});
        case Piece::Hive: return layers.push_back(tile.IsBeehiveEmpty() ? ExhaustedHive : Hive);
        case Piece::MagicHat: return layers.push_back(tile.IsMagicHatEmpty() ? ExhaustedMagicHat : MagicHat);
        case Piece::Gondola: return layers.push_back(tile.IsGondolaReached() ? ReachedGondola : Gondola);
        case Piece::GoldenScarab:
            return layers.push_back(tile.GetParam(Param::GoldenScarabCount) < 1 ? GoldenScarabEmpty : GoldenScarabFull);
        case Piece::Bowling:
            if (tile.GetParam(Param::BowlingOpened) == 0) layers.push_back(BowlingCurtain);
            return layers.push_back(Bowling);
        default:
            for (const auto& [speciality, layer] : FixedLayers) {
                if (speciality == tile.Speciality) layers.push_back(layer);
            }
    }
}

void AddModifierLayers(Layers& layers, const Tile& tile) {
    const auto count = [&](TileState modifier, Param param) { return tile.Is(modifier) ? tile.GetParam(param) : 0; };
    if (tile.Is(TileState::SandMod)) layers.push_back(Sand);
    if (tile.Is(TileState::AnimalMod)) layers.push_back(Animal);
    if (tile.Is(TileState::GameEventLabel)) layers.push_back(GameEventLabel);
    AddSteps(layers, count(TileState::VaseMod, Param::VaseLayerCount), {VaseOne, VaseTwo, VaseThree});
    if (tile.Is(TileState::VaseMod)) layers.push_back(MoneyBag);
    AddSteps(layers, count(TileState::EggMod, Param::EggLayerCount), {EggOne, EggTwo});
    AddSteps(layers, count(TileState::FlowerPotMod, Param::FlowerPotLayerCount), {FlowerPotOne, FlowerPotTwo});
    AddSteps(layers, count(TileState::IceCubeMod, Param::IceLayerCount), {IceOne, IceTwo, IceThree});
    AddSteps(layers, count(TileState::ChainMod, Param::ChainLayerCount), {ChainOne, ChainTwo, ChainThree});
    if (tile.Is(TileState::TickingMod)) layers.push_back(TickingBomb);
}

}  // namespace

bool CellLayerAnalyzer::ShowsOnlyItsTileAndFloor(const Cell& cell) {
    constexpr CellState Covers = CellState::Tnt | CellState::IsCracked | CellState::DestructibleWall | CellState::Ivy;
    constexpr TileState ModifierLayers = TileState::SandMod | TileState::AnimalMod | TileState::GameEventLabel |
                                         TileState::VaseMod | TileState::EggMod | TileState::FlowerPotMod |
                                         TileState::IceCubeMod | TileState::ChainMod | TileState::TickingMod;
    return !cell.HasMultiSizeCellReference() && cell.IsNoneOf(Covers) &&
           (!cell.Tile || (cell.Tile->Speciality == Piece::None && cell.Tile->IsNoneOf(ModifierLayers)));
}

Layers CellLayerAnalyzer::GetGeneralizedLayers(const Grid& grid, const Cell& cell) {
    Layers layers;
    // Most cells show a plain tile, or none, on grass, petals or a bare floor.
    if (ShowsOnlyItsTileAndFloor(cell)) {
        if (cell.IsBackState()) layers.push_back(GrassOne);
        if (cell.Is(CellState::BackDouble)) layers.push_back(GrassTwo);
        if (cell.IsPetal()) layers.push_back(Petal);
        if (IsSimple(cell.Tile)) layers.push_back(Simple);
        return layers;
    }
    const Cell& anchor = grid.GetMainCellReference(cell);
    if (grid.GetMainCellReference(cell, true).Is(CellState::Tnt)) layers.push_back(Tnt);
    if (anchor.Is(CellState::IsCracked)) layers.push_back(Cracked);
    if (cell.IsBackState()) layers.push_back(GrassOne);
    if (cell.Is(CellState::BackDouble)) layers.push_back(GrassTwo);
    if (cell.IsPetal()) layers.push_back(Petal);
    if (cell.Is(CellState::DestructibleWall)) layers.push_back(DestructibleWall);
    if (anchor.Tile) AddSpecialityLayers(layers, *anchor.Tile);
    if (anchor.Tile && anchor.Tile->State != TileState::None) AddModifierLayers(layers, *anchor.Tile);
    if (anchor.Is(CellState::Ivy)) layers.push_back(Ivy);
    return layers;
}

}  // namespace QFN::Match3
