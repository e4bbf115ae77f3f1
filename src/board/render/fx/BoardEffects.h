// The effects of boosters, the rain, rockets and tuk-tuks, and the titles that cover the board.
#pragma once

#include "assets/pools/GoPool.h"
#include "board/render/effects/EffectBase.h"
#include "engine/animation/Rig.h"
#include "match3/model/Coords.h"

namespace QFN {
class Text;
class TransformFollower;
class VolumeBase;
}  // namespace QFN

namespace QFN::Match3 {

class BalloonEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<BalloonEffect>& type);

    void OnRelease() override;
    /// Grows on the first cell, visits the others and shrinks; each of these takes `totalTime` over the cells' count.
    void Play(std::span<const Coords> coordsList, float totalTime, Vec2 cellSize);

private:
    Ref<Particles> _particleSystem;
    Ease _movementEase = Ease::InOutCubic;
    Ease _rotationEase = Ease::OutQuad;
    float _rotationAngleTarget = 20;
};

/// A move that was left over, on its way to the board.
class CometEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<CometEffect>& type);

    /// Between points of the world. Its tail lingers after the arrival.
    void Play(Vec2 from, Vec2 to, float time);

private:
    std::vector<Ref<Particles>> _particleSystems;
    Ref<Node> _head;
};

/// Loops from Play until it is told to end, and then releases itself through its outro.
class LoopingEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<LoopingEffect>& type);

    void OnOutroCallback() { ReleaseEffect(*this); }

protected:
    void PlayAs(Ref<LoopingEffect>& activeInstance);
    static void Stop(Ref<LoopingEffect>& activeInstance);

private:
    Ref<Animator> _animator;
};

class RainEffect : public LoopingEffect {
public:
    void Play() { PlayAs(_activeInstance); }
    /// Ends the one that was played last, if any.
    static void StopRain() { Stop(_activeInstance); }

private:
    static inline Ref<LoopingEffect> _activeInstance;
};

class DimEverythingEffect : public LoopingEffect {
public:
    void Play() { PlayAs(_activeInstance); }
    static void StopDim() { Stop(_activeInstance); }

private:
    static inline Ref<LoopingEffect> _activeInstance;
};

/// A rocket. Its template faces right.
class LineBreakerEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<LineBreakerEffect>& type);

    void Init(Vec2 dir);
    /// Whether it covers that point of the world.
    [[nodiscard]] bool OverlapPoint(Vec2 point) const;

private:
    Ref<VolumeBase> _volume;
};

class TukTukEffect : public LineBreakerEffect {
public:
    static void Describe(TypeBuilder<TukTukEffect>& type);

    void Init(Vec2 dir, TileKinds color);

private:
    Ref<Rig> _sk;
};

/// Leaves that follow a tile for a moment.
class WindEffect : public StandardPoolItem {
public:
    static void Describe(TypeBuilder<WindEffect>& type);

    void Init(Node& followTarget);

private:
    Ref<TransformFollower> _follower;
    Ref<Particles> _particleSystem;
};

class WhirlpoolEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<WhirlpoolEffect>& type);

    void OnAnimationComplete() { ReleaseEffect(*this); }
};

/// A burst made of several animators, which all start over with each use.
class StarEffect : public ActivePoolItem {};

/// Stays active, and only plays its particles while it is spawned.
class ParticlesEffect : public Component, public IPoolItem {
public:
    void OnInstantiate() override;
    void OnSpawn() override;
    void OnRelease() override;

private:
    std::vector<Particles*> _particleSystems;
};

/// Counts up the tiles that a colour bomb collects for a race, and then hides and releases itself.
class DiscoRushCollect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<DiscoRushCollect>& type);

    void Setup(float totalDuration, int countOfTilesToDestroy);
    void UpdateText(int count);
    void OnAnimationEnded() { ReleaseEffect(*this); }

private:
    Ref<Text> _amountText;
    Ref<Animator> _animator;
};

/// The points that rise from a cell.
class ScoreTextFleeting : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<ScoreTextFleeting>& type);

    void OnInstantiate() override;
    void OnRelease() override;
    /// The multiplier is shown only above 1.
    void SetScore(int score, float multiplier);
    void SetMaterial(const Material& material);
    void OnAnimationEnded() { ReleaseEffect(*this); }

private:
    Ref<Text> _scoreText, _multiplierText;
    Material _defaultMaterial;
};

/// A title over the whole board. Not pooled: the overlays renderer keeps one of each.
class OverlayEffect : public Component {
public:
    static void Describe(TypeBuilder<OverlayEffect>& type);

    /// Its animators, rigs and particles start over.
    void Launch();
    void StopAndClear();

private:
    /// Holds all that is seen.
    Ref<Node> _canvas;
    std::vector<Ref<Rig>> _skeletons;
};

}  // namespace QFN::Match3
