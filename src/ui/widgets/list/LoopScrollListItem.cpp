/*
 * Gives pooled list rows their index, their fill event and the tweens that grow and shrink them.
 * PlayAnimation picks the node to scale, then leaves the tween to a free function that can serve
 * other nodes too. The timings come from a settings struct, which goes to JSON and back.
 */
#include "ui/widgets/list/LoopScrollListItem.h"

#include "core/ResourceLoader.h"
#include "engine/animation/Tweens.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"

namespace QFN {

void ScrollListAnimationSettings::Describe(TypeBuilder<ScrollListAnimationSettings>& type) {
    QFN_MEMBERS(animatedRemovingEasingType, animatedRemovingEasingValue, animatedRemovingDuration,
                animatedRemovingEndPositionX, animatedMoveWithBumpEasingType, animatedMoveWithSmoothEasingType,
                animatedMoveEasingValue, animatedMoveSmoothDuration, animatedMoveWithBumpDuration,
                animatedMoveFarWithBumpEasingType, animatedMoveFarSmoothEasingType, animatedMoveFarEasingValue,
                animatedMoveFarSmoothDuration, animatedMoveFarWithBumpDuration, animatedPausedStepDelay);
    QFN_MEMBERS(animatedAppearingEasingType, animatedAppearingEasingValue, animatedAppearingDuration, defaultCellSizeY,
                scaleTransformUp, animatedScaleUpEasingType, animatedScaleUpEasingValue, animatedScaleUpDuration,
                animatedScaleToNormalEasingType, animatedScaleToNormalEasingValue, animatedScaleToNormalDuration,
                useSeparateCanvasForAnimatedItem, animatedOverrideSorting, smoothFocusMotionDuration);
}

std::string ScrollListAnimationSettings::Serialize() const { return Detail::ValueToData(*this).ToJson(); }

ScrollListAnimationSettings ScrollListAnimationSettings::DeserializeIntoNew(std::string_view json) {
    return ResourceLoader::JsonFromText<ScrollListAnimationSettings>(json);
}

void LoopScrollListItem::Describe(TypeBuilder<LoopScrollListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_scalingRoot);
    type.Optional({"_scalingRoot"});
}

float LoopScrollListItem::listItemSize() const { return GetNode().Size().y; }

// Both nodes are reset because PlayAnimation scales the row's own node when there is no
// _scalingRoot. A row cut off at scale 1.2 would otherwise come back enlarged for its next entry.
// This stops no tween.
void LoopScrollListItem::ResetScale() {
    GetNode().SetScale(1);
    if (_scalingRoot) _scalingRoot->SetScale(1);
}

// The index is stored before the event goes out, so a listener that reads listIndex sees the new
// entry. An override that skips this base method leaves the old index and raises no event.
void LoopScrollListItem::OnInit(int index, const std::any& itemModel) {
    listIndex = index;
    onInitEvent(index, itemModel);
}

Tween LoopScrollListItem::PlayAnimation(LoopScrollListItemAnimationType animation,
                                        const ScrollListAnimationSettings& settings, float delay) {
    return GetDefaultScrollListItemScaleAnimation(_scalingRoot ? *_scalingRoot : GetNode(), animation, settings, delay);
}

// Both scales are absolute targets, so a second ScaleUp ends at 1.2 again with the default
// settings, not at 1.44.
Tween GetDefaultScrollListItemScaleAnimation(Node& target, LoopScrollListItemAnimationType animation,
                                             const ScrollListAnimationSettings& settings, float delay) {
    switch (animation) {
        case LoopScrollListItemAnimationType::ScaleUp:
            return Tweens::Scale(target, settings.scaleTransformUp, settings.animatedScaleUpDuration)
                .SetEase(settings.animatedScaleUpEasingType, settings.animatedScaleUpEasingValue)
                .SetDelay(delay);
        case LoopScrollListItemAnimationType::ScaleToNormal:
            return Tweens::Scale(target, 1, settings.animatedScaleToNormalDuration)
                .SetEase(settings.animatedScaleToNormalEasingType, settings.animatedScaleToNormalEasingValue)
                .SetDelay(delay);
    }
    // Reached only by a value outside the enumeration; the caller then gets a default Tween.
    return {};
}

void ScrollableItem::InitItem(int itemId) {
    // A row with no Text below it stays as it is.
    if (auto* text = GetNode().GetInChildren<Text>()) text->SetText(std::to_string(itemId));
}

}  // namespace QFN
