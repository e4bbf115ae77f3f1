/*
 * Turns a count into visible nodes, one node per unit, with sprites and tints set separately. The
 * sticker variant remembers its count and skin, so Setup and UpdateView may come in either order.
 */
#include "board/render/pieces/CounterRenderers.h"

#include "board/render/pieces/PieceRenderers.h"
#include "core/audio/AudioProxy.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {

void CounterLayerRenderer::Describe(TypeBuilder<CounterLayerRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_layers, _takeHitSoundUid);
    type.SoundNames({"_takeHitSoundUid"});
}

void CounterLayerRenderer::UpdateView(int count) {
    // The count drops by one per layer: 2 over three layers gives on, on, off. Zero or less hides
    // them all.
    for (const auto& layer : _layers) layer->SetActive(count-- > 0);
}

void CounterLayerRenderer::PlayFx() const { AudioProxy::PlaySound(_takeHitSoundUid); }

void ColorCrateLayerRenderer::Describe(TypeBuilder<ColorCrateLayerRenderer>& type) {
    type.Extends<CounterLayerRenderer>();
    QFN_MEMBERS(_images, _imagesSecondary);
    type.Optional({"_imagesSecondary"});
}

void ColorCrateLayerRenderer::SetData(const ColorCrateViewData& data) {
    Paint(_images, data.Color, data.MainSprite);
    Paint(_imagesSecondary, data.Color, data.SecondarySprite);
}

void StickerLayerRenderer::Describe(TypeBuilder<StickerLayerRenderer>& type) {
    type.Extends<CounterLayerRenderer>();
    QFN_MEMBERS(_slateImages);
}

void StickerLayerRenderer::Setup(const StickerRenderVariant& variant) {
    _currentSkin = variant.Skin;
    for (int index = 0; const auto& layer : _currentSkin == StickerSkin::Slate ? _slateImages : _layers) {
        layer->Require<Image>().sprite = variant.GetTileSpriteAtIndex(index++);
    }
    // A change of skin swaps which set of nodes may show, so the last count is drawn again.
    UpdateView(_currentCount);
}

void StickerLayerRenderer::UpdateView(int count) {
    _currentCount = count;
    const bool isSlate = _currentSkin == StickerSkin::Slate;
    CounterLayerRenderer::UpdateView(isSlate ? 0 : count);
    // Levels start at 1, so a count of 2 shows just the second slate and 0 shows none. For another
    // skin, every slate is switched off.
    for (int level = 1; const auto& slate : _slateImages) slate->SetActive(isSlate && level++ == count);
}

}  // namespace QFN::Match3
