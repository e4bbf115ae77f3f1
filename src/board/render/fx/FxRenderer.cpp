/*
 * Spawns the board's short-lived effects and passes on feedback such as shakes, haptics and glows.
 * A typical method asks RendererContainers for an effect, gives up if it gets null, then places
 * the node, starts its release timer and hands over colours or parameters. Timed nodes are tracked
 * in _releaseableGoSet until their timer calls back, which lets Complete release them early. The
 * services are filled in by InitializeByContext, so it has to run before anything is spawned.
 */
#include "board/render/fx/FxRenderer.h"

#include "board/render/IGridController.h"
#include "board/render/LevelLinks.h"
#include "board/render/RendererContainers.h"
#include "board/render/SwapAnimator.h"
#include "board/render/TileController.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TilesResources.h"
#include "board/render/cells/CellController.h"
#include "board/render/effects/CombineEffects.h"
#include "board/render/effects/CreatureEffects.h"
#include "board/render/effects/DestructionEffects.h"
#include "board/render/fx/BoardEffects.h"
#include "board/render/layers/CoverRenderers.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/motion/SmallAnimators.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {

void FxRenderer::Describe(TypeBuilder<FxRenderer>& type) {
    type.Extends<Component>();
    // TeleportEffect plays the first of these by the same string, so the two spellings must stay
    // equal.
    type.NeedsSounds({"TeleportUse", "LightningHit", "LightningBoltStart", "LightningBoltJump", "CometStart",
                      "CometEnd", "Award5", "PropellerStartFly"});
}

void FxRenderer::InitializeByContext(IContext& context) {
    RendererBase::InitializeByContext(context);
    context.Inject(_tileResourceSelector, _vibrations, _gridController, _cellController, _tileController,
                   _rendererContainers);
    // These two are looked up with TryResolve and may be absent, so _turnsPanel is tested before
    // use in ReduceOneTurn.
    _swapMachine = context.TryResolve<SwapAnimator>();
    _turnsPanel = context.TryResolve<IMovesCounter>();
    // Entries are keyed by pairs of cells, so one left from an earlier initialization could be
    // taken for a new pair on the same cells.
    _preSwapInitialtedEffects.clear();
}

// Wraps the routine in an outer one that steps it once a frame. The host is tested before each
// step, so once it is gone the inner routine is not stepped again. Host and routine are passed as
// parameters, not captured: a coroutine's frame keeps its parameters, while captures would die
// with the temporary lambda.
RoutineHandle FxRenderer::StartCoroutine(Owner host, Routine routine) {
    return StartRoutine([](Owner host, Routine inner) -> Routine {
        while (host.IsAlive() && inner.Step()) co_await NextFrame();
    }(std::move(host), std::move(routine)));
}

void FxRenderer::SetAutoreleaseComponentTimer(Node& target, float time) {
    auto* timer = target.Get<AutoReleaseEffect>();
    // A node that leaves here is not tracked either, so Complete will not release it.
    if (!timer) return;
    // A node may be given a timer more than once, for example by SpawnFx and then by its caller.
    // It must be listed only once, or Complete would release it twice.
    if (std::ranges::count(_releaseableGoSet, &target, &Ref<Node>::Get) == 0) _releaseableGoSet.emplace_back(&target);
    timer->SetTime(time);
    // The captured address is only compared, never followed, so it does no harm if the node is
    // gone by then. Entries that have become null are swept out in the same pass.
    timer->SetCallback(Bind(this, [this, effect = &target] {
        std::erase_if(_releaseableGoSet, [&](const Node* tracked) { return !tracked || tracked == effect; });
    }));
}

// Positions are in cells and are scaled by the cell size: with cells of 100 by 100, position (3,
// 2) becomes (300, 200). The zero pivot is what makes that point the lower left corner and not the
// middle.
void FxRenderer::LocateEffectInLocalSpace(Node& effect, float releaseTime, Vec2 position) {
    SetAutoreleaseComponentTimer(effect, releaseTime);
    effect.SetPivot({0, 0});
    effect.SetSize(CellSize());
    effect.SetLocalPosition(position * CellSize());
}

