/*
 * Chooses and creates the view that draws a tile layer. The layer's state is looked up in the
 * table of pieces below and then in the cover, creature and large blocker tables, and the row
 * found makes the view.
 */
#include "match3/render/TileLayers.h"
#include "match3/render/layers/LayerTypes.h"
#include "match3/render/pieces/PieceViews.h"

namespace QFN::Match3 {
namespace {

using enum TileLayerState;

// The combined normal and ticking state needs its own row, since rows are matched by equality and
// not by shared flags.
constexpr LayerViewMaker PieceViews[] = {
    {Normal, Make<NormalTileLayerView>},
    {Ticking, Make<TickingTileLayerView>},
    {LayerSets::NormalAndTicking, Make<NormalAndTickingTileLayerView>},
    {Blinking, Make<BlinkingTileLayerView>},
    {HorizontalLb, Make<SpecialTileLayerView>},
    {VerticalLb, Make<SpecialTileLayerView>},
    {Bomb, Make<SpecialTileLayerView>},
    {Propeller, Make<SpecialTileLayerView>},
    {ColorBomb, Make<ColorBombLayerView>},
    {Tornado, Make<MiscTileLayerView>},
    {DropItem, Make<DropItemLayerView>},
    {Litter, Make<LitterLayerView>},
    {GameEventLabel, Make<GameEventLabelLayerView>},
    {StealingHatLabel, Make<VaduHatLayerView>},
};

}  // namespace

std::shared_ptr<ITileLayerView> MakeTileLayerView(const ITileLayer& layer) {
    // The tables are searched in this order and the first match wins, so a row in PieceViews takes
    // precedence over one for the same state elsewhere.
    for (const auto views :
         {std::span<const LayerViewMaker>(PieceViews), CoverViews(), CreatureViews(), LargeBlockerViews()}) {
        const auto found = std::ranges::find(views, layer.State(), &LayerViewMaker::Layer);
        if (found != views.end()) return found->Make(layer);
    }
    throw std::out_of_range(fmt::format("The layer {} has no view", layer.State()));
}

}  // namespace QFN::Match3
