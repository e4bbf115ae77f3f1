#include "core/motion/ScaleAnimators.h"

#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "util/DelegateExtensions.h"

namespace QFN {

void ThrobbingAnimator::Describe(TypeBuilder<ThrobbingAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_prePause, _scale, _duration, _pause, _throbsBeforePause);
}

void ThrobbingAnimator::SetStepDoneCallback(Owner owner, std::function<void(int)> callback) {
    _stepDoneCallback = Bind(std::move(owner), AssertSafe(std::move(callback)));
}

void ThrobbingAnimator::OnEnable() { _tween = Rx::Invoke(this, _prePause, &ThrobbingAnimator::StartThrobbing); }

void ThrobbingAnimator::OnDisable() {
    _tween.Kill();
    _stepDoneCallback = {};
    GetNode().SetScale(_initialScale);
}

void ThrobbingAnimator::StartThrobbing() {
    _counter = 0;
    _tween = Tweens::Sequence(this);
    for (int throb = 0; throb < _throbsBeforePause; ++throb)
        for (const float scale : {_scale, _initialScale})
            _tween.Append(Tweens::Scale(GetNode(), scale, _duration / 2).SetEase(Ease::InOutQuad));
    _tween.AppendInterval(_pause).SetLoops(Tween::Endless);
    _tween.OnLoop(this, [this] { SafeInvoke(std::function(_stepDoneCallback), _counter++); });
}

void ScaleUpAnimator::Describe(TypeBuilder<ScaleUpAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_forthDuration, _forthAnimationCurve, _backDuration, _backAnimationCurve, _targetScale, _startScale,
                _playForthOnEnable, PlayForth, PlayBack);
}

void ScaleUpAnimator::OnEnable() {
    if (_playForthOnEnable) PlayForth();
}

void ScaleUpAnimator::Play(bool forth, Vec3 scale, float duration, const Curve& curve) {
    LastPlayedForth = forth;
    _tween.Kill();
    _tween = Tweens::Scale(GetNode(), scale, duration).SetEase(curve);
}

void ImpactAnimator::Describe(TypeBuilder<ImpactAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_scaleCurve, _duration, _targetTransform, Run);
    type.Optional({"_targetTransform"});
}

void ImpactAnimator::Run() {
    if (_tween) return;
    Node* target = _targetTransform ? _targetTransform.Get() : &GetNode();
    const Vec3 scale = target->Scale();
    _tween = Tweens::Scale(*target, scale * 2.0f, _duration).SetEase(_scaleCurve);
    _tween.OnEnd(target, [target, scale] { target->SetScale(scale); });
}

}  // namespace QFN
