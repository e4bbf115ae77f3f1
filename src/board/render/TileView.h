#pragma once

#include "board/render/ITileLayerView.h"
#include "board/render/MotionTargets.h"
#include "board/render/TileAnimator.h"
#include "board/render/TileLayers.h"
#include "core/context/IContext.h"
#include "core/scene/ActivePoolItem.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Node.h"

namespace QFN {
class IVibrationsWrapper;
}

namespace QFN::Match3 {

class FxRenderer;
class IGridController;
class RendererContainers;
class TileMotionController;

/// What a tile does before its destruction, and what is called when that is over. Both may be empty.
struct PreDestroyTweener {
    Tween Tweener;
    std::function<void()> OnTweenerComplete;
};

/// The rows between which a falling tile fades in; both are -1 while it does not.
struct FadeInControlPair {
    [[nodiscard]] float Delta() const { return FadeInEndY - FadeInStartY; }

    float FadeInStartY = -1;
    float FadeInEndY = -1;
};

/// Shows one tile as a stack of layer views, and moves with the tile's motion controller. Pooled: the tile controller
/// hands it out, and the same object serves another tile after its release.
class TileView : public ActivePoolItem, public IPositionUpdatable, public IFadable {
public:
    static constexpr std::string_view TileContainerName = "TileContainer_";
    static constexpr std::string_view TileContainerInPoolName = "TileContainerInPool";

    static void Describe(TypeBuilder<TileView>& type);
    TileView();
    ~TileView() override;

    void OnInstantiate() override;
    void OnSpawn() override { Show(); }
    void OnRelease() override;
    /// After every spawn.
    void Init(IContext& context);
    void Show();
    /// It stays registered.
    void Hide();
    /// Back to the pool at once.
    void ReleaseItem();

    /// Rebuilds the layers if the tile's have changed, or if forced. With a cell, the layers' counts are read too.
    void UpdateView(const Cell* cell, const Tile& tile, Match3::Coords coords, bool force);
    void UpdateCounters(const Cell& cell);
    /// Higher rows, and cells further right, are drawn later.
    void SetDrawingIndex(Match3::Coords coords);

    [[nodiscard]] TileAnimator& Animator() const { return *_animator; }
    [[nodiscard]] Match3::TileMotionController& TileMotionController() const { return *_motion; }
    [[nodiscard]] Match3::Coords Coords() const;
    [[nodiscard]] Vec2 LocalPosition() const;
    [[nodiscard]] Vec2 GlobalPosition() const;
    /// The node that holds the layers.
    [[nodiscard]] Node& LocalAnchor() const { return *_layersContainer; }
    void UpdatePositionDependentProperties() override;

    /// As last built; `None` in the pool.
    [[nodiscard]] TileLayerState LayerState() const { return _prevLayerState; }
    [[nodiscard]] const TileLayerViews& LayerViews() const { return _viewsList; }
    /// The first layer view of that class or interface, or null.
    template <class T>
    [[nodiscard]] T* FindLayerView() const {
        for (const auto& view : _viewsList) {
            if (T* found = dynamic_cast<T*>(view.get())) return found;
        }
        return nullptr;
    }
    [[nodiscard]] bool HasPowerUpLayers() const { return HasAny(_prevLayerState, LayerSets::PowerUps); }
    [[nodiscard]] bool CanTileHaveAnimatedReactions() const { return !HasAny(_prevLayerState, LayerSets::NoReaction); }
    [[nodiscard]] bool CanTileHaveDestroyAnimation() const {
        return !HasAny(_prevLayerState, LayerSets::NoDestroyAnimation);
    }
    /// Zero without a power-up.
    [[nodiscard]] Vec3 GetSpecialRendererGlobalScale() const;
    [[nodiscard]] std::optional<int> TryGetTileViewSkinIndex() const;
    [[nodiscard]] std::optional<Vec2> TryGetFxSpawnOffset() const;

