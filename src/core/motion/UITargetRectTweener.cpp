#include "core/motion/UITargetRectTweener.h"

#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "util/DelegateExtensions.h"

namespace QFN {

void UITargetRectTweener::Describe(TypeBuilder<UITargetRectTweener>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_targetRectTransform, tweenDirection, ease, tweenTime, MoveForth, MoveBack);
    type.Optional({"_targetRectTransform"});
}

void UITargetRectTweener::RememberInitialPosition() {
    if (!_initialPos) _initialPos = GetNode().Position();
}

UITargetRectTweener& UITargetRectTweener::Set(std::function<void()>& slot, const Owner& owner,
                                              const std::function<void()>& action) {
    slot = Bind(owner, AssertSafe(action));
    return *this;
}

Vec2 UITargetRectTweener::ForthOffset() const {
    constexpr Vec2 Directions[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    return Directions[ToUnderlying(tweenDirection)] * (_targetRectTransform ? *_targetRectTransform : GetNode()).Size();
}

void UITargetRectTweener::Start(Move& move, Move& opposite, Vec2 offset) {
    if (move.tween) return;
    opposite.tween.Kill();
    SafeInvoke(std::function(move.onStart));
    const Vec3 target = Shifted(offset);
    move.tween = offset.x != 0 ? Tweens::MoveLocalX(GetNode(), target.x, tweenTime)
                               : Tweens::MoveLocalY(GetNode(), target.y, tweenTime);
    move.tween.SetEase(ease).OnComplete(this, [move = &move] {
        move->tween = {};
        SafeInvoke(std::function(move->onEnd));
    });
}

void UITargetRectTweener::MoveForthInstant() {
    RememberInitialPosition();
    GetNode().SetLocalPosition(Shifted(ForthOffset()));
}

void UITargetRectTweener::MoveBackInstant() {
    RememberInitialPosition();
    if (glm::distance(GetNode().Position(), *_initialPos - ForthOffset()) > DistanceOffsetValue)
        GetNode().SetLocalPosition(Shifted(-ForthOffset()));
}

void UITargetRectTweener::Kill() {
    _forth.tween.Kill();
    _back.tween.Kill();
}

}  // namespace QFN
