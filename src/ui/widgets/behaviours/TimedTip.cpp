#include "ui/widgets/behaviours/TimedTip.h"

#include "core/routines/Rx.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"

namespace QFN {

void TimedTip::Show(Node& tip, Text& label, std::string_view line, Component& owner, float seconds) {
    label.SetText(std::string(line));
    tip.SetActive(false);
    tip.SetActive(true);
    // Only the latest showing hides it, so that a second tap keeps it for its whole time.
    const int shows = ++_shows;
    Rx::Invoke(&owner, seconds, [this, view = Ref<Node>(&tip), shows] {
        if (shows == _shows && view) view->SetActive(false);
    });
}

std::string TimedTip::Shown(const Node* tip, const Text* label) {
    if (!tip || !label || !tip->IsActiveInTree()) return "";
    return std::string(label->GetText());
}

}  // namespace QFN
