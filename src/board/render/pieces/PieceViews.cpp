/*
 * Connects tiles to their renderers. Apply first lets the base class attach the view and then
 * passes the tile's looks or count to the renderer, while Animate handles the few animations that
 * need an effect or a sound of their own and leaves the rest to a base class. The ticking views
 * share ShowCount and Explode, and differ in which animations set off an explosion.
 */
#include "board/render/pieces/PieceViews.h"

#include "board/render/LevelLinks.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TilesResources.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/layers/CoverRenderers.h"
#include "core/audio/AudioProxy.h"
#include "log/BDebug.h"
#include "match3/model/Cell.h"

namespace QFN::Match3 {
namespace {

using Anim = TileLayerViewAnims;

// Only logs: the caller carries on and applies the tile regardless.
void CheckHasColor(const Tile& tile) {
    if (tile.Asset == TileAsset::Simple && tile.Kind == TileKinds::None) {
        BDebug::LogError(LogCat::Match3, "NormalTileLayerView: trying to apply none tile");
    }
}

}  // namespace

void NormalTileLayerView::Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views,
                                bool isVisible) {
    CheckHasColor(tile);
    // Kept because Animate is given no tile, and the removal effect needs the kind.
    _kind = tile.Kind;
    LayerViewOf::Apply(tile, coords, container, views, isVisible);
    Renderer().SetData(_tilesResources->Get(_kind));
}

void NormalTileLayerView::Animate(Coords coords, Anim anim, TileLayerViewAnimParams animParams) {
    // A destruction is shown wholly by the effect, so the base class never hears of it; other
    // animations pass through.
    if (anim != Anim::Destroy) return LayerViewOf::Animate(coords, anim, animParams);
    if (animParams == TileLayerViewAnimParams::ByWhirlpool) return _fxRenderer->SpawnRemoveTileByBombBombEffect(coords);
    _fxRenderer->SpawnRemoveTile(coords, _kind);
}

void BlinkingTileLayerView::Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views,
                                  bool isVisible) {
    LayerViewOf::Apply(tile, coords, container, views, isVisible);
    Renderer().SetData(_tilesResources->Get(tile.Kind));
    Renderer().StartBlinking();
}

void BlinkingTileLayerView::UnApply() {
    // Blinking ends before the base class lets go of the view. The check covers a view that has no
    // renderer at this point.
    if (_layerRenderer) Renderer().StopBlinking();
    LayerViewOf::UnApply();
}

void TickingTileLayerView::Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views,
                                 bool isVisible) {
    LayerViewOf::Apply(tile, coords, container, views, isVisible);
    ShowCount(tile);
}

void TickingTileLayerView::ChangeCount(const Cell& cell) {
    if (!_layerRenderer) return BDebug::LogWarning(LogCat::Match3, "View is null for ticking tile layer");
    if (cell.Tile) ShowCount(*cell.Tile);
}

void TickingTileLayerView::ShowCount(const Tile& tile) {
    const int count = tile.GetParam(TileParamEnum::TickingCount);
    // Only a changed count reaches the renderer, because Refresh also plays a sound and restarts
    // the animator. Going from 5 to 4 refreshes once, and a second update with 4 does nothing.
    if (std::exchange(_shownCount, count) != count) Renderer().Refresh(count);
}

void TickingTileLayerView::Animate(Coords coords, Anim anim, TileLayerViewAnimParams animParams) {
    // Here a destruction explodes only at the end of the game, with the losing effect; otherwise
    // it is left to the base class. A tap gives the ordinary explosion, and in each case the base
    // animation follows.
    if (anim == Anim::Destroy && HasAny(animParams, TileLayerViewAnimParams::EndGame)) Explode(coords, true);
    if (anim == Anim::TapFeedback) Explode(coords, false);
    LayerViewOf::Animate(coords, anim, animParams);
}

void TickingTileLayerView::Explode(Coords coords, bool losesLevel) {
    _fxRenderer->SpawnSingleAnimatorEffect(
        coords, losesLevel ? FxType::TickingBombExplodeLose : FxType::TickingBombExplosion, 1);
}

void NormalAndTickingTileLayerView::Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views,
                                          bool isVisible) {
    CheckHasColor(tile);
    // This has to come before SetData, which looks for the renderer on the instance that the base
    // class attaches.
    TickingTileLayerView::Apply(tile, coords, container, views, isVisible);
    _instance->Require<NormalAndTickingLayerRenderer>().SetData(_tilesResources->GetDataForTicking(tile.Kind));
}