    void AnimateLayerViews(Match3::Coords coords, TileLayerViewAnims anim,
                           TileLayerViewAnimParams animParams = TileLayerViewAnimParams::None);
    void CustomAnimatedAppear() { AnimateLayerViews(Coords(), TileLayerViewAnims::CustomAppear); }
    void TriggerTapFeedbackAnimation() { AnimateLayerViews(Coords(), TileLayerViewAnims::TapFeedback); }
    void TriggerPreviewAnimation() { AnimateLayerViews(Coords(), TileLayerViewAnims::Preview); }
    void TriggerFormationIntroAnimation() { AnimateLayerViews(Coords(), TileLayerViewAnims::FormationIntro); }
    void TriggerBoltComboAnimation() { AnimateLayerViews(Coords(), TileLayerViewAnims::BoltCombo); }
    void TriggerSwapAnimation() { AnimateLayerViews(Coords(), TileLayerViewAnims::Swap); }
    /// These three do nothing, and call nothing back, on a tile without the layer in question.
    void TriggerSkunkHitTileAtPos(Match3::Coords pos, std::function<void()> callback);
    void TriggerGondolaMovement(std::span<const Match3::Coords> coordsList, std::vector<int> orientation,
                                bool goalCollected, const Tile& tile, bool fastSpeed, Match3::Coords goalCoords,
                                std::function<void()> callback);
    /// Lifts a new power-up above the effects until its intro is over.
    void MoveToBoostFormationContainerForIntro();

    void SetAlpha(float alpha);
    void SetGlow(bool on);
    void MoveLayersOnTop();
    void MoveLayersToBottom();
    void AddToSortOrder(int increment);
    void RemoveFromSortOrder();
    void MoveToContainer(ContainerType type);
    void MoveToDefaultContainer();
    void ResetScale() { GetNode().SetScale(1.0f); }
    Tween ShrinkScaleTo(float duration, float targetScale, const Curve& curve);
    /// Through local points or, without any, straight. The callback runs however the tween ends.
    Tween TweenLocalPosition(Match3::Coords startCoord, Match3::Coords targetCoords, float duration,
                             std::vector<Vec3> path = {}, const std::optional<Curve>& curve = {},
                             std::function<void()> callback = {});
    Tween TweenAddRotation(float angle, float duration);
    void Vibrate(int hash);

    void ActivateFadeIn(float start, float end) override;
    [[nodiscard]] bool FadeInModeActive() const;
    /// How a booster is put on the board.
    void FadeInAppear(float startScale, float duration, float alphaFadeInTime, const Curve& movementCurve);

    void StartAnimateDestroy(Match3::Coords cellCoords, TileLayerViewAnimParams animParams,
                             PreDestroyTweener preDestroyTweener = {});
    /// Releases the view a frame after nothing blocks that any more.
    void StartReleaseWhenCan(Match3::Coords coords);
    [[nodiscard]] bool ReleaseProcessBlocked(Match3::Coords coords) const;
    [[nodiscard]] bool IsPlayingLayerViewAnimation() const;

    /// Raised once, as the view goes back to its pool.
    Signal<> OnReleaseEvent;
    /// Set while the effect of two colour bombs holds the view.
    bool RunningBoltBoltAnimation = false;
    /// Keeps the view although its tile is not on the board yet.
    bool IsPendingTileCreation = false;

private:
    void OnLayerStateChange(TileLayerState layerState, const Cell* cell, const Tile& tile, Match3::Coords coords);
    void ShowLayer(const ITileLayer& layer, int index, const Cell* cell, const Tile& tile, Match3::Coords coords);
    void SetSortingLayer(SortingLayer layer);
    void FadeIn();
    Routine AnimateDestroy(Match3::Coords coords, TileLayerViewAnimParams animParams);
    Routine ReleaseWhenCan(Match3::Coords coords);

    Ref<Node> _layersContainer;
    Ref<TileAnimator> _animator;
    std::unique_ptr<Match3::TileMotionController> _motion;
    TileLayerViews _viewsList;
    TileLayerState _prevLayerState = TileLayerState::None;
    ContainerType _currentContainer = ContainerType::Tiles;
    int _addedIncrement = 0;
    FadeInControlPair _fadeInControlPair;
    Tween _destroyTween;
    RoutineHandle _releaseRoutine;

    Ref<IContext> _context;
    Service<TileLayerList> _allLayers;
    Service<IGridController> _gridController;
    Service<FxRenderer> _fxRenderer;
    Service<RendererContainers> _rendererContainers;
    Service<IVibrationsWrapper> _vibrations;
};

/// Where a view was, for effects that outlast it.
struct TileViewCacheInfo {
    TileViewCacheInfo() = default;
    explicit TileViewCacheInfo(const TileView& view)
        : SpecialRendererGlobalScale(view.GetSpecialRendererGlobalScale()),
          LocalPosition(view.LocalPosition()),
          GlobalPosition(view.GlobalPosition()) {}

    Vec3 SpecialRendererGlobalScale{};
    Vec2 LocalPosition{};
    Vec2 GlobalPosition{};
};

}  // namespace QFN::Match3