void FxRenderer::LocateEffectInWorldSpace(Node& effect, float releaseTime, Vec2 worldPosition) {
    // This call is for the timer, pivot and size; the position it sets is a placeholder. The world
    // position must come after it, or the effect would end up at its parent's origin.
    LocateEffectInLocalSpace(effect, releaseTime, {});
    effect.SetWorldPosition(worldPosition);
}

void FxRenderer::LocateCombineEffect(const TileView* firstTileView, const TileView* secondTileView,
                                     Node& effectTransform) {
    // Each missing view is replaced by the other, so a single view is averaged with itself and
    // gives its own position. If first is null then both are, which is why one test is enough; the
    // node then stays where it was. Views at (1, 2) and (3, 2) give (2, 2).
    const TileView* first = firstTileView ? firstTileView : secondTileView;
    const TileView* second = secondTileView ? secondTileView : firstTileView;
    if (first) effectTransform.SetWorldPosition((first->GlobalPosition() + second->GlobalPosition()) / 2.0f);
}

// Unlike LocateEffectInLocalSpace, this leaves pivot and size as they are and starts no timer.
// Callers set the timer themselves unless the effect releases itself.
void FxRenderer::PlaceAtCentre(Node& effect, Coords coords) const {
    effect.SetLocalPosition(Vec3(_gridController->ToLocalPosition(coords), 0));
}

Color FxRenderer::ColorOf(TileKinds kind, Color colorless) const {
    return IsColored(kind) ? TilesResourcesRef->Get(kind).Color : colorless;
}

// Both lists are emptied before they are walked. If a release runs a timer's callback, that
// callback erases from the empty member and not from the list being iterated.
void FxRenderer::Complete() {
    for (const Tween& tween : std::exchange(_tweenersSet, {})) tween.Kill();
    for (const Ref<Node>& effect : std::exchange(_releaseableGoSet, {})) RenderPoolExtensions::Release(effect);
}

Node* FxRenderer::SpawnFx(FxType fx) {
    Node* effect = _rendererContainers->SpawnFx(fx);
    // A default lifetime, which a caller can change by setting the timer again on the returned
    // node.
    if (effect) SetAutoreleaseComponentTimer(*effect, 8);
    return effect;
}

void FxRenderer::SpawnSingleAnimatorEffect(Vec2 position, FxType fxType, float releaseTime) {
    if (auto* effect = _rendererContainers->SpawnFx<SingleAnimatorEffect>(fxType)) {
        LocateEffectInLocalSpace(effect->GetNode(), releaseTime, position);
    }
}

void FxRenderer::SpawnSingleAnimatorEffect(Coords coords, FxType fxType, float releaseTime) {
    SpawnSingleAnimatorEffect(coords.ToVector2(), fxType, releaseTime);
}

void FxRenderer::SpawnSingleAnimatorEffect(Coords coords, FxType fxType, TileKinds kind, float releaseTime) {
    auto* effect = _rendererContainers->SpawnFx<SingleAnimatorEffect>(fxType);
    if (!effect) return;
    LocateEffectInLocalSpace(effect->GetNode(), releaseTime, coords.ToVector2());
    // Has an effect only if the node carries an EffectDisplayStateConfiguratorComponent; otherwise
    // the template's colours stay.
    SetupEffectColorByKind(effect->GetNode(), kind);
}

void FxRenderer::SpawnSingleAnimatorEffectWithHapticFeedback(Coords coords, FxType fxType, float releaseTime,
                                                             ImpactPreset impactPreset) {
    // The haptic comes first, so it is felt even when the effect has no template.
    PlayHapticFeedback(impactPreset);
    SpawnSingleAnimatorEffect(coords, fxType, releaseTime);
}

