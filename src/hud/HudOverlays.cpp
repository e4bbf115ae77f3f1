#include "hud/HudOverlays.h"

#include "economy/ui/topbar/TopBar.h"
#include "engine/scene/Node.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"

namespace QFN {

bool IsOpenForAWhile(const Node& node, const Node& within) {
    for (const Node* at = &node; at && at != &within; at = at->Parent()) {
        if (at->Get<GenericSpeechBubble>() || at->Get<SpeechBubbleActivator>()) return true;
        const auto* shown = at->Get<SafeAnimatedWithInputUIComponent>();
        if (shown && !dynamic_cast<const TopBarWidget*>(shown)) return true;
    }
    return false;
}

}  // namespace QFN
