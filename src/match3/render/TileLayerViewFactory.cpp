#include "match3/render/TileLayers.h"
#include "match3/render/pieces/PieceViews.h"

namespace QFN::Match3 {
namespace {

using enum TileLayerState;
using Maker = std::shared_ptr<ITileLayerView> (*)(const ITileLayer&);

template <class View>
std::shared_ptr<ITileLayerView> Make(const ITileLayer& layer) {
    return std::make_shared<View>(layer);
}

constexpr std::pair<TileLayerState, Maker> Views[] = {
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
    // TODO(ChainTileLayerView): a row for it, and for the view of every other cover, blocker and creature
};

}  // namespace

std::shared_ptr<ITileLayerView> MakeTileLayerView(const ITileLayer& layer) {
    for (const auto& [state, make] : Views) {
        if (state == layer.State()) return make(layer);
    }
    throw std::out_of_range(fmt::format("The layer {} has no view", layer.State()));
}

}  // namespace QFN::Match3
