// What the passport's pages do to the parts of their templates, most of which a page may leave out.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace QFN::PassportPage {

/// Makes the action the button's only listener.
inline void Replace(const Ref<Button>& button, Object* owner, std::function<void()> action) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add(owner, std::move(action));
}

inline void Toggle(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace QFN::PassportPage
