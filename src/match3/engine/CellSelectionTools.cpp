/*
 * Picks a random target cell by trying kinds of cell in a fixed order, with a test for blockers as
 * the first kind.
 */
#include "match3/engine/CellSelectionTools.h"

namespace QFN::Match3::CellSelectionTools {

// The cell's own layers are tested before its tile, so grass or ivy with steps left counts even
// under an invincible tile.
bool IsCellWithBlockerTile(const Grid& grid, const Cell& cell) {
    if (cell.HasMultiSizeCellReferenceWithCellOverlay()) return false;
    const Cell& main = grid.GetMainCellReference(cell);
    if (main.BackgroundCount > 0 && (main.IsBackState() || main.IsPetal())) return true;
    if (main.IvyCount > 0 && main.Is(CellState::Ivy)) return true;
    // This answer is final: an invincible sticker without chain, ice or monkey is no blocker,
    // although `PlainBlockers` names stickers.
    if (main.HasTileState(TileState::Invincible))
        return main.HasTileState(TileState::ChainMod | TileState::IceCubeMod | TileState::MonkeyMod);

    // A tile whose one blocker flag is the animal, skunk or hive one does not count by its state.
    constexpr TileState WorthAHit = (BlockerState | TileState::TickingMod | TileState::MetalBarMod) &
                                    ~(TileState::AnimalMod | TileState::SkunkMod | TileState::HiveMod);
    constexpr std::array PlainBlockers = {TileSpeciality::Sticker, TileSpeciality::Litter, TileSpeciality::Pinata,
                                          TileSpeciality::Frame};
    return main.Tile && (main.Tile->IsAnyOf(WorthAHit) || std::ranges::count(PlainBlockers, main.Tile->Speciality) > 0);
}

Cell* GetClassicTargetCell(Grid& grid, TileState additionalState, RandomSystem& random) {
    const std::function<bool(const Cell&)> selectorFuncs[] = {
        [&](const Cell& cell) { return IsCellWithBlockerTile(grid, cell) || cell.HasTileState(additionalState); },
        [](const Cell& cell) { return cell.HasTileState(TileState::GameEventLabel); },
        [](const Cell& cell) { return cell.HasTileState(TileState::StealingHatLabel); },
        [](const Cell& cell) {
            return cell.Tile && cell.Tile->Asset == TileAsset::Simple && cell.Tile->State == TileState::None;
        },
    };
    // A later kind is tried only when the board has no cell of the earlier ones, so one blocker
    // outranks any number of labels.
    for (const auto& selector : selectorFuncs) {
        if (Cell* cell = grid.GetRandomCellWithCustomCondition(random, selector)) return cell;
    }
    return nullptr;
}

}  // namespace QFN::Match3::CellSelectionTools
