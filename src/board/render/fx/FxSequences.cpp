// The effect renderer's timed and chained effects: lightning, stars, comets, combinations and propellers.
#include "base/Random.h"
#include "board/render/IGridController.h"
#include "board/render/LevelLinks.h"
#include "board/render/RendererContainers.h"
#include "board/render/SwapAnimator.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TileView.h"
#include "board/render/TilesResources.h"
#include "board/render/effects/CombineEffects.h"
#include "board/render/effects/LightningBoltEffect.h"
#include "board/render/fx/BoardEffects.h"
#include "board/render/fx/FxRenderer.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/routines/CoroutineUtils.h"
#include "core/routines/Rx.h"
#include "match3/model/Grid.h"
#include "match3/model/TileRules.h"
#include "util/DelegateExtensions.h"

namespace QFN::Match3 {
namespace {

// Row from which sky bolts start, and comets too when there is no turns panel. It is fixed and not
// derived from the grid's height, so on a grid that reached row 15 these effects would start
// inside the board.
constexpr int SkyRow = 15;
constexpr Color PlainLightning{0, 0, 1, 1};

// Copies the settings the selector holds for the effect, or gives default-built ones when it holds
// none, so callers can pass the result on without a null test.
template <class Settings>
Settings SettingsOf(const TileResourceSelector& selector, FxType type) {
    const auto settings = selector.GetSettingsForEffect<Settings>(type);
    return settings ? *settings : Settings{};
}

// The order of the arguments matters: the first must be the propeller. Two propellers give false,
// so that pair gets no combination flight.
bool CarriesInFlight(const Tile& propeller, const Tile& other) {
    return propeller.Speciality == TileSpeciality::Propeller &&
           (IsLineBreaker(other.Speciality) || other.Speciality == TileSpeciality::Bomb);
}

}  // namespace

// Holds the action back while a swap is running; without a swap machine there is nothing to wait
// for. The action may run after the caller has returned, so callers capture their arguments by
// value and hold tile views as Ref.
void FxRenderer::AfterSwap(std::function<void()> action) {
    StartRoutine(CoroutineUtils::WaitWhileRoutine([this] { return _swapMachine && _swapMachine->IsRunning(); },
                                                  std::move(action)));
}

// The bolt is given half of the time, and the hit is set for the end of that half: with time 1,
// the callback, sound, haptic and hit effect come at 0.5. They are scheduled apart from the bolt,
// so the callback still runs when no bolt was spawned. The kind is ignored.
void FxRenderer::SpawnLightningFromSky(Coords coords, TileKinds, float time, std::function<void()> callback) {
    const float half = time / 2;
    if (auto* bolt = _rendererContainers->SpawnFx<LightningBoltEffect>(FxType::LightningBolt)) {
        SetAutoreleaseComponentTimer(bolt->GetNode(), time + MIN_LIGHTNING_LIVETIME);
        const Node& layer = _rendererContainers->GetContainer(GetContainerType(FxType::LightningRainPiece));
        // Goes from the grid to the world and then into the local space of the layer that holds
        // the bolt's pieces, with the layer's own z so that the point lies at its depth.
        const auto toLayer = [&](Coords point) {
            return Vec2(layer.ToLocal({_gridController->ToWorldPosition(point.ToVector2()), layer.WorldPosition().z}));
        };
        bolt->PlayAsBrokenLine(half, _rendererContainers->GetFxPool(FxType::LightningRainPiece),
                               {Random::Range(-1, CurrentGrid().Width), SkyRow}, coords, toLayer, 1);
    }
    // Drops the entries that have become empty before adding a new one, so the list does not grow
    // with each strike.
    std::erase_if(_tweenersSet, [](const Tween& tween) { return !tween; });
    _tweenersSet.push_back(Rx::Invoke(this, half, [this, coords, callback = std::move(callback)] {
        SafeInvoke(callback);
        AudioProxy::PlaySound("LightningHit");
        PlayHapticFeedback(ImpactPreset::MediumImpact);
        if (auto* hit = _rendererContainers->SpawnFx<SingleAnimatorEffect>(FxType::LightningHit)) {
            LocateEffectInWorldSpace(hit->GetNode(), 1, _gridController->ToWorldPosition(coords.ToVector2()));
        }
    }));
}

// The bolts fan out from the first coordinate and do not run from target to target: for A, B, C
// they are A to B and A to C. The callback gets B and C but not A. A list of one only plays the
// start sound, as does an empty one, which has no front to read.
void FxRenderer::SpawnLightningBoltsChain(std::span<const Coords> coordsList, float startDelay, float duration,
                                          float widthMlt, TileKinds kind,
                                          std::function<void(Coords)> lightningCallback) {
    if (coordsList.empty()) return AudioProxy::PlaySound("LightningBoltStart");
    SpawnLightningBoltsFromFirstPoint(
        coordsList.front(), coordsList.subspan(1), startDelay, duration, widthMlt, kind,
        [callback = std::move(lightningCallback)](Coords target, int) { SafeInvoke(callback, target); });
}

void FxRenderer::SpawnLightningBoltsFromFirstPoint(Coords sourceCoord, std::span<const Coords> coordsList,
                                                   float startDelay, float spawnDuration, float widthMlt,
                                                   TileKinds kind, std::function<void(Coords, int)> lightningCallback) {
    AudioProxy::PlaySound("LightningBoltStart");
    const Color color = ColorOf(kind, PlainLightning);
    for (int index = 0; index < std::ssize(coordsList); ++index) {
        // Every bolt gets the same delay, so they strike together. The target is copied out of the
        // span, which does not own its coordinates and may be stale when the delay ends.
        Rx::Invoke(this, startDelay, [=, this, target = coordsList[index]] {
            AudioProxy::PlaySound("LightningBoltJump");
            PlayHapticFeedback(ImpactPreset::MediumImpact);
            if (auto* bolt = _rendererContainers->SpawnFx<LightningBoltEffect>(FxType::LightningBolt)) {
                SetAutoreleaseComponentTimer(bolt->GetNode(), spawnDuration);
                bolt->PlayAsStraightLine(_rendererContainers->GetFxPool(FxType::LightningBoltPiece), sourceCoord,
                                         target, CellSize(), color, widthMlt);
            }
            // Runs whether or not a bolt was spawned, so the caller's next step for this target
            // does not hang on the visual.
            SafeInvoke(lightningCallback, target, index);
        });
    }
}

void FxRenderer::SpawnStars(const Grid& grid, Vec2 startCoord, float time) {
    const auto cells = grid.Cells();
    if (cells.empty()) return;
    // The last cell sets the scale, as its star starts exactly at time. If it is 10 away and time
    // is 2, a cell 5 away starts at 1; a cell farther off than the last one starts later than
    // time.
    const float far = cells[cells.size() - 1].Coords.DistanceFrom(startCoord);
    for (const Cell& cell : cells) {
        // When the stars spread from the last cell itself, far is 0; the test avoids dividing by
        // it and starts them all at once.
        const float delay = far > 0 ? cell.Coords.DistanceFrom(startCoord) * time / far : 0;
        Rx::Invoke(this, delay,
                   [this, coords = cell.Coords] { SpawnSingleAnimatorEffect(coords, FxType::TileStar, 0.5f); });
    }
}

void FxRenderer::SpawnComet(Coords targetCoords, float timeForComet) {
    // Comes first, so it happens at launch and not at the impact, even if no comet is spawned.
    ReduceOneTurn();
    const Vec2 target =
        _rendererContainers->GetContainer(ContainerType::Tiles).ToWorld(_gridController->ToLocalPosition(targetCoords));
    const Vec2 start = _turnsPanel ? Vec2(_turnsPanel->TextTargetTransform().WorldPosition())
                                   : _gridController->ToWorldPosition({0, SkyRow});
    if (auto* comet = _rendererContainers->SpawnFx<CometEffect>(FxType::Comet)) {
        // The extra 0.5 keeps the comet's node out of the pool until after its flight has ended.
        SetAutoreleaseComponentTimer(comet->GetNode(), timeForComet + 0.5f);
        comet->Play(start, target, timeForComet);
    }
    AudioProxy::PlaySound("CometStart");
    if (auto* flash = _rendererContainers->SpawnFx<SingleAnimatorEffect>(FxType::CometStart)) {
        SetAutoreleaseComponentTimer(flash->GetNode(), 1);
        flash->GetNode().SetWorldPosition(start);
    }
    // The impact has a timer of its own on the renderer, so it comes at timeForComet with or
    // without a visible comet.
    Rx::Invoke(this, timeForComet, [this, targetCoords] {
        AudioProxy::PlaySound("CometEnd");
        SpawnSingleAnimatorEffectWithHapticFeedback(targetCoords, FxType::CometExplosion, 1,
                                                    ImpactPreset::MediumImpact);
    });
}

void FxRenderer::SpawnBombBombCombine(Coords fromCoord, Coords toCoord, float time) {
    auto* effect = _rendererContainers->SpawnFx<BombBombCombineEffect>(FxType::BombBombCombine);
    if (!effect) return;
    effect->SetCallback(Bind(this, [this, fromCoord] { ShakeBoard(fromCoord, ShakeSettingsType::BombBomb); }));
    LocateEffectInLocalSpace(effect->GetNode(), time, toCoord.ToVector2());
}

// Shared by both bolt charges. The node must carry BoltRegularTileCombine, and is released 1 after
// the clip ends: with duration 2, that is 3 in all. This last delay is tied to the node, not to
// the renderer.
void FxRenderer::PlayBoltCharge(Node& effect, float duration) {
    effect.Require<BoltRegularTileCombine>().PlayClipWithDuration("Main", duration, [node = &effect] {
        AudioProxy::PlaySound("Award5");
        Rx::Invoke(node, 1, [node] { RenderPoolExtensions::Release(node); });
    });
}

// The returned node still belongs to the pool: PlayBoltCharge releases it 1 after the clip, so a
// caller must not use the pointer beyond that. Null means that no effect was spawned.
Node* FxRenderer::SpawnBoltBoosterCombine(Coords start, TileKinds kind, float animDuration) {
    auto* effect = _rendererContainers->SpawnFx<BoltRegularTileCombine>(FxType::BoltBoosterCombine);
    if (!effect) return nullptr;
    Node& node = effect->GetNode();
    PlaceAtCentre(node, start);
    PlayBoltCharge(node, animDuration);
    SetupEffectColorByKind(node, kind);
    return &node;
}

void FxRenderer::SpawnBoltRegularTileCombine(TileView* firstTileView, float boltAnimDuration) {
    // The position is read only after the swap, so the charge appears where the tile has come to
    // rest. The view may be gone by then, hence the Ref and the test.
    AfterSwap([this, view = Ref(firstTileView), boltAnimDuration] {
        if (!view) return;
        auto* effect = _rendererContainers->SpawnFx<BoltRegularTileCombine>(FxType::BoltRegularTileCombine);
        if (!effect) return;
        effect->GetNode().SetWorldPosition(view->GlobalPosition());
        PlayBoltCharge(effect->GetNode(), boltAnimDuration);
    });
}

void FxRenderer::SpawnBoltBoltCombine(Coords coord, TileView* firstTileView, TileView* secondTileView) {
    // Played before the null test, so it is heard even without an effect; the haptic and the shake
    // of the board depend on one.
    AudioProxy::PlaySound("LightningBoltStart");
    auto* effect = _rendererContainers->SpawnFx<BoltBoltCombineEffect>(FxType::BoltBoltCombine);
    if (!effect) return;
    LocateCombineEffect(firstTileView, secondTileView, effect->GetNode());
    _vibrations->EnqueueHaptic(ImpactPreset::HeavyImpact,
                               firstTileView ? firstTileView->Coords().GetHashCode() : INT_MAX);
    effect->Setup(firstTileView, secondTileView,
                  Bind(this, [this, coord] { ShakeBoard(coord, ShakeSettingsType::BoltBolt); }));
}

void FxRenderer::SpawnBombLinebreakerCombine(TileView* firstTileView, TileView* secondTileView) {
    auto* effect = _rendererContainers->SpawnFx<BombLinebreakerCombineEffect>(FxType::BombLinebreakerCombine);
    if (!effect) return;
    LocateCombineEffect(firstTileView, secondTileView, effect->GetNode());
    effect->Setup(firstTileView, secondTileView);
}

void FxRenderer::SpawnSmallCrossExplosion(Coords target, CardinalDirections dir) {
    AfterSwap([this, target, dir] {
        auto* effect = _rendererContainers->SpawnFx<SmallCrossExplosionEffect>(FxType::SmallCrossExplosion);
        if (!effect) return;
        PlaceAtCentre(effect->GetNode(), target);
        effect->Setup(dir);
        SetAutoreleaseComponentTimer(effect->GetNode(), 3);
    });
}

// The lambda copies its arguments, including the determiner behind the reference, because the
// caller's own may be gone when the swap ends. It is mutable so that InvokeOnce can work on the
// captured callback.
void FxRenderer::SpawnPropellerFlight(int propellerComboIndex, const TrajectoryMultiplierDeterminer& trajDeterminer,
                                      Coords sourceCoords, Coords targetCoords, Vec2 cellSize, float duration,
                                      std::function<void()> callback) {
    // It is taken from the pool only after the swap, or it would be seen waiting where its last flight ended.
    AfterSwap([=, this]() mutable {
        auto* effect = _rendererContainers->SpawnFx<PropellerFlightEffect>(FxType::PropellerFlight);
        // A caller that waits for the landing must hear back even when no propeller can be shown,
        // so the callback runs in place of the flight.
        if (!effect) return InvokeOnce(callback);
        PlayHapticFeedback(ImpactPreset::LightImpact);
        effect->Launch(sourceCoords, targetCoords, propellerComboIndex, trajDeterminer,
                       SettingsOf<PropellerEffectSettings>(*_tileResourceSelector, FxType::PropellerFlight), callback,
                       _gridController->ToLocalPosition(sourceCoords), _gridController->ToLocalPosition(targetCoords),
                       cellSize, duration, TilesResourcesRef->TileLayerSpriteRescale());
    });
}

// Must be called while the grid still has both tiles in their cells from before the swap, as it
// looks them up by these coordinates. True means that the pair flies together, not that an effect
// was spawned; only StartFlightForPropellerCombo tells that.
bool FxRenderer::LaunchPreSwapInitiatedEffect(Coords firstCoord, Coords secondCoord, const TileView& firstTileView,
                                              const TileView& secondTileView) {
    const Tile* first = CurrentGrid().GetTile(firstCoord);
    const Tile* second = CurrentGrid().GetTile(secondCoord);
    if (!first || !second) return false;
    // Puts the propeller first by calling itself with the sides exchanged. With a bomb first and a
    // propeller second it recurses once: the second is then the bomb, so this test fails and the
    // launch goes on.
    if (CarriesInFlight(*second, *first)) {
        return LaunchPreSwapInitiatedEffect(secondCoord, firstCoord, secondTileView, firstTileView);
    }
    if (!CarriesInFlight(*first, *second)) return false;
    LaunchPropellerCombo(firstCoord, secondCoord, first->Speciality, second->Speciality,
                         firstTileView.GetSpecialRendererGlobalScale(), secondTileView.GetSpecialRendererGlobalScale());
    return true;
}

void FxRenderer::LaunchPropellerCombo(Coords propellerCoord, Coords otherCoord, TileSpeciality propellerSpec,
                                      TileSpeciality otherSpec, Vec3 propellerRendererGlobalScale,
                                      Vec3 otherRendererGlobalScale) {
    auto* effect = _rendererContainers->SpawnFx<PropellerComboFlightEffect>(FxType::PropellerComboFlight);
    if (!effect) return;
    const Vec2 propeller = propellerCoord.ToVector2(), other = otherCoord.ToVector2();
    // The node sits midway between the two cells: for (2, 3) and (3, 3) that is (2.5, 3).
    effect->GetNode().SetLocalPosition(Vec3(_gridController->ToLocalPosition((propeller + other) / 2.0f), 0));
    effect->LaunchRotation(
        propellerSpec, otherSpec, GetCardinalDirectionFromCoords(propellerCoord, otherCoord),
        SettingsOf<PropellerComboFlightEffectSettings>(*_tileResourceSelector, FxType::PropellerComboFlight),
        {_gridController->ToDisplacedWorldPosition(propeller), 0},
        {_gridController->ToDisplacedWorldPosition(other), 0}, propellerRendererGlobalScale, otherRendererGlobalScale);
    // Kept for the flight under the cells from before the swap, the propeller's first. Another
    // launch for the same pair replaces the entry.
    _preSwapInitialtedEffects[{propellerCoord, otherCoord}] = effect;
}

// Second step of a launch, for when the two tiles have changed places. The key is therefore looked
// up reversed: if the rotation began with the propeller at (2, 3) and the other at (3, 3), the
// flight is asked for with (3, 3) and (2, 3), which gives back the stored pair. On false the
// callback is not called, so the caller must carry on by itself.
bool FxRenderer::StartFlightForPropellerCombo(Coords propellerCoord, Coords otherCoord, Coords targetCoord,
                                              const TrajectoryMultiplierDeterminer& multiplierDeterminer,
                                              float duration, std::function<void()> callback) {
    // A launch flies once: its effect goes back to the pool after the flight, and a kept entry could later send off
    // whatever combination reuses that object.
    const auto launch = _preSwapInitialtedEffects.extract({otherCoord, propellerCoord});
    PropellerComboFlightEffect* effect = launch ? launch.mapped().Get() : nullptr;
    // Covers a launch that spawned nothing, an effect destroyed since, and a node that is no
    // longer active. The entry is already removed in each case, so a second try fails too.
    if (!effect || !effect->GetNode().IsActive()) return false;
    // With no target cell the effect's present position serves as the target, so it ends where it
    // already is.
    const Vec2 target = targetCoord == Coords::OutOfGrid ? Vec2(effect->GetNode().LocalPosition())
                                                         : _gridController->ToLocalPosition(targetCoord);
    effect->LaunchFlight(
        propellerCoord, otherCoord, multiplierDeterminer, target, duration,
        SettingsOf<PropellerComboFlightEffectSettings>(*_tileResourceSelector, FxType::PropellerComboFlight),
        std::move(callback));
    AudioProxy::PlaySound("PropellerStartFly");
    return true;
}

}  // namespace QFN::Match3
