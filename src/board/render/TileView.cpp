/*
 * Shows one tile as a stack of layer views and returns itself to a pool when the tile is gone.
 * UpdateView turns the tile into a layer state, and a changed state adds, updates or removes views
 * to match; effects such as alpha, glow and sorting are then passed on to the views present. The
 * motion controller holds the logical position, from which the node is placed. Destruction runs in
 * two independent parts, an animation and a release that waits until nothing blocks it. Since
 * views are reused, OnRelease has to undo whatever a tile's life has changed.
 */
#include "board/render/TileView.h"

#include "assets/pools/GoPool.h"
#include "base/StackTrace.h"
#include "board/render/CommonSettings.h"
#include "board/render/IGridController.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileMotionController.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/pieces/PieceViews.h"
#include "core/device/IVibrationsWrapper.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "match3/model/Cell.h"

namespace QFN::Match3 {
namespace {

/// How long a popped tile may wait for its release before it counts as one that stays.
constexpr float RevivalDelay = 0.25f;

}  // namespace

void TileView::Describe(TypeBuilder<TileView>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_layersContainer);
    type.Optional({"_components"});
}

TileView::TileView() : _motion(std::make_unique<Match3::TileMotionController>(*this, *this)) {}

TileView::~TileView() = default;

void TileView::OnInstantiate() {
    GetNode().name = TileContainerInPoolName;
    _animator = &GetNode().Require<TileAnimator>();
    _animator->Init();
    ActivePoolItem::OnInstantiate();
}

// Supplies the services that the rest of the class uses. A pooled view can exist before this has
// run, which is why some methods test for a null service.
void TileView::Init(IContext& context) {
    _context = &context;
    context.Inject(_gridController, _allLayers, _rendererContainers, _vibrations);
    context.Inject(_fxRenderer);
    _motion->ApplySettings(context.Resolve<CommonSettings>().MotionSettings());
}

void TileView::Show() {
    ActivePoolItem::OnSpawn();
    _layersContainer->SetActive(true);
}

// Switches off the layers only; the node itself is left as it is.
void TileView::Hide() { _layersContainer->SetActive(false); }

void TileView::ReleaseItem() { RenderPoolExtensions::Release(&GetNode()); }

void TileView::OnRelease() {
    // Listeners are told first, while the view still has its layers and position, and are then
    // dropped so that they don't hear of the next tile's release.
    OnReleaseEvent();
    OnReleaseEvent.Clear();
    IsPendingTileCreation = RunningBoltBoltAnimation = false;
    _fadeInControlPair = {};
    // Ending the tween early still runs its OnEnd handler, so a waiting caller gets its callback
    // during the release.
    _destroyTween.Kill();
    _motion->Clean();
    // With no layer state, position updates are ignored until UpdateView has filled the view
    // again, and the next tile's state is not mistaken for an unchanged one.
    _prevLayerState = TileLayerState::None;
    _addedIncrement = 0;
    // The member is emptied before the views are undone, so code called from UnApply finds no
    // layers left in it.
    for (const auto& view : std::exchange(_viewsList, {})) view->UnApply();
    _animator->OnRelease();
    if (_rendererContainers) MoveToDefaultContainer();
    for (Node* node : {&GetNode(), _layersContainer.Get()}) {
        node->SetPosition({0, 0});
        node->SetRotation(0);
        node->SetScale(1.0f);
    }
    GetNode().name = TileContainerInPoolName;
    ActivePoolItem::OnRelease();
}

void TileView::UpdateView(const Cell* cell, const Tile& tile, Match3::Coords coords, bool force) {
    const TileLayerState layerState = TileToLayerState(tile);
    // An unchanged state skips the name, the layers and the drawing index alike. A change in a
    // counter alone goes through UpdateCounters, or needs force.
    if (!force && layerState == _prevLayerState) return;
    GetNode().name = fmt::format("{}{}", TileContainerName, tile.Id);
    OnLayerStateChange(layerState, cell, tile, coords);
    _prevLayerState = layerState;
    if (coords != Match3::Coords::OutOfGrid) SetDrawingIndex(coords);
}

// Orders siblings row by row: (3, 2) gives 23 and (0, 3) gives 30. The order holds as long as X
// stays below 10.
void TileView::SetDrawingIndex(Match3::Coords coords) { GetNode().SetSiblingIndex(coords.Y * 10 + coords.X); }

