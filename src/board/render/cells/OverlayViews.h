// The overlays of the cell layers.
#pragma once

#include "board/render/cells/CellOverlayView.h"
#include "board/render/frame/PerimeterRenderer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/animation/Rig.h"

namespace QFN {
class YoyoAnimator;
}

namespace QFN::Match3 {

/// Grass, petals and cracks: just the layer's sprite.
class StandardOverlayView : public CellOverlayView {
public:
    void Init(const ICellLayer& layer) override;
};

/// Drawn as an exit, on the cell's upper edge. An entry is the same upside down.
class TeleportOverlayView : public CellOverlayView {
public:
    static void Describe(TypeBuilder<TeleportOverlayView>& type);

    void Init(const ICellLayer& layer) override;
    void Hide() override;
    void Reveal(float time) override;
    void Animate(CellAnimation anim) override;

private:
    Ref<Particles> _particleSystems;
    Ref<Node> _arrowHolderTransform;
    Ref<Animator> _animator;
};

/// The bobbing arrow where drop items leave.
class DespawnerOverlayView : public CellOverlayView {
public:
    static void Describe(TypeBuilder<DespawnerOverlayView>& type);

    void Init(const ICellLayer& layer) override;

private:
    /// In cells.
    float _relativeDistance = 0.1f;
    Ref<YoyoAnimator> _yoyoAnimator;
};

/// The flag that a gondola makes for.
class FlagEndOverlayView : public CellOverlayView {
public:
    static void Describe(TypeBuilder<FlagEndOverlayView>& type);

    void Init(const ICellLayer& layer) override { Reveal(0); }
    void Hide() override;
    void Reveal(float time) override;
    void Animate(CellAnimation anim) override;

private:
    Ref<Rig> _sk;
    std::string _idleAnimName = "idle";
    /// It plays the confetti by an event of its own.
    std::string _collectAnimName = "win";
};

class IvyOverlayView : public CellOverlayView {
public:
    static void Describe(TypeBuilder<IvyOverlayView>& type);

    void Init(const ICellLayer& layer) override { PlayThenIdle(_idleAnimName); }
    void Hide() override { _sk->SetActive(false); }
    /// It grows once the tiles are there.
    void Reveal(float time) override;
    void Animate(CellAnimation anim) override;
    void OnTileEntered() override { Animate(CellAnimation::IvyFallTroughReaction); }
    void OnTileDestroyedNear() override { Animate(CellAnimation::IvyNearMatchReaction); }

private:
    void Grow();
    void PlayThenIdle(std::string_view name);

    Ref<Rig> _sk;
    std::string _feedbackSoundUid;
    float _revealDelay = 1;
    std::string _revealAnimName = "Appear";
    std::string _idleAnimName = "Idle";
    std::string _feedbackToMachAnimName = "Feedback";
    std::string _feedbackToFallAnimName = "Feedback_falling_through";
    RoutineHandle _revealRoutine;
};

/// A strip along one side of the cell.
class WallOverlayView : public CellOverlayView {
public:
    static constexpr float THINNING_FACTOR = 0.3f;

    static void Describe(TypeBuilder<WallOverlayView>& type);

    void Init(const ICellLayer& layer) override;
    void OnUpdate(const ICellLayer& layer) override;

private:
    /// By the hits left, from one.
    std::vector<Asset<Sprite>> DestructibleWall;
};

/// Water, with a bank on each side that has none beside it.
class WaterOverlayView : public CellOverlayView {
public:
    static void Describe(TypeBuilder<WaterOverlayView>& type);

    void InitByContext(IContext& context) override;
    void Init(const ICellLayer& layer) override;

private:
    [[nodiscard]] std::array<EdgeQuarterState, 4> GenerateEdge(Coords coords) const;
    [[nodiscard]] const Asset<Sprite>& SurfaceFor(Coords coords) const;

    /// From the lower left, clockwise.
    std::array<Ref<Image>, 4> _quarterImages;
    EdgeSprites _edgeSprites;
    Asset<Sprite> _waterSprite, _waterWithShadowSprite, _waterLeftCornerShadowSprite, _waterRightCornerShadowSprite;
    Service<IGridController> _gridController;
};

}  // namespace QFN::Match3