void FxRenderer::SpawnSingleAnimatorEffectWithCustomParameters(Coords coords, FxType fxType, FxOptionalParameters prm,
                                                               float releaseTime) {
    auto* effect = _rendererContainers->SpawnFx<SingleAnimatorEffect>(fxType);
    if (!effect) return;
    effect->ApplyParameters(prm);
    LocateEffectInLocalSpace(effect->GetNode(), releaseTime, coords.ToVector2());
}

void FxRenderer::SpawnConfigurableEffectWithCustomParameters(Vec2 position, FxType fxType, FxOptionalParameters prm,
                                                             float releaseTime) {
    auto* effect = _rendererContainers->SpawnFx<ConfigurableEffectBase>(fxType);
    if (!effect) return;
    effect->ApplyParameters(prm);
    LocateEffectInLocalSpace(effect->GetNode(), releaseTime, position);
}

void FxRenderer::SpawnConfigurableEffectWithCustomParameters(Coords coords, FxType fxType, FxOptionalParameters prm,
                                                             float releaseTime) {
    SpawnConfigurableEffectWithCustomParameters(coords.ToVector2(), fxType, prm, releaseTime);
}

void FxRenderer::SpawnSodaBottleColorFx(Vec2 worldPosition, FxType fxType, FxOptionalParameters prm,
                                        float releaseTime) {
    auto* effect = _rendererContainers->SpawnFx<SingleAnimatorEffect>(fxType);
    if (!effect) return;
    effect->ApplyParameters(prm);
    // Only the timer and the world position are set, so the effect keeps its template's size and
    // pivot instead of being fitted to a cell.
    SetAutoreleaseComponentTimer(effect->GetNode(), releaseTime);
    effect->GetNode().SetWorldPosition(worldPosition);
}

void FxRenderer::SpawnSpreadAnticipationEffect(Coords target, FxType type) {
    auto* effect = _rendererContainers->SpawnFx<AutoReleaseEffect>(type);
    if (!effect) return;
    PlaceAtCentre(effect->GetNode(), target);
    SetAutoreleaseComponentTimer(effect->GetNode(), 3);
}

void FxRenderer::SetupEffectColorByKind(Node& effectInstance, TileKinds kind) const {
    auto* parts = effectInstance.Get<EffectDisplayStateConfiguratorComponent>();
    if (!parts) return;
    // Kinds without a colour are painted white. The colour is set each time, so a pooled effect
    // does not keep the one from its last use.
    const Color color = ColorOf(kind, Color::White());
    parts->SetParticlesColor(color);
    parts->SetSpritesColor(color);
}

void FxRenderer::SpawnRemoveTile(Coords coords, TileKinds kind) {
    auto* effect = _rendererContainers->SpawnFx<TileDestroyEffect>(FxType::TileRemove);
    if (!effect) return;
    LocateEffectInLocalSpace(effect->GetNode(), 3, coords.ToVector2());
    effect->SetExplosionPieceMaterial(TilesResourcesRef->GetKindData(kind).PieceMaterial);
}

void FxRenderer::SpawnRemoveTileByBolt(Coords coords, TileKinds kind) {
    auto* effect = _rendererContainers->SpawnFx<BoltTileDestroyEffect>(FxType::BoltTileDestroy);
    if (!effect) return;
    // The lifetime comes from the effect's own destroyTime, not from a constant here.
    LocateEffectInLocalSpace(effect->GetNode(), effect->destroyTime, coords.ToVector2());
    effect->SetColor(ColorOf(kind, Color::White()));
    // The material is looked up for every kind, with no fallback like the one ColorOf has for
    // colourless kinds.
    effect->SetExplosionPieceMaterial(TilesResourcesRef->GetKindData(kind).PieceMaterial);
}

