#pragma once

#include <optional>

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace QFN {

QFN_ENUM(TweenDir, int, Down, Up, Right, Left);

/// Slides a panel into view (forth) and out of it (back) by the size of a rectangle. Each move starts from where the
/// panel is, so moves add up. It is shown where it stands when it wakes.
class UITargetRectTweener : public Component {
public:
    static void Describe(TypeBuilder<UITargetRectTweener>& type);

    /// Each replaces the callback given earlier.
    UITargetRectTweener& OnForthStart(Owner owner, std::function<void()> action) {
        return Set(_forth.onStart, owner, action);
    }
    UITargetRectTweener& OnForthEnd(Owner owner, std::function<void()> action) {
        return Set(_forth.onEnd, owner, action);
    }
    UITargetRectTweener& OnBackStart(Owner owner, std::function<void()> action) {
        return Set(_back.onStart, owner, action);
    }
    UITargetRectTweener& OnBackEnd(Owner owner, std::function<void()> action) {
        return Set(_back.onEnd, owner, action);
    }

    /// Does nothing while the same move runs, and takes over from the opposite one.
    void MoveForth() { Start(_forth, _back, ForthOffset()); }
    void MoveBack() { Start(_back, _forth, -ForthOffset()); }
    void MoveForthInstant();
    /// Does nothing when the panel is out of view already.
    void MoveBackInstant();
    void Kill();

    void CacheResetPosition() { _resetPos = GetNode().LocalPosition(); }
    void ResetPosition() { GetNode().SetLocalPosition(_resetPos); }
    void OverrideTargetRect(Node* rect) { _targetRectTransform = rect; }
    void OverrideTweenTime(float time) { tweenTime = time; }

    TweenDir tweenDirection = TweenDir::Down;
    Curve ease = Ease::OutCubic;
    float tweenTime = 0.5f;

private:
    struct Move {
        Tween tween;
        std::function<void()> onStart, onEnd;
    };

    static constexpr float DistanceOffsetValue = 50;

    void OnWake() override { RememberInitialPosition(); }
    void RememberInitialPosition();
    UITargetRectTweener& Set(std::function<void()>& slot, const Owner& owner, const std::function<void()>& action);
    [[nodiscard]] Vec2 ForthOffset() const;
    [[nodiscard]] Vec3 Shifted(Vec2 offset) const { return {Vec2(GetNode().LocalPosition()) + offset, 0}; }
    void Start(Move& move, Move& opposite, Vec2 offset);

    /// The panel's own when unbound.
    Ref<Node> _targetRectTransform;
    Move _forth, _back;
    Vec3 _resetPos{};
    /// From the anchors, which a resized window moves.
    std::optional<Vec2> _initialPos;
};

}  // namespace QFN
