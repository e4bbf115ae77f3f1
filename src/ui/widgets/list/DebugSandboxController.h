#pragma once

#include <any>

#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class LoopScroll;
class LoopScrollListItem;
class LoopScrollSnappedItemVisibilitySwitcher;
class Template;

/// Lets a developer try a LoopScroll from the keyboard. The digits 1 to 9 select rows; X removes the one selected last,
/// and with two selected F jumps to it, S and M move the earlier one there, with and without the highlight. The space
/// bar starts afresh.
class DebugSandboxController : public Component {
public:
    static void Describe(TypeBuilder<DebugSandboxController>& type);

private:
    void OnStart() override;
    void Update() override;
    void Refill();
    void OnKey(char key);
    void InitItem(LoopScrollListItem& item, const std::any& model, int index);

    Ref<LoopScroll> Scroll;
    Ref<LoopScrollSnappedItemVisibilitySwitcher> _snapController;
    Asset<Template> Prefab1, Prefab2;
    int Prefab1Count = 0, Prefab1Prewarm = 0, Prefab2Count = 0, Prefab2Prewarm = 0;
    int targetSnapItemIndex = 5;
    bool allowSnapTop = false, allowSnapBottom = false;
    bool IsActiveNormPosSlider = false;
    float NormPosSlider = 0;

    int key0 = -1, key1 = -1;
};

}  // namespace QFN