void TileView::OnLayerStateChange(TileLayerState layerState, const Cell* cell, const Tile& tile,
                                  Match3::Coords coords) {
    if (tile.Asset == TileAsset::Simple && tile.Kind == TileKinds::None) {
        BDebug::LogError(LogCat::Match3, "TileView: trying to apply none tile");
    }
    std::vector<const ITileLayer*> layers;
    for (const auto& layer : *_allLayers) {
        if (layer->IsRenderer(layerState)) layers.push_back(layer.get());
    }
    // The sort is stable, so layers of equal order keep their order in the shared list. The
    // position after sorting is the index that each view gets.
    std::ranges::stable_sort(layers, {}, &ITileLayer::CurrentOrder);
    for (int index = 0; const ITileLayer* layer : layers) ShowLayer(*layer, index++, cell, tile, coords);

    // Without a cell, a layer that goes shows its effect where the tile is.
    const Match3::Coords place = coords == Match3::Coords::OutOfGrid ? Coords() : coords;
    // Walks backwards, because erasing an entry shifts those after it, which have already been
    // visited.
    for (size_t index = _viewsList.size(); index-- > 0;) {
        // Held by value: the pointer is compared while std::erase moves the entries, and the view
        // has to outlive its removal from the list.
        const auto view = _viewsList[index];
        if (std::ranges::count(layers, view->State(), &ITileLayer::State) > 0) continue;
        view->Animate(place, TileLayerViewAnims::Unapply, TileLayerViewAnimParams::None);
        view->UnApply();
        std::erase(_viewsList, view);
    }
}

void TileView::ShowLayer(const ITileLayer& layer, int index, const Cell* cell, const Tile& tile,
                         Match3::Coords coords) {
    // A view is reused when its state is still wanted, so a tile that loses one layer keeps the
    // others as they are, without building them anew.
    const auto found = std::ranges::find(_viewsList, layer.State(), &ITileLayerView::State);
    ITileLayerView& view =
        found != _viewsList.end() ? **found : *_viewsList.emplace_back(_context->ResolveNew<ITileLayerView>(&layer));
    const bool isNew = !view.Applied();
    // A view is normally applied once; those marked as always applicable go through Apply and
    // AfterApply on each update.
    const bool applies = isNew || dynamic_cast<IAlwaysApplicableTileView*>(&view);
    if (applies) view.Apply(tile, coords, *_layersContainer, _viewsList, true);
    // Only a new view lacks the tile's current increment. Adding it to a reused one would count it
    // twice: 5 would become 10.
    if (isNew) view.AddToSortOrder(_addedIncrement);
    view.Update(tile, layer, index);
    if (applies) view.AfterApply();
    if (auto* counter = dynamic_cast<ICounteredTile*>(&view); counter && cell) counter->ChangeCount(*cell);
}

void TileView::UpdateCounters(const Cell& cell) {
    for (const auto& view : _viewsList) {
        if (auto* counter = dynamic_cast<ICounteredTile*>(view.get())) counter->ChangeCount(cell);
    }
}

Coords TileView::Coords() const { return _motion->Coords(); }

// Derived from the motion controller and not from the node, so it can differ from what is on
// screen while a tween or a fall moves the node.
Vec2 TileView::LocalPosition() const { return _gridController->ToLocalPosition(_motion->Position()); }

Vec2 TileView::GlobalPosition() const { return _gridController->ToWorldPosition(_motion->Position()); }

void TileView::UpdatePositionDependentProperties() {
    if (_prevLayerState == TileLayerState::None || !_gridController) return;
    // In zero gravity something else moves the node, such as the fall animator of a reveal, and
    // writing the position here would pull the tile back.
    if (_motion->Mode() == TileTransformMode::ZeroGravity) return;
    GetNode().SetLocalPosition(LocalPosition());
    for (const auto& view : _viewsList) view->OnCoordsChanged(_motion->Position());
    if (FadeInModeActive()) FadeIn();
}

Vec3 TileView::GetSpecialRendererGlobalScale() const {
    const auto* special = FindLayerView<SpecialTileLayerView>();
    return special ? special->SpecialRendererGlobalScale() : Vec3(0);
}

std::optional<int> TileView::TryGetTileViewSkinIndex() const {
    const auto* skin = FindLayerView<ITileLayerViewSkin>();
    return skin ? std::optional(skin->SkinIndex()) : std::nullopt;
}

std::optional<Vec2> TileView::TryGetFxSpawnOffset() const {
    const auto* offset = FindLayerView<ITileLayerEffectSpawnOffset>();
    return offset ? std::optional(offset->FxSpawnOffset()) : std::nullopt;
}

void TileView::AnimateLayerViews(Match3::Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) {
    // Goes over a copy of the list, so an animation that adds or removes layers does not break the
    // loop.
    for (const auto& view : TileLayerViews(_viewsList)) view->Animate(coords, anim, animParams);
}

