/*
 * Tells whether a node lies in a bubble or a passing panel by climbing its parents, either afresh
 * for one node or with the answers remembered across many.
 */
#include "hud/HudOverlays.h"

#include <vector>

#include "economy/ui/topbar/TopBar.h"
#include "engine/scene/Node.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"

namespace QFN {

namespace {

/// Whether the node itself is a bubble or a panel that opens for a while.
bool OpensForAWhile(const Node& at) {
    if (at.Get<GenericSpeechBubble>() || at.Get<SpeechBubbleActivator>()) return true;
    // A TopBarWidget shares this base with the panels but belongs to the bar itself, so it does
    // not count.
    const auto* shown = at.Get<SafeAnimatedWithInputUIComponent>();
    return shown && !dynamic_cast<const TopBarWidget*>(shown);
}

}  // namespace

bool IsOpenForAWhile(const Node& node, const Node& within) {
    // `within` itself is not tested, so asking about it gives false.
    for (const Node* at = &node; at && at != &within; at = at->Parent())
        if (OpensForAWhile(*at)) return true;
    return false;
}

bool OpenForAWhile::operator()(const Node& node) {
    std::vector<const Node*> path;
    bool open = false;
    for (const Node* at = &node; at && at != _within; at = at->Parent()) {
        if (const auto known = _known.find(at); known != _known.end()) {
            open = known->second;
            break;
        }
        path.push_back(at);
        if (OpensForAWhile(*at)) {
            open = true;
            break;
        }
    }
    // One answer fits the whole path: after one child of a bubble's row is asked, its sibling
    // stops at the row.
    for (const Node* at : path) _known.emplace(at, open);
    return open;
}

}  // namespace QFN
