/*
 * Turns pictures upright, settles the layout on demand and limits a scroll view to one finger. The
 * scroll view passes a drag on to its base class only while _dragInProgress is set.
 */
#include "social/teams/views/InterfaceUtilities.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "log/BDebug.h"
#include "social/teams/StreamProperties.h"

namespace QFN {

Vec2 ApplyImageOrientation(Node& node, int code, Vec2 size) {
    if (code < 0) return size;
    // Code 1 turns by 270 degrees and code 3 by 90; code 0 gives 360, which is upright.
    node.SetRotation(static_cast<float>(360 - 90 * code));
    if (code > 3)
        BDebug::LogWarning(LogCat::Social, "Unknown orientation format: {}",
                           StreamExtensions::ImageOrientationName(code));
    // A size of 400 by 300 with code 1 is scaled by 1.33 and answered as 300 by 400.
    if ((code == 1 || code == 3) && size.y > 0) {
        node.SetScale(size.x / size.y);
        return {size.y, size.x};
    }
    return size;
}

void ForceRecursiveLayoutUpdater::UpdateLayout(const Node* root) {
    if (!root) return;
    // The layout pass settles every dirty node, children first.
    Layout::Flush();
}

void SingleTouchScrollRect::Describe(TypeBuilder<SingleTouchScrollRect>& type) { type.Extends<ScrollView>(); }

void SingleTouchScrollRect::Update() {
    const Input& input = System<Input>();
    _inputCount = input.TouchCount();
    if ((_inputCount > 1 || input.WasKeyPressed(Key::M)) && _dragInProgress) {
        // Cleared before the early end, so the finger's own OnEndDrag is ignored later and the
        // base class sees one end for each begin.
        _dragInProgress = false;
        ScrollView::OnEndDrag(_lastDragEventData);
    }
}

void SingleTouchScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (_inputCount > 1) return;
    _dragInProgress = true;
    ScrollView::OnBeginDrag(event);
    _lastDragEventData = event;
}

void SingleTouchScrollRect::OnDrag(const PointerEvent& event) {
    if (!_dragInProgress) return;
    ScrollView::OnDrag(event);
    _lastDragEventData = event;
}

void SingleTouchScrollRect::OnEndDrag(const PointerEvent& event) {
    if (!_dragInProgress) return;
    _dragInProgress = false;
    ScrollView::OnEndDrag(event);
}

}  // namespace QFN
