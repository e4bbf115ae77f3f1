#pragma once

#include "base/Enum.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

/// What happens when the content is dragged past its end.
QFN_ENUM(ScrollEdge, int, Elastic, Clamped, Free);

/// Moves `content` inside its parent, the viewport, by drags and the wheel. The viewport should clip. Content that is
/// shorter than the viewport rests where its pivot says: at the top for a pivot at the top.
class ScrollView : public Component, public IDragHandler, public IWheelHandler {
public:
    static void Describe(TypeBuilder<ScrollView>& type);

    [[nodiscard]] Node& Viewport() const;
    [[nodiscard]] bool IsDragging() const { return _isDragging; }
    void StopMovement();

    /// From 0, the content's left or bottom end in view, to 1, its right or top end. Setting it stops a glide.
    [[nodiscard]] float HorizontalFraction() const { return Fraction(0); }
    [[nodiscard]] float VerticalFraction() const { return Fraction(1); }
    void SetHorizontalFraction(float fraction) { SetFraction(0, fraction); }
    void SetVerticalFraction(float fraction) { SetFraction(1, fraction); }

    /// The content's position that brings a node inside it as near the viewport's middle as the ends allow.
    [[nodiscard]] Vec2 PositionShowing(const Node& node) const;
    /// Jumps there.
    void Reveal(const Node& node);

    [[nodiscard]] bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(float notches) override;

    /// With both fractions, in each frame in which the content has moved, whoever moved it.
    Signal<Vec2> onValueChanged;

    Ref<Node> content;
    bool horizontal = false;
    bool vertical = true;
    ScrollEdge edge = ScrollEdge::Elastic;
    float elasticity = 0.1f;  ///< Seconds to spring back.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< The share of a glide's speed that is left after a second.
    Vec2 velocity{0, 0};              ///< Of the content, in units a second.

protected:
    void OnWake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The content's positions between which no gap shows.
    [[nodiscard]] Rect Limits() const;
    [[nodiscard]] bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    [[nodiscard]] float Fraction(int axis) const;
    void SetFraction(int axis, float fraction);
    void Glide(float seconds);

    bool _isDragging = false;
    Vec2 _grab{0, 0};  // The content's position, were there no resistance, less the pointer's.
    Vec2 _lastPosition{0, 0};
    Vec2 _wheelLeft{0, 0};
};

}  // namespace QFN
