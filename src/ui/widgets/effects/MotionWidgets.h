#pragma once

// Small components that spin, drop, draw and emit.

#include <functional>
#include <vector>

#include "base/Math.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class LineRenderer;
class Particles;
class Template;

/// Makes particle effects for one cell cover a larger piece.
class ParticleSystemEmitterSizeScaler : public Component {
public:
    static void Describe(TypeBuilder<ParticleSystemEmitterSizeScaler>& type);

    /// In cells, and always from the template's values.
    void SetParticlesEmitterSize(int x, int y);

private:
    struct Defaults {
        float radius;
        Vec2 shapeScale;
        int burst;
    };

    std::vector<Ref<Particles>> _psSpheres, _psRectangles;
    std::vector<Defaults> _defaultSpheres, _defaultRectangles;
};

/// For buttons and clips to call.
class UIParticleSystemActivator : public Component {
public:
    static void Describe(TypeBuilder<UIParticleSystemActivator>& type);

    void PlayParticle();
    void StopParticle();

    Ref<Particles> uiParticleSystem;
};

/// Lets its node fall and spin. Speeds are units, or degrees, a second.
///
///     faller.Setup().SetLifetime(0.4f).SetTranslation(0, 0, -3750).SetRotation(250, -625).OnDone(landed).Run();
class FallRotateAnimator : public Component {
public:
    /// Back to the start speeds.
    FallRotateAnimator& Setup();
    FallRotateAnimator& SetTranslation(float startSpeedX, float startSpeedY, float acceleration);
    FallRotateAnimator& SetRotation(float startRotation, float rotationSpeed);
    /// Without one it runs until it is stopped.
    FallRotateAnimator& SetLifetime(float seconds);
    /// Takes a callback made with Bind.
    FallRotateAnimator& OnDone(std::function<void()> callback);

    void Run() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }
    void Clear() { _fall = {}; }
    /// Stands the node upright, stops, clears and calls back.
    void ForceComplete();

private:
    struct Fall {
        Vec2 startSpeed{0}, speed{0};
        float acceleration = 0, rotationSpeed = 0;
        float lifeTime = -1;
        std::function<void()> onDone;
    };

    void Update() override;

    Fall _fall;
};

class RotateAnimator : public Component {
public:
    static void Describe(TypeBuilder<RotateAnimator>& type);

    /// Degrees a second.
    RotateAnimator& SetRotation(float rotationSpeed);
    void Run() { SetEnabled(true); }

private:
    void Update() override;

    float _rotationSpeed = 0;
};

/// Draws the way between two places on a ball around the world's origin, step by step, behind an arrow.
class TestLineAnimator : public Component {
public:
    static void Describe(TypeBuilder<TestLineAnimator>& type);

    /// Takes a callback made with Bind.
    void GenerateLine(Node& startPos, Node& endPos, std::function<void()> onComplete = {});
    void Reset();

private:
    Routine Draw(Ref<Node> start, Ref<Node> end, std::function<void()> onComplete);

    Ref<LineRenderer> _line;
    Ref<Node> _arrowTip;
    int _numOfSteps = 20;
    float _delayBetweenSteps = 0.1f;
};

/// A row of bullets, one for each page.
class BulletsController : public Component {
public:
    static void Describe(TypeBuilder<BulletsController>& type);

    /// `visited` tells of each point of interest whether the player has been there.
    void SetBullets(const std::vector<bool>& visited, int selectedBulletNumber);
    void Clear();
    Node& CreateBullet(const Template& original);

private:
    Asset<Template> _enabledBulletOriginal, _disabledBulletOriginal, _selectorOriginal;
    std::vector<Ref<Node>> _gos;
};

}  // namespace QFN
