#pragma once

#include "base/ImpactPreset.h"
#include "board/render/RendererBase.h"
#include "board/render/effects/PropellerEffects.h"
#include "board/render/fx/FxType.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/animation/Tween.h"
#include "match3/actions/PresentationCues.h"
#include "match3/model/Match.h"

namespace QFN {
class IVibrationsWrapper;
}  // namespace QFN

namespace QFN::Match3 {

class ICellController;
class IGridController;
class IMovesCounter;
class SwapAnimator;
class RendererContainers;
class TileController;
class TileResourceSelector;
class TileView;

class IPreSwapInitialtedEffectRenderer {
public:
    virtual ~IPreSwapInitialtedEffectRenderer() = default;

    /// Sets a propeller spinning with the line breaker or bomb that it is being swapped with, before the move is
    /// known. When it answers true, the caller hides both views in place of swapping them.
    virtual bool LaunchPreSwapInitiatedEffect(Coords firstCoord, Coords secondCoord, const TileView& firstTileView,
                                              const TileView& secondTileView) = 0;
};

/// Shows the board's short-lived effects: takes each from its pool, places it and gives it a lifetime, in seconds.
/// Owned by the grid's node. An effect without a template is logged and skipped.
class FxRenderer : public RendererBase, public ICoroutineExecutor, public IPreSwapInitialtedEffectRenderer {
public:
    static constexpr float MIN_LIGHTNING_LIVETIME = 0.16f;
    /// The lifetime of an effect that only releases itself.
    static constexpr float Untimed = -1;

    static void Describe(TypeBuilder<FxRenderer>& type);

    void InitializeByContext(IContext& context) override;
    RoutineHandle StartCoroutine(Owner host, Routine routine) override;

    // Placement and lifetime
    /// Does nothing for a node without an AutoReleaseEffect.
    void SetAutoreleaseComponentTimer(Node& target, float time);
    /// These two make the effect one cell large, with its lower left corner at the position: in cells, or in the world.
    void LocateEffectInLocalSpace(Node& effect, float releaseTime, Vec2 position);
    void LocateEffectInWorldSpace(Node& effect, float releaseTime, Vec2 worldPosition);
    /// Halfway between the two, or on the one that there is.
    static void LocateCombineEffect(const TileView* firstTileView, const TileView* secondTileView,
                                    Node& effectTransform);
    /// For a skip: releases every effect that was given a lifetime, and calls off the strikes from the sky.
    void Complete();

    // Effects by type
    /// For something to fly: it is scaled to nothing, and lives for eight seconds.
    Node* SpawnFx(FxType fx);
    void SpawnSingleAnimatorEffect(Vec2 position, FxType fxType, float releaseTime);
    void SpawnSingleAnimatorEffect(Coords coords, FxType fxType, float releaseTime);
    void SpawnSingleAnimatorEffect(Coords coords, FxType fxType, TileKinds kind, float releaseTime);
    void SpawnSingleAnimatorEffectWithHapticFeedback(Coords coords, FxType fxType, float releaseTime,
                                                     ImpactPreset impactPreset);
    void SpawnSingleAnimatorEffectWithCustomParameters(Coords coords, FxType fxType, FxOptionalParameters prm,
                                                       float releaseTime);
    void SpawnConfigurableEffectWithCustomParameters(Vec2 position, FxType fxType, FxOptionalParameters prm,
                                                     float releaseTime);
    void SpawnConfigurableEffectWithCustomParameters(Coords coords, FxType fxType, FxOptionalParameters prm,
                                                     float releaseTime);
    void SpawnSodaBottleColorFx(Vec2 worldPosition, FxType fxType, FxOptionalParameters prm, float releaseTime);
    void SpawnAnticipationEffect(Coords target) { SpawnSpreadAnticipationEffect(target, FxType::Anticipation); }
    void SpawnSpreadAnticipationEffect(Coords target, FxType type);
    void SetupEffectColorByKind(Node& effectInstance, TileKinds kind) const;

    // Tiles
    void SpawnRemoveTile(Coords coords, TileKinds kind);
    void SpawnRemoveTileByBolt(Coords coords, TileKinds kind);
    void SpawnRemoveTileByBombBombEffect(Coords coords);
    void SpawnMatch(const Grid& grid, std::span<const Match> matches);
    void SpawnLitterDestroy(Coords coords);
    void SpawnSkunkFx(Coords start, Coords target, std::function<void()> callback);
    void SpawnSwapEffect(Node& target, float duration);
    /// Shakes the tile under a crackle, which the caller may release early. Null where there is no tile view.
    Node* StartShake(Coords coords, float shakeEffectTime);

    // Power-ups. A grid must last as long as the effect.
    void SpawnBomb(const Grid& grid, Coords coords, int radius, TileKinds tileKind, bool withShake);
    void SpawnPropellerLinebreakerImpact(const Grid& grid, Coords coords);
    void SpawnPropelerDestroy(Coords coords);
    Node* SpawnTripleLineBreaker(Coords coords, TileKinds kindLineBreaker, TileKinds kindBomb);
    void SpawnWhirpool(Coords firstCoords, Coords secondCoords);
    void SpawnDynamiteBlast(Coords firstCoords);
    void SpawnDiscoRushCollect(const TileView* firstTileView, const TileView* secondTileView, float totalDuration,
                               int countOfTilesToDestroy);
    void SpawnDiscoRushCollect(Coords firstCoords, float totalDuration, int countOfTilesToDestroy);