void TileView::TriggerSkunkHitTileAtPos(Match3::Coords pos, std::function<void()> callback) {
    // Without a layer that can hit, nothing happens and the callback is not run, so a caller must
    // not count on hearing back.
    if (auto* skunk = FindLayerView<ITileHitter>()) skunk->PlayHitTileAtPos(Coords(), pos, std::move(callback));
}

void TileView::TriggerGondolaMovement(std::span<const Match3::Coords> coordsList, std::vector<int> orientation,
                                      bool goalCollected, const Tile& tile, bool fastSpeed, Match3::Coords goalCoords,
                                      std::function<void()> callback) {
    auto* gondola = FindLayerView<IGondolaMover>();
    if (!gondola) return;
    // Brings the node to its logical position before the path takes over. The path is in the
    // grid's local space, with a depth of 0.
    UpdatePositionDependentProperties();
    std::vector<Vec3> path;
    for (const Match3::Coords coords : coordsList) path.emplace_back(_gridController->ToLocalPosition(coords), 0);
    gondola->UpdateGondolaMovement(GetNode(), std::move(path), std::move(orientation), goalCollected, tile, fastSpeed,
                                   goalCoords, std::move(callback));
}

void TileView::MoveToBoostFormationContainerForIntro() {
    auto* special = FindLayerView<SpecialTileLayerView>();
    if (!special) return;
    // The callback brings the tile back to the default container after the intro. It is set before
    // the move, so the tile can't be left in the other container.
    special->SetIntroCallback(Bind(this, &TileView::MoveToDefaultContainer));
    MoveToContainer(ContainerType::FormingBoosts);
}

void TileView::SetAlpha(float alpha) {
    for (const auto& view : _viewsList) view->SetAlpha(alpha);
}

void TileView::SetGlow(bool on) {
    for (const auto& view : _viewsList) view->SetGlow(on);
}

void TileView::MoveLayersOnTop() { SetSortingLayer(SortingLayer::Overlay); }

void TileView::MoveLayersToBottom() { SetSortingLayer(SortingLayer::Default); }

void TileView::SetSortingLayer(SortingLayer layer) {
    for (const auto& view : _viewsList) view->SetSortingLayer(layer);
}

void TileView::AddToSortOrder(int increment) {
    // Taking off the old increment first makes this a replacement and not a sum: 5 followed by 8
    // leaves the views at 8. The stored value is also what ShowLayer gives to later layers.
    RemoveFromSortOrder();
    _addedIncrement = increment;
    for (const auto& view : _viewsList) view->AddToSortOrder(increment);
}

void TileView::RemoveFromSortOrder() {
    for (const auto& view : _viewsList) view->RemoveFromSortOrder(_addedIncrement);
    _addedIncrement = 0;
}

void TileView::MoveToContainer(ContainerType type) {
    _rendererContainers->ReparantTo(*this, type);
    _currentContainer = type;
}

void TileView::MoveToDefaultContainer() {
    if (_currentContainer != ContainerType::Tiles) MoveToContainer(ContainerType::Tiles);
}

Tween TileView::ShrinkScaleTo(float duration, float targetScale, const Curve& curve) {
    return Tweens::Scale(GetNode(), targetScale, duration).SetEase(curve);
}

Tween TileView::TweenLocalPosition(Match3::Coords startCoord, Match3::Coords targetCoords, float duration,
                                   std::vector<Vec3> path, const std::optional<Curve>& curve,
                                   std::function<void()> callback) {
    UpdatePositionDependentProperties();
    // The two coordinates matter only here, as a straight line; a given path is followed as it is.
    if (path.empty()) {
        path = {{_gridController->ToLocalPosition(startCoord), 0}, {_gridController->ToLocalPosition(targetCoords), 0}};
    }
    Tween move =
        Tweens::FollowLocalPath(GetNode(), std::move(path), duration).SetEase(curve.value_or(Ease::InOutCubic));
    if (!callback) return move;
    return move.OnEnd(this, [callback = std::move(callback)] {
        // An exception from the callback is logged here, so it does not escape into the tween that
        // called it.
        try {
            callback();
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception in TweenLocalPosition: {} Stack: {}", error.what(),
                             CurrentStackTrace());
        }
    });
}

Tween TileView::TweenAddRotation(float angle, float duration) {
    return Tweens::Rotate(GetNode(), angle, duration).SetRelative().SetEase(Ease::InOutCubic);
}

void TileView::Vibrate(int hash) { _vibrations->EnqueueHaptic(ImpactPreset::MediumImpact, hash); }

