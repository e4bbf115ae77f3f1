/*
 * A test bench that fills a LoopScroll with labelled entries from two prefabs and drives it from
 * the keyboard. OnStart warms the pools, subscribes to the list and fills it, and InitItem then
 * labels each item that the list spawns. Typed keys go through OnKey, which remembers the last two
 * different digits as the indices for its commands.
 */
#include "ui/widgets/list/DebugSandboxController.h"

#include "assets/pools/SimpleGOPool.h"
#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollAnimaionController.h"
#include "ui/widgets/list/LoopScrollListItem.h"
#include "ui/widgets/list/LoopScrollSnappedItemVisibilitySwitcher.h"

namespace QFN {

void DebugSandboxController::Describe(TypeBuilder<DebugSandboxController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Scroll, _snapController, Prefab1, Prefab1Count, Prefab1Prewarm, Prefab2, Prefab2Count, Prefab2Prewarm,
                targetSnapItemIndex, allowSnapTop, allowSnapBottom, IsActiveNormPosSlider, NormPosSlider);
}

void DebugSandboxController::OnStart() {
    SimpleGOPool::Instance().PreWarmPool(Prefab1, Prefab1Prewarm);
    SimpleGOPool::Instance().PreWarmPool(Prefab2, Prefab2Prewarm);
    // Subscribed before Refill, so that the items spawned by the first fill get their labels too.
    Scroll->onItemSpawnedEvent.Add(this, &DebugSandboxController::InitItem);
    Scroll->onItemReleasedEvent.Add(
        this, [](LoopScrollListItem& item) { Log::Info("#LOOPSCROLL# Release: {}", item.listIndex); });
    Refill();

    _snapController->SetTargetListItemsIndex(targetSnapItemIndex, allowSnapTop, allowSnapBottom);
    // Labels the target as an entry of the second prefab, whose entries follow those of the first:
    // with a Prefab1Count of 5, index 7 is p2_i2.
    const std::string model = fmt::format("p2_i{}", targetSnapItemIndex - Prefab1Count);
    for (Node* copy : {_snapController->topSnappedItemInstance(), _snapController->bottomSnappedItemInstance()})
        if (copy) InitItem(copy->Require<LoopScrollListItem>(), model, targetSnapItemIndex);
}

void DebugSandboxController::Refill() {
    // The visible items go first, while the entries that they show still exist.
    Scroll->ClearAllVisibleListItems();
    Scroll->contentModel.clear();
    for (int i = 0; i < Prefab1Count; ++i) Scroll->contentModel.push_back({fmt::format("p1_i{}", i), Prefab1});
    for (int i = 0; i < Prefab2Count; ++i) Scroll->contentModel.push_back({fmt::format("p2_i{}", i), Prefab2});
    Scroll->RefreshVisibleLayout();
}

void DebugSandboxController::InitItem(LoopScrollListItem& item, const std::any& model, int index) {
    Log::Info("Init LoopScrollItem: Index: {} name={}", index, item.GetNode().name);
    // The model must hold a std::string, as Refill stores it; any other type makes any_cast throw.
    if (auto* text = item.GetNode().GetInChildren<Text>()) text->SetText(std::any_cast<std::string>(model));
}

void DebugSandboxController::Update() {
    for (const char key : ToUpper(System<Input>().TypedText())) OnKey(key);
    // Runs after the keys and in each frame, so while it is on the slider overrides a jump made
    // with F.
    if (IsActiveNormPosSlider) Scroll->SetContentNormalizedPosition(NormPosSlider);
}

void DebugSandboxController::OnKey(char key) {
    auto& animations = Scroll->GetNode().Require<LoopScrollAnimaionController>();
    const bool hasPair = key0 >= 0;
    if (key >= '1' && key <= '9') {
        // Digits count from 1 and indices from 0. Typing 3 and then 7 leaves key0 at 2 and key1 at
        // 6; repeating the 7 changes nothing, so the pair never holds one index twice.
        if (key - '1' != key1) key0 = std::exchange(key1, key - '1');
    } else if (key == ' ') {
        Refill();
    } else if (key == 'X' && key1 >= 0) {
        Log::Info("Debug remove item at {}", key1);
        animations.AnimatedRemoveItem(key1);
    } else if (key == 'F' && hasPair) {
        Scroll->SetContentNormalizedPosition(Scroll->CalcNormalizedItemPosition(key1));
    } else if (key == 'S' && hasPair) {
        Log::Info("Debug move with autofocus item from {} to {}", key0, key1);
        animations.AnimatedMoveItemHighlightedWithAutofocus(key0, key1);
    } else if (key == 'M' && hasPair) {
        Log::Info("Debug move item from {} to {}", key0, key1);
        animations.AnimatedMoveItemToPosition(key0, key1);
    }
}

}  // namespace QFN
