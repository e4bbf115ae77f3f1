/*
 * Turns a tile's level and animations into calls on whichever kind of renderer the layer has.
 * Applying forgets the old level and lets the base class apply the tile; ChangeSheetLevel then
 * compares each new level with the remembered one to tell a hit from an update. Renderers are
 * found by dynamic_cast on each call, so a renderer of neither kind is skipped.
 */
#include "board/render/layers/BlockerLayerView.h"

#include "board/render/fx/FxRenderer.h"

namespace QFN::Match3 {

RiggedLayerRenderer* BlockerLayerView::Rigged() const {
    return dynamic_cast<RiggedLayerRenderer*>(_layerRenderer.Get());
}

DelayedAppearLayerRenderer* BlockerLayerView::Delayed() const {
    return dynamic_cast<DelayedAppearLayerRenderer*>(_layerRenderer.Get());
}

Coords BlockerLayerView::SizeOf(const Tile& tile) {
    return {std::max(tile.GetParam(TileParamEnum::SizeX), 1), std::max(tile.GetParam(TileParamEnum::SizeY), 1)};
}

void BlockerLayerView::Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views,
                             bool isVisible) {
    ProcessRendererVisibilityOnApplyStarted(isVisible);
    if (Applied()) return;
    // A view applied again must not compare with its former level: no level from 0 up is below -1,
    // so the first one is never a hit.
    _prevLevel = -1;
    SheetTileLayerViewBase::Apply(tile, coords, container, views, isVisible);
    if (auto* renderer = Delayed()) renderer->OnRefresh();
}

void BlockerLayerView::OnInstantiateView(Node&, const ITileLayer&, Vec2) {
    if (auto* renderer = Delayed()) renderer->ResetToDefault();
}

void BlockerLayerView::ShowRenderer() {
    if (auto* renderer = Rigged()) return renderer->OnSpawn();
    if (auto* renderer = Delayed()) renderer->Show();
}

void BlockerLayerView::HideRenderer() {
    if (auto* renderer = Delayed()) renderer->Hide();
}

// Without coords this is a first showing: Setup runs and the level is shown even if unchanged.
// With coords, an equal level does nothing and a higher one is shown without a hit.
void BlockerLayerView::ChangeSheetLevel(int newLevel, const Tile& tile, std::optional<Coords> coords) {
    if (!coords) Setup(tile);
    if (coords && newLevel == _prevLevel) return;
    ShowLevel(newLevel);
    // `_prevLevel` is updated only afterwards, so OnHit can still read the level before the hit:
    // from 3 to 2 it gets 2 while `_prevLevel` is 3.
    if (coords && newLevel < _prevLevel) OnHit(newLevel, tile, *coords);
    _prevLevel = newLevel;
}

void BlockerLayerView::ShowLevel(int level) {
    if (auto* renderer = Rigged()) renderer->SetLayer(level);
}

void BlockerLayerView::Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) {
    if (!_layerRenderer) return;
    if (anim == TileLayerViewAnims::Destroy) return OnDestroy(coords, animParams);
    if (anim == TileLayerViewAnims::Unapply) return OnUnapply(coords);
    if (anim == TileLayerViewAnims::CustomAppear && Delayed()) return Delayed()->PlayAppear();
    SheetTileLayerViewBase::Animate(coords, anim, animParams);
}

void BlockerLayerView::OnDestroy(Coords, TileLayerViewAnimParams) {
    // BlockRelease is evaluated only for a rigged renderer, which must call the result to end the
    // wait.
    if (auto* renderer = Rigged()) renderer->PlayDestroy(BlockRelease());
}

void BlockerLayerView::SpawnFx(Coords coords, FxType type) const {
    _fxRenderer->SpawnSingleAnimatorEffect(coords, type, Rigged() ? Rigged()->DestroyDuration() : 1);
}

void BlockerLayerView::SpawnFx(Coords coords, int level, std::initializer_list<FxType> byLevel) const {
    // Level 0 takes the first effect; with two effects in the list, level 2 spawns nothing.
    if (level >= 0 && level < int(byLevel.size())) SpawnFx(coords, byLevel.begin()[level]);
}

}  // namespace QFN::Match3
