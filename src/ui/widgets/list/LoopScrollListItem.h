#pragma once

#include <any>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

struct PointerEvent;

QFN_ENUM(LoopScrollListItemAnimationType, int, ScaleUp, ScaleToNormal);

/// How the rows of a LoopScroll move. The easing values are the overshoot of the Back eases.
struct ScrollListAnimationSettings {
    static void Describe(TypeBuilder<ScrollListAnimationSettings>& type);

    [[nodiscard]] std::string Serialize() const;
    /// The defaults, for a text that holds no settings.
    [[nodiscard]] static ScrollListAnimationSettings DeserializeIntoNew(std::string_view json);

    Ease animatedRemovingEasingType = Ease::InBack;
    float animatedRemovingEasingValue = 1.01f;
    float animatedRemovingDuration = 0.65f;
    float animatedRemovingEndPositionX = -1000;
    Ease animatedMoveWithBumpEasingType = Ease::OutBounce;
    Ease animatedMoveWithSmoothEasingType = Ease::InOutQuad;
    float animatedMoveEasingValue = 1.01f;
    float animatedMoveSmoothDuration = 0.5f;
    float animatedMoveWithBumpDuration = 0.5f;
    Ease animatedMoveFarWithBumpEasingType = Ease::OutBounce;
    Ease animatedMoveFarSmoothEasingType = Ease::InOutQuad;
    float animatedMoveFarEasingValue = 1.01f;
    float animatedMoveFarSmoothDuration = 0.5f;
    float animatedMoveFarWithBumpDuration = 0.5f;
    float animatedPausedStepDelay = 0.3f;
    Ease animatedAppearingEasingType = Ease::InOutCubic;
    float animatedAppearingEasingValue = 1.01f;
    float animatedAppearingDuration = 0.45f;
    float scaleTransformUp = 1.2f;
    Ease animatedScaleUpEasingType = Ease::Linear;
    float animatedScaleUpEasingValue = 1.01f;
    float animatedScaleUpDuration = 0.2f;
    Ease animatedScaleToNormalEasingType = Ease::Linear;
    float animatedScaleToNormalEasingValue = 1.01f;
    float animatedScaleToNormalDuration = 0.2f;

    // These only travel with the JSON form.
    float defaultCellSizeY = 110;
    bool useSeparateCanvasForAnimatedItem = false;
    int animatedOverrideSorting = 1000;
    float smoothFocusMotionDuration = 0.7f;
};

/// The base of a LoopScroll's rows, on the root of the row's template. Rows are pooled, and reused for other entries.
class LoopScrollListItem : public Component {
public:
    static void Describe(TypeBuilder<LoopScrollListItem>& type);

    [[nodiscard]] float listItemSize() const;
    /// Back to its full size, whatever animation its last use was cut off in.
    void ResetScale();

    virtual void OnInit(int index, const std::any& itemModel);
    virtual Tween PlayAnimation(LoopScrollListItemAnimationType animation, const ScrollListAnimationSettings& settings,
                                float delay);
    virtual void OnDragEvent(const PointerEvent& event) {}
    /// For the list's owner to call; the list itself never does.
    virtual void OnRelease() { onReleaseEvent(); }

    Signal<int, const std::any&> onInitEvent;
    Signal<> onReleaseEvent;
    int listIndex = 0;

protected:
    /// What grows and shrinks; the row's own node if there is none.
    Ref<Node> _scalingRoot;
};
using ILoopScrollListItem = LoopScrollListItem;

[[nodiscard]] Tween GetDefaultScrollListItemScaleAnimation(Node& target, LoopScrollListItemAnimationType animation,
                                                           const ScrollListAnimationSettings& settings, float delay);

class IScrollable {
public:
    virtual ~IScrollable() = default;
    virtual void InitItem(int itemId) = 0;
    virtual void UninitItem() = 0;
};

/// A row that shows its number.
class ScrollableItem : public Component, public IScrollable {
public:
    void InitItem(int itemId) override;
    void UninitItem() override {}
};

}  // namespace QFN