void TileView::ActivateFadeIn(float start, float end) {
    // Equal bounds give a delta of 0, which stands for no fade-in and would also be a division by
    // zero in FadeIn.
    if (start == end) return;
    _fadeInControlPair = {start, end};
    GetNode().SetScale(0.0f);
    SetAlpha(0);
}

bool TileView::FadeInModeActive() const { return _fadeInControlPair.Delta() != 0; }

void TileView::FadeIn() {
    // Progress follows the position and not time. From a start of 10 with a delta of -2, position
    // 9 gives (9 - 10) / -2 = 0.5; the signs cancel, so either direction works.
    const float ratio = Clamp01((_motion->Position().y - _fadeInControlPair.FadeInStartY) / _fadeInControlPair.Delta());
    // Ends the mode once the far bound is reached, so later moves leave scale and alpha alone.
    // This call still sets both to 1.
    if (ratio >= 1) _fadeInControlPair = {};
    GetNode().SetScale(ratio);
    SetAlpha(ratio);
}

void TileView::FadeInAppear(float startScale, float duration, float alphaFadeInTime, const Curve& movementCurve) {
    Show();
    SetAlpha(0);
    // The tile is drawn over its neighbours while it grows, and goes back to the default layer
    // when the scale tween completes.
    MoveLayersOnTop();
    Tweens::Value(this, 0.0f, 1, alphaFadeInTime, [this](float alpha) { SetAlpha(alpha); }).SetEase(Ease::OutCubic);
    Tweens::Scale(GetNode(), 1, duration).From(startScale).SetEase(movementCurve).OnComplete(this, [this] {
        MoveLayersToBottom();
        _fxRenderer->SpawnBoostRevealExplosion(Coords());
    });
}

void TileView::StartAnimateDestroy(Match3::Coords cellCoords, TileLayerViewAnimParams animParams,
                                   PreDestroyTweener preDestroyTweener) {
    if (!preDestroyTweener.Tweener) {
        QFN::StartRoutine(this, AnimateDestroy(cellCoords, animParams));
        return;
    }
    // Storing the tween also holds back the release, since ReleaseProcessBlocked tests it.
    _destroyTween = preDestroyTweener.Tweener;
    // Those who wait for the tween hear of it even when the view is released first.
    _destroyTween.OnEnd(this, [this, cellCoords, animParams, onDone = std::move(preDestroyTweener.OnTweenerComplete)] {
        // The member is cleared before the callback, which therefore no longer sees the release
        // blocked by this tween. A killed tween is not complete, so the destroy animation below is
        // skipped for a view on its way to the pool.
        const bool ranOut = std::exchange(_destroyTween, {}).IsComplete();
        if (onDone) onDone();
        if (ranOut && !HasAny(animParams, TileLayerViewAnimParams::SkipDestroy))
            StartAnimateDestroy(cellCoords, animParams);
    });
}

Routine TileView::AnimateDestroy(Match3::Coords coords, TileLayerViewAnimParams animParams) {
    AnimateLayerViews(coords, TileLayerViewAnims::Destroy, animParams);
    co_await _animator->AnimateDestroy(coords);
    co_await Seconds(RevivalDelay);
    // A tile that nobody is releasing and whose cell is not locked has survived the hit, so its
    // animator is brought back from the destroyed state.
    if (!_releaseRoutine && !_gridController->LockedForRemove(coords)) _animator->Revive();
}

void TileView::StartReleaseWhenCan(Match3::Coords coords) {
    // Stopping the previous routine keeps a second request from releasing the same view twice.
    _releaseRoutine.Stop();
    _releaseRoutine = QFN::StartRoutine(this, ReleaseWhenCan(coords));
}

Routine TileView::ReleaseWhenCan(Match3::Coords coords) {
    for (bool blocked = true; blocked;) {
        // The frame is awaited even after a free check, so the release comes at least one frame
        // after the request. If two checks are blocked and the third is free, it follows the third
        // wait.
        blocked = ReleaseProcessBlocked(coords);
        co_await NextFrame();
    }
    if (coords != Match3::Coords::OutOfGrid) Vibrate(coords.GetHashCode());
    ReleaseItem();
}

bool TileView::IsPlayingLayerViewAnimation() const {
    return std::ranges::any_of(_viewsList, &ITileLayerView::IsPlayingLayerViewAnimation);
}

bool TileView::ReleaseProcessBlocked(Match3::Coords coords) const {
    // Each condition stands for something that still uses the view: a tween before the
    // destruction, a running animation of the tile or its layers, or a lock on the cell.
    return _destroyTween || RunningBoltBoltAnimation || _animator->IsAnyPlaying(StateType::Destroy) ||
           IsPlayingLayerViewAnimation() || (_gridController && _gridController->LockedForRemove(coords));
}

}  // namespace QFN::Match3
