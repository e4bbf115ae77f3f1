#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

// Components that pulse, grow or punch a node's scale.
namespace QFN {

/// Throbs in rounds for as long as it is enabled.
class ThrobbingAnimator : public Component {
public:
    static void Describe(TypeBuilder<ThrobbingAnimator>& type);

    /// Told the number of each round as it ends, from 0. Forgotten when the component is disabled.
    void SetStepDoneCallback(Owner owner, std::function<void(int)> callback);

private:
    void OnWake() override { _initialScale = GetNode().Scale().x; }
    void OnEnable() override;
    void OnDisable() override;
    void StartThrobbing();

    float _prePause = 1.1f;
    /// At the top of a throb.
    float _scale = 2;
    float _duration = 0.5f;
    float _pause = 0;
    int _throbsBeforePause = 1;

    float _initialScale = 1;
    Tween _tween;
    int _counter = 0;
    std::function<void(int)> _stepDoneCallback;
};

/// Opens (forth) and closes (back) something by its scale.
class ScaleUpAnimator : public Component {
public:
    static void Describe(TypeBuilder<ScaleUpAnimator>& type);

    void PlayForth() { Play(true, _targetScale, _forthDuration, _forthAnimationCurve); }
    void PlayBack() { Play(false, _startScale, _backDuration, _backAnimationCurve); }
    void SetStartScaleInstantly() { GetNode().SetScale(_startScale); }
    void SetTargetScaleInstantly() { GetNode().SetScale(_targetScale); }

    bool LastPlayedForth = false;

private:
    void OnEnable() override;
    void Play(bool forth, Vec3 scale, float duration, const Curve& curve);

    float _forthDuration = 0.5f;
    Curve _forthAnimationCurve = Curve::Linear();
    float _backDuration = 0.5f;
    Curve _backAnimationCurve = Curve::Linear();
    Vec3 _targetScale{1};
    Vec3 _startScale{0};
    bool _playForthOnEnable = false;

    Tween _tween;
};

/// Swells a node for a moment when something lands on it: a curve value c gives its scale times 1 + c.
class ImpactAnimator : public Component {
public:
    static void Describe(TypeBuilder<ImpactAnimator>& type);

    /// Does nothing while the last impact still plays.
    void Run();

private:
    Curve _scaleCurve{{0, 0}, {0.3f, 0.25f}, {1, 0}};
    float _duration = 0.15f;
    /// The component's own node when unbound.
    Ref<Node> _targetTransform;

    Tween _tween;
};

}  // namespace QFN
