/*
 * Turns a line of parts onto its other axis while the screen is wide, and resizes or moves chosen
 * nodes along with it. Waking records the drawn axis, spacing, sizes, scales and places, and both
 * directions are worked out from these records, so flipping back and forth does not drift. The
 * records are matched to the node lists by index.
 */
#include "ui/widgets/orientation/WideWindowRow.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroups.h"
#include "ui/widgets/orientation/WideWindowPlacement.h"

namespace QFN {

void WideWindowRow::Describe(TypeBuilder<WideWindowRow>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_spacing, _grown, _growth, _underFirst, _minAspect);
    type.Optional({"_grown", "_growth", "_underFirst", "_minAspect"});
}

void WideWindowRow::OnWake() {
    if (const auto* line = GetNode().Get<LineLayout>()) {
        _drawnSpacing = line->Spacing();
        _drawnAxis = line->Axis();
    }
    for (const Ref<Node>& node : _grown) {
        // An entry is added even for an empty reference, so that `_drawn` keeps the indices of
        // `_grown`.
        Drawn& drawn = _drawn.emplace_back();
        if (!node) continue;
        drawn.size = node->Size();
        for (const Node* child : node->Children()) drawn.scales.push_back(child->Scale());
    }
    for (const Ref<Node>& node : _underFirst)
        _drawnPlaces.push_back(node ? DrawnPlace{node->Parent(), node->SiblingIndex()} : DrawnPlace{});
    System<Screen>().changed.Add(this, &WideWindowRow::Fit);
    Fit();
}

void WideWindowRow::OnDestroy() { System<Screen>().changed.RemoveAll(this); }

void WideWindowRow::Fit() {
    auto* line = GetNode().Get<LineLayout>();
    if (!line) return;
    const bool wide = WideWindowPlacement::IsWide(Screen::Size(), _minAspect);
    if (wide == _wide) return;
    _wide = wide;
    // Axes are 0 and 1, so the subtraction gives the other one: a line drawn on 1 goes to 0.
    line->SetAxis(wide ? 1 - _drawnAxis : _drawnAxis);
    line->SetSpacing(wide ? _spacing : _drawnSpacing);
    Grow(wide);
    Move(wide);
}

void WideWindowRow::Grow(bool wide) {
    const float growth = wide ? _growth : 1;
    for (size_t i = 0; i < _grown.size() && i < _drawn.size(); ++i) {
        Node* node = _grown[i].Get();
        if (!node) continue;
        const Drawn& drawn = _drawn[i];
        node->SetSize(drawn.size * growth);
        size_t child = 0;
        for (Node* each : node->Children()) {
            // Scales are matched by the child's position; a child beyond the recorded number keeps
            // the scale it has.
            if (child < drawn.scales.size()) each->SetScale(drawn.scales[child] * growth);
            ++child;
        }
    }
}

void WideWindowRow::Move(bool wide) {
    const auto& parts = GetNode().Children();
    if (parts.empty()) return;
    Node* first = parts.front();
    for (size_t i = 0; i < _underFirst.size() && i < _drawnPlaces.size(); ++i) {
        Node* node = _underFirst[i].Get();
        const DrawnPlace& drawn = _drawnPlaces[i];
        // A node drawn in the first part already is where it should be, so neither direction
        // touches it.
        if (!node || !drawn.parent || drawn.parent == first) continue;
        if (wide) {
            node->SetParent(first);
        } else {
            node->SetParent(drawn.parent);
            // The index counts among the drawn parent's children, so it can be set only once the
            // node is back under that parent.
            node->SetSiblingIndex(drawn.index);
        }
    }
}

}  // namespace QFN
