// Small helpers of the team chat's interface: a layout rebuilt at once, and a list that only one finger scrolls.
#pragma once

#include <optional>

#include "engine/input/Pointer.h"
#include "engine/ui/ScrollView.h"

namespace QFN {

class Node;

/// Turns a picture's node upright for the gallery's orientation code that came with it (a flip is only turned, and
/// logged), and answers the size to lay the picture out at: `size`, swapped for a quarter turn, which also scales the
/// node by width / height. A code below 0 leaves the node as it is.
Vec2 ApplyImageOrientation(Node& node, int code, Vec2 size);

struct ForceRecursiveLayoutUpdater {
    /// Settles the sizes and places below `root` now, deeper nodes before their parents, so that a list that grew
    /// can be scrolled to its new end in the same frame. Nothing for a node that is gone.
    static void UpdateLayout(const Node* root);
};

/// A scroll view that a second finger stops, or the key M where there is only a mouse: the drag ends at once, and only
/// a new drag scrolls again.
class SingleTouchScrollRect : public ScrollView {
public:
    static void Describe(TypeBuilder<SingleTouchScrollRect>& type);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    [[nodiscard]] bool IsDragInProgress() const { return _dragInProgress; }

protected:
    void Update() override;

private:
    int _inputCount = 0;
    bool _dragInProgress = false;
    PointerEvent _lastDragEventData;
};

}  // namespace QFN
