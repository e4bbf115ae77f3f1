/*
 * Turns progress values into image fills and rows of step objects. The plain bar sends each
 * animated value through the setter used for immediate changes, so fill and thumb holder move
 * together. The bar with items rebuilds its row on each call, while the quantity bar adds or
 * removes only the difference.
 */
#include "ui/widgets/progress/ProgressBar.h"

#include "core/scene/NodeExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "ui/widgets/layout/CustomLayoutGroup.h"

namespace QFN {

void ProgressBar::Describe(TypeBuilder<ProgressBar>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_fillImage, _thumbHolderTransform, SetProgress);
    type.Optional({"_thumbHolderTransform"});
}

void ProgressBar::SetProgress(float value) {
    _fillImage->fillAmount = Clamp01(value);
    if (_thumbHolderTransform) _thumbHolderTransform->SetWidth(GetNode().Size().x * value);
}

float ProgressBar::GetProgress() const { return _fillImage->fillAmount; }

void ProgressBar::AnimateProgressTo(float value, float duration, Curve ease, std::function<void(float)> onComplete) {
    // The tween is taken out of the member before it is completed, so the old callback does not
    // find it there.
    std::exchange(_tween, {}).Complete();
    if (!GetNode().IsActiveInTree()) {
        // The fill has not moved here, so the callback gets the requested value rather than the
        // bar's own.
        if (onComplete) onComplete(value);
        return;
    }
    _tween = Tweens::Value(this, GetProgress(), value, duration, [this](float fill) {
                 SetProgress(fill);
             }).SetEase(std::move(ease));
    _tween.OnComplete(this, [this, onComplete] {
        // Cleared before the callback, so that an animation started from inside it stays in
        // `_tween`.
        _tween = {};
        if (onComplete) onComplete(GetProgress());
    });
}

void UIProgressBarItem::Describe(TypeBuilder<UIProgressBarItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_finishedState, _unfinishedState, _specialHolder);
    type.Optional({"_specialHolder"});
}

void UIProgressBarItem::Setup(bool finished) {
    _finishedState->SetActive(finished);
    _unfinishedState->SetActive(!finished);
    SetActiveSafe(_specialHolder, false);
}

void UIProgressBarItem::MarkAsSpecial() { SetActiveSafe(_specialHolder, true); }

void UIProgressBarComponent_Items::Describe(TypeBuilder<UIProgressBarComponent_Items>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _itemPrefab, _progressImage, SetProgress);
    type.Optional({"_itemPrefab"});
}

void UIProgressBarComponent_Items::SetProgress(int maxNumber, int progress) {
    _progressImage->fillAmount = InverseLerp(0, maxNumber, progress);
    RemoveAllActiveChilden(*_root);
    for (int i = 0; _itemPrefab && i < maxNumber; ++i) {
        auto& item = _itemPrefab->Instantiate<UIProgressBarItem>(_root);
        item.Setup(i < progress);
        item.SetActive(true);
        // With 5 items and a progress of 2, items 0 and 1 are finished and item 2 is marked; at 5
        // of 5 none is. Setup hides the mark, so this has to follow it.
        if (i == progress) item.MarkAsSpecial();
    }
}

void UIQuantityProgressBarComponent::Describe(TypeBuilder<UIQuantityProgressBarComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_progressObjectPrefab, _progressObjectsContainer, _layoutToRefresh, SetupProgressQuantity);
}

void UIQuantityProgressBarComponent::SetupProgressQuantity(int quantity) {
    std::vector<Node*> steps = _progressObjectsContainer->Children();
    // Steps already destroyed may still be listed as children, and would spoil the count.
    std::erase_if(steps, [](const Node* step) { return !step->IsAlive(); });
    // With 5 steps and a quantity of 3 the surplus is 2 and the first two go; with 3 and 5 it is
    // -2 and two are made. A negative quantity counts as zero.
    const int surplus = std::ssize(steps) - std::max(quantity, 0);
    for (int i = 0; i < surplus; ++i) steps[i]->Destroy();
    for (int i = 0; i < -surplus; ++i) _progressObjectPrefab->Instantiate(_progressObjectsContainer);
    _layoutToRefresh->RefreshEverything();
}

}  // namespace QFN
