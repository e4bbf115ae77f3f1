/*
 * Collects layout rules whose input changed and applies them until none is left waiting. MarkDirty
 * queues a rule once, Settle runs the queue in the layout phase or when Flush asks for it, and
 * rules queued meanwhile wait for the next pass. Items and Place help rules to choose and position
 * children, and LayoutElement::Constrain bounds the sizes they ask for.
 */
#include "engine/ui/Layout.h"

#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

/// A change moves one level up or down the tree in each pass, so real layouts need far fewer.
constexpr int MostPasses = 64;

}  // namespace

Layout::Layout() { Runtime::Current().On(Phase::Layout).Add(this, &Layout::Settle); }

void Layout::Flush() { System<Layout>().Settle(); }

void Layout::Rebuild(Node& root) {
    // Hidden rules hear of no changes, so they are applied again for as long as a size changes.
    std::vector<Vec2> sizes, before;
    // The first pass has nothing to compare with, so a tree is laid out at least twice before
    // equal sizes end the loop.
    for (int pass = 0; pass < MostPasses && (pass == 0 || sizes != before); ++pass) {
        before = std::exchange(sizes, {});
        root.ForEachInTree(
            [](Node& node) {
                // Enqueue skips the active check in MarkDirty, and Settle asks just whether the
                // rule is enabled, so hidden rules run too.
                for (LayoutRule* rule : node.GetAll<LayoutRule>()) rule->Enqueue();
            },
            false);
        Flush();
        root.ForEachInTree([&](Node& node) { sizes.push_back(node.Size()); }, false);
    }
}

void Layout::Settle() {
    // The empty test must come first, or an early return would leave the flag set and block later
    // settling. A nested call returns here, and the outer loop picks up what was queued.
    if (_dirty.empty() || std::exchange(_isSettling, true)) return;
    for (int pass = 0; !_dirty.empty(); ++pass) {
        for (const auto& rule : std::exchange(_dirty, {})) {
            if (!rule) continue;
            // Cleared before Apply, so that changes made by the rule can queue it again.
            rule->_isDirty = false;
            // Passes 0 to 63 apply rules; the next one reports those still waiting and applies
            // none, which lets the queue run dry.
            if (pass == MostPasses) {
                Log::Error("The layout of {} never comes to rest: two rules size one axis", rule->GetNode().Path());
            } else if (rule->IsEnabled()) {
                Guard("Layout", [&] { rule->Apply(); });
            }
        }
    }
    _isSettling = false;
}

std::vector<Node*> Layout::Items(const Node& parent) {
    std::vector<Node*> items;
    for (Node* child : parent.Children()) {
        const auto* element = child->Get<LayoutElement>();
        const bool isIgnored = element && element->IsEnabled() && element->IsIgnored();
        if (child->IsAlive() && child->IsActive() && !isIgnored) items.push_back(child);
    }
    return items;
}

void Layout::Place(Node& node, const Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    const bool stretches = node.AnchorMin() != node.AnchorMax();
    // Between separate anchors the size follows the parent, so they are brought together before a
    // fixed size is set.
    if (stretches) node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Rounding must not count as a change, or the layout would never rest.
    if (stretches || glm::distance(size, node.Size()) > 0.01f) node.SetSize(size);
    // A rect at (10, 20) of 100 by 40 with a centred pivot puts the node at (60, 40).
    node.SetLocalPosition(rect.Min() + size * node.Pivot());
}

void LayoutRule::MarkDirty() {
    if (IsActiveAndEnabled()) Enqueue();
}

void LayoutRule::Enqueue() {
    // The flag keeps a rule from being queued twice in one pass.
    if (!std::exchange(_isDirty, true)) System<Layout>()._dirty.emplace_back(this);
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Extends<Component>();
    type.Field("min", &LayoutElement::_min).Field("preferred", &LayoutElement::_preferred);
    type.Field("max", &LayoutElement::_max).Field("flexible", &LayoutElement::_flexible);
    type.Field("ignore", &LayoutElement::_ignore);
}

Vec2 LayoutElement::Constrain(const Node& node, Vec2 size) {
    for (const LayoutElement* element : node.GetAll<LayoutElement>()) {
        if (!element->IsEnabled()) continue;
        for (const int axis : {0, 1}) {
            // A negative preferred or max means unset. The minimum comes last and wins: a size of
            // 50 with preferred 80, max 60 and min 70 goes to 80, 60, then 70.
            if (element->_preferred[axis] >= 0) size[axis] = element->_preferred[axis];
            if (element->_max[axis] >= 0) size[axis] = std::min(size[axis], element->_max[axis]);
            size[axis] = std::max(size[axis], element->_min[axis]);
        }
    }
    return size;
}

void LayoutElement::OnFieldsChanged() { GetNode().NotifyContentChanged(); }

}  // namespace QFN