void FxRenderer::SpawnRemoveTileByBombBombEffect(Coords coords) {
    SpawnSingleAnimatorEffect(coords, FxType::DestroyByBombBombCombo, 1);
}

void FxRenderer::SpawnMatch(const Grid& grid, std::span<const Match> matches) {
    auto* effect = _rendererContainers->SpawnFx<MatchEffect>(FxType::Match);
    if (!effect) return;
    // Nothing here places the effect; Init gets the matches and the tile controller instead.
    SetAutoreleaseComponentTimer(effect->GetNode(), 0.5f);
    effect->Init(grid, *_tileController, matches);
}

void FxRenderer::SpawnLitterDestroy(Coords coords) {
    auto* effect = _rendererContainers->SpawnFx<SingleAnimatorEffect>(FxType::LitterDestroy);
    if (!effect) return;
    PlaceAtCentre(effect->GetNode(), coords);
    SetAutoreleaseComponentTimer(effect->GetNode(), 2);
    // The litter inside the effect takes the currently selected variant, so its pieces look like
    // the litter on the board. An effect without a LitterRenderer plays as it is.
    if (auto* litter = effect->GetNode().GetInChildren<LitterRenderer>(true)) {
        litter->Setup(_tileResourceSelector->SelectedLitterVariant);
    }
}

void FxRenderer::SpawnSkunkFx(Coords start, Coords target, std::function<void()> callback) {
    auto* effect = _rendererContainers->SpawnFx<SkunkAttackEffect>(FxType::SkunkAttack);
    // The callback still runs when there is no effect, so a caller that waits for it is not left
    // hanging.
    if (!effect) return InvokeOnce(callback);
    Node& node = effect->GetNode();
    PlaceAtCentre(node, target);
    // The effect sits at the target, while the start is passed in world space. Grid positions are
    // local to the node's parent, so the parent does the conversion.
    effect->SetupSkunkAttackEffect(node.Parent()->ToWorld(_gridController->ToLocalPosition(start)),
                                   std::move(callback));
    SetAutoreleaseComponentTimer(node, 3);
}

void FxRenderer::SpawnSwapEffect(Node& target, float duration) {
    auto* follower = _rendererContainers->SpawnFx<TransformFollower>(FxType::Swap);
    if (!follower) return;
    follower->FollowThis(&target);
    SetAutoreleaseComponentTimer(follower->GetNode(), duration);
}

Node* FxRenderer::StartShake(Coords coords, float shakeEffectTime) {
    const TileView* view = _tileController->GetTileViewByCoord(coords, false);
    if (!view) return nullptr;
    // The tile shakes before the overlay is requested. A null result can therefore also mean that
    // the tile is shaking without an overlay.
    view->Animator().Shake();
    auto* effect = _rendererContainers->SpawnFx<ActivePoolItem>(FxType::ShakeOverlayEffect);
    if (!effect) return nullptr;
    LocateEffectInLocalSpace(effect->GetNode(), shakeEffectTime, coords.ToVector2());
    return &effect->GetNode();
}

void FxRenderer::SpawnBomb(const Grid& grid, Coords coords, int radius, TileKinds tileKind, bool withShake) {
    PlayHapticFeedback(ImpactPreset::HeavyImpact);
    // Radius 0 or 1 uses the single bomb's effect and anything larger the double one, so the
    // radius of 2 from SpawnPropellerLinebreakerImpact gives DoubleBomb.
    auto* effect = _rendererContainers->SpawnFx<BombEffect>(radius <= 1 ? FxType::BombActive : FxType::DoubleBomb);
    if (!effect) return;
    // The half is added to both axes: for cell (3, 2) the effect's corner lies at (3.5, 2.5), the
    // middle of that cell.
    LocateEffectInLocalSpace(effect->GetNode(), 1, coords.ToVector2() + 0.5f);
    effect->Init(grid, *_tileController, coords, radius, ColorOf(tileKind, Color::White()));
    // Reached only when the effect was spawned, so without a template there is a haptic but no
    // shake.
    if (withShake) ShakeBoard(coords, ShakeSettingsType::Bomb);
}

