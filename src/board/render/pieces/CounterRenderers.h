// The renderers of the covers whose look is a count of pieces.
#pragma once

#include "board/render/TileLayerRendererBase.h"
#include "board/render/ViewData.h"
#include "engine/ui/Image.h"

namespace QFN::Match3 {

class CounterLayerRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<CounterLayerRenderer>& type);

    void ResetView() { UpdateView(0); }
    /// Shows the first `count` of `_layers`.
    virtual void UpdateView(int count);
    void PlayFx() const;

protected:
    std::vector<Ref<Node>> _layers;

private:
    std::string _takeHitSoundUid = "StickerDestroy";
};

class WatermelonLayerRenderer : public CounterLayerRenderer {};

class ColorCrateLayerRenderer : public CounterLayerRenderer {
public:
    static void Describe(TypeBuilder<ColorCrateLayerRenderer>& type);

    void SetData(const ColorCrateViewData& data);

private:
    std::vector<Ref<Image>> _images;
    std::vector<Ref<Image>> _imagesSecondary;
};

/// A crate's `_layers` pile up, while a slate shows only the one of `_slateImages` that fits its count. Each has an
/// image.
class StickerLayerRenderer : public CounterLayerRenderer {
public:
    static void Describe(TypeBuilder<StickerLayerRenderer>& type);

    void Setup(const StickerRenderVariant& variant);
    void UpdateView(int count) override;

private:
    std::vector<Ref<Node>> _slateImages;
    StickerSkin _currentSkin = StickerSkin::Crate;
    int _currentCount = 0;
};

}  // namespace QFN::Match3
