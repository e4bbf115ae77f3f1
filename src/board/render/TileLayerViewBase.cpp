/*
 * Puts one layer of a tile on screen by borrowing a pooled object for it. Apply takes the object,
 * wipes what its former tile left on it and hands it to the subclass; Update configures it, and
 * UnApply gives it back, at once or after a running shake. While there is no instance, the alpha,
 * sorting and glow calls change nothing on screen. Views of one tile reach each other through the
 * list passed to Apply, which must last until UnApply, since only its address is kept.
 */
#include "board/render/TileLayerViewBase.h"

#include "assets/pools/GoPool.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileLayers.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TilesResources.h"
#include "board/render/fx/FxRenderer.h"
#include "core/scene/AnimatorExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "match3/model/Cell.h"

namespace QFN::Match3 {

TileLayerViewBase::TileLayerViewBase(const ITileLayer& layer) : _layer(layer), _state(layer.State()) {}

void TileLayerViewBase::InitializeByContext(IContext& context) {
    context.Inject(_tilesResources, _tileResourceSelector, _boardSettings, _rendererContainers);
    context.Inject(_fxRenderer);
}

float TileLayerViewBase::Alpha() const { return _instance ? _instance->GetOrAdd<AlphaGroup>().alpha : 0; }

void TileLayerViewBase::SetAlpha(float alpha) {
    if (_instance) _instance->GetOrAdd<AlphaGroup>().alpha = alpha;
}

void TileLayerViewBase::SetGlow(bool value) {
    // The flag is recorded even without an instance. A repeat of the same value returns early, so
    // a running fade is not restarted.
    if (std::exchange(_glow, value) == value || !_instance) return;
    // The tween and its callbacks run after this call, so they hold the group and their own copy
    // of the parameter name rather than reading them through the view.
    const Ref<MaterialGroup> group = &_instance->GetOrAdd<MaterialGroup>();
    const std::string param = _boardSettings->GlowParam;
    // The old fade is stopped first, or two tweens would write the same parameter. The new one
    // starts from the current value, so a glow turned off halfway fades from there without a jump.
    _glowTweener.Kill();
    _glowTweener = Tweens::Value(
        group, group->material.GetFloat(param), value ? _boardSettings->GlowMaxValue : _boardSettings->GlowMinValue,
        _boardSettings->GlowInOutDuration, [group, param](float glow) { group->material.SetFloat(param, glow); });
    // A material costs a draw call for as long as it is there.
    if (!value) _glowTweener.OnComplete(group, [group, param] { group->material.Remove(param); });
}

void TileLayerViewBase::SetSortingLayer(SortingLayer layer) {
    if (_instance) _instance->GetOrAdd<SortingGroup>().layer = layer;
}

void TileLayerViewBase::AddToSortOrder(int increment) {
    if (_instance) _instance->GetOrAdd<SortingGroup>().order += increment;
}

void TileLayerViewBase::RemoveFromSortOrder(int decrement) { AddToSortOrder(-decrement); }

void TileLayerViewBase::Apply(const Tile&, Coords, Node& container, const TileLayerViews& viewsList, bool isVisible) {
    if (_applied) return;
    _instance = &_rendererContainers->GetLayersPool(_state).Spawn();
    _instance->SetParent(&container);
    _instance->SetActive(true);
    _instance->SetPosition({0, 0});
    _instance->SetSize(_tilesResources->TileSize());
    _instance->SetScale(_tilesResources->TileLayerSpriteRescale());
    // Whatever the object's last tile did to it must not show on this one.
    auto& sorting = _instance->GetOrAdd<SortingGroup>();
    sorting.layer = SortingLayer::Default;
    sorting.order = ToSortOrder(_state);
    if (auto* glow = _instance->Get<MaterialGroup>()) glow->material.Remove(_boardSettings->GlowParam);

    _layerRenderer = _instance->GetInChildren<TileLayerRendererBase>(true);
    if (_layerRenderer) _layerRenderer->CellSize = _tilesResources->CellSize();
    // Comes after the resets above, so that they cannot overwrite what a subclass sets up here.
    OnInstantiateView(*_instance, _layer, _tilesResources->CellSize());
    _allLayerViews = &viewsList;
    if (isVisible) SetAlpha(1);
    _applied = true;
}

void TileLayerViewBase::Update(const Tile& tile, const ITileLayer& layer, int siblingIndex) {
    // Apply must have run: the instance is used without a check.
    _instance->SetSiblingIndex(siblingIndex);
    layer.ConfigurateRenderer(tile, *_instance);
}

void TileLayerViewBase::UnApply() {
    if (!_applied) return;
    // With the list dropped, ShakeWithSiblings on this view does nothing, even while a last shake
    // still holds the object.
    _allLayerViews = nullptr;
    if (!_shakeTween) return ReleaseInstance();
    // The tile drops this view now, so the shake keeps it.
    _shakeTween.OnEnd(Owner::Forever(), [self = shared_from_this()] { self->ReleaseInstance(); });
}

void TileLayerViewBase::ReleaseInstance() {
    _applied = _glow = false;
    _shakeTween = {};
    _layerRenderer = nullptr;
    // Clearing the member before the release makes a second call find nothing, so the object goes
    // back once.
    const Ref<Node> instance = std::exchange(_instance, nullptr);
    if (!instance) return;
    // A shake moves and turns the object, so both are put back before another tile can take it.
    instance->SetPosition({0, 0});
    instance->SetRotation(0);
    if (auto* animator = instance->Get<Animator>()) animator->speed = 1;
    RenderPoolExtensions::Release(instance);
    if (instance) instance->SetActive(false);
}

void TileLayerViewBase::Animate(Coords, TileLayerViewAnims anim, TileLayerViewAnimParams) {
    if (!_layerRenderer) return;
    if (anim == TileLayerViewAnims::TapFeedback) _layerRenderer->PlayTapFeedback(this);
    if (anim == TileLayerViewAnims::Preview) _layerRenderer->PlayPreview();
}

void TileLayerViewBase::ShakeWithSiblings(std::function<void()> onDone) {
    if (!_allLayerViews) return;
    Tween last;
    for (const auto& sibling : *_allLayerViews) {
        auto* view = dynamic_cast<TileLayerViewBase*>(sibling.get());
        // Passes over views of other kinds, those without an object, the Animal layer, and those
        // already shaking, so that no shake is doubled.
        if (!view || !view->_instance || view->_shakeTween || view->_state == TileLayerState::Animal) continue;
        view->Shake();
        last = view->_shakeTween;
    }
    if (onDone) last.OnComplete(this, std::move(onDone));
}

void TileLayerViewBase::Shake() {
    const ShakeTweenParams& turn = _boardSettings->TileShakeRotationSettings;
    _shakeTween = Tweens::Sequence(_instance);
    // Join runs the turn beside the shift, not after it. The strength sits in the third component,
    // so the turn is about z alone.
    _shakeTween.Append(_boardSettings->TileShakePositionSettings.Shake(*_instance))
        .Join(
            Tweens::ShakeRotation(*_instance, turn.ShakeDuration,
                                  {{0, 0, turn.Strength}, turn.Vibrato, turn.Randomness, turn.Snapping, turn.FadeOut}));
}

void TileLayerViewBase::ProcessRendererVisibilityOnApplyStarted(bool isVisible) {
    // Acts only on a change from hidden to shown. A view first applied hidden stays so until a
    // later call passes true; passing false for a view already applied changes nothing.
    if (_applied && _isHiddenState && isVisible) {
        _isHiddenState = false;
        ShowRenderer();
    } else if (!_applied && !isVisible) {
        // There is no renderer yet: it is hidden as it is taken.
        _isHiddenState = true;
    }
}

void TileLayerViewBase::ProcessRendererVisibilityOnInstantiateView() {
    _isHiddenState ? HideRenderer() : ShowRenderer();
}

std::function<void()> TileLayerViewBase::BlockRelease() {
    _isPlayingLayerViewAnimation = true;
    return Bind(this, [this] { _isPlayingLayerViewAnimation = false; });
}

void SheetTileLayerViewBase::Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& viewsList,
                                   bool isVisible) {
    TileLayerViewBase::Apply(tile, coords, container, viewsList, isVisible);
    // Runs even when the base call returned early, so applying again still refreshes the count. No
    // coordinates are passed here, unlike in ChangeCount.
    ChangeSheetLevel(SelectSheetsCountValue(tile), tile, std::nullopt);
}

void SheetTileLayerViewBase::ChangeCount(const Cell& cell) {
    if (cell.Tile) ChangeSheetLevel(SelectSheetsCountValue(*cell.Tile), *cell.Tile, cell.Coords);
}

}  // namespace QFN::Match3