void FxRenderer::SpawnPropellerLinebreakerImpact(const Grid& grid, Coords coords) {
    SpawnBomb(grid, coords, 2, TileKinds::Red, true);
}

void FxRenderer::SpawnPropelerDestroy(Coords coords) {
    auto* effect = _rendererContainers->SpawnFx<SingleAnimatorEffect>(FxType::PropellerDestroy);
    if (!effect) return;
    // Here the haptic depends on the effect, unlike in SpawnBomb.
    PlayHapticFeedback(ImpactPreset::LightImpact);
    PlaceAtCentre(effect->GetNode(), coords);
    SetAutoreleaseComponentTimer(effect->GetNode(), 2);
}

Node* FxRenderer::SpawnTripleLineBreaker(Coords coords, TileKinds kindLineBreaker, TileKinds) {
    auto* effect = _rendererContainers->SpawnFx<TripleLineBreakerFX>(FxType::TripleLineBreaker);
    if (!effect) return nullptr;
    LocateEffectInLocalSpace(effect->GetNode(), 2.2f, coords.ToVector2());
    effect->Init(kindLineBreaker, *TilesResourcesRef);
    return &effect->GetNode();
}

void FxRenderer::SpawnWhirpool(Coords firstCoords, Coords secondCoords) {
    if (auto* effect = _rendererContainers->SpawnFx<WhirlpoolEffect>(FxType::Whirlpool)) {
        // Untimed fits because WhirlpoolEffect releases itself when its animation completes. The
        // sum is turned into floats before it is halved, which keeps the half cells: (2, 3) and
        // (3, 4) give (2.5, 3.5).
        LocateEffectInLocalSpace(effect->GetNode(), Untimed, (firstCoords + secondCoords).ToVector2() / 2.0f);
    }
}

// Stands for a block of two by two cells with firstCoords at its lower left. For (4, 4) the
// effect's corner is at (4.5, 4.5), and being one cell large it is centred on (5, 5), where the
// four cells meet.
void FxRenderer::SpawnDynamiteBlast(Coords firstCoords) { SpawnWhirpool(firstCoords, firstCoords + Coords{1, 1}); }

void FxRenderer::SpawnDiscoRushCollect(const TileView* firstTileView, const TileView* secondTileView,
                                       float totalDuration, int countOfTilesToDestroy) {
    // Both views are required here, although LocateCombineEffect could manage with one.
    if (!firstTileView || !secondTileView) return;
    auto* effect = _rendererContainers->SpawnFx<DiscoRushCollect>(FxType::DiscoRushCollect);
    if (!effect) return;
    Node& node = effect->GetNode();
    LocateCombineEffect(firstTileView, secondTileView, node);
    // Lifts the counter one cell above the midpoint, so that it does not cover the two tiles. No
    // timer is set: the effect releases itself when its animation ends, and Complete does not know
    // of it.
    node.SetY(node.Position().y + CellSize().y);
    effect->Setup(totalDuration, countOfTilesToDestroy);
}

void FxRenderer::SpawnDiscoRushCollect(Coords firstCoords, float totalDuration, int countOfTilesToDestroy) {
    auto* effect = _rendererContainers->SpawnFx<DiscoRushCollect>(FxType::DiscoRushCollect);
    if (!effect) return;
    // One row up, the same lift as in the overload for two views.
    PlaceAtCentre(effect->GetNode(), firstCoords + Coords{0, 1});
    effect->Setup(totalDuration, countOfTilesToDestroy);
}

void FxRenderer::SpawnShovel(Coords coords) { SpawnSingleAnimatorEffect(coords, FxType::Shovel, 1.5f); }