    // Lightning
    /// Strikes, and calls back, after half the time.
    void SpawnLightningFromSky(Coords coords, TileKinds kind, float time, std::function<void()> callback);
    /// From the first cell of the list to each of the others.
    void SpawnLightningBoltsChain(std::span<const Coords> coordsList, float startDelay, float duration, float widthMlt,
                                  TileKinds kind, std::function<void(Coords)> lightningCallback);
    /// The callback gets each cell with its place in the list.
    void SpawnLightningBoltsFromFirstPoint(Coords sourceCoord, std::span<const Coords> coordsList, float startDelay,
                                           float spawnDuration, float widthMlt, TileKinds kind,
                                           std::function<void(Coords, int)> lightningCallback);

    // Combinations
    void SpawnBombBombCombine(Coords fromCoord, Coords toCoord, float time);
    Node* SpawnBoltBoosterCombine(Coords start, TileKinds kind, float animDuration);
    void SpawnBoltRegularTileCombine(TileView* firstTileView, float boltAnimDuration);
    void SpawnBoltBoltCombine(Coords coord, TileView* firstTileView, TileView* secondTileView);
    void SpawnBombLinebreakerCombine(TileView* firstTileView, TileView* secondTileView);
    void SpawnSmallCrossExplosion(Coords target, CardinalDirections dir);

    // Propellers
    void SpawnPropellerFlight(int propellerComboIndex, const TrajectoryMultiplierDeterminer& trajDeterminer,
                              Coords sourceCoords, Coords targetCoords, Vec2 cellSize, float duration,
                              std::function<void()> callback);
    bool LaunchPreSwapInitiatedEffect(Coords firstCoord, Coords secondCoord, const TileView& firstTileView,
                                      const TileView& secondTileView) override;
    void LaunchPropellerCombo(Coords propellerCoord, Coords otherCoord, TileSpeciality propellerSpec,
                              TileSpeciality otherSpec, Vec3 propellerRendererGlobalScale,
                              Vec3 otherRendererGlobalScale);
    /// Names the two by their cells after the swap. False, and no callback, when no such pair is spinning.
    bool StartFlightForPropellerCombo(Coords propellerCoord, Coords otherCoord, Coords targetCoord,
                                      const TrajectoryMultiplierDeterminer& multiplierDeterminer, float duration,
                                      std::function<void()> callback);

    // Boosters and the end of a level
    void SpawnShovel(Coords coords);
    void SpawnBalloon(std::span<const Coords> coordsList, float totalTime);
    void SpawnWindLeaves(const TileView& tileView);
    void SpawnRainCloud();
    void SpawnBoostRevealExplosion(Coords coords);
    void SpawnStarExplosion(Vec2 worldPosition);
    /// These two take a point in cells.
    void SpawnCircleWave(Vec2 position);
    void SpawnStars(const Grid& grid, Vec2 startCoord, float time);
    /// Takes a move off the counter, and flies it to the cell.
    void SpawnComet(Coords targetCoords, float timeForComet);

    // Feedback without an effect
    void ShakeBoard(Coords coords, ShakeSettingsType shakeSettingsType);
    void PlayHapticFeedback(ImpactPreset impactPreset);
    void SetTileHighlight(Coords coords, bool value);
    void TeleportEffect(int tileId, Coords enterCoord, Coords exitCoord);
    void PlayGondolaFlagAnimation(Coords coords);
    void ReduceOneTurn();

private:
    /// Where the propeller and the other piece were before their swap.
    using PreSwapInitialtedEffectId = std::pair<Coords, Coords>;

    void PlaceAtCentre(Node& effect, Coords coords) const;
    [[nodiscard]] Color ColorOf(TileKinds kind, Color colorless) const;
    void AfterSwap(std::function<void()> action);
    void PlayBoltCharge(Node& effect, float duration);

    Service<IGridController> _gridController;
    Service<TileController> _tileController;
    Service<ICellController> _cellController;
    Service<RendererContainers> _rendererContainers;
    Service<TileResourceSelector> _tileResourceSelector;
    Service<IVibrationsWrapper> _vibrations;
    /// The board's own swap, whose end some effects wait for.
    Service<SwapAnimator> _swapMachine;
    /// Null for a board without a level's screen around it.
    Service<IMovesCounter> _turnsPanel;
    std::vector<Tween> _tweenersSet;
    std::vector<Ref<Node>> _releaseableGoSet;
    std::map<PreSwapInitialtedEffectId, Ref<PropellerComboFlightEffect>> _preSwapInitialtedEffects;
};

/// The tuning of collected event tiles. Owned by the grid's node.
class CollectedEventTilesRenderer : public RendererBase {
public:
    static void Describe(TypeBuilder<CollectedEventTilesRenderer>& type);

private:
    float _delayBeforeAppear = 0.1f;
};

}  // namespace QFN::Match3
