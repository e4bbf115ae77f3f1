/*
 * Picks the view class for a tile layer by looking up the layer's state in the table below and
 * then in three more that functions supply. A row pairs a state with a maker, and the first row
 * that matches builds the view from the layer.
 */
#include "board/render/TileLayers.h"
#include "board/render/layers/LayerTypes.h"
#include "board/render/pieces/PieceViews.h"

namespace QFN::Match3 {
namespace {

// States are compared whole, not by shared bits, so the coloured ticking layer needs its own row
// and the Normal row can't catch it.
constexpr LayerViewMaker PieceViews[] = {
    {TileLayerState::Normal, Make<NormalTileLayerView>},
    {TileLayerState::Ticking, Make<TickingTileLayerView>},
    {LayerSets::NormalAndTicking, Make<NormalAndTickingTileLayerView>},
    {TileLayerState::Blinking, Make<BlinkingTileLayerView>},
    {TileLayerState::HorizontalLb, Make<SpecialTileLayerView>},
    {TileLayerState::VerticalLb, Make<SpecialTileLayerView>},
    {TileLayerState::Bomb, Make<SpecialTileLayerView>},
    {TileLayerState::Propeller, Make<SpecialTileLayerView>},
    {TileLayerState::ColorBomb, Make<ColorBombLayerView>},
    {TileLayerState::Tornado, Make<MiscTileLayerView>},
    {TileLayerState::DropItem, Make<DropItemLayerView>},
    {TileLayerState::Litter, Make<LitterLayerView>},
    {TileLayerState::GameEventLabel, Make<GameEventLabelLayerView>},
    {TileLayerState::StealingHatLabel, Make<VaduHatLayerView>},
};

}  // namespace

std::shared_ptr<ITileLayerView> MakeTileLayerView(const ITileLayer& layer) {
    for (const auto views :
         {std::span<const LayerViewMaker>(PieceViews), CoverViews(), CreatureViews(), LargeBlockerViews()}) {
        const auto found = std::ranges::find(views, layer.State(), &LayerViewMaker::Layer);
        if (found != views.end()) return found->Make(layer);
    }
    // A state without a row fails here, so callers need not expect null.
    throw std::out_of_range(fmt::format("The layer {} has no view", layer.State()));
}

}  // namespace QFN::Match3