void FxRenderer::SpawnBalloon(std::span<const Coords> coordsList, float totalTime) {
    auto* effect = _rendererContainers->SpawnFx<BalloonEffect>(FxType::Balloon);
    if (!effect) return;
    // The timer outlasts the requested time by half a second: a flight of 2 seconds gets a
    // lifetime of 2.5.
    SetAutoreleaseComponentTimer(effect->GetNode(), totalTime + 0.5f);
    effect->Play(coordsList, totalTime, CellSize());
}

void FxRenderer::SpawnWindLeaves(const TileView& tileView) {
    auto* effect = _rendererContainers->SpawnFx<WindEffect>(FxType::WindTrail);
    if (!effect) return;
    SetAutoreleaseComponentTimer(effect->GetNode(), 4);
    // Follows the tile's anchor node, so the leaves stay with a tile that moves.
    effect->Init(tileView.LocalAnchor());
}

void FxRenderer::SpawnRainCloud() {
    // An upper limit: both effects loop until they are stopped, and this timer ends them if nobody
    // does.
    constexpr float LongestRain = 15;
    const auto play = [&](auto* effect) {
        if (!effect) return;
        effect->Play();
        SetAutoreleaseComponentTimer(effect->GetNode(), LongestRain);
    };
    // Rain and dimming are spawned independently, so if one has no template the other still plays.
    play(_rendererContainers->SpawnFx<RainEffect>(FxType::Rain));
    play(_rendererContainers->SpawnFx<DimEverythingEffect>(FxType::Dim));
}

void FxRenderer::SpawnBoostRevealExplosion(Coords coords) {
    if (auto* effect = _rendererContainers->SpawnFx<ActivePoolItem>(FxType::BoostRevealExplosion)) {
        LocateEffectInLocalSpace(effect->GetNode(), 3, coords.ToVector2());
    }
}

void FxRenderer::SpawnStarExplosion(Vec2 worldPosition) {
    if (auto* effect = _rendererContainers->SpawnFx<SingleAnimatorEffect>(FxType::StarExplosion)) {
        LocateEffectInWorldSpace(effect->GetNode(), 1, worldPosition);
    }
}

void FxRenderer::SpawnCircleWave(Vec2 position) { SpawnSingleAnimatorEffect(position, FxType::CircleWave, 5); }

void FxRenderer::ShakeBoard(Coords coords, ShakeSettingsType shakeSettingsType) {
    _gridController->DoTweenShakeBoard(coords.GetHashCode(), -1, shakeSettingsType);
}

void FxRenderer::PlayHapticFeedback(ImpactPreset impactPreset) { _vibrations->PlayHaptic(impactPreset); }

void FxRenderer::SetTileHighlight(Coords coords, bool value) {
    // A cell without a tile view is ignored.
    if (TileView* view = _tileController->GetTileViewByCoord(coords, false)) view->SetGlow(value);
}

void FxRenderer::TeleportEffect(int tileId, Coords enterCoord, Coords exitCoord) {
    // Without a view for the tile there is neither sound nor animation at either end.
    if (!_tileController->GetTileViewById(tileId, false)) return;
    AudioProxy::PlaySound("TeleportUse");
    for (const Coords coords : {enterCoord, exitCoord}) {
        // Each end is handled alone, so a missing cell view does not keep the other from
        // animating.
        if (CellView* cell = _cellController->GetCellView(coords)) cell->Animate(CellAnimation::Teleport);
    }
}

void FxRenderer::PlayGondolaFlagAnimation(Coords coords) {
    if (CellView* cell = _cellController->GetCellView(coords)) cell->Animate(CellAnimation::FlagEndCollect);
}

void FxRenderer::ReduceOneTurn() {
    if (_turnsPanel) _turnsPanel->ReduceTextNumber();
}

void CollectedEventTilesRenderer::Describe(TypeBuilder<CollectedEventTilesRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_delayBeforeAppear);
}

}  // namespace QFN::Match3