void NormalAndTickingTileLayerView::Animate(Coords coords, Anim anim, TileLayerViewAnimParams animParams) {
    // Unlike the plain ticking piece, this one explodes on every destruction, and the end of the
    // game only chooses the losing effect. Going through the ticking piece's Animate as well would
    // spawn that effect twice.
    if (anim == Anim::Destroy) Explode(coords, HasAny(animParams, TileLayerViewAnimParams::EndGame));
    // A tap on a coloured ticking piece only pulses it: the ticking piece's own small burst on a tap is not played.
    TileLayerViewBase::Animate(coords, anim, animParams);  // NOLINT(bugprone-parent-virtual-call)
}

void SpecialTileLayerView::Animate(Coords coords, Anim anim, TileLayerViewAnimParams animParams) {
    // The five animations listed go to the renderer alone and do not reach the base class.
    switch (anim) {
        case Anim::Preactivated: return Renderer().PlayPreactivate();
        case Anim::Swap: return Renderer().PlaySwap();
        case Anim::FormationIntro: return Renderer().PlayStandardFormation();
        case Anim::FormationByBoltIntro: return Renderer().PlayFormationByBolt();
        case Anim::BoltCombo: return Renderer().PlayBoltPreactivate();
        default: return LayerViewOf::Animate(coords, anim, animParams);
    }
}

void SpecialTileLayerView::UnApply() {
    // The reference is taken before the base class lets go of the renderer, so that the skeleton
    // can still be reset afterwards. For a special piece that is no propeller it is null, and
    // nothing more happens.
    const Ref<PropellerLayerRenderer> propeller = _layerRenderer.As<PropellerLayerRenderer>();
    LayerViewOf::UnApply();
    if (propeller) propeller->ResetSkeleton();
}

void GameEventLabelLayerView::InitializeByContext(IContext& context) {
    VaduHatLayerView::InitializeByContext(context);
    // The looks may be absent, and then the label keeps the icon that its template has.
    _eventLooks = context.TryResolve<IBoardEventLooks>();
}

void GameEventLabelLayerView::OnInstantiateView(Node& instance, const ITileLayer&, Vec2) {
    if (_eventLooks) _eventLooks->RefreshEventIcon(instance);
}

void DropItemLayerView::OnInstantiateView(Node& instance, const ITileLayer&, Vec2) {
    const auto images = instance.GetAllInChildren<Image>(true);
    // The first image whose node carries the tag receives the goal's sprite. If none does, the
    // error is logged and the instance keeps its own picture.
    const auto target =
        std::ranges::find_if(images, [](Image* image) { return image->GetNode().tag == TargetLayerTag; });
    if (target == images.end()) {
        return BDebug::LogError(LogCat::Match3, "Object with tag TargetSprite not found in DropItem prefab");
    }
    (*target)->sprite = _tileResourceSelector->GetGoalSprite(GoalType::DropItems);
}

void DropItemLayerView::Animate(Coords coords, Anim anim, TileLayerViewAnimParams animParams) {
    // The sound is added to the base animation and does not replace it.
    if (anim == Anim::Destroy) AudioProxy::PlaySound("DropItemFall");
    TileLayerViewBase::Animate(coords, anim, animParams);
}

void LitterLayerView::OnInstantiateView(Node& instance, const ITileLayer&, Vec2) {
    auto& renderer = instance.Require<LitterRenderer>();
    // The reset comes first, so that the selected variant is set up on a renderer in its default
    // state.
    renderer.ResetToDefault();
    renderer.Setup(_tileResourceSelector->SelectedLitterVariant);
}

void LitterLayerView::Animate(Coords coords, Anim anim, TileLayerViewAnimParams animParams) {
    if (anim != Anim::Destroy) return TileLayerViewBase::Animate(coords, anim, animParams);
    AudioProxy::PlaySound("LitterViewDestroy");
    _fxRenderer->SpawnLitterDestroy(coords);
    // The renderer is handed what BlockRelease returns, to call when its destruction is over. The
    // base class is not told of this animation.
    _instance->Require<LitterRenderer>().PlayDestroy(BlockRelease());
}

}  // namespace QFN::Match3
